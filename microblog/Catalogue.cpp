/*
 * Calls a catalogue operation by name for command-line tools. The name is looked up in
 * catalogue(), then each given argument is matched against the operation's argument descriptions
 * and turned into text or a number. Only after all of that is the client called. An unknown name
 * or an unparsable number refuses the whole call, and the client is never reached.
 */
#include "microblog/Catalogue.h"

#include "microblog/MicroblogClient.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace microblog {
namespace {

std::string joinedNames(const auto& items)
{
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty())
            joined += ", ";
        joined += item.name;
    }
    // An empty list reads "(none)", as for an operation described with no arguments.
    return joined.empty() ? "(none)" : joined;
}

std::optional<int> parseNumber(const base::Text& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse as one int. "+5", " 5", "5x" and values beyond int fail, while
    // "-3" is accepted.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

CallResult refusal(std::string error)
{
    CallResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

const OperationSpec* findOperation(std::string_view name)
{
    const auto& operations = catalogue();
    // Linear search, first match; the pointer refers into the static catalogue and stays valid.
    const auto found = std::find_if(operations.begin(), operations.end(), [&](const OperationSpec& entry) { return entry.name == name; });
    return found == operations.end() ? nullptr : &*found;
}

CallResult callByName(MicroblogClient& client, std::string_view name, const std::map<std::string, base::Text>& arguments)
{
    const OperationSpec* operation = findOperation(name);
    if (!operation)
        return refusal("unknown operation \"" + std::string(name) + "\"; valid operations: " + joinedNames(catalogue()));
    Arguments values;
    // The map iterates in name order, so a refusal reports the alphabetically first bad argument.
    for (const auto& argument : arguments) {
        const std::string& argumentName = argument.first;
        const base::Text& text = argument.second;
        const auto described = std::find_if(operation->arguments.begin(), operation->arguments.end(),
            [&](const ArgumentSpec& candidate) { return candidate.name == argumentName; });
        if (described == operation->arguments.end())
            return refusal("unknown argument \"" + argumentName + "\" for " + operation->name
                    + "; valid arguments: " + joinedNames(operation->arguments));
        if (described->kind == ArgumentKind::Text) {
            values.push_back({argumentName, text});
            continue;
        }
        const std::optional<int> number = parseNumber(text);
        if (!number)
            return refusal("argument " + argumentName + " of " + operation->name + " needs a whole number, not \"" + text + "\"");
        values.push_back({argumentName, *number});
    }
    CallResult result;
    result.ok = true;
    // ok is set once the call is made, whatever the reply holds.
    result.reply = client.call(operation->name, values);
    return result;
}

} // namespace microblog

/*
 * Turns an operation description and the caller's named arguments into the parts of a call.
 * adjustArguments rewrites arguments in place, and failedCheck runs the refusal checks.
 * buildEntries makes one "name=value" entry for each argument that is sent, and operationPath
 * fills the placeholders of the path. Arguments are found by name with a linear search, and each
 * read returns text or a number: empty text or 0 when the argument is missing or holds the other
 * kind.
 */
#include "microblog/ArgumentRules.h"

#include "http/UrlCodec.h"

#include <algorithm>

namespace microblog {
namespace {

const Argument* findArgument(const Arguments& arguments, std::string_view name)
{
    // Linear search; when two arguments share a name, the first one wins.
    const auto found = std::find_if(arguments.begin(), arguments.end(), [&](const Argument& argument) { return argument.name == name; });
    return found == arguments.end() ? nullptr : &*found;
}

bool isBlank(const base::Text& text)
{
    return withoutSpaces(text).empty();
}

base::Text adjusted(const ArgumentSpec& argumentSpec, base::Text text)
{
    switch (argumentSpec.adjustment) {
    case Adjustment::None:
        break;
    case Adjustment::FallbackWhenEmpty:
        if (text.empty())
            text = argumentSpec.fallback;
        break;
    // FallbackWhenEmpty replaces only a text of length zero, so " " is kept there.
    // FallbackWhenBlank also replaces a text that withoutSpaces reduces to nothing.
    case Adjustment::FallbackWhenBlank:
        if (isBlank(text))
            text = argumentSpec.fallback;
        break;
    case Adjustment::BackslashToSlash:
        // Every backslash becomes a slash, so "a\b\c" gives "a/b/c".
        std::replace(text.begin(), text.end(), '\\', '/');
        break;
    }
    return text;
}

bool refuses(const CheckSpec& check, const Arguments& arguments)
{
    switch (check.kind) {
    case CheckKind::LongerThan:
        // at() throws std::out_of_range when the check names too few arguments. One name is needed
        // here and for OutsideRange, and two for EmptyWhileOtherSet.
        return textArgument(arguments, check.arguments.at(0)).size() > static_cast<std::size_t>(check.limit);
    case CheckKind::AllEmpty:
        // With an empty list of names all_of yields true, so such a check always refuses.
        return std::all_of(check.arguments.begin(), check.arguments.end(),
            [&](const std::string& name) { return textArgument(arguments, name).empty(); });
    case CheckKind::OutsideRange: {
        // A missing or text-valued argument reads as 0, so with low 1 an absent value is refused.
        const int value = numberArgument(arguments, check.arguments.at(0));
        return value < check.low || value > check.high;
    }
    case CheckKind::EmptyWhileOtherSet:
        // Refuses when the first argument is empty and the second is set. For the pair (lat,
        // long), lat "" with long "116" refuses, and both empty passes.
        return textArgument(arguments, check.arguments.at(0)).empty() && !textArgument(arguments, check.arguments.at(1)).empty();
    }
    // Reached only for a kind outside the listed enumerators; such a check never refuses.
    return false;
}

// The entry of one argument before encoding ("name=value"), or nothing.
std::optional<base::Text> rawEntry(const ArgumentSpec& argumentSpec, const Arguments& arguments)
{
    // A non-empty entryName renames the argument in its entry: "isComment" is written as
    // "is_comment".
    const base::Text& name = argumentSpec.entryName.empty() ? argumentSpec.name : argumentSpec.entryName;
    const base::Text text = textArgument(arguments, argumentSpec.name);
    const int number = numberArgument(arguments, argumentSpec.name);
    // Bounds are inclusive; this is computed for every rule but read only by the two range rules.
    const bool inRange = number >= argumentSpec.low && number <= argumentSpec.high;
    const base::Text value = argumentSpec.kind == ArgumentKind::Text ? text : std::to_string(number);
    switch (argumentSpec.rule) {
    case EntryRule::Always:
        // Sent even when the argument is missing: a text gives "name=" and a number gives
        // "name=0".
        return name + "=" + value;
    case EntryRule::IfSet:
        // Tests the text read, so a number-valued argument never passes this rule.
        return text.empty() ? std::nullopt : std::optional(name + "=" + text);
    case EntryRule::IfPositive:
        return number > 0 ? std::optional(name + "=" + value) : std::nullopt;
    case EntryRule::InRange:
        return inRange ? std::optional(name + "=" + value) : std::nullopt;
    case EntryRule::InRangeLessOne:
        // With low 1 and high 2, a number of 2 gives "comment=1" and 1 gives "comment=0". A number
        // of 0, 3 or a missing one gives no entry.
        return inRange ? std::optional(name + "=" + std::to_string(number - 1)) : std::nullopt;
    case EntryRule::Flag:
        // The fixed entry is used verbatim; name and entryName play no part.
        return number == 1 ? std::optional(argumentSpec.fixedEntry) : std::nullopt;
    case EntryRule::Switch:
        // Always sent: any number other than 1, a missing one included, gives "=0".
        return name + (number == 1 ? "=1" : "=0");
    case EntryRule::Gender:
        // Exact lower-case match only; "M" or "male" gives no entry.
        return text == "m" || text == "f" ? std::optional(name + "=" + text) : std::nullopt;
    case EntryRule::PathOnly:
        // These arguments never enter the list; operationPath puts their text into the path.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

base::Text textArgument(const Arguments& arguments, std::string_view name)
{
    const Argument* argument = findArgument(arguments, name);
    if (!argument)
        return {};
    // get_if yields null for a number-valued argument, which then reads as empty text.
    const auto* text = std::get_if<base::Text>(&argument->value);
    return text ? *text : base::Text();
}

int numberArgument(const Arguments& arguments, std::string_view name)
{
    const Argument* argument = findArgument(arguments, name);
    if (!argument)
        return 0;
    // A text-valued argument reads as 0 here, even when its text is digits.
    const auto* number = std::get_if<int>(&argument->value);
    return number ? *number : 0;
}

void adjustArguments(const OperationSpec& operation, Arguments& arguments)
{
    for (const ArgumentSpec& argumentSpec : operation.arguments) {
        // Only described arguments that carry an adjustment are touched.
        if (argumentSpec.adjustment == Adjustment::None)
            continue;
        // The argument is read as text, so a number-valued argument reads as empty and is
        // overwritten with text.
        base::Text text = adjusted(argumentSpec, textArgument(arguments, argumentSpec.name));
        auto found = std::find_if(arguments.begin(), arguments.end(), [&](const Argument& argument) { return argument.name == argumentSpec.name; });
        // A missing argument is added, so FallbackWhenEmpty supplies the fallback even when the
        // caller gave nothing.
        if (found == arguments.end())
            arguments.push_back({argumentSpec.name, std::move(text)});
        else
            found->value = std::move(text);
    }
}

std::optional<base::Text> failedCheck(const OperationSpec& operation, const Arguments& arguments, bool beforeAuthorisation)
{
    for (const CheckSpec& check : operation.checks) {
        // Only checks whose flag equals beforeAuthorisation take part. They run in description
        // order, and the first refusal's message is returned.
        if (check.beforeAuthorisation == beforeAuthorisation && refuses(check, arguments))
            return check.message;
    }
    return std::nullopt;
}

ParameterList buildEntries(const OperationSpec& operation, const Arguments& arguments, bool force)
{
    ParameterList entries;
    bool chainSent = false;
    for (const ArgumentSpec& argumentSpec : operation.arguments) {
        // An otherwise argument is skipped when the argument evaluated just before it produced an
        // entry.
        if (argumentSpec.otherwise && chainSent)
            continue;
        const std::optional<base::Text> entry = rawEntry(argumentSpec, arguments);
        if (entry)
            addParam(entries, *entry, false, force);
        // chainSent reflects only the last argument evaluated, and a skipped argument leaves it
        // true. So with name set, the following run of otherwise arguments is all skipped. With
        // name empty and gender "f", gender is sent and the otherwise arguments after it are
        // skipped.
        chainSent = entry.has_value();
    }
    return entries;
}

base::Text operationPath(const OperationSpec& operation, const Arguments& arguments, const base::Text& format)
{
    base::Text path = operation.path;
    for (const ArgumentSpec& argumentSpec : operation.arguments) {
        const base::Text placeholder = "{" + argumentSpec.name + "}";
        // Only the first occurrence of each placeholder is replaced, and the value is
        // percent-encoded: "a b" becomes "a%20b".
        const std::size_t at = path.find(placeholder);
        if (at != base::Text::npos)
            path.replace(at, placeholder.size(), http::urlEncode(textArgument(arguments, argumentSpec.name)));
    }
    // format is appended as given: "statuses/show/{id}." with id "42" and format "json" gives
    // "statuses/show/42.json".
    return operation.appendFormat ? path + format : path;
}

} // namespace microblog

/*
 * Turns the tool's argument list into options. Leading "--" options are read first, then one
 * command word, then that command's own arguments. After that, each credential is settled from the
 * option, then the environment, then the built-in setting, and converted to GBK. One Reader walks
 * the arguments and keeps only the first error, so later steps still run on harmless values. The
 * caller gets either complete options or that single message.
 */
#include "tools/microblog/CommandLine.h"

#include "base/Encoding.h"
#include "base/ServiceSettings.h"

#include <charconv>
#include <map>

namespace tools::microblog {
namespace {

// The command words the tool accepts. Help has no word of its own; it is reached only through
// --help.
const std::map<std::string, Command> kCommands = {
    {"authorise", Command::Authorise},
    {"verify", Command::Verify},
    {"unread", Command::Unread},
    {"timeline", Command::Timeline},
    {"update", Command::Update},
    {"upload", Command::Upload},
    {"call", Command::Call},
};

// Walks the arguments and collects the first error; every reader returns a harmless value after one.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments)
        : m_arguments(arguments)
    {
    }

    bool atEnd() const { return m_next >= m_arguments.size(); }
    const std::string& peek() const { return m_arguments[m_next]; }
    // Past the end it returns an empty string without advancing. Callers see that as a missing
    // command or value.
    std::string take() { return atEnd() ? std::string() : m_arguments[m_next++]; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Only the first message is kept; later failures are dropped.
    void fail(const std::string& message)
    {
        if (m_error.empty())
            m_error = message;
    }

    // Takes the next argument whatever it looks like, so in `--count --x` the count read is `--x`.
    std::string value(const std::string& option)
    {
        if (atEnd()) {
            fail(option + " needs a value");
            return {};
        }
        return take();
    }

    int number(const std::string& option)
    {
        std::string text = value(option);
        int result = 0;
        // from_chars takes a leading minus but no plus sign or spaces. "12x" stops at x and fails
        // the end check, and an out-of-range value sets an error; in both cases result stays 0.
        auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), result);
        // Skipped when value() has already failed, so a missing value is reported once rather than
        // also as a bad number.
        if (!failed() && (text.empty() || problem != std::errc() || end != text.data() + text.size()))
            fail(option + " needs a whole number, not \"" + text + "\"");
        return result;
    }

    base::Text gbk(const std::string& utf8, const std::string& what)
    {
        auto converted = base::utf8ToGbk(utf8);
        if (!converted)
            fail(what + " is not UTF-8 text that GBK can hold");
        // Gives empty text when the conversion fails.
        return converted.value_or(base::Text());
    }

    void noMoreArguments(const std::string& command)
    {
        if (!atEnd())
            fail("unexpected argument \"" + peek() + "\" after " + command);
    }

private:
    const std::vector<std::string>& m_arguments;
    std::size_t m_next = 0;
    std::string m_error;
};

// The command-line value comes first, then the environment variable, then the built-in service
// setting. An empty key skips that last step, so the token and its secret have no built-in
// fallback.
std::string setting(const std::optional<std::string>& given, const EnvironmentLookup& environment,
    const std::string& variable, const std::string& key)
{
    if (given)
        return *given;
    if (auto value = environment(variable))
        return *value;
    return key.empty() ? std::string() : base::serviceSetting(key);
}

// Reads what follows the command word, according to the command already chosen. Each optional flag
// is recognised only as the very first argument after the command, and anything left over is an
// error.
void readCommandArguments(Reader& reader, ToolOptions& options, const std::string& command)
{
    switch (options.command) {
    case Command::Authorise:
        if (!reader.atEnd() && reader.peek() == "--no-browser") {
            reader.take();
            options.noBrowser = true;
        }
        break;
    case Command::Unread:
        if (!reader.atEnd() && reader.peek() == "--with-new-status") {
            reader.take();
            options.withNewStatus = true;
        }
        break;
    case Command::Timeline:
        if (!reader.atEnd() && reader.peek() == "--count") {
            reader.take();
            options.count = reader.number("--count");
        }
        break;
    case Command::Update:
        // A missing TEXT fails in value() before gbk sees the empty string, and since only the
        // first message is kept, that is the one reported.
        options.text = reader.gbk(reader.value("update TEXT"), "TEXT");
        break;
    case Command::Upload:
        options.text = reader.gbk(reader.value("upload TEXT FILE"), "TEXT");
        // Both values share one label, so a missing FILE reports "upload TEXT FILE needs a value".
        options.file = reader.gbk(reader.value("upload TEXT FILE"), "FILE");
        break;
    case Command::Call:
        options.operation = reader.value("call OPERATION");
        // Stops at the first malformed pair. An empty value ("a=") is allowed, but an empty name
        // ("=a") or a missing equals sign fails.
        while (!reader.atEnd() && !reader.failed()) {
            std::string pair = reader.take();
            auto equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                reader.fail("call arguments are name=value, not \"" + pair + "\"");
                break;
            }
            // Names stay UTF-8 and only values are converted; the name labels any conversion
            // error. Repeated names are all kept, in order.
            options.arguments.emplace_back(pair.substr(0, equals), reader.gbk(pair.substr(equals + 1), pair.substr(0, equals)));
        }
        break;
    case Command::Verify:
    case Command::Help:
        break;
    }
    // Runs for every command, so an argument a command does not take becomes an error.
    reader.noMoreArguments(command);
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const EnvironmentLookup& environment)
{
    Reader reader(arguments);
    ToolOptions options;
    std::optional<std::string> apiBase, appKey, appSecret, token, tokenSecret;
    const std::map<std::string, std::optional<std::string>*> textOptions = {
        {"--api-base", &apiBase},
        {"--app-key", &appKey},
        {"--app-secret", &appSecret},
        {"--token", &token},
        {"--token-secret", &tokenSecret},
    };
    // Options are read while the next argument starts with "--". The first other word ends them,
    // so global options must come before the command.
    while (!reader.atEnd() && !reader.failed() && reader.peek().rfind("--", 0) == 0) {
        std::string option = reader.take();
        // Returns at once with the default Help command. This happens only if no earlier option
        // failed, and nothing after it is read or settled.
        if (option == "--help")
            return {options, {}};
        if (auto found = textOptions.find(option); found != textOptions.end()) {
            *found->second = reader.value(option);
        } else if (option == "--format") {
            std::string format = reader.value(option);
            if (format != "xml" && format != "json")
                reader.fail("--format takes xml or json, not \"" + format + "\"");
            // A bad format is reported, and json is left false.
            options.json = format == "json";
        } else {
            reader.fail("unknown option " + option);
        }
    }
    // If the options used up the whole list, this yields an empty word, which is reported as "no
    // command given".
    std::string command = reader.take();
    if (!reader.failed()) {
        if (auto found = kCommands.find(command); found != kCommands.end())
            options.command = found->second;
        else
            reader.fail(command.empty() ? "no command given" : "unknown command \"" + command + "\"");
    }
    if (!reader.failed())
        readCommandArguments(reader, options, command);

    // apiBase stays UTF-8, while the four credentials below are converted to GBK. Any of them can
    // still fail the parse at this point.
    options.apiBase = setting(apiBase, environment, "NIMDESK_API_BASE", "api_base");
    options.appKey = reader.gbk(setting(appKey, environment, "NIMDESK_APP_KEY", "app_key"), "the application key");
    options.appSecret = reader.gbk(setting(appSecret, environment, "NIMDESK_APP_SECRET", "app_secret"), "the application secret");
    options.token = reader.gbk(setting(token, environment, "NIMDESK_TOKEN", ""), "the token");
    options.tokenSecret = reader.gbk(setting(tokenSecret, environment, "NIMDESK_TOKEN_SECRET", ""), "the token secret");
    // The credentials are settled even after an earlier failure, but the first error recorded is
    // the one returned.
    if (reader.failed())
        return {std::nullopt, reader.error()};
    return {options, {}};
}

} // namespace tools::microblog

/*
 * Runs one parsed command against the microblog client and turns the outcome into output and an
 * exit code. runTool installs an alert hook for the whole run. It checks call arguments against
 * the catalogue on a client that sends nothing, then creates the real client, restores a session
 * from the token pair if one is given, and dispatches. Replies are printed as UTF-8. An empty
 * outcome counts as a refusal when the library recorded a last error or raised an alert, and as an
 * empty-reply exit otherwise.
 */
#include "tools/microblog/MicroblogTool.h"

#include "base/Encoding.h"
#include "microblog/Catalogue.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"
#include "microblog/MicroblogClient.h"
#include "platform/desktop/BrowserLauncher.h"

#include <istream>
#include <map>
#include <optional>
#include <ostream>

namespace tools::microblog {
namespace {

using ::microblog::MicroblogClient;

// Alerts are refusals too, though the library keeps no last error for them.
class AlertWatch {
public:
    // For the watch's lifetime, the hook records that an alert fired and prints it to err. The
    // hook captures `this`, which is why copying is deleted.
    explicit AlertWatch(std::ostream& err)
    {
        ::microblog::setAlertHook([this, &err](const base::Text& caption, const base::Text& message) {
            m_seen = true;
            err << base::gbkToUtf8Lossy(caption) << ": " << base::gbkToUtf8Lossy(message) << "\n";
        });
    }
    // Clearing the hook stops the library from calling into a watch that no longer exists.
    ~AlertWatch() { ::microblog::setAlertHook({}); }
    AlertWatch(const AlertWatch&) = delete;
    AlertWatch& operator=(const AlertWatch&) = delete;

    bool seen() const { return m_seen; }

private:
    bool m_seen = false;
};

// Prints the library's last error, if there is one, and returns the refused exit code.
int refusal(std::ostream& err)
{
    base::Text reason = ::microblog::lastError();
    if (!reason.empty())
        err << base::gbkToUtf8Lossy(reason) << "\n";
    return kExitRefused;
}

// An empty outcome is a refusal when the library said why (or alerted), else the network gave nothing.
int emptyOutcome(const AlertWatch& alerts, std::ostream& err, const char* what)
{
    if (alerts.seen() || !::microblog::lastError().empty())
        return refusal(err);
    err << "microblog: " << what << "\n";
    return kExitEmptyReply;
}

// A transport error is printed and refused, and an empty reply goes to emptyOutcome. Otherwise the
// text is printed, with a final newline added when it lacks one.
int printReply(const http::HttpReply& reply, const AlertWatch& alerts, std::ostream& out, std::ostream& err)
{
    if (!reply.error.empty()) {
        err << base::gbkToUtf8Lossy(reply.error) << "\n";
        return kExitRefused;
    }
    if (reply.empty())
        return emptyOutcome(alerts, err, "the service gave an empty reply");
    std::string text = base::gbkToUtf8Lossy(reply.text);
    out << text;
    if (!text.empty() && text.back() != '\n')
        out << "\n";
    return kExitOk;
}

int authorise(MicroblogClient& client, const ToolOptions& options, const AlertWatch& alerts, std::istream& in,
    std::ostream& out, std::ostream& err)
{
    // Unless --no-browser is given, the library's requests to open an address go to the desktop
    // browser. If the browser cannot be opened, that is reported but does not stop the command.
    if (!options.noBrowser) {
        ::microblog::setOpenAddressHook([&err](const base::Text& address) {
            auto opened = platform::desktop::openInBrowser(base::gbkToUtf8Lossy(address));
            if (!opened)
                err << "microblog: could not open the browser: " << opened.message << "\n";
        });
    }
    base::Text address = client.requestAuthorisation(options.noBrowser ? 1 : 0);
    ::microblog::setOpenAddressHook({});
    if (address.empty())
        return emptyOutcome(alerts, err, "no request token came back");
    out << base::gbkToUtf8Lossy(address) << std::endl;
    err << "Approve the application at that address, then type the verifier it shows:" << std::endl;

    std::string line;
    if (!std::getline(in, line)) {
        err << "microblog: no verifier was typed\n";
        return kExitRefused;
    }
    // Strips the CR that CRLF input leaves, so it does not become part of the verifier.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    auto verifier = base::utf8ToGbk(line);
    if (!verifier) {
        err << "microblog: the verifier is not UTF-8 text\n";
        return kExitRefused;
    }
    if (!client.completeAuthorisation(*verifier))
        return emptyOutcome(alerts, err, "no access token came back");
    base::Text token, secret;
    client.tokenPair(token, secret);
    // The access token and its secret are printed one per line, in the order --token and
    // --token-secret take them.
    out << base::gbkToUtf8Lossy(token) << "\n" << base::gbkToUtf8Lossy(secret) << "\n";
    return kExitOk;
}

using CallArguments = std::map<std::string, base::Text>;

// True only when the catalogue knows the operation and marks it as delivered by opening a browser.
bool opensPage(const std::string& operation)
{
    const ::microblog::OperationSpec* found = ::microblog::findOperation(operation);
    return found && found->delivery == ::microblog::Delivery::OpenInBrowser;
}

// A transport that sends nothing, for trying a call's arguments before the session is set up.
class NoTraffic : public http::HttpClient {
public:
    // Both methods return an empty reply and send nothing.
    http::HttpReply request(const base::Text&, const base::Text&, const base::Text&) const override { return {}; }
    http::HttpReply uploadMultipart(const base::Text&, const std::vector<base::Text>&, const http::UploadOptions&) const override
    {
        return {};
    }
};

// The call's arguments by name, or why they cannot be used; checked against the catalogue without
// any request, since resuming the session is already one.
std::optional<CallArguments> checkedCallArguments(const ToolOptions& options, std::ostream& err)
{
    CallArguments arguments;
    for (const auto& [name, value] : options.arguments) {
        // A repeated name is refused here, because the map can hold only one value per name.
        if (!arguments.emplace(name, value).second) {
            err << "microblog: the argument " << name << " is given twice\n";
            return std::nullopt;
        }
    }
    NoTraffic noTraffic;
    // The dry run uses callByName, so an unknown operation or bad arguments are rejected before
    // the real client exists. Only result.ok and result.error are used; its reply is ignored.
    MicroblogClient dryRun(noTraffic, options.apiBase);
    auto result = ::microblog::callByName(dryRun, options.operation, arguments);
    if (!result.ok) {
        err << "microblog: " << result.error << "\n";
        return std::nullopt;
    }
    return arguments;
}


int runCommand(MicroblogClient& client, const ToolOptions& options, const CallArguments& callArguments,
    const AlertWatch& alerts, std::istream& in, std::ostream& out, std::ostream& err)
{
    switch (options.command) {
    case Command::Authorise:
        return authorise(client, options, alerts, in, out, err);
    case Command::Verify:
        return printReply(client.accountVerifyCredentials(), alerts, out, err);
    case Command::Unread:
        return printReply(client.statusesUnread(options.withNewStatus ? 1 : 0), alerts, out, err);
    case Command::Timeline:
        return printReply(client.statusesFriendsTimeline({}, {}, options.count), alerts, out, err);
    case Command::Update:
        return printReply(client.statusesUpdate(options.text), alerts, out, err);
    case Command::Upload: {
        base::Text status = options.text;
        return printReply(client.statusesUpload(status, options.file), alerts, out, err);
    }
    case Command::Call: {
        // The arguments were already checked by the dry run, so only the reply is used here.
        http::HttpReply reply = ::microblog::callByName(client, options.operation, callArguments).reply;
        // An operation that opens a page answers nothing: having opened it is the success.
        if (opensPage(options.operation) && reply.error.empty() && !alerts.seen())
            return kExitOk;
        return printReply(reply, alerts, out, err);
    }
    case Command::Help:
        break;
    }
    // Help, and any case that does not return above, exits with success and prints nothing.
    return kExitOk;
}

} // namespace

int runTool(const ToolOptions& options, const http::HttpClient& transport, std::istream& in, std::ostream& out,
    std::ostream& err)
{
    AlertWatch alerts(err);
    std::optional<CallArguments> callArguments;
    // The call is checked first, so a bad argument fails before the real client is created or any
    // request is made.
    if (options.command == Command::Call && !(callArguments = checkedCallArguments(options, err)))
        return kExitRefused;
    MicroblogClient client(transport, options.apiBase);
    // A session is wanted when either half of the token pair is given. Giving exactly one half is
    // refused.
    bool withToken = !options.token.empty() || !options.tokenSecret.empty();
    if (withToken && (options.token.empty() || options.tokenSecret.empty())) {
        err << "microblog: a token and its secret go together; one of them is missing\n";
        return kExitRefused;
    }
    // reset() is called only when a session will be restored, and before create().
    if (withToken)
        client.reset();
    // Per the message, create() fails when the application key or secret is empty.
    if (!client.create(options.appKey, options.appSecret)) {
        err << "microblog: the client cannot be created: the application key or secret is empty\n";
        return kExitRefused;
    }
    client.setFormat(options.json ? 1 : 0);
    // Restoring the session is itself a request, so an empty outcome here is reported the same way
    // as any other.
    if (withToken && !client.restoreSession(options.token, options.tokenSecret))
        return emptyOutcome(alerts, err, "the service did not answer the credential check");
    // callArguments holds a value only for Call; every other command gets an empty map.
    return runCommand(client, options, callArguments.value_or(CallArguments()), alerts, in, out, err);
}

} // namespace tools::microblog

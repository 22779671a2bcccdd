/*
 * Supplies the help text that main prints for --help. usageText returns a pointer to one raw
 * string literal, so the text lives for the whole run, is the same on every call and must not be
 * freed. The raw literal keeps its line breaks, quotes and column alignment exactly as written,
 * and it ends in a newline, so a caller can write it out with nothing added.
 */
#include "tools/microblog/UsageText.h"

namespace tools::microblog {

const char* usageText()
{
    // The exit statuses listed here match kExitOk, kExitRefused and kExitEmptyReply, and the
    // environment fallbacks match what main's lookup lets parseCommandLine read, so a change on
    // either side needs a matching change here. The non-ASCII refusal message is stored in the
    // compiler's execution character set, which has to be UTF-8 for the text to be UTF-8 as it
    // claims.
    return R"(microblog [--api-base URL] [--app-key K] [--app-secret S] [--token T] [--token-secret TS] [--format xml|json] COMMAND [ARG...]
  authorise [--no-browser]   request token, print the authorisation address, read the verifier (the first line of standard
                             input, without its line ending),
                             print the access token and its secret, one per line
  verify                     accountVerifyCredentials
  unread [--with-new-status] statusesUnread
  timeline [--count N]       statusesFriendsTimeline
  update TEXT                statusesUpdate
  upload TEXT FILE           statusesUpload
  call OPERATION [name=value ...]
                             any operation by its name in the catalogue (statusesFriendsTimeline, ...), its arguments
                             by the names the tables give them (since_id, count, baseApp, withNewStatus, ...);
                             an unknown operation or argument is an error that lists the valid ones

Talks to the microblog service as the box's client library does and prints the service's answer.

Options (each falls back to an environment variable, then to the built-in service settings):
  --api-base URL        the API's root address, ending in "/"     NIMDESK_API_BASE, then the api_base setting
  --app-key K           the application key                      NIMDESK_APP_KEY, then the app_key setting
  --app-secret S        the application secret                   NIMDESK_APP_SECRET, then the app_secret setting
  --token T             the user's access token                  NIMDESK_TOKEN
  --token-secret TS     the access token's secret                NIMDESK_TOKEN_SECRET
  --format xml|json     the answer format (default xml)
  --help                this text

With a token pair the client is reset, created and its session resumed with the pair before the command
runs; without one the client is only created, so every command but authorise is refused with "您未授权".
authorise opens the address in the default browser unless --no-browser is given; it always prints it.
Library alerts are printed on standard error.

Arguments are read as UTF-8 and sent as the service expects; the reply's text is printed as UTF-8 (for
upload, the status line and headers come first). Numbers (--count, numeric call arguments) are whole
decimal numbers.

Exit status:
  0  the service answered (its answer may still be an error document)
  1  a refusal (its reason on standard error) or a wrong command line; nothing was sent for the latter
  2  the network gave an empty reply
)";
}

} // namespace tools::microblog

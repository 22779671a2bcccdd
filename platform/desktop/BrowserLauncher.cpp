/*
 * Checks an address before handing it to the desktop's default URI handler through GIO, and
 * reports a refusal or a launch failure as a BrowserResult instead of failing. HeadlessDesktop
 * uses the same isWebAddress, so both desktops refuse the same inputs.
 */
#include "platform/desktop/BrowserLauncher.h"

#include <gio/gio.h>

#include <memory>

namespace platform::desktop {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (g_ascii_tolower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view address)
{
    // Any byte below 0x20, or DEL, rejects the whole address; bytes from 0x80 up (UTF-8) pass.
    for (char c : address) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    // A page's status text can name anything; only web pages may leave the box through the browser.
    return (startsWithIgnoringCase(address, "http://") && address.size() > 7)
        || (startsWithIgnoringCase(address, "https://") && address.size() > 8);
}

BrowserResult openInBrowser(std::string_view address)
{
    if (!isWebAddress(address))
        return { BrowserError::NotWebAddress, "not an http or https address" };
    const std::string uri(address);
    GError* rawError = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &rawError))
        return {};
    // Any GError that GIO set is freed here, after its message has been copied into the returned
    // string.
    std::unique_ptr<GError, decltype(&g_error_free)> error(rawError, g_error_free);
    return { BrowserError::LaunchFailed, error ? error->message : "the browser could not be started" };
}

} // namespace platform::desktop

#pragma once
// Opening a web address in the user's default browser.
#include <string>
#include <string_view>

namespace platform::desktop {

enum class BrowserError {
    None,
    NotWebAddress, // only http and https addresses are handed to another program
    LaunchFailed,  // no browser is configured, or it could not be started
};

struct BrowserResult {
    BrowserError error { BrowserError::None };
    std::string message; // what went wrong, for the caller's report; empty on success

    explicit operator bool() const { return error == BrowserError::None; }
};

// Whether `address` (UTF-8) is an http or https address without control characters.
bool isWebAddress(std::string_view address);

// Starts the default browser on `address` (UTF-8) without waiting for it. A failure to start is
// returned, never fatal; what the browser does afterwards is not followed.
BrowserResult openInBrowser(std::string_view address);

} // namespace platform::desktop

#pragma once
// The two ways the library reaches the user outside its results: a message box for conditions a
// developer must fix, and opening an address in the default browser. The program plugs in the
// platform's calls; command-line tools and tests plug in their own.
#include "base/Text.h"

#include <functional>

namespace microblog {

// Shows `message` with the error look: error icon, one OK button, the given caption. Returns when closed.
// Runs on the calling thread, possibly while a client's lock is held: it must not wait for a thread
// that may itself be calling that client.
using AlertHook = std::function<void(const base::Text& caption, const base::Text& message)>;

// Opens `address` in the user's default browser; the outcome is not looked at.
using OpenAddressHook = std::function<void(const base::Text& address)>;

// Replaces the alert hook for every client; an empty hook restores the default, which writes the
// caption and message to standard error as UTF-8.
void setAlertHook(AlertHook hook);

// Replaces the open-address hook for every client; an empty hook restores the default, which opens
// the address in the default browser through the platform.
void setOpenAddressHook(OpenAddressHook hook);

// Shows `message` (GBK) through the alert hook under the caption "Quilldesk - " + the vendor_site setting.
void showAlert(const base::Text& message);

// Hands `address` to the open-address hook.
void openAddress(const base::Text& address);

} // namespace microblog

#include "microblog/Hooks.h"

#include "base/Encoding.h"
#include "base/ServiceSettings.h"
#include "platform/desktop/BrowserLauncher.h"

#include <cstdio>
#include <mutex>

namespace microblog {
namespace {

void alertToStandardError(const base::Text& caption, const base::Text& message)
{
    std::fprintf(stderr, "%s: %s\n", base::gbkToUtf8Lossy(caption).c_str(), base::gbkToUtf8Lossy(message).c_str());
}

// The outcome is not looked at: the page either shows or the user sees nothing happen.
void openInDefaultBrowser(const base::Text& address)
{
    platform::desktop::openInBrowser(base::gbkToUtf8Lossy(address));
}

struct HookTable {
    std::mutex mutex;
    AlertHook alert = alertToStandardError;
    OpenAddressHook openAddress = openInDefaultBrowser;
};

HookTable& hooks()
{
    static HookTable table;
    return table;
}

} // namespace

void setAlertHook(AlertHook hook)
{
    std::lock_guard lock(hooks().mutex);
    hooks().alert = hook ? std::move(hook) : AlertHook(alertToStandardError);
}

void setOpenAddressHook(OpenAddressHook hook)
{
    std::lock_guard lock(hooks().mutex);
    hooks().openAddress = hook ? std::move(hook) : OpenAddressHook(openInDefaultBrowser);
}

void showAlert(const base::Text& message)
{
    AlertHook alert;
    {
        std::lock_guard lock(hooks().mutex);
        alert = hooks().alert;
    }
    // The hook may block on a modal box; it must not hold the table's lock meanwhile.
    alert("Quilldesk - " + base::serviceSetting("vendor_site"), message);
}

void openAddress(const base::Text& address)
{
    OpenAddressHook open;
    {
        std::lock_guard lock(hooks().mutex);
        open = hooks().openAddress;
    }
    open(address);
}

} // namespace microblog

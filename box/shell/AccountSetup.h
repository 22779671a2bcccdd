#pragma once
// Where the box's microblog account lives: the service, the vendor's sign-in pages, the files and
// the secret store. Filled from the service settings in the program, from the stand-in in tests.
#include "base/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::desktop {
class SecretStore;
}

namespace box {

struct AccountSetup {
    std::string apiBase;        // the microblog API (api_base)
    std::string vendorSite;     // the only site whose pages may hand over a pair (vendor_site)
    std::string microblogSite;  // the microblog's web site, for the pages the counts open (sina_site)
    std::string userIniPath;    // user.ini
    std::string screenshotDirectory; // where "desk.bmp" and "desk.jpg" are written
    base::Text appKey;
    base::Text appSecret;
    // The desktop's secret store; null (or no function) keeps a pair for the run only.
    std::function<std::unique_ptr<platform::desktop::SecretStore>()> openSecrets;
};

// The setup from the service settings, user.ini in the settings folder, the screenshot beside it
// and the session's secret store.
AccountSetup accountSetupFromSettings();

} // namespace box

#include "base/ServiceSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

using namespace base;

TEST(ServiceSettings, IniReadsOnlyTheServicesSection)
{
    auto values = parseServicesIni("; comment\n[other]\napi_base=http://wrong/\n[services]\r\n"
                                   "  api_base = http://127.0.0.1:8080/ \r\nno equals sign\n# x=y\napp_key=k=v\n");
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values["api_base"], "http://127.0.0.1:8080/");
    EXPECT_EQ(values["app_key"], "k=v");
}

TEST(ServiceSettings, EnvironmentOverridesTheDefault)
{
    EXPECT_EQ(serviceSetting("app_key"), "5293046852");
    setenv("NIMDESK_APP_KEY", "from-env", 1);
    EXPECT_EQ(serviceSetting("app_key"), "from-env");
    unsetenv("NIMDESK_APP_KEY");
    EXPECT_EQ(serviceSetting("no_such_setting"), "");
}

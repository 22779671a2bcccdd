/*
 * Tests reading settings from the services section of an ini text, letting the environment
 * override a built-in value, and parsing numbers clamped to a range with a fallback.
 */
#include "base/ServiceSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

using namespace base;

TEST(ServiceSettings, IniReadsOnlyTheServicesSection)
{
    // Only keys under services survive; a line without '=' and a '#' line are dropped, spaces and
    // CR are trimmed, and the value splits at the first '=', so app_key=k=v gives "k=v".
    auto values = parseServicesIni("; comment\n[other]\napi_base=http://wrong/\n[services]\r\n"
                                   "  api_base = http://127.0.0.1:8080/ \r\nno equals sign\n# x=y\napp_key=k=v\n");
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values["api_base"], "http://127.0.0.1:8080/");
    EXPECT_EQ(values["app_key"], "k=v");
}

TEST(ServiceSettings, EnvironmentOverridesTheDefault)
{
    EXPECT_EQ(serviceSetting("app_key"), "5293046852");
    // The environment variable is the setting's name uppercased under the program's prefix:
    // app_key reads NIMDESK_APP_KEY.
    setenv("NIMDESK_APP_KEY", "from-env", 1);
    EXPECT_EQ(serviceSetting("app_key"), "from-env");
    unsetenv("NIMDESK_APP_KEY");
    EXPECT_EQ(serviceSetting("no_such_setting"), "");
}

TEST(ServiceSettings, NumbersAreBoundedAndFallBackWhenUnreadable)
{
    const NumberRange range {1, 600000};
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"250", 250}, {"0", 1}, {"600001", 600000}, {"99999999999999999999999", 600000},
        {"", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
        {"5ms", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumberSetting(c.text, range), c.value) << c.text;

    setenv("NIMDESK_HTTP_CONNECT_TIMEOUT_MS", "soon", 1);
    // An unreadable environment value falls back to the caller's default, 42, but with the
    // variable unset the built-in value 10000 is used instead.
    EXPECT_EQ(numberSetting("http_connect_timeout_ms", range, 42), 42);
    setenv("NIMDESK_HTTP_CONNECT_TIMEOUT_MS", "7", 1);
    EXPECT_EQ(numberSetting("http_connect_timeout_ms", range, 42), 7);
    unsetenv("NIMDESK_HTTP_CONNECT_TIMEOUT_MS");
    EXPECT_EQ(numberSetting("http_connect_timeout_ms", range, 42), 10000);
}

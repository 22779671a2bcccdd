// Where the microblog tool's settings come from: the command line, then the environment, then the
// built-in service settings.
#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "tools/microblog/CommandLine.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using tools::microblog::parseCommandLine;

// One row: the arguments, a pretend environment, and the api base and token expected from them.
struct FallbackCase {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string apiBase;
    std::string token;
};

TEST(ToolCommandLine, SettingsComeFromOptionsThenEnvironmentThenBuiltIns)
{
    // With nothing set the built-in api_base and an empty token are expected; environment values
    // come next, and options win over both.
    const FallbackCase cases[] = {
        {{"verify"}, {}, base::serviceSetting("api_base"), ""},
        {{"verify"}, {{"NIMDESK_API_BASE", "http://env/"}, {"NIMDESK_TOKEN", "env-token"}}, "http://env/", "env-token"},
        {{"--api-base", "http://option/", "--token", "option-token", "verify"},
            {{"NIMDESK_API_BASE", "http://env/"}, {"NIMDESK_TOKEN", "env-token"}}, "http://option/", "option-token"},
    };
    for (const auto& [arguments, environment, apiBase, token] : cases) {
        // The lookup stands in for the environment with the row's map, so the process environment
        // is never touched.
        auto parsed = parseCommandLine(arguments, [&](const std::string& name) -> std::optional<std::string> {
            auto found = environment.find(name);
            return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->apiBase, apiBase);
        EXPECT_EQ(parsed.options->token, token);
    }
}

TEST(ToolCommandLine, TextsAreHandedOnAsGbk)
{
    // This lookup finds nothing, so only the command line counts.
    auto parsed = parseCommandLine({"call", "statusesUpdate", "status=中文 & more"}, [](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(parsed.options) << parsed.error;
    ASSERT_EQ(parsed.options->arguments.size(), 1u);
    EXPECT_EQ(parsed.options->arguments[0].first, "status");
    // The name=value argument is split into a pair, and the value keeps its space and & and is
    // converted to GBK.
    EXPECT_EQ(parsed.options->arguments[0].second, "中文 & more"_gbk);
}

} // namespace

// Signing and building one API request (no network) against liboauth's oauth_sign_url2 on the same
// parameters and credentials.
#include "microblog/MicroblogClient.h"

#include <benchmark/benchmark.h>
#include <oauth.h>

#include <cstdlib>

namespace {

constexpr const char* kKey = "5293046852";
constexpr const char* kSecret = "7b3e90f4c2d61a8e5f0b9c73d4e2a6f1";
constexpr const char* kToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
constexpr const char* kTokenSecret = "0f9e8d7c6b5a49382716f5e4d3c2b1a0";

// Answers at once with an account record (what the session check needs), so only building and
// signing are timed.
class NullTransport : public http::HttpClient {
public:
    http::HttpReply request(const base::Text& url, const base::Text&, const base::Text& authorization) const override
    {
        benchmark::DoNotOptimize(url.data());
        benchmark::DoNotOptimize(authorization.data());
        const base::Text account = "<user><id>1</id></user>";
        return {base::toByteSet(account), account};
    }
};

void ourSignedRequest(benchmark::State& state)
{
    NullTransport transport;
    microblog::MicroblogClient client(transport, "http://api.t.sina.com.cn/");
    client.create(kKey, kSecret);
    if (!client.restoreSession(kToken, kTokenSecret))
        state.SkipWithError("the session was not restored");
    for (auto _ : state)
        benchmark::DoNotOptimize(client.statusesFriendsTimeline("3400000000000001", "", 20, 1));
}
BENCHMARK(ourSignedRequest);

void liboauthSignedUrl(benchmark::State& state)
{
    for (auto _ : state) {
        char* signedUrl = oauth_sign_url2("http://api.t.sina.com.cn/statuses/friends_timeline.xml?since_id=3400000000000001&count=20&page=1",
            nullptr, OA_HMAC, "GET", kKey, kSecret, kToken, kTokenSecret);
        benchmark::DoNotOptimize(signedUrl);
        std::free(signedUrl);
    }
}
BENCHMARK(liboauthSignedUrl);

} // namespace

BENCHMARK_MAIN();

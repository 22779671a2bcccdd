#pragma once
// Keeps the application's key and secret and the user's token pair, and signs and sends every request
// of the library (OAuth 1.0a, HMAC-SHA1).
#include "base/Text.h"
#include "http/HttpClient.h"
#include "http/HttpReply.h"
#include "microblog/ParameterList.h"

#include <cstdint>
#include <functional>

namespace microblog {

// The kinds of signed request.
enum class RequestMode {
    RequestToken, // no token pair needed
    AccessToken, // the list holds exactly one entry: the user's verifier, not a name=value pair
    Api, // every API call
};

class OAuthSigner {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Clock = std::function<std::int64_t()>;
    // A fresh non-negative number for each nonce.
    using RandomSource = std::function<std::uint32_t()>;

    // Sends through `transport`, which must outlive the signer, to the service rooted at `apiBase`
    // (uploads name their target relative to it). Runs init().
    OAuthSigner(const http::HttpClient& transport, base::Text apiBase);

    // Sets the version to "1.0a" and returns it. The library-wide file parameter names are left alone:
    // another client may rely on them.
    base::Text init();

    // Stores both when both are non-empty and returns true; otherwise changes nothing and returns false.
    bool setConsumer(const base::Text& key, const base::Text& secret);

    // The same rule for the user's token pair.
    bool setToken(const base::Text& token, const base::Text& secret);

    // Sets the token pair exactly as given, empty values included: puts back a pair saved before a
    // step that failed.
    void replaceToken(const base::Text& token, const base::Text& secret);

    // Appends `name` to the file parameter names after a "," (or makes it the list when the list is
    // empty); an empty name empties the list. Returns the new list.
    base::Text addFileParamName(const base::Text& name);

    // Stores and returns the value sent as oauth_version, unchecked.
    base::Text setVersion(const base::Text& version);

    // Copies of the token pair.
    void tokenPair(base::Text& token, base::Text& tokenSecret) const;

    // 1 gives the token secret, anything else the token.
    base::Text tokenPart(int which) const;

    // The value sent as oauth_version.
    base::Text versionText() const;

    // The library-wide file parameter names.
    base::Text fileParamNamesText() const;

    // Copies of the application key and secret.
    void consumerPair(base::Text& key, base::Text& secret) const;

    // 1 gives the application secret, anything else the key.
    base::Text consumerPart(int which) const;

    // Empties key, secret, token and token secret, then runs init().
    void clear();

    // Signs and sends one request to `url` (no query). An empty `method` becomes "GET" in the caller's
    // variable; in Api mode the file entries leave `params` and, without `upload`, every entry loses
    // its spaces; with `upload` the entry "source=<key>" is appended and the request goes out as a
    // multipart POST. Missing credentials or verifier: an alert and an empty reply, nothing sent.
    http::HttpReply request(const base::Text& url, RequestMode mode, base::Text& method, ParameterList& params,
        bool upload = false) const;

    // The signature base string: method "&" urlEncode(url) "&" the sorted, encoded parameters. "error"
    // (after an alert) when credentials are missing; an empty method becomes "GET" in the caller's variable.
    base::Text baseString(const base::Text& url, const base::Text& nonce, const base::Text& timestamp,
        RequestMode mode, base::Text& method, ParameterList& params) const;

    // The current Unix time in whole seconds, as decimal digits.
    base::Text makeTimestamp() const;

    // Replaces the clock (tests pin the time); an empty clock restores the system clock.
    void setClock(Clock clock);

    // Replaces the nonce's random source; an empty one restores the default generator.
    void setRandomSource(RandomSource random);

private:
    bool credentialsReady(RequestMode mode) const;
    base::Text signedQuery(const base::Text& timestamp, const base::Text& nonce, const base::Text& signature) const;
    base::Text authorizationHeader(const base::Text& timestamp, const base::Text& nonce, const base::Text& signature) const;

    const http::HttpClient& m_transport;
    base::Text m_apiBase;
    base::Text m_consumerKey;
    base::Text m_consumerSecret;
    base::Text m_token;
    base::Text m_tokenSecret;
    base::Text m_version;
    Clock m_clock;
    RandomSource m_random;
};

} // namespace microblog

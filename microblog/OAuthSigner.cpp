/*
 * Signs requests with OAuth 1.0a HMAC-SHA1 and sends them through the stored transport. request is
 * the entry point: it checks credentials, draws a timestamp and an MD5 nonce, has baseString build
 * the signature base string, and keys HMAC-SHA1 with the application secret joined to the token
 * secret. Depending on mode and parameters, the signed values then ride in the address, in a
 * multipart upload address, or in an Authorization header. Clock and random source can be swapped
 * so that timestamps and nonces are reproducible.
 */
#include "microblog/OAuthSigner.h"

#include "base/GbkLiteral.h"
#include "http/UrlCodec.h"
#include "microblog/Digest.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace microblog {
namespace {

constexpr const char* kSignatureMethod = "HMAC-SHA1";

std::int64_t systemUnixTime()
{
    // Whole seconds since the epoch from the system clock, truncated toward zero.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::uint32_t systemRandom()
{
    // One generator per thread, seeded once from random_device on that thread's first call, so
    // threads never share state.
    thread_local std::mt19937 generator {std::random_device {}()};
    // Clearing the top bit keeps the value in 0..2147483647, the non-negative range of a signed
    // 32-bit int.
    return generator() & 0x7FFFFFFFu;
}

// Pairs written name%3Dvalue and joined by %26, values inserted as they are.
base::Text encodedPairs(std::initializer_list<std::pair<const char*, const base::Text*>> pairs)
{
    base::Text joined;
    // Example: pairs a→"1", b→"2" give "a%3D1%26b%3D2"; values must already be in the form the
    // base string needs.
    for (const auto& [name, value] : pairs) {
        if (!joined.empty())
            joined += "%26";
        joined += name;
        joined += "%3D";
        joined += *value;
    }
    return joined;
}

} // namespace

// The transport is kept by reference; the clock and random source start as the system defaults
// until setClock or setRandomSource replace them.
OAuthSigner::OAuthSigner(const http::HttpClient& transport, base::Text apiBase)
    : m_transport(transport)
    , m_apiBase(std::move(apiBase))
    , m_clock(systemUnixTime)
    , m_random(systemRandom)
{
    init();
}

base::Text OAuthSigner::init()
{
    m_version = "1.0a";
    return m_version;
}

bool OAuthSigner::setConsumer(const base::Text& key, const base::Text& secret)
{
    // Rejects a half-filled pair, so a stored pair is never replaced by one with an empty part.
    if (key.empty() || secret.empty())
        return false;
    m_consumerKey = key;
    m_consumerSecret = secret;
    return true;
}

bool OAuthSigner::setToken(const base::Text& token, const base::Text& secret)
{
    if (token.empty() || secret.empty())
        return false;
    m_token = token;
    m_tokenSecret = secret;
    return true;
}

base::Text OAuthSigner::addFileParamName(const base::Text& name)
{
    const base::Text current = fileParamNames();
    // Example: current "pic" and name "image" give "pic,image"; current "" gives "image"; an empty
    // name gives "" whatever the current list.
    const base::Text updated = name.empty() ? base::Text() : current.empty() ? name : current + "," + name;
    setFileParamNames(updated);
    return updated;
}

base::Text OAuthSigner::setVersion(const base::Text& version)
{
    m_version = version;
    return m_version;
}

void OAuthSigner::replaceToken(const base::Text& token, const base::Text& secret)
{
    m_token = token;
    m_tokenSecret = secret;
}

void OAuthSigner::tokenPair(base::Text& token, base::Text& tokenSecret) const
{
    token = m_token;
    tokenSecret = m_tokenSecret;
}

base::Text OAuthSigner::tokenPart(int which) const
{
    // Any value but 1, including 0 and negatives, selects the token.
    return which == 1 ? m_tokenSecret : m_token;
}

base::Text OAuthSigner::versionText() const
{
    return m_version;
}

base::Text OAuthSigner::fileParamNamesText() const
{
    return fileParamNames();
}

void OAuthSigner::consumerPair(base::Text& key, base::Text& secret) const
{
    key = m_consumerKey;
    secret = m_consumerSecret;
}

base::Text OAuthSigner::consumerPart(int which) const
{
    return which == 1 ? m_consumerSecret : m_consumerKey;
}

void OAuthSigner::clear()
{
    m_consumerKey.clear();
    m_consumerSecret.clear();
    m_token.clear();
    m_tokenSecret.clear();
    // init restores only the version; the library-wide file parameter names survive a clear.
    init();
}

void OAuthSigner::setClock(Clock clock)
{
    // An empty std::function tests false, so passing {} falls back to systemUnixTime rather than
    // storing a clock that would throw when called.
    m_clock = clock ? std::move(clock) : Clock(systemUnixTime);
}

void OAuthSigner::setRandomSource(RandomSource random)
{
    m_random = random ? std::move(random) : RandomSource(systemRandom);
}

base::Text OAuthSigner::makeTimestamp() const
{
    // Plain Unix time: the service refuses timestamps that stray from its own clock.
    return std::to_string(m_clock());
}

bool OAuthSigner::credentialsReady(RequestMode mode) const
{
    // The application pair is checked first, so at most one alert is shown per call.
    if (m_consumerKey.empty() || m_consumerSecret.empty()) {
        showAlert("您未创建Oauth"_gbk);
        return false;
    }
    // Request-token calls skip the token check; every other mode needs both token and token
    // secret.
    if (mode != RequestMode::RequestToken && (m_token.empty() || m_tokenSecret.empty())) {
        showAlert("您未设定token"_gbk);
        return false;
    }
    return true;
}

base::Text OAuthSigner::baseString(const base::Text& url, const base::Text& nonce, const base::Text& timestamp,
    RequestMode mode, base::Text& method, ParameterList& params) const
{
    // Returns the literal "error" instead of an empty string so request can tell missing
    // credentials apart from a rejected verifier.
    if (!credentialsReady(mode))
        return "error";
    if (method.empty())
        method = "GET";
    const base::Text signatureMethod = kSignatureMethod;
    base::Text pairs;
    switch (mode) {
    case RequestMode::RequestToken:
        pairs = encodedPairs({{"oauth_consumer_key", &m_consumerKey}, {"oauth_nonce", &nonce},
            {"oauth_signature_method", &signatureMethod}, {"oauth_timestamp", &timestamp}, {"oauth_version", &m_version}});
        break;
    case RequestMode::AccessToken: {
        // An empty result here, with no alert; request checks the same condition first and alerts
        // there.
        if (params.size() != 1 || params.front().empty())
            return {};
        // The address carries both values encoded once, so the base string holds them encoded twice.
        const base::Text token = http::urlEncode(http::urlEncode(m_token));
        const base::Text verifier = http::urlEncode(http::urlEncode(params.front()));
        pairs = encodedPairs({{"oauth_consumer_key", &m_consumerKey}, {"oauth_nonce", &nonce},
            {"oauth_signature_method", &signatureMethod}, {"oauth_timestamp", &timestamp}, {"oauth_token", &token},
            {"oauth_verifier", &verifier}, {"oauth_version", &m_version}});
        break;
    }
    case RequestMode::Api:
        // With no parameters the token goes in double-encoded, like the other fixed pairs written
        // into the encoded form.
        if (params.empty()) {
            const base::Text token = http::urlEncode(http::urlEncode(m_token));
            pairs = encodedPairs({{"oauth_consumer_key", &m_consumerKey}, {"oauth_nonce", &nonce},
                {"oauth_signature_method", &signatureMethod}, {"oauth_timestamp", &timestamp},
                {"oauth_token", &token}, {"oauth_version", &m_version}});
            break;
        }
        ParameterList signedEntries;
        addParam(signedEntries, "oauth_consumer_key=" + m_consumerKey, true, false);
        addParam(signedEntries, "oauth_nonce=" + nonce, true, false);
        addParam(signedEntries, "oauth_signature_method=" + signatureMethod, true, false);
        addParam(signedEntries, "oauth_timestamp=" + timestamp, true, false);
        addParam(signedEntries, "oauth_token=" + http::urlEncode(m_token), true, false);
        addParam(signedEntries, "oauth_version=" + m_version, true, false);
        // File entries are left out of the signature; each remaining entry is encoded whole, so
        // its name and value form one sortable string.
        for (const base::Text& entry : withoutFileParams(params)) {
            if (!entry.empty())
                signedEntries.push_back(http::urlEncode(entry));
        }
        // Sorting whole entries orders them by name first and then by value, so equal names sort
        // by their values.
        std::sort(signedEntries.begin(), signedEntries.end());
        for (const base::Text& entry : signedEntries) {
            if (!pairs.empty())
                pairs += "%26";
            pairs += entry;
        }
        break;
    }
    // Only the url is encoded here; pairs is already joined with %26, the encoded "&".
    return method + "&" + http::urlEncode(url) + "&" + pairs;
}

base::Text OAuthSigner::signedQuery(const base::Text& timestamp, const base::Text& nonce, const base::Text& signature) const
{
    return "?oauth_consumer_key=" + m_consumerKey + "&oauth_signature_method=" + kSignatureMethod
        + "&oauth_timestamp=" + timestamp + "&oauth_nonce=" + nonce + "&oauth_version=" + m_version
        + "&oauth_signature=" + signature;
}

base::Text OAuthSigner::authorizationHeader(
    const base::Text& timestamp, const base::Text& nonce, const base::Text& signature) const
{
    return "OAuth oauth_consumer_key=\"" + m_consumerKey + "\",oauth_signature_method=\"" + kSignatureMethod
        + "\",oauth_timestamp=\"" + timestamp + "\",oauth_nonce=\"" + nonce + "\",oauth_version=\"" + m_version
        + "\",oauth_token=\"" + http::urlEncode(m_token) + "\",oauth_signature=\"" + signature + "\"";
}

http::HttpReply OAuthSigner::request(
    const base::Text& url, RequestMode mode, base::Text& method, ParameterList& params, bool upload) const
{
    if (!credentialsReady(mode))
        return {};
    if (mode == RequestMode::AccessToken && (params.size() != 1 || params.front().empty())) {
        showAlert("verifier参数错误"_gbk);
        return {};
    }
    const base::Text timestamp = makeTimestamp();
    // The clock is read again for the nonce; with a pinned clock returning 1000 and a random 12345
    // the nonce is md5Hex("123451000").
    const base::Text nonce = md5Hex(std::to_string(m_random()) + makeTimestamp());
    if (method.empty())
        method = "GET";
    ParameterList partsSource;
    // The copy is taken before "source=<key>" is appended, so the multipart fields omit source,
    // while the signature covers it.
    if (upload) {
        partsSource = params;
        addParam(params, "source=" + m_consumerKey, false, true);
    }
    const base::Text base = baseString(url, nonce, timestamp, mode, method, params);
    // Also catches credentials that change between the check above and this call.
    if (base == "error")
        return {};
    // A request-token call carries no token, so the service checks it against the application secret
    // alone; a token secret left over from an earlier flow must not enter the key.
    const base::Text key = m_consumerSecret + "&" + (mode == RequestMode::RequestToken ? base::Text() : m_tokenSecret);
    // Base64 can contain +, / and =, so the signature is percent-encoded before it enters a query
    // or header.
    const base::Text signature = http::urlEncode(hmacSha1Base64(key, base));
    const base::Text query = signedQuery(timestamp, nonce, signature);

    switch (mode) {
    case RequestMode::RequestToken:
        return m_transport.request(url + query, method, {});
    case RequestMode::AccessToken:
        // Token and verifier are encoded once in the address, matching the double encoding inside
        // the base string.
        return m_transport.request(url + query + "&oauth_token=" + http::urlEncode(m_token) + "&oauth_verifier=" + http::urlEncode(params.front()), method, {});
    case RequestMode::Api:
        break;
    }
    if (upload) {
        ParameterList fields;
        for (const base::Text& entry : partsSource) {
            if (!entry.empty())
                fields.push_back(entryName(entry) + "=" + http::urlEncode(entryValue(entry)));
        }
        // substr(1) drops the leading "?" of the signed query so it can follow the source entry
        // after "&".
        const base::Text address = url + "?source=" + m_consumerKey + "&" + query.substr(1) + "&oauth_token=" + http::urlEncode(m_token);
        // The upload gets the api base and the isFileParam test alongside the encoded fields.
        return m_transport.uploadMultipart(address, fields, {m_apiBase, isFileParam});
    }
    // With no parameters every OAuth value rides in the address, token included.
    if (params.empty())
        return m_transport.request(url + query + "&oauth_token=" + http::urlEncode(m_token), method, {});
    // With parameters the address carries only them, and the OAuth values move into the
    // Authorization header.
    return m_transport.request(url + "?" + queryString(params), method, authorizationHeader(timestamp, nonce, signature));
}

} // namespace microblog

#pragma once
// The vendor's signed release statement: one text binding the program's name, its version, the
// file's size and SHA-512 digest and an expiry time, signed with Ed25519 under the release key.
// The manifest entry carries its values beside "Ver" and "Name"; it is checked before anything is
// downloaded, and the downloaded file is installed only when it has the bound size and digest.
#include "updater/Manifest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct ReleaseStatement {
    base::Text name;             // the program file's name ("Name")
    base::Text version;          // "Ver"
    std::uint64_t size { 0 };    // "Size": the file's length in bytes
    std::string sha512;          // "Sha512": the file's digest, 128 lower-case hex digits
    std::int64_t expiresAt { 0 }; // "Expires": seconds since 1970-01-01 UTC after which it is refused

    // The exact bytes the signature covers: a first line naming the format, then one "key=value"
    // line per value, each ending in "\n".
    std::string signedText() const;
};

enum class ReleaseVerdict {
    Trusted,        // signed by the release key, naming the box program, not expired
    NameRefused,    // "Name" is not the box program's own file name
    NoKey,          // no release key is configured (or it is no Ed25519 key)
    NoSignature,    // "Sig" is missing
    MalformedValue, // a bound value is missing or not in its form, or the signature is no signature
    BadSignature,   // the signature does not cover these values under the release key
    NoVerifier,     // signatures cannot be checked: the crypto library did not load
    Expired         // the statement's expiry has passed
};

struct ReleaseCheck {
    ReleaseVerdict verdict { ReleaseVerdict::NoSignature };
    std::optional<ReleaseStatement> statement; // set only when Trusted
};

// Checks `entry` against `publicKeyBase64` (the raw 32-byte Ed25519 key in standard Base64),
// `programName` (the only name that may be installed) and `nowUnixSeconds`.
ReleaseCheck checkRelease(const ManifestEntry& entry, std::string_view publicKeyBase64, std::string_view programName,
    std::int64_t nowUnixSeconds);

// The current time in seconds since 1970-01-01 UTC.
std::int64_t unixNow();

// A short English description of a verdict, for the console.
std::string_view describe(ReleaseVerdict verdict);

} // namespace updater

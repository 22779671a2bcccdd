#pragma once
// The update manifest "gengxin.xml": one entry naming the published version and its program file.
// The vendor's copy lies in the update directory, the last installed copy in the run directory.
#include "base/Text.h"

#include <string>
#include <string_view>

namespace xml {
class XmlDocument;
}

namespace platform::net {
struct StreamLimits;
}

namespace updater {

// The manifest's file name, in the update directory and in the run directory.
inline constexpr std::string_view kManifestFileName = "gengxin.xml";

// A manifest larger than this is not a manifest: it is refused unread.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;

struct ManifestEntry {
    base::Text version;   // "Ver", compared as an opaque text
    base::Text name;      // "Name", the program file's name
    base::Text size;      // "Size", the file's length in decimal
    base::Text sha512;    // "Sha512", the file's SHA-512 digest in lower-case hex
    base::Text expires;   // "Expires", when the release statement lapses (seconds since 1970, UTC)
    base::Text signature; // "Sig", the Ed25519 signature of the release statement in Base64
};

// The attributes of the first child of the root element ("@1/@1"); empty texts for whatever is
// missing (the document, the element or an attribute).
ManifestEntry readEntry(const xml::XmlDocument& document);

// The entry of a manifest given as bytes; empty texts when the bytes do not load.
ManifestEntry readEntry(const base::ByteSet& manifestBytes);

// The run directory's copy of the manifest: runDirectory + "/gengxin.xml".
std::string localManifestPath(const std::string& runDirectory);

// The entry of the run directory's copy; empty texts when it is missing or damaged.
ManifestEntry readLocalEntry(const std::string& runDirectory);

// True when the published version differs from the installed one in any byte (letter case counts;
// there is no ordering, an older published version asks for an update too). Never true for an
// empty published version.
bool needsUpdate(const base::Text& localVersion, const base::Text& remoteVersion);

// True when `name` can only designate a file directly inside the run directory: not empty, no
// path separator, not "." or "..", no control bytes.
bool isPlainFileName(std::string_view name);

// The remote manifest: a GET of updateBase + "gengxin.xml" bypassing caches, within `limits`;
// empty on any failure, on an error status, when a bound runs out and when the answer is larger
// than kMaxManifestBytes.
base::ByteSet fetchRemote(const std::string& updateBase, const platform::net::StreamLimits& limits);

// Replaces the run directory's "gengxin.xml" with `manifestBytes` in one step. False, with the old
// copy kept, when the bytes do not hold a manifest entry or the write fails.
bool storeLocal(const base::ByteSet& manifestBytes, const std::string& runDirectory);

} // namespace updater

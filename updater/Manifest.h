#pragma once
// The update manifest "gengxin.xml": one entry naming the published version and its program file.
// The vendor's copy lies in the update directory, the last installed copy in the run directory.
#include "base/Text.h"

#include <string>
#include <string_view>

namespace xml {
class XmlDocument;
}

namespace updater {

class HttpGetter;

// The manifest's file name, in the update directory and in the run directory.
inline constexpr std::string_view kManifestFileName = "gengxin.xml";

// A manifest larger than this is not a manifest: it is refused unread.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;

struct ManifestEntry {
    base::Text version;   // "Ver", compared as an opaque text
    base::Text name;      // "Name", the program file's name
    base::Text signature; // "Sig", the program file's Ed25519 signature in Base64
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

// The remote manifest: a GET of updateBase + "gengxin.xml" bypassing caches; empty on any
// failure, on an error status and when the answer is larger than kMaxManifestBytes.
base::ByteSet fetchRemote(const std::string& updateBase);

// fetchRemote through `getter`.
base::ByteSet fetchRemote(HttpGetter& getter, const std::string& updateBase);

// Replaces the run directory's "gengxin.xml" with `manifestBytes` in one step. False, with the old
// copy kept, when the bytes do not hold a manifest entry or the write fails.
bool storeLocal(const base::ByteSet& manifestBytes, const std::string& runDirectory);

} // namespace updater

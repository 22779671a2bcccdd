#include "updater/Manifest.h"

#include "platform/files/FileSystem.h"
#include "platform/net/HttpStream.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace updater {
namespace {

constexpr std::string_view kEntryPath = "@1/@1";

// Collects a small answer whole, refusing error statuses and anything too large to be a manifest.
class BoundedCollector final : public platform::net::StreamReceiver {
public:
    explicit BoundedCollector(std::size_t limit) : m_limit(limit) {}

    bool begin(const platform::net::StreamHead& head) override
    {
        // Only a plain length can be held against the limit before the body; a compressed one is
        // bounded as it is decoded.
        bool tooLong = head.contentEncoding.empty() && head.contentLength && *head.contentLength > m_limit;
        return head.status < 400 && !tooLong;
    }

    bool block(std::span<const std::uint8_t> bytes) override
    {
        if (m_bytes.size() + bytes.size() > m_limit)
            return false;
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return true;
    }

    base::ByteSet take() { return std::move(m_bytes); }

private:
    std::size_t m_limit;
    base::ByteSet m_bytes;
};

} // namespace

std::string localManifestPath(const std::string& runDirectory)
{
    return runDirectory + "/" + std::string(kManifestFileName);
}

ManifestEntry readEntry(const xml::XmlDocument& document)
{
    ManifestEntry entry;
    document.attributeAt(kEntryPath, "Ver", entry.version);
    document.attributeAt(kEntryPath, "Name", entry.name);
    document.attributeAt(kEntryPath, "Size", entry.size);
    document.attributeAt(kEntryPath, "Sha512", entry.sha512);
    document.attributeAt(kEntryPath, "Expires", entry.expires);
    document.attributeAt(kEntryPath, "Sig", entry.signature);
    return entry;
}

ManifestEntry readEntry(const base::ByteSet& manifestBytes)
{
    xml::XmlDocument document;
    if (manifestBytes.empty() || !document.load(manifestBytes))
        return {};
    return readEntry(document);
}

ManifestEntry readLocalEntry(const std::string& runDirectory)
{
    auto bytes = platform::files::readFile(localManifestPath(runDirectory), kMaxManifestBytes);
    return bytes ? readEntry(*bytes) : ManifestEntry {};
}

bool needsUpdate(const base::Text& localVersion, const base::Text& remoteVersion)
{
    return !remoteVersion.empty() && localVersion != remoteVersion;
}

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

base::ByteSet fetchRemote(const std::string& updateBase, const platform::net::StreamLimits& limits)
{
    BoundedCollector collector(kMaxManifestBytes);
    platform::net::StreamRequest request;
    request.url = updateBase + std::string(kManifestFileName);
    // The published manifest must come from the server itself, never from a cache on the way.
    request.headerLines = {"Cache-Control: no-cache", "Pragma: no-cache"};
    request.limits = limits;
    if (platform::net::streamGet(request, collector) != platform::net::TransferError::None)
        return {};
    return collector.take();
}

bool storeLocal(const base::ByteSet& manifestBytes, const std::string& runDirectory)
{
    // The bytes are kept as published (signature included); they are only checked to hold an
    // entry, so a later load reads the same version and name.
    if (readEntry(manifestBytes).version.empty())
        return false;
    return platform::files::writeFileAtomically(localManifestPath(runDirectory), base::asView(manifestBytes));
}

} // namespace updater

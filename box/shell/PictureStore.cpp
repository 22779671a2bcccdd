#include "box/shell/PictureStore.h"

#include "assets/Assets.h"
#include "platform/gfx/Image.h"

namespace box {
base::ByteSet builtInPictureBytes(std::string_view fileName)
{
    const std::span<const std::uint8_t> bytes = assets::assetBytes(fileName);
    return base::ByteSet(bytes.begin(), bytes.end());
}

PictureStore::~PictureStore()
{
    for (const auto& [name, handle] : m_pictures)
        if (handle)
            platform::gfx::ImageTable::remove(handle);
}

ImageHandle PictureStore::picture(std::string_view fileName)
{
    if (const auto found = m_pictures.find(fileName); found != m_pictures.end())
        return found->second;
    std::string name(fileName);
    // Only the file's first bytes are looked at now; the bytes are fetched again when it is drawn,
    // so nothing is held for a picture that never is.
    const ImageHandle handle = !platform::gfx::Image::hasPictureSignature(m_source(fileName))
        ? 0
        : platform::gfx::ImageTable::addDeferred(
              [source = m_source, name] { return platform::gfx::Image::decode(source(name)); });
    m_pictures.emplace(std::move(name), handle);
    return handle;
}

} // namespace box

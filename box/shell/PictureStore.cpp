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
    const base::ByteSet bytes = m_source(fileName);
    platform::gfx::Image image = bytes.empty() ? platform::gfx::Image {} : platform::gfx::Image::decode(bytes);
    const ImageHandle handle = image.isNull() ? 0 : platform::gfx::ImageTable::add(std::move(image));
    m_pictures.emplace(std::string(fileName), handle);
    return handle;
}

} // namespace box

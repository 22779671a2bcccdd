#include "box/shell/PictureStore.h"

#include "platform/gfx/Image.h"

#include <fstream>
#include <iterator>

namespace box {
base::ByteSet builtInPictureBytes(std::string_view fileName)
{
    std::ifstream file(std::string(NIMDESK_ASSETS_DIR) + "/" + std::string(fileName), std::ios::binary);
    return base::ByteSet(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

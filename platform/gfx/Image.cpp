/*
 * Wraps decoding behind Image: bytes go to ImageDecoder, files are read whole and then decoded,
 * and surfaces become one-frame images. The accessors check for a null image and for the index
 * range, so callers may ask without checking.
 */
#include "platform/gfx/Image.h"

#include "platform/gfx/ImageDecoder.h"

#include <fstream>
#include <memory>

namespace platform::gfx {

namespace {
// Returned by reference for a frame that does not exist, so frame() always has an object to refer
// to.
const Surface kNoFrame;
// Larger files are not pictures this program shows; refusing them keeps a bad path cheap.
constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;
}

Image Image::decode(const base::ByteSet& bytes) { return ImageDecoder::decode(bytes.data(), bytes.size()); }

bool Image::hasPictureSignature(const base::ByteSet& bytes)
{
    return ImageDecoder::formatOf(bytes.data(), bytes.size()) != nullptr;
}

Image Image::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    // Opened at the end, tellg gives the size; a failure (-1) and an empty file both end here.
    if (size <= 0 || size > kMaxFileBytes)
        return {};
    base::ByteSet bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return {};
    return decode(bytes);
}

Image Image::fromSurface(Surface surface)
{
    if (surface.isEmpty())
        return {};
    // The frames are made mutable here and then stored behind the const pointer, after which
    // nobody changes them.
    auto frames = std::make_shared<Frames>();
    frames->frames.push_back(std::move(surface));
    // 0 is the delay of a still picture, as frameDelayMs reports.
    frames->delaysMs.push_back(0);
    Image image;
    image.m_data = std::move(frames);
    return image;
}

int Image::width() const { return isNull() ? 0 : m_data->frames.front().width(); }

int Image::height() const { return isNull() ? 0 : m_data->frames.front().height(); }

const Surface& Image::frame(int index) const
{
    if (isNull() || index < 0 || index >= frameCount())
        return kNoFrame;
    return m_data->frames[static_cast<std::size_t>(index)];
}

int Image::frameDelayMs(int index) const
{
    if (isNull() || index < 0 || index >= frameCount())
        return 0;
    return m_data->delaysMs[static_cast<std::size_t>(index)];
}

} // namespace platform::gfx

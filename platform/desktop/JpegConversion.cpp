/*
 * Loads a picture file, encodes its frame as JPEG and writes it with an atomic replace. It stops
 * at the first failing step and returns the matching JpegError.
 */
#include "platform/desktop/JpegConversion.h"

#include "platform/files/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageEncoder.h"

#include <string_view>

namespace platform::desktop {

JpegError convertBitmapToJpeg(const std::filesystem::path& bitmap, const std::filesystem::path& jpeg, int quality)
{
    // The quality is checked before anything is read, so a bad value never touches either file.
    if (quality < 1 || quality > 100)
        return JpegError::BadQuality;
    const auto picture = gfx::Image::load(bitmap.string());
    if (picture.isNull())
        return JpegError::UnreadableBitmap;
    const auto encoded = gfx::ImageEncoder::jpeg(picture.frame(), quality);
    if (encoded.empty())
        return JpegError::EncodeFailed;
    const std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    // When writeFileAtomically fails it leaves `jpeg` as it was, so WriteFailed never leaves a
    // partial JPEG.
    return platform::files::writeFileAtomically(jpeg.string(), bytes) ? JpegError::None : JpegError::WriteFailed;
}

} // namespace platform::desktop

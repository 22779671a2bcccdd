#pragma once
// Converting a bitmap file into a JPEG file, as the screenshot is posted.
#include <filesystem>

namespace platform::desktop {

enum class JpegError {
    None,
    BadQuality,       // the quality lies outside 1..100
    UnreadableBitmap, // the bitmap file is missing or not a picture
    EncodeFailed,
    WriteFailed,
};

// Reads the picture file `bitmap` (BMP, or any format the image decoder knows) and writes it to
// `jpeg` as a baseline JPEG at `quality` (1..100). The JPEG file is replaced whole or left as it was.
JpegError convertBitmapToJpeg(const std::filesystem::path& bitmap, const std::filesystem::path& jpeg,
    int quality);

} // namespace platform::desktop

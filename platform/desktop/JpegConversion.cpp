#include "platform/desktop/JpegConversion.h"

#include "platform/desktop/ReplaceFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <jpeglib.h>

namespace platform::desktop {
namespace {

struct PixelRows {
    const unsigned char* pixels;
    int width;
    int height;
    int stride;
    int channels; // 3 (RGB) or 4 (RGBA, alpha ignored)
};

struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

[[noreturn]] void leaveEncoder(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->exit, 1);
}

// Only plain data lives in this frame, so the long jump out of libjpeg skips no destructor.
bool encodeJpeg(const PixelRows& rows, int quality, unsigned char** output, unsigned long* outputSize)
{
    jpeg_compress_struct info {};
    JpegErrorTrap trap {};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveEncoder;
    if (setjmp(trap.exit)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);
    info.image_width = static_cast<JDIMENSION>(rows.width);
    info.image_height = static_cast<JDIMENSION>(rows.height);
    info.input_components = rows.channels;
    info.in_color_space = rows.channels == 4 ? JCS_EXT_RGBA : JCS_EXT_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.pixels + static_cast<size_t>(info.next_scanline) * rows.stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

JpegError convertBitmapToJpeg(const std::filesystem::path& bitmap, const std::filesystem::path& jpeg, int quality)
{
    if (quality < 1 || quality > 100)
        return JpegError::BadQuality;
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> picture(
        gdk_pixbuf_new_from_file(bitmap.c_str(), nullptr), g_object_unref);
    if (!picture || gdk_pixbuf_get_bits_per_sample(picture.get()) != 8)
        return JpegError::UnreadableBitmap;
    const PixelRows rows { gdk_pixbuf_read_pixels(picture.get()), gdk_pixbuf_get_width(picture.get()),
        gdk_pixbuf_get_height(picture.get()), gdk_pixbuf_get_rowstride(picture.get()),
        gdk_pixbuf_get_n_channels(picture.get()) };
    if (rows.channels != 3 && rows.channels != 4)
        return JpegError::UnreadableBitmap;

    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    const bool ok = encodeJpeg(rows, quality, &encoded, &encodedSize);
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(encoded, std::free);
    if (!ok || encodedSize == 0)
        return JpegError::EncodeFailed;
    const std::string_view bytes(reinterpret_cast<const char*>(owned.get()), encodedSize);
    return replaceFile(jpeg, bytes) ? JpegError::None : JpegError::WriteFailed;
}

} // namespace platform::desktop

/*
 * Encodes a Surface's premultiplied 32-bit pixels as PNG, which the surface does itself, as a BMP
 * built by hand, or as a JPEG made by libjpeg in memory. The BMP and JPEG paths read each pixel's
 * colour bytes as stored and drop alpha.
 */
#include "platform/gfx/ImageEncoder.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace platform::gfx {

namespace {

// The colour of a pixel as it would look over black: premultiplied values already are that.
void rgbOf(const std::uint8_t* pixel, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    // Reading the pixel as one native word matches how ImageDecoder packs it: alpha, red, green,
    // blue from the high byte down.
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    r = static_cast<std::uint8_t>(word >> 16);
    g = static_cast<std::uint8_t>(word >> 8);
    b = static_cast<std::uint8_t>(word);
}

void putLittleEndian(base::ByteSet& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The error manager comes first, so the pointer libjpeg keeps in info->err also reaches the jump
// buffer that failJpeg uses.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void failJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped.
void quietJpeg(j_common_ptr, int) { }

// Kept free of objects with destructors: libjpeg reports errors by a long jump out of it.
bool compressJpeg(const Surface& surface, int quality, JSAMPLE* row, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = failJpeg;
    failure.manager.emit_message = quietJpeg;
    // Non-zero when failJpeg jumps back. Any buffer the memory destination has already made is
    // freed by jpeg().
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(surface.width());
    info.image_height = static_cast<JDIMENSION>(surface.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::uint8_t* pixels = surface.data();
    while (info.next_scanline < info.image_height) {
        // Each scanline is converted into `row`, which must hold width × 3 bytes as jpeg()
        // allocates it, and is then written.
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(info.next_scanline) * surface.stride();
        for (int x = 0; x < surface.width(); ++x)
            rgbOf(in + x * 4, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

base::ByteSet ImageEncoder::png(const Surface& surface) { return surface.encodePng(); }

base::ByteSet ImageEncoder::bmp(const Surface& surface)
{
    base::ByteSet out;
    if (surface.isEmpty())
        return out;
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(surface.width()) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(surface.height());
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, 54 + imageBytes, 4);
    putLittleEndian(out, 0, 4);
    // 54 is the 14-byte file header plus the 40-byte info header.
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<std::uint32_t>(surface.width()), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(surface.height()), 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, imageBytes, 4);
    // 2835 pixels per metre, about 72 per inch.
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    const std::uint8_t* pixels = surface.data();
    // A positive height declares a bottom-up bitmap, so the last row goes first, and each pixel is
    // stored as blue, green, red.
    for (int y = surface.height() - 1; y >= 0; --y) {
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * surface.stride();
        for (int x = 0; x < surface.width(); ++x) {
            std::uint8_t r, g, b;
            rgbOf(in + x * 4, r, g, b);
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(surface.width()) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

base::ByteSet ImageEncoder::jpeg(const Surface& surface, int quality)
{
    if (surface.isEmpty())
        return {};
    const int clamped = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    base::ByteSet row(static_cast<std::size_t>(surface.width()) * 3);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = compressJpeg(surface, clamped, row.data(), &buffer, &size);
    base::ByteSet out;
    if (ok && buffer)
        out.assign(buffer, buffer + size);
    // The memory destination allocates its buffer with malloc; after a failure `out` stays empty.
    std::free(buffer);
    return out;
}

} // namespace platform::gfx

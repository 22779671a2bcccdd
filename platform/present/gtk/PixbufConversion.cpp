/*
 * Copies pictures between surface ARGB words and GdkPixbuf byte buffers. Going out, each pixel is
 * written as R, G, B, A bytes from the surface's pixel(). Coming in, 8-bit RGB or RGBA is read,
 * alpha is premultiplied into the colour, and the result is packed as ARGB words written straight
 * into the surface's rows.
 */
#include "platform/present/gtk/PixbufConversion.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>

namespace platform::present::gtk {

void PixbufRelease::operator()(GdkPixbuf* pixbuf) const
{
    g_object_unref(pixbuf);
}

PixbufPointer pixbufFromSurface(const gfx::Surface& picture)
{
    if (picture.isEmpty())
        return nullptr;
    PixbufPointer pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, picture.width(), picture.height()));
    if (!pixbuf)
        return nullptr;
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf.get());
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    for (int y = 0; y < picture.height(); ++y) {
        // Rows start at the pixbuf's rowstride, which can be wider than width times 4.
        guchar* out = rows + static_cast<size_t>(y) * stride;
        for (int x = 0; x < picture.width(); ++x, out += 4) {
            const gfx::Argb colour = picture.pixel(x, y);
            // For example, 0x80FF4020 becomes R 0xFF, G 0x40, B 0x20, A 0x80.
            out[0] = static_cast<guchar>(colour >> 16);
            out[1] = static_cast<guchar>(colour >> 8);
            out[2] = static_cast<guchar>(colour);
            out[3] = static_cast<guchar>(colour >> 24);
        }
    }
    return pixbuf;
}

gfx::Surface surfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    // Only 8 bits per sample are read; other depths, and layouts other than 3 or 4 channels, give
    // an empty surface.
    if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return {};
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    if (channels != 3 && channels != 4)
        return {};
    gfx::Surface picture(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
    if (picture.isEmpty())
        return picture;
    const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.height(); ++y) {
        const guchar* in = rows + static_cast<size_t>(y) * stride;
        auto* out = reinterpret_cast<std::uint32_t*>(picture.data() + static_cast<size_t>(y) * picture.stride());
        for (int x = 0; x < picture.width(); ++x, in += channels) {
            // Surfaces hold premultiplied colour.
            const std::uint32_t alpha = channels == 4 ? in[3] : 0xFF;
            // Rounded premultiply: value 200 with alpha 128 gives (25600 + 127) / 255 = 100.
            const auto scale = [alpha](std::uint32_t value) { return (value * alpha + 127) / 255; };
            out[x] = alpha << 24 | scale(in[0]) << 16 | scale(in[1]) << 8 | scale(in[2]);
        }
    }
    // The pixels were written through data(), bypassing the surface, so it is marked dirty
    // afterwards.
    picture.markDirty();
    return picture;
}

} // namespace platform::present::gtk

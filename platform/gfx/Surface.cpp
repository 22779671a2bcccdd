/*
 * Owns a cairo ARGB32 image surface, or nothing when empty, and caches its size. A move hands the
 * pointer over, share() adds a cairo reference and release() drops one. pixel() and setPixel()
 * convert between the straight-alpha Argb of the interface and cairo's premultiplied storage. Raw
 * access flushes cairo first and needs markDirty() after writing. PNG output goes through cairo,
 * either into a byte set through a stream callback or to a file path.
 */
#include "platform/gfx/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::gfx {

namespace {

std::uint32_t premultiply(Argb colour)
{
    const std::uint32_t a = colour >> 24;
    if (a == 255)
        return colour;
    // Rounds to nearest: 0x80FF0000 has a = 128, and red becomes (255 * 128 + 127) / 255 = 128,
    // giving 0x80800000.
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((colour >> 16) & 0xFF) << 16) | (scale((colour >> 8) & 0xFF) << 8)
        | scale(colour & 0xFF);
}

Argb unpremultiply(std::uint32_t raw)
{
    const std::uint32_t a = raw >> 24;
    // Alpha 0 gives 0 whatever the colour bytes hold.
    if (a == 255 || a == 0)
        return a == 0 ? 0 : raw;
    // Inverse with rounding, capped at 255: 0x80800000 gives red (128 * 255 + 64) / 128 = 255,
    // giving back 0x80FF0000.
    auto scale = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (scale((raw >> 16) & 0xFF) << 16) | (scale((raw >> 8) & 0xFF) << 8)
        | scale(raw & 0xFF);
}

// Called for each chunk cairo writes. It returns success so writing goes on.
cairo_status_t appendToByteSet(void* closure, const unsigned char* bytes, unsigned int length)
{
    auto* out = static_cast<base::ByteSet*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Surface::Surface(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo returns an error surface, not null, on failure, and it must still be destroyed. The
    // object then stays empty.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    m_surface = surface;
    m_width = width;
    m_height = height;
}

Surface::~Surface() { release(); }

Surface::Surface(Surface&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr))
    , m_width(std::exchange(other.m_width, 0))
    , m_height(std::exchange(other.m_height, 0))
{
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    // A self-move would otherwise release the pixels it is about to keep.
    if (this != &other) {
        release();
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
    }
    return *this;
}

void Surface::release()
{
    // Drops this handle's reference only, so pixels shared through share() stay alive.
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_width = m_height = 0;
}

Surface Surface::clone() const
{
    Surface copy(m_width, m_height);
    if (copy.isEmpty())
        return copy;
    // Flushing puts pending drawing into memory before it is copied.
    cairo_surface_flush(m_surface);
    const int rowBytes = stride();
    // The copy has the same format and width, so its rows share the same stride and one block copy
    // of stride x height bytes covers every row.
    std::memcpy(copy.data(), data(), static_cast<std::size_t>(rowBytes) * m_height);
    copy.markDirty();
    return copy;
}

Surface Surface::share() const
{
    Surface shared;
    if (!m_surface)
        return shared;
    // Adds a reference, so neither handle's release frees pixels the other still uses.
    shared.m_surface = cairo_surface_reference(m_surface);
    shared.m_width = m_width;
    shared.m_height = m_height;
    return shared;
}

int Surface::stride() const { return m_surface ? cairo_image_surface_get_stride(m_surface) : 0; }

Argb Surface::pixel(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    cairo_surface_flush(m_surface);
    const auto* row = cairo_image_surface_get_data(m_surface) + static_cast<std::ptrdiff_t>(y) * stride();
    std::uint32_t raw;
    std::memcpy(&raw, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return unpremultiply(raw);
}

void Surface::setPixel(int x, int y, Argb colour)
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Flushes before writing, then marks only the one pixel dirty.
    cairo_surface_flush(m_surface);
    auto* row = cairo_image_surface_get_data(m_surface) + static_cast<std::ptrdiff_t>(y) * stride();
    const std::uint32_t raw = premultiply(colour);
    std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &raw, 4);
    cairo_surface_mark_dirty_rectangle(m_surface, x, y, 1, 1);
}

void Surface::clear(Argb colour)
{
    if (!m_surface)
        return;
    cairo_t* cr = cairo_create(m_surface);
    // SOURCE replaces the pixels, so clearing to transparent really erases them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
        (colour & 0xFF) / 255.0, (colour >> 24) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

const std::uint8_t* Surface::data() const
{
    if (!m_surface)
        return nullptr;
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

std::uint8_t* Surface::data()
{
    if (!m_surface)
        return nullptr;
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

void Surface::markDirty()
{
    if (m_surface)
        cairo_surface_mark_dirty(m_surface);
}

base::ByteSet Surface::encodePng() const
{
    base::ByteSet out;
    if (!m_surface)
        return out;
    if (cairo_surface_write_to_png_stream(m_surface, appendToByteSet, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    return out;
}

bool Surface::savePng(const std::string& path) const
{
    return m_surface && cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform::gfx

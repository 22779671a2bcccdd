/*
 * Feeds encoded bytes to a gdk-pixbuf loader, naming the format when the leading bytes announce
 * it, then copies each pixbuf into a Surface as 32-bit premultiplied pixels. Animations are walked
 * frame by frame on a clock of their own. The frame count comes from a separate scan of the GIF
 * blocks and is capped by kMaxFrames and kMaxAnimationPixels. The frames reach Image through its
 * friendship with this class.
 */
#include "platform/gfx/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace platform::gfx {

namespace {

// An animation that claims more frames than this is treated as damaged: its first frames are kept.
constexpr int kMaxFrames = 512;
// Frames stop being kept once they hold this many pixels together (128 MB), so a small file
// cannot make us hold gigabytes.
constexpr long long kMaxAnimationPixels = 32LL * 1024 * 1024;

template <typename T>
struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

Surface surfaceFromPixbuf(const GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // Only 8-bit pixbufs with at least three channels convert; any other gives an empty surface,
    // which makes decode return a null image when it is the first frame.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3)
        return {};
    Surface surface(width, height);
    if (surface.isEmpty())
        return surface;
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
    std::uint8_t* target = surface.data();
    for (int y = 0; y < height; ++y) {
        const guint8* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
        auto* out = target + static_cast<std::ptrdiff_t>(y) * surface.stride();
        for (int x = 0; x < width; ++x, in += channels) {
            const std::uint32_t a = hasAlpha ? in[3] : 255;
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            // Alpha takes the high byte, then red, green and blue, each multiplied by alpha and
            // rounded: c 200 with a 128 gives (25600 + 127) / 255 = 100. An opaque channel stays
            // unchanged.
            const std::uint32_t word = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
            std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &word, 4);
        }
    }
    surface.markDirty();
    return surface;
}

// Each sub-block begins with its length byte, and a zero length ends the chain. The result is the
// index just past that zero, or 0 when the chain runs past the end, which callers take as a cut
// stream.
std::size_t skipSubBlocks(const std::uint8_t* bytes, std::size_t size, std::size_t at)
{
    while (at < size && bytes[at] != 0)
        at += bytes[at] + 1u;
    return at < size ? at + 1 : 0;
}

} // namespace

int ImageDecoder::countGifFrames(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 13 || std::memcmp(bytes, "GIF8", 4) != 0)
        return 0;
    std::size_t at = 13;
    // Bit 7 of the screen descriptor's packed byte announces a global colour table of 3 × 2^(n+1)
    // bytes: n = 7 gives 768.
    if (bytes[10] & 0x80)
        at += 3u * (1u << ((bytes[10] & 7) + 1));
    int frames = 0;
    while (at < size) {
        const std::uint8_t kind = bytes[at];
        if (kind == 0x3B)
            return frames;
        // An extension is introducer and label followed by sub-blocks. An image descriptor is 10
        // bytes and may have a local table, and at + 1 skips its LZW code-size byte before the
        // data sub-blocks.
        if (kind == 0x21) {
            if (at + 2 > size)
                return frames;
            at = skipSubBlocks(bytes, size, at + 2);
        } else if (kind == 0x2C) {
            if (at + 10 > size)
                return frames;
            const std::uint8_t flags = bytes[at + 9];
            at += 10;
            if (flags & 0x80)
                at += 3u * (1u << ((flags & 7) + 1));
            at = skipSubBlocks(bytes, size, at + 1);
            ++frames;
        } else {
            return frames;
        }
        if (at == 0)
            return frames;
    }
    return frames;
}

const char* ImageDecoder::formatOf(const std::uint8_t* bytes, std::size_t size)
{
    // The ICO signature holds zero bytes, so it is given an explicit length; a plain literal would
    // stop at the first zero.
    static constexpr std::pair<std::string_view, const char*> kSignatures[] {
        { std::string_view("\x89PNG\r\n\x1a\n", 8), "png" }, { "GIF87a", "gif" }, { "GIF89a", "gif" },
        { "BM", "bmp" }, { std::string_view("\0\0\1\0", 4), "ico" }, { "\xFF\xD8\xFF", "jpeg" },
    };
    for (const auto& [signature, format] : kSignatures) {
        if (size >= signature.size() && std::memcmp(bytes, signature.data(), signature.size()) == 0)
            return format;
    }
    return nullptr;
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
Image ImageDecoder::decode(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return {};
    // Naming the format spares the toolkit guessing it from the bytes, which loads the whole
    // system's table of file types.
    const char* format = formatOf(bytes, size);
    GObjectPtr<GdkPixbufLoader> loader(format ? gdk_pixbuf_loader_new_with_type(format, nullptr) : nullptr);
    // When no loader of the named type can be made, one that guesses the type from the bytes is
    // used.
    if (!loader)
        loader.reset(gdk_pixbuf_loader_new());
    gboolean written = gdk_pixbuf_loader_write(loader.get(), bytes, size, nullptr);
    // Close is called even after a failed write; both must succeed and an animation must exist.
    gboolean closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader.get());
    if (!written || !closed || !animation)
        return {};

    auto frames = std::make_shared<Image::Frames>();
    if (gdk_pixbuf_animation_is_static_image(animation)) {
        frames->frames.push_back(surfaceFromPixbuf(gdk_pixbuf_animation_get_static_image(animation)));
        frames->delaysMs.push_back(0);
    } else {
        // The iterator is driven by a clock of our own, one frame delay at a time, for as many
        // frames as the stream holds, so the frames come out in order without waiting.
        const int count = std::min(std::max(countGifFrames(bytes, size), 1), kMaxFrames);
        GTimeVal clock { 0, 0 };
        GObjectPtr<GdkPixbufAnimationIter> iter(gdk_pixbuf_animation_get_iter(animation, &clock));
        const long long framePixels = static_cast<long long>(gdk_pixbuf_animation_get_width(animation))
            * gdk_pixbuf_animation_get_height(animation);
        // Frame i is kept only while i + 1 frames fit within the pixel cap, and the first is
        // always kept: 1024 × 1024 frames stop at 32.
        for (int i = 0; i < count && (i == 0 || (i + 1) * framePixels <= kMaxAnimationPixels); ++i) {
            const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter.get());
            frames->frames.push_back(surfaceFromPixbuf(gdk_pixbuf_animation_iter_get_pixbuf(iter.get())));
            frames->delaysMs.push_back(delay < 0 ? 0 : delay);
            // A negative delay means the frame stays up for good, so the walk ends after it.
            if (delay < 0)
                break;
            g_time_val_add(&clock, static_cast<glong>(delay) * 1000);
            gdk_pixbuf_animation_iter_advance(iter.get(), &clock);
        }
    }
    // A first frame that could not be converted makes the whole result null.
    if (frames->frames.front().isEmpty())
        return {};
    Image image;
    image.m_data = std::move(frames);
    return image;
}
G_GNUC_END_IGNORE_DEPRECATIONS

} // namespace platform::gfx

#pragma once
// A decoded picture: one frame, or the frames of an animation with their delays.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {

class Image {
public:
    // A null image: no frames, size 0 x 0; drawing it draws nothing.
    Image() = default;

    // Decodes PNG (with alpha), GIF (every frame), BMP, ICO (its largest entry) or JPEG bytes.
    // Bytes that do not decode give a null image; nothing is reported or printed.
    static Image decode(const base::ByteSet& bytes);
    // Whether `bytes` begin the way a picture file `decode` reads (PNG, GIF, BMP, ICO, JPEG) does.
    // Looks at the first bytes only, no pixels: bytes that pass may still fail to decode.
    static bool hasPictureSignature(const base::ByteSet& bytes);
    // Reads and decodes a file; a missing or bad file gives a null image.
    static Image load(const std::string& path);
    // Wraps a surface as a one-frame image (the surface is moved in, not copied).
    static Image fromSurface(Surface surface);

    bool isNull() const { return !m_data || m_data->frames.empty(); }
    // The size of the first frame; 0 x 0 when null.
    int width() const;
    int height() const;

    int frameCount() const { return m_data ? static_cast<int>(m_data->frames.size()) : 0; }
    // Frame `index` (the first for a still picture); an empty surface when out of range.
    const Surface& frame(int index = 0) const;
    // How long frame `index` is shown, in milliseconds; 0 for a still picture or out of range.
    int frameDelayMs(int index) const;

private:
    struct Frames {
        std::vector<Surface> frames;
        std::vector<int> delaysMs;
    };
    // Copies share their frames: an Image is a cheap handle to immutable pixels.
    std::shared_ptr<const Frames> m_data;

    friend class ImageDecoder;
};

} // namespace platform::gfx

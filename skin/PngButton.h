#pragma once
// A push button drawn from up to four pictures (normal, over, down, disabled) over a copy of what
// its parent painted beneath it.
#include "skin/PngControl.h"

#include <optional>

namespace skin {

class PngButton : public PngControl {
public:
    using PngControl::PngControl;

    // Creates a visible "Button" child at (x, y) and attaches it; returns the handle (0 on failure).
    Window Create(Window parent, int x, int y, int width, int height, const base::Text& text);
    // Makes an existing button image-drawn; `normalImage` (when non-zero) becomes its picture.
    bool AttachButton(Window window, ImageHandle normalImage = 0);
    // Stores the pictures given (others stay); nothing is repainted.
    void SetImages(std::optional<ImageHandle> normal = {}, std::optional<ImageHandle> over = {},
        std::optional<ImageHandle> down = {}, std::optional<ImageHandle> disabled = {}) const;
    // The same from encoded picture bytes; bytes that do not decode store 0. The decoded pictures are
    // the button's: freed when replaced by bytes again or when the button is destroyed.
    void SetImageBytes(const std::optional<base::ByteSet>& normal = {}, const std::optional<base::ByteSet>& over = {},
        const std::optional<base::ByteSet>& down = {}, const std::optional<base::ByteSet>& disabled = {}) const;
    // How the pictures are placed (BackType); no repaint.
    void SetBackType(int type) const;
};

} // namespace skin

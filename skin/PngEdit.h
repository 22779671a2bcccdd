#pragma once
// A single-line edit box with a back colour or picture, a one-pixel border and a text colour. On a
// layered form (PngForm) it is drawn by the form, alphas included; elsewhere it paints itself.
#include "skin/PngControl.h"

#include <optional>

namespace skin {

class PngEdit : public PngControl {
public:
    using PngControl::PngControl;

    // Makes an existing edit image-drawn: white back (none on a layered form), grey border, black text.
    bool AttachEdit(Window window);
    // Back colour (0x00BBGGRR, or kNoColor); alpha, when given, is clamped to 0..255.
    void SetBackColor(std::int32_t colour, std::optional<int> alpha = {}) const;
    // Border colour (or kNoColor); alpha as for SetBackColor.
    void SetOrderColor(std::int32_t colour, std::optional<int> alpha = {}) const;
    void SetTextColor(std::int32_t colour) const;
    // The back picture (an image handle the caller keeps owning).
    void SetBackImage(ImageHandle image) const;
    // The back picture from encoded bytes; bytes that do not decode clear it. The decoded picture is
    // the edit's: freed when replaced by bytes again or when the edit is destroyed.
    void SetBackImageBytes(const base::ByteSet& bytes) const;
    // How the back picture is placed (BackType), then repaints.
    void SetBackType(int type) const;
    // The edit's text (GBK).
    base::Text GetText() const;

private:
    void storeColour(std::string_view colourProperty, std::string_view alphaProperty, std::int32_t colour,
        std::optional<int> alpha) const;
};

} // namespace skin

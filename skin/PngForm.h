#pragma once
// A top-level window whose whole look is one per-pixel-alpha picture composed from its back
// picture and its image controls. It recomposes when a control's look changes and blinks the
// focused edit's text cursor itself.
#include "skin/ControlModule.h"

#include <optional>

namespace skin {

class PngForm {
public:
    PngForm() = default;
    explicit PngForm(Window window) : m_window(window) { }

    // Makes `window` layered (its extended style becomes exactly WS_EX_LAYERED) and starts its caret
    // timer once. False when it is not a window.
    bool Attach(Window window);
    // Sets the picture stretched over the whole form and presents the form. False when the form is
    // not a window or the image is 0.
    bool SetBackImage(ImageHandle image) const;
    // The same from encoded bytes; the decoded picture is the form's, freed when replaced by bytes
    // again or when the form is destroyed.
    bool SetBackImageBytes(const base::ByteSet& bytes) const;
    // Gives every typed child the layered procedure for its type (once), then presents the form.
    // Call after the buttons and edits are attached.
    void RefreshChildren() const;
    // Moves and/or sizes the form in screen coordinates; what is omitted stays.
    void Move(std::optional<int> left = {}, std::optional<int> top = {}, std::optional<int> width = {},
        std::optional<int> height = {}, bool noRedraw = false) const;
    Window Handle() const { return m_window; }
    bool IsAlive() const;
    LResult SendResult(Message message, WParam wParam = 0, LParam lParam = 0) const;

private:
    Window m_window;
};

} // namespace skin

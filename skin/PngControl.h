#pragma once
// The base of the image controls: a thin front end to the window properties of one control. Copies
// share the window; destroying an object releases nothing.
#include "base/Text.h"
#include "skin/ControlModule.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace skin {

class PngControl {
public:
    PngControl() = default;
    explicit PngControl(Window window) : m_window(window) { }

    // Makes `window` paint over its parent's pixels and subclasses the parent (once) so the
    // module sees its notifications. False when `window` is not a window.
    bool Attach(Window window);
    Window Handle() const { return m_window; }
    bool SetProperty(std::string_view name, std::int32_t value) const;
    std::int32_t GetProperty(std::string_view name) const;
    // Sends a message; the result is dropped (SendResult keeps it).
    void Send(Message message, WParam wParam = 0, LParam lParam = 0) const;
    // Shows `text` (GBK) as the control's tooltip; later calls replace the text. With
    // notCentred false the tip is centred below the control.
    void SetToolTip(const base::Text& text, bool notCentred = true) const;
    // Moves and/or sizes the control in its parent's client coordinates; what is omitted stays.
    void Move(std::optional<int> left = {}, std::optional<int> top = {}, std::optional<int> width = {},
        std::optional<int> height = {}, bool noRedraw = false) const;
    bool IsAlive() const;
    // Asks for a repaint of the whole control, without erasing.
    void Redraw() const;
    LResult SendResult(Message message, WParam wParam = 0, LParam lParam = 0) const;

protected:
    Window m_window;
};

} // namespace skin

#pragma once
// What the layer keeps for one window (internal).
#include "base/Text.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SlotObject.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// Per-window state of a built-in control, owned by its window.
class ControlData {
public:
    virtual ~ControlData() = default;
};

enum class LayeredMode { None, Attributes, Picture };

struct WindowObject {
    Window handle;
    base::Text className;
    WindowProcedure procedure { nullptr };
    std::uint32_t classStyle { 0 };
    ColorRef background { kNoColour };
    Cursor cursor { Cursor::Arrow };

    std::uint32_t style { 0 };
    std::uint32_t exStyle { 0 };
    int id { 0 };
    Window parent;
    std::vector<Window> children; // bottom of the order first (painted first)

    Rect rect;   // in the parent's client coordinates, or the screen's for a top-level
    Rect client; // the client area in window coordinates
    base::Text text;
    FontHandle font { 0 };
    bool destroying { false };

    std::map<std::string, std::int32_t, std::less<>> properties;
    std::unique_ptr<ControlData> control;
    std::unique_ptr<SlotObject> slot; // the program's own object for this window

    bool maximized { false };
    bool minimized { false };
    Rect restoreRect;
    std::optional<Region> region;

    LayeredMode layered { LayeredMode::None };
    ColorRef colourKey { 0 };
    std::uint8_t alpha { 255 };
    std::uint32_t layeredFlags { 0 };
    bool frameDirty { true }; // WM_NCPAINT owed
    Message trayCallback { 0 }; // non-zero while the window owns a tray icon

    bool isChild() const { return (style & WS_CHILD) != 0 && static_cast<bool>(parent); }
    bool isVisibleSelf() const { return (style & WS_VISIBLE) != 0; }
    bool isEnabledSelf() const { return (style & WS_DISABLED) == 0; }
};

// The control state of type T on a window, created on first use.
template<typename T>
T& controlData(WindowObject& window)
{
    if (auto* existing = dynamic_cast<T*>(window.control.get()))
        return *existing;
    auto created = std::make_unique<T>();
    T& result = *created;
    window.control = std::move(created);
    return result;
}

} // namespace platform::ui

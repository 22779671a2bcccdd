#pragma once
// The window skin's module-wide state: one record per skinned window with its clickable elements,
// the banner picture and the colours every skinned window is drawn with (internal to the skin).
#include "base/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageTable.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace skin {

using platform::ui::Window;

// A routine of the application called back by the skin (help and main-menu clicks, a tab's click)
// with three integer arguments, all 0.
using Routine = void (*)(std::intptr_t, std::intptr_t, std::intptr_t);
// A routine as a 32-bit property value and back (0 for none; the same routine gives the same value).
std::int32_t routineToValue(Routine routine);
Routine routineFromValue(std::int32_t value);

// Element kinds.
enum ElementKind : int { kTextElement = 0, kCaptionButton = 1, kTabTile = 2 };
// Caption button ids.
enum CaptionId : int { kCloseButton = 1, kRestoreButton = 2, kMaximizeButton = 3, kMinimizeButton = 4,
    kMainMenuButton = 5, kSpareButton = 6, kHelpButton = 7 };

struct Element {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    int kind { kTextElement };
    int id { 0 };
    int index { 0 };
    base::Text text;
    platform::gfx::ImageHandle icon { 0 };
    platform::ui::Rect rect;
    bool hover { false };
    bool pressed { false };
    bool selected { false };
    bool visible { true };
    Window page;
    Routine onClick { nullptr };

    // Moves the element, keeping `rect` in step.
    void moveTo(int newX, int newY);
};

struct WindowRecord {
    Window window;
    int elementCount { 0 };
    int hotIndex { -1 };
    int pressedIndex { -1 };
    int nextTabX { 5 };
    int tabCount { 0 };
    int statusIndex { 0 };
    std::vector<Element> elements;

    // The element at a 1-based index; null when out of range.
    Element* element(int index);
};

// The off-screen copies of one skinned window: everything drawn (cache) and the same without icon,
// title and elements (back).
struct WindowCopies {
    platform::gfx::Surface cache;
    platform::gfx::Surface back;
};

struct BannerPicture {
    platform::gfx::Image image;
    int width { 0 };
    int height { 0 };
};

struct SkinModuleState {
    std::vector<WindowRecord> windowRecords;
    std::optional<BannerPicture> skinImage;
    platform::ui::ColorRef skinColour { 0xA0703C }; // until a banner picture gives one
    platform::gfx::Argb skinBrush { 0xFF3C70A0 };
    bool skinChildrenEnabled { false };
    std::map<std::uint32_t, WindowCopies> copies;    // by window handle value
    std::vector<platform::gfx::ImageHandle> madeIcons; // tab icons the skin decoded, released with their tile
};

SkinModuleState& skinState();
// The record of a skinned window; null when it has none.
WindowRecord* FindRecord(Window window);
// The off-screen copies of a skinned window; null before its first PaintCache.
WindowCopies* FindCopies(Window window);
// Forgets an icon the skin made for a tile (no effect for the application's own icons).
void ReleaseMadeIcon(platform::gfx::ImageHandle icon);

} // namespace skin

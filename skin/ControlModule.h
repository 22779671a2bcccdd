#pragma once
// Helpers shared by the image controls, the layered form and the window skin.
#include "base/Text.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::gfx {
class Painter;
struct Rect;
}

namespace skin {

using platform::gfx::ImageHandle;
using platform::ui::ColorRef;
using platform::ui::LParam;
using platform::ui::LResult;
using platform::ui::Message;
using platform::ui::Window;
using platform::ui::WindowProcedure;
using platform::ui::WParam;

// A colour property value meaning "none" (no fill, no border).
constexpr std::int32_t kNoColor = -1;

struct FittedSize {
    int width { 0 };
    int height { 0 };
    bool operator==(const FittedSize&) const = default;
};

// Installs `procedure` on `window` unless the module already replaced its procedure once; the
// replaced one is kept in "PngControl_WndProc".
void Subclass(Window window, WindowProcedure procedure);
// Runs the procedure kept in "PngControl_WndProc" (the default procedure when none was kept).
LResult CallPrevious(Window window, Message message, WParam wParam, LParam lParam);
// Runs the procedure kept in "PngControl_ChildWndProc" (the default procedure when none was kept).
LResult CallPreviousChild(Window window, Message message, WParam wParam, LParam lParam);

// new = (old & ~clear) | set on the style (ex-style). False when nothing changed. With extraSwp,
// the window is also positioned in place with SWP_NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|extraSwp.
bool ModifyStyle(Window window, std::uint32_t clear, std::uint32_t set, std::uint32_t extraSwp = 0);
bool ModifyExStyle(Window window, std::uint32_t clear, std::uint32_t set, std::uint32_t extraSwp = 0);

// Marks the control's place in its parent and the control itself for repainting (no erase).
void InvalidateInParent(Window control);

// Decodes picture bytes (PNG, GIF's first frame, BMP, ICO, JPEG) into a new image handle; 0 when
// they do not decode. The caller owns the handle (platform::gfx::ImageTable::remove).
ImageHandle LoadImageFromBytes(const base::ByteSet& bytes);

// A 0x00BBGGRR colour and an alpha as 0xAARRGGBB.
std::uint32_t ToArgb(ColorRef colour, int alpha);

// The size of an imageW x imageH picture shrunk (never grown) to fit boxW x boxH keeping its
// aspect ratio; results truncated toward zero.
FittedSize FitInside(int imageW, int imageH, int boxW, int boxH);

// The picture for a button's draw state, falling back to the normal picture when that state has none.
ImageHandle StateImage(Window control, int state);

// Draws `image` placed in `box` by back type: 1 stretched, 2 fitted and centred, else at its own
// size; whatever would reach past the box is cropped to the box's size.
void DrawPlacedPicture(platform::gfx::Painter& painter, ImageHandle image, int backType,
    const platform::gfx::Rect& box);

// Moves and/or sizes a window keeping what is omitted; a child's current place is read in its
// parent's client coordinates, a top-level's in the screen's.
void MoveKeeping(Window window, std::optional<int> left, std::optional<int> top, std::optional<int> width,
    std::optional<int> height, bool noRedraw);

} // namespace skin

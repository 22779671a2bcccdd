/*
 * Helpers for skinned controls. Subclass swaps in a window procedure and keeps the replaced one in
 * a window property, and CallPrevious and CallPreviousChild look that value up again to forward
 * messages. The style helpers apply a clear-and-set mask and write back only real changes. The
 * rest convert colours, fit and place pictures in a box, pick a button's state picture, and move
 * or size windows while keeping omitted values.
 */
#include "skin/ControlModule.h"

#include "platform/gfx/Painter.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

LResult callKept(std::string_view property, Window window, Message message, WParam wParam, LParam lParam)
{
    // The stored property value is turned back into a procedure; when none was kept, the default
    // procedure handles the message.
    WindowProcedure previous = ui::procedureFromValue(ui::getProperty(window, property));
    if (!previous)
        return ui::defWindowProcedure(window, message, wParam, lParam);
    return ui::callWindowProcedure(previous, window, message, wParam, lParam);
}

bool modifyBits(Window window, bool extended, std::uint32_t clear, std::uint32_t set, std::uint32_t extraSwp)
{
    const std::uint32_t old = extended ? ui::getWindowExStyle(window) : ui::getWindowStyle(window);
    // For example, old 0b1010 with clear 0b0010 and set 0b0100 gives 0b1100.
    const std::uint32_t updated = (old & ~clear) | set;
    // With no change, neither the style nor the window position is touched.
    if (updated == old)
        return false;
    if (extended)
        ui::setWindowExStyle(window, updated);
    else
        ui::setWindowStyle(window, updated);
    // Flags are added to the no-size, no-move and no-z-order set, so the window stays exactly
    // where it is.
    if (extraSwp != 0)
        ui::setWindowPos(window, ui::ZOrder::Top, 0, 0, 0, 0,
            ui::SWP_NOSIZE | ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE | extraSwp);
    return true;
}

// Products and quotients of sizes are taken in floating point and truncated toward zero.
int truncated(double value) { return static_cast<int>(value); }

} // namespace

void Subclass(Window window, WindowProcedure procedure)
{
    // A second Subclass would keep `procedure` itself as the previous one, so CallPrevious would
    // call itself without end; the property blocks that.
    if (ui::hasProperty(window, kWndProcProperty) || !ui::isWindow(window))
        return;
    WindowProcedure previous = ui::setWindowProcedure(window, procedure);
    ui::setProperty(window, kWndProcProperty, ui::procedureToValue(previous));
}

LResult CallPrevious(Window window, Message message, WParam wParam, LParam lParam)
{
    return callKept(kWndProcProperty, window, message, wParam, lParam);
}

LResult CallPreviousChild(Window window, Message message, WParam wParam, LParam lParam)
{
    return callKept(kChildWndProcProperty, window, message, wParam, lParam);
}

bool ModifyStyle(Window window, std::uint32_t clear, std::uint32_t set, std::uint32_t extraSwp)
{
    return modifyBits(window, false, clear, set, extraSwp);
}

bool ModifyExStyle(Window window, std::uint32_t clear, std::uint32_t set, std::uint32_t extraSwp)
{
    return modifyBits(window, true, clear, set, extraSwp);
}

void InvalidateInParent(Window control)
{
    const Window parent = ui::getParent(control);
    const ui::Rect onScreen = ui::getWindowRect(control);
    if (parent) {
        // The control's screen rectangle is moved into the parent's client coordinates before the
        // parent is invalidated.
        const ui::Point topLeft = ui::screenToClient(parent, { onScreen.left, onScreen.top });
        const ui::Rect inParent = ui::Rect::fromSize(topLeft.x, topLeft.y, onScreen.width(), onScreen.height());
        ui::invalidateRect(parent, &inParent, false);
    }
    // The control is invalidated even without a parent.
    ui::invalidateRect(control, nullptr, false);
}

ImageHandle LoadImageFromBytes(const base::ByteSet& bytes) { return gfx::ImageTable::add(gfx::Image::decode(bytes)); }

std::uint32_t ToArgb(ColorRef colour, int alpha)
{
    // Swaps red and blue and puts alpha on top; for example, colour 0x00112233 with alpha 0x80
    // gives 0x80332211. Only alpha's low byte is used.
    return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00)
        | ((colour >> 16) & 0xFF);
}

FittedSize FitInside(int imageW, int imageH, int boxW, int boxH)
{
    FittedSize size { imageW, imageH };
    // Width is shrunk first, then height: (400,200) in a 100x100 box gives (100,50), and (100,300)
    // in a 200x150 box gives (50,150). The zero checks guard the divisions.
    if (imageW > boxW && imageW != 0) {
        size.width = boxW;
        size.height = truncated(static_cast<double>(imageH) * boxW / imageW);
    }
    if (size.height > boxH && size.height != 0) {
        size.width = truncated(static_cast<double>(size.width) * boxH / size.height);
        size.height = boxH;
    }
    return size;
}

ImageHandle StateImage(Window control, int state)
{
    // Normal and any unknown state read the normal picture slot.
    std::string_view property = kNormalImageProperty;
    switch (state) {
    case Over:
        property = kOverImageProperty;
        break;
    case Down:
        property = kDownImageProperty;
        break;
    case Disabled:
        property = kDisableImageProperty;
        break;
    default:
        break;
    }
    const ImageHandle image = ui::getProperty(control, property);
    return image != 0 ? image : ui::getProperty(control, kNormalImageProperty);
}

void DrawPlacedPicture(gfx::Painter& painter, ImageHandle handle, int backType, const gfx::Rect& box)
{
    const gfx::Image image = gfx::ImageTable::find(handle);
    if (image.isNull())
        return;
    const int iw = image.width(), ih = image.height();
    // Any other back type keeps the image at its own size at the box's top-left.
    gfx::RectF placed(box.x, box.y, iw, ih);
    if (backType == kStretched) {
        placed = gfx::RectF(box);
    } else if (backType == kFitted) {
        const FittedSize fitted = FitInside(iw, ih, box.width, box.height);
        // Centred in the box; for example, a 100x50 fit in a 100x100 box is placed 25 down.
        placed = gfx::RectF(box.x + truncated((box.width - fitted.width) / 2.0),
            box.y + truncated((box.height - fitted.height) / 2.0), fitted.width, fitted.height);
    }
    constexpr double kTolerance = 1e-7;
    // When the placed image reaches past the box, only a box-sized part from the image's top-left
    // is drawn, at the placed point.
    if (placed.width - box.width > kTolerance || placed.height - box.height > kTolerance)
        painter.drawImagePart(image, { placed.x, placed.y }, gfx::RectF(0, 0, box.width, box.height));
    else
        painter.drawImage(image, placed);
}

void MoveKeeping(Window window, std::optional<int> left, std::optional<int> top, std::optional<int> width,
    std::optional<int> height, bool noRedraw)
{
    // An invalid window is ignored.
    if (!ui::isWindow(window))
        return;
    const ui::Rect current = ui::getWindowRect(window);
    ui::Point place { current.left, current.top };
    // For a child, the place is read in its parent's client coordinates, so an omitted left or top
    // keeps its current value.
    if (const Window parent = ui::getParent(window))
        place = ui::screenToClient(parent, place);
    std::uint32_t flags = ui::SWP_NOZORDER;
    if (noRedraw)
        flags |= ui::SWP_NOREDRAW;
    // Giving only one of left or top still moves the window; the other value is taken from the
    // current place.
    if (!left && !top)
        flags |= ui::SWP_NOMOVE;
    if (!width && !height)
        flags |= ui::SWP_NOSIZE;
    ui::setWindowPos(window, ui::ZOrder::Top, left.value_or(place.x), top.value_or(place.y),
        width.value_or(current.width()), height.value_or(current.height()), flags);
}

} // namespace skin

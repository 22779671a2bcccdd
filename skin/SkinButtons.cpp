/*
 * Skins the standard buttons inside a window tree and paints them from the shared button sprite.
 * SkinChildren walks the tree, turns recognised buttons owner-drawn under SkinButtonProc and gives
 * every other visited window ContainerProc. SkinButtonProc keeps hover, press and check in window
 * properties and invalidates on change; the parent's WM_DRAWITEM then reaches DrawItem, which
 * calls DrawSkinButton to build the picture off-screen and copy it to the canvas. Every procedure
 * passes its messages on through CallSkinPrevious.
 */
#include "skin/SkinButtons.h"

#include "base/Encoding.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"
#include "skin/SkinProc.h"
#include "skin/SkinResources.h"

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

constexpr std::uint32_t kButtonTypeBits = 0x1F;
constexpr unsigned kButtonHoverMs = 5;
constexpr gfx::Argb kTransparentColour = 0xFFFF00FF;
constexpr int kNineSliceMargin = 5;

// The skinned kind of a button style; 0 for buttons the skin leaves alone (group boxes and the like).
int skinnedKind(std::uint32_t style)
{
    const bool pushLike = (style & ui::BS_PUSHLIKE) != 0;
    // Only the low five type bits matter; e.g. a style with type 2 and BS_PUSHLIKE draws as a push
    // button, type 2 alone as a check box, and any type not listed gives 0.
    switch (style & kButtonTypeBits) {
    case 0:
    case 1:
        return kSkinPushButton;
    case 2:
    case 3:
    case 5:
    case 6:
        return pushLike ? kSkinPushButton : kSkinCheckBox;
    case 4:
    case 9:
        return pushLike ? kSkinPushButton : kSkinRadioButton;
    default:
        return 0;
    }
}

void skinButton(Window child, int kind)
{
    // Stored before the procedure is swapped, because from then on BM_GETCHECK is answered from
    // this property.
    ui::setProperty(child, kCheckProperty, ui::sendMessage(child, ui::BM_GETCHECK) != 0 ? 1 : 0);
    // The type bits become owner-draw; OR-ing the value in would turn a radio button into type 0xF.
    ModifyStyle(child, ui::BS_TYPEMASK, ui::BS_OWNERDRAW);
    ui::setProperty(child, kWindowTypeProperty, kind);
    // The saved procedure must be the button's own, so an existing property is not overwritten by
    // a second skinning.
    if (!ui::hasProperty(child, kSkinWndProcProperty))
        ui::setProperty(child, kSkinWndProcProperty, ui::procedureToValue(ui::setWindowProcedure(child, &SkinButtonProc)));
}

void setButtonState(Window button, int state)
{
    // Repeated mouse messages with the same state cause no redraw.
    if (state == ui::getProperty(button, kDrawStateProperty))
        return;
    ui::setProperty(button, kDrawStateProperty, state);
    ui::invalidateRect(button, nullptr, false);
}

// A piece of the button sprite as a picture of its own.
gfx::Image spritePiece(const gfx::Image& sprite, const gfx::Rect& source)
{
    gfx::Surface piece(source.width, source.height);
    gfx::Painter(piece).copySurface(sprite.frame(), source, { 0, 0 });
    return gfx::Image::fromSurface(std::move(piece));
}

gfx::Font buttonFont(Window button)
{
    const SkinResources* resources = SkinResources::Get();
    auto handle = static_cast<ui::FontHandle>(ui::sendMessage(button, ui::WM_GETFONT));
    std::optional<ui::FontSpec> described = ui::getFontSpec(handle);
    // Falls back to the skin's font only when the button's own font cannot be described, and to a
    // default font when both fail.
    if (!described && resources)
        described = ui::getFontSpec(resources->fallbackFont);
    return described ? ui::drawingFontFor(*described) : gfx::Font {};
}

} // namespace

void SkinChildren(Window parent)
{
    for (Window child = ui::getWindow(parent, ui::GW_CHILD); child; child = ui::getWindow(child, ui::GW_HWNDNEXT)) {
        const base::Text className = ui::getClassName(child);
        if (className == ui::kEditClass)
            continue;
        // A skinned button's property is set before the recursion below, so the recursive call
        // does not also give the button ContainerProc; unrecognised buttons (kind 0) do become
        // containers.
        if (className == ui::kButtonClass)
            if (const int kind = skinnedKind(ui::getWindowStyle(child)))
                skinButton(child, kind);
        SkinChildren(child);
    }
    if (!ui::hasProperty(parent, kSkinWndProcProperty))
        ui::setProperty(parent, kSkinWndProcProperty, ui::procedureToValue(ui::setWindowProcedure(parent, &ContainerProc)));
}

LResult ContainerProc(Window window, Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case ui::WM_ERASEBKGND: {
        const auto* canvas = reinterpret_cast<const ui::Canvas*>(wParam);
        const SkinResources* resources = SkinResources::Get();
        if (canvas && canvas->surface && resources) {
            const ui::Rect bounds = ui::getWindowRect(window);
            gfx::Painter painter(*canvas->surface);
            painter.clip(canvas->clip.toGfx());
            // The whole window area, mapped into the canvas's coordinates, is filled; the clip
            // limits it to the part being erased.
            painter.fillRectReplacing(canvas->toSurface(ui::Rect::fromSize(0, 0, bounds.width(), bounds.height())).toGfx(),
                ToArgb(resources->faceColour, 255));
        }
        // Reports the background as erased even when nothing could be painted, so the default
        // erase never runs.
        return 1;
    }
    case ui::WM_DRAWITEM:
        return DrawItem(window, wParam, lParam, &CallSkinPrevious);
    default:
        return CallSkinPrevious(window, message, wParam, lParam);
    }
}

LResult DrawItem(Window window, WParam wParam, LParam lParam, WindowProcedure previous)
{
    const auto* item = reinterpret_cast<const ui::DrawItem*>(lParam);
    if (item && item->controlType == ui::ODT_BUTTON && ui::hasProperty(item->item, kWindowTypeProperty)) {
        DrawSkinButton(item->item, item->canvas);
        return 1;
    }
    return previous(window, ui::WM_DRAWITEM, wParam, lParam);
}

LResult SkinButtonProc(Window window, Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case ui::BM_GETCHECK:
        return ui::getProperty(window, kCheckProperty);
    case ui::BM_SETCHECK:
        // The new check is kept and the message still goes on to the previous procedure.
        ui::setProperty(window, kCheckProperty, static_cast<std::int32_t>(wParam));
        break;
    case ui::WM_MOUSEMOVE:
        if (ui::getProperty(window, kTrackMouseEventProperty) == 0) {
            ui::trackMouseEvent(window, ui::TME_HOVER | ui::TME_LEAVE, kButtonHoverMs);
            ui::setProperty(window, kTrackMouseEventProperty, 1);
        }
        break;
    case ui::WM_LBUTTONDOWN:
        setButtonState(window, Down);
        break;
    // Sending BM_SETCHECK routes the flipped value back through this procedure, which stores it.
    case ui::WM_LBUTTONUP:
        // Every click flips the check, whatever the kind of button.
        ui::sendMessage(window, ui::BM_SETCHECK, ui::getProperty(window, kCheckProperty) == 0 ? 1 : 0, 0);
        setButtonState(window, Over);
        break;
    case ui::WM_MOUSEHOVER:
        setButtonState(window, Over);
        break;
    case ui::WM_MOUSELEAVE:
        setButtonState(window, Normal);
        // Clearing the flag lets the next mouse move arm tracking again.
        ui::setProperty(window, kTrackMouseEventProperty, 0);
        break;
    default:
        break;
    }
    return CallSkinPrevious(window, message, wParam, lParam);
}

void DrawSkinButton(Window button, const ui::Canvas* canvas)
{
    const SkinResources* resources = SkinResources::Get();
    const ui::Rect bounds = ui::getWindowRect(button);
    const int width = bounds.width(), height = bounds.height();
    if (!resources || width <= 0 || height <= 0)
        return;
    const int kind = ui::getProperty(button, kWindowTypeProperty);
    // Columns of the sprite hold the states; e.g. a checked, enabled check box under the mouse
    // takes x = 0 + 4 × 15 + 1 × 15 = 75, a checked disabled one 4 × 15 + 3 × 15 = 105, a pressed
    // push button 2 × 40 = 80.
    gfx::Rect source = kind == kSkinCheckBox ? gfx::Rect { 0, 25, 15, 15 }
        : kind == kSkinRadioButton           ? gfx::Rect { 0, 40, 15, 15 }
                                             : gfx::Rect { 0, 0, 40, 23 };
    if (kind != kSkinPushButton && ui::getProperty(button, kCheckProperty) == 1)
        source.x += 4 * source.width;
    if (!ui::isWindowEnabled(button))
        source.x += 3 * source.width;
    else if (const int state = ui::getProperty(button, kDrawStateProperty); state == Over || state == Down)
        source.x += state * source.width;

    // Drawing into a private surface first means the button appears in one copy, with its
    // background already filled.
    gfx::Surface picture(width, height);
    {
        gfx::Painter painter(picture);
        painter.fillRectReplacing({ 0, 0, width, height }, ToArgb(resources->faceColour, 255));
        const gfx::Image frame = spritePiece(resources->buttonSprite(), source);
        const std::string text = base::gbkToUtf8Lossy(ui::getWindowText(button));
        const gfx::Font font = buttonFont(button);
        if (kind == kSkinPushButton) {
            // Push buttons stretch their piece to the full size with five-pixel margins kept
            // unstretched; check and radio boxes draw it at natural size with the text starting 16
            // pixels in.
            painter.drawNineSlice(frame, { 0, 0, width, height },
                { kNineSliceMargin, kNineSliceMargin, kNineSliceMargin, kNineSliceMargin });
            painter.drawTextEndEllipsis(text, gfx::RectF(0, 0, width, height), font, 0xFF000000,
                gfx::HorizontalAlign::Centre, gfx::VerticalAlign::Centre);
        } else {
            painter.drawColourKeyed(frame, { 0, 0 }, kTransparentColour);
            painter.drawTextEndEllipsis(text, gfx::RectF(16, 0, width - 16, height), font, 0xFF000000);
        }
    }
    if (canvas) {
        CopyToCanvas(*canvas, picture, { 0, 0 });
        return;
    }
    // With no canvas the button is drawn straight onto its own window.
    ui::WindowCanvas own(button);
    CopyToCanvas(own.canvas(), picture, { 0, 0 });
}

} // namespace skin

#include "skin/LayeredForm.h"

#include "base/Encoding.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

// The text of an edit starts this far inside its box.
constexpr int kTextInset = 2;

// Where a child lies in its form's client coordinates, and its size.
gfx::Rect placeInForm(Window form, Window child)
{
    const ui::Rect bounds = ui::getWindowRect(child);
    const ui::Point topLeft = ui::screenToClient(form, { bounds.left, bounds.top });
    return { topLeft.x, topLeft.y, bounds.width(), bounds.height() };
}

std::optional<gfx::Font> fontOf(Window child)
{
    const auto handle = static_cast<ui::FontHandle>(ui::sendMessage(child, ui::WM_GETFONT));
    const std::optional<ui::FontSpec> fontSpec = ui::getFontSpec(handle);
    if (!fontSpec)
        return std::nullopt;
    gfx::Font font = ui::drawingFontFor(*fontSpec);
    // The form draws its edits' text at the height as given, and bold only for the two bold weights.
    font.pixelSize = std::abs(fontSpec->height);
    font.bold = fontSpec->weight == 600 || fontSpec->weight == 700;
    return font;
}

void paintEditDecoration(Window child, const gfx::Rect& place, gfx::Painter& painter)
{
    const std::int32_t border = ui::getProperty(child, kOrderColorProperty);
    if (border != kNoColor)
        painter.drawRect(gfx::RectF(place),
            ToArgb(static_cast<ColorRef>(border), ui::getProperty(child, kOrderAlphaProperty)));
    const base::Text text = ui::getWindowText(child);
    const std::optional<gfx::Font> font = fontOf(child);
    if (text.empty() || !font)
        return;
    painter.drawText(base::gbkToUtf8Lossy(text),
        gfx::RectF(place.x + kTextInset, place.y + kTextInset, place.width - 2 * kTextInset,
            place.height - 2 * kTextInset),
        *font,
        ToArgb(static_cast<ColorRef>(ui::getProperty(child, kTextColorProperty)), 255),
        gfx::HorizontalAlign::Near, gfx::VerticalAlign::Centre);
}

} // namespace

LayeredFocus& layeredFocus()
{
    static LayeredFocus focus;
    return focus;
}

gfx::Surface ComposeForm(Window form, ComposeMode mode)
{
    // A hidden form is composed when it is shown (FormProc), so until then it holds no pixels and
    // decodes none of its pictures.
    if (mode == ComposeMode::Present && !ui::isWindowVisible(form))
        return {};
    const ui::Rect bounds = ui::getWindowRect(form);
    gfx::Surface picture(bounds.width(), bounds.height());
    {
        gfx::Painter painter(picture);
        const gfx::Image back = gfx::ImageTable::find(ui::getProperty(form, kBackImageProperty));
        if (!back.isNull())
            painter.drawImage(back, gfx::RectF(0, 0, picture.width(), picture.height()));
        for (Window child = ui::getWindow(form, ui::GW_CHILD); child; child = ui::getWindow(child, ui::GW_HWNDNEXT)) {
            if (ui::hasProperty(child, kTypeProperty))
                PaintChild(form, child, painter);
        }
    }
    if (mode == ComposeMode::ReturnPicture)
        return picture;
    LayeredFocus& focus = layeredFocus();
    if (form == focus.focusedForm) {
        // The caret blinks over this picture, so it stays here and the window gets a copy.
        PresentLayered(form, picture, false);
        focus.savedComposite = std::move(picture);
        focus.savedForm = form;
    } else {
        // Made at the form's size and needing no caret, it is handed over as it is: no copy.
        ui::updateLayeredWindow(form, std::move(picture));
    }
    return {};
}

void PaintChild(Window form, Window child, gfx::Painter& painter)
{
    const gfx::Rect place = placeInForm(form, child);
    const int type = ui::getProperty(child, kTypeProperty);
    ImageHandle picture = 0;
    if (type == kPictureType) {
        picture = ui::getProperty(child, kBackImageProperty);
    } else if (type == kButtonType) {
        picture = StateImage(child, ui::getProperty(child, kDrawStateProperty));
    } else if (type == kEditType) {
        picture = ui::getProperty(child, kBackImageProperty);
        const std::int32_t back = ui::getProperty(child, kBackColorProperty);
        if (back != kNoColor)
            painter.fillRect(gfx::RectF(place),
                ToArgb(static_cast<ColorRef>(back), ui::getProperty(child, kBackAlphaProperty)));
    }
    if (picture != 0)
        DrawPlacedPicture(painter, picture, ui::getProperty(child, kBackTypeProperty), place);
    if (type == kEditType)
        paintEditDecoration(child, place, painter);
}

void PresentLayered(Window form, const gfx::Surface& picture, bool caretVisible)
{
    if (!ui::isWindow(form) || picture.isEmpty())
        return;
    const ui::Rect bounds = ui::getWindowRect(form);
    const bool sameSize = picture.width() == bounds.width() && picture.height() == bounds.height();
    if (!caretVisible && sameSize) {
        ui::updateLayeredWindow(form, picture);
        return;
    }
    gfx::Surface shown(bounds.width(), bounds.height());
    {
        gfx::Painter painter(shown);
        painter.drawSurface(picture, { 0, 0 });
        if (caretVisible)
            DrawCaret(form, layeredFocus().focusedEdit, painter);
    }
    ui::updateLayeredWindow(form, std::move(shown));
}

void DrawCaret(Window form, Window edit, gfx::Painter& painter)
{
    const gfx::Rect place = placeInForm(form, edit);
    // The caret goes where the form drew the text before it: the edit's own caret position comes
    // from its own text layout, which is not the one the form shows.
    double x = place.x + ui::getCaretPos().x + 5;
    if (const std::optional<gfx::Font> font = fontOf(edit)) {
        const base::Text text = ui::getWindowText(edit);
        const auto caretByte = static_cast<std::size_t>(ui::hiWord(ui::sendMessage(edit, ui::EM_GETSEL)));
        const base::Text before = text.substr(0, std::min(caretByte, text.size()));
        const int width = gfx::Painter::measureText(base::gbkToUtf8Lossy(before), *font).x;
        x = place.x + kTextInset + std::min(width, std::max(place.width - 2 * kTextInset, 0));
    }
    const double y = place.y + static_cast<int>((place.height - kCaretHeight) / 2.0);
    painter.drawLine({ x, y }, { x, y + kCaretHeight }, ToArgb(0, 255));
}

void CaretTimerProc(Window window, Message, std::uintptr_t id, std::uint32_t)
{
    LayeredFocus& focus = layeredFocus();
    if (id != kCaretTimerId || window != focus.focusedForm || !focus.focusedEdit || focus.savedComposite.isEmpty())
        return;
    focus.caretVisible = !focus.caretVisible;
    PresentLayered(window, focus.savedComposite, focus.caretVisible);
}

} // namespace skin

/*
 * Makes a button child image-drawn and keeps one picture per state in window properties. A picture
 * is either a handle the caller gives or one decoded from bytes and adopted, so the button frees
 * it.
 */
#include "skin/PngButton.h"

#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;

namespace {

// An absent optional leaves that slot's picture as it was.
void storeIf(Window window, std::string_view property, std::optional<ImageHandle> image)
{
    if (image)
        ui::setProperty(window, property, *image);
}

// Decodes into the slot as the button's own picture.
void decodeIf(Window window, std::string_view property, const std::optional<base::ByteSet>& bytes)
{
    if (!bytes)
        return;
    // A failed decode still stores its 0, and AdoptImage then frees the slot's previously decoded
    // picture if it differs.
    const ImageHandle image = LoadImageFromBytes(*bytes);
    ui::setProperty(window, property, image);
    AdoptImage(window, property, image);
}

} // namespace

Window PngButton::Create(Window parent, int x, int y, int width, int height, const base::Text& text)
{
    const Window window = ui::createWindow(ui::WS_EX_TRANSPARENT, ui::kButtonClass, text,
        ui::WS_CHILD | ui::WS_VISIBLE, x, y, width, height, parent);
    // When createWindow fails the handle is 0, Attach returns false, and 0 is returned.
    AttachButton(window);
    return window;
}

bool PngButton::AttachButton(Window window, ImageHandle normalImage)
{
    if (!Attach(window))
        return false;
    // The type marks the button for ParentProc and for a layered form's composition.
    SetProperty(kTypeProperty, kButtonType);
    if (normalImage != 0)
        SetProperty(kNormalImageProperty, normalImage);
    // The owner-draw style is added before ButtonProc is installed, and the parent is then asked
    // to repaint the button's area.
    ModifyStyle(window, 0, ui::BS_OWNERDRAW);
    Subclass(window, ButtonProc);
    InvalidateInParent(window);
    return true;
}

void PngButton::SetImages(std::optional<ImageHandle> normal, std::optional<ImageHandle> over,
    std::optional<ImageHandle> down, std::optional<ImageHandle> disabled) const
{
    storeIf(m_window, kNormalImageProperty, normal);
    storeIf(m_window, kOverImageProperty, over);
    storeIf(m_window, kDownImageProperty, down);
    storeIf(m_window, kDisableImageProperty, disabled);
}

void PngButton::SetImageBytes(const std::optional<base::ByteSet>& normal, const std::optional<base::ByteSet>& over,
    const std::optional<base::ByteSet>& down, const std::optional<base::ByteSet>& disabled) const
{
    decodeIf(m_window, kNormalImageProperty, normal);
    decodeIf(m_window, kOverImageProperty, over);
    decodeIf(m_window, kDownImageProperty, down);
    decodeIf(m_window, kDisableImageProperty, disabled);
}

void PngButton::SetBackType(int type) const { SetProperty(kBackTypeProperty, type); }

} // namespace skin

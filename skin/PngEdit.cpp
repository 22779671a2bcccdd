/*
 * Prepares an edit box to be image-drawn, with default colours held as window properties. On a
 * layered form its procedure is swapped for LayeredEditProc and the form draws it; elsewhere
 * EditProc draws it in place. The setters store properties and then ask for a repaint.
 */
#include "skin/PngEdit.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/LayeredForm.h"
#include "skin/PropertyNames.h"

#include <algorithm>

namespace skin {

namespace ui = platform::ui;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kGreyBorder = 0x7B8084;

} // namespace

bool PngEdit::AttachEdit(Window window)
{
    if (!Attach(window))
        return false;
    const int parentType = ui::getProperty(ui::getParent(window), kTypeProperty);
    const bool onLayeredForm = parentType == kLayeredFormType;
    SetProperty(kTypeProperty, kEditType);
    // On a layered form the back colour is none, so PaintChild fills nothing and the form's
    // picture shows through.
    SetProperty(kBackColorProperty, onLayeredForm ? kNoColor : kWhite);
    SetProperty(kBackAlphaProperty, 255);
    SetProperty(kOrderColorProperty, kGreyBorder);
    SetProperty(kOrderAlphaProperty, 255);
    SetProperty(kTextColorProperty, 0);
    // Only the frame is recalculated, since size, position and z-order are all kept.
    ui::setWindowPos(window, ui::ZOrder::Top, 0, 0, 0, 0,
        ui::SWP_NOSIZE | ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_FRAMECHANGED);
    if (onLayeredForm) {
        // The guard stops a second attach from storing LayeredEditProc itself as the previous
        // procedure.
        if (!ui::hasProperty(window, kChildWndProcProperty)) {
            WindowProcedure previous = ui::setWindowProcedure(window, LayeredEditProc);
            SetProperty(kChildWndProcProperty, ui::procedureToValue(previous));
        }
        return true;
    }
    Subclass(window, EditProc);
    InvalidateInParent(window);
    return true;
}

void PngEdit::SetBackColor(std::int32_t colour, std::optional<int> alpha) const
{
    storeColour(kBackColorProperty, kBackAlphaProperty, colour, alpha);
}

void PngEdit::SetOrderColor(std::int32_t colour, std::optional<int> alpha) const
{
    storeColour(kOrderColorProperty, kOrderAlphaProperty, colour, alpha);
}

void PngEdit::storeColour(std::string_view colourProperty, std::string_view alphaProperty, std::int32_t colour,
    std::optional<int> alpha) const
{
    SetProperty(colourProperty, colour);
    // With no alpha the stored one is kept; a given alpha is clamped, so 300 becomes 255 and -5
    // becomes 0.
    if (alpha)
        SetProperty(alphaProperty, std::clamp(*alpha, 0, 255));
    // WM_NCPAINT redraws the non-client frame now; the client area is then erased and repainted.
    Send(ui::WM_NCPAINT);
    ui::invalidateRect(m_window, nullptr, true);
}

void PngEdit::SetTextColor(std::int32_t colour) const
{
    SetProperty(kTextColorProperty, colour);
    ui::invalidateRect(m_window, nullptr, true);
}

void PngEdit::SetBackImage(ImageHandle image) const
{
    SetProperty(kBackImageProperty, image);
    Send(ui::WM_NCPAINT);
    InvalidateInParent(m_window);
}

void PngEdit::SetBackImageBytes(const base::ByteSet& bytes) const
{
    const ImageHandle image = LoadImageFromBytes(bytes);
    // A failed decode gives 0, which clears the picture; AdoptImage then frees the edit's earlier
    // decoded picture when it differs.
    SetBackImage(image);
    AdoptImage(m_window, kBackImageProperty, image);
}

void PngEdit::SetBackType(int type) const
{
    SetProperty(kBackTypeProperty, type);
    ui::invalidateRect(m_window, nullptr, true);
}

base::Text PngEdit::GetText() const { return ui::getWindowText(m_window); }

} // namespace skin


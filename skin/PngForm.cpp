/*
 * Binds a PngForm to an existing window and drives it as a layered form. Attach must come first:
 * it stores the handle that every other method checks, makes the window layered, subclasses it
 * with FormProc and starts the caret timer. The back picture and the child procedures live in
 * window properties rather than in the object, so copies of a PngForm for one window share them.
 * Each visible change ends with ComposeForm presenting the whole form again.
 */
#include "skin/PngForm.h"

#include "platform/ui/Input.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/LayeredForm.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;

bool PngForm::Attach(Window window)
{
    if (!ui::isWindow(window))
        return false;
    m_window = window;
    ui::setWindowExStyle(window, ui::WS_EX_LAYERED);
    ui::createCaret(window, 1, kCaretHeight);
    Subclass(window, FormProc);
    // The property marks that this window's caret timer already runs and holds its id, so
    // attaching the same window twice starts no second timer.
    if (!ui::hasProperty(window, kTimeProperty)) {
        ui::setTimer(window, kCaretTimerId, kCaretPeriodMs, CaretTimerProc);
        ui::setProperty(window, kTimeProperty, static_cast<std::int32_t>(kCaretTimerId));
    }
    return true;
}

bool PngForm::SetBackImage(ImageHandle image) const
{
    if (!ui::isWindow(m_window) || image == 0)
        return false;
    // Unlike SetBackImageBytes, no AdoptImage call follows, so the form does not take this picture
    // over.
    ui::setProperty(m_window, kBackImageProperty, image);
    ComposeForm(m_window, ComposeMode::Present);
    return true;
}

bool PngForm::SetBackImageBytes(const base::ByteSet& bytes) const
{
    const ImageHandle image = LoadImageFromBytes(bytes);
    // A picture that could not be set is removed from the image table at once, so a failed call
    // leaves no decoded picture behind.
    if (!SetBackImage(image)) {
        platform::gfx::ImageTable::remove(image);
        return false;
    }
    // Adopted only after SetBackImage succeeded, so the property names a picture the form now
    // owns.
    AdoptImage(m_window, kBackImageProperty, image);
    return true;
}

void PngForm::RefreshChildren() const
{
    if (!ui::isWindow(m_window))
        return;
    // Only direct children are visited; controls nested inside another child keep whatever
    // procedure they have.
    for (Window child = ui::getWindow(m_window, ui::GW_CHILD); child; child = ui::getWindow(child, ui::GW_HWNDNEXT)) {
        const int type = ui::getProperty(child, kTypeProperty);
        if (!ui::hasProperty(child, kTypeProperty))
            continue;
        // The procedure for ordinary windows paints the control itself from a cached background; on
        // a layered form the form paints it, so that procedure and its cache go.
        if (ui::hasProperty(child, kWndProcProperty)) {
            ui::setWindowProcedure(child, ui::procedureFromValue(ui::getProperty(child, kWndProcProperty)));
            ui::removeProperty(child, kWndProcProperty);
            ReleaseCache(child);
        }
        // A stored previous procedure means the layered one is already installed; skipping keeps a
        // second call from saving the layered procedure as its own predecessor.
        if (ui::hasProperty(child, kChildWndProcProperty))
            continue;
        // Only buttons and edits get a layered procedure; other typed children, such as pictures,
        // only lose the ordinary one above.
        WindowProcedure layered = type == kButtonType ? LayeredButtonProc : type == kEditType ? LayeredEditProc : nullptr;
        if (layered)
            ui::setProperty(child, kChildWndProcProperty, ui::procedureToValue(ui::setWindowProcedure(child, layered)));
    }
    ComposeForm(m_window, ComposeMode::Present);
}

void PngForm::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
    std::optional<int> height, bool noRedraw) const
{
    // MoveKeeping takes each missing value from the window's current place and size.
    MoveKeeping(m_window, left, top, width, height, noRedraw);
}

bool PngForm::IsAlive() const { return ui::isWindow(m_window); }

LResult PngForm::SendResult(Message message, WParam wParam, LParam lParam) const
{
    return ui::sendMessage(m_window, message, wParam, lParam);
}

} // namespace skin

#include "skin/LoadDialog.h"

#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"

#include <map>
#include <mutex>

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

// Workers are stopped by asking, never killed: a thread cut off mid-way could leave locks held
// and memory half-written.
struct Workers {
    std::mutex mutex;
    std::map<std::int32_t, std::jthread> running;
    std::int32_t last { 0 };
};

Workers& workers()
{
    static Workers instance;
    return instance;
}

void stopWorker(std::int32_t id)
{
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    auto found = all.running.find(id);
    if (found == all.running.end())
        return;
    found->second.request_stop();
    found->second.detach();
    all.running.erase(found);
}

} // namespace

std::int32_t AdoptLoadDialogWorker(std::jthread worker)
{
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    all.running.emplace(++all.last, std::move(worker));
    return all.last;
}

int PendingLoadDialogWorkers()
{
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    return static_cast<int>(all.running.size());
}

void StartImageSupport()
{
    // The face colour of dialogs, as such windows are painted before they show their own picture.
    constexpr ColorRef kButtonFace = 0xF0F0F0;
    ui::registerClass({ base::Text(kLoadDialogClass), LoadDialogProc, ui::CS_VREDRAW | ui::CS_HREDRAW, ui::Cursor::Arrow, kButtonFace });
}

LResult LoadDialogProc(Window window, Message message, WParam wParam, LParam lParam)
{
    if (message == ui::WM_DESTROY) {
        if (const std::int32_t worker = ui::getProperty(window, kThreadProperty))
            stopWorker(worker);
        if (const ImageHandle image = ui::getProperty(window, kImageProperty))
            gfx::ImageTable::remove(image);
        // "Zodev_Stream" needs nothing: a decoded picture owns its pixels, no bytes are kept for it.
        return ui::defWindowProcedure(window, message, wParam, lParam);
    }
    if (message == ui::WM_LBUTTONDOWN) {
        const LResult result = ui::defWindowProcedure(window, message, wParam, lParam);
        if (ui::getProperty(window, kHitMoveProperty) == 1) {
            ui::releaseCapture();
            // The drag starts where the pointer is, so the window does not jump.
            ui::sendMessage(window, ui::WM_NCLBUTTONDOWN, static_cast<WParam>(ui::HTCAPTION),
                ui::pointToLParam(ui::getCursorPos()));
        }
        return result;
    }
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

} // namespace skin

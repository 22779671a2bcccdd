// Shows the skin at work: a dock of image buttons and a one-line form with an edit, both layered.
// The pointer hovers and presses a button, text is typed, the caret blinks; each step is saved as
// a PNG. Usage: demo [output-folder] (default ./out).
#include "base/Encoding.h"
#include "base/GbkLiteral.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/LoadDialog.h"
#include "skin/PngButton.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"
#include "tools/demo/DemoStage.h"
#include "tools/demo/SkinnedWindow.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

// The dock's button IDs run from kFirstButtonId, so they are 100 to 103. dockProcedure maps them
// back to 1 to 4.
constexpr int kButtons = 4;
constexpr int kFirstButtonId = 100;
// Set by buildLineForm and written by dockProcedure, so the form has to be built before any dock
// click is handled.
ui::Window g_edit;

// Loads an image from the assets folder and registers it in the image table. The skin classes take
// the handle this returns.
gfx::ImageHandle asset(const char* name)
{
    return gfx::ImageTable::add(gfx::Image::load(std::string(NIMDESK_ASSETS_DIR) + "/" + name));
}

// The dock's own procedure: a click on one of its buttons is written into the form's edit.
ui::LResult dockProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_COMMAND && ui::hiWord(static_cast<std::intptr_t>(wParam)) == ui::BN_CLICKED) {
        // The low word holds the button ID. ID 101 gives 101 - 100 + 1 = 2, the same number as
        // that button's tooltip.
        const int number = ui::loWord(static_cast<std::intptr_t>(wParam)) - kFirstButtonId + 1;
        ui::setWindowText(g_edit, "已点击按钮"_gbk + std::to_string(number));
        return 0;
    }
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

skin::PngForm buildDock()
{
    ui::registerClass({ "DemoDock", dockProcedure });
    // The dock is a 62 x 200 popup at (0, 20). Four 34-pixel buttons spaced 44 apart from y 20 end
    // at 20 + 44 * 3 + 34 = 186, inside the dock.
    const ui::Window window = ui::createWindow(0, "DemoDock", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 20, 62, 200);
    skin::PngForm dock;
    dock.Attach(window);
    const gfx::ImageHandle normal = asset("dock_button_normal.png"), over = asset("dock_button_over.png"),
                           down = asset("dock_button_down.png"), disabled = asset("dock_button_disabled.png");
    for (int i = 0; i < kButtons; ++i) {
        // Each button's ID is kFirstButtonId + i, which lets main find it later with getDlgItem.
        const ui::Window handle = ui::createWindow(ui::WS_EX_TRANSPARENT, ui::kButtonClass, "", ui::WS_CHILD | ui::WS_VISIBLE,
            4, 20 + 44 * i, 54, 34, window, kFirstButtonId + i);
        skin::PngButton button;
        button.AttachButton(handle);
        button.SetImages(normal, over, down, disabled);
        button.SetToolTip("按钮"_gbk + std::to_string(i + 1));
    }
    // Runs after the loop, when all four buttons are already children of the dock.
    dock.RefreshChildren();
    dock.SetBackImage(asset("dock_back.png"));
    return dock;
}

skin::PngForm buildLineForm()
{
    // The form is 375 x 38. The edit at x 10 is 300 wide and ends at 310; the close button at x
    // 349 is 16 wide and ends at 365.
    const ui::Window window = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 80, 60, 375, 38);
    skin::PngForm form;
    form.Attach(window);
    g_edit = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 10, 7, 300, 24, window);
    ui::sendMessage(g_edit, ui::WM_SETFONT, ui::createFont(ui::FontSpec {}));
    skin::PngEdit edit;
    edit.AttachEdit(g_edit);
    edit.SetBackImage(asset("edit_back.png"));
    edit.SetBackType(1);
    edit.SetOrderColor(0xB8A08C);
    edit.SetTextColor(0x402010);
    skin::PngButton close;
    // Unlike the dock buttons, the close button is created by PngButton itself instead of being
    // attached to an existing window.
    close.Create(window, 349, 11, 16, 16, "");
    close.SetImages(asset("close_normal.png"), asset("close_over.png"), asset("close_down.png"));
    form.RefreshChildren();
    form.SetBackImage(asset("form_back.png"));
    return form;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path out = argc > 1 ? argv[1] : "out";
    std::error_code error;
    // Errors land in `error` rather than throwing. A folder that cannot be made shows up later as
    // failed snapshots.
    std::filesystem::create_directories(out, error);
    // Made before any window, since the stage sets up the desktop that the windows appear on.
    auto stage = demo::makeStage();
    skin::StartImageSupport();
    // The dock is kept because its Handle() is needed to find its buttons. The line form's
    // returned object is not kept.
    const skin::PngForm dock = buildDock();
    buildLineForm();

    int failures = 0;
    // Saves one shot in the output folder and prints its path. A failed save is only counted, and
    // that count decides the exit code.
    auto shoot = [&](const char* name) {
        const std::string path = (out / name).string();
        if (stage->snapshot(path))
            std::printf("%s\n", path.c_str());
        else
            ++failures;
    };
    // The second button (ID 101). The centre of its screen rectangle is where the pointer hovers
    // and presses.
    const ui::Window second = ui::getDlgItem(dock.Handle(), kFirstButtonId + 1);
    const ui::Rect place = ui::getWindowRect(second);
    const ui::Point onSecond { place.left + place.width() / 2, place.top + place.height() / 2 };

    stage->moveMouse({ 300, 300 });
    shoot("01-start.png");
    stage->moveMouse(onSecond);
    shoot("02-hover.png");
    stage->pressMouse();
    shoot("03-pressed.png");
    stage->releaseMouse();
    shoot("04-clicked.png");
    // Disables the fourth button (ID 103), so later shots show the disabled image.
    ui::enableWindow(ui::getDlgItem(dock.Handle(), kFirstButtonId + 3), false);
    ui::setFocus(g_edit);
    const int length = ui::getWindowTextLength(g_edit);
    // Selects an empty range at the end of the text, so the typed " ok" is appended to the click
    // message instead of replacing it.
    ui::sendMessage(g_edit, ui::EM_SETSEL, static_cast<ui::WParam>(length), length);
    stage->typeText(" ok");
    // Half a second on the stage's clock lets due timers, such as the caret's blink, run before
    // the shot.
    stage->wait(500);
    shoot("05-typed-caret.png");

    // The skinned window: three tabs with their pages, a status text, hover, a tab click, maximising.
    const ui::Window skinned = demo::buildSkinnedWindow(470, 40);
    // Exits with 1 and takes no more shots when the skin cannot be built. Shots already saved stay
    // on disk.
    if (!skinned)
        return 1;
    const ui::Rect frame = ui::getWindowRect(skinned);
    // Turns a point given relative to the frame's top-left corner into screen coordinates.
    auto inFrame = [&](int x, int y) { return ui::Point { frame.left + x, frame.top + y }; };
    stage->moveMouse(inFrame(300, 200));
    stage->wait(100);
    shoot("06-skin-three-tabs-status.png");
    // Measured back from the frame's right edge, so the point follows the window's width.
    stage->moveMouse(inFrame(frame.width() - 45 + 20, 10));
    shoot("07-skin-hover-close.png");
    // Presses and releases on the second tab, going by the name of the next shot.
    stage->moveMouse(inFrame(67 + 30, 27 + 20));
    stage->pressMouse();
    stage->releaseMouse();
    // The pointer moves off the tab before the shot is taken.
    stage->moveMouse(inFrame(300, 200));
    shoot("08-skin-second-tab.png");
    // Another point measured from the right edge. After clicking there, the 100 ms wait lets the
    // frame change before the shot.
    stage->moveMouse(inFrame(frame.width() - 72 + 13, 10));
    stage->pressMouse();
    stage->releaseMouse();
    stage->wait(100);
    shoot("09-skin-maximised.png");
    // Exits with 0 only if every snapshot was saved.
    return failures == 0 ? 0 : 1;
}

/*
 * Checks tooltips set on PngControl buttons and the load dialog window class on a headless
 * desktop. The tooltip tests swap the tooltip window's procedure for one that copies add-tool and
 * update-text messages into g_recorded before passing them on. The load dialog tests cover its
 * procedure, destruction stopping an adopted worker and removing an image, and dragging by the
 * client area under the hit-move property.
 */
#include "skin/LoadDialog.h"
#include "skin/PngControl.h"
#include "skin/PropertyNames.h"

#include "SkinFixture.h"

#include <atomic>
#include <chrono>

using namespace skin;
using namespace skintest;

namespace {

// A copy of a tool message and its ToolInfo, taken when the message was sent.
struct Recorded {
    Message message;
    ui::ToolInfo tool;
};
std::vector<Recorded> g_recorded;
// The tooltip window's previous procedure, to which every message is passed on.
WindowProcedure g_tooltipProcedure = nullptr;

LResult recordingProcedure(Window window, Message message, WParam wParam, LParam lParam)
{
    // Only add and update messages are copied; their lParam points to the ToolInfo.
    if (message == ui::TTM_ADDTOOLA || message == ui::TTM_UPDATETIPTEXTA)
        g_recorded.push_back({ message, *reinterpret_cast<const ui::ToolInfo*>(lParam) });
    return ui::callWindowProcedure(g_tooltipProcedure, window, message, wParam, lParam);
}

class SkinToolTip : public SkinTest {
protected:
    void SetUp() override
    {
        parent = parentWindow();
        first = PngControl(ui::createWindow(0, ui::kButtonClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 0, 30, 20, parent));
        second = PngControl(ui::createWindow(0, ui::kButtonClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 40, 0, 30, 20, parent));
        g_recorded.clear();
    }

    Window parent;
    PngControl first;
    PngControl second;
};

} // namespace

TEST_F(SkinToolTip, FirstCallAddsAToolAndLaterCallsUpdateItsText)
{
    first.SetToolTip("one");
    const Window tip = ToolTipWindow();
    ASSERT_TRUE(ui::isWindow(tip));
    EXPECT_EQ(ui::getClassName(tip), ui::kTooltipClass);
    EXPECT_EQ(first.GetProperty(kToolTipsProperty), 1);
    // Swapped in after the first control's tooltip is set, so only the second control's two calls
    // are recorded.
    g_tooltipProcedure = ui::setWindowProcedure(tip, recordingProcedure);

    second.SetToolTip("\xCC\xE1\xCA\xBE", false); // GBK, centred
    second.SetToolTip("two");
    EXPECT_EQ(ToolTipWindow(), tip) << "both controls share the one tooltip window";
    ASSERT_EQ(g_recorded.size(), 2u);
    EXPECT_EQ(g_recorded[0].message, ui::TTM_ADDTOOLA);
    EXPECT_EQ(g_recorded[0].tool.window, second.Handle());
    // The first call for a control adds its tool over the whole 30 by 20 control, centred because
    // false was passed.
    EXPECT_EQ(g_recorded[0].tool.flags, ui::TTF_SUBCLASS | ui::TTF_CENTERTIP);
    EXPECT_EQ(g_recorded[0].tool.rect, ui::Rect::fromSize(0, 0, 30, 20));
    EXPECT_EQ(g_recorded[0].tool.text, "\xCC\xE1\xCA\xBE");
    EXPECT_EQ(g_recorded[1].message, ui::TTM_UPDATETIPTEXTA);
    EXPECT_EQ(g_recorded[1].tool.text, "two");
}

TEST_F(SkinToolTip, ANewDesktopGetsANewTooltipWindow)
{
    // Each test gets a fresh desktop, and SetToolTip still leaves a live tooltip window there.
    first.SetToolTip("again");
    EXPECT_TRUE(ui::isWindow(ToolTipWindow()));
}

class SkinLoadDialog : public SkinTest {
protected:
    void SetUp() override { StartImageSupport(); }

    Window dialog()
    {
        return ui::createWindow(0, kLoadDialogClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 300, 300, 80, 40);
    }
};

TEST_F(SkinLoadDialog, ClassIsRegisteredAndPlainDestroyIsDefault)
{
    StartImageSupport();
    const Window window = dialog();
    ASSERT_TRUE(window);
    EXPECT_EQ(ui::getWindowProcedure(window), LoadDialogProc);
    EXPECT_TRUE(ui::destroyWindow(window));
}

TEST_F(SkinLoadDialog, DestroyStopsTheWorkerAndReleasesTheImage)
{
    std::atomic<bool> stopped { false };
    // The worker polls its stop token every millisecond and marks when it ends.
    const std::int32_t worker = AdoptLoadDialogWorker(std::jthread([&stopped](std::stop_token stop) {
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = true;
    }));
    const int pending = PendingLoadDialogWorkers();
    const ImageHandle image = picture(4, 4, kRed);
    const Window window = dialog();
    ui::setProperty(window, kThreadProperty, worker);
    ui::setProperty(window, kImageProperty, image);
    ui::destroyWindow(window);
    EXPECT_EQ(PendingLoadDialogWorkers(), pending - 1);
    EXPECT_TRUE(gfx::ImageTable::find(image).isNull());
    // The worker may end a little after the destroy, so wait up to about two seconds.
    for (int i = 0; i < 2000 && !stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(stopped);
}

TEST_F(SkinLoadDialog, HitMoveDragsTheWindowByItsClientArea)
{
    const Window window = dialog();
    ui::setProperty(window, kHitMoveProperty, 1);
    // Press inside the dialog at (300, 300) and drag by (40, 20), moving it to (340, 320).
    screen.moveMouse({ 310, 310 });
    screen.pressMouse();
    screen.moveMouse({ 350, 330 });
    screen.releaseMouse();
    EXPECT_EQ(ui::getWindowRect(window), ui::Rect::fromSize(340, 320, 80, 40));

    ui::setProperty(window, kHitMoveProperty, 0);
    // With hit-move off, a drag from inside the moved dialog leaves it in place.
    screen.moveMouse({ 350, 330 });
    screen.pressMouse();
    screen.moveMouse({ 400, 400 });
    screen.releaseMouse();
    EXPECT_EQ(ui::getWindowRect(window), ui::Rect::fromSize(340, 320, 80, 40));
}

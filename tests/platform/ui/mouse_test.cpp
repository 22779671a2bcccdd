// Mouse routing: targets, capture, leave and hover, double clicks and the move and size loops.
#include "UiFixture.h"

namespace {

ui::LResult captionProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // The top 20 pixels drag the window; the edges size it.
    if (message == ui::WM_NCHITTEST) {
        const ui::Point p = ui::screenToClient(window, ui::pointFromLParam(lParam));
        const ui::Rect client = ui::getClientRect(window);
        if (p.x >= client.right - 3)
            return ui::HTRIGHT;
        if (p.y < 20)
            return ui::HTCAPTION;
    }
    if (message == ui::WM_GETMINMAXINFO)
        reinterpret_cast<ui::MinMaxInfo*>(lParam)->minTrackSize = { 150, 100 };
    // Hit tests outside both regions, and every other message, go on to recordingProcedure.
    return recordingProcedure(window, message, wParam, lParam);
}

} // namespace

using MouseTest = UiTest;

TEST_F(MouseTest, MovesGoToTheWindowUnderTheCursorInItsClientCoordinates)
{
    // top covers screen 100..300 × 100..250. inner sits at 120..170 × 130..170, and disabled at
    // 220..270 × 130..170.
    const ui::Window top = topLevel(100, 100, 200, 150);
    const ui::Window inner = child(top, "Recorder", 20, 30, 50, 40);
    const ui::Window disabled = child(top, "Recorder", 120, 30, 50, 40);
    ui::enableWindow(disabled, false);
    receivedLog().clear();

    // (125, 135) − (120, 130) gives inner the client point (5, 5), and (105, 105) gives top the
    // point (5, 5).
    screen.moveMouse({ 125, 135 });
    screen.moveMouse({ 105, 105 });
    screen.moveMouse({ 230, 135 }); // over the disabled child: its parent gets the move
    screen.moveMouse({ 700, 700 });  // the bare screen: nobody
    const auto moves = received(ui::WM_MOUSEMOVE);
    // Only three moves arrive, because the last point is outside every window.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].window, inner);
    EXPECT_EQ(ui::pointFromLParam(moves[0].lParam), (ui::Point { 5, 5 }));
    EXPECT_EQ(moves[1].window, top);
    EXPECT_EQ(ui::pointFromLParam(moves[1].lParam), (ui::Point { 5, 5 }));
    EXPECT_EQ(moves[2].window, top);
    EXPECT_EQ(ui::windowFromPoint({ 125, 135 }), inner);
    EXPECT_FALSE(ui::windowFromPoint({ 700, 700 }));
}

TEST_F(MouseTest, CaptureReceivesMovesAndButtonsOutsideItsWindow)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    const ui::Window inner = child(top, "Recorder", 20, 30, 50, 40);
    // With the capture, the mouse goes to inner wherever the cursor is.
    ui::setCapture(inner);
    receivedLog().clear();
    screen.moveMouse({ 500, 400 });
    screen.pressMouse();
    ASSERT_EQ(received(ui::WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(received(ui::WM_MOUSEMOVE)[0].window, inner);
    // Client coordinates still apply beyond the window: (500, 400) − (120, 130) = (380, 270).
    EXPECT_EQ(ui::pointFromLParam(received(ui::WM_MOUSEMOVE)[0].lParam), (ui::Point { 380, 270 }));
    ASSERT_EQ(received(ui::WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(received(ui::WM_LBUTTONDOWN)[0].window, inner);
    // The button-down reports the left button held in its key-state flags.
    EXPECT_EQ(received(ui::WM_LBUTTONDOWN)[0].wParam & ui::MK_LBUTTON, ui::MK_LBUTTON);

    const ui::Window other = child(top, "Recorder", 100, 30, 50, 40);
    ui::setCapture(other);
    // Giving the capture to another window tells the old holder with WM_CAPTURECHANGED.
    ASSERT_EQ(received(ui::WM_CAPTURECHANGED, inner).size(), 1u);
    ui::releaseCapture();
    EXPECT_FALSE(ui::getCapture());
}

TEST_F(MouseTest, LeaveArrivesOnceWhenTheMouseLeavesIncludingOntoAChild)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    const ui::Window inner = child(top, "Recorder", 20, 30, 50, 40);
    screen.moveMouse({ 105, 105 });
    // Leave tracking is armed while the mouse is already over top.
    ui::trackMouseEvent(top, ui::TME_LEAVE);
    screen.moveMouse({ 110, 110 });
    EXPECT_TRUE(received(ui::WM_MOUSELEAVE).empty());
    screen.moveMouse({ 125, 135 }); // onto the child
    // Moving onto a child counts as leaving the parent.
    ASSERT_EQ(received(ui::WM_MOUSELEAVE, top).size(), 1u);

    ui::trackMouseEvent(inner, ui::TME_LEAVE);
    // Only the first move out of inner fires, after which its tracking is disarmed. The second
    // move adds nothing, and top, which was not armed again, stays at one.
    screen.moveMouse({ 600, 600 });
    screen.moveMouse({ 610, 600 });
    EXPECT_EQ(received(ui::WM_MOUSELEAVE, inner).size(), 1u);
    EXPECT_EQ(received(ui::WM_MOUSELEAVE, top).size(), 1u);

    // Asking while the mouse is already elsewhere gives the leave at once.
    ui::trackMouseEvent(inner, ui::TME_LEAVE);
    screen.settle();
    // The leave is delivered by the loop, so it shows up only after settle.
    EXPECT_EQ(received(ui::WM_MOUSELEAVE, inner).size(), 2u);
}

TEST_F(MouseTest, HoverArrivesAfterTheMouseRestsAndMovingStartsTheWaitAgain)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    screen.moveMouse({ 150, 150 });
    // Hover fires once the mouse has rested for 300 ms inside top.
    ui::trackMouseEvent(top, ui::TME_HOVER, 300);
    screen.advance(200);
    // Any move restarts the wait, so 200 ms after it is not yet enough; another 100 ms makes 300
    // ms of rest.
    screen.moveMouse({ 151, 150 });
    screen.advance(200);
    EXPECT_TRUE(received(ui::WM_MOUSEHOVER).empty());
    screen.advance(100);
    ASSERT_EQ(received(ui::WM_MOUSEHOVER).size(), 1u);
    // The point is in top's client space: (151, 150) − (100, 100).
    EXPECT_EQ(ui::pointFromLParam(received(ui::WM_MOUSEHOVER)[0].lParam), (ui::Point { 51, 50 }));
    // Hover fires once per request; resting longer sends no more.
    screen.advance(1000);
    EXPECT_EQ(received(ui::WM_MOUSEHOVER).size(), 1u);
}

TEST_F(MouseTest, SecondQuickPressOnADoubleClickClassIsADoubleClick)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    // The presses come at 0 ms, 100 ms, 200 ms and 800 ms. The first two pair into a double click,
    // the third is a plain down, and the fourth is too late to pair.
    screen.click({ 150, 150 });
    screen.advance(100);
    screen.click({ 151, 151 });
    screen.advance(100);
    screen.click({ 151, 151 }); // a third press starts afresh
    screen.advance(600);
    screen.click({ 151, 151 }); // too late for a pair
    EXPECT_EQ(received(ui::WM_LBUTTONDBLCLK, top).size(), 1u);
    // The second press arrives as WM_LBUTTONDBLCLK instead of a down, hence three downs for four
    // clicks, while every release is an ordinary up.
    EXPECT_EQ(received(ui::WM_LBUTTONDOWN, top).size(), 3u);
    EXPECT_EQ(received(ui::WM_LBUTTONUP, top).size(), 4u);
}

TEST_F(MouseTest, PressOnACaptionMovesTheWindowUntilRelease)
{
    ASSERT_TRUE(ui::registerClass({ "Caption", &captionProcedure }));
    // The window covers 100..400 × 100..300, so (150, 105) is client (50, 5), inside the caption
    // strip.
    const ui::Window top = ui::createWindow(0, "Caption", "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, 300, 200);
    screen.moveMouse({ 150, 105 });
    screen.pressMouse();
    screen.moveMouse({ 170, 135 });
    screen.moveMouse({ 180, 145 });
    // The window keeps the cursor's offset from the press: (180, 145) − (150, 105) = (30, 40)
    // moves it to (130, 140).
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(130, 140, 300, 200));
    screen.releaseMouse();
    // After the release the move has ended, so later mouse moves leave the window where it is.
    screen.moveMouse({ 300, 300 });
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(130, 140, 300, 200));
    // The move is bracketed by one WM_ENTERSIZEMOVE and one WM_EXITSIZEMOVE, and no capture
    // remains afterwards.
    EXPECT_EQ(received(ui::WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(received(ui::WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_FALSE(ui::getCapture());
}

TEST_F(MouseTest, SizingByAnEdgeStopsAtTheMinimumTrackingSize)
{
    ASSERT_TRUE(ui::registerClass({ "Caption", &captionProcedure }));
    const ui::Window top = ui::createWindow(0, "Caption", "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, 300, 200);
    // The client's right edge is at 300, so client x 297 or more is the sizing edge; screen x 399
    // is client x 299.
    screen.moveMouse({ 399, 200 });
    screen.pressMouse();
    // Dragging 50 pixels to the right widens the window from 300 to 350.
    screen.moveMouse({ 449, 200 });
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(100, 100, 350, 200));
    // Dragging to x 100 would shrink the window to nothing, but its width stops at the 150
    // minimum.
    screen.moveMouse({ 100, 200 });
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(100, 100, 150, 200));
    screen.releaseMouse();
    EXPECT_FALSE(received(ui::WM_SIZE, top).empty());
}

TEST_F(MouseTest, LeaveArrivesWhileTheWindowHoldsTheCaptureAndLabelsLetClicksThrough)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    const ui::Window pressed = child(top, "Recorder", 20, 30, 50, 40);
    const ui::Window label = child(top, "Static", 100, 30, 50, 20, 0, 0, "label");
    screen.moveMouse({ 125, 135 });
    ui::trackMouseEvent(pressed, ui::TME_LEAVE);
    // The capture is taken after leave tracking is armed, and the leave still comes when the
    // cursor moves outside pressed.
    ui::setCapture(pressed);
    // The earlier move onto pressed already logged one WM_MOUSEMOVE, so the move under capture
    // makes two.
    screen.moveMouse({ 400, 400 });
    EXPECT_EQ(received(ui::WM_MOUSELEAVE, pressed).size(), 1u);
    EXPECT_EQ(received(ui::WM_MOUSEMOVE, pressed).size(), 2u); // the capture still gets the move
    ui::releaseCapture();

    // The label is a Static without SS_NOTIFY covering screen 200..250 × 130..150, and hit testing
    // passes through it to top.
    screen.click({ 205, 135 }); // on the label
    EXPECT_EQ(ui::windowFromPoint({ 205, 135 }), top);
    // No window other than top receives the press.
    ASSERT_EQ(received(ui::WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(received(ui::WM_LBUTTONDOWN)[0].window, top);
    // The label still exists; it is only passed over.
    EXPECT_TRUE(ui::isWindow(label));
}

TEST_F(MouseTest, NonClientLeaveIsTrackedApartFromTheClientArea)
{
    ui::registerClass({ "Caption", &captionProcedure, 0, ui::Cursor::Arrow, 0xFFFFFF });
    // The window's client area spans 100..250 vertically on screen, so a y below 120 lies in its
    // caption.
    const ui::Window top = ui::createWindow(0, "Caption", "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, 200, 150);
    screen.moveMouse({ 150, 105 }); // on the caption
    // TME_NONCLIENT arms tracking for the frame area only, apart from the client area.
    ui::trackMouseEvent(top, ui::TME_LEAVE | ui::TME_NONCLIENT);
    receivedLog().clear();

    screen.moveMouse({ 160, 108 });
    EXPECT_TRUE(received(ui::WM_NCMOUSELEAVE, top).empty());
    // Client point (50, 80) is below the caption, so the mouse has left the non-client area while
    // still inside the window. No client leave comes, since none was asked for.
    screen.moveMouse({ 150, 180 }); // into the client area of the same window
    EXPECT_EQ(received(ui::WM_NCMOUSELEAVE, top).size(), 1u);
    EXPECT_TRUE(received(ui::WM_MOUSELEAVE, top).empty());
    screen.moveMouse({ 150, 105 });
    // Going back to the caption and then off the window sends nothing more, because the tracking
    // has already fired.
    screen.moveMouse({ 700, 700 });
    EXPECT_EQ(received(ui::WM_NCMOUSELEAVE, top).size(), 1u); // one-shot

    // Asked while the mouse is elsewhere: it arrives at once.
    ui::trackMouseEvent(top, ui::TME_LEAVE | ui::TME_NONCLIENT);
    screen.settle();
    EXPECT_EQ(received(ui::WM_NCMOUSELEAVE, top).size(), 2u);
}

TEST_F(MouseTest, RightButtonOnTheFrameArrivesAsNonClientMessages)
{
    ui::registerClass({ "Caption", &captionProcedure, 0, ui::Cursor::Arrow, 0xFFFFFF });
    const ui::Window top = ui::createWindow(0, "Caption", "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, 200, 150);
    receivedLog().clear();

    // No time passes between the two clicks, so the second press counts as a double click.
    screen.click({ 150, 105 }, ui::MouseButton::Right);
    screen.click({ 150, 105 }, ui::MouseButton::Right);
    ASSERT_EQ(received(ui::WM_NCRBUTTONDOWN, top).size(), 1u);
    EXPECT_EQ(received(ui::WM_NCRBUTTONDOWN, top)[0].wParam, static_cast<ui::WParam>(ui::HTCAPTION));
    // Non-client messages carry the hit-test code in wParam and screen coordinates in lParam,
    // unlike the client points the other tests check.
    EXPECT_EQ(received(ui::WM_NCRBUTTONDOWN, top)[0].lParam, ui::makeLParam(150, 105));
    EXPECT_EQ(received(ui::WM_NCRBUTTONDBLCLK, top).size(), 1u);
    EXPECT_EQ(received(ui::WM_NCRBUTTONUP, top).size(), 2u);
    // Nothing reaches the client-area right-button messages.
    EXPECT_TRUE(received(ui::WM_RBUTTONDOWN, top).empty());
    EXPECT_TRUE(received(ui::WM_RBUTTONUP, top).empty());
}

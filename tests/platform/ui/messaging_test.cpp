// Windows, messages, procedure chains and properties.
#include "UiFixture.h"

namespace {

// Holds the procedure displaced by setWindowProcedure. doublingProcedure chains to it, so it must
// be set before any message reaches the replacement.
ui::WindowProcedure g_previous = nullptr;

// A replacement that answers one message itself and passes the rest on.
ui::LResult doublingProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // Doubling the previous answer to WM_USER shows the call really went down the chain: 21 from
    // answeringProcedure becomes 42.
    if (message == ui::WM_USER)
        return 2 * ui::callWindowProcedure(g_previous, window, message, wParam, lParam);
    return ui::callWindowProcedure(g_previous, window, message, wParam, lParam);
}

// The class procedure: it answers WM_USER with 21 and leaves every other message to
// recordingProcedure, so those messages reach the log.
ui::LResult answeringProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_USER)
        return 21;
    return recordingProcedure(window, message, wParam, lParam);
}

// Refuses creation according to its creation parameter. A 1 refuses at WM_NCCREATE by returning 0,
// a 2 refuses at WM_CREATE by returning −1, and any other value lets the window be built.
ui::LResult refusingProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // The wParam and lParam checks come before the cast, so the parameters are read only from a
    // creation message that carries them.
    if (message == ui::WM_NCCREATE && wParam == 0 && lParam != 0)
        return reinterpret_cast<const ui::CreateParams*>(lParam)->param == 1 ? 0 : 1;
    if (message == ui::WM_CREATE)
        return reinterpret_cast<const ui::CreateParams*>(lParam)->param == 2 ? -1 : 0;
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

} // namespace

using MessagingTest = UiTest;

TEST_F(MessagingTest, CreationSendsItsMessagesInOrderAndDestroyReachesChildrenAfterParent)
{
    const ui::Window top = topLevel();
    const ui::Window inner = child(top, "Recorder", 10, 10, 50, 20, 7);
    ASSERT_TRUE(ui::isWindow(top) && ui::isWindow(inner));

    std::vector<ui::Message> creation;
    for (const Received& entry : receivedLog())
        if (entry.window == inner && entry.message != ui::WM_SHOWWINDOW && entry.message != ui::WM_SETCURSOR)
            creation.push_back(entry.message);
    // The window gets WM_NCCALCSIZE for its frame before WM_CREATE, and learns its size and place
    // afterwards.
    EXPECT_EQ(creation, (std::vector<ui::Message> { ui::WM_NCCREATE, ui::WM_NCCALCSIZE, ui::WM_CREATE, ui::WM_SIZE, ui::WM_MOVE }));

    receivedLog().clear();
    EXPECT_TRUE(ui::destroyWindow(top));
    // The parent's WM_DESTROY comes before its child's.
    const auto destroys = received(ui::WM_DESTROY);
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].window, top);
    EXPECT_EQ(destroys[1].window, inner);
    EXPECT_FALSE(ui::isWindow(top));
    EXPECT_FALSE(ui::isWindow(inner));
    // A handle already destroyed cannot be destroyed again.
    EXPECT_FALSE(ui::destroyWindow(top));
}

TEST_F(MessagingTest, ProcedureRefusingCreationLeavesNoWindow)
{
    ASSERT_TRUE(ui::registerClass({ "Refuser", &refusingProcedure }));
    // A refusal at either stage must leave no window behind, not even in the stacking order.
    for (ui::LParam refusal : { 1, 2 }) {
        const ui::Window window = ui::createWindow(0, "Refuser", "", ui::WS_POPUP, 0, 0, 10, 10, {}, 0, refusal);
        EXPECT_FALSE(window) << "refusal " << refusal;
        EXPECT_TRUE(screen.stackingOrder().empty()) << "refusal " << refusal;
    }
    // A parameter of 0 passes both checks, so creation succeeds.
    EXPECT_TRUE(ui::createWindow(0, "Refuser", "", ui::WS_POPUP, 0, 0, 10, 10, {}, 0, 0));
}

TEST_F(MessagingTest, ClassesAreFoundWhateverTheirCaseAndRegisteredOnce)
{
    // Refused because the lookup ignores case and the Recorder class these tests use is already
    // registered.
    EXPECT_FALSE(ui::registerClass({ "recorder", &recordingProcedure }));
    // An empty class name is refused.
    EXPECT_FALSE(ui::registerClass({ "", &recordingProcedure }));
    const ui::Window top = topLevel();
    // The Button class is found whatever the case of its name.
    EXPECT_TRUE(child(top, "BUTTON", 0, 0, 10, 10));
    EXPECT_FALSE(child(top, "NoSuchClass", 0, 0, 10, 10));
    // A parent handle that is no live window makes creation fail.
    EXPECT_FALSE(ui::createWindow(0, "Button", "", ui::WS_CHILD, 0, 0, 10, 10, ui::Window { 999999 }));
}

TEST_F(MessagingTest, SendIsImmediateAndPostWaitsForTheLoopInOrder)
{
    const ui::Window top = topLevel();
    screen.settle(); // the first paint
    // Cleared after settling, so the log starts empty.
    receivedLog().clear();
    ui::postMessage(top, ui::WM_USER + 1, 1, 0);
    ui::postMessage(top, ui::WM_USER + 2, 2, 0);
    ui::sendMessage(top, ui::WM_USER + 3, 3, 0);
    // Only the sent message has arrived; the two posted ones are still waiting.
    ASSERT_EQ(receivedLog().size(), 1u);
    EXPECT_EQ(receivedLog()[0].message, ui::WM_USER + 3);

    screen.settle();
    // Running the loop delivers the posted messages after the sent one, in the order they were
    // posted.
    ASSERT_EQ(receivedLog().size(), 3u);
    EXPECT_EQ(receivedLog()[1].message, ui::WM_USER + 1);
    EXPECT_EQ(receivedLog()[2].message, ui::WM_USER + 2);
}

TEST_F(MessagingTest, ReplacementProcedureKeepsThePreviousOneAndPassesOn)
{
    ASSERT_TRUE(ui::registerClass({ "Answering", &answeringProcedure }));
    const ui::Window window = ui::createWindow(0, "Answering", "", ui::WS_POPUP, 0, 0, 10, 10);
    // The previous procedure must be stored before any message is sent, since doublingProcedure
    // calls through it.
    g_previous = ui::setWindowProcedure(window, &doublingProcedure);
    EXPECT_EQ(g_previous, &answeringProcedure);
    EXPECT_EQ(ui::getWindowProcedure(window), &doublingProcedure);
    EXPECT_EQ(ui::sendMessage(window, ui::WM_USER), 42);

    // What is not handled reaches the original procedure unchanged.
    receivedLog().clear();
    ui::sendMessage(window, ui::WM_USER + 5, 8, 9);
    ASSERT_EQ(receivedLog().size(), 1u);
    // The previous procedure receives wParam unchanged.
    EXPECT_EQ(receivedLog()[0].wParam, 8u);

    // A procedure kept in a 32-bit property comes back as itself.
    ui::setProperty(window, "Saved_WndProc", ui::procedureToValue(g_previous));
    // procedureToValue gives the same value for the same procedure every time, which is what lets
    // the value be turned back into the procedure.
    EXPECT_EQ(ui::procedureFromValue(ui::getProperty(window, "Saved_WndProc")), &answeringProcedure);
    EXPECT_EQ(ui::procedureToValue(&answeringProcedure), ui::procedureToValue(&answeringProcedure));
    // Both 0 and a value that no procedure was turned into give nullptr.
    EXPECT_EQ(ui::procedureFromValue(0), nullptr);
    EXPECT_EQ(ui::procedureFromValue(123456), nullptr);
}

TEST_F(MessagingTest, PropertiesReadZeroWhenAbsentAndAreHarmlessOnStaleHandles)
{
    const ui::Window window = topLevel();
    // An absent property reads as 0, the same as one set to 0, so hasProperty is what tells the
    // two apart.
    EXPECT_EQ(ui::getProperty(window, "PngControl_Type"), 0);
    EXPECT_FALSE(ui::hasProperty(window, "PngControl_Type"));
    EXPECT_TRUE(ui::setProperty(window, "PngControl_Type", 3));
    // Negative values are stored as they are.
    EXPECT_TRUE(ui::setProperty(window, "PngControl_BackColor", -1));
    EXPECT_EQ(ui::getProperty(window, "PngControl_Type"), 3);
    EXPECT_EQ(ui::getProperty(window, "PngControl_BackColor"), -1);
    EXPECT_TRUE(ui::hasProperty(window, "PngControl_Type"));
    // Removing returns the value removed; removing again finds nothing and returns 0.
    EXPECT_EQ(ui::removeProperty(window, "PngControl_Type"), 3);
    EXPECT_EQ(ui::removeProperty(window, "PngControl_Type"), 0);

    ui::destroyWindow(window);
    // After destruction, reads give 0 and writes fail. The null handle reads as 0 too.
    EXPECT_EQ(ui::getProperty(window, "PngControl_BackColor"), 0);
    EXPECT_FALSE(ui::setProperty(window, "PngControl_BackColor", 5));
    EXPECT_EQ(ui::getProperty(ui::Window {}, "x"), 0);
}

TEST_F(MessagingTest, ChildrenAreWalkedInCreationOrderAndGeometryConvertsBetweenSpaces)
{
    const ui::Window top = topLevel(100, 50, 300, 200);
    const ui::Window first = child(top, "Static", 10, 20, 30, 40, 1);
    const ui::Window second = child(top, "Static", 50, 60, 30, 40, 2);
    // GW_CHILD gives the first child created, and GW_HWNDNEXT walks on in creation order until it
    // returns a null handle.
    EXPECT_EQ(ui::getWindow(top, ui::GW_CHILD), first);
    EXPECT_EQ(ui::getWindow(first, ui::GW_HWNDNEXT), second);
    EXPECT_FALSE(ui::getWindow(second, ui::GW_HWNDNEXT));
    EXPECT_EQ(ui::getParent(second), top);
    // getDlgItem finds a child by the id given at creation.
    EXPECT_EQ(ui::getDlgItem(top, 2), second);

    // Child positions are relative to the parent's client area: 100 + 50 and 50 + 60 put second at
    // (150, 110) on screen.
    EXPECT_EQ(ui::getWindowRect(second), ui::Rect::fromSize(150, 110, 30, 40));
    // (155, 115) − (150, 110) gives (5, 5) in second's client space. Top's client origin is its
    // window origin, hence (101, 52).
    EXPECT_EQ(ui::screenToClient(second, { 155, 115 }), (ui::Point { 5, 5 }));
    EXPECT_EQ(ui::clientToScreen(top, { 1, 2 }), (ui::Point { 101, 52 }));

    // Moving with only a size keeps the place; a bordered window has a smaller client area.
    ui::setWindowPos(second, ui::ZOrder::Top, 0, 0, 60, 70, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    // SWP_NOMOVE keeps the place, so only the size changes.
    EXPECT_EQ(ui::getWindowRect(second), ui::Rect::fromSize(150, 110, 60, 70));
    const ui::Window framed = child(top, "Recorder", 0, 0, 40, 30, 3, ui::WS_BORDER);
    // WS_BORDER takes one pixel from each side, so 40 × 30 becomes a 38 × 28 client area.
    EXPECT_EQ(ui::getClientRect(framed), ui::Rect::fromSize(0, 0, 38, 28));
}

TEST_F(MessagingTest, MaximiseUsesTheWorkAreaAndRestoreGoesBack)
{
    // The work area is what maximising fills.
    screen.setWorkArea(ui::Rect::fromSize(0, 0, 1280, 728));
    const ui::Window top = topLevel(10, 20, 300, 200);
    ui::sendMessage(top, ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE, 0);
    EXPECT_TRUE(ui::isZoomed(top));
    // The maximised window covers the whole work area.
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(0, 0, 1280, 728));
    ui::sendMessage(top, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    EXPECT_FALSE(ui::isZoomed(top));
    // Restore puts back the rectangle the window had before maximising.
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(10, 20, 300, 200));

    ui::sendMessage(top, ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
    EXPECT_TRUE(ui::isIconic(top));
    EXPECT_FALSE(screen.isShown(top));
    // SC_CLOSE ends with the window destroyed.
    ui::sendMessage(top, ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
    EXPECT_FALSE(ui::isWindow(top));
}

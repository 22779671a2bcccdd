// The object slot of a window and the procedure base that routes messages to it.
#include "UiFixture.h"

#include "platform/ui/MessageData.h"
#include "platform/ui/WindowHandler.h"

#include <string>

namespace {

std::vector<std::string>& trace()
{
    static std::vector<std::string> lines;
    return lines;
}

class Tracked : public ui::SlotObject {
public:
    explicit Tracked(ui::Window window)
        : m_window(window)
    {
    }
    ~Tracked() override { trace().push_back(ui::isWindow(m_window) ? "ended while the window lived" : "ended after the window"); }

private:
    ui::Window m_window;
};

class Other : public ui::SlotObject { };

// Answers a few messages itself, adds to one, and closes its own window from a command.
class Panel : public ui::WindowHandler {
public:
    ~Panel() override { trace().push_back("panel ended"); }

protected:
    Handled onCommand(int id, int code, ui::Window) override
    {
        if (id == 7) {
            ui::destroyWindow(window());
            trace().push_back("still running after destroy, id " + std::to_string(id));
            return 0;
        }
        return id * 100 + code;
    }
    Handled onOtherMessage(ui::Message message, ui::WParam wParam, ui::LParam) override
    {
        if (message == ui::WM_USER + 1)
            return static_cast<ui::LResult>(wParam) + 1;
        return {};
    }
    Handled onSize(ui::WParam, ui::Size client) override
    {
        trace().push_back("size " + std::to_string(client.width) + "x" + std::to_string(client.height));
        return passOn(ui::WM_SIZE, 0, ui::makeLParam(client.width, client.height));
    }
    Handled onDestroy() override
    {
        trace().push_back("destroy");
        return {};
    }
};

ui::WindowProcedure g_underSkin = nullptr;

// A later replacement on top of the handler, as a skin would install.
ui::LResult overlayProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_USER + 2)
        return 42;
    return ui::callWindowProcedure(g_underSkin, window, message, wParam, lParam);
}

} // namespace

class SlotTest : public UiTest {
protected:
    SlotTest() { trace().clear(); }
};

TEST_F(SlotTest, ObjectEndsWithItsWindowAfterTheLastMessage)
{
    const ui::Window top = topLevel();
    Tracked* object = ui::emplaceSlotObject<Tracked>(top, top);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ui::slotObjectAs<Tracked>(top), object);
    EXPECT_EQ(ui::slotObjectAs<Other>(top), nullptr);

    // A window owns one object; a second one and a stale handle are refused.
    EXPECT_EQ(ui::emplaceSlotObject<Other>(top), nullptr);
    EXPECT_EQ(ui::emplaceSlotObject<Other>(ui::Window { 1 }), nullptr);
    EXPECT_EQ(ui::slotObject(ui::Window { 1 }), nullptr);

    ui::destroyWindow(top);
    EXPECT_EQ(trace(), (std::vector<std::string> { "ended after the window" }));
    EXPECT_EQ(ui::slotObject(top), nullptr);
}

TEST_F(SlotTest, HandlerAnswersWhatItHandlesAndPassesTheRestToTheKeptProcedure)
{
    const ui::Window top = topLevel();
    ASSERT_NE(ui::WindowHandler::attach<Panel>(top), nullptr);
    EXPECT_EQ(ui::WindowHandler::attach<Panel>(top), nullptr);
    EXPECT_EQ(trace(), (std::vector<std::string> { "panel ended" }));
    trace().clear();
    receivedLog().clear();

    EXPECT_EQ(ui::sendMessage(top, ui::WM_COMMAND, ui::makeWParam(3, 2), 0), 302);
    EXPECT_EQ(ui::sendMessage(top, ui::WM_USER + 1, 9, 0), 10);
    EXPECT_TRUE(receivedLog().empty());

    // Not handled: the recording procedure that was in place gets it.
    ui::sendMessage(top, ui::WM_USER + 5, 1, 2);
    EXPECT_EQ(received(ui::WM_USER + 5, top).size(), 1u);

    // A handler that adds to the usual behaviour: both run.
    ui::moveWindow(top, 0, 0, 120, 80);
    EXPECT_EQ(trace(), (std::vector<std::string> { "size 120x80" }));
    EXPECT_EQ(received(ui::WM_SIZE, top).size(), 1u);

    // A procedure installed later still reaches the handler through the kept chain.
    g_underSkin = ui::setWindowProcedure(top, &overlayProcedure);
    EXPECT_EQ(ui::sendMessage(top, ui::WM_USER + 2, 0, 0), 42);
    EXPECT_EQ(ui::sendMessage(top, ui::WM_USER + 1, 1, 0), 2);
}

TEST_F(SlotTest, HandlerThatDestroysItsOwnWindowEndsOnlyAfterItsCallReturns)
{
    const ui::Window top = topLevel();
    ui::WindowHandler::attach<Panel>(top);
    ui::sendMessage(top, ui::WM_COMMAND, ui::makeWParam(7, 0), 0);

    EXPECT_FALSE(ui::isWindow(top));
    EXPECT_EQ(trace(), (std::vector<std::string> { "destroy", "still running after destroy, id 7", "panel ended" }));
}

// Its own desktop, as the fixture's must stay current for the other tests.
TEST(SlotDesktopTest, ObjectsStillAliveEndWithTheDesktop)
{
    trace().clear();
    {
        HeadlessPresenter screen;
        ui::Desktop desktop { screen };
        const ui::Window top = ui::createWindow(0, "Frame", "", ui::WS_POPUP, 0, 0, 10, 10);
        ui::emplaceSlotObject<Tracked>(top, top);
    }
    EXPECT_EQ(trace(), (std::vector<std::string> { "ended after the window" }));
}

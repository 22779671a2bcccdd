/*
 * Tests the web view control on GTK. The parent class's procedure, webViewParent, records each
 * WM_NOTIFY in s_events. It cancels new windows while s_cancelNewWindows is set and cancels any
 * navigation to an address containing "blocked". Pages come from LoopbackPages, whose hit counts
 * show whether a request reached the server. A shown view loads through the page engine. A hidden
 * view is served by a plain request and starts the engine only when shown or sent WVM_PREPARE.
 */
#include "GtkFixture.h"
#include "LoopbackPages.h"

#include "platform/present/gtk/GtkTopLevel.h"
#include "platform/ui/Messaging.h"

#include <gtk/gtk.h>

using namespace platform;

namespace {

struct SeenEvent {
    int code;
    std::string address;
    std::string text;
};

std::vector<SeenEvent> s_events;
// SetUp sets this back to true for each test.
bool s_cancelNewWindows = true;

// The parent of the web view: records its notifications, refuses new windows while asked to and
// every navigation to an address with "blocked" in it.
ui::LResult webViewParent(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_NOTIFY) {
        // lParam points to the notification itself, so setting cancel here is how the parent
        // answers the view.
        auto* notify = reinterpret_cast<ui::WebViewNotify*>(lParam);
        s_events.push_back({ notify->header.code, notify->address, notify->text });
        if (notify->header.code == ui::WVN_NEWWINDOW)
            notify->cancel = s_cancelNewWindows;
        if (notify->header.code == ui::WVN_NAVIGATING)
            notify->cancel = notify->address.find("blocked") != std::string::npos;
        return 0;
    }
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

// Three links, each 100 px high and stacked from the top with no margin. With the window at y =
// 100, screen y 150, 250 and 350 land on "second", "popup" and "blocked".
const char* kFirstPage = R"(<html><body style="margin:0">
<a href="/second" style="display:block;height:100px;background:#ddd">second</a>
<a href="/popup" target="_blank" style="display:block;height:100px">popup</a>
<a href="/blocked" style="display:block;height:100px;background:#ddd">blocked</a>
</body></html>)";

} // namespace

class GtkWebViewTest : public GtkFixture {
protected:
    void SetUp() override
    {
        GtkFixture::SetUp();
        // The base SetUp skips when no display is available; the test state is then left alone.
        if (IsSkipped())
            return;
        s_events.clear();
        s_cancelNewWindows = true;
        ui::registerClass({ "GtkTestWebViewParent", webViewParent, 0, ui::Cursor::Arrow });
    }

    // A top-level at (100, 100), 400 x 300, filled by a web view control.
    ui::Window createWebWindow(bool shown)
    {
        m_parent = ui::createWindow(ui::WS_EX_TOOLWINDOW, "GtkTestWebViewParent", "", ui::WS_POPUP | (shown ? ui::WS_VISIBLE : 0),
            100, 100, 400, 300);
        // The child fills the parent at 400 x 300 with control id 7, so screen (150, y) is view
        // point (50, y − 100).
        return ui::createWindow(0, ui::kWebViewClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 0, 400, 300, m_parent, 7);
    }

    static void navigate(ui::Window view, const std::string& address)
    {
        // WVM_NAVIGATE takes a pointer to a base::Text in lParam; the local lives until
        // sendMessage returns.
        const base::Text text = address;
        ui::sendMessage(view, ui::WVM_NAVIGATE, 0, reinterpret_cast<ui::LParam>(&text));
    }

    bool waitForEvent(int code, const std::string& value, int timeoutMs = 10000)
    {
        return pumpUntil([&] {
            for (const auto& event : s_events) {
                // An event matches on either its address or its text, so one helper can wait for
                // events that carry their value in either field.
                if (event.code == code && (event.address == value || event.text == value))
                    return true;
            }
            return false;
        }, timeoutMs);
    }

    static int topLevelCount()
    {
        // Only the list is freed; the windows in it are not referenced by the list.
        GList* windows = gtk_window_list_toplevels();
        const int count = static_cast<int>(g_list_length(windows));
        g_list_free(windows);
        return count;
    }

    ui::Window m_parent;
};

TEST_F(GtkWebViewTest, ShownViewLoadsPagesAndReportsTheEngineEvents)
{
    LoopbackPages pages({ { "/", kFirstPage }, { "/second", "<p>second</p>" }, { "/popup", "<p>popup</p>" } });
    const ui::Window view = createWebWindow(true);
    navigate(view, pages.address("/"));
    ASSERT_TRUE(waitForEvent(ui::WVN_NAVIGATING, pages.address("/")));
    ASSERT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/")));
    EXPECT_TRUE(presenter().pageEngineStarted());

    // The status text names the link under the pointer.
    xdotool("mousemove 150 150");
    // The pointer now rests over the first link, so the status text names "/second".
    EXPECT_TRUE(waitForEvent(ui::WVN_STATUSTEXT, pages.address("/second")));

    // A page asking for a new window is refused when the application cancels.
    xdotool("mousemove 150 250 click 1");
    EXPECT_TRUE(waitForEvent(ui::WVN_NEWWINDOW, pages.address("/popup")));
    pump(300);
    // After 300 ms a refused popup has still made no request.
    EXPECT_EQ(pages.hits("/popup"), 0);

    // A cancelled navigation stays where it was.
    xdotool("mousemove 150 350 click 1");
    EXPECT_TRUE(waitForEvent(ui::WVN_NAVIGATING, pages.address("/blocked")));
    pump(300);
    // The cancelled navigation never reached the server.
    EXPECT_EQ(pages.hits("/blocked"), 0);

    xdotool("mousemove 150 150 click 1");
    ASSERT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/second")));
    // Exactly one hit shows the earlier refused clicks did not also fetch "/second".
    EXPECT_EQ(pages.hits("/second"), 1);

    // Cleared so the first load of "/" cannot satisfy the wait after going back.
    s_events.clear();
    ui::sendMessage(view, ui::WVM_GOBACK);
    EXPECT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/")));
}

TEST_F(GtkWebViewTest, NewWindowOpensWhenNotCancelled)
{
    LoopbackPages pages({ { "/", kFirstPage }, { "/popup", "<p>popup</p>" } });
    s_cancelNewWindows = false;
    const ui::Window view = createWebWindow(true);
    navigate(view, pages.address("/"));
    ASSERT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/")));
    const int windowsBefore = topLevelCount();
    xdotool("mousemove 150 250 click 1");
    EXPECT_TRUE(waitForEvent(ui::WVN_NEWWINDOW, pages.address("/popup")));
    // With the parent not cancelling, the popup is fetched once and opens a new toolkit top-level.
    EXPECT_TRUE(pumpUntil([&] { return pages.hits("/popup") == 1 && topLevelCount() > windowsBefore; }));
}

TEST_F(GtkWebViewTest, UnseenViewIsServedByAPlainRequestWithoutStartingTheEngine)
{
    LoopbackPages pages(std::map<std::string, std::string> { { "/tongji.html", "<p>counted</p>" } });
    const ui::Window view = createWebWindow(false);
    navigate(view, pages.address("/tongji.html"));
    ASSERT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/tongji.html")));
    EXPECT_EQ(pages.hits("/tongji.html"), 1);
    // The hidden view loaded its page without starting the engine.
    EXPECT_FALSE(presenter().pageEngineStarted());

    // A cancelled navigation sends nothing.
    navigate(view, pages.address("/blocked"));
    pump(200);
    EXPECT_EQ(pages.hits("/blocked"), 0);

    // Shown later, the view starts the engine on the page it was given.
    s_events.clear();
    ui::showWindow(m_parent, ui::SW_SHOW);
    EXPECT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/tongji.html")));
    EXPECT_TRUE(presenter().pageEngineStarted());
}

TEST_F(GtkWebViewTest, PreparedViewLoadsItsPageOnceInTheEngineWhileHidden)
{
    LoopbackPages pages(std::map<std::string, std::string> { { "/page", "<p>page</p>" } });
    const ui::Window view = createWebWindow(false);
    // Preparing starts the engine at once, even though the view is hidden.
    ui::sendMessage(view, ui::WVM_PREPARE);
    EXPECT_TRUE(presenter().pageEngineStarted());
    navigate(view, pages.address("/page"));
    ASSERT_TRUE(waitForEvent(ui::WVN_PAGELOADED, pages.address("/page")));
    ui::showWindow(m_parent, ui::SW_SHOW);
    pump(300);
    // Showing the window must not fetch the page a second time.
    EXPECT_EQ(pages.hits("/page"), 1) << "fetched by the engine that shows it, and only once";
}

TEST_F(GtkWebViewTest, AViewReachingPastItsWindowIsCutAtTheWindowsEdge)
{
    const ui::Window view = createWebWindow(true);
    // The view is moved down 100 px inside a 300 px parent, so it reaches 100 px past the bottom
    // edge.
    ui::moveWindow(view, 0, 100, 400, 300, true);
    // Waits for the engine to start, then gives the layout 200 ms before measuring.
    ASSERT_TRUE(pumpUntil([&] { return presenter().pageEngineStarted(); }));
    pump(200);
    GtkWidget* window = presenter().topLevel(m_parent)->widget();
    EXPECT_EQ(gtk_widget_get_allocated_height(window), 300) << "the window did not grow around its view";
}

TEST_F(GtkWebViewTest, PageThatNeverAnswersLeavesTheProgramRunning)
{
    // No pages are needed: "/stall" is answered by the server itself and never replies.
    LoopbackPages pages(std::map<std::string, std::string> {});
    const ui::Window view = createWebWindow(false);
    navigate(view, pages.address("/stall"));
    bool ticked = false;
    // The timer ticking shows the main loop keeps running while the stalled request is open.
    ui::setTimer(m_parent, 1, 50, [&](ui::Window, ui::Message, std::uintptr_t, std::uint32_t) { ticked = true; });
    EXPECT_TRUE(pumpUntil([&] { return ticked && pages.hits("/stall") == 1; }));
    pump(300);
    // The stalled page must never be reported as loaded.
    for (const auto& event : s_events)
        EXPECT_NE(event.code, ui::WVN_PAGELOADED);
}

/*
 * Implements the shared GTK test fixture. SetUp opens the display, takes a file lock per DISPLAY
 * so that only one test process drives the screen at a time, and then builds a presenter and a
 * desktop over it. Tests drive both through pumpUntil and pump, which interleave the layer's
 * pending work with GLib iterations. screenShows polls screen captures, and showSolidWindow puts
 * up a layered window in one colour. RecordingClass is a window class that records pointer and key
 * messages into a static list, which reset clears.
 */
#include "GtkFixture.h"

#include "platform/ui/Painting.h"

#include <glib.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace platform;

void GtkFixture::SetUp()
{
    if (!present::gtk::GtkPresenter::openDisplay())
        GTEST_SKIP() << "no display can be opened";
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    for (char& c : display)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const std::string lockPath = "/tmp/nimdesk-display-" + display + ".lock";
    // Up to 2400 tries 50 ms apart: about two minutes of waiting for another test process to free
    // the display.
    for (int attempt = 0; attempt < 2400 && !m_displayTurn; ++attempt) {
        m_displayTurn = files::FileLock::tryAcquire(lockPath);
        if (!m_displayTurn)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(m_displayTurn) << "the display stayed busy with other tests";
    // The desktop keeps a reference to the presenter, so the presenter is created first and must
    // outlive it.
    m_presenter = std::make_unique<present::gtk::GtkPresenter>();
    m_desktop = std::make_unique<ui::Desktop>(*m_presenter);
    RecordingClass::reset();
    xdotool("mousemove 1270 760"); // out of every test window's way
}

void GtkFixture::TearDown()
{
    // The desktop is torn down before the presenter it refers to, pending GLib events are drained,
    // and only then is the display lock released for the next process.
    m_desktop.reset();
    m_presenter.reset();
    while (g_main_context_iteration(nullptr, FALSE)) { }
    m_displayTurn.reset();
}

bool GtkFixture::pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is checked before the deadline, so a condition that already holds returns true
    // at once, even with a zero timeout.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // What the test itself did to windows is flushed as the presenter's loop would after input.
        if (auto* layer = ui::Desktop::current())
            layer->runPending();
        // A non-blocking iteration that found nothing to do is followed by a short sleep instead
        // of spinning.
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void GtkFixture::pump(int ms)
{
    // The condition is never true, so this runs for the full time and its false result is dropped.
    pumpUntil([] { return false; }, ms);
}

void GtkFixture::xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    // Output is discarded; a nonzero exit marks the test as failed but lets it go on.
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "xdotool failed: " << arguments;
}

bool GtkFixture::coloursNear(gfx::Argb actual, gfx::Argb expected, int tolerance)
{
    // Only the three low bytes are compared, so alpha differences never matter.
    for (int shift : { 0, 8, 16 }) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

ui::Window GtkFixture::showSolidWindow(const ui::Rect& bounds, gfx::Argb colour, const SolidWindow& how)
{
    // WS_EX_LAYERED is always added, so the content comes from the picture passed to
    // updateLayeredWindow and not from painting.
    const ui::Window window = ui::createWindow(ui::WS_EX_LAYERED | how.exStyle, how.className, "", ui::WS_POPUP,
        bounds.left, bounds.top, bounds.width(), bounds.height(), how.owner);
    gfx::Surface picture(bounds.width(), bounds.height());
    picture.clear(colour);
    ui::updateLayeredWindow(window, picture, ui::Point { bounds.left, bounds.top }, how.alpha);
    // The picture is in place before the window is shown, so its first appearance already carries
    // the colour.
    ui::showWindow(window, how.show);
    return window;
}

bool GtkFixture::screenShows(ui::Point point, gfx::Argb colour)
{
    // A full screen capture is taken on each poll, for up to 3 seconds.
    return pumpUntil([&] { return coloursNear(m_presenter->captureScreen().pixel(point.x, point.y), colour); }, 3000);
}

// The leak checker's stop-the-world scan faults on the thread-local storage of the page engine's
// threads; leaks are still looked for everywhere else.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

namespace {

std::vector<SeenMessage>& recorded()
{
    static std::vector<SeenMessage> messages;
    return messages;
}

ui::LResult recordInput(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // The range from WM_MOUSEMOVE to WM_MOUSEWHEEL takes in the button messages between them; key
    // input is limited to WM_KEYDOWN, WM_CHAR and WM_IME_CHAR.
    if ((message >= ui::WM_MOUSEMOVE && message <= ui::WM_MOUSEWHEEL) || message == ui::WM_MOUSELEAVE
        || message == ui::WM_KEYDOWN || message == ui::WM_CHAR || message == ui::WM_IME_CHAR)
        recorded().push_back({ message, wParam, lParam });
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

} // namespace

void RecordingClass::reset()
{
    // Registering again on each reset points the class name back at recordInput for the new
    // desktop.
    ui::registerClass({ base::Text(kName), recordInput, ui::CS_DBLCLKS, ui::Cursor::Arrow });
    recorded().clear();
}

const std::vector<SeenMessage>& RecordingClass::seen()
{
    return recorded();
}

// Returns the earliest matching entry, as a pointer into the shared list that is valid only until
// the list is next appended to or cleared.
const SeenMessage* RecordingClass::find(ui::Message message)
{
    for (const auto& seen : recorded()) {
        if (seen.message == message)
            return &seen;
    }
    return nullptr;
}

/*
 * Stands in for a display in tests. The layer's presenter callbacks are recorded into per-window
 * state (picture, shown flag, icons, stack position) and into lists of navigations, browser opens
 * and tray tips. Test input calls forward to the current Desktop and then settle, running pending
 * work for up to sixteen rounds. Time passes only through advance() and run(), which move the
 * virtual clock from one due timer to the next, so timers fire in a fixed order. Snapshots rebuild
 * windows and the screen from the last presented pictures.
 */
#include "platform/present/headless/HeadlessPresenter.h"

#include "platform/gfx/Painter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Windows.h"

#include <algorithm>

namespace platform::present::headless {

namespace {

ui::Desktop* desktop()
{
    return ui::Desktop::current();
}

} // namespace

HeadlessPresenter::HeadlessPresenter(Size screen)
    : m_screen(screen)
    , m_workArea(Rect::fromSize(0, 0, screen.width, screen.height))
{
}

void HeadlessPresenter::setScreenSize(Size size)
{
    // The work area follows a resize only while it still covers the whole old screen. Going from
    // 1280x768 to 1920x1080, the default area becomes 0,0 to 1920x1080, while an area set to 0,0
    // to 1280x728 is kept as it is.
    const bool wholeScreen = m_workArea == Rect::fromSize(0, 0, m_screen.width, m_screen.height);
    m_screen = size;
    if (wholeScreen)
        m_workArea = Rect::fromSize(0, 0, size.width, size.height);
}

void HeadlessPresenter::setWorkArea(const Rect& area)
{
    m_workArea = area;
}

void HeadlessPresenter::advance(std::uint64_t ms)
{
    // For example, with the clock at 100, advance(50) aims at 150. A timer due at 120 runs with
    // the clock reading 120, one due at 160 waits, and the clock ends at 150.
    const std::uint64_t target = m_now + ms;
    settle();
    // Each timer fires at its own due time, so the clock it reads is the one it was due at.
    while (desktop()) {
        const auto due = desktop()->nextTimerDue();
        if (!due || *due > target)
            break;
        // The max keeps an overdue timer from moving the clock backwards.
        m_now = std::max(m_now, *due);
        desktop()->runPending();
    }
    m_now = target;
    settle();
}

void HeadlessPresenter::settle()
{
    // What the handlers post while settling is delivered too, within reason: a handler that
    // always posts again must not hang the test.
    for (int round = 0; round < 16 && desktop(); ++round) {
        desktop()->runPending();
        // Stops early once a round leaves nothing newly posted.
        if (!desktop() || !desktop()->hasPosted())
            break;
    }
}

void HeadlessPresenter::moveMouse(Point screenPoint)
{
    m_cursorPosition = screenPoint;
    if (desktop())
        desktop()->mouseMoved(screenPoint);
    settle();
}

void HeadlessPresenter::pressMouse(ui::MouseButton button)
{
    if (desktop())
        desktop()->mouseButton(button, true, m_cursorPosition);
    settle();
}

void HeadlessPresenter::releaseMouse(ui::MouseButton button)
{
    if (desktop())
        desktop()->mouseButton(button, false, m_cursorPosition);
    settle();
}

void HeadlessPresenter::click(Point screenPoint, ui::MouseButton button)
{
    moveMouse(screenPoint);
    pressMouse(button);
    releaseMouse(button);
}

void HeadlessPresenter::pressKey(std::uint32_t virtualKey)
{
    if (desktop())
        desktop()->keyChanged(virtualKey, true);
    settle();
}

void HeadlessPresenter::releaseKey(std::uint32_t virtualKey)
{
    if (desktop())
        desktop()->keyChanged(virtualKey, false);
    settle();
}

void HeadlessPresenter::tapKey(std::uint32_t virtualKey)
{
    pressKey(virtualKey);
    releaseKey(virtualKey);
}

void HeadlessPresenter::typeText(const std::string& utf8Text)
{
    if (desktop())
        desktop()->textEntered(utf8Text);
    settle();
}

const HeadlessPresenter::TopLevel* HeadlessPresenter::find(Window window) const
{
    auto found = m_topLevels.find(window.value);
    return found == m_topLevels.end() ? nullptr : &found->second;
}

const gfx::Surface* HeadlessPresenter::presentedPicture(Window topLevel) const
{
    const TopLevel* top = find(topLevel);
    // This stays null until the first present() for that top-level.
    return top && top->presents > 0 ? &top->picture : nullptr;
}

int HeadlessPresenter::presentCount(Window topLevel) const
{
    const TopLevel* top = find(topLevel);
    return top ? top->presents : 0;
}

gfx::Surface HeadlessPresenter::snapshotWindow(Window window) const
{
    // The walk goes up to the top-level, because only top-levels have presented pictures.
    Window top = window;
    while (ui::getParent(top))
        top = ui::getParent(top);
    const gfx::Surface* picture = presentedPicture(top);
    if (!picture)
        return {};
    const Rect topRect = ui::getWindowRect(top);
    const Rect rect = ui::getWindowRect(window);
    gfx::Surface copy(rect.width(), rect.height());
    gfx::Painter painter(copy);
    // The child's offset inside its top-level is the difference of their screen rectangles. A
    // top-level at (100,50) and a 40x20 child at (110,80) give the source rectangle (10,30,40,20),
    // which is copied to (0,0).
    painter.copySurface(*picture, Rect::fromSize(rect.left - topRect.left, rect.top - topRect.top, rect.width(), rect.height()).toGfx(), { 0, 0 });
    return copy;
}

gfx::Surface HeadlessPresenter::snapshotScreen() const
{
    gfx::Surface screen(m_screen.width, m_screen.height);
    screen.clear(0xFF000000);
    gfx::Painter painter(screen);
    for (Window window : stackingOrder()) {
        const TopLevel* top = find(window);
        // Hidden windows and windows never presented are left out; each picture is drawn at its
        // window's bounds corner.
        if (top && top->shown && top->presents > 0)
            painter.drawSurface(top->picture, { top->info.bounds.left, top->info.bounds.top });
    }
    return screen;
}

bool HeadlessPresenter::saveWindowPng(Window window, const std::string& path) const
{
    return snapshotWindow(window).savePng(path);
}

bool HeadlessPresenter::saveScreenPng(const std::string& path) const
{
    return snapshotScreen().savePng(path);
}

std::vector<Window> HeadlessPresenter::stackingOrder() const
{
    std::vector<Window> order;
    // Ordinary windows first, then the topmost band, each in the order they were raised.
    for (bool topMostBand : { false, true })
        for (Window window : m_stack)
            if (const TopLevel* top = find(window); top && top->info.topMost == topMostBand)
                order.push_back(window);
    return order;
}

bool HeadlessPresenter::isShown(Window topLevel) const
{
    const TopLevel* top = find(topLevel);
    return top && top->shown;
}

bool HeadlessPresenter::fireWebViewEvent(Window view, int code, const std::string& utf8Value)
{
    // With no desktop, the event counts as not cancelled.
    const bool cancelled = desktop() && desktop()->webViewEvent(view, code, utf8Value);
    settle();
    return cancelled;
}

std::optional<base::Text> HeadlessPresenter::trayTip(Window owner) const
{
    auto found = m_trayTips.find(owner.value);
    return found == m_trayTips.end() ? std::nullopt : std::optional<base::Text>(found->second);
}

void HeadlessPresenter::clickTray(Window owner, ui::Message mouseMessage)
{
    if (desktop())
        desktop()->trayClicked(owner, mouseMessage);
    settle();
}

void HeadlessPresenter::topLevelCreated(Window window, const ui::TopLevelInfo& info)
{
    // A new top-level goes on top of the stack, within its band.
    m_topLevels[window.value].info = info;
    m_stack.push_back(window);
}

void HeadlessPresenter::topLevelChanged(Window window, const ui::TopLevelInfo& info)
{
    // operator[] makes an entry for an unknown window, but not a stack slot, so that window never
    // appears in stackingOrder().
    m_topLevels[window.value].info = info;
}

void HeadlessPresenter::topLevelDestroyed(Window window)
{
    m_topLevels.erase(window.value);
    std::erase(m_stack, window);
}

void HeadlessPresenter::topLevelShown(Window window, bool visible)
{
    m_topLevels[window.value].shown = visible;
}

void HeadlessPresenter::topLevelRaised(Window window)
{
    // Raising moves the window to the end, which is the top of its band in stackingOrder().
    std::erase(m_stack, window);
    m_stack.push_back(window);
}

void HeadlessPresenter::present(Window window, const gfx::Surface& picture, const Rect& dirty)
{
    TopLevel& top = m_topLevels[window.value];
    // The first present, or a change of size, takes a whole copy. Later presents copy only the
    // dirty rectangle, to the same position in the kept picture.
    if (top.picture.width() != picture.width() || top.picture.height() != picture.height() || top.presents == 0) {
        top.picture = picture.clone();
    } else {
        gfx::Painter painter(top.picture);
        painter.copySurface(picture, dirty.toGfx(), { dirty.left, dirty.top });
    }
    ++top.presents;
}

void HeadlessPresenter::webViewNavigate(Window view, const std::string& utf8Address)
{
    m_navigations.push_back({ view, utf8Address });
}

void HeadlessPresenter::webViewGoBack(Window view)
{
    m_navigations.push_back({ view, "<back>" });
}

void HeadlessPresenter::trayIconChanged(Window owner, const gfx::Image&, const base::Text& tip)
{
    m_trayTips[owner.value] = tip;
}

void HeadlessPresenter::trayIconRemoved(Window owner)
{
    m_trayTips.erase(owner.value);
}

bool HeadlessPresenter::openInBrowser(const std::string& utf8Address)
{
    m_browserOpens.push_back(utf8Address);
    // Records the address and always reports success.
    return true;
}

int HeadlessPresenter::run()
{
    // With nothing real to wait for, the loop jumps the clock from one timer to the next.
    while (!m_quitCode && desktop()) {
        settle();
        if (m_quitCode)
            break;
        const auto due = desktop()->nextTimerDue();
        if (!due)
            break;
        m_now = std::max(m_now, *due);
    }
    return m_quitCode.value_or(0);
}

gfx::Image HeadlessPresenter::topLevelIcon(Window topLevel, ui::WParam which) const
{
    const TopLevel* top = find(topLevel);
    if (!top)
        return {};
    // Any value other than ICON_BIG gives the small icon.
    return which == ui::ICON_BIG ? top->bigIcon : top->smallIcon;
}

void HeadlessPresenter::topLevelIconsChanged(Window window, const gfx::Image& small, const gfx::Image& big)
{
    // Unlike topLevelChanged(), this ignores a window that has no entry.
    auto found = m_topLevels.find(window.value);
    if (found == m_topLevels.end())
        return;
    found->second.smallIcon = small;
    found->second.bigIcon = big;
}

} // namespace platform::present::headless

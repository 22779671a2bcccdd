/*
 * Shows five counts in their colours from a CounterBoard and keeps them current with three window
 * timers, each tick running its fetch on its own worker. A worker fetches through the account's
 * client and posts its result back, and only the posted callback updates the board, the labels,
 * the notices and the account card. Each tick kills its timer first and, apart from the timeline
 * tick, rearms it afterwards. A tick whose worker is still busy starts no new fetch. Pressing a
 * count or its caption asks the board for an address to open and for timer changes.
 */
#include "box/windows/CounterPanel.h"

#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"
#include "box/windows/AccountStrip.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Windows.h"
#include "skin/PngEdit.h"

#include <array>
#include <string>

namespace box {
namespace {

namespace ui = platform::ui;

std::uintptr_t timerId(CounterTimer timer)
{
    switch (timer) {
    case CounterTimer::Poll: return CounterPanel::kPollTimer;
    case CounterTimer::Reminder: return CounterPanel::kReminderTimer;
    case CounterTimer::Timeline: return CounterPanel::kTimelineTimer;
    }
    return 0;
}

std::string countLabel(std::size_t line)
{
    return "数量" + std::to_string(line + 1);
}

// The line of a caption ("编辑框N") or count ("数量N"), N from 1 to 5.
std::optional<CountLine> lineOf(std::string_view control)
{
    for (std::size_t line = 0; line < kCountLines; ++line)
        if (control == countLabel(line) || control == "编辑框" + std::to_string(line + 1))
            return static_cast<CountLine>(line);
    return std::nullopt;
}

} // namespace

CounterPanel::~CounterPanel()
{
    // The workers' changes use this window: they end before it does.
    m_pollWorker.stopAndJoin();
    m_reminderWorker.stopAndJoin();
    m_timelineWorker.stopAndJoin();
}

void CounterPanel::created()
{
    // The labels show the board's state from the start, before any fetch.
    showCounts();
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(counterPanelPlace(bar->rect()));
}

void CounterPanel::applyInitialRead(const CounterRecord& record)
{
    m_board.applyInitialRead(record);
    showCounts();
}

void CounterPanel::startTimers()
{
    // Of the three timers, only the timeline timer is not started here; in this file it starts
    // only through a click's timer starts.
    startTimer(CounterTimer::Reminder, kReminderFirstMs);
    startTimer(CounterTimer::Poll, kPollPeriodMs);
}

void CounterPanel::signOut()
{
    stopTimer(CounterTimer::Poll);
    stopTimer(CounterTimer::Reminder);
    m_board.signOut();
    showCounts();
}

bool CounterPanel::fetching() const
{
    return m_pollWorker.isRunning() || m_reminderWorker.isRunning() || m_timelineWorker.isRunning();
}

void CounterPanel::timer(std::uintptr_t id)
{
    if (id == kPollTimer)
        pollTick();
    else if (id == kReminderTimer)
        reminderTick();
    else if (id == kTimelineTimer)
        timelineTick();
}

// A tick whose fetch from the last one is still on its way waits for the next period rather than
// queueing behind it.
void CounterPanel::pollTick()
{
    // Killing the timer first keeps it from firing again during this tick. It is rearmed for a
    // full period at the end whether or not a fetch started.
    stopTimer(CounterTimer::Poll);
    if (!m_pollWorker.isRunning())
        m_pollWorker.start([this](const ui::Worker::Context& context) {
            auto [counts, account] = shell().account().withClient([](microblog::MicroblogClient& client) {
                return std::pair { fetchCounters(client, true), fetchAccount(client) };
            });
            context.post([this, counts, account] {
                // A failed count fetch still redraws the counts, and the card is refilled only
                // when the account fetch succeeded.
                if (counts)
                    m_board.applyPollRead(*counts);
                showCounts();
                if (account)
                    if (BoxWindow* card = shell().window("AccountCard"))
                        fillAccountCard(*card, account.record);
            });
        });
    startTimer(CounterTimer::Poll, kPollPeriodMs);
}

void CounterPanel::reminderTick()
{
    stopTimer(CounterTimer::Reminder);
    if (!m_reminderWorker.isRunning())
        m_reminderWorker.start([this](const ui::Worker::Context& context) {
            auto counts = shell().account().withClient(
                [](microblog::MicroblogClient& client) { return fetchCounters(client, false); });
            // A failed reminder fetch posts nothing, and the counts stay as they were.
            if (!counts)
                return;
            context.post([this, counts] {
                const auto& settings = shell().state().settings;
                // Reminders count as on only when settings exist and their reminder setting is
                // "1". The board gets that flag together with the counts either way.
                const bool remindersOn = settings && settings->reminderSetting() == "1";
                for (const base::Text& notice : m_board.applyReminderRead(*counts, remindersOn))
                    shell().ShowNotice(notice);
                showCounts();
            });
        });
    // After the first, shorter delay from startTimers, later reminder ticks come every
    // kReminderPeriodMs.
    startTimer(CounterTimer::Reminder, kReminderPeriodMs);
}

void CounterPanel::timelineTick()
{
    // Not rearmed here: each start of the timeline timer gives one fetch, and its result is not
    // shown by this panel.
    stopTimer(CounterTimer::Timeline);
    if (!m_timelineWorker.isRunning())
        m_timelineWorker.start([this](const ui::Worker::Context&) {
            shell().account().withClient([](microblog::MicroblogClient& client) { fetchLatestStatus(client); });
        });
}

void CounterPanel::controlPressed(std::string_view control)
{
    const auto line = lineOf(control);
    if (!line)
        return;
    // The board decides the address to open, one timer to stop and the timers to start with their
    // periods.
    const CountClick click = m_board.click(*line, shell().account().accountId(), shell().account().setup().microblogSite);
    // The stop comes before the starts, so a click that stops and restarts the same timer leaves
    // it running.
    stopTimer(click.stopFirst);
    if (!click.address.empty())
        ui::openInBrowser(click.address);
    for (const TimerStart& start : click.starts)
        startTimer(start.timer, static_cast<unsigned>(start.periodMs));
    showCounts();
}

void CounterPanel::showCounts()
{
    for (std::size_t line = 0; line < kCountLines; ++line) {
        const std::string label = countLabel(line);
        setControlText(label, m_board.count(static_cast<CountLine>(line)));
        // Each line's colour comes from the board and is set on the label after its text.
        skin::PngEdit(control(label)).SetTextColor(static_cast<std::int32_t>(m_board.colour(static_cast<CountLine>(line))));
    }
    // One redraw shows all five lines together.
    recompose();
}

void CounterPanel::startTimer(CounterTimer timer, unsigned periodMs)
{
    ui::setTimer(handle(), timerId(timer), periodMs);
}

void CounterPanel::stopTimer(CounterTimer timer)
{
    ui::killTimer(handle(), timerId(timer));
}

} // namespace box

// From the pointer arriving on the bar's music button to the music panel's picture presented: the
// hover rule, the panel shown and composed, the other pop-ups hidden. Headless, so only the box's
// own work is timed.
#include "box/shell/BoxShell.h"
#include "box/windows/BoxWindow.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Windows.h"

#include <benchmark/benchmark.h>

namespace ui = platform::ui;

namespace {

void BM_HoverToPanelPresented(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    box::BoxShell shell(box::ShellServices {});
    if (!shell.start()) {
        state.SkipWithError("the bar could not be created");
        return;
    }
    const ui::Rect bar = shell.window("MainBar")->rect();
    const ui::Rect button = ui::getWindowRect(shell.window("MainBar")->control("按钮1"));
    const ui::Point onButton { button.left + button.width() / 2, button.top + button.height() / 2 };
    const ui::Point onBarBelowButtons { bar.left + 31, bar.top + 450 };
    screen.moveMouse(onBarBelowButtons);
    screen.advance(3100);
    const ui::Window panel = shell.window("MusicPanel")->handle();
    for (auto _ : state) {
        state.PauseTiming();
        shell.hide("MusicPanel");
        screen.moveMouse(onBarBelowButtons);
        const int presentsBefore = screen.presentCount(panel);
        state.ResumeTiming();
        screen.moveMouse(onButton);
        if (screen.presentCount(panel) == presentsBefore)
            state.SkipWithError("the panel was not presented");
    }
}
BENCHMARK(BM_HoverToPanelPresented)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

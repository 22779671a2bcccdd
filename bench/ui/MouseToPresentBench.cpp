// From a mouse move injected onto an image button to the button's new picture handed to the
// presenter: on a plain window (the button repaints itself from its cached background) and on the
// dock-sized layered form (the form recomposes and presents its whole picture).
#include "platform/gfx/ImageTable.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Windows.h"
#include "skin/PngButton.h"
#include "skin/PngForm.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

gfx::ImageHandle asset(const char* name)
{
    return gfx::ImageTable::add(gfx::Image::load(std::string(NIMDESK_ASSETS_DIR) + "/" + name));
}

// Moves onto the button (timed) and off it again (not timed), checking each move was presented.
void measureMoves(benchmark::State& state, platform::present::headless::HeadlessPresenter& screen, ui::Desktop& desktop,
    ui::Window top, ui::Point onButton, ui::Point offButton)
{
    double processorSeconds = 0;
    for (auto _ : state) {
        const int before = screen.presentCount(top);
        const std::clock_t processorStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        desktop.mouseMoved(onButton);
        const auto end = std::chrono::steady_clock::now();
        processorSeconds += static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (screen.presentCount(top) == before) {
            state.SkipWithError("the move onto the button presented nothing");
            break;
        }
        desktop.mouseMoved(offButton);
    }
    // The processor time of the timed move alone: what the path costs when the machine is not shared.
    state.counters["cpu_us"] = benchmark::Counter(processorSeconds * 1e6, benchmark::Counter::kAvgIterations);
}

void mouseMoveToPresentedButtonOnPlainWindow(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    const ui::Window top = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 62, 627);
    skin::PngButton button;
    button.Create(top, 4, 10, 54, 34, "");
    button.SetImages(asset("dock_button_normal.png"), asset("dock_button_over.png"));
    desktop.runPending();
    measureMoves(state, screen, desktop, top, { 30, 25 }, { 30, 600 });
}

void mouseMoveToPresentedButtonOnDockForm(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    const ui::Window top = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 62, 627);
    skin::PngForm form;
    form.Attach(top);
    const gfx::ImageHandle normal = asset("dock_button_normal.png");
    const gfx::ImageHandle over = asset("dock_button_over.png");
    for (int i = 0; i < 16; ++i) {
        skin::PngButton button;
        button.Create(top, 4, 10 + 36 * i, 54, 34, "");
        button.SetImages(normal, over);
    }
    form.RefreshChildren();
    form.SetBackImage(asset("dock_back.png"));
    desktop.runPending();
    measureMoves(state, screen, desktop, top, { 30, 25 }, { 30, 620 });
}

} // namespace

BENCHMARK(mouseMoveToPresentedButtonOnPlainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(mouseMoveToPresentedButtonOnDockForm)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2);

BENCHMARK_MAIN();

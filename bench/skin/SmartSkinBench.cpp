// The window skin on a 1024 x 710 window with a banner picture and a status bar: a forced rebuild of
// its cache, and a hover change over a caption button from the mouse message to the presented pixels.
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Windows.h"
#include "skin/SkinPaint.h"
#include "skin/SkinResources.h"
#include "skin/SmartSkin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace ui = platform::ui;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 710;

base::ByteSet asset(const char* name)
{
    std::ifstream in(std::string(NIMDESK_ASSETS_DIR) + "/" + name, std::ios::binary);
    return base::ByteSet(std::istreambuf_iterator<char>(in), {});
}

// A skinned, titled window with a banner, a status text and two tabs.
ui::Window skinnedWindow()
{
    skin::SkinResources::Create({ asset("smartskin_frame.png"), asset("smartskin_buttons.bmp"), asset("nimdesk.ico") });
    skin::SmartSkin smartSkin;
    smartSkin.LoadSkinImageBytes(asset("smartskin_banner.png"));
    const ui::Window window = ui::createWindow(0, ui::kFrameClass, "Benchmark window",
        ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_MINIMIZEBOX | ui::WS_MAXIMIZEBOX, 0, 0, kWidth, kHeight);
    smartSkin.Skin(window, { .sizable = true });
    smartSkin.SetStatusText(window, "Ready");
    smartSkin.AddTab(window, "One", asset("nimdesk.ico"), {});
    smartSkin.AddTab(window, "Two", asset("nimdesk.ico"), {});
    return window;
}

void paintCacheOfALargeWindow(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    const ui::Window window = skinnedWindow();
    for (auto _ : state)
        skin::PaintCache(window, true);
    skin::SkinResources::Release();
}

void hoverChangeOverACaptionButton(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    const ui::Window window = skinnedWindow();
    desktop.runPending();
    const ui::Point onClose { kWidth - 45 + 20, 10 }, offButtons { kWidth / 2, kHeight / 2 };
    for (auto _ : state) {
        const int before = screen.presentCount(window);
        const auto start = std::chrono::steady_clock::now();
        desktop.mouseMoved(onClose);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (screen.presentCount(window) == before) {
            state.SkipWithError("the hover change presented nothing");
            break;
        }
        desktop.mouseMoved(offButtons);
    }
    skin::SkinResources::Release();
}

} // namespace

BENCHMARK(paintCacheOfALargeWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(hoverChangeOverACaptionButton)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.2);

BENCHMARK_MAIN();

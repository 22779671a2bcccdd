// The screenshot on a 1280 x 768 headless screen that shows a busy desktop picture: the capture to
// "desk.bmp", and its conversion to "desk.jpg" at quality 75, which run.sh compares with cjpeg on the
// same bitmap. The folder is $BOX_BENCH_DIR (the bitmap stays there for cjpeg).
#include "box/screenshot/DesktopCapture.h"
#include "platform/desktop/JpegConversion.h"
#include "platform/desktop/ScreenCapture.h"
#include "platform/files/FileSystem.h"
#include "platform/gfx/Surface.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Windows.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

namespace ui = platform::ui;
constexpr int kWidth = 1280;
constexpr int kHeight = 768;

std::string benchFolder()
{
    const char* folder = std::getenv("BOX_BENCH_DIR");
    return folder ? folder : "/tmp";
}

// Gradients, waves and fine noise: what a desktop with wallpaper, windows and text gives an encoder.
platform::gfx::Surface busyPicture()
{
    platform::gfx::Surface picture(kWidth, kHeight);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            auto wave = static_cast<std::uint32_t>(127 + 120 * std::sin(x / 37.0) * std::cos(y / 23.0));
            std::uint32_t red = (x * 255 / kWidth) ^ ((noise >> 16) & 0x1F);
            std::uint32_t green = wave;
            std::uint32_t blue = ((x / 64 + y / 48) % 2) ? 200 : (y * 255 / kHeight);
            picture.setPixel(x, y, 0xFF000000u | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
        }
    }
    return picture;
}

class ScreenFixture {
public:
    ScreenFixture()
        : m_presenter({kWidth, kHeight})
        , m_desktop(m_presenter)
    {
        ui::registerClass({"BenchWallpaper"});
        auto wallpaper = ui::createWindow(ui::WS_EX_LAYERED, "BenchWallpaper", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0,
            kWidth, kHeight);
        ui::updateLayeredWindow(wallpaper, busyPicture(), ui::Point {0, 0});
        m_presenter.settle();
    }

private:
    platform::present::headless::HeadlessPresenter m_presenter;
    ui::Desktop m_desktop;
};

ScreenFixture& screen()
{
    static ScreenFixture fixture;
    return fixture;
}

void BM_CaptureToBitmapFile(benchmark::State& state)
{
    screen();
    const std::string bitmapPath = benchFolder() + "/desk.bmp";
    for (auto _ : state) {
        auto bitmap = platform::desktop::captureScreenBitmap();
        if (bitmap.empty() || !platform::files::writeFileAtomically(bitmapPath, base::asView(bitmap)))
            state.SkipWithError("capture failed");
    }
}
BENCHMARK(BM_CaptureToBitmapFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

void BM_BitmapToJpeg(benchmark::State& state)
{
    const std::string folder = benchFolder();
    for (auto _ : state) {
        if (platform::desktop::convertBitmapToJpeg(folder + "/desk.bmp", folder + "/desk.jpg",
                box::kScreenshotJpegQuality) != platform::desktop::JpegError::None)
            state.SkipWithError("conversion failed");
    }
}
// Single conversions, so run.sh can take the best one as it does for cjpeg.
BENCHMARK(BM_BitmapToJpeg)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

} // namespace

BENCHMARK_MAIN();

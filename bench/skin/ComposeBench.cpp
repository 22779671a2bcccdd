// Composition of a dock-sized layered form: 62 x 627, a back picture, 16 image buttons and one edit
// with text, presented each time.
#include "platform/gfx/ImageTable.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/LayeredForm.h"
#include "skin/PngButton.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"

#include <benchmark/benchmark.h>

#include <string>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

gfx::ImageHandle asset(const char* name)
{
    return gfx::ImageTable::add(gfx::Image::load(std::string(NIMDESK_ASSETS_DIR) + "/" + name));
}

void composeDockForm(benchmark::State& state)
{
    platform::present::headless::HeadlessPresenter screen;
    ui::Desktop desktop(screen);
    const ui::Window window = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 62, 627);
    skin::PngForm form;
    form.Attach(window);
    const gfx::ImageHandle normal = asset("dock_button_normal.png"), over = asset("dock_button_over.png");
    for (int i = 0; i < 16; ++i) {
        skin::PngButton button;
        button.Create(window, 4, 10 + 36 * i, 54, 34, "");
        button.SetImages(normal, over);
    }
    const ui::Window edit = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 4, 590, 54, 22, window);
    ui::sendMessage(edit, ui::WM_SETFONT, ui::createFont(ui::FontSpec {}));
    skin::PngEdit().AttachEdit(edit);
    ui::setWindowText(edit, "\xCB\xD1\xCB\xF7 abc");
    form.RefreshChildren();
    form.SetBackImage(asset("dock_back.png"));
    for (auto _ : state)
        skin::ComposeForm(window, skin::ComposeMode::Present);
    screen.settle();
    if (!screen.presentedPicture(window))
        state.SkipWithError("nothing was presented");
}

} // namespace

BENCHMARK(composeDockForm)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

BENCHMARK_MAIN();

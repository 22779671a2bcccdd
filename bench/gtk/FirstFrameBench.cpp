// Time from creating a bar-sized (62 x 627) top-level to its first frame drawn on the display.
#include "platform/present/gtk/GtkPresenter.h"
#include "platform/present/gtk/GtkTopLevel.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

namespace gtk = platform::present::gtk;
namespace ui = platform::ui;

namespace {

void noteDrawn(GtkWidget*, cairo_t*, gpointer drawn)
{
    *static_cast<bool*>(drawn) = true;
}

void BM_TopLevelToFirstFrame(benchmark::State& state)
{
    if (!gtk::GtkPresenter::openDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    platform::gfx::Surface picture(62, 627);
    picture.clear(0xFF204060);
    ui::TopLevelInfo info;
    info.bounds = ui::Rect::fromSize(0, 15, 62, 627);
    info.topMost = true;
    for (auto _ : state) {
        gtk::GtkTopLevel window(ui::Window { 1 }, info);
        bool drawn = false;
        g_signal_connect_after(window.widget(), "draw", G_CALLBACK(noteDrawn), &drawn);
        window.present(picture, ui::Rect::fromSize(0, 0, 62, 627));
        window.setShown(true);
        while (!drawn)
            g_main_context_iteration(nullptr, TRUE);
        gdk_display_sync(gdk_display_get_default());
    }
}
BENCHMARK(BM_TopLevelToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// capture-screen FILE.png: writes the whole X11 screen, as composited, to a PNG file. Used by the
// run script to show what the programs drew under a virtual display.
#include "platform/present/gtk/GtkPresenter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture-screen FILE.png\n");
        return 2;
    }
    if (!platform::present::gtk::GtkPresenter::openDisplay()) {
        std::fprintf(stderr, "capture-screen: no display can be opened\n");
        return 1;
    }
    const platform::present::gtk::GtkPresenter presenter;
    const auto screen = presenter.captureScreen();
    if (screen.isEmpty() || !screen.savePng(argv[1])) {
        std::fprintf(stderr, "capture-screen: the screen could not be read or %s written\n", argv[1]);
        return 1;
    }
    return 0;
}

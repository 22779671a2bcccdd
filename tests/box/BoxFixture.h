#pragma once
// The box on a headless 1280 x 768 screen with its virtual clock: opaque stand-in pictures (so the
// pointer meets the windows), a recorded update check and a fixed greeting.
#include "base/GbkLiteral.h"
#include "box/shell/BoxShell.h"
#include "box/windows/BoxWindow.h"
#include "platform/gfx/ImageEncoder.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

namespace boxtest {

namespace ui = platform::ui;
using platform::present::headless::HeadlessPresenter;

// Every picture the box asks for, as one opaque grey PNG.
inline base::ByteSet opaquePicture(std::string_view)
{
    platform::gfx::Surface surface(8, 8);
    surface.clear(0xFF505050);
    return platform::gfx::ImageEncoder::png(surface);
}

inline box::ShellServices testServices(int& updateChecks)
{
    box::ShellServices services;
    services.statsPage = "http://127.0.0.1:1/tongji.html";
    services.vendorHome = "http://127.0.0.1:1/";
    services.startUpdateCheck = [&updateChecks] { ++updateChecks; };
    services.startQuote = [] { return "          你好"_gbk; };
    return services;
}

class BoxTest : public ::testing::Test {
protected:
    explicit BoxTest(box::PictureSource pictures = opaquePicture)
        : shell(testServices(updateChecks), std::move(pictures))
    {
    }

    // Starts the box and rests the pointer on the bar, clear of its buttons, past the dock timer's
    // first period, so the bar is docked and nothing is open.
    void startDocked()
    {
        ASSERT_TRUE(shell.start());
        screen.moveMouse({ 30, rectOf("MainBar").top + 520 });
        screen.advance(3100);
        ASSERT_EQ(rectOf("MainBar").left, 0);
    }

    ui::Rect rectOf(std::string_view name) const
    {
        const box::BoxWindow* window = shell.window(name);
        return window ? window->rect() : ui::Rect {};
    }
    // The centre of a control of a loaded window, in screen coordinates.
    ui::Point controlCentre(std::string_view window, std::string_view control) const
    {
        const ui::Rect r = ui::getWindowRect(shell.window(window)->control(control));
        return { r.left + r.width() / 2, r.top + r.height() / 2 };
    }

    HeadlessPresenter screen;
    ui::Desktop desktop { screen };
    int updateChecks { 0 };
    box::BoxShell shell;
};

} // namespace boxtest

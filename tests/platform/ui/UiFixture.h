#pragma once
// A desktop on the headless presenter, and a recorder of the messages a window receives.
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui = platform::ui;
using platform::present::headless::HeadlessPresenter;

struct Received {
    ui::Window window;
    ui::Message message { 0 };
    ui::WParam wParam { 0 };
    ui::LParam lParam { 0 };
};

// Every message a recording window receives, in order; the default behaviour still runs.
inline std::vector<Received>& receivedLog()
{
    static std::vector<Received> log;
    return log;
}

inline ui::LResult recordingProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    receivedLog().push_back({ window, message, wParam, lParam });
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

// The messages of one kind in the log, for one window (any window when null).
inline std::vector<Received> received(ui::Message message, ui::Window window = {})
{
    std::vector<Received> matching;
    for (const Received& entry : receivedLog())
        if (entry.message == message && (!window || entry.window == window))
            matching.push_back(entry);
    return matching;
}

class UiTest : public ::testing::Test {
protected:
    UiTest()
    {
        receivedLog().clear();
        ui::registerClass({ "Recorder", &recordingProcedure, ui::CS_DBLCLKS, ui::Cursor::Arrow, 0xFFFFFF });
    }

    // A shown top-level of the recording class.
    ui::Window topLevel(int x = 100, int y = 100, int width = 200, int height = 150, std::uint32_t exStyle = 0)
    {
        return ui::createWindow(exStyle, "Recorder", "top", ui::WS_POPUP | ui::WS_VISIBLE, x, y, width, height);
    }

    ui::Window child(ui::Window parent, const char* className, int x, int y, int width, int height, int id = 0,
        std::uint32_t style = 0, const char* text = "")
    {
        return ui::createWindow(0, className, text, ui::WS_CHILD | ui::WS_VISIBLE | style, x, y, width, height, parent, id);
    }

    HeadlessPresenter screen;
    ui::Desktop desktop { screen };
};

#pragma once
// A GTK presenter and a window layer on the test's display; tests skip when none can be opened.
#include "platform/files/FileLock.h"
#include "platform/present/gtk/GtkPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A message as a window procedure saw it.
struct SeenMessage {
    platform::ui::Message message;
    platform::ui::WParam wParam;
    platform::ui::LParam lParam;
};

// A window class whose procedure records every input message before passing it on.
class RecordingClass {
public:
    static constexpr std::string_view kName = "GtkTestRecorder";
    // Registers the class (once per process) and forgets what was recorded.
    static void reset();
    static const std::vector<SeenMessage>& seen();
    // Whether `message` was seen, and the first one seen.
    static const SeenMessage* find(platform::ui::Message message);
};

// How showSolidWindow makes its window.
struct SolidWindow {
    std::string_view className { RecordingClass::kName };
    std::uint32_t exStyle { platform::ui::WS_EX_TOOLWINDOW }; // WS_EX_LAYERED is always added
    std::uint8_t alpha { 255 };
    platform::ui::Window owner;
    int show { platform::ui::SW_SHOW };
};

class GtkFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main loop until `done` holds or `timeoutMs` passes; returns done().
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Runs the main loop for `ms`.
    void pump(int ms);
    // Runs xdotool with `arguments` (real X input through the test extension).
    static void xdotool(const std::string& arguments);
    // Whether two colours match within `tolerance` per channel (alpha ignored: the screen has none).
    static bool coloursNear(platform::gfx::Argb actual, platform::gfx::Argb expected, int tolerance = 3);
    // A shown layered top-level filled with one colour.
    static platform::ui::Window showSolidWindow(const platform::ui::Rect& bounds, platform::gfx::Argb colour,
        const SolidWindow& how = {});
    // Waits until the screen shows `colour` at `point`.
    bool screenShows(platform::ui::Point point, platform::gfx::Argb colour);

    platform::present::gtk::GtkPresenter& presenter() { return *m_presenter; }

private:
    // Tests on one display take turns: each moves the real pointer and reads the real screen.
    std::optional<platform::files::FileLock> m_displayTurn;
    std::unique_ptr<platform::present::gtk::GtkPresenter> m_presenter;
    std::unique_ptr<platform::ui::Desktop> m_desktop;
};

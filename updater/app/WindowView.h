#pragma once
// The update job's view on the window: every change the worker makes is posted to the UI thread,
// which alone touches the window; progress at most a few times a second, as redrawing the picture
// for every block would swamp it. Changes are echoed on standard error as well.
#include "updater/UpdateView.h"
#include "updater/app/ConsoleView.h"

#include <cstdint>

namespace updater {

class UpdateWindow;

class WindowView final : public UpdateView {
public:
    // `window` must outlive the UI loop that runs the posted changes.
    explicit WindowView(UpdateWindow& window) : m_window(window) {}

    void showWindow() override;
    void setStatus(const base::Text& text) override;
    void setProgress(unsigned percent) override;

private:
    UpdateWindow& m_window;
    ConsoleView m_console;
    std::uint64_t m_lastProgressTick { 0 };
};

} // namespace updater

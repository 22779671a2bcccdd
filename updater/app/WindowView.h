#pragma once
// The update job's view on the window: every change the worker makes is posted to the UI thread,
// which alone touches the window. Changes are echoed on standard error as well.
#include "updater/UpdateView.h"
#include "updater/app/ConsoleView.h"

namespace updater {

class UpdateWindow;

class WindowView final : public UpdateView {
public:
    // `window` must outlive the UI loop that runs the posted changes.
    explicit WindowView(const UpdateWindow& window) : m_window(window) {}

    void showWindow() override;
    void setStatus(const base::Text& text) override;
    void setPercentage(const base::Text& text) override;

private:
    const UpdateWindow& m_window;
    ConsoleView m_console;
};

} // namespace updater

#pragma once
// The updater's view without a display: each status text and percentage change as a line on
// standard error.
#include "updater/UpdateView.h"

namespace updater {

class ConsoleView final : public UpdateView {
public:
    void showWindow() override;
    void setStatus(const base::Text& text) override;
    void setProgress(unsigned percent) override;
};

} // namespace updater

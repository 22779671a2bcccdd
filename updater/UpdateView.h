#pragma once
// What the update job shows while it works: the window, its status text and the percentage.
// A window, a console or a test can stand behind it. The job calls it from its worker thread.
#include "base/Text.h"

namespace updater {

class UpdateView {
public:
    virtual ~UpdateView() = default;

    // Makes the updater's window visible (a complete file is ready to install).
    virtual void showWindow() = 0;

    // Replaces the status text (GBK).
    virtual void setStatus(const base::Text& text) = 0;

    // Replaces the download percentage text, such as "42%" (GBK).
    virtual void setPercentage(const base::Text& text) = 0;
};

} // namespace updater

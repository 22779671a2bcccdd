#pragma once
// What the update job shows while it works: the window, its status text and the download's
// progress. A window, a console or a test can stand behind it. The job calls it from its worker
// thread.
#include "base/Text.h"

namespace updater {

class UpdateView {
public:
    virtual ~UpdateView() = default;

    // Makes the updater's window visible (a trusted download begins, or the install).
    virtual void showWindow() = 0;

    // Replaces the status text (GBK).
    virtual void setStatus(const base::Text& text) = 0;

    // The download has reached `percent` (0 to 100) of the file; called only when it changes.
    virtual void setProgress(unsigned percent) = 0;
};

} // namespace updater

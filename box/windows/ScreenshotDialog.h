#pragma once
// The dialog that posts the desktop screenshot with an editable text. The post runs on a worker;
// only a post the service accepted closes the dialog, otherwise it keeps the text for another try.
#include "box/windows/BoxWindow.h"
#include "platform/ui/Worker.h"

namespace box {

class ScreenshotDialog final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;
    ~ScreenshotDialog() override;

private:
    void created() override;
    void clicked(std::string_view control) override;

    void post();

    platform::ui::Worker m_postWorker;
};

// The screenshot shortcut: with a pair in use, captures the screen into "desk.bmp" and "desk.jpg"
// and opens the dialog; otherwise, or when the capture fails, only a notice.
void CaptureDesktop(BoxShell& shell);

} // namespace box

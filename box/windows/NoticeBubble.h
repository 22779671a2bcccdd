#pragma once
// The one-line notice every message of the shell goes through: the bubble appears a second after
// a notice is posted and goes after five ticks of a second; a new notice restarts the count.
#include "box/windows/BoxWindow.h"

namespace box {

class NoticeBubble final : public BoxWindow {
public:
    // 消息总控 of the template.
    static constexpr std::uintptr_t kNoticeTimer = 1;
    static constexpr unsigned kTickMs = 1000;
    static constexpr int kTicksShown = 5;

    using BoxWindow::BoxWindow;

    // Sets the text and starts the display over.
    void post(const base::Text& text);

private:
    void timer(std::uintptr_t id) override;
};

} // namespace box

/*
 * Implements the demo stage without a display. Each call is forwarded to a 1024 x 768 headless
 * presenter, which moves the pointer, takes presses and text, advances its own clock and saves the
 * screen itself.
 */
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"
#include "tools/demo/DemoStage.h"

namespace demo {

namespace {

class HeadlessStage final : public DemoStage {
public:
    void moveMouse(platform::ui::Point p) override { m_screen.moveMouse(p); }
    void pressMouse() override { m_screen.pressMouse(); }
    void releaseMouse() override { m_screen.releaseMouse(); }
    void typeText(const std::string& utf8) override { m_screen.typeText(utf8); }
    void wait(unsigned ms) override { m_screen.advance(ms); }
    bool snapshot(const std::string& path) override { return m_screen.saveScreenPng(path); }

private:
    platform::present::headless::HeadlessPresenter m_screen { { 1024, 768 } };
    // Declared after m_screen because members are built in declaration order and the desktop is
    // built over the screen; nothing here calls it again.
    platform::ui::Desktop m_desktop { m_screen };
};

} // namespace

std::unique_ptr<DemoStage> makeHeadlessStage() { return std::make_unique<HeadlessStage>(); }

} // namespace demo

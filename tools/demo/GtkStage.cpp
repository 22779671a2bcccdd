#include "platform/present/gtk/GtkPresenter.h"
#include "platform/present/gtk/PresenterChoice.h"
#include "platform/ui/Desktop.h"
#include "tools/demo/DemoStage.h"

namespace demo {

namespace {

// The stage on a real display: the windows are real; the scripted pointer and keys go into the
// window layer as the display's own input would, so the demo never moves the user's pointer.
class GtkStage final : public DemoStage {
public:
    void moveMouse(platform::ui::Point p) override
    {
        m_pointer = p;
        m_desktop.mouseMoved(p);
        settle();
    }
    void pressMouse() override
    {
        m_desktop.mouseButton(platform::ui::MouseButton::Left, true, m_pointer);
        settle();
    }
    void releaseMouse() override
    {
        m_desktop.mouseButton(platform::ui::MouseButton::Left, false, m_pointer);
        settle();
    }
    void typeText(const std::string& utf8) override
    {
        m_desktop.textEntered(utf8);
        settle();
    }
    void wait(unsigned ms) override { m_presenter.runFor(ms); }
    bool snapshot(const std::string& path) override
    {
        settle();
        return m_presenter.captureScreen().savePng(path);
    }

private:
    // Lets the display catch up with what the layer presented.
    void settle() { m_presenter.runFor(150); }

    platform::present::gtk::GtkPresenter m_presenter;
    platform::ui::Desktop m_desktop { m_presenter };
    platform::ui::Point m_pointer;
};

} // namespace

std::unique_ptr<DemoStage> makeStage()
{
    if (platform::present::gtk::useDisplay())
        return std::make_unique<GtkStage>();
    return makeHeadlessStage();
}

} // namespace demo

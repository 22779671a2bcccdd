#pragma once
// Where the demo runs: a screen to show windows on, a pointer and keyboard to drive them, a clock
// and a camera. makeStage() is the one place that picks it.
#include "platform/ui/Types.h"

#include <memory>
#include <string>

namespace demo {

class DemoStage {
public:
    virtual ~DemoStage() = default;
    virtual void moveMouse(platform::ui::Point screenPoint) = 0;
    virtual void pressMouse() = 0;
    virtual void releaseMouse() = 0;
    // Text as typed (UTF-8).
    virtual void typeText(const std::string& utf8) = 0;
    // Lets `ms` of the stage's clock pass, running timers due on the way.
    virtual void wait(unsigned ms) = 0;
    // Saves what the screen shows as a PNG file; false when it cannot.
    virtual bool snapshot(const std::string& path) = 0;
};

// The stage for this run, with its own desktop made current: the real display when one can be
// opened (platform::present::gtk::useDisplay()), else the headless screen.
std::unique_ptr<DemoStage> makeStage();
// The headless screen's stage.
std::unique_ptr<DemoStage> makeHeadlessStage();

} // namespace demo

#pragma once
// The updater's one window: a 375 x 38 layered strip at (50, 50) with the status text and the
// download percentage, hidden until a complete file is ready to install. UI thread only.
#include "base/Text.h"
#include "platform/ui/Types.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"

namespace updater {

class UpdateWindow {
public:
    // Builds the window, hidden, on the current desktop.
    UpdateWindow();

    void show() const;
    // The status text ("编辑框2").
    void setStatus(const base::Text& text) const;
    // The percentage label ("标签1").
    void setPercentage(const base::Text& text) const;

    platform::ui::Window handle() const { return m_form.Handle(); }

    // The back picture: 350 x 38 pixels, stretched over the window.
    static base::ByteSet backImagePng();

private:
    skin::PngForm m_form;
    skin::PngEdit m_status;
    platform::ui::Window m_percentage;
};

} // namespace updater

#pragma once
// The updater's one window: a 375 x 38 layered strip at (50, 50) with the status text and the
// download's progress, hidden until a complete file is ready to install. UI thread only.
#include "base/Text.h"
#include "platform/ui/Types.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"

#include <optional>

namespace updater {

class UpdateWindow {
public:
    // Builds the window, hidden, on the current desktop.
    UpdateWindow();
    ~UpdateWindow();
    UpdateWindow(const UpdateWindow&) = delete;
    UpdateWindow& operator=(const UpdateWindow&) = delete;

    void show() const;
    // The status text ("编辑框2").
    void setStatus(const base::Text& text) const;
    // The download's progress: the percentage label ("标签1") and, since a layered window shows
    // only its picture, a slim bar and the percentage drawn into the back picture.
    void setProgress(unsigned percent);

    platform::ui::Window handle() const { return m_form.Handle(); }

    // The back picture: 350 x 38 pixels, stretched over the window; with a progress bar and its
    // percentage when `percent` is given.
    static base::ByteSet backImagePng(std::optional<unsigned> percent = std::nullopt);

private:
    skin::PngForm m_form;
    skin::PngEdit m_status;
    platform::ui::Window m_percentage;
    platform::gfx::ImageHandle m_backImage { 0 };
};

} // namespace updater

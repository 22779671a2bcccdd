#pragma once
// The tray icon of a program without a display: keeps what it was given, and tests click it.
#include "platform/desktop/TrayIcon.h"

namespace platform::desktop {

class RecordingTrayIcon : public TrayIcon {
public:
    void setTip(const base::Text& tip) override { m_tip = tip; }
    void setIcon(const gfx::Surface& picture) override;
    // Always true: the stand-in is always there to be clicked.
    bool isShown() const override { return true; }

    // The tip text last set (GBK).
    const base::Text& tip() const { return m_tip; }
    // The picture last set; empty before the first.
    const gfx::Surface& icon() const { return m_icon; }
    // Fires the left-button or right-button event as a real release over the icon would.
    void releaseLeftButton() const;
    void releaseRightButton() const;

private:
    base::Text m_tip;
    gfx::Surface m_icon;
};

} // namespace platform::desktop

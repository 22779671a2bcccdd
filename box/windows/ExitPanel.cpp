/*
 * An exit confirmation panel. On creation it sets its background and its two button pictures, then
 * places itself either at the screen's lower right or beside the bar. 按钮1 exits the box, and 按钮2
 * hides the panel.
 */
#include "box/windows/ExitPanel.h"

#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"
#include "platform/ui/Painting.h"

namespace box {

// The confirm and cancel pictures are shared with the other exit panel and the screenshot dialog.
constexpr std::string_view kConfirmNormal = "exitpanel_button1_normal.png";
constexpr std::string_view kConfirmOver = "exitpanel_button1_over.png";
constexpr std::string_view kCancelNormal = "exitpanel_button2_normal.png";
constexpr std::string_view kCancelOver = "exitpanel_button2_over.png";

ExitPanel::ExitPanel(BoxShell& shell, const WindowTemplate& layout, Place place)
    : BoxWindow(shell, layout)
    , m_place(place)
{
}

void ExitPanel::created()
{
    setBackground("exitpanel_back.png");
    setButtonPictures("按钮1", kConfirmNormal, kConfirmOver);
    setButtonPictures("按钮2", kCancelNormal, kCancelOver);
    // The panel's own size is read after the pictures are set and is used to place it.
    const Rect panel = rect();
    if (m_place == Place::ScreenCorner) {
        const platform::ui::Size screen = platform::ui::screenSize();
        // The right edge is flush with the screen and the bottom sits 50 pixels above the screen's
        // foot. For example, a 200 x 100 panel on a 1920 x 1080 screen goes to (1720, 930).
        moveTo({ screen.width - panel.width(), screen.height - 50 - panel.height() });
    } else if (const BoxWindow* bar = shell().window("MainBar")) {
        moveTo(besideBar(bar->rect(), 10));
    }
}

void ExitPanel::clicked(std::string_view control)
{
    if (control == "按钮1")
        shell().ExitBox();
    else if (control == "按钮2")
        hide();
}

} // namespace box

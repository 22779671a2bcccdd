#pragma once
// The strips, small panels and dialogs that pop up beside the bar or on the desktop.
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Style.h"

#include <string_view>

namespace assetgen {

// Which way a switch button shows its setting.
enum class SwitchState { On, Off };

class StripPictures {
public:
    // A 350 x 65 strip back hung beside the bar (settings, account), plain glass.
    static Surface stripBack();
    // An exit confirmation, 350 x 65, with the question over the two buttons: AttachedLeft for the
    // one hung on the bar, Floating for the one over the tray.
    static Surface exitBack(GlassEdge edge);
    // A `width` x 26 settings switch: its caption and a small on/off toggle at the right.
    static Surface switchButton(std::string_view caption, int width, SwitchState state, ButtonLook look);
    // A `width` x 26 settings button with a caption only.
    static Surface plainButton(std::string_view caption, int width, ButtonLook look);
    // The 50 x 25 confirm (accent) and cancel (glass) buttons of the exit panels and the dialog.
    static Surface confirmButton(ButtonLook look);
    static Surface cancelButton(ButtonLook look);
    // The 18 x 11 sign-out button of the account strip.
    static Surface signOutButton();
    // The 315 x 65 account card: key colour everywhere but a thin rule between its two lines.
    static Surface accountCard();
    // The 350 x 38 notice bubble.
    static Surface noticeBubble();
    // The 462 x 123 screenshot dialog with its sunken text field at (11, 56), 437 x 25.
    static Surface screenshotDialog();
    // The 52 x 52 frame around the 50 x 50 account picture: a one-pixel opaque border.
    static Surface avatarFrame();
};

} // namespace assetgen

#pragma once
// The account's picture over the bar's user button, in a frame. While it shows the loading picture
// (a sign-in runs, or none has yet) its hover and click do nothing.
#include "box/shell/PictureStore.h"
#include "box/windows/BoxWindow.h"

namespace box {

class AvatarWindow final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;
    ~AvatarWindow() override;
    AvatarWindow(const AvatarWindow&) = delete;
    AvatarWindow& operator=(const AvatarWindow&) = delete;

    // Shows the window over the bar's user button, above the bar.
    void showOverBar();
    // The loading picture; the avatar counts as not signed in.
    void showLoading();
    // The account's picture from its bytes (the empty picture when they are empty or do not decode).
    void showPicture(const base::ByteSet& bytes);

private:
    void created() override;
    void mouseMoved(Point client) override;
    void controlPressed(std::string_view control) override;

    void dropAccountPicture();

    bool m_loading { true };
    ImageHandle m_accountPicture {}; // owned; the form draws it
};

} // namespace box

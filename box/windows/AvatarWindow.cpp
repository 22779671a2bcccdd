/*
 * Shows the account picture in a frame over the bar. It switches between a loading picture and a
 * picture decoded from bytes, and it owns the decoded image until the image is replaced or the
 * window is destroyed. Hovering the frame, or the picture once it has loaded, hides the other
 * panels and shows the account strip and card. Pressing the loaded picture opens the account's
 * page. created places the window, sets the frame and starts in the loading state.
 */
#include "box/windows/AvatarWindow.h"

#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Windows.h"
#include "platform/ui/Shell.h"
#include "skin/ControlModule.h"
#include "skin/PngControl.h"
#include "skin/PropertyNames.h"

namespace box {
namespace {

namespace ui = platform::ui;
constexpr std::string_view kPicture = "头像";
constexpr std::string_view kFrame = "边框";

// The layered form draws the picture of a child marked as a picture; the image must outlive it there.
void setPicture(Window control, ImageHandle image)
{
    const skin::PngControl picture(control);
    picture.SetProperty(skin::kTypeProperty, skin::kPictureType);
    picture.SetProperty(skin::kBackTypeProperty, 1); // stretched over the control
    picture.SetProperty(skin::kBackImageProperty, static_cast<std::int32_t>(image));
}

} // namespace

void AvatarWindow::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(avatarPlace(bar->rect()));
    setPicture(control(kFrame), shell().pictures().picture("avatarwindow_frame.png"));
    showLoading();
}

void AvatarWindow::showOverBar()
{
    show();
    // The bar comes to the top whenever it docks again; the picture must stay over its button.
    ui::setWindowPos(handle(), ui::ZOrder::TopMost, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE);
}

void AvatarWindow::showLoading()
{
    m_loading = true;
    setPicture(control(kPicture), shell().pictures().picture("playerwindow_loading.gif"));
    // The control is pointed at the loading image before the old account image is removed, so the
    // form never holds a removed handle.
    dropAccountPicture();
    recompose();
}

void AvatarWindow::showPicture(const base::ByteSet& bytes)
{
    m_loading = false;
    // Empty bytes give the empty handle without trying to decode. dropAccountPicture later treats
    // an empty handle as nothing to remove.
    const ImageHandle image = bytes.empty() ? ImageHandle {} : skin::LoadImageFromBytes(bytes);
    setPicture(control(kPicture), image);
    dropAccountPicture();
    // The new image is kept so it can be removed on the next change or in the destructor.
    m_accountPicture = image;
    recompose();
}

AvatarWindow::~AvatarWindow()
{
    dropAccountPicture();
}

void AvatarWindow::dropAccountPicture()
{
    if (m_accountPicture)
        platform::gfx::ImageTable::remove(m_accountPicture);
    m_accountPicture = {};
}

void AvatarWindow::mouseMoved(Point client)
{
    const Window under = controlAt(client);
    // The control under the cursor is mapped to one of the two names. No control, or any other
    // control, becomes the empty name.
    const std::string_view control = under == this->control(kFrame) ? kFrame : under == this->control(kPicture) ? kPicture : "";
    // The frame always passes. The picture passes only once loaded, so hovering the picture during
    // loading returns here.
    if (control != kFrame && (control != kPicture || m_loading))
        return;
    for (std::string_view name : { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "ExitPanel", "SettingsStrip" })
        shell().hide(name);
    shell().show("AccountStrip");
    shell().show("AccountCard");
}

void AvatarWindow::controlPressed(std::string_view control)
{
    if (control != kPicture || m_loading)
        return;
    // The address is the site, a slash and the account id.
    ui::openInBrowser(shell().account().setup().microblogSite + "/" + shell().account().accountId());
}

} // namespace box

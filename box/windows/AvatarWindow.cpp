#include "box/windows/AvatarWindow.h"

#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Shell.h"
#include "skin/ControlModule.h"

namespace box {
namespace {

namespace ui = platform::ui;
constexpr std::string_view kPicture = "头像";
constexpr std::string_view kFrame = "边框";

void setPicture(Window control, ImageHandle image)
{
    const platform::gfx::Image shown = platform::gfx::ImageTable::find(image);
    ui::sendMessage(control, ui::PCM_SETIMAGE, 0, image ? reinterpret_cast<LParam>(&shown) : 0);
}

} // namespace

void AvatarWindow::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(avatarPlace(bar->rect()));
    setPicture(control(kFrame), shell().pictures().picture("avatarwindow_frame.png"));
    showLoading();
}

void AvatarWindow::showLoading()
{
    m_loading = true;
    setPicture(control(kPicture), shell().pictures().picture("playerwindow_loading.gif"));
    ui::sendMessage(control(kPicture), ui::PCM_SETANIMATE, 1);
}

void AvatarWindow::showPicture(const base::ByteSet& bytes)
{
    m_loading = false;
    const ImageHandle image = bytes.empty() ? ImageHandle {} : skin::LoadImageFromBytes(bytes);
    setPicture(control(kPicture), image); // the control keeps its own copy
    if (image)
        platform::gfx::ImageTable::remove(image);
}

void AvatarWindow::mouseMoved(Point client)
{
    const Window under = controlAt(client);
    const std::string_view control = under == this->control(kFrame) ? kFrame : under == this->control(kPicture) ? kPicture : "";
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
    ui::openInBrowser(shell().account().setup().microblogSite + "/" + shell().account().accountId());
}

} // namespace box

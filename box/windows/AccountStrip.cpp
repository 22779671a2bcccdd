/*
 * A strip beside the bar that signs the account out on its 按钮1 and hides itself and the account
 * card once the cursor reaches its top or bottom edge. fillAccountCard copies an account record's
 * fields into the card's labels.
 */
#include "box/windows/AccountStrip.h"

#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"

namespace box {
namespace {
// The strip closes when the cursor reaches its top or bottom edge.
constexpr int kTopEdge = 1;
constexpr int kBottomEdge = 60;
} // namespace

void AccountStrip::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(besideBar(bar->rect(), 20));
}

void AccountStrip::clicked(std::string_view control)
{
    if (control == "按钮1")
        shell().account().SignOut();
}

void AccountStrip::mouseMoved(Point client)
{
    // The strip stays open only for rows strictly between the edges. For example, y = 30 returns,
    // while y = 1 or y = 60 hides the strip and the card.
    if (client.y > kTopEdge && client.y < kBottomEdge)
        return;
    hide();
    shell().hide("AccountCard");
}

void fillAccountCard(BoxWindow& card, const AccountRecord& account)
{
    card.setControlText("微博名字", account.screenName);
    card.setControlText("地区", account.location);
    card.setControlText("关注", account.friends);
    card.setControlText("粉丝", account.followers);
    card.setControlText("微博", account.statuses);
    // One redraw after all five texts, so the layered card shows them together.
    card.recompose();
}

} // namespace box

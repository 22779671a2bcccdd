#pragma once
// The strip beside the bar under the account card, with the sign-out button; the card itself is
// filled from the account.
#include "box/signin/AccountRecord.h"
#include "box/windows/BoxWindow.h"

namespace box {

class AccountStrip final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;

private:
    void created() override;
    void clicked(std::string_view control) override;
    void mouseMoved(Point client) override;
};

// Puts the account's name, place and numbers into the card's labels.
void fillAccountCard(BoxWindow& card, const AccountRecord& account);

} // namespace box

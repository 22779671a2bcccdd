/*
 * Tests the timing of the notice bubble under simulated time. ShowNotice shows the bubble 1000 ms
 * after the call and hides it 4000 ms later. A second call before the bubble appears replaces the
 * text and restarts the delay, and a call while it is showing hides it and starts over. SetUp
 * waits until the start-up greeting is gone so each test begins with the bubble hidden.
 */
#include "BoxFixture.h"

using namespace boxtest;

namespace {

class Notice : public BoxTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shell.start());
        screen.advance(6000); // the greeting has come and gone
        ASSERT_FALSE(shell.isVisible("NoticeBubble"));
    }
    base::Text shownText() const { return shell.window("NoticeBubble")->controlText("编辑框1"); }
};

TEST_F(Notice, AppearsAfterASecondForFourSeconds)
{
    // The bubble appears at exactly 1000 ms and goes at 1000 + 4000 = 5000 ms; the 5000 ms that
    // follow show that it does not come back.
    shell.ShowNotice("one"_gbk);
    screen.advance(999);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
    screen.advance(1);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    screen.advance(3999);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    screen.advance(1);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
    // The tick count is back to 0 once the bubble hides.
    EXPECT_EQ(shell.state().noticeTicks, 0);
    screen.advance(5000);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
}

TEST_F(Notice, TwoWithinASecondShowOnlyTheSecondForTheFullTime)
{
    shell.ShowNotice("first"_gbk);
    screen.advance(600);
    // The second call, 600 ms after the first, starts its own 1000 ms wait, so the bubble is still
    // hidden 999 ms later.
    shell.ShowNotice("second"_gbk);
    EXPECT_EQ(shownText(), "second");
    screen.advance(999);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
    screen.advance(1);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    screen.advance(3999);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    EXPECT_EQ(shownText(), "second");
    screen.advance(1);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
}

TEST_F(Notice, ANewNoticeWhileShowingHidesAndRestartsTheCount)
{
    shell.ShowNotice("first"_gbk);
    screen.advance(3000);
    ASSERT_TRUE(shell.isVisible("NoticeBubble"));
    shell.ShowNotice("second"_gbk);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
    // From the second call, 1000 ms of delay plus 4000 ms shown ends at 5000 ms.
    screen.advance(4999);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    screen.advance(1);
    EXPECT_FALSE(shell.isVisible("NoticeBubble"));
}

} // namespace

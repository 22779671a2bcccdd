// Focus, activation, keys, committed text and the caret.
#include "UiFixture.h"

#include "base/GbkLiteral.h"

using KeyboardTest = UiTest;

TEST_F(KeyboardTest, FocusMovesWithKillBeforeSetAndEachNamesTheOther)
{
    const ui::Window top = topLevel();
    const ui::Window a = child(top, "Recorder", 0, 0, 20, 20);
    const ui::Window b = child(top, "Recorder", 30, 0, 20, 20);
    ui::setFocus(a);
    // Cleared so that only the messages of the move from a to b are inspected.
    receivedLog().clear();
    // setFocus answers with the window that held the focus before.
    EXPECT_EQ(ui::setFocus(b), a);
    std::vector<Received> focus;
    // Only the two focus messages are kept, so their order can be checked on its own.
    for (const Received& entry : receivedLog())
        if (entry.message == ui::WM_SETFOCUS || entry.message == ui::WM_KILLFOCUS)
            focus.push_back(entry);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].message, ui::WM_KILLFOCUS);
    EXPECT_EQ(focus[0].window, a);
    // Each message's wParam names the other window: the window losing focus is told which gains
    // it, and the window gaining it is told which lost it.
    EXPECT_EQ(focus[0].wParam, b.value);
    EXPECT_EQ(focus[1].message, ui::WM_SETFOCUS);
    EXPECT_EQ(focus[1].window, b);
    EXPECT_EQ(focus[1].wParam, a.value);
    EXPECT_EQ(ui::getFocus(), b);

    // Hiding the holder takes the focus away, with its message.
    receivedLog().clear();
    ui::showWindow(b, ui::SW_HIDE);
    EXPECT_FALSE(ui::getFocus());
    EXPECT_EQ(received(ui::WM_KILLFOCUS, b).size(), 1u);
}

TEST_F(KeyboardTest, ClickingATopLevelActivatesItAndKeysGoToTheFocus)
{
    const ui::Window first = topLevel(0, 0, 100, 100);
    const ui::Window second = topLevel(200, 0, 100, 100);
    // The window created last is the active one.
    EXPECT_EQ(ui::getActiveWindow(), second);
    // The point (50, 50) lies inside first, which spans 0..100, and not inside second at 200..300.
    screen.click({ 50, 50 });
    EXPECT_EQ(ui::getActiveWindow(), first);
    EXPECT_EQ(ui::getFocus(), first);
    // The back of the stacking order is the topmost window.
    EXPECT_EQ(screen.stackingOrder().back(), first);
    const auto activations = received(ui::WM_ACTIVATE);
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(activations.back().window, first);
    // WA_CLICKACTIVE marks an activation caused by the mouse.
    EXPECT_EQ(activations.back().wParam, ui::WA_CLICKACTIVE);

    receivedLog().clear();
    // A tap is one key-down and one key-up, both sent to the focused window.
    screen.tapKey(ui::VK_LEFT);
    ASSERT_EQ(received(ui::WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(received(ui::WM_KEYDOWN)[0].window, first);
    EXPECT_EQ(received(ui::WM_KEYDOWN)[0].wParam, ui::VK_LEFT);
    EXPECT_EQ(received(ui::WM_KEYUP).size(), 1u);
}

TEST_F(KeyboardTest, CommittedTextArrivesAsSingleAndDoubleByteCharacters)
{
    const ui::Window top = topLevel();
    ui::setFocus(top);
    receivedLog().clear();
    // Text arrives as UTF-8. A single-byte character comes as a WM_CHAR, and a double-byte GBK
    // character as one WM_IME_CHAR.
    screen.typeText("a中");
    ASSERT_EQ(received(ui::WM_CHAR).size(), 1u);
    EXPECT_EQ(received(ui::WM_CHAR)[0].wParam, static_cast<ui::WParam>('a'));
    ASSERT_EQ(received(ui::WM_IME_CHAR).size(), 1u);
    const base::Text& zhong = "中"_gbk;
    // The lead byte goes in the high byte of wParam and the trail byte in the low byte.
    const ui::WParam expected = (static_cast<unsigned char>(zhong[0]) << 8) | static_cast<unsigned char>(zhong[1]);
    EXPECT_EQ(received(ui::WM_IME_CHAR)[0].wParam, expected);

    // Bytes that are not UTF-8 and characters GBK lacks are dropped, not garbled.
    receivedLog().clear();
    screen.typeText(std::string("\xFF") + "😀" + "b");
    // Only b survives the invalid byte and the character GBK lacks, arriving as the one WM_CHAR.
    ASSERT_EQ(received(ui::WM_CHAR).size(), 1u);
    EXPECT_EQ(received(ui::WM_CHAR)[0].wParam, static_cast<ui::WParam>('b'));
    EXPECT_TRUE(received(ui::WM_IME_CHAR).empty());
}

TEST_F(KeyboardTest, CaretBelongsToOneWindowAndKeepsItsPosition)
{
    const ui::Window top = topLevel();
    const ui::Window other = child(top, "Recorder", 0, 0, 20, 20);
    // No caret exists yet, so there is nothing to position.
    EXPECT_FALSE(ui::setCaretPos(3, 4));
    EXPECT_TRUE(ui::createCaret(top, 1, 12));
    EXPECT_TRUE(ui::setCaretPos(3, 4));
    EXPECT_EQ(ui::getCaretPos(), (ui::Point { 3, 4 }));
    EXPECT_EQ(ui::getCaretOwner(), top);
    // Only the caret's owner may show it.
    EXPECT_FALSE(ui::showCaret(other));
    // Creating a caret for another window moves the single caret there and resets its position to
    // (0, 0).
    EXPECT_TRUE(ui::createCaret(other, 1, 12));
    EXPECT_EQ(ui::getCaretPos(), (ui::Point { 0, 0 }));
    ui::destroyWindow(other);
    // Destroying the owner leaves the caret with no owner.
    EXPECT_FALSE(ui::getCaretOwner());
    EXPECT_EQ(ui::getCaretPos(), (ui::Point { 0, 0 }));
}

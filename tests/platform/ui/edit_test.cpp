// The built-in Edit and its text buffer: typing, selection, clipboard and EN_CHANGE.
#include "UiFixture.h"

#include "base/GbkLiteral.h"
#include "platform/ui/EditBuffer.h"

namespace {

// One row of the caret-stepping table: the text, the caret offset asked for, and the offsets
// expected after one step left and one step right. Offsets count bytes, not characters.
struct BufferCase {
    const char* name;
    base::Text text;
    std::size_t caret;
    std::size_t expectedLeft;
    std::size_t expectedRight;
};

} // namespace

TEST(EditBufferTest, CaretStepsOverWholeDoubleByteCharacters)
{
    // In bytes, a sits at 0, the two double-byte characters at 1–2 and 3–4, and b at 5, so the
    // text is 6 bytes long.
    const base::Text mixed = "a" + "中文"_gbk + "b"; // a, two 2-byte characters, b
    // A caret asked for inside a character moves to that character's start. Offset 2 becomes 1, so
    // a left step reaches 0 and a right step jumps the whole 2-byte character to 3. Offset 99
    // clamps to the end, 6.
    const BufferCase cases[] = {
        { "start", mixed, 0, 0, 1 },
        { "after a", mixed, 1, 0, 3 },
        { "between the two", mixed, 3, 1, 5 },
        { "inside a character snaps back", mixed, 2, 0, 3 },
        { "end", mixed, 6, 5, 6 },
        { "past the end", mixed, 99, 5, 6 },
    };
    for (const BufferCase& c : cases) {
        ui::EditBuffer buffer;
        buffer.setText(c.text);
        buffer.moveCaret(c.caret, false);
        // The copy lets the left step and the right step start from the same caret.
        ui::EditBuffer right = buffer;
        buffer.moveLeft(false);
        right.moveRight(false);
        EXPECT_EQ(buffer.caret(), c.expectedLeft) << c.name;
        EXPECT_EQ(right.caret(), c.expectedRight) << c.name;
    }
}

TEST(EditBufferTest, LimitCutsInsertedTextAtACharacterBoundary)
{
    ui::EditBuffer buffer;
    buffer.setText("ab");
    buffer.moveCaret(2, false);
    // The limit counts total bytes: the 2 held plus 2 for the first character make 4, and the
    // second character would make 6. Only the first goes in, and the call still reports success.
    EXPECT_TRUE(buffer.replaceSelection("中文"_gbk, 5)); // room for 3 bytes: one character only
    EXPECT_EQ(buffer.text(), "ab" + "中"_gbk);
    // At 4 bytes with a limit of 4 there is no room, so nothing is inserted and false comes back.
    EXPECT_FALSE(buffer.replaceSelection("x", 4));
    buffer.select(0, 2);
    EXPECT_TRUE(buffer.replaceSelection("xyz", 5)); // the selection's room counts
    // Replacing the 2 selected bytes frees them: 4 − 2 + 3 = 5 fits the limit. The caret then sits
    // right after the inserted text, at 3.
    EXPECT_EQ(buffer.text(), "xyz" + "中"_gbk);
    EXPECT_EQ(buffer.caret(), 3u);
    buffer.moveCaret(5, false);
    // From the end, one backspace removes the whole 2-byte character, not a single byte of it.
    // Deleting forward at the end has nothing to remove and returns false.
    EXPECT_TRUE(buffer.deleteBackward());
    EXPECT_EQ(buffer.text(), "xyz");
    EXPECT_FALSE(buffer.deleteForward());
}

// Each test gets a 300×100 top-level holding one bordered Edit with id 5, focused before the test
// body runs.
class EditTest : public UiTest {
protected:
    // The members are initialised before this body runs, so the Edit already exists to take the
    // focus. Clearing the log afterwards keeps focus and creation messages out of the counts.
    EditTest()
    {
        ui::setFocus(edit);
        receivedLog().clear();
    }

    // Counts the EN_CHANGE notifications the Edit sent its parent. The notification code sits in
    // the high word of wParam, which is why wParam is cast so that hiWord can read it.
    std::size_t changes()
    {
        std::size_t count = 0;
        for (const Received& entry : received(ui::WM_COMMAND, top))
            if (ui::hiWord(static_cast<ui::LParam>(entry.wParam)) == ui::EN_CHANGE)
                ++count;
        return count;
    }

    // Holds Ctrl down around one key tap, giving shortcuts such as Ctrl+A.
    void withControl(ui::WParam key)
    {
        screen.pressKey(ui::VK_CONTROL);
        screen.tapKey(key);
        screen.releaseKey(ui::VK_CONTROL);
    }

    // EM_GETSEL answers with the selection start in the low word and the end in the high word.
    std::pair<int, int> selection()
    {
        const ui::LResult packed = ui::sendMessage(edit, ui::EM_GETSEL);
        return { ui::loWord(packed), ui::hiWord(packed) };
    }

    ui::Window top = topLevel(0, 0, 300, 100);
    // Declared after top because its initialiser makes top its parent.
    ui::Window edit = child(top, "Edit", 10, 10, 200, 24, 5, ui::WS_BORDER);
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndReportsEachChange)
{
    screen.typeText("hello");
    screen.tapKey(ui::VK_LEFT);
    screen.tapKey(ui::VK_LEFT);
    screen.typeText("中");
    EXPECT_EQ(ui::getWindowText(edit), "hel" + "中"_gbk + "lo");
    // Five letters and one double-byte character make six insertions, each reported once.
    EXPECT_EQ(changes(), 6u);
    // The caret sits after the inserted character, so backspace removes it and delete removes the
    // l that follows.
    screen.tapKey(ui::VK_BACK);
    screen.tapKey(ui::VK_DELETE);
    EXPECT_EQ(ui::getWindowText(edit), "helo");
    EXPECT_EQ(changes(), 8u);
    // Moving the caret changes nothing to report.
    screen.tapKey(ui::VK_HOME);
    // At offset 0 backspace has nothing to delete, so no change is reported.
    screen.tapKey(ui::VK_BACK);
    EXPECT_EQ(changes(), 8u);
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    ui::setWindowText(edit, "abcdef");
    screen.tapKey(ui::VK_END);
    screen.pressKey(ui::VK_SHIFT);
    screen.tapKey(ui::VK_LEFT);
    screen.tapKey(ui::VK_LEFT);
    screen.releaseKey(ui::VK_SHIFT);
    // End puts the caret at 6, and two shifted left steps extend the selection to 4..6.
    EXPECT_EQ(selection(), std::make_pair(4, 6));
    screen.typeText("X");
    EXPECT_EQ(ui::getWindowText(edit), "abcdX");
    // An end of −1 selects to the end of the text, so the selection runs to its 5th byte.
    ui::sendMessage(edit, ui::EM_SETSEL, 1, -1);
    EXPECT_EQ(selection(), std::make_pair(1, 5));
}

TEST_F(EditTest, CutAndPasteGoThroughTheSharedClipboard)
{
    const ui::Window other = child(top, "Edit", 10, 50, 200, 24, 6);
    ui::setWindowText(edit, "copy me");
    // Ctrl+A selects everything and Ctrl+X cuts it to the clipboard.
    withControl('A');
    withControl('X');
    EXPECT_EQ(ui::getWindowText(edit), "");
    EXPECT_EQ(ui::getClipboardText(), "copy me");
    ui::setFocus(other);
    withControl('V');
    // The keyboard paste and the WM_PASTE message each insert the clipboard once, hence the
    // doubled text.
    ui::sendMessage(other, ui::WM_PASTE);
    EXPECT_EQ(ui::getWindowText(other), "copy mecopy me");

    ui::sendMessage(other, ui::EM_SETSEL, 0, 4);
    ui::sendMessage(other, ui::WM_CUT);
    EXPECT_EQ(ui::getClipboardText(), "copy");
    EXPECT_EQ(ui::getWindowText(other), " mecopy me");
}

TEST_F(EditTest, ReadOnlyLimitedAndPasswordEditsKeepTheirRules)
{
    ui::setWindowText(edit, "fixed");
    ui::sendMessage(edit, ui::EM_SETREADONLY, 1);
    // The count is taken after the read-only switch, so only edits attempted afterwards would add
    // to it.
    const std::size_t before = changes();
    screen.typeText("x");
    screen.tapKey(ui::VK_BACK);
    ui::sendMessage(edit, ui::WM_PASTE);
    EXPECT_EQ(ui::getWindowText(edit), "fixed");
    EXPECT_EQ(changes(), before);

    const ui::Window limited = child(top, "Edit", 10, 50, 100, 24, 7);
    // A limit of 3 bytes cuts the typed text at "abc".
    ui::sendMessage(limited, ui::EM_LIMITTEXT, 3);
    ui::setFocus(limited);
    screen.typeText("abcdef");
    EXPECT_EQ(ui::getWindowText(limited), "abc");

    // A password is never copied out.
    const ui::Window secret = child(top, "Edit", 120, 50, 100, 24, 8, ui::ES_PASSWORD, "hunter2");
    ui::setClipboardText("before");
    // The whole text is selected so that a copy or a cut would have something to take.
    ui::sendMessage(secret, ui::EM_SETSEL, 0, -1);
    ui::sendMessage(secret, ui::WM_COPY);
    ui::sendMessage(secret, ui::WM_CUT);
    EXPECT_EQ(ui::getClipboardText(), "before");
    EXPECT_EQ(ui::getWindowText(secret), "hunter2");
}

TEST_F(EditTest, ClickPlacesTheCaretAndFocusGivesTheEditACaret)
{
    ui::setWindowText(edit, "abcdefgh");
    const ui::Window other = child(top, "Button", 250, 10, 40, 24);
    ui::setFocus(other);
    EXPECT_NE(ui::getCaretOwner(), edit);
    // The Edit starts at x 10 and is 200 wide, so x 12 lies before its first letter and x 205 lies
    // past the text but still inside the control.
    screen.click({ 12, 20 }); // left of the first letter
    EXPECT_EQ(ui::getFocus(), edit);
    EXPECT_EQ(ui::getCaretOwner(), edit);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    screen.click({ 205, 20 }); // past the last letter
    EXPECT_EQ(selection(), std::make_pair(8, 8));
    // Kept to show that Home moves the caret on screen as well as in the buffer.
    const ui::Point caretAtEnd = ui::getCaretPos();
    screen.tapKey(ui::VK_HOME);
    EXPECT_LT(ui::getCaretPos().x, caretAtEnd.x);

    // Dragging selects.
    screen.moveMouse({ 12, 20 });
    // Pressing at the start and releasing past the end selects all 8 letters.
    screen.pressMouse();
    screen.moveMouse({ 205, 20 });
    screen.releaseMouse();
    EXPECT_EQ(selection(), std::make_pair(0, 8));
}

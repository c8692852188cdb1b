/*
 * Tests for TEditLetCh, a line edit that accepts only characters from a settable set, upper-cases
 * what is typed and holds at most a set number of characters. Each test builds a fresh edit, sets
 * the character set and count before the text, then checks the shown text, the changed signal, or
 * the edit commands reached through AsEditCommandTarget. The shared helpers Type, PlaceCaret and
 * EditLetInWindow come from edit_let_fixture.h.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include "components/edit_let_ch.h"
#include "edit_let_fixture.h"

// A full field scrolls when typed at its end and overwrites inside it. For example, "5678" in a
// four-character field with the caret at 4 takes '9' as "6789", but with the caret at 2 it gives
// "5698".
TEST(TEditLetCh, KeySequences)
{
    // A zero character string or count is never used here. Every row sets both before the text, so
    // the filter cuts the start text to them.
    const struct {
        const char* name;
        const char* chars;
        quint32 count;
        bool notSpace;
        const char* start;
        // A full field does not let the selection be replaced. The "full field ignores a
        // selection" row keeps "56" and pushes out its end, giving "96".
        int caret; // -1: select all
        const char* keys; // '<' is Backspace
        const char* expected;
    } table[] = {
        {"lower case is upper-cased", "1234567890ABCD*#", 2, false, "", 0, "b", "B"},
        {"letters outside the set do nothing", "1234567890ABCD*#", 2, false, "1", 1, "E", "1"},
        {"full field scrolls at its end", "1234567890", 4, false, "5678", 4, "9", "6789"},
        {"full field: caret inside replaces", "1234567890", 4, false, "5678", 2, "9", "5698"},
        {"full field: caret at start replaces", "1234567890", 4, false, "5678", 0, "9", "9678"},
        {"short field inserts", "1234567890", 4, false, "56", 1, "9", "596"},
        {"short field replaces a selection", "1234567890", 4, false, "56", -1, "9", "9"},
        {"full field ignores a selection", "1234567890", 2, false, "56", -1, "9", "96"},
        {"NotSpace keeps a character", "1234567890+", 31, true, "7", 1, "<", "1"},
        {"NotSpace with the text selected", "1234567890+", 31, true, "78", -1, "<", "1"},
        {"NotSpace not needed", "1234567890+", 31, true, "78", 2, "<", "7"},
        {"Backspace may empty", "1234567890+", 31, false, "7", 1, "<", ""},
        {"Backspace at the start", "1234567890+", 31, false, "78", 0, "<", "78"},
        {"phone letters do nothing", "1234567890+", 31, false, "", 0, "+12a b", "+12"},
        {"phone holds at most 31", "1234567890+", 31, false, "1234567890123456789012345678901", 31, "9",
         "2345678901234567890123456789019"},
        {"one-character field", "1234567890ABCD*#", 1, false, "5", 1, "*", "*"},
    };
    // The order matters. The count and set must be in place before setText so the start text is
    // filtered, and NotSpace must be set before the caret is placed.
    for (const auto& c : table) {
        TEditLetCh e;
        e.SetCharString(c.chars);
        e.SetCharCount(c.count);
        e.setText(c.start);
        e.SetNotSpace(c.notSpace);
        PlaceCaret(e, c.caret);
        Type(&e, c.keys);
        EXPECT_EQ(e.text().toStdString(), c.expected) << c.name;
    }
}

TEST(TEditLetCh, ChangedEvents)
{
    TEditLetCh e;
    e.setText("1");
    e.setCursorPosition(1);
    QSignalSpy spy(&e, &TCustomEditLetCh::changed);
    // A rejected key still emits changed once with the unchanged text.
    QTest::keyClick(&e, 'E'); // rejected, still reported
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].at(0).toString(), "1");
    spy.clear();
    // An accepted key emits changed twice: once with the text the edit predicts and once after the
    // change filter has run. Both carry "1B" here.
    QTest::keyClick(&e, 'b'); // predicted text, then the filter's
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0].at(0).toString(), "1B");
    EXPECT_EQ(spy[1].at(0).toString(), "1B");
    spy.clear();
    QTest::keyClick(&e, '5'); // full field scrolls
    EXPECT_EQ(e.text(), "B5");
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).toString(), "B5");
    // With the block on, neither typing nor setText emits changed. setText still replaces the text
    // completely, without filtering it against the old content.
    e.setBlockChang(true);
    spy.clear();
    QTest::keyClick(&e, '7');
    e.setText("12");
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(e.text(), "12");
}

TEST(TEditLetCh, ChangeFilter)
{
    TEditLetCh e;
    e.SetCharString("1234567890");
    e.SetCharCount(4);
    QSignalSpy spy(&e, &TCustomEditLetCh::changed);
    // setText drops characters outside the set, then cuts to the count. "12ab345" loses "ab",
    // leaving "12345", which is cut to "1234". One changed signal is emitted with the result.
    e.setText("12ab345");
    EXPECT_EQ(e.text(), "1234");
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].at(0).toString(), "1234");
    e.SetCharString("1234567890ABCD*#");
    e.setText("ab"); // the filter does not upper-case
    EXPECT_EQ(e.text(), "");
    e.setText("");
    // Pasting goes through the same filter: 'x' and 'd' are dropped, leaving "9*#".
    QGuiApplication::clipboard()->setText("x9*#d");
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), "9*#");
}

TEST(TEditLetCh, Setters)
{
    TEditLetCh e;
    e.SetCharString("1234567890ABCD");
    e.SetCharCount(6);
    e.setText("123456");
    e.setCursorPosition(2);
    // Lowering the count cuts the text from its end but leaves a caret that is still inside it
    // where it was.
    e.SetCharCount(3);
    EXPECT_EQ(e.text(), "123");
    EXPECT_EQ(e.cursorPosition(), 2);
    e.SetCharString("abc1");
    e.setText("ab1");
    e.SetInputUpperCase(true); // upper-cases the text, then the filter runs
    EXPECT_EQ(e.text(), "1");
    e.SetCharString("+5");
    e.setText("");
    // Turning NotSpace on with an empty text puts in the set's first character. The key table
    // shows the same rule: Backspace on "7" gives "1", the first character of "1234567890+".
    e.SetNotSpace(true);
    EXPECT_EQ(e.text(), "+");
    EXPECT_TRUE(CharInStr('5', "0123456789"));
    EXPECT_FALSE(CharInStr('a', "0123456789"));
    EXPECT_FALSE(CharInStr('a', ""));
}

// Committed input-method text is taken key by key, like typing. 'b' is upper-cased and 'e' is
// dropped, just as a typed 'E' is rejected in the key table.
TEST(TEditLetCh, InputMethodTextPassesTheKeyFilter)
{
    TEditLetCh e;
    e.SetCharCount(4);
    QInputMethodEvent ev;
    ev.setCommitString("b1e#");
    QCoreApplication::sendEvent(&e, &ev);
    EXPECT_EQ(e.text(), "B1#");
}

TEST(TEditLetCh, EditCommands)
{
    TEditLetCh e;
    e.SetCharString("1234567890");
    e.SetCharCount(4);
    e.setText("1234");
    EditCommandTarget* t = AsEditCommandTarget(&e);
    ASSERT_NE(t, nullptr);
    e.setSelection(1, 2);
    t->editCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "23");
    // Cut and Delete are expected to leave "0" whenever '0' is in the set, not the remaining
    // characters. They leave an empty field when '0' is not in the set.
    t->editCut();
    EXPECT_EQ(e.text(), "0");
    e.setText("1234");
    t->editDelete();
    EXPECT_EQ(e.text(), "0");
    e.SetCharString("123");
    e.setText("12");
    t->editDelete(); // "0" is not allowed here
    EXPECT_EQ(e.text(), "");
    QGuiApplication::clipboard()->setText("9a9");
    e.SetCharString("1234567890");
    e.setText("11");
    e.setCursorPosition(1);
    // The pasted "9a9" loses its 'a' and is inserted at the caret: "1" + "99" + "1" fits the count
    // of 4. The caret stays at 1.
    t->editPaste();
    EXPECT_EQ(e.text(), "1991");
    EXPECT_EQ(e.cursorPosition(), 1);
}

TEST(TEditLetCh, EventsForEnterArrowsAndFocus)
{
    EditLetInWindow<TEditLetCh> w;
    ASSERT_NO_FATAL_FAILURE(w.show());
    TEditLetCh* e = w.edit;
    w.focusOn(e);
    EXPECT_EQ(w.focus->size(), 1);
    // Key_Enter is the keypad Enter; the digit edit's test uses Key_Return.
    w.pressArrowsAndEnter(Qt::Key_Enter);
    // the Delete key is the edit control's own; the filter reports the result
    QSignalSpy changed(e, &TCustomEditLetCh::changed);
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), "2");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), "2");
    w.focusOn(w.other);
    EXPECT_EQ(w.focus->size(), 2);
}

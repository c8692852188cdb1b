/*
 * Tests for TEditLetNum, a line edit for an unsigned number with a digit count and a minimum and
 * maximum. The same filter runs for typing, setText, paste, input-method text and the edit
 * commands. Each case checks both the shown text and number(), which must always agree with it. An
 * emptied field shows the lower bound, and values above the maximum are clamped to it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include "components/edit_let_num.h"
#include "edit_let_fixture.h"

namespace {

// One row of the key table. The count is the digit count, and min and max are the bounds. minMax
// turns on clamping to both bounds while typing.
struct NumCase {
    const char* name;
    int count;
    quint32 min;
    quint32 max;
    bool minMax;
    const char* start;
    int caret;      // -1: select all
    const char* keys; // '<' stands for Backspace
    const char* expected;
};

// The count and bounds are set before the text so that setText already filters the start text
// against them.
void Prepare(TEditLetNum& e, const NumCase& c)
{
    e.SetNumberCount(c.count);
    e.setMinNumber(c.min);
    e.setMaxNumber(c.max);
    e.setMinMaxEnable(c.minMax);
    e.setText(c.start);
    PlaceCaret(e, c.caret);
}

} // namespace

TEST(TEditLetNum, KeySequences)
{
    // Worked cases. In the max-59 row, "6" then '7' would make 67, so the text becomes 59 even
    // with minMax off. With minMax on and max 255, "25" then '9' would make 259, which is clamped
    // to 255. With min 1 and max 10, '0' typed after "6" gives 10, while '0' typed over the
    // selected "6" gives 0, which is raised to the minimum, 1.
    const NumCase table[] = {
        {"full field scrolls at its end", 2, 0, 100, false, "12", 2, "3", "23"},
        {"digit inside pushes the last out", 2, 0, 100, false, "12", 1, "3", "13"},
        {"digit at the start", 2, 0, 100, false, "12", 0, "3", "31"},
        {"a zero is replaced", 2, 0, 100, false, "0", 1, "5", "5"},
        {"a zero is replaced in a long field", 3, 0, 999, false, "0", 1, "5", "5"},
        {"short field inserts", 3, 0, 999, false, "4", 1, "56", "456"},
        {"then scrolls", 3, 0, 999, false, "456", 3, "7", "567"},
        {"letters do nothing", 2, 0, 100, false, "12", 1, "a-+ ", "12"},
        {"filter clamps to the maximum", 2, 0, 59, false, "6", 1, "7", "59"},
        {"MinMaxEnable clamps while typing", 3, 0, 255, true, "25", 2, "9", "255"},
        {"MinMaxEnable raises to the minimum", 3, 50, 255, true, "100", -1, "3", "50"},
        {"selected count, typing 0 gives the minimum", 2, 1, 10, false, "6", -1, "0", "1"},
        {"0 after a 6 gives 10", 2, 1, 10, false, "6", 1, "0", "10"},
        {"Backspace to empty gives the lower bound", 1, 1, 9, false, "3", 1, "<", "1"},
        {"Backspace at the start does nothing", 2, 0, 100, false, "12", 0, "<", "12"},
        {"Backspace after the first digit", 2, 0, 100, false, "12", 1, "<", "2"},
        {"Backspace at the end", 2, 0, 100, false, "12", 2, "<", "1"},
        {"Backspace removes a selection", 3, 0, 999, false, "123", -1, "<", "0"},
        {"Backspace then typing", 2, 0, 100, false, "47", 2, "<<9", "9"},
        {"one-digit field scrolls", 1, 0, 9, false, "3", 1, "8", "8"},
    };
    for (const NumCase& c : table) {
        TEditLetNum e;
        Prepare(e, c);
        Type(&e, c.keys);
        EXPECT_EQ(e.text().toStdString(), c.expected) << c.name;
        // number() must match the shown text in every row.
        EXPECT_EQ(e.number(), QString(c.expected).toInt()) << c.name;
    }
}

TEST(TEditLetNum, ChangedReportsEveryAcceptedKey)
{
    TEditLetNum e;
    e.setText("12");
    e.setCursorPosition(2);
    QSignalSpy spy(&e, &TCustomEditLetNum::changed);
    QTest::keyClick(&e, '3');
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).toInt(), 23);
    // The scroll keeps the caret where it was: "12" plus '3' at the end gives "23", and the caret
    // stays at 2.
    EXPECT_EQ(e.cursorPosition(), 2);
    spy.clear();
    // Unlike TEditLetCh, a rejected key emits no changed signal here.
    QTest::keyClick(&e, 'x');
    EXPECT_TRUE(spy.isEmpty());
}

TEST(TEditLetNum, NumberFollowsTheShownText)
{
    // "12" with the caret between the digits: typing 2 keeps 12 shown; the
    // number is 12 too, never the 122 that was typed
    TEditLetNum e;
    e.setText("12");
    e.setCursorPosition(1);
    QSignalSpy spy(&e, &TCustomEditLetNum::changed);
    QTest::keyClick(&e, '2');
    EXPECT_EQ(e.text(), "12");
    EXPECT_EQ(e.number(), 12);
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).toInt(), 12);
}

// Leading zeros are dropped after the text is cut to the count. With three digits, "007" gives
// "7". With two digits, "00" remains, which gives "0". An empty text gives the lower bound, and
// twenty nines are cut to "99" before any number is formed.
TEST(TEditLetNum, ChangeFilterOnSetTextAndPaste)
{
    const struct {
        int count;
        quint32 min, max;
        const char* text;
        const char* expected;
    } table[] = {
        {2, 0, 100, "a1b2", "12"}, {3, 0, 999, "007", "7"}, {2, 0, 100, "007", "0"},
        {2, 0, 100, "", "0"},      {1, 1, 9, "", "1"},      {2, 0, 59, "99", "59"},
        {2, 0, 100, "99999999999999999999", "99"},
    };
    for (const auto& c : table) {
        TEditLetNum e;
        e.SetNumberCount(c.count);
        e.setMinNumber(c.min);
        e.setMaxNumber(c.max);
        e.setText(c.text);
        EXPECT_EQ(e.text().toStdString(), c.expected) << c.text;
    }
    // pasting with Ctrl+V goes through the same filter
    TEditLetNum e;
    e.selectAll();
    QGuiApplication::clipboard()->setText("a1b2");
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), "12");
    EXPECT_EQ(e.number(), 12);
}

// A lower bound wider than the digit count is shown in full as "100". Backspace at its end still
// shows "100", since the result falls back to the bound.
TEST(TEditLetNum, LowerBoundWiderThanTheFieldShowsOnce)
{
    TEditLetNum e;
    e.SetNumberCount(2);
    e.setMinNumber(100);
    e.setMaxNumber(200);
    QSignalSpy spy(&e, &TCustomEditLetNum::changed);
    e.setText("5");
    EXPECT_EQ(e.text(), "100");
    EXPECT_EQ(e.number(), 100);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].at(0).toInt(), 100);
    spy.clear();
    e.setCursorPosition(3);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "100");
}

TEST(TEditLetNum, SetNumberAndNumberCount)
{
    TEditLetNum e;
    e.SetNumber(57);
    EXPECT_EQ(e.text(), "57");
    // SetNumber cuts the decimal text to the count before filtering, so 345 in two digits shows
    // "34", not the maximum.
    e.SetNumber(345); // cut to two digits, then the filter
    EXPECT_EQ(e.text(), "34");
    EXPECT_EQ(e.number(), 34);
    // A negative count is taken by its magnitude, and zero becomes 1. Changing the count leaves
    // the current text as it is.
    e.SetNumberCount(-3);
    EXPECT_EQ(e.numberCount(), 3);
    e.SetNumberCount(0);
    EXPECT_EQ(e.numberCount(), 1);
    EXPECT_EQ(e.text(), "34"); // not cut by a new count
}

TEST(TEditLetNum, BlockChangSilencesChanged)
{
    TEditLetNum e;
    e.setBlockChang(true);
    QSignalSpy spy(&e, &TCustomEditLetNum::changed);
    e.setText("45");
    e.setCursorPosition(2);
    // "45" plus '6' at the end scrolls to "56", and Backspace then leaves "5". Neither key emits
    // changed while the block is on.
    QTest::keyClick(&e, '6');
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "5");
    EXPECT_TRUE(spy.isEmpty());
}

TEST(TEditLetNum, EventsForEnterArrowsAndFocus)
{
    EditLetInWindow<TEditLetNum> w;
    ASSERT_NO_FATAL_FAILURE(w.show());
    w.focusOn(w.edit);
    EXPECT_EQ(w.focus->size(), 1);
    w.pressArrowsAndEnter(Qt::Key_Return);
    w.focusOn(w.other);
    EXPECT_EQ(w.focus->size(), 2);
}

TEST(TEditLetNum, InputMethodTextPassesTheKeyFilter)
{
    TEditLetNum e;
    e.setText("12");
    e.setCursorPosition(2);
    QInputMethodEvent ev;
    // The 'x' of the committed text is dropped, and '3' scrolls the full field as a typed key
    // would.
    ev.setCommitString("3x");
    QCoreApplication::sendEvent(&e, &ev);
    EXPECT_EQ(e.text(), "23");
}

TEST(TEditLetNum, EditCommands)
{
    TEditLetNum e;
    e.SetNumberCount(1);
    e.setMinNumber(1);
    e.setMaxNumber(9);
    e.setText("5");
    EditCommandTarget* t = AsEditCommandTarget(&e);
    ASSERT_NE(t, nullptr);
    // Cut is not available without a selection.
    EXPECT_FALSE(t->editCanCut());
    e.selectAll();
    EXPECT_TRUE(t->editHasSelection());
    EXPECT_TRUE(t->editCanCopy());
    // Cut puts the digit on the clipboard and leaves the lower bound, 1, in the emptied field.
    t->editCut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5");
    EXPECT_EQ(e.text(), "1");
    t->editDelete();
    EXPECT_EQ(e.text(), "1"); // emptied, shows the lower bound
    EXPECT_TRUE(t->editCanPaste());
    QGuiApplication::clipboard()->setText("7");
    e.setCursorPosition(0);
    // Paste into the full one-digit field replaces "1" with "7" and keeps the caret at 0.
    t->editPaste();
    EXPECT_EQ(e.text(), "7");
    EXPECT_EQ(e.cursorPosition(), 0);
    // With an empty clipboard, editCanPaste reports false.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(t->editCanPaste());
}

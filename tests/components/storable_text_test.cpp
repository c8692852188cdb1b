// Edits of stored texts: what the code page cannot store is refused by
// every road into the edit, and the length limit counts only what is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "components/storable_text.h"

namespace {

// The same names are handed to both the line-edit filter and the memo, as the code page that
// decides what may be stored.
const QByteArray k1251 = QByteArrayLiteral("windows-1251");
const QByteArray k1252 = QByteArrayLiteral("windows-1252");

// Sends one key click per QChar. Characters outside ASCII have no Qt key, so they go as
// Key_unknown carrying the character as event text. A surrogate pair therefore arrives as two
// separate events.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

// Goes through the real clipboard and the Ctrl+V shortcut, so the clipboard's previous contents
// are replaced.
void paste(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Carries only a commit string, the way an input method delivers finished text with no preedit.
void commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Every row uses a 5-character limit. For example, "abc" with the caret at 1 has room for 2 more,
// so pasting "12345" keeps only "12", giving "a12bc" with the caret at 3.
TEST(StorableLineEdit, KeepsWhatTheCodePageStoresWithinTheLimit)
{
    enum How { Typed, Pasted, Committed };
    const struct {
        const char* name;
        QByteArray codePage;
        QString start;
        // The selection runs from index from up to index to; when the two are equal, there is no
        // selection and the caret stands there.
        int from, to; // selection, or the caret when equal
        How how;
        QString input;
        QString expected;
        int caret;
    } table[] = {
        {"a typed omega is refused", k1251, "ab", 1, 1, Typed, "Ω", "ab", 1},
        {"Cyrillic and the euro sign are taken by 1251", k1251, "", 0, 0, Typed, "Ж€№", "Ж€№", 3},
        {"1252 refuses Cyrillic, takes the umlaut", k1252, "", 0, 0, Typed, "Жü", "ü", 1},
        {"a paste keeps its storable characters", k1251, "ab", 2, 2, Pasted, "Ωc€üd", "abc€d", 5},
        {"a refused character takes no room", k1251, "abc", 3, 3, Pasted, "ΩΩde", "abcde", 5},
        {"a paste is cut where it no longer fits", k1251, "abc", 1, 1, Pasted, "12345", "a12bc", 3},
        {"a character past the limit is refused, the caret stays", k1251, "abcde", 2, 2, Typed, "z", "abcde", 2},
        {"a replaced selection makes room", k1251, "abcde", 1, 3, Pasted, "Ω12Ω3", "a12de", 3},
        {"an input method's commit loses what is refused", k1251, "a", 1, 1, Committed, "ΩЖ", "aЖ", 2},
        {"a character outside the basic plane is refused whole", k1252, "a", 1, 1, Pasted, "x\U0001F600y", "axy", 3},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        QLineEdit e;
        RefuseUnstorableCharacters(&e, c.codePage, 5);
        e.setText(c.start);
        e.setSelection(c.from, c.to - c.from);
        // With an empty selection, the caret is placed explicitly so the input lands at from.
        if (c.from == c.to)
            e.setCursorPosition(c.from);
        if (c.how == Typed)
            typeText(&e, c.input);
        else if (c.how == Pasted)
            paste(&e, c.input);
        else
            commit(&e, c.input);
        EXPECT_EQ(e.text(), c.expected);
        // The caret must sit right after the kept input. When everything is refused, it stays
        // where it was.
        EXPECT_EQ(e.cursorPosition(), c.caret);
    }
}

TEST(StorableLineEdit, ARefusedKeyChangesNothing)
{
    QLineEdit e;
    RefuseUnstorableCharacters(&e, k1251, 40);
    e.setText(QStringLiteral("Рег"));
    // The spy counts every textChanged. A count of zero shows a refused key is stopped before any
    // edit is made, not undone afterwards.
    QSignalSpy changed(&e, &QLineEdit::textChanged);
    typeText(&e, QStringLiteral("äΩ"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(e.text(), QStringLiteral("Рег"));
}

// What a memo's owner hears: only texts the code page can store, whether
// the text was typed, pasted, dropped, committed or inserted by the program.
TEST(TTextMemo, TheChangeSignalCarriesOnlyStorableText)
{
    // The memo is given only a code page, so no length limit applies here.
    TTextMemo memo(k1251);
    QStringList heard;
    // Records the whole text at every change, so that later every text a listener could have seen
    // can be checked.
    QObject::connect(&memo, &QPlainTextEdit::textChanged, [&] { heard << memo.toPlainText(); });

    // Under 1251 the omega and the u-umlaut are refused, while the space and the Cyrillic letter
    // are kept.
    typeText(&memo, QStringLiteral("Ωü Ж"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Ж"));
    paste(&memo, QStringLiteral("\nΩ€ü x"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Ж\n€ x"));
    commit(&memo, QStringLiteral("漢1"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Ж\n€ x1"));
    // Text inserted by the program passes the same filter as typed text.
    memo.insertPlainText(QStringLiteral("Ωä2"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Ж\n€ x12"));
    memo.selectAll();
    // Every pasted character is refused, so the paste is dropped whole and the select-all text is
    // neither replaced nor deleted.
    paste(&memo, QStringLiteral("ΩΩ"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral(" Ж\n€ x12")) << "nothing storable: the selection stays";

    ASSERT_FALSE(heard.isEmpty());
    // Every recorded text may contain only characters from the allowed set, so no intermediate
    // change ever showed a refused character.
    for (const QString& text : heard)
        for (const QChar c : text)
            EXPECT_TRUE(QStringLiteral(" Ж\n€x12").contains(c)) << text.toStdString();

    // A refused key is no change at all.
    const qsizetype before = heard.size();
    // A refused key emits no textChanged, so nothing new is recorded.
    typeText(&memo, QStringLiteral("Ω"));
    EXPECT_EQ(heard.size(), before);
}

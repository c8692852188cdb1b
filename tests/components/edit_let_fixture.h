#pragma once
// What the character and digit edit tests share: typing a key string, placing
// the caret, and an edit shown in a window next to another line edit, with
// spies on the Enter, arrow and focus events.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "components/edit_let.h"

// Types `keys` into `w`; '<' stands for Backspace.
inline void Type(QWidget* w, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        if (*k == '<')
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClick(w, *k);
    }
}

// Puts the caret at `caret`, or selects the whole text for -1.
inline void PlaceCaret(QLineEdit& e, int caret)
{
    if (caret < 0)
        e.selectAll();
    else
        e.setCursorPosition(caret);
}

// An edit in an active window, the focus on the other line edit, and the
// spies started from there.
template <class Edit>
struct EditLetInWindow {
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* other = new QLineEdit(&window);
    std::unique_ptr<QSignalSpy> enter, left, right, focus;

    // Use as ASSERT_NO_FATAL_FAILURE(w.show()).
    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        focusOn(other);
        enter = std::make_unique<QSignalSpy>(edit, &TCustomEditLet::pressEnter);
        left = std::make_unique<QSignalSpy>(edit, &TCustomEditLet::leftKeyPress);
        right = std::make_unique<QSignalSpy>(edit, &TCustomEditLet::rightKeyPress);
        focus = std::make_unique<QSignalSpy>(edit, &TCustomEditLet::focused);
    }
    // Left and Right on "12" with the caret at its end: each reported once,
    // the key still moving the caret; then `enterKey` reported as Enter.
    void pressArrowsAndEnter(Qt::Key enterKey)
    {
        edit->setText("12");
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_Left);
        EXPECT_EQ(left->size(), 1);
        EXPECT_EQ(edit->cursorPosition(), 1);
        QTest::keyClick(edit, Qt::Key_Right);
        EXPECT_EQ(right->size(), 1);
        QTest::keyClick(edit, enterKey);
        EXPECT_EQ(enter->size(), 1);
    }
    static void focusOn(QWidget* w)
    {
        w->setFocus();
        QTest::qWait(10);
    }
};

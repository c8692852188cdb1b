/*
 * Routes key presses and input-method commits into the edit's own typing and Backspace rules,
 * turns Enter, the arrow keys and focus changes into signals, and gives Copy and Paste to the Edit
 * commands. Printable text goes to typeChar one character at a time and never reaches QLineEdit.
 * Enter, arrows and an unclaimed Backspace still reach QLineEdit. A read-only edit leaves every
 * key to QLineEdit.
 */
#include "components/edit_let.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Only the first character of the text is tested: a code below 32 or 127 counts as control; with
// Ctrl or Meta held, the key counts as printable only when Alt is held too.
bool IsPrintable(const QKeyEvent* e)
{
    if (e->text().isEmpty())
        return false;
    const QChar c = e->text().at(0);
    if (c.unicode() < 32 || c.unicode() == 127)
        return false;
    // Ctrl shortcuts (Ctrl+V and the like) belong to the edit control.
    return !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) ||
           (e->modifiers() & Qt::AltModifier);
}

} // namespace

void TCustomEditLet::keyPressEvent(QKeyEvent* e)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int key = e->key();
    // Enter and Backspace carry control characters, never printable text.
    if (IsPrintable(e)) {
        for (QChar c : e->text())
            typeChar(c);
        e->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        DoPressEnter();
        // pressEnter is emitted before QLineEdit handles the key, so it comes ahead of the line
        // edit's own Enter handling.
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Backspace && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The subclass rule may claim the key; otherwise QLineEdit deletes as usual.
        if (backspace()) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    QLineEdit::keyPressEvent(e);
    // The arrow signals come after QLineEdit has moved the caret, so handlers see the new
    // position.
    if (key == Qt::Key_Left)
        DoLeftKeyPress();
    else if (key == Qt::Key_Right)
        DoRightKeyPress();
}

void TCustomEditLet::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        if (!isReadOnly())
            QLineEdit::inputMethodEvent(e);
        return;
    }
    // Only the preedit part reaches QLineEdit, so a composition is still shown, while the
    // committed text goes through typeChar like typed keys.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    for (QChar c : commit)
        typeChar(c);
    e->accept();
}

void TCustomEditLet::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    DoFocused();
}

void TCustomEditLet::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    DoFocused();
}

bool TCustomEditLet::editCanPaste() const
{
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb && !cb->text().isEmpty();
}

void TCustomEditLet::editCopy() { copy(); }

void TCustomEditLet::editPaste()
{
    const int caret = cursorPosition();
    paste();
    // The caret returns to where it was before pasting, clamped to the new length: caret 5 with a
    // text filtered down to 3 characters ends at 3.
    setCursorPosition(std::clamp(caret, 0, int(text().size())));
}

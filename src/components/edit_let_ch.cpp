/*
 * Implements the character edit: an allowed set built from CharString, a length limit, forced
 * upper case for typed characters and a never-empty mode. Typed characters go to typeChar, which
 * inserts, scrolls a full field or overwrites in place. Any text change, whether typed, pasted or
 * set by code, reaches FilterCharText through textChanged; it strips characters not allowed, cuts
 * the text to the limit and reports changed. m_inFilter stops the filter's own setText from
 * running the filter again.
 */
#include "components/edit_let_ch.h"

#include <algorithm>

TCustomEditLetCh::TCustomEditLetCh(QWidget* parent) : TCustomEditLet(parent)
{
    // The default allowed set is these sixteen characters.
    SetCharString(QStringLiteral("1234567890ABCD*#"));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_inFilter)
            FilterCharText();
    });
}

void TCustomEditLetCh::DoChanged(const QString& text)
{
    if (!blockChang())
        emit changed(text);
}

void TCustomEditLetCh::SetCharString(const QString& value)
{
    m_charString = value;
    m_allowed.clear();
    for (QChar c : value)
        m_allowed.insert(c.unicode());
}

void TCustomEditLetCh::SetCharCount(quint32 value)
{
    if (value == m_charCount)
        return;
    m_charCount = value;
    // A lower limit cuts the text; the caret keeps its place but is clamped, so caret 5 with limit
    // 3 ends at 3. The min keeps the length within int.
    if (quint32(text().size()) > value) {
        const int caret = cursorPosition();
        setText(text().left(int(std::min<quint32>(value, 0x7FFFFFFF))));
        setCursorPosition(std::clamp(caret, 0, int(text().size())));
    }
}

void TCustomEditLetCh::SetInputUpperCase(bool on)
{
    if (on == m_inputUpperCase)
        return;
    m_inputUpperCase = on;
    setText(text().toUpper());
}

void TCustomEditLetCh::SetNotSpace(bool on)
{
    if (on == m_notSpace)
        return;
    m_notSpace = on;
    if (text().isEmpty() && !m_charString.isEmpty())
        setText(m_charString.left(1));
}

void TCustomEditLetCh::FilterCharText()
{
    const QString t = text();
    QString kept;
    for (QChar c : t) {
        // Disallowed characters are skipped before the count is checked: limit 2 and text "1X23"
        // keep "12".
        if (quint32(kept.size()) >= m_charCount)
            break;
        if (isAllowed(c))
            kept.append(c);
    }
    if (kept != t) {
        m_inFilter = true;
        setText(kept);
        m_inFilter = false;
    }
    // changed is reported even when the filter removed nothing.
    DoChanged(kept);
}

void TCustomEditLetCh::typeChar(QChar c)
{
    // Typed characters are upper-cased whatever InputUpperCase says, before the allowed check.
    c = c.toUpper();
    const QString t = text();
    if (!isAllowed(c)) {
        DoChanged(t);
        return;
    }
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const qint64 n = m_charCount;
    // While there is room, the predicted text is reported first; the insert then changes the text
    // and the filter reports it a second time.
    if (t.size() < n) {
        QString predicted = t;
        predicted.insert(caret, c);
        DoChanged(predicted);
        insert(QString(c)); // replaces any selection; the filter reports again
    } else if (caret == n) {
        const QString next = t.mid(1) + c;
        setText(next);
        setCursorPosition(std::clamp(int(n), 0, int(text().size())));
        DoChanged(text());
    } else if (caret < t.size()) {
        QString next = t;
        next[caret] = c;
        setText(next);
        setCursorPosition(std::clamp(caret + 1, 0, int(text().size())));
        DoChanged(text());
    }
}

bool TCustomEditLetCh::backspace()
{
    const QString t = text();
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    // next is the text with the character before the caret removed; result is what removing the
    // selection would leave.
    QString next = t;
    if (caret > 0)
        next.remove(caret - 1, 1);
    // What the edit control would leave: with a selection it removes that.
    QString result = next;
    if (hasSelectedText())
        result = QString(t).remove(selectionStart(), selectedText().size());
    // In never-empty mode, a Backspace that would empty the field leaves the first allowed
    // character instead and claims the key.
    if (m_notSpace && (next.isEmpty() || result.isEmpty()) && !m_charString.isEmpty()) {
        setText(m_charString.left(1));
        setCursorPosition(1);
        DoChanged(text());
        return true;
    }
    DoChanged(next);
    // Returning false lets QLineEdit delete; its text change then passes through the filter.
    return false;
}

void TCustomEditLetCh::editCut()
{
    cut();
    // After the selection goes to the clipboard the whole text becomes "0", which the filter
    // removes when "0" is not in CharString.
    setText(QStringLiteral("0"));
}

void TCustomEditLetCh::editDelete() { setText(QStringLiteral("0")); }

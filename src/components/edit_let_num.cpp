/*
 * Implements the digit edit: the text holds a decimal number of at most m_numberCount digits, kept
 * between m_minNumber and m_maxNumber and reported by changed. Every text change reaches
 * NormalizeNumberText through textChanged; it keeps the digits, clamps the value and rewrites the
 * text in its plain decimal form. Typed digits go to typeDigit, which builds the next text itself,
 * applies the optional min/max rule and hands the value to SetNumber. Backspace is always handled
 * here, never by QLineEdit. m_inFilter keeps the normalizer's own setText from re-entering it.
 */
#include "components/edit_let_num.h"

#include <algorithm>

// Non-digits are skipped and the value saturates at 0xFFFFFFFF: "12a3" gives 123, "4294967296"
// gives 4294967295, an empty text gives 0.
quint64 DigitTextValue(const QString& text)
{
    quint64 v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            continue;
        v = v * 10 + quint64(c.unicode() - '0');
        if (v > 0xFFFFFFFFull)
            return 0xFFFFFFFFull;
    }
    return v;
}

TCustomEditLetNum::TCustomEditLetNum(QWidget* parent) : TCustomEditLet(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_inFilter)
            NormalizeNumberText();
    });
    // The handler is connected first, so this "0" already passes through the normalizer, which
    // sets m_number and reports it.
    setText(QStringLiteral("0"));
}

void TCustomEditLetNum::DoChanged(qint32 number)
{
    if (!blockChang())
        emit changed(number);
}

quint32 TCustomEditLetNum::clamp(quint64 value) const
{
    // The comparison is done in 64 bits, so a saturated 0xFFFFFFFF is pulled down to the maximum
    // before narrowing.
    if (value < m_minNumber)
        value = m_minNumber;
    if (value > m_maxNumber)
        value = m_maxNumber;
    return quint32(value);
}

void TCustomEditLetNum::NormalizeNumberText()
{
    QString digits;
    for (QChar c : text()) {
        // Only the first m_numberCount digits count: count 3 and "12a345" give "123".
        if (digits.size() >= m_numberCount)
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // An empty field takes the lower bound.
    const quint64 value = digits.isEmpty() ? quint64(m_minNumber) : DigitTextValue(digits);
    m_number = qint32(clamp(value));
    const QString form = QString::number(m_number);
    if (text() != form) {
        // Shown once: the shown form is final even when the lower bound has
        // more digits than the field, so the filter never runs in circles.
        m_inFilter = true;
        setText(form);
        m_inFilter = false;
    }
    DoChanged(m_number);
}

void TCustomEditLetNum::SetNumber(qint32 value)
{
    // The shown text is the decimal form cut to m_numberCount; the normalizer then recomputes
    // m_number from it, so count 2 and value 345 leave "34" and, within the bounds, m_number 34.
    m_number = value;
    const QString form = QString::number(value);
    if (text() == form)
        return;
    const QString shown = form.left(m_numberCount);
    // Setting an unchanged text emits no change, so the normalizer is called directly.
    if (text() == shown)
        NormalizeNumberText(); // the text stays; the number must follow it
    else
        setText(shown);
}

void TCustomEditLetNum::SetNumberCount(int value)
{
    value = value < 0 ? -value : value;
    // The digit count is taken as an absolute value, and 0 becomes 1.
    m_numberCount = value == 0 ? 1 : value;
}

void TCustomEditLetNum::applyMinMax(QString& t, int& caret) const
{
    // Only with the min/max rule on: an out-of-range text becomes the nearer bound and the caret
    // moves back one place.
    if (!m_minMaxEnable)
        return;
    const quint64 v = DigitTextValue(t);
    if (v > m_maxNumber) {
        t = QString::number(m_maxNumber);
        --caret;
    } else if (v < m_minNumber) {
        t = QString::number(m_minNumber);
        --caret;
    }
}

void TCustomEditLetNum::typeDigit(QChar digit)
{
    QString t = text();
    const bool sel = hasSelectedText();
    int c = sel ? selectionStart() : cursorPosition();
    const int s = sel ? int(selectedText().size()) : 0;
    const int n = m_numberCount;

    // With room for more than one further digit, a lone "0" is replaced by the digit; otherwise
    // the selection is removed and the digit inserted at the caret.
    if (t.size() < n - 1) {
        if (t == QStringLiteral("0"))
            t.clear();
        else
            t.remove(c, s);
        c = std::min<int>(c, int(t.size()));
        t.insert(c, digit);
        ++c;
        applyMinMax(t, c);
    } else if (c == n) {
        t = t.mid(1, n - 1) + digit;
        ++c;
        applyMinMax(t, c);
        setText(t);
        setCursorPosition(std::clamp(c, 0, int(text().size())));
    } else {
        // Otherwise the digit replaces the selection or is inserted; a text one digit too long is
        // cut to m_numberCount by SetNumber.
        if (s > 0)
            t.replace(c, s, digit);
        else
            t.insert(std::min<int>(c, int(t.size())), digit);
        ++c;
        applyMinMax(t, c);
    }
    // SetNumber's setText also runs the normalizer, which reports the number, so a single digit
    // can emit changed twice.
    SetNumber(qint32(DigitTextValue(t)));
    DoChanged(m_number);
    deselect();
    // The caret is placed after the selection has been cleared, clamped to the final text.
    setCursorPosition(std::clamp(c, 0, int(text().size())));
}

bool TCustomEditLetNum::backspace()
{
    QString t = text();
    const bool sel = hasSelectedText();
    int c = sel ? selectionStart() : cursorPosition();
    if (sel) {
        t.remove(c, selectedText().size());
    } else if (c == 1) {
        t.remove(0, 1);
        if (!t.isEmpty())
            c = 0;
    } else if (c > 1) {
        t.remove(c - 1, 1);
        --c;
    }
    // An empty text becomes 0, which the normalizer then clamps to the lower bound.
    SetNumber(t.isEmpty() ? 0 : qint32(DigitTextValue(t)));
    DoChanged(m_number);
    deselect();
    setCursorPosition(std::clamp(c, 0, int(text().size())));
    // Always claims the key, so QLineEdit never deletes on its own.
    return true;
}

void TCustomEditLetNum::typeChar(QChar c)
{
    // Anything but a digit is ignored without a changed report.
    if (c >= u'0' && c <= u'9')
        typeDigit(c);
}

// The text left after cutting passes through the normalizer.
void TCustomEditLetNum::editCut() { cut(); }

// The cleared field is refilled by the normalizer with the lower bound.
void TCustomEditLetNum::editDelete() { setText(QString()); }

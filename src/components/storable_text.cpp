#include "components/storable_text.h"

#include "core/code_page.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace {

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// What an edit keeps of a text that comes in (typed, pasted, dropped or
// committed): the characters the code page stores, and no control character
// (a tab, an escape, a NUL), which the device would send as it is. A memo
// keeps its line breaks.
QString KeptOfIncoming(const QString& text, const QByteArray& codePage, bool lineBreaks)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (CodePageHas(c, codePage) && (!IsControl(c) || (lineBreaks && c == QLatin1Char('\n'))))
            kept += c;
    return kept;
}

// A key whose text would be inserted (it starts with a printable character)
// and holds a character the code page lacks or a control character. Keys
// whose text is a control character (Backspace, Enter, Ctrl+V) are edit keys
// and left to the edit; the memo keeps tab keys out itself.
bool RefusedKey(const QEvent* event, const QByteArray& codePage)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<const QKeyEvent*>(event)->text();
    if (typed.isEmpty())
        return false;
    if (IsControl(typed.at(0)))
        return false;
    return KeptOfIncoming(typed, codePage, false) != typed;
}

} // namespace

// ---- TTextMemo ----

TTextMemo::TTextMemo(const QByteArray& codePage, QWidget* parent) : QPlainTextEdit(parent), m_codePage(codePage)
{
    // Tab and Shift+Tab leave the memo, as they leave every other control.
    setTabChangesFocus(true);
    // Connected before anyone else can connect to the memo.
    connect(this, &QPlainTextEdit::textChanged, this, &TTextMemo::dropUnstorable);
}

void TTextMemo::keyPressEvent(QKeyEvent* event)
{
    // A tab key the focus chain did not take (Ctrl+Tab, or no control to go
    // to) is no text either: it goes on to the page.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (!isReadOnly() && RefusedKey(event, m_codePage)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TTextMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept = KeptOfIncoming(commit, m_codePage, false);
    if (isReadOnly() || kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent storable(event->preeditString(), event->attributes());
    storable.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&storable);
    event->accept();
}

void TTextMemo::insertFromMimeData(const QMimeData* source)
{
    // A plain-text memo takes only the text of what is pasted or dropped.
    // The source is read once: what goes on is a copy of its storable text
    // (the clipboard's own data may be gone by the time it is read again).
    const QString kept = source ? KeptOfIncoming(source->text(), m_codePage, true) : QString();
    if (kept.isEmpty())
        return;
    QMimeData storable;
    storable.setText(kept);
    QPlainTextEdit::insertFromMimeData(&storable);
}

void TTextMemo::dropUnstorable()
{
    // Plain text has one character for each document position (a paragraph
    // or line break reads as a line feed).
    const QString text = document()->toPlainText();
    QList<std::pair<int, int>> runs; // start, length
    for (int i = 0; i < int(text.size()); ++i) {
        if (CodePageHas(text.at(i), m_codePage))
            continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == i)
            ++runs.last().second;
        else
            runs.append({i, 1});
    }
    if (runs.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        cursor.setPosition(run->first);
        cursor.setPosition(run->first + run->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock(); // one change, of storable text only
}

// ---- StorableTextValidator ----

StorableTextValidator::StorableTextValidator(const QByteArray& codePage, int limit, QObject* parent)
    : QValidator(parent), m_codePage(codePage), m_limit(limit > 0 ? limit : std::numeric_limits<int>::max())
{
}

QValidator::State StorableTextValidator::validate(QString& input, int& pos) const
{
    QString kept;
    kept.reserve(input.size());
    int caret = std::clamp(pos, 0, int(input.size()));
    const int typedCaret = caret;
    for (int i = 0; i < int(input.size()); ++i) {
        if (CodePageHas(input.at(i), m_codePage) && !IsControl(input.at(i)))
            kept += input.at(i);
        else if (i < typedCaret)
            --caret;
    }
    if (kept.size() > m_limit) {
        const int surplus = int(kept.size()) - m_limit;
        const int from = std::max(0, caret - surplus);
        kept.remove(from, surplus);
        caret = from;
    }
    input = kept;
    pos = std::clamp(caret, 0, int(kept.size()));
    return Acceptable;
}

void StorableTextValidator::fixup(QString& input) const
{
    input = KeptOfIncoming(input, m_codePage, false).left(m_limit);
}

bool StorableTextValidator::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !edit->isReadOnly() && RefusedKey(event, m_codePage))
        return true;
    return QValidator::eventFilter(watched, event);
}

void RefuseUnstorableCharacters(QLineEdit* edit, const QByteArray& codePage, int limit)
{
    auto* validator = new StorableTextValidator(codePage, limit, edit);
    // the validator keeps the limit: the edit's own one would cut a pasted
    // text before the refused characters are out of it
    edit->setMaxLength(32767);
    edit->setValidator(validator);
    edit->installEventFilter(validator);
}

#pragma once
// Edits of the texts that the device image or the project file keeps, one
// byte a character in the program's code page (SMS texts, print information,
// the comment). A character the code page has no byte for is refused
// wherever it comes from: typed, pasted (shortcut, context menu, middle
// button), dropped or committed by an input method. The storable rest of a
// pasted or dropped text is taken. So nothing is ever stored as a substitute
// character. Control characters (a tab, an escape) are refused the same way;
// a memo keeps the line breaks of a pasted text. Tab and Shift+Tab move the
// focus out of a memo, as out of every other control.

#include <QByteArray>
#include <QPlainTextEdit>
#include <QValidator>

class QLineEdit;

// TTextMemo: a multi-line edit of such a text.
class TTextMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TTextMemo(const QByteArray& codePage, QWidget* parent = nullptr);

    QByteArray codePage() const { return m_codePage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whatever way a character got in, it goes out again before anyone
    // connected later hears of the change.
    void dropUnstorable();

    QByteArray m_codePage;
};

// What a one-line edit of such a text keeps of each change: the characters
// the code page can store, at most `limit` of them (a surplus goes from just
// before the caret, so a typed character past the limit is refused and a
// pasted or dropped text is cut where it no longer fits). As an event filter
// on the edit it refuses a typed key outright.
class StorableTextValidator : public QValidator {
    Q_OBJECT
public:
    StorableTextValidator(const QByteArray& codePage, int limit, QObject* parent = nullptr);

    QByteArray codePage() const { return m_codePage; }
    int limit() const { return m_limit; }

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QByteArray m_codePage;
    int m_limit;
};

// Makes a one-line edit refuse what the code page cannot store and keep at
// most `limit` characters (in place of the edit's own maximum length).
void RefuseUnstorableCharacters(QLineEdit* edit, const QByteArray& codePage, int limit);

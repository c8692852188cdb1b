#pragma once
// TEditLetCh: a single-line edit that takes only the characters of
// CharString, at most CharCount of them. Typed characters are upper-cased;
// every keystroke, Backspace and text change (typed, pasted, set by code, from
// an input method) passes through its own filter; accepted changes are
// reported by changed(text). A full field scrolls when a character is typed at
// its end.

#include <QLineEdit>
#include <QSet>

#include "components/char_in_str.h"
#include "components/edit_command_target.h"

class TCustomEditLetCh : public QLineEdit, public EditCommandTarget {
    Q_OBJECT
public:
    explicit TCustomEditLetCh(QWidget* parent = nullptr);

    QString charString() const { return m_charString; }
    void SetCharString(const QString& value);
    quint32 charCount() const { return m_charCount; }
    void SetCharCount(quint32 value);
    bool inputUpperCase() const { return m_inputUpperCase; }
    void SetInputUpperCase(bool on);
    bool notSpace() const { return m_notSpace; }
    void SetNotSpace(bool on);
    QString inText() const { return m_inText; }
    void SetInText(const QString& text) { m_inText = text; }
    bool blockChang() const { return m_blockChang; }
    void setBlockChang(bool on) { m_blockChang = on; }

    bool isAllowed(QChar c) const { return m_allowed.contains(c.unicode()); }

    // EditCommandTarget
    QWidget* editWidget() override { return this; }
    bool editHasSelection() const override { return hasSelectedText(); }
    bool editCanCut() const override { return hasSelectedText(); }
    bool editCanCopy() const override { return hasSelectedText(); }
    bool editCanPaste() const override;
    bool editCanDelete() const override { return hasSelectedText(); }
    void editCut() override;
    void editCopy() override;
    void editPaste() override;
    void editDelete() override;

signals:
    void changed(const QString& text); // OnChanged
    void focused();                    // OnFocused: focus gained or lost
    void pressEnter();                 // OnPressEnter
    void leftKeyPress();               // OnLeftKeyPress
    void rightKeyPress();              // OnRightKeyPress

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void DoChanged(const QString& text);
    void DoFocused() { emit focused(); }
    void DoPressEnter() { emit pressEnter(); }
    void DoLeftKeyPress() { emit leftKeyPress(); }
    void DoRightKeyPress() { emit rightKeyPress(); }

private:
    void FilterCharText();
    void typeChar(QChar c);
    // Returns true when it handled the key itself.
    bool backspace();

    QString m_charString;
    QSet<char16_t> m_allowed;
    quint32 m_charCount = 2;
    bool m_inputUpperCase = false;
    bool m_notSpace = false;
    bool m_blockChang = false;
    bool m_inFilter = false;
    QString m_inText;
};

class TEditLetCh : public TCustomEditLetCh {
    Q_OBJECT
    Q_PROPERTY(QString CharString READ charString WRITE SetCharString)
    Q_PROPERTY(quint32 CharCount READ charCount WRITE SetCharCount)
    Q_PROPERTY(bool InputUpperCase READ inputUpperCase WRITE SetInputUpperCase)
    Q_PROPERTY(bool NotSpace READ notSpace WRITE SetNotSpace)
    Q_PROPERTY(QString InText READ inText WRITE SetInText)
    Q_PROPERTY(bool BlockChang READ blockChang WRITE setBlockChang)
public:
    using TCustomEditLetCh::TCustomEditLetCh;
};

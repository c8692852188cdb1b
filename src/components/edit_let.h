#pragma once
// TCustomEditLet: what the character edit (TEditLetCh) and the digit edit
// (TEditLetNum) share. Typed characters, whether from keys or from an input
// method, go one by one to the edit's own typing rule; Backspace goes to its
// own rule too. Enter, the arrow keys and focus changes are reported; the
// main window's Edit commands act on the edit.

#include <QLineEdit>

#include "components/edit_command_target.h"

class TCustomEditLet : public QLineEdit, public EditCommandTarget {
    Q_OBJECT
public:
    explicit TCustomEditLet(QWidget* parent = nullptr) : QLineEdit(parent) {}

    bool blockChang() const { return m_blockChang; }
    void setBlockChang(bool on) { m_blockChang = on; }
    QString inText() const { return m_inText; }
    void setInText(const QString& text) { m_inText = text; }

    // EditCommandTarget
    QWidget* editWidget() override { return this; }
    bool editHasSelection() const override { return hasSelectedText(); }
    bool editCanCut() const override { return hasSelectedText(); }
    bool editCanCopy() const override { return hasSelectedText(); }
    bool editCanPaste() const override;
    bool editCanDelete() const override { return hasSelectedText(); }
    void editCopy() override;
    void editPaste() override;

signals:
    void focused();       // OnFocused: focus gained or lost
    void pressEnter();    // OnPressEnter
    void leftKeyPress();  // OnLeftKeyPress
    void rightKeyPress(); // OnRightKeyPress

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void DoFocused() { emit focused(); }
    void DoPressEnter() { emit pressEnter(); }
    void DoLeftKeyPress() { emit leftKeyPress(); }
    void DoRightKeyPress() { emit rightKeyPress(); }

    // One typed character (any printable one; the edit's rule decides).
    virtual void typeChar(QChar c) = 0;
    // Backspace without Ctrl or Alt; true when the edit handled the key
    // itself, false to leave it to the line edit.
    virtual bool backspace() = 0;

private:
    bool m_blockChang = false;
    QString m_inText;
};

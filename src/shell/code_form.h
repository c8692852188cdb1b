#pragma once
// The access-code dialog: asks for the code before a write (write mode: only
// the work code) and for the current and the new code before a code change.
// Codes are typed blind and kept nowhere: the caller reads them after OK and
// the dialog forgets them at its next showing.

#include "shell/device_messages.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TLanguageText;

class TCodeForm : public QDialog {
    Q_OBJECT
public:
    enum Mode : quint8 { WriteMode = 0, CodeChangeMode = 1 };

    explicit TCodeForm(QWidget* parent = nullptr);

    quint8 CodeMode = WriteMode;
    void setMessagePresenter(DeviceMessagePresenter presenter) { m_present = std::move(presenter); }
    // Captions from the text table (SetCodeDialogTexts).
    void setTexts(const TLanguageText& texts);
    // Empties both edits.
    void clearCodes();

    int exec() override;
    void reject() override;

    QCheckBox* CheckBox1 = nullptr; // the code typed is the master code
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;     // the code typed
    QCheckBox* CheckBox2 = nullptr; // change the work code
    QCheckBox* CheckBox3 = nullptr; // change the master code
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;     // the new code
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel

    // Fixed messages (no language replaces them).
    static QString NoWorkCodeText();
    static QString NoNewCodeText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void Button1Click();

    QWidget* m_changePart = nullptr;
    DeviceMessagePresenter m_present;
};

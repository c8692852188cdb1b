#pragma once
// TPhoneDialog: entry of one phone number for the phone book. In strict mode
// the user must leave a usable number: OK waits for one, and when there is no
// number to go back to (empty initial text) the dialog can be left neither by
// Cancel nor by Esc nor by the window's close button.

#include <QDialog>

#include "core/phone_book.h"

class QLabel;
class QPushButton;
class TEditLetCh;

class TPhoneDialog : public QDialog, public PhoneDialogService {
    Q_OBJECT
public:
    explicit TPhoneDialog(QWidget* parent = nullptr);

    bool strictMode() const { return m_strict; }
    void setStrictMode(bool on);
    QString initialText() const { return m_initialText; }

    QLabel* Label1 = nullptr;
    TEditLetCh* EditLetCh1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // PhoneDialogService
    void setDialogTexts(const QString& caption, const QString& prompt) override;
    std::optional<QString> execPhoneDialog(const QString& number, bool strict) override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void EditLetCh1Changed(const QString& text);
    void EditLetCh1PressEnter();
    bool mayLeaveWithoutNumber() const;

    bool m_strict = false;
    QString m_initialText;
};

/*
 * Asks for one phone number in a modal dialog and, in strict mode, holds the user there until a
 * usable number is entered. execPhoneDialog loads the text and the mode, then runs exec. Each show
 * runs FormShow, which records the initial text and sets OK and Cancel; each edit change runs the
 * OK check again. Enter, Cancel, Esc and a close request lead to accept, reject or closeEvent, and
 * the last two ask mayLeaveWithoutNumber, which reads Cancel's enabled state.
 */
#include "shell/phone_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "components/edit_let_ch.h"

TPhoneDialog::TPhoneDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PhoneDialog"));
    setModal(true);
    setFixedSize(359, 142);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditLetCh1 = new TEditLetCh(this);
    EditLetCh1->setObjectName(QStringLiteral("EditLetCh1"));
    EditLetCh1->SetCharString(QStringLiteral("1234567890+"));
    EditLetCh1->SetCharCount(31);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Enter is the edit's own event: no button takes it behind OK's back.
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(EditLetCh1);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditLetCh1, &TCustomEditLetCh::changed, this, &TPhoneDialog::EditLetCh1Changed);
    // With no default button, Enter reaches the dialog only as this signal, so it passes the same
    // OK check as a click would.
    connect(EditLetCh1, &TCustomEditLetCh::pressEnter, this, &TPhoneDialog::EditLetCh1PressEnter);
}

void TPhoneDialog::setStrictMode(bool on)
{
    m_strict = on;
    // A strict dialog has no close box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!on)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // setWindowFlags hides a shown window, so the flags are set only when they change, and a
    // visible dialog is shown again.
    if (windowFlags() != flags) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
}

void TPhoneDialog::setDialogTexts(const QString& caption, const QString& prompt)
{
    setWindowTitle(caption);
    Label1->setText(prompt);
}

std::optional<QString> TPhoneDialog::execPhoneDialog(const QString& number, bool strict)
{
    // The text is set before exec so that FormShow, run from showEvent, records it as the initial
    // text.
    EditLetCh1->setText(number);
    setStrictMode(strict);
    if (exec() == QDialog::Accepted)
        return EditLetCh1->text();
    return std::nullopt;
}

void TPhoneDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPhoneDialog::FormShow()
{
    m_initialText = EditLetCh1->text();
    EditLetCh1->setFocus();
    EditLetCh1->selectAll();
    if (m_strict) {
        const qsizetype n = EditLetCh1->text().size();
        // Empty text turns OK off. One character goes through EditLetCh1Changed, which turns OK
        // off for any single character. Two or more characters turn OK on without that handler's
        // '+' rule.
        if (n == 0)
            BitBtn1->setEnabled(false);
        else if (n > 1)
            BitBtn1->setEnabled(true);
        else
            EditLetCh1Changed(EditLetCh1->text()); // one character: never a state left from before
        // In strict mode Cancel is on only when there was a number to go back to, and edits do not
        // turn it back on.
        BitBtn2->setEnabled(!m_initialText.isEmpty());
    } else {
        BitBtn1->setEnabled(true);
        BitBtn2->setEnabled(true);
    }
}

void TPhoneDialog::EditLetCh1Changed(const QString& text)
{
    if (m_strict) {
        // For example, "1" and "+4" keep OK off, while "12" and "+49" turn it on.
        const bool ok = text.size() > 2 || (text.size() == 2 && !text.contains(u'+'));
        BitBtn1->setEnabled(ok);
    } else {
        BitBtn1->setEnabled(true);
        BitBtn2->setEnabled(true);
    }
}

void TPhoneDialog::EditLetCh1PressEnter()
{
    // Enter accepts only what a click on OK would accept.
    if (BitBtn1->isEnabled())
        accept();
}

bool TPhoneDialog::mayLeaveWithoutNumber() const
{
    return !m_strict || BitBtn2->isEnabled();
}

void TPhoneDialog::reject()
{
    // Esc and the Cancel button both arrive here. A refused reject leaves the dialog open and exec
    // still running.
    if (mayLeaveWithoutNumber())
        QDialog::reject();
}

void TPhoneDialog::closeEvent(QCloseEvent* event)
{
    if (!mayLeaveWithoutNumber()) {
        // Ignoring the event keeps the dialog open when a close is requested.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

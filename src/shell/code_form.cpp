/*
 * Builds the code-entry dialog: a master-code box, a masked work-code field and, in change mode
 * only, a part with two exclusive change boxes and a masked new-code field. exec first runs
 * FormShow (work code from the settings, new code cleared) and FormActivate (box states for
 * CodeMode), then shows the dialog modally. The three box handlers keep the rules between the
 * boxes. Button1Click accepts only when the needed codes are filled in; otherwise it names the
 * missing code through m_present. While Cancel is disabled, Esc and the close box do nothing.
 */
#include "shell/code_form.h"

#include "core/device_credential.h"
#include "core/text_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The message Button1Click shows when the work-code field is empty.
QString TCodeForm::NoWorkCodeText()
{
    return QString::fromUtf8("Не введен рабочий код");
}

QString TCodeForm::NoNewCodeText()
{
    return QString::fromUtf8("Не введен новый код");
}

// m_present starts as ShowDeviceMessageBox; Button1Click calls it only when it is non-empty.
TCodeForm::TCodeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_present(&ShowDeviceMessageBox)
{
    setObjectName(QStringLiteral("CodeForm"));
    setWindowTitle(QStringLiteral("Enter Code"));
    setModal(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Master Code"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Label1 = new QLabel(QStringLiteral("Work Code"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(Edit1);

    m_changePart = new QWidget(this);
    CheckBox2 = new QCheckBox(QStringLiteral("Change Code"), m_changePart);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Change Master Code"), m_changePart);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    // CheckBox3 becomes enabled only through CheckBox1Click in change mode while the master-code
    // box is ticked.
    CheckBox3->setEnabled(false);
    Label2 = new QLabel(QStringLiteral("New Code"), m_changePart);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(m_changePart);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // Enabled by CheckBox2Click or CheckBox3Click once one of the change boxes is ticked.
    Edit2->setEnabled(false);
    Label2->setBuddy(Edit2);
    auto* change = new QFormLayout(m_changePart);
    change->setContentsMargins(0, 0, 0, 0);
    change->addRow(CheckBox2);
    change->addRow(CheckBox3);
    change->addRow(Label2, Edit2);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button, OK is pressed by Enter in either field, which runs Button1Click.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox1);
    auto* code = new QFormLayout;
    code->addRow(Label1, Edit1);
    layout->addLayout(code);
    layout->addWidget(m_changePart);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    // Ticking a box from the program runs the same rules as a click.
    connect(CheckBox1, &QCheckBox::toggled, this, &TCodeForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TCodeForm::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TCodeForm::CheckBox3Click);
    connect(Button1, &QPushButton::clicked, this, &TCodeForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TCodeForm::reject);
}

void TCodeForm::setTexts(const TLanguageText& texts)
{
    // A key replaces its control's text only when the table has a non-empty text for it; otherwise
    // the built-in English caption stays.
    auto take = [&](const char* key, auto setter) {
        const QString t = texts.t(key);
        if (!t.isEmpty())
            setter(t);
    };
    take("F21_CAPTION", [this](const QString& t) {
        // Example: a caption 200 pixels wide in the title-bar font gives a minimum width of 200 *
        // 6 / 5 + 160 = 400.
        setWindowTitle(t);
        // Wide enough for the whole caption besides the title-bar buttons.
        setMinimumWidth(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(t) * 6 / 5 + 160);
    });
    take("F21_CAPTION_M_COD", [this](const QString& t) { CheckBox1->setText(t); });
    take("F21_CAP_WORK_COD", [this](const QString& t) { Label1->setText(t); });
    take("F21_USER_COD_CH", [this](const QString& t) { CheckBox2->setText(t); });
    take("F21_MASTER_CO_CH", [this](const QString& t) { CheckBox3->setText(t); });
    take("F21_CAP_NEW_COD", [this](const QString& t) { Label2->setText(t); });
}

void TCodeForm::clearCodes()
{
    Edit1->clear();
    Edit2->clear();
}

int TCodeForm::exec()
{
    // FormShow fills the fields and FormActivate sets the boxes before the modal loop starts, so
    // each run begins from the settings' work code and the mode's box states.
    FormShow();
    FormActivate();
    return QDialog::exec();
}

void TCodeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The caret goes to the work-code field with its text selected, so typing replaces the default
    // code.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TCodeForm::FormShow()
{
    // A new code typed in an earlier run is cleared here.
    Edit1->setText(DefaultWorkCodeFromSettings());
    Edit2->clear();
}

void TCodeForm::FormActivate()
{
    CheckBox1->setChecked(true);
    CheckBox1->setEnabled(true);
    // A box that changes state here runs its click handler through toggled, so the exclusion rules
    // and the new-code field's enabled state follow.
    if (CodeMode == CodeChangeMode) {
        m_changePart->setVisible(true);
        CheckBox2->setChecked(true);
        CheckBox2->setEnabled(true);
        CheckBox3->setChecked(false);
        CheckBox3->setEnabled(false);
    } else {
        // Only the master-code box, the code and the buttons are in view.
        CheckBox2->setChecked(false);
        CheckBox3->setChecked(false);
        CheckBox2->setEnabled(false);
        CheckBox3->setEnabled(false);
        m_changePart->setVisible(false);
    }
    // Fits the dialog to its content, which shrinks it when the change part is hidden.
    adjustSize();
}

void TCodeForm::CheckBox1Click()
{
    // Outside change mode CheckBox3 stays disabled whatever the master-code box shows.
    if (CodeMode == CodeChangeMode)
        CheckBox3->setEnabled(CheckBox1->isChecked());
    if (CheckBox3->isChecked())
        CheckBox2->setChecked(true);
}

void TCodeForm::CheckBox2Click()
{
    // The two change boxes exclude each other, and unticking the only ticked one ticks it again,
    // so at least one stays ticked.
    if (CheckBox2->isChecked())
        CheckBox3->setChecked(false);
    if (!CheckBox2->isChecked() && !CheckBox3->isChecked())
        CheckBox2->setChecked(true);
    Edit2->setEnabled(CheckBox2->isChecked() || CheckBox3->isChecked());
}

void TCodeForm::CheckBox3Click()
{
    if (CheckBox3->isChecked())
        CheckBox2->setChecked(false);
    if (!CheckBox2->isChecked() && !CheckBox3->isChecked())
        CheckBox3->setChecked(true);
    Edit2->setEnabled(CheckBox2->isChecked() || CheckBox3->isChecked());
}

void TCodeForm::Button1Click()
{
    // An empty work code keeps the dialog open and names what is missing; with m_present empty the
    // click does nothing.
    if (Edit1->text().isEmpty()) {
        if (m_present)
            m_present(this, ExchangeIcon::None, windowTitle(), NoWorkCodeText());
        return;
    }
    // A new code is required only in change mode with a change box ticked.
    if (CodeMode == CodeChangeMode && (CheckBox2->isChecked() || CheckBox3->isChecked()) && Edit2->text().isEmpty()) {
        if (m_present)
            m_present(this, ExchangeIcon::None, windowTitle(), NoNewCodeText());
        return;
    }
    accept();
}

void TCodeForm::reject()
{
    // Without Cancel (write mode) the dialog ends only by OK: Esc and the
    // window's close are ignored.
    if (Button2->isEnabled())
        QDialog::reject();
}

void TCodeForm::closeEvent(QCloseEvent* event)
{
    // The close box follows the same rule as reject.
    if (Button2->isEnabled())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

/*
 * Builds and runs the modal audio-parameter dialog: four rows, each a digit edit with an arrow
 * pair, plus an optional v.32 / v.110 choice. Values go from the record into the working copy
 * m_values (loadFrom), from the copy into the controls when the dialog is shown, and back into the
 * copy through the edits' and arrows' signals. They reach the record only after OK (storeTo).
 * m_blocked is the shared guard: it is set while the controls are filled and once the dialog is
 * done, so only the user's changes during the show alter the copy.
 */
#include "shell/audio_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/edit_let_num.h"
#include "core/project_info.h"

// The position starts at the lower bound; both arrows repeat while held down.
TAudioUpDown::TAudioUpDown(TEditLetNum* associate, int min, int max, QWidget* parent)
    : QWidget(parent), m_associate(associate), m_min(min), m_max(max), m_position(min)
{
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The buttons take no focus, so the caret stays in the digit edit while the arrows are used.
    for (QToolButton* b : {m_up, m_down}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void TAudioUpDown::setPosition(int position)
{
    // Example: on the timeout row (1..9), 10 becomes 9 and 0 becomes 1.
    m_position = std::clamp(position, m_min, m_max);
}

void TAudioUpDown::step(int delta)
{
    // The edit may have been typed into: step from what it shows.
    const int from = m_associate ? m_associate->number() : m_position;
    // Example: the timeout edit shows 9 and up is clicked: 9 + 1 = 10 is clamped to 9, so the edit
    // keeps 9 and clicked(true) still fires.
    setPosition(from + delta);
    if (m_associate)
        m_associate->SetNumber(m_position);
    emit clicked(delta > 0);
}

// m_dataProtocol is fixed here; Label5 and the radio buttons exist only when it is set and stay
// nullptr otherwise.
TAudioForm::TAudioForm(QWidget* parent, Values values)
    : QDialog(parent), m_dataProtocol(values == Values::WithDataProtocol)
{
    setObjectName(QStringLiteral("AudioForm"));
    setWindowTitle(QStringLiteral("Audio Parametres"));
    setModal(true);
    // dialog border without a system menu: no close box
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    struct Row {
        const char* label;
        int digits;
        int min;
        int max;
    };
    // The timeout has one digit: its arrows stop at 9 rather than step to
    // 10, which the one-digit field would show as 1.
    const Row rows[4] = {
        {"Parameter 1 (TxPGA) : ", 1, 0, 4},
        {"Parameter 2 (RxPGA) : ", 1, 0, 4},
        {"Parameter 3 (Cycle Count): ", 2, 1, 10},
        {"Parameter 4(Timeout x10sec) : ", 1, 1, 9},
    };
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(rows[i].label), this);
        auto* edit = new TEditLetNum(this);
        edit->setObjectName(QStringLiteral("EditLetNum%1").arg(i + 1));
        // The edit and its arrows get the same min and max, so typing and stepping share one
        // range.
        edit->SetNumberCount(rows[i].digits);
        edit->setMinNumber(quint32(rows[i].min));
        edit->setMaxNumber(quint32(rows[i].max));
        edit->setText(QString()); // shows the lower bound until values come
        edit->setFixedWidth(40);
        auto* upDown = new TAudioUpDown(edit, rows[i].min, rows[i].max, this);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        edits[size_t(i)] = edit;
        upDowns[size_t(i)] = upDown;
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(upDown, i, 2);
        // EditLetNum1Changed..EditLetNum4Changed
        connect(edit, &TCustomEditLetNum::changed, this, [this, i](qint32 number) {
            // Only the low byte is stored. While m_blocked is set, changes from filling the
            // controls do not reach the working copy.
            if (!m_blocked)
                m_values[size_t(i)] = quint8(number & 0xFF);
        });
        // UpDown1Click..UpDown4Click
        connect(upDown, &TAudioUpDown::clicked, this, [this, i] {
            // Reads the edit rather than the arrows' position: step has already written the
            // clamped value into the edit before clicked is emitted.
            if (!m_blocked)
                m_values[size_t(i)] = quint8(edits[size_t(i)]->number() & 0xFF);
        });
    }

    if (m_dataProtocol) {
        Label5 = new QLabel(QStringLiteral("DATA"), this);
        Label5->setObjectName(QStringLiteral("Label5"));
        RadioButton1 = new QRadioButton(QStringLiteral("v.32"), this);
        RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
        RadioButton2 = new QRadioButton(QStringLiteral("v.110"), this);
        RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
        // v.110 is the default until showEvent checks the button that the working copy names.
        RadioButton2->setChecked(true);
        auto* protocol = new QHBoxLayout;
        protocol->addWidget(RadioButton1);
        protocol->addWidget(RadioButton2);
        grid->addWidget(Label5, 4, 0);
        grid->addLayout(protocol, 4, 1, 1, 2);
        // RadioButton1Click, RadioButton2Click: only a click of the user
        // stores; loading the buttons does not.
        connect(RadioButton1, &QRadioButton::clicked, this, [this] {
            // Clicking the button that is already checked keeps it checked and stores the same
            // value again; RadioButton2 below mirrors this with 1 for v.110.
            if (!m_blocked)
                m_values[4] = RadioButton1->isChecked() ? 0 : 1;
        });
        connect(RadioButton2, &QRadioButton::clicked, this, [this] {
            if (!m_blocked)
                m_values[4] = RadioButton2->isChecked() ? 1 : 0;
        });
    }

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The size is fixed to the layout's preferred size, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void TAudioForm::loadFrom(const TProjectInfo& info)
{
    // The record's bytes are taken as they are. Without the data protocol the fifth slot is 0 and
    // is never written back.
    m_values = {info.AudioTxPga, info.AudioRxPga, info.AudioCycles, info.AudioTimeout,
                m_dataProtocol ? info.AudioV110 : quint8(0)};
}

void TAudioForm::storeTo(TProjectInfo& info) const
{
    info.AudioTxPga = m_values[0];
    info.AudioRxPga = m_values[1];
    info.AudioCycles = m_values[2];
    info.AudioTimeout = m_values[3];
    // Without the data protocol the record's AudioV110 is left untouched.
    if (m_dataProtocol)
        info.AudioV110 = m_values[4];
}

bool TAudioForm::execFor(TProjectInfo& info)
{
    loadFrom(info);
    // Any end other than Accepted returns false and leaves info unchanged.
    if (exec() != QDialog::Accepted)
        return false;
    storeTo(info);
    return true;
}

void TAudioForm::loadControls()
{
    for (size_t i = 0; i < 4; ++i) {
        // The arrows' position is clamped to their row's range; the edit receives the byte from
        // the working copy.
        upDowns[i]->setPosition(m_values[i]);
        edits[i]->SetNumber(m_values[i]);
    }
}

void TAudioForm::showEvent(QShowEvent* event)
{
    // Set before the controls are filled, so the refill's signals do not write back into m_values.
    m_blocked = true;
    loadControls(); // FormShow
    QDialog::showEvent(event);
    // The second fill repeats the first after the base class's show handling, still under
    // m_blocked.
    loadControls(); // FormActivate: once more, then the controls count
    if (m_dataProtocol)
        (m_values[4] != 0 ? RadioButton2 : RadioButton1)->setChecked(true);
    m_blocked = false;
}

void TAudioForm::done(int result)
{
    // Blocks the handlers from the moment the dialog ends, so nothing the controls emit afterwards
    // changes the copy that storeTo then writes.
    m_blocked = true;
    QDialog::done(result);
}

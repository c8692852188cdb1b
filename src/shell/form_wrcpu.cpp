/*
 * Builds the exchange dialog's widgets and connects the engine's signals straight to the caption,
 * the two labels and the two bars. Each showing starts the exchange once through a queued call.
 * When `run` returns, a one-shot timer shows the final message and ends the dialog. `exec` resets
 * the per-showing flags and the engine's status, so every call runs a new exchange. `m_closing`
 * stays false until the timer fires, and it is what lets `reject`, the close event and Esc end the
 * dialog.
 */
#include "shell/form_wrcpu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// `m_clock` is declared before `m_engine`, so it already exists when the engine receives it here.
TFormWRCPU::TFormWRCPU(const Edition& edition, ByteTransport* transport, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_engine(edition, transport, m_clock), m_present(&ShowDeviceMessageBox)
{
    setObjectName(QStringLiteral("FormWRCPU"));
    setModal(true);
    resize(489, 175);
    QFont labelFont = font();
    labelFont.setPixelSize(13);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Both bars use the engine's range, so the values the engine emits map straight onto them.
    ProgressBar1->setRange(0, ExchangeEngine::kBarMax);
    ProgressBar1->setTextVisible(false);
    Label2 = new QLabel(QStringLiteral("Process Progress"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont);
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setRange(0, ExchangeEngine::kBarMax);
    ProgressBar2->setTextVisible(false);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default, so Return never presses the button while it has the focus.
    BitBtn1->setAutoDefault(false);
    // A running exchange cannot be interrupted: the button does nothing.

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar2);
    layout->addStretch(1);
    layout->addWidget(bevel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    TimerDis.setObjectName(QStringLiteral("TimerDis"));
    TimerDis.setSingleShot(true);
    // The closing delay: `TimerDisTimer` runs 20 ms after `run` returns, from the event loop
    // rather than from inside `FormActivate`.
    TimerDis.setInterval(20);
    connect(&TimerDis, &QTimer::timeout, this, &TFormWRCPU::TimerDisTimer);

    connect(&m_engine, &ExchangeEngine::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_engine, &ExchangeEngine::statusChanged, Label1, &QLabel::setText);
    connect(&m_engine, &ExchangeEngine::progressCaptionChanged, Label2, &QLabel::setText);
    connect(&m_engine, &ExchangeEngine::stepProgressChanged, ProgressBar1, &QProgressBar::setValue);
    connect(&m_engine, &ExchangeEngine::overallProgressChanged, ProgressBar2, &QProgressBar::setValue);
    // Direct connection: the message box opens inside the engine's emit, before the engine goes
    // on.
    connect(&m_engine, &ExchangeEngine::messageRequested, this, &TFormWRCPU::showMessage, Qt::DirectConnection);
}

int TFormWRCPU::exec()
{
    // Reset on every `exec`: without this, a second showing would see `m_started` still set and
    // never run, and it would report the previous exchange's status.
    m_started = false;
    m_closing = false;
    m_engine.ExchangeStatus = ExchangeEngine::StatusNotRun;
    return QDialog::exec();
}

void TFormWRCPU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per showing: a message box closing over the dialog never starts it again.
    if (m_started)
        return;
    m_started = true;
    // Queued with a zero delay, so `run` starts from the event loop after the dialog is on screen,
    // not inside `showEvent`.
    QTimer::singleShot(0, this, &TFormWRCPU::FormActivate);
}

void TFormWRCPU::FormActivate()
{
    // `running()` reports true only while `run` is on the stack.
    m_running = true;
    m_engine.run();
    m_running = false;
    TimerDis.start();
}

void TFormWRCPU::TimerDisTimer()
{
    TimerDis.stop();
    // The status is read only after `run` has returned, so it is the exchange's final result.
    const quint8 status = m_engine.ExchangeStatus;
    const QString text = FinalExchangeMessage(m_engine.TransferMode, status, m_engine.texts());
    // An empty final text means no message box, but the dialog still ends.
    if (!text.isEmpty())
        showMessage(ExchangeIcon::None, text);
    // Set before `done`, because `done` goes through the same close paths that stay blocked while
    // this is false.
    m_closing = true;
    // Only `StatusSuccess` yields Accepted; any other final status yields Rejected.
    done(status == ExchangeEngine::StatusSuccess ? QDialog::Accepted : QDialog::Rejected);
}

void TFormWRCPU::showMessage(ExchangeIcon icon, const QString& text)
{
    // With no presenter set, messages are dropped. With no title set, the application's display
    // name is used.
    if (m_present)
        m_present(this, icon, m_title.isEmpty() ? QApplication::applicationDisplayName() : m_title, text);
}

void TFormWRCPU::reject()
{
    // Esc and the window's close: ignored; the closing timer ends the dialog.
    if (m_closing)
        QDialog::reject();
}

void TFormWRCPU::closeEvent(QCloseEvent* event)
{
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TFormWRCPU::keyPressEvent(QKeyEvent* event)
{
    // Esc is accepted and swallowed, so `QDialog` never turns it into a `reject` call.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

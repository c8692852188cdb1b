#pragma once
// The exchange dialog: the view of one exchange with the CPU board. It runs the
// exchange once per showing, right after it became visible; every wait runs
// the event loop, so the dialog repaints and the port receives. Esc, Cancel and
// the window's close do nothing while it runs: the dialog ends only through its
// 20 ms closing timer, with Accepted (success) or Rejected.

#include "core/exchange_engine.h"
#include "shell/device_messages.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class TFormWRCPU : public QDialog {
    Q_OBJECT
public:
    TFormWRCPU(const Edition& edition, ByteTransport* transport, QWidget* parent = nullptr);

    ExchangeEngine& engine() { return m_engine; }
    void setMessagePresenter(DeviceMessagePresenter presenter) { m_present = std::move(presenter); }
    void setMessageTitle(const QString& title) { m_title = title; }
    bool running() const { return m_running; }

    int exec() override;
    void reject() override;

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer TimerDis;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormActivate();
    void TimerDisTimer();
    void showMessage(ExchangeIcon icon, const QString& text);

    EventLoopClock m_clock;
    ExchangeEngine m_engine;
    DeviceMessagePresenter m_present;
    QString m_title;
    bool m_started = false;
    bool m_running = false;
    bool m_closing = false;
};

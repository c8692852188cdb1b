#include "core/exchange_transport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void EventLoopClock::runEvents(int maxWaitMs)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (maxWaitMs <= 0)
        return;
    // Sleep in the event loop until the time is up or something arrives.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(maxWaitMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

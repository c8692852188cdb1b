#pragma once
// The two seams of the exchange engine: a byte transport (the serial port with
// its receive capture) and a clock that waits while the event loop runs. The
// engine is single-threaded: received bytes reach the capture only while the
// clock runs events.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

class ByteTransport {
public:
    virtual ~ByteTransport() = default;
    virtual bool isOpen() const = 0;
    // Queues one byte for sending.
    virtual void sendByte(char byte) = 0;
    // Returns true when every queued byte has left. False when they could
    // not leave within a time bounded by their number and the line speed, or
    // the port failed: the link is then lost (linkError() says why).
    virtual bool flush() = 0;
    // Why the link is lost (a failed write, a port error, the device
    // removed, bytes that would not leave); empty while it is sound. Stays
    // set until the port is opened again.
    virtual QString linkError() const { return QString(); }
    // While capture is on, received bytes are appended to the capture text.
    virtual void setReceiveCapture(bool on) = 0;
    // A copy of the capture text (NUL and bytes >= 0x80 kept); reading does not
    // empty it.
    virtual QByteArray receivedText() const = 0;
    virtual void clearReceiveBuffer() = 0;
};

class ExchangeClock {
public:
    virtual ~ExchangeClock() = default;
    // Monotonic milliseconds.
    virtual qint64 elapsedMs() const = 0;
    // Runs pending events; may block up to `maxWaitMs` for new ones (0: do not
    // block).
    virtual void runEvents(int maxWaitMs) = 0;
};

// The program's clock: a monotonic timer and the thread's event loop.
class EventLoopClock : public ExchangeClock {
public:
    EventLoopClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    void runEvents(int maxWaitMs) override;

private:
    QElapsedTimer m_timer;
};

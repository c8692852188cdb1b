#pragma once
// Helpers for exchange tests: texts named after their roles, so a test can
// name the boxes it expects.

#include "core/device_credential.h"
#include "core/exchange_engine.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Shortens the exchange waits of the commands for as long as it lives, the
// way the test runner does: through the environment, never the settings.
class ShortExchangeWaits {
public:
    explicit ShortExchangeWaits(int percent = 10)
    {
        qputenv(kTestWaitPercentVariable, QByteArray::number(percent));
    }
    ~ShortExchangeWaits() { qunsetenv(kTestWaitPercentVariable); }
    ShortExchangeWaits(const ShortExchangeWaits&) = delete;
    ShortExchangeWaits& operator=(const ShortExchangeWaits&) = delete;
};

// Passes every call on to the real port and notes when the engine handed
// each byte over and when it flushed, so that the engine's pauses are
// measured where they are made and not where a busy machine's board thread
// happens to read them. The time is in microseconds: by default the real
// time, or that of a clock the test names (the engine's own).
class StampingTransport : public ByteTransport {
public:
    explicit StampingTransport(ByteTransport& inner, std::function<qint64()> nowUs = {})
        : m_inner(inner), m_nowUs(std::move(nowUs))
    {
        m_timer.start();
    }
    struct Sent {
        char byte;
        qint64 us;
    };
    std::vector<Sent> sent;
    std::vector<std::size_t> flushes; // how many bytes had been handed over at each flush

    // Microseconds from byte `from` to byte `to` (indexes into `sent`).
    qint64 usBetween(std::size_t from, std::size_t to) const { return sent.at(to).us - sent.at(from).us; }
    // The bytes handed over, in order.
    QByteArray text() const
    {
        QByteArray t;
        for (const Sent& s : sent)
            t += s.byte;
        return t;
    }

    bool isOpen() const override { return m_inner.isOpen(); }
    void sendByte(char byte) override
    {
        sent.push_back({byte, m_nowUs ? m_nowUs() : m_timer.nsecsElapsed() / 1000});
        m_inner.sendByte(byte);
    }
    bool flush() override
    {
        flushes.push_back(sent.size());
        return m_inner.flush();
    }
    QString linkError() const override { return m_inner.linkError(); }
    void setReceiveCapture(bool on) override { m_inner.setReceiveCapture(on); }
    QByteArray receivedText() const override { return m_inner.receivedText(); }
    void clearReceiveBuffer() override { m_inner.clearReceiveBuffer(); }

private:
    ByteTransport& m_inner;
    std::function<qint64()> m_nowUs;
    QElapsedTimer m_timer;
};

// A message box as the exchange showed it: icon (0 none, 1 information,
// 2 error) and text.
using ShownBox = std::pair<int, QString>;
using ShownBoxes = std::vector<ShownBox>;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Every exchange text set to its own role name.
inline ExchangeTexts RoleExchangeTexts()
{
    ExchangeTexts t;
    t.readCaption = "readCaption";
    t.writeCaption = "writeCaption";
    t.codeCaption = "codeCaption";
    t.readStart = "readStart";
    t.writeStart = "writeStart";
    t.codeStart = "codeStart";
    t.linkTest = "linkTest";
    t.readStep = "readStep";
    t.writeStep = "writeStep";
    t.dataCheck = "dataCheck";
    t.progressCaption = "progressCaption";
    t.notLinked = "notLinked";
    t.wrongAnswer = "wrongAnswer";
    t.readError = "readError";
    t.writeError = "writeError";
    t.wrongDevice = "wrongDevice";
    t.readDone = "readDone";
    t.writeDone = "writeDone";
    t.noPort = "noPort";
    t.confirmWrite = "confirmWrite";
    return t;
}

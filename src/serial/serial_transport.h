#pragma once
// The CPU port: a QSerialPort with the receive capture the exchange relies on.
// While capture is on, every received byte is appended to the capture text
// (NUL and bytes >= 0x80 kept); while it is off, bytes go to a buffer nobody
// reads. Bytes arrive only while the event loop runs.
//
// Every wait for bytes to leave is bounded: flush() gives the bytes queued
// since the last flush the time the line needs for them at its speed, twice
// over, plus a margin; bytes still waiting then (a cable without CTS, a
// device that sent XOFF and went away) lose the link. So do a failed write
// and a port error (the device removed): linkError() names the reason until
// the port is opened again.

#include "core/exchange_transport.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <optional>

struct SerialLineSettings {
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dtrOnOpen = true;  // DTR raised on open ("Standart"); false: kept off
    bool rtsOn = false;     // RTS raised without handshake ("None but RTS on")
};

// The longest a flush of `bytes` may take at these settings: twice the time
// the line needs for them, plus a margin for the driver.
int DrainDeadlineMs(qint64 bytes, const SerialLineSettings& settings);

// Why a port could not be opened: the key of the program's own text
// (core/program_texts.h), and that text in English.
const char* PortOpenFailureKey(QSerialPort::SerialPortError error);
QString PortOpenFailureReason(QSerialPort::SerialPortError error);

class SerialTransport : public QObject, public ByteTransport {
    Q_OBJECT
public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    // A port name from the port list ("ttyUSB0") or a full device path
    // ("/dev/pts/5"). Takes effect on the next open.
    void setPortName(const QString& name) { m_portName = name; }
    QString portName() const { return m_portName; }
    void setLineSettings(const SerialLineSettings& settings);
    const SerialLineSettings& lineSettings() const { return m_settings; }

    // Opens the port with the line settings. On failure the port stays closed
    // and `reason` gets a fixed text naming why (in English; openFailureKey()
    // names it for a program that words it in its own language).
    bool open(QString* reason = nullptr);
    const char* openFailureKey() const { return m_openFailureKey; }
    // Closes the port at once: bytes still queued are dropped, never sent.
    void close();

    // ByteTransport
    bool isOpen() const override { return m_port.isOpen(); }
    void sendByte(char byte) override;
    bool flush() override;
    QString linkError() const override { return m_linkError; }
    void setReceiveCapture(bool on) override;
    QByteArray receivedText() const override { return m_capture; }
    void clearReceiveBuffer() override { m_capture.clear(); }

    bool receiveCapture() const { return m_captureOn; }
    QSerialPort& port() { return m_port; }

    // The modem lines as the last open set them: DTR, and RTS when no
    // handshake drives it (nullopt: left to the handshake).
    struct ModemLines {
        bool dtr = false;
        std::optional<bool> rts;
    };
    ModemLines modemLinesAtOpen() const { return m_linesAtOpen; }

    // How many bytes the driver still holds for sending (TIOCOUTQ by
    // default); tests replace it to stand for a line that never drains.
    using OutputQueueProbe = std::function<int(qintptr handle)>;
    void setOutputQueueProbe(OutputQueueProbe probe) { m_outputQueue = std::move(probe); }

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void loseLink(const QString& why);

    QSerialPort m_port;
    QString m_portName;
    SerialLineSettings m_settings;
    bool m_captureOn = false;
    QByteArray m_capture;
    QByteArray m_otherReceived; // bytes received while capture is off
    QString m_linkError;
    const char* m_openFailureKey = nullptr;
    qint64 m_unflushed = 0; // bytes queued since the last flush
    ModemLines m_linesAtOpen;
    OutputQueueProbe m_outputQueue;
};

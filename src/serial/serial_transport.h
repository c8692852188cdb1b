#pragma once
// The CPU port: a QSerialPort with the receive capture the exchange relies on.
// While capture is on, every received byte is appended to the capture text
// (NUL and bytes >= 0x80 kept); while it is off, bytes go to a buffer nobody
// reads. Bytes arrive only while the event loop runs.

#include "core/exchange_transport.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

struct SerialLineSettings {
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dtrOnOpen = true;
};

// Why a port could not be opened, as a fixed text.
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
    // and `reason` gets a fixed text naming why.
    bool open(QString* reason = nullptr);
    void close();

    // ByteTransport
    bool isOpen() const override { return m_port.isOpen(); }
    void sendByte(char byte) override;
    void flush() override;
    void setReceiveCapture(bool on) override;
    QByteArray receivedText() const override { return m_capture; }
    void clearReceiveBuffer() override { m_capture.clear(); }

    bool receiveCapture() const { return m_captureOn; }
    QSerialPort& port() { return m_port; }

private:
    void onReadyRead();

    QSerialPort m_port;
    QString m_portName;
    SerialLineSettings m_settings;
    bool m_captureOn = false;
    QByteArray m_capture;
    QByteArray m_otherReceived; // bytes received while capture is off
};

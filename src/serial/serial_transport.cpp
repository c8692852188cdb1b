#include "serial/serial_transport.h"

#include <QCoreApplication>

#include <termios.h>

QString PortOpenFailureReason(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("the port does not exist");
    case QSerialPort::PermissionError:
        return QStringLiteral("permission denied or the port is in use (is the user in the dialout group?)");
    case QSerialPort::OpenError:
        return QStringLiteral("the port is already open");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("the port does not accept the line settings");
    case QSerialPort::ResourceError:
        return QStringLiteral("the port is not available");
    default:
        return QStringLiteral("the port cannot be opened");
    }
}

SerialTransport::SerialTransport(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
}

SerialTransport::~SerialTransport()
{
    close();
}

void SerialTransport::setLineSettings(const SerialLineSettings& settings)
{
    m_settings = settings;
    if (m_port.isOpen()) {
        m_port.setBaudRate(settings.baudRate);
        m_port.setDataBits(settings.dataBits);
        m_port.setParity(settings.parity);
        m_port.setStopBits(settings.stopBits);
        m_port.setFlowControl(settings.flowControl);
    }
}

bool SerialTransport::open(QString* reason)
{
    if (m_port.isOpen())
        return true;
    if (m_portName.trimmed().isEmpty()) {
        if (reason)
            *reason = QStringLiteral("no port is selected");
        return false;
    }
    m_port.setPortName(m_portName);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        if (reason)
            *reason = PortOpenFailureReason(m_port.error());
        m_port.clearError();
        return false;
    }
    if (m_settings.dtrOnOpen)
        m_port.setDataTerminalReady(true);
    m_port.clearError();
    m_capture.clear();
    m_otherReceived.clear();
    return true;
}

void SerialTransport::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_captureOn = false;
}

void SerialTransport::sendByte(char byte)
{
    if (m_port.isOpen())
        m_port.putChar(byte);
}

void SerialTransport::flush()
{
    if (!m_port.isOpen())
        return;
    // Hand everything to the driver, then wait until it has left the line.
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(1000))
            break;
    }
    const qintptr fd = m_port.handle();
    if (fd >= 0)
        ::tcdrain(int(fd));
}

void SerialTransport::setReceiveCapture(bool on)
{
    m_captureOn = on;
}

void SerialTransport::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty())
        return;
    if (m_captureOn)
        m_capture += bytes;
    else
        m_otherReceived = bytes.right(4096);
}

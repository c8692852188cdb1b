#include "serial/serial_transport.h"

#include "core/program_texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sys/ioctl.h>
#include <termios.h>

#include <limits>

namespace {

// Time the driver gets beyond the line time itself.
constexpr int kDrainMarginMs = 1000;

int DriverOutputQueue(qintptr handle)
{
    int queued = 0;
    if (handle < 0 || ::ioctl(int(handle), TIOCOUTQ, &queued) != 0)
        return 0; // a port that cannot say holds nothing we could wait for
    return queued;
}

} // namespace

int DrainDeadlineMs(qint64 bytes, const SerialLineSettings& settings)
{
    const int dataBits = int(settings.dataBits);
    const int parityBits = settings.parity == QSerialPort::NoParity ? 0 : 1;
    const int stopBits = settings.stopBits == QSerialPort::OneStop ? 1 : 2;
    const qint64 bitsPerByte = 1 + dataBits + parityBits + stopBits;
    const qint64 baud = qMax<qint64>(1, settings.baudRate);
    const qint64 lineMs = (qMax<qint64>(0, bytes) * bitsPerByte * 1000 + baud - 1) / baud;
    return int(qMin<qint64>(2 * lineMs + kDrainMarginMs, std::numeric_limits<int>::max()));
}

const char* PortOpenFailureKey(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError: return ProgramTextKey::PortReasonNotFound;
    case QSerialPort::PermissionError: return ProgramTextKey::PortReasonPermission;
    case QSerialPort::OpenError: return ProgramTextKey::PortReasonAlreadyOpen;
    case QSerialPort::UnsupportedOperationError: return ProgramTextKey::PortReasonLineSettings;
    case QSerialPort::ResourceError: return ProgramTextKey::PortReasonNotAvailable;
    default: return ProgramTextKey::PortReasonOther;
    }
}

QString PortOpenFailureReason(QSerialPort::SerialPortError error)
{
    return ProgramText(PortOpenFailureKey(error));
}

SerialTransport::SerialTransport(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
    m_outputQueue = &DriverOutputQueue;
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
        if (settings.flowControl != QSerialPort::HardwareControl)
            m_port.setRequestToSend(settings.rtsOn);
    }
}

bool SerialTransport::open(QString* reason)
{
    if (m_port.isOpen())
        return true;
    m_openFailureKey = nullptr;
    if (m_portName.trimmed().isEmpty()) {
        m_openFailureKey = ProgramTextKey::PortReasonNoName;
        if (reason)
            *reason = ProgramText(m_openFailureKey);
        return false;
    }
    m_port.setPortName(m_portName);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_openFailureKey = PortOpenFailureKey(m_port.error());
        if (reason)
            *reason = ProgramText(m_openFailureKey);
        m_port.clearError();
        return false;
    }
    // The line settings the user chose: DTR raised or kept off, RTS raised
    // or kept off when no handshake drives it. A port without modem lines (a
    // pseudo-terminal) refuses them; that is no reason to fail.
    m_linesAtOpen = ModemLines{m_settings.dtrOnOpen, std::nullopt};
    m_port.setDataTerminalReady(m_settings.dtrOnOpen);
    if (m_settings.flowControl != QSerialPort::HardwareControl) {
        m_linesAtOpen.rts = m_settings.rtsOn;
        m_port.setRequestToSend(m_settings.rtsOn);
    }
    m_port.clearError();
    m_capture.clear();
    m_otherReceived.clear();
    m_linkError.clear();
    m_unflushed = 0;
    return true;
}

void SerialTransport::close()
{
    if (m_port.isOpen()) {
        // An exchange that ends well has flushed every byte it sent: what is
        // still queued belongs to one that failed or was cancelled. It is
        // dropped (the driver's queue too), so that the close does not wait
        // for it (a UART held back by CTS or XOFF waits the driver's closing
        // time, 30 s by default) and none of it reaches the device later.
        m_port.clear(QSerialPort::Output);
        m_port.close();
    }
    m_captureOn = false;
    m_unflushed = 0;
}

void SerialTransport::sendByte(char byte)
{
    if (!m_port.isOpen() || !m_linkError.isEmpty())
        return;
    if (!m_port.putChar(byte)) {
        loseLink(m_port.errorString());
        return;
    }
    ++m_unflushed;
}

bool SerialTransport::flush()
{
    if (!m_linkError.isEmpty())
        return false;
    if (!m_port.isOpen()) {
        loseLink(QStringLiteral("the port is closed"));
        return false;
    }
    const qint64 bytes = qMax(m_unflushed, m_port.bytesToWrite());
    m_unflushed = 0;
    const int deadline = DrainDeadlineMs(bytes, m_settings);
    QElapsedTimer timer;
    timer.start();
    // Hand everything to the driver, then wait until it has left the line;
    // both within the deadline.
    while (m_port.bytesToWrite() > 0) {
        const qint64 left = deadline - timer.elapsed();
        if (left <= 0 || !m_linkError.isEmpty())
            break;
        m_port.waitForBytesWritten(int(left));
    }
    while (m_linkError.isEmpty() && m_port.isOpen() && m_port.bytesToWrite() == 0
           && m_outputQueue && m_outputQueue(m_port.handle()) > 0) {
        if (timer.elapsed() >= deadline)
            break;
        QThread::usleep(500);
    }
    if (!m_linkError.isEmpty())
        return false;
    if (!m_port.isOpen()) {
        loseLink(QStringLiteral("the port is closed"));
        return false;
    }
    if (m_port.bytesToWrite() > 0 || (m_outputQueue && m_outputQueue(m_port.handle()) > 0)) {
        loseLink(QStringLiteral("the bytes did not leave the port within %1 ms").arg(deadline));
        return false;
    }
    return true;
}

void SerialTransport::onError(QSerialPort::SerialPortError error)
{
    // A timeout of a wait is the caller's business and a port without modem
    // lines refuses them; a failed read or write, or a port that went away,
    // loses the link.
    switch (error) {
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        loseLink(m_port.errorString());
        break;
    default:
        break;
    }
}

void SerialTransport::loseLink(const QString& why)
{
    if (m_linkError.isEmpty())
        m_linkError = why.isEmpty() ? QStringLiteral("the port failed") : why;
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

/*
 * Converts between a QSerialPort's settings and the settings dialog's item indices and texts, and
 * opens ports with those settings. Settings QSerialPort has no property for are kept as dynamic
 * properties on the port object under the keys below. The Set functions write them and the reading
 * functions fall back to defaults when they are unset. PortToOptSetComm and PortLineSettings
 * gather everything, and OpenPortWithLineSettings applies DTR and RTS after opening.
 */
#include "shell/port_settings.h"

#include <QVariant>

namespace {
// Dynamic property names. Unset properties read as invalid QVariants, which each reader turns into
// its own default.
const char kRtsOn[] = "tarvelonRtsOnWithoutHandshake";
const char kDtrOnOpen[] = "tarvelonDtrOnOpen";
const char kCheckLine[] = "tarvelonCheckLineStatus";
const char kChosenName[] = "tarvelonChosenPortName";
} // namespace

const QStringList& BaudRateItems()
{
    // Built once; the order is the order the dialog lists the rates in.
    static const QStringList items = {
        QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("1200"),  QStringLiteral("2400"),
        QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
        QStringLiteral("57600"), QStringLiteral("115200"),
    };
    return items;
}

QString BaudRateFromIndex(qint32 baudRate)
{
    // Rates the dialog does not list show the nearest listed rate below,
    // the way the rate table of the port component folds them.
    switch (baudRate) {
    case 110: return QStringLiteral("110");
    case 300:
    case 600: return QStringLiteral("300");
    case 1200: return QStringLiteral("1200");
    case 2400: return QStringLiteral("2400");
    case 4800: return QStringLiteral("4800");
    case 9600:
    case 14400: return QStringLiteral("9600");
    case 19200: return QStringLiteral("19200");
    case 38400:
    case 56000: return QStringLiteral("38400");
    case 57600: return QStringLiteral("57600");
    case 115200: return QStringLiteral("115200");
    case 128000:
    case 256000: return QStringLiteral("57600");
    default: return QStringLiteral("110");
    }
}

int DataBitsFromIndex(QSerialPort::DataBits bits)
{
    switch (bits) {
    case QSerialPort::Data5: return 0;
    case QSerialPort::Data6: return 1;
    case QSerialPort::Data7: return 2;
    // Data8 and any other value map to item 3, the 8-bit entry.
    default: return 3;
    }
}

int ParityFromIndex(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::EvenParity: return 1;
    case QSerialPort::OddParity: return 2;
    case QSerialPort::MarkParity: return 3;
    case QSerialPort::SpaceParity: return 4;
    // NoParity and any other value map to item 0.
    default: return 0;
    }
}

int StopBitsFromIndex(QSerialPort::StopBits stopBits)
{
    switch (stopBits) {
    case QSerialPort::OneAndHalfStop: return 1;
    case QSerialPort::TwoStop: return 2;
    default: return 0;
    }
}

int HwFlowFromIndex(const QSerialPort& port)
{
    // RTS/CTS flow reports item 2 whatever the RTS property says. Otherwise an unset RTS property
    // reads as false, giving item 0.
    if (port.flowControl() == QSerialPort::HardwareControl)
        return 2;
    return port.property(kRtsOn).toBool() ? 1 : 0;
}

int SwFlowFromIndex(const QSerialPort& port)
{
    return port.flowControl() == QSerialPort::SoftwareControl ? 1 : 0;
}

bool DtrOnOpen(const QSerialPort& port)
{
    const QVariant v = port.property(kDtrOnOpen);
    // DTR on open defaults to on when the property was never set, matching dtrItem 0.
    return v.isValid() ? v.toBool() : true;
}

bool CheckLineStatus(const QSerialPort& port)
{
    // An unset property gives false here, although TOptSetComm starts with deviceCheck true.
    return port.property(kCheckLine).toBool();
}

void SetRtsOnWithoutHandshake(QSerialPort& port, bool on) { port.setProperty(kRtsOn, on); }
void SetDtrOnOpen(QSerialPort& port, bool on) { port.setProperty(kDtrOnOpen, on); }
void SetCheckLineStatus(QSerialPort& port, bool on) { port.setProperty(kCheckLine, on); }

bool StopBitsSupported(QSerialPort::StopBits stopBits)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(stopBits);
    return true;
#else
    // Only 1.5 stop bits is refused off Windows; every other setting is accepted.
    return stopBits != QSerialPort::OneAndHalfStop;
#endif
}

SerialLineSettings PortLineSettings(const QSerialPort& port)
{
    SerialLineSettings line;
    line.baudRate = port.baudRate();
    line.dataBits = port.dataBits();
    line.parity = port.parity();
    line.stopBits = port.stopBits();
    line.flowControl = port.flowControl();
    line.dtrOnOpen = DtrOnOpen(port);
    // RTS held on is reported only without hardware flow, where the driver drives RTS itself.
    line.rtsOn = port.flowControl() != QSerialPort::HardwareControl && port.property(kRtsOn).toBool();
    return line;
}

void SetChosenPortName(QSerialPort& port, const QString& name)
{
    port.setPortName(name);
    // Both are stored so that ChosenPortName can tell later whether the port name still belongs to
    // this choice.
    port.setProperty(kChosenName, name);
}

QString ChosenPortName(const QSerialPort& port)
{
    // The chosen name holds only while the port still stands for it (a
    // name set on the port directly replaces it).
    const QString chosen = port.property(kChosenName).toString();
    if (!chosen.isEmpty()) {
        // A fresh port converts the chosen name the same way setPortName did on this port, so the
        // two names compare equal only if the port's name came from this choice. An empty chosen
        // name skips the check.
        QSerialPort probe;
        probe.setPortName(chosen);
        if (probe.portName() == port.portName())
            return chosen;
    }
    return port.portName();
}

TOptSetComm PortToOptSetComm(const QSerialPort& port)
{
    TOptSetComm s;
    s.portName = ChosenPortName(port);
    s.baudText = BaudRateFromIndex(port.baudRate());
    s.dataBitsItem = DataBitsFromIndex(port.dataBits());
    s.parityItem = ParityFromIndex(port.parity());
    s.stopBitsItem = StopBitsFromIndex(port.stopBits());
    s.deviceCheck = CheckLineStatus(port);
    s.swFlowItem = SwFlowFromIndex(port);
    s.hwFlowItem = HwFlowFromIndex(port);
    // Inverted mapping: DTR on open is item 0 and keep off is item 1.
    s.dtrItem = DtrOnOpen(port) ? 0 : 1;
    return s;
}

bool OpenPortWithLineSettings(QSerialPort& port)
{
    // An already open port is not reopened, but DTR and RTS are applied to it again.
    if (!port.isOpen() && !port.open(QIODevice::ReadWrite))
        return false;
    port.setDataTerminalReady(DtrOnOpen(port));
    // Under RTS/CTS flow RTS is left to the hardware handshake and is not set by hand.
    if (port.flowControl() != QSerialPort::HardwareControl)
        port.setRequestToSend(port.property(kRtsOn).toBool());
    return true;
}

QString PortStatusLine(const QString& header, const QSerialPort& port)
{
    // Example for an 8N1 port at 9600 with RTS/CTS: header + "ttyUSB0, 9600, 8, N, 1   Hw: RTS/CTS
    // Sw: NONE". The rate is the port's own number, not the dialog's folded text.
    QString line = header;
    line += ChosenPortName(port) + QStringLiteral(", ");
    line += QString::number(port.baudRate()) + QStringLiteral(", ");
    switch (port.dataBits()) {
    case QSerialPort::Data5: line += QStringLiteral("5, "); break;
    case QSerialPort::Data6: line += QStringLiteral("6, "); break;
    case QSerialPort::Data7: line += QStringLiteral("7, "); break;
    default: line += QStringLiteral("8, "); break;
    }
    switch (port.parity()) {
    case QSerialPort::OddParity: line += QStringLiteral("O, "); break;
    case QSerialPort::EvenParity: line += QStringLiteral("E, "); break;
    case QSerialPort::MarkParity: line += QStringLiteral("M, "); break;
    case QSerialPort::SpaceParity: line += QStringLiteral("S, "); break;
    default: line += QStringLiteral("N, "); break;
    }
    switch (port.stopBits()) {
    case QSerialPort::OneAndHalfStop: line += QStringLiteral("1.5 Hw: "); break;
    case QSerialPort::TwoStop: line += QStringLiteral("2   Hw: "); break;
    default: line += QStringLiteral("1   Hw: "); break;
    }
    switch (HwFlowFromIndex(port)) {
    case 1: line += QStringLiteral("RTS   SW: "); break;
    case 2: line += QStringLiteral("RTS/CTS  Sw: "); break;
    default: line += QStringLiteral("NONE  Sw: "); break;
    }
    line += SwFlowFromIndex(port) == 1 ? QStringLiteral("XON/XOFF") : QStringLiteral("NONE");
    return line;
}

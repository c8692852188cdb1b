#pragma once
// Line settings of a serial port as the settings dialog shows them, and the
// conversions between a QSerialPort and the dialog's items.
//
// QSerialPort keeps its settings while it is closed and applies them when it
// opens. Three settings it has no property for travel with the port object as
// dynamic properties: RTS held on without handshake, DTR raised on open, and
// the device check (line status) flag. OpenPortWithLineSettings honours them.

#include "serial/serial_transport.h"

#include <QSerialPort>
#include <QString>

// Port settings of one port as the settings dialog holds them.
struct TOptSetComm {
    QString portName;       // short name, as QSerialPortInfo::portName()
    QString baudText = QStringLiteral("9600");
    int dataBitsItem = 3;   // 0..3: 5..8 bits
    int parityItem = 0;     // 0 None, 1 Even, 2 Odd, 3 Mark, 4 Space
    int stopBitsItem = 0;   // 0 "1", 1 "1.5", 2 "2"
    bool deviceCheck = true;
    int hwFlowItem = 2;     // 0 None, 1 None but RTS on, 2 RTS/CTS
    int swFlowItem = 0;     // 0 None, 1 XON/XOFF
    int dtrItem = 0;        // 0 Standart (DTR on open), 1 Keep Off
};

// The dialog's baud-rate items, in order.
const QStringList& BaudRateItems();

// Port value -> dialog item.
QString BaudRateFromIndex(qint32 baudRate);
int DataBitsFromIndex(QSerialPort::DataBits bits);
int ParityFromIndex(QSerialPort::Parity parity);
int StopBitsFromIndex(QSerialPort::StopBits stopBits);
int HwFlowFromIndex(const QSerialPort& port);
int SwFlowFromIndex(const QSerialPort& port);
bool DtrOnOpen(const QSerialPort& port);
bool CheckLineStatus(const QSerialPort& port);

// The extra settings QSerialPort has no property for.
void SetRtsOnWithoutHandshake(QSerialPort& port, bool on);
void SetDtrOnOpen(QSerialPort& port, bool on);
void SetCheckLineStatus(QSerialPort& port, bool on);

// Whether this platform's serial driver can do a setting (1.5 stop bits
// cannot be set on Linux).
bool StopBitsSupported(QSerialPort::StopBits stopBits);

// Everything the dialog shows for a port.
TOptSetComm PortToOptSetComm(const QSerialPort& port);

// Every line setting of the port, the extra ones included, for the port the
// exchange opens.
SerialLineSettings PortLineSettings(const QSerialPort& port);

// The port name as it was chosen: a full path typed in the settings dialog
// ("/dev/pts/5", "/dev/serial/by-id/...") stays as typed; a listed name
// ("ttyUSB0") is the port's name.
void SetChosenPortName(QSerialPort& port, const QString& name);
QString ChosenPortName(const QSerialPort& port);

// Opens the port and raises DTR / RTS as its settings ask. Returns false when
// the port cannot be opened (its error string says why).
bool OpenPortWithLineSettings(QSerialPort& port);

// Status-bar line of the CPU port, from what is really set on the port.
// `header` is the text table's STATUSHEADER_1 ("CPU Port: ").
QString PortStatusLine(const QString& header, const QSerialPort& port);

#pragma once
// The serial ports of the system, by name ("ttyS0", "ttyUSB0"), sorted and
// without duplicates. Listing never opens a port: opening a tty can reset the
// equipment on it. A port is opened at its system location; a full device path
// (a pseudo-terminal, for example) is accepted as a port name as it is.

#include <QString>
#include <QStringList>

QStringList EnumComPorts();
// Sorted, unique; a name ending in digits sorts by its number ("ttyS2" before "ttyS10").
QStringList SortedPortNames(QStringList names);
// Where a port name is opened: a full path as it is, else the port's system location.
QString PortSystemLocation(const QString& portName);

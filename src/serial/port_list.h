#pragma once
// The serial ports of the system, by name ("ttyS0", "ttyUSB0"), sorted and
// without duplicates. Listing never opens a port: opening a tty can reset the
// equipment on it. A port is opened at its system location; a full device path
// (a pseudo-terminal, for example) is accepted as a port name as it is.

#include <QString>
#include <QStringList>

QStringList EnumComPorts();
// The names of the serial ports the system has, unsorted, read from the
// kernel's list of ttys (`ttyClassDir`, normally /sys/class/tty) without
// opening any: a tty backed by a device (a UART, a USB or Bluetooth adapter)
// except a UART slot with no UART in it (its "type" reads 0), and the
// Bluetooth (rfcomm<n>), USB gadget (ttyGS<n>) and virtual null-modem (tnt<n>)
// ttys, which have no device behind them. Without that list (not Linux, or
// no access to it) Qt's port list.
QStringList SystemPortNames(const QString& ttyClassDir = QStringLiteral("/sys/class/tty"));
// Sorted, unique; a name ending in digits sorts by its number ("ttyS2" before "ttyS10").
QStringList SortedPortNames(QStringList names);
// Where a port name is opened: a full path as it is, else the port's system location.
QString PortSystemLocation(const QString& portName);

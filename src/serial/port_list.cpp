#include "serial/port_list.h"

#include <QSerialPortInfo>

#include <algorithm>

QStringList SortedPortNames(QStringList names)
{
    // "ttyS10" -> ("ttyS", 10): names sort by their stem, then by their number.
    auto split = [](const QString& name) {
        qsizetype i = name.size();
        while (i > 0 && name.at(i - 1).isDigit())
            --i;
        const QString digits = name.mid(i);
        return std::make_pair(name.left(i), digits.isEmpty() ? -1LL : digits.left(18).toLongLong());
    };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const auto ka = split(a), kb = split(b);
        if (ka != kb)
            return ka < kb;
        return a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    names.removeAll(QString());
    return names;
}

QStringList EnumComPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return SortedPortNames(names);
}

QString PortSystemLocation(const QString& portName)
{
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    const QString location = QSerialPortInfo(portName).systemLocation();
    return location.isEmpty() ? QStringLiteral("/dev/") + portName : location;
}

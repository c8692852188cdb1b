#include "serial/port_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

namespace {

// A tty without a device behind it that is a port all the same.
bool deviceLessPort(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(rfcomm\\d+|ttyGS\\d+|tnt\\d+)$"));
    return pattern.match(name).hasMatch();
}

QString firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

} // namespace

QStringList SystemPortNames(const QString& ttyClassDir)
{
    const QDir ttys(ttyClassDir);
    if (!ttys.exists() || !ttys.isReadable()) {
        QStringList names;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            names << info.portName();
        return names;
    }
    QStringList names;
    const QStringList entries = ttys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : entries) {
        const QString dir = ttys.filePath(name);
        if (!QFileInfo::exists(dir + QStringLiteral("/device"))) {
            if (deviceLessPort(name))
                names << name;
            continue;
        }
        // a serial-core port slot: type 0 means no UART answers there
        const QString type = firstLine(dir + QStringLiteral("/type"));
        if (!type.isEmpty() && type.toInt() == 0)
            continue;
        names << name;
    }
    return names;
}

QStringList EnumComPorts()
{
    return SortedPortNames(SystemPortNames());
}

QString PortSystemLocation(const QString& portName)
{
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    const QString location = QSerialPortInfo(portName).systemLocation();
    return location.isEmpty() ? QStringLiteral("/dev/") + portName : location;
}

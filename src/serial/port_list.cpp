#include "serial/port_list.h"

#include <QFile>
#include <QSerialPortInfo>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool isNumberedName(const char* name, const char* stem)
{
    const std::size_t n = std::strlen(stem);
    if (std::strncmp(name, stem, n) != 0 || name[n] == '\0')
        return false;
    for (const char* c = name + n; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// A tty without a device behind it that is a port all the same.
bool deviceLessPort(const char* name)
{
    return isNumberedName(name, "rfcomm") || isNumberedName(name, "ttyGS") || isNumberedName(name, "tnt");
}

QString firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

// Whether a folder entry would be left out of a listing of subfolders and
// system files: a regular file, or a link to one.
bool isRegularFile(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QStringList SystemPortNames(const QString& ttyClassDir)
{
    const QByteArray folder = QFile::encodeName(ttyClassDir);
    DIR* ttys = opendir(folder.constData());
    if (!ttys) {
        QStringList names;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            names << info.portName();
        return names;
    }
    // The entries as a listing of subfolders and system files gives them
    // (no hidden ones, no regular files, a broken link counts), read without
    // a file query per entry: an entry with a "device" in it is a folder.
    QStringList names;
    while (const dirent* e = readdir(ttys)) {
        if (e->d_name[0] == '.')
            continue;
        const QByteArray dir = folder + '/' + e->d_name;
        if (::access((dir + "/device").constData(), F_OK) != 0) {
            if (deviceLessPort(e->d_name) && e->d_type != DT_REG && !isRegularFile(dir))
                names << QFile::decodeName(e->d_name);
            continue;
        }
        // a serial-core port slot: type 0 means no UART answers there
        const QString type = firstLine(QFile::decodeName(dir + "/type"));
        if (!type.isEmpty() && type.toInt() == 0)
            continue;
        names << QFile::decodeName(e->d_name);
    }
    closedir(ttys);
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

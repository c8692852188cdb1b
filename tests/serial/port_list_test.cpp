#include "serial/port_list.h"
#include "serial/serial_transport.h"
#include "support/simulated_cpu_board.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PortList, SortedByNumberWithoutDuplicates)
{
    EXPECT_EQ(SortedPortNames({"ttyS10", "ttyUSB0", "ttyS2", "ttyS2", "ttyACM1", "", "ttyS0"}),
              (QStringList{"ttyACM1", "ttyS0", "ttyS2", "ttyS10", "ttyUSB0"}));
    const QStringList listed = EnumComPorts();
    EXPECT_EQ(SortedPortNames(listed), listed);
}

TEST(PortList, SystemPortsAreTheTtysWithADeviceOrOfABluetoothGadgetOrNullModemKind)
{
    // A tty list as the kernel shows it: a folder per tty, "device" where a
    // device is behind it, "type" for a serial-core port slot.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    struct Tty {
        const char* name;
        bool device;
        const char* type; // nullptr: no type attribute
        bool listed;
    };
    const Tty ttys[] = {
        {"ttyUSB0", true, nullptr, true},  {"ttyACM1", true, nullptr, true}, {"ttyS0", true, "4\n", true},
        {"ttyS1", true, "0\n", false},     {"ttyS12", true, "1", true},       {"tty0", false, nullptr, false},
        {"console", false, nullptr, false}, {"ptmx", false, nullptr, false},   {"rfcomm0", false, nullptr, true},
        {"ttyGS1", false, nullptr, true},   {"tnt3", false, nullptr, true},    {"rfcommX", false, nullptr, false},
    };
    QStringList expected;
    for (const Tty& t : ttys) {
        const QString dir = root.filePath(QLatin1String(t.name));
        ASSERT_TRUE(QDir().mkpath(dir));
        if (t.device) {
            ASSERT_TRUE(QDir().mkpath(dir + "/device/driver"));
        }
        if (t.type) {
            QFile type(dir + "/type");
            ASSERT_TRUE(type.open(QIODevice::WriteOnly));
            type.write(t.type);
        }
        if (t.listed)
            expected << QLatin1String(t.name);
    }
    // The kernel's entries are links to the device folders; a plain file, a
    // hidden folder or a bare stem is no tty.
    QTemporaryDir devices;
    ASSERT_TRUE(QDir().mkpath(devices.filePath("ttyUSB7/device")));
    ASSERT_TRUE(QFile::link(devices.filePath("ttyUSB7"), root.filePath("ttyUSB7")));
    expected << "ttyUSB7";
    QFile plain(root.filePath("rfcomm9"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir().mkpath(root.filePath(".ttyS5/device")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("rfcomm")));
    QStringList listed = SystemPortNames(root.path());
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST(PortList, ListsEveryPortQtListsOnThisMachine)
{
    // The kernel's tty list read here and Qt's own port list agree on the
    // ports of the machine the test runs on: none that Qt offers is missing
    // from the settings dialog's port box.
    QStringList qtPorts;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        qtPorts << info.portName();
    if (qtPorts.isEmpty())
        GTEST_SKIP() << "QSerialPortInfo lists no port on this machine: nothing to compare";
    const QStringList listed = EnumComPorts();
    const QStringList fromKernel = SystemPortNames();
    for (const QString& port : qtPorts) {
        EXPECT_TRUE(listed.contains(port)) << port.toStdString() << " is not in the port list ("
                                           << listed.join(' ').toStdString() << "); Qt lists "
                                           << qtPorts.join(' ').toStdString();
        EXPECT_TRUE(fromKernel.contains(port)) << port.toStdString() << " is not in the kernel's tty list";
    }
    RecordProperty("qt_ports", qtPorts.join(' ').toStdString());
    RecordProperty("listed_ports", listed.join(' ').toStdString());
}

TEST(PortList, FullPathIsItsOwnLocation)
{
    EXPECT_EQ(PortSystemLocation("/dev/pts/7"), QString("/dev/pts/7"));
    EXPECT_EQ(PortSystemLocation("ttyUSB0"), QString("/dev/ttyUSB0"));
}

TEST(SerialTransport, OpenFailureNamesTheReason)
{
    SerialTransport t;
    QString reason;
    t.setPortName(MissingPortName());
    EXPECT_FALSE(t.open(&reason));
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(reason, PortOpenFailureReason(QSerialPort::DeviceNotFoundError));
    t.setPortName(QString());
    EXPECT_FALSE(t.open(&reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(SerialTransport, CaptureKeepsEveryByteValueOnlyWhileOn)
{
    SimulatedCpuBoard board;
    ASSERT_TRUE(board.start());
    SerialTransport t;
    t.setPortName(board.portPath());
    ASSERT_TRUE(t.open());
    // the board answers "%%%%%" with its tag reply: make it every byte value
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    board.setTagReply(all);
    auto ask = [&] {
        for (char c : QByteArray("%%%%%"))
            t.sendByte(c);
        t.flush();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    ask(); // capture off: nothing kept
    EXPECT_TRUE(t.receivedText().isEmpty());
    t.setReceiveCapture(true);
    ask();
    EXPECT_EQ(t.receivedText(), all);
    EXPECT_EQ(t.receivedText(), all); // reading does not empty it
    t.setReceiveCapture(false);
    EXPECT_EQ(t.receivedText(), all); // switching off does not empty it either
    t.clearReceiveBuffer();
    EXPECT_TRUE(t.receivedText().isEmpty());
    t.close();
    EXPECT_FALSE(t.isOpen());
}

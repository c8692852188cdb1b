#include "serial/port_list.h"
#include "serial/serial_transport.h"
#include "support/simulated_cpu_board.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(PortList, SortedByNumberWithoutDuplicates)
{
    EXPECT_EQ(SortedPortNames({"ttyS10", "ttyUSB0", "ttyS2", "ttyS2", "ttyACM1", "", "ttyS0"}),
              (QStringList{"ttyACM1", "ttyS0", "ttyS2", "ttyS10", "ttyUSB0"}));
    const QStringList listed = EnumComPorts();
    EXPECT_EQ(SortedPortNames(listed), listed);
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
    t.setPortName("/dev/tarvelon-no-such-port");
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

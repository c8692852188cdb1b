#pragma once
// A simulated CPU board for the exchange tests. It holds the master side of a
// pseudo-terminal pair and speaks the device side of the exchange on it with
// real bytes and real time: the program opens portPath() as its serial port.
// It runs in its own thread; every received byte is time-stamped.
//
// Device side: "AT\r" -> "\r\nOK\r\n"; "#####" -> stored text + "@@@@@";
// "%%%%%" -> dump tag + version; "+++++" starts a data block (a fixed number
// of bytes follows) or a code block ("=====" follows, 43 bytes); "*****"
// echoes the last block; "$$$$$" stores a written frame, or answers "OK" to a
// code change; "-----" is a refusal.

#include "core/exchange_transport.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class SimulatedCpuBoard {
public:
    enum class Fault {
        None,
        Silent,          // answers nothing at all
        ErrorToAt,       // "ERROR" to the link test
        WrongDumpTag,    // another device's tag
        MissingBlockEnd, // the dump reply lacks "@@@@@"
        LateEcho,        // the echo comes after echoDelayMs
        ShortEcho,       // the echo lacks its last byte
        LongEcho,        // the echo has one byte more
        AlteredEcho,     // one byte of the echo differs
        NoOkOnCode,      // no "OK" after a code change's "$$$$$"
        DeadLine,        // goes silent after deadAfterBytes received bytes
    };

    struct TimedByte {
        char byte;
        qint64 us; // microseconds since start()
    };

    SimulatedCpuBoard();
    ~SimulatedCpuBoard();
    SimulatedCpuBoard(const SimulatedCpuBoard&) = delete;
    SimulatedCpuBoard& operator=(const SimulatedCpuBoard&) = delete;

    // Opens the pseudo-terminal pair and starts the board's thread.
    bool start();
    void stop();
    // The path the program opens as its port ("/dev/pts/N").
    QString portPath() const { return m_portPath; }

    void setFault(Fault fault) { m_fault = fault; }
    void setDeadAfterBytes(int n) { m_deadAfter = n; }
    void setEchoDelayMs(int ms) { m_echoDelayMs = ms; }
    // The device is pulled out: the board closes its end of the line as soon
    // as `byte` arrives outside a block (for example the first "$" of the
    // confirmation), before it acts on it. 0: never.
    void setHangUpOn(char byte) { m_hangUpOn = byte; }
    bool hungUp() const { return m_hungUp; }
    // A device whose buffer runs full on `byte`: it sends XOFF and takes no
    // byte after it (they stay queued on the line) until resumeFlow() sends
    // XON and takes them again.
    void setFlowStopOn(char byte) { m_flowStopOn = byte; }
    bool flowStopped() const { return m_flowStopped; }
    void resumeFlow();
    // Set before start(): the board also learns what the program's end of
    // the line does with its output (packet mode of the pseudo-terminal):
    // held back by XOFF, or its queue discarded.
    void setSeesLineControl(bool on) { m_seesLineControl = on; }
    bool sawOutputStopped() const { return m_outputStopped; }
    bool sawOutputDiscarded() const { return m_outputDiscarded; }
    void setLinkReply(const QByteArray& reply);
    void setTagReply(const QByteArray& reply);  // default "DUMP003V4.05"
    void setStoredText(const QByteArray& text); // served on "#####"
    // Replaces the whole answer to "#####" (markers and all).
    void setDumpReply(const QByteArray& reply);
    // Bytes of a data block after its "+++++" ("@@@@@" included). Default 740:
    // credential 16, frame 672, sentence 47, "@@@@@".
    void setDataBlockLength(int n) { m_dataBlockLength = n; }
    void setCredentialLength(int n) { m_credentialLength = n; }

    // Series device: answers the dump-tag test (`dumpTag` + "\r") with the
    // link reply and the object-number test ("OBJ", 2 bytes, "\r") with the
    // link reply, or "ERROR" when an object number is set and differs; sends
    // "OK" a while after a data block and after storing a written frame
    // (a negative delay: never). Code changes are answered as before.
    void setSeriesMode(const QByteArray& dumpTag);
    void setObjectNumber(const QByteArray& twoBytes);
    void setOkAfterBlockDelayMs(int ms) { m_okAfterBlockMs = ms; }
    void setOkAfterStoreDelayMs(int ms) { m_okAfterStoreMs = ms; }
    QByteArray lastObjectRequest() const; // the 2 bytes of the last "OBJ" test

    QByteArray storedText() const;
    QByteArray lastDataBlock() const; // "+++++" ... "@@@@@" as received
    QByteArray lastCodeBlock() const;
    std::vector<TimedByte> receivedBytes() const;
    QByteArray receivedText() const;
    int requestCount(const QByteArray& request) const; // "AT\r", "#####", ...
    int codeChangesAccepted() const { return m_codeChanges; }
    // Forgets the received bytes and requests and resets the line state.
    void clearLog();

    // Whether the board is behind the program: bytes it was sent that it has
    // not taken yet (it takes every byte but those a stopped flow holds
    // back), an answer that is due and not sent, or bytes it sent that the
    // program has not read yet. Bytes still on their way through the
    // pseudo-terminal count as not taken or not read.
    bool behind() const;

private:
    void run();
    void onByte(char b, qint64 us);
    void reply(const QByteArray& bytes, int delayMs = 0);
    void noteRequest(const QByteArray& request);

    int m_master = -1;
    int m_slave = -1;
    QString m_portPath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::chrono::steady_clock::time_point m_start;

    std::atomic<Fault> m_fault{Fault::None};
    std::atomic<int> m_deadAfter{0};
    std::atomic<int> m_echoDelayMs{2500};
    std::atomic<int> m_dataBlockLength{740};
    std::atomic<int> m_credentialLength{16};
    std::atomic<int> m_codeChanges{0};
    std::atomic<int> m_okAfterBlockMs{100};
    std::atomic<int> m_okAfterStoreMs{150};
    std::atomic<char> m_hangUpOn{0};
    std::atomic<bool> m_hungUp{false};
    std::atomic<char> m_flowStopOn{0};
    std::atomic<bool> m_flowStopped{false};
    bool m_seesLineControl = false;
    std::atomic<bool> m_outputStopped{false};
    std::atomic<bool> m_outputDiscarded{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_busy{false}; // between taking bytes and sending what is due
    mutable std::mutex m_lineMutex;  // guards closing the line against behind()

    mutable std::mutex m_mutex; // guards everything below
    QByteArray m_linkReply = QByteArrayLiteral("\r\nOK\r\n");
    QByteArray m_tagReply = QByteArrayLiteral("DUMP003V4.05");
    QByteArray m_stored;
    QByteArray m_dumpReply;
    bool m_dumpReplySet = false;
    QByteArray m_window;
    bool m_inBlock = false;
    QByteArray m_block;
    QByteArray m_lastDataBlock;
    QByteArray m_lastCodeBlock;
    bool m_lastWasCode = false;
    std::vector<TimedByte> m_log;
    std::vector<QByteArray> m_requests;
    struct Pending {
        QByteArray bytes;
        std::chrono::steady_clock::time_point due;
    };
    std::deque<Pending> m_pending;
    bool m_series = false;
    QByteArray m_seriesTag;
    QByteArray m_objectNumber;
    QByteArray m_lastObject;
};

// A port name that names nothing, of this process's own: Qt locks a port's
// name before it opens it, so two tests opening one missing name at once
// could be told the other holds it in place of that there is no such port.
QString MissingPortName();

// The exchange's clock against the simulated board: the event loop's time,
// except while the board is behind the program. A busy machine can hold back
// the board's thread, the pseudo-terminal or the program's own thread for
// longer than a shortened wait (or a 50 ms wait of the device's own); that
// time does not count, so the program hears each answer the board sends in
// time, as on a machine with time to spare. An answer the board sends late
// or never on purpose is waited for by the event loop's time. Should the
// board stay behind for half a minute, the time counts again, so that a test
// ends in a failure rather than hangs.
class BoardClock : public ExchangeClock {
public:
    explicit BoardClock(const SimulatedCpuBoard& board) : m_board(board) {}
    qint64 elapsedMs() const override;
    void runEvents(int maxWaitMs) override { m_loop.runEvents(maxWaitMs); }

private:
    const SimulatedCpuBoard& m_board;
    EventLoopClock m_loop;
    mutable qint64 m_last = 0;         // the event loop's time at the last reading
    mutable bool m_lastCounted = true; // whether the board kept up then
    mutable qint64 m_behindSince = -1;
    mutable qint64 m_counted = 0;
};

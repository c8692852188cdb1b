/*
 * Acts as the device on the far end of a pseudo-terminal for tests. `start` opens a raw 9600-baud
 * pty pair, exposes the slave's path through `m_portPath`, and starts a thread running `run`. That
 * thread reads what the program writes on the master end and passes each byte to `onByte`, which
 * logs it with its time, matches request tails in a sliding window, and queues replies by due time
 * in `m_pending`; the thread then writes due replies back. `m_mutex` guards the log, the settings
 * and the queue, and `m_lineMutex` guards the descriptors. `behind` lets `BoardClock` hold back
 * test time while the board still has work in hand.
 */
#include "support/simulated_cpu_board.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

SimulatedCpuBoard::SimulatedCpuBoard() = default;

SimulatedCpuBoard::~SimulatedCpuBoard()
{
    stop();
}

bool SimulatedCpuBoard::start()
{
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    // the flow-control characters a serial port has from its driver
    raw.c_cc[VSTART] = 0x11;
    raw.c_cc[VSTOP] = 0x13;
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        return false;
    m_portPath = QString::fromLocal8Bit(name);
    const int flags = fcntl(m_master, F_GETFL);
    // Non-blocking so the thread's reads and writes never stall; the write loop in run retries on
    // EAGAIN instead.
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    // Packet mode makes every read from the master start with a status byte, reporting when the
    // slave side stops output or flushes its write queue.
    if (m_seesLineControl) {
        int on = 1;
        ::ioctl(m_master, TIOCPKT, &on);
    }
    // Reset before the thread starts, since run reads and sets these flags.
    m_outputStopped = m_outputDiscarded = false;
    m_start = std::chrono::steady_clock::now();
    m_stop = false;
    m_hungUp = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

// Joins the thread before closing, so run never touches a closed descriptor; a second call finds
// no thread and both descriptors at -1.
void SimulatedCpuBoard::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    std::lock_guard line(m_lineMutex);
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

// True while the program should wait for the board: it is handling a byte, a reply is due but
// unwritten, or bytes still lie unread on either end; false once it is not running or has hung up.
bool SimulatedCpuBoard::behind() const
{
    if (!m_running || m_hungUp)
        return false;
    if (m_busy)
        return true;
    {
        // held by the board's thread: it is at work (and may be waiting for
        // the program to read, which it can only do once this returns)
        std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock.owns_lock())
            return true;
        if (!m_pending.empty() && m_pending.front().due <= std::chrono::steady_clock::now())
            return true;
    }
    std::lock_guard line(m_lineMutex);
    if (m_master < 0)
        return false;
    // poll() first moves what is still on its way into the line's buffers
    pollfd ends[2] = {{m_master, POLLIN, 0}, {m_slave, POLLIN, 0}};
    if (::poll(ends, 2, 0) <= 0)
        return false;
    const auto waiting = [](const pollfd& end) {
        return (end.revents & POLLIN) && !(end.revents & (POLLHUP | POLLERR | POLLNVAL));
    };
    // Bytes sent by the program count only while flow is not stopped, because run does not take
    // them then; bytes at the slave end are waiting for the program to read them.
    return (waiting(ends[0]) && !m_flowStopped) || waiting(ends[1]);
}

QString MissingPortName()
{
    return QStringLiteral("/dev/tarvelon-no-such-port-%1").arg(QCoreApplication::applicationPid());
}

// Counts loop time only between two calls that both count. Example: calls at 0 (idle), 100
// (behind), 200 (idle) add nothing, since 100 does not count and 200 follows an uncounted call. A
// board behind for more than 30000 ms counts again.
qint64 BoardClock::elapsedMs() const
{
    const qint64 now = m_loop.elapsedMs();
    bool counts = !m_board.behind();
    if (counts)
        m_behindSince = -1;
    else if (m_behindSince < 0)
        m_behindSince = now;
    else if (now - m_behindSince > 30000)
        counts = true;
    if (counts && m_lastCounted)
        m_counted += now - m_last;
    m_last = now;
    m_lastCounted = counts;
    return m_counted;
}

// Each setter locks because the board's thread reads these values in onByte.
void SimulatedCpuBoard::setLinkReply(const QByteArray& r)
{
    std::lock_guard lock(m_mutex);
    m_linkReply = r;
}

void SimulatedCpuBoard::setTagReply(const QByteArray& r)
{
    std::lock_guard lock(m_mutex);
    m_tagReply = r;
}

void SimulatedCpuBoard::setStoredText(const QByteArray& text)
{
    std::lock_guard lock(m_mutex);
    m_stored = text;
}

// Once set, "#####" is answered with this instead of the stored text followed by "@@@@@".
void SimulatedCpuBoard::setDumpReply(const QByteArray& r)
{
    std::lock_guard lock(m_mutex);
    m_dumpReply = r;
    m_dumpReplySet = true;
}

void SimulatedCpuBoard::setSeriesMode(const QByteArray& dumpTag)
{
    std::lock_guard lock(m_mutex);
    m_series = true;
    m_seriesTag = dumpTag;
}

// An empty number accepts any OBJ request.
void SimulatedCpuBoard::setObjectNumber(const QByteArray& twoBytes)
{
    std::lock_guard lock(m_mutex);
    m_objectNumber = twoBytes;
}

QByteArray SimulatedCpuBoard::lastObjectRequest() const
{
    std::lock_guard lock(m_mutex);
    return m_lastObject;
}

QByteArray SimulatedCpuBoard::storedText() const
{
    std::lock_guard lock(m_mutex);
    return m_stored;
}

QByteArray SimulatedCpuBoard::lastDataBlock() const
{
    std::lock_guard lock(m_mutex);
    return m_lastDataBlock;
}

QByteArray SimulatedCpuBoard::lastCodeBlock() const
{
    std::lock_guard lock(m_mutex);
    return m_lastCodeBlock;
}

std::vector<SimulatedCpuBoard::TimedByte> SimulatedCpuBoard::receivedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

QByteArray SimulatedCpuBoard::receivedText() const
{
    std::lock_guard lock(m_mutex);
    QByteArray t;
    t.reserve(qsizetype(m_log.size()));
    for (const TimedByte& b : m_log)
        t += b.byte;
    return t;
}

// Counts exact matches among the noted requests, such as "AT\r" or "#####".
int SimulatedCpuBoard::requestCount(const QByteArray& request) const
{
    std::lock_guard lock(m_mutex);
    return int(std::count(m_requests.begin(), m_requests.end(), request));
}

// Also drops a half-received block, the window and queued replies, so bytes sent earlier cannot
// complete a request or bring a reply later.
void SimulatedCpuBoard::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
    m_requests.clear();
    m_window.clear();
    m_inBlock = false;
    m_block.clear();
    m_pending.clear();
}

void SimulatedCpuBoard::run()
{
    char buf[512];
    // The 1 ms poll timeout means m_stop is checked at least that often.
    while (!m_stop) {
        pollfd p{m_master, short(POLLIN | POLLPRI), 0};
        ::poll(&p, 1, 1);
        const auto now = std::chrono::steady_clock::now();
        // Closing the master makes the program see a hang-up; the thread then idles until stop.
        if (m_hungUp) {
            std::lock_guard line(m_lineMutex);
            if (m_master >= 0) {
                ::close(m_master); // the program's end of the line hangs up
                m_master = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // While flow is stopped, incoming data stays in the line's buffers.
        const bool takeData = (p.revents & POLLIN) && !m_flowStopped;
        // With line control seen, a read gives one packet: a status byte, then
        // the data when that is 0. A status alone is read without taking data.
        const bool takeStatus = m_seesLineControl && (p.revents & POLLPRI);
        if (takeData || takeStatus) {
            m_busy = true;
            // one byte at a time while a stop is armed: what follows it stays queued
            const size_t data = !takeData ? 0 : m_flowStopOn != 0 ? 1 : sizeof buf - 1;
            ssize_t n = ::read(m_master, buf, m_seesLineControl ? data + 1 : data);
            ssize_t first = 0;
            if (m_seesLineControl && n > 0) {
                const unsigned char status = static_cast<unsigned char>(buf[0]);
                if (status & TIOCPKT_STOP)
                    m_outputStopped = true;
                if (status & TIOCPKT_FLUSHWRITE)
                    m_outputDiscarded = true;
                first = 1;
                // A nonzero status means the packet carries only status and no data.
                if (status != TIOCPKT_DATA)
                    n = 0;
            }
            // Every byte taken in one read gets the same time, in microseconds since start.
            const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(now - m_start).count();
            for (ssize_t i = first; i < n && !m_hungUp; ++i)
                onByte(buf[i], us);
            if (m_hungUp) {
                m_busy = false;
                continue;
            }
        }
        {
            // Each due reply is written whole while the mutex is held. An error other than EAGAIN
            // or EINTR drops the rest of that reply.
            std::lock_guard lock(m_mutex);
            while (!m_pending.empty() && m_pending.front().due <= std::chrono::steady_clock::now()) {
                const QByteArray bytes = m_pending.front().bytes;
                m_pending.pop_front();
                qsizetype off = 0;
                while (off < bytes.size()) {
                    const ssize_t w = ::write(m_master, bytes.constData() + off, size_t(bytes.size() - off));
                    if (w > 0)
                        off += w;
                    else if (errno != EAGAIN && errno != EINTR)
                        break;
                }
            }
        }
        // Cleared only after the replies are written, so behind sees no gap between reading a
        // request and answering it.
        m_busy = false;
    }
}

// Called with the mutex held.
void SimulatedCpuBoard::reply(const QByteArray& bytes, int delayMs)
{
    // The Silent fault drops every reply.
    if (m_fault == Fault::Silent)
        return;
    Pending p{bytes, std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs)};
    // upper_bound keeps the queue sorted by due time, with replies due at the same moment kept in
    // the order they were queued.
    auto it = std::upper_bound(m_pending.begin(), m_pending.end(), p,
                               [](const Pending& a, const Pending& b) { return a.due < b.due; });
    m_pending.insert(it, p);
}

// Clearing the window stops one request's tail from matching again: after "#####", a single
// further "#" would otherwise end in "#####" once more.
void SimulatedCpuBoard::noteRequest(const QByteArray& request)
{
    m_requests.push_back(request);
    m_window.clear();
}

// XON goes ahead of any queued reply, and the armed stop character is cleared.
void SimulatedCpuBoard::resumeFlow()
{
    std::lock_guard lock(m_mutex);
    m_flowStopOn = 0;
    m_pending.push_front({QByteArrayLiteral("\x11"), std::chrono::steady_clock::now()});
    m_flowStopped = false;
}

void SimulatedCpuBoard::onByte(char b, qint64 us)
{
    std::lock_guard lock(m_mutex);
    m_log.push_back({b, us});
    // The stop byte is logged but not parsed, and XOFF is sent ahead of queued replies.
    if (m_flowStopOn != 0 && b == m_flowStopOn && !m_flowStopped) {
        m_flowStopped = true;
        m_pending.push_front({QByteArrayLiteral("\x13"), std::chrono::steady_clock::now()});
        return;
    }
    const Fault fault = m_fault;
    // After m_deadAfter logged bytes, every further byte drops queued replies and nothing more is
    // parsed.
    if (fault == Fault::DeadLine && int(m_log.size()) > m_deadAfter) {
        m_pending.clear();
        return;
    }
    // After "+++++", bytes go into m_block. A block with "=====" at offsets 5 to 9 is a code block
    // of 48 bytes; otherwise it is a data block of 5 + m_dataBlockLength bytes, for example 25
    // bytes when that length is 20.
    if (m_inBlock) {
        m_block += b;
        if (m_block.size() == 10 && m_block.mid(5, 5) == "=====")
            m_lastWasCode = true;
        const int expected = m_lastWasCode ? 48 : 5 + m_dataBlockLength;
        if (m_block.size() >= expected) {
            m_inBlock = false;
            (m_lastWasCode ? m_lastCodeBlock : m_lastDataBlock) = m_block;
            m_window.clear();
            // A negative m_okAfterBlockMs means no OK after a data block.
            if (m_series && !m_lastWasCode && m_okAfterBlockMs >= 0)
                reply(QByteArrayLiteral("\r\nOK\r\n"), m_okAfterBlockMs);
        }
        return;
    }
    // The hang-up character is only looked for outside a block.
    if (m_hangUpOn != 0 && b == m_hangUpOn) {
        m_hungUp = true;
        m_pending.clear();
        return;
    }
    // Only the last 32 bytes are kept for matching request tails.
    m_window += b;
    if (m_window.size() > 32)
        m_window.remove(0, m_window.size() - 32);

    if (m_series && !m_seriesTag.isEmpty() && m_window.endsWith(m_seriesTag + '\r')) {
        noteRequest(m_seriesTag + '\r');
        reply(m_linkReply);
        return;
    }
    // "OBJ" and two packed bytes (which may be any bytes, "AT" included)
    if (m_series && m_window.size() >= 6 && m_window.endsWith('\r') && m_window.mid(m_window.size() - 6, 3) == "OBJ") {
        m_lastObject = m_window.mid(m_window.size() - 3, 2);
        const bool match = m_objectNumber.isEmpty() || m_objectNumber == m_lastObject;
        noteRequest("OBJ\r");
        reply(match ? m_linkReply : QByteArrayLiteral("\r\nERROR\r\n"));
        return;
    }

    if (m_window.endsWith("AT\r")) {
        noteRequest("AT\r");
        reply(fault == Fault::ErrorToAt ? QByteArrayLiteral("\r\nERROR\r\n") : m_linkReply);
    } else if (m_window.endsWith("#####")) {
        noteRequest("#####");
        QByteArray r = m_dumpReplySet ? m_dumpReply : m_stored + "@@@@@";
        if (fault == Fault::MissingBlockEnd && r.endsWith("@@@@@"))
            r.chop(5);
        reply(r);
    } else if (m_window.endsWith("%%%%%")) {
        noteRequest("%%%%%");
        reply(fault == Fault::WrongDumpTag ? QByteArrayLiteral("DUMP002V4.05") : m_tagReply);
    } else if (m_window.endsWith("+++++")) {
        noteRequest("+++++");
        m_inBlock = true;
        m_lastWasCode = false;
        m_block = "+++++";
    } else if (m_window.endsWith("*****")) {
        noteRequest("*****");
        // The echo repeats whichever kind of block arrived last.
        QByteArray echo = m_lastWasCode ? m_lastCodeBlock : m_lastDataBlock;
        int delay = 0;
        switch (fault) {
        case Fault::ShortEcho: echo.chop(1); break;
        case Fault::LongEcho: echo += 'X'; break;
        case Fault::AlteredEcho:
            // The AlteredEcho fault flips the lowest bit of the middle byte.
            if (!echo.isEmpty())
                echo[echo.size() / 2] = char(echo.at(echo.size() / 2) ^ 0x01);
            break;
        case Fault::LateEcho: delay = m_echoDelayMs; break;
        default: break;
        }
        reply(echo, delay);
    } else if (m_window.endsWith("$$$$$")) {
        noteRequest("$$$$$");
        if (m_lastWasCode) {
            if (fault != Fault::NoOkOnCode) {
                ++m_codeChanges;
                reply(QByteArrayLiteral("\r\nOK\r\n"));
            }
        } else if (m_lastDataBlock.size() > 10 + m_credentialLength) {
            // keep the frame and the sentence: what follows "+++++" and the credential
            m_stored = m_lastDataBlock.mid(5 + m_credentialLength, m_lastDataBlock.size() - 10 - m_credentialLength);
            if (m_series && m_okAfterStoreMs >= 0)
                reply(QByteArrayLiteral("\r\nOK\r\n"), m_okAfterStoreMs);
        }
    } else if (m_window.endsWith("-----")) {
        // Only noted; it gets no reply.
        noteRequest("-----");
    }
}

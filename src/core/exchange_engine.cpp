/*
 * Drives the serial exchange with the device for a read, a write or an access-code change. run()
 * resets the state and dispatches on TransferMode to one sequence, which runs a link test and then
 * its transfer step. Every wait runs events through the ExchangeClock and then checks the
 * transport's link error; a lost link throws LinkLost, which run() catches to end the exchange
 * with the not-linked message. Bar 1 follows the current step and bar 2 the whole exchange, inside
 * the range each sequence sets with setRange. Results land in ExchangeStatus, TransferText,
 * VersionText and FirmwareText, and the codes are wiped on the way out.
 */
#include "core/exchange_engine.h"

#include "core/text_table.h"
#include "core/write_frame.h"

namespace {

const QByteArray kDumpRequest = QByteArrayLiteral("#####");
const QByteArray kTagRequest = QByteArrayLiteral("%%%%%");
const QByteArray kBlockStart = QByteArrayLiteral("+++++");
const QByteArray kCodeBlockStart = QByteArrayLiteral("+++++=====");
const QByteArray kBlockEnd = QByteArrayLiteral("@@@@@");
const QByteArray kEchoRequest = QByteArrayLiteral("*****");
const QByteArray kConfirm = QByteArrayLiteral("$$$$$");
const QByteArray kRefusal = QByteArrayLiteral("-----");

// Shares of a write step's bar: bytes, settle wait, echo window.
constexpr int kShare20 = ExchangeEngine::kBarMax * 20 / 100;
constexpr int kShare10 = ExchangeEngine::kBarMax * 10 / 100;
// kShare70 takes the remainder, so the three shares add up to exactly kBarMax despite integer
// rounding.
constexpr int kShare70 = ExchangeEngine::kBarMax - kShare20 - kShare10;

// Thrown where a step finds the link lost; run() ends the exchange there.
struct LinkLost {};

// An empty table entry leaves the text already in target, so a language file that lacks a key
// still shows the built-in text.
void take(QString& target, const TLanguageText& table, const char* key)
{
    const QString text = table.t(key);
    if (!text.isEmpty())
        target = text;
}

} // namespace

ExchangeTexts InitTransferTexts()
{
    ExchangeTexts t;
    t.readCaption = QStringLiteral("Read Data from CPU Block");
    t.writeCaption = QStringLiteral("Write Data to CPU Block");
    t.readStart = QStringLiteral("Preparing for Data reading ");
    t.writeStart = QStringLiteral("Preparing for sending Data ");
    t.linkTest = QStringLiteral("Test Connect");
    t.readStep = QStringLiteral("Read Data");
    t.writeStep = QStringLiteral("Write Data");
    t.dataCheck = QStringLiteral("Data Check");
    t.notLinked = QStringLiteral("The device not linked up");
    t.wrongAnswer = QStringLiteral("The device has settings with error");
    t.readError = QStringLiteral("Error read");
    t.writeError = QStringLiteral("Write - Error");
    t.noPort = QStringLiteral("Not selected COM port");
    return t;
}

// Starts from base and overrides only the texts the table holds. InitTransferTexts does not set
// codeCaption, codeStart, progressCaption, wrongDevice, readDone, writeDone or confirmWrite, so
// without table entries these keep whatever base holds.
ExchangeTexts TransferTextsFromTable(const TLanguageText& table, const ExchangeTexts& base)
{
    ExchangeTexts t = base;
    take(t.readCaption, table, "F2_MESSAGE_R_DATA");
    take(t.writeCaption, table, "F2_MESSAGE_W_DATA");
    take(t.codeCaption, table, "F2_WRITE_KEY_CAP");
    take(t.readStart, table, "F2_PR_DATA_READ");
    take(t.writeStart, table, "F2_PREP_DATA_WRITE");
    take(t.codeStart, table, "F2_PR_KEY_WRITE");
    take(t.linkTest, table, "F2_TEST_CONNECT");
    take(t.readStep, table, "F2_L_READ_DATA");
    take(t.writeStep, table, "F2_L_WRITE_DATA");
    take(t.dataCheck, table, "F2_DATA_CHECK");
    take(t.progressCaption, table, "F2_PROCES_PROGRES");
    take(t.notLinked, table, "F2_DEVICE_N_LINK");
    take(t.wrongAnswer, table, "F2_DEVICE_SET_ERR");
    take(t.readError, table, "F2_ERR_READ");
    take(t.writeError, table, "F2_WRITE_ERR");
    take(t.wrongDevice, table, "F2_DAMP_VER_ERR");
    take(t.readDone, table, "F2_READ_OK");
    take(t.writeDone, table, "F2_WRITE_OK");
    take(t.noPort, table, "F2_MESSAGE_I_N_C");
    take(t.confirmWrite, table, "F2_MESSAGE_Q_W_D");
    return t;
}

QString CodeOkText()
{
    return QStringLiteral(" >>>> CODE OK <<<<< ");
}

QString CodeErrorText()
{
    return QStringLiteral(" ++++ CODE ERROR +++ ");
}

// Takes the two characters starting at the first uppercase 'O', or the first two when there is
// none, and compares them case-insensitively. For example, "AT\rOK" gives "OK" and so LinkOk,
// "ERROR" gives "OR" and so LinkOtherAnswer, and a single byte gives LinkNoAnswer.
int LinkAnswerResult(const QByteArray& reply)
{
    if (reply.size() < 2)
        return LinkNoAnswer;
    const qsizetype o = reply.indexOf('O');
    const QByteArray two = o < 0 ? reply.left(2) : reply.mid(o, 2);
    return two.toUpper() == "OK" ? LinkOk : LinkOtherAnswer;
}

// A code change reports its own outcome inside CodeSequence, so it gets no final text here; a run
// that never started gets none either.
QString FinalExchangeMessage(quint8 mode, quint8 status, const ExchangeTexts& texts)
{
    if (mode == ExchangeEngine::ModeCode || status == ExchangeEngine::StatusNotRun)
        return {};
    const bool ok = status == ExchangeEngine::StatusSuccess;
    if (mode == ExchangeEngine::ModeRead)
        return ok ? texts.readDone : texts.readError;
    return ok ? texts.writeDone : texts.writeError;
}

ExchangeEngine::ExchangeEngine(const Edition& edition, ByteTransport* transport, ExchangeClock& clock,
                               QObject* parent)
    : QObject(parent), m_edition(edition), m_transport(transport), m_clock(&clock), m_texts(InitTransferTexts()),
      m_credential(DeviceCredentialFromSettings())
{
}

// Scales a wait by m_waitPercent: 2000 ms at 30 % gives 600 ms, and 200 ms at 30 % gives 60,
// raised to 100. Zero or negative waits give 0. The product is formed in 64 bits so large waits
// cannot overflow.
int ExchangeEngine::scaled(int ms) const
{
    if (ms <= 0 || m_waitPercent >= 100)
        return qMax(0, ms);
    // A shortened wait still leaves a device 100 ms to answer.
    constexpr int kShortestScaledWait = 100;
    return qMax(kShortestScaledWait, int(qint64(ms) * m_waitPercent / 100));
}

void ExchangeEngine::wait(int ms, const std::function<void(qint64, qint64)>& progress)
{
    waitExactly(scaled(ms), progress);
}

// Handles pending events without waiting, then throws LinkLost if the transport has reported a
// link error.
void ExchangeEngine::runEvents()
{
    m_clock->runEvents(0);
    checkLink();
}

void ExchangeEngine::checkLink()
{
    if (m_transport && !m_transport->linkError().isEmpty())
        throw LinkLost{};
}

// A failed flush counts as a lost link, just like a reported link error.
void ExchangeEngine::flushOrLose()
{
    if (!m_transport->flush())
        throw LinkLost{};
    checkLink();
}

// Runs events in slices of at most 20 ms until total ms have passed on the clock. The do loop
// always runs at least once, so even a zero wait handles events and checks the link. This wait is
// unscaled; wait() is the scaled form.
void ExchangeEngine::waitExactly(qint64 total, const std::function<void(qint64, qint64)>& progress)
{
    const qint64 start = m_clock->elapsedMs();
    qint64 elapsed = 0;
    do {
        const qint64 remaining = total - elapsed;
        m_clock->runEvents(int(qBound<qint64>(qint64(0), remaining, qint64(20))));
        checkLink();
        elapsed = m_clock->elapsedMs() - start;
        if (progress)
            progress(qMin(elapsed, total), total);
    } while (elapsed < total);
}

// All bytes are queued first and then flushed once, so the run leaves without pauses between
// bytes.
void ExchangeEngine::sendRun(const QByteArray& bytes)
{
    for (char b : bytes)
        m_transport->sendByte(b);
    flushOrLose();
}

void ExchangeEngine::sendPaced(const QByteArray& bytes, int pauseMs)
{
    for (char b : bytes) {
        m_transport->sendByte(b);
        // the pause counts from the byte having left
        flushOrLose();
        waitExactly(pauseMs); // pauses between bytes are never scaled
    }
}

// Each pass runs events and then sends one byte of "*****", spreading the request over the window.
// Once all five bytes are out, the remaining passes only wait in slices of up to 20 ms. The loop
// ends only when the window has passed and every byte is sent, so a short window is stretched. Bar
// 1 moves from barFrom to barTo, while bar 2 climbs to m_rangeEnd from kShare20/kBarMax of the
// range below it.
void ExchangeEngine::sendEchoRequest(int windowMs, int barFrom, int barTo)
{
    // One byte of the request each time events have been processed, within the window.
    const qint64 total = scaled(windowMs);
    const qint64 start = m_clock->elapsedMs();
    int sent = 0;
    qint64 elapsed = 0;
    do {
        if (sent < kEchoRequest.size()) {
            runEvents();
            m_transport->sendByte(kEchoRequest.at(sent++));
            flushOrLose();
        } else {
            m_clock->runEvents(int(qBound<qint64>(qint64(0), total - elapsed, qint64(20))));
            checkLink();
        }
        elapsed = m_clock->elapsedMs() - start;
        const qint64 e = qMin(elapsed, total);
        setBar1(barFrom + int((barTo - barFrom) * e / qMax<qint64>(1, total)));
        setBar2(m_rangeEnd - int((m_rangeEnd - m_rangeStart) * kShare20 / kBarMax * (total - e) / qMax<qint64>(1, total)));
    } while (elapsed < total || sent < kEchoRequest.size());
}

// Clamps the value to 0..kBarMax and emits only on a change. run() sets m_bar1 to -1 first so that
// its setBar1(0) is always emitted.
void ExchangeEngine::setBar1(int v)
{
    v = qBound(0, v, kBarMax);
    if (v != m_bar1) {
        m_bar1 = v;
        emit stepProgressChanged(v);
    }
}

void ExchangeEngine::setBar2(int v)
{
    v = qBound(0, v, kBarMax);
    if (v != m_bar2) {
        m_bar2 = v;
        emit overallProgressChanged(v);
    }
}

void ExchangeEngine::barsToMax()
{
    setBar1(kBarMax);
    setBar2(kBarMax);
}

// barsMax fills both bars, marking the step as finished when the exchange stops here.
void ExchangeEngine::fail(ExchangeIcon icon, const QString& text, bool barsMax)
{
    emit messageRequested(icon, text);
    if (barsMax)
        barsToMax();
}

QByteArray ExchangeEngine::received() const
{
    return m_transport->receivedText();
}

void ExchangeEngine::clearReceived()
{
    m_transport->clearReceiveBuffer();
}

void ExchangeEngine::capture(bool on)
{
    m_transport->setReceiveCapture(on);
}

// Sends the request in one run and collects everything received over both waits. Bar 1 fills only
// during the second wait. Bar 2 jumps to the range end whatever the answer is.
int ExchangeEngine::linkTest(const QByteArray& request)
{
    const ExchangeProfile& p = m_edition.exchange;
    clearReceived();
    capture(true);
    sendRun(request);
    wait(p.linkWaitFirst);
    emit statusChanged(m_texts.linkTest);
    setBar1(0);
    wait(p.linkWaitSecond, [this](qint64 e, qint64 total) { setBar1(int(e * kBarMax / qMax<qint64>(1, total))); });
    const QByteArray reply = received();
    capture(false);
    clearReceived();
    setBar2(m_rangeEnd);
    return LinkAnswerResult(reply);
}

int ExchangeEngine::TestConnectAT()
{
    return linkTest(QByteArrayLiteral("AT\r"));
}

int ExchangeEngine::TestConnectDump()
{
    return linkTest(m_edition.exchange.dumpTag + '\r');
}

int ExchangeEngine::TestObjectNumber()
{
    return linkTest(QByteArrayLiteral("OBJ") + ObjectNumber.left(2) + '\r');
}

// Sends "#####" one byte at a time, waits for the dump, and checks its form. It then sends "%%%%%"
// and takes the version from the answer behind the dump tag. Returns DumpBad, DumpWrongTag or
// DumpOk. TransferText keeps a well-formed dump even when the tag test fails.
int ExchangeEngine::ReadDeviceDump(const QString& stepText)
{
    const ExchangeProfile& p = m_edition.exchange;
    TransferText.clear();
    emit statusChanged(stepText);
    clearReceived();
    capture(true);
    runEvents();
    sendPaced(kDumpRequest, p.readBytePause);
    const int s = m_rangeStart, e = m_rangeEnd;
    // the step bar may run full over the first part of the wait only
    const qint64 barSpan = p.readProgressSpan > 0 ? scaled(p.readProgressSpan) : 0;
    // When readProgressSpan is set, bar 1 fills over that span and then stays full, while bar 2
    // spreads across the whole wait.
    wait(p.readWaitAfterHashes, [&](qint64 el, qint64 total) {
        const qint64 span = barSpan > 0 ? qMin(barSpan, total) : total;
        setBar1(int(qMin(el, span) * kBarMax / qMax<qint64>(1, span)));
        setBar2(s + int((e - s) * el / qMax<qint64>(1, total)));
    });
    const QByteArray reply = received();
    // The reply must end with "@@@@@" and hold more than that marker; the marker itself is cut off
    // before the form check.
    if (reply.size() <= kBlockEnd.size() || !reply.endsWith(kBlockEnd))
        return DumpBad;
    const QByteArray text = reply.chopped(kBlockEnd.size());
    // Only a reply with its markers at their fixed places is taken as an image.
    if (!ReadReplyWellFormed(text, m_edition))
        return DumpBad;
    TransferText = text;
    VersionText.clear();
    clearReceived();
    sendPaced(kTagRequest, p.readBytePause);
    wait(p.readWaitAfterTagRequest);
    const QByteArray answer = received();
    // Editions that cut the version out of the answer do so before the tag
    // is checked: a device of another series leaves its cut-out behind.
    if (p.readVersionCount > 0) {
        FirmwareText = answer.mid(p.readVersionFrom, p.readVersionCount);
        FirmwareTaken = true;
    }
    if (!answer.startsWith(p.dumpTag)) {
        VersionText.clear();
        return DumpWrongTag;
    }
    // A good tag replaces the cut-out with everything behind the tag.
    VersionText = answer.mid(p.dumpTag.size());
    FirmwareText = VersionText;
    FirmwareTaken = true;
    return DumpOk;
}

// Checks the dump tag, then sends "+++++" + payload + "@@@@@" and asks for an echo. The echo must
// equal the block byte for byte before "$$$$$" confirms the write. The bar moves through 70 % for
// the bytes, 10 % for the settle wait and 20 % for the echo window.
int ExchangeEngine::WriteDeviceData(const QByteArray& payload)
{
    const ExchangeProfile& p = m_edition.exchange;
    emit statusChanged(m_texts.writeStep);
    setBar1(0);
    capture(true);
    VersionText.clear();
    clearReceived();
    sendRun(kTagRequest);
    wait(p.writeWaitForTag);
    const QByteArray answer = received();
    if (!answer.startsWith(p.dumpTag)) {
        VersionText.clear();
        setBar1(kBarMax);
        return WriteWrongTag;
    }
    VersionText = answer.mid(p.dumpTag.size());

    const QByteArray block = kBlockStart + payload + kBlockEnd;
    const int n = int(block.size());
    // Bytes are queued without a flush between them; the one flush afterwards sends the block.
    for (int i = 0; i < n; ++i) {
        m_transport->sendByte(block.at(i));
        setBar1(kShare70 * (i + 1) / n);
    }
    flushOrLose();
    wait(p.writeSettleWait, [this](qint64 e, qint64 total) {
        setBar1(kShare70 + int(kShare10 * e / qMax<qint64>(1, total)));
    });

    // Polls stop at the first "OK". The buffer is not cleared between polls, so each poll also
    // sees the bytes of the earlier ones.
    if (p.echoOkPollCount > 0) {
        for (int i = 0; i < p.echoOkPollCount; ++i) {
            wait(p.echoOkPollInterval);
            if (LinkAnswerResult(received()) == LinkOk)
                break;
        }
        if (p.okRequiredBeforeEcho) {
            const QByteArray reply = received();
            clearReceived();
            if (reply.size() <= 1 || LinkAnswerResult(reply) != LinkOk)
                return WriteEchoMismatch;
        }
    }

    // Clearing here leaves only the device's answer to "*****" for the comparison with the block.
    clearReceived();
    sendEchoRequest(p.writeEchoWindow, kShare70 + kShare10, kBarMax);
    const QByteArray echo = received();
    if (echo != block)
        return WriteEchoMismatch;
    sendPaced(kConfirm, p.writeConfirmBytePause);
    clearReceived();
    return WriteOk;
}

// Like the data write, but every byte of "+++++=====" + codePair + "@@@@@" is flushed and followed
// by codeBytePause. Bar 2 advances through the first 70 % of the range while the bytes go out. A
// wrong echo is answered with "-----"; otherwise "$$$$$" is sent, and the reply must contain "OK"
// in any case.
int ExchangeEngine::WriteAccessCode(const QByteArray& codePair)
{
    const ExchangeProfile& p = m_edition.exchange;
    emit statusChanged(m_texts.writeStep);
    setBar1(0);
    capture(true);
    clearReceived();
    const QByteArray block = kCodeBlockStart + codePair + kBlockEnd;
    const int n = int(block.size());
    const int s = m_rangeStart, e = m_rangeEnd;
    for (int i = 0; i < n; ++i) {
        m_transport->sendByte(block.at(i));
        flushOrLose();
        setBar1(kShare70 * (i + 1) / n);
        setBar2(s + (e - s) * kShare70 / kBarMax * (i + 1) / n);
        waitExactly(p.codeBytePause);
    }
    wait(p.codeSettleWait, [this](qint64 el, qint64 total) {
        setBar1(kShare70 + int(kShare10 * el / qMax<qint64>(1, total)));
    });
    clearReceived();
    sendEchoRequest(p.codeEchoWindow, kShare70 + kShare10, kBarMax);
    wait(p.codeEchoExtraWait);
    const QByteArray echo = received();
    if (echo != block) {
        sendPaced(kRefusal, p.codeRefusalBytePause);
        wait(p.codeRefusalWait);
        return CodeFailed;
    }
    clearReceived();
    sendPaced(kConfirm, p.codeConfirmBytePause);
    wait(p.codeConfirmWait);
    const bool ok = received().toUpper().contains("OK");
    clearReceived();
    return ok ? CodeOk : CodeFailed;
}

// No answer and another answer to "AT" both end the read, with different messages. For a range of
// 0..1000, the dump takes 0..900 and the data check takes 900..1000.
bool ExchangeEngine::ReadSequence()
{
    const int s = m_rangeStart, e = m_rangeEnd;
    const int link = TestConnectAT();
    if (link == LinkNoAnswer) {
        fail(ExchangeIcon::Information, m_texts.notLinked, true);
        return false;
    }
    if (link == LinkOtherAnswer) {
        fail(ExchangeIcon::Error, m_texts.wrongAnswer, true);
        return false;
    }
    const int s90 = s + (e - s) * 90 / 100;
    setRange(s, s90);
    switch (ReadDeviceDump(m_texts.readStep)) {
    case DumpOk:
        setRange(s90, e);
        emit statusChanged(m_texts.dataCheck);
        setBar1(0);
        setBar2(e);
        return true;
    case DumpWrongTag:
        fail(ExchangeIcon::Information, m_texts.wrongDevice, false);
        return false;
    default:
        fail(ExchangeIcon::Information, m_texts.readError, false);
        return false;
    }
}

// The dump-tag and object-number tests run for their waits only, and their results are ignored.
// Only a missing "AT" answer stops the write; another answer lets it go on.
bool ExchangeEngine::WriteSequence()
{
    const ExchangeProfile& p = m_edition.exchange;
    const int s = m_rangeStart, e = m_rangeEnd;
    if (p.dumpTagLinkTest)
        TestConnectDump();
    if (p.objectNumberTest)
        TestObjectNumber();
    if (TestConnectAT() == LinkNoAnswer) {
        fail(ExchangeIcon::Information, m_texts.notLinked, true);
        return false;
    }
    const int s90 = s + (e - s) * 90 / 100;
    setRange(s, s90);
    setBar1(kBarMax);
    runEvents();

    // The payload is the credential digest, then the image text, then the stored sentence, each
    // part as the profile selects. It is zeroed after the write so the credential does not stay in
    // memory.
    QByteArray payload;
    if (p.sendCredential)
        payload += CodeDigestText(WorkCode, m_credential);
    payload += TransferText;
    if (p.sendSentence)
        payload += m_credential.sentence;
    const int result = WriteDeviceData(payload);
    payload.fill('\0');
    if (result == WriteEchoMismatch) {
        fail(ExchangeIcon::Error, m_texts.writeError, true);
        return false;
    }
    if (result == WriteWrongTag) {
        fail(ExchangeIcon::Error, m_texts.wrongDevice, true);
        return false;
    }
    emit statusChanged(m_texts.dataCheck);
    setRange(s90, e);
    setBar1(kBarMax);
    runEvents();
    setBar1(0);
    // Without polls, the fixed check wait always ends in success. With polls, success needs an
    // "OK"; if none comes, the result is false and no message is shown here. The bar spans every
    // poll, for example 5 × 1000 ms = 5000 ms.
    if (p.okPollCount <= 0) {
        wait(p.writeCheckWait, [&](qint64 el, qint64 total) {
            setBar1(int(el * kBarMax / qMax<qint64>(1, total)));
            setBar2(s90 + int((e - s90) * el / qMax<qint64>(1, total)));
        });
        return true;
    }
    const qint64 span = qint64(p.okPollCount) * scaled(p.okPollInterval);
    const qint64 start = m_clock->elapsedMs();
    for (int i = 0; i < p.okPollCount; ++i) {
        wait(p.okPollInterval, [&](qint64, qint64) {
            setBar1(int((m_clock->elapsedMs() - start) * kBarMax / qMax<qint64>(1, span)));
        });
        if (LinkAnswerResult(received()) == LinkOk) {
            setBar1(kBarMax);
            return true;
        }
    }
    return false;
}

// Splits the range at 15 % and 30 %: the start pause, then the link test, then the code write.
// codePair is zeroed on every way out.
bool ExchangeEngine::CodeSequence()
{
    const ExchangeProfile& p = m_edition.exchange;
    QByteArray codePair = CodePairFrame(WorkCode, NewCode, MasterCodeChange, m_credential);
    const int s = m_rangeStart, e = m_rangeEnd;
    const int s15 = s + (e - s) * 15 / 100;
    const int s30 = s + (e - s) * 30 / 100;
    setRange(s, s15);
    emit statusChanged(m_texts.codeStart);
    setBar1(0);
    wait(p.codeStartPause, [&](qint64 el, qint64 total) {
        setBar1(int(el * kBarMax / qMax<qint64>(1, total)));
        setBar2(s + int((s15 - s) * el / qMax<qint64>(1, total)));
    });
    setRange(s15, s30);
    if (TestConnectAT() == LinkNoAnswer) {
        codePair.fill('\0');
        fail(ExchangeIcon::Information, m_texts.notLinked, true);
        return false;
    }
    setRange(s30, e);
    setBar1(kBarMax);
    const int result = WriteAccessCode(codePair);
    codePair.fill('\0');
    if (result != CodeOk) {
        fail(ExchangeIcon::Error, CodeErrorText(), true);
        return false;
    }
    fail(ExchangeIcon::Information, CodeOkText(), false);
    return true;
}

// ran becomes false when the user declines the confirmation or the mode is unknown. In that case
// ExchangeStatus stays StatusNotRun.
bool ExchangeEngine::runSequence(bool& ran)
{
    bool ok = false;
    switch (TransferMode) {
    case ModeRead:
        emit statusChanged(m_texts.readStart);
        emit captionChanged(m_texts.readCaption);
        runEvents();
        ok = ReadSequence();
        break;
    case ModeWrite:
        emit statusChanged(m_texts.writeStart);
        emit captionChanged(m_texts.writeCaption);
        runEvents();
        if (m_edition.exchange.confirmBeforeWrite && m_confirm && !m_confirm(m_texts.confirmWrite))
            ran = false;
        else
            ok = WriteSequence();
        break;
    case ModeCode:
        emit statusChanged(m_texts.codeStart);
        emit captionChanged(m_texts.codeCaption);
        runEvents();
        ok = CodeSequence();
        break;
    default:
        ran = false;
        break;
    }
    return ok;
}

int ExchangeEngine::run()
{
    ExchangeStatus = StatusNotRun;
    FirmwareText.clear();
    FirmwareTaken = false;
    emit progressCaptionChanged(m_texts.progressCaption);
    // Setting -1 forces the following setBar1(0) and setBar2(0) to emit even if the bars already
    // showed 0.
    m_bar1 = m_bar2 = -1;
    setBar1(0);
    setBar2(0);
    m_clock->runEvents(0);
    // Without an open port, only the message is shown and the status stays StatusNotRun.
    if (m_transport == nullptr || !m_transport->isOpen()) {
        emit messageRequested(ExchangeIcon::Error, m_texts.noPort);
    } else {
        setRange(0, kBarMax);
        bool ok = false;
        bool ran = true;
        try {
            checkLink();
            ok = runSequence(ran);
        } catch (const LinkLost&) {
            // A failed write, a port error or a removed device: no step
            // after it can succeed.
            ran = true;
            ok = false;
            fail(ExchangeIcon::Information, m_texts.notLinked, true);
        }
        if (ran)
            ExchangeStatus = ok ? StatusSuccess : StatusFailure;
    }
    // Codes are not kept beyond the exchange.
    WorkCode.fill('\0');
    WorkCode.clear();
    NewCode.fill('\0');
    NewCode.clear();
    return ExchangeStatus;
}

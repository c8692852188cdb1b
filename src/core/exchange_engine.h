#pragma once
// One whole exchange with the device's CPU board: reading the parameter image,
// writing it, or changing an access code. Single-threaded: every wait runs the
// event loop, through which the transport receives. All waits are fixed times
// from the edition's exchange profile; none ends early, except that a lost
// link (linkError() of the transport, or a flush that fails) ends the whole
// exchange at once as a failure with the link message.
//
// The engine shows nothing itself: it reports the status line, both progress
// values, the caption and every message box as signals (connect them directly:
// a message signal returns when the box is closed).

#include "core/device_credential.h"
#include "core/edition.h"
#include "core/exchange_transport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TLanguageText;

enum class ExchangeIcon { None, Information, Error };

// The texts the exchange shows, by role.
struct ExchangeTexts {
    QString readCaption, writeCaption, codeCaption;
    QString readStart, writeStart, codeStart;
    QString linkTest, readStep, writeStep, dataCheck, progressCaption;
    QString notLinked, wrongAnswer, readError, writeError, wrongDevice;
    QString readDone, writeDone, noPort;
    QString confirmWrite;
};

// English fallbacks (what the dialog holds before any table is applied).
ExchangeTexts InitTransferTexts();
// The texts from the text table; a role whose text is empty keeps `base`'s.
ExchangeTexts TransferTextsFromTable(const TLanguageText& texts, const ExchangeTexts& base = InitTransferTexts());

// Fixed results of a code change (no language replaces them).
QString CodeOkText();    // " >>>> CODE OK <<<<< "
QString CodeErrorText(); // " ++++ CODE ERROR +++ "

// Result codes of the steps.
enum LinkResult : int { LinkNoAnswer = 0, LinkOk = 2, LinkOtherAnswer = 4 };
enum DumpResult : int { DumpBad = 0, DumpOk = 1, DumpWrongTag = 3 };
enum WriteResult : int { WriteOk = 0, WriteEchoMismatch = 1, WriteWrongTag = 3 };
enum CodeResult : int { CodeOk = 0, CodeFailed = 1 };

// The two characters from the first capital "O" of a reply (the first two when
// there is none), upper-cased, compared with "OK": 0 fewer than two characters,
// 2 "OK", 4 anything else.
int LinkAnswerResult(const QByteArray& reply);

class ExchangeEngine : public QObject {
    Q_OBJECT
public:
    enum Mode : quint8 { ModeRead = 0, ModeWrite = 1, ModeCode = 2 };
    enum Status : quint8 { StatusSuccess = 0, StatusFailure = 1, StatusNotRun = 2 };
    static constexpr int kBarMax = 1000;

    ExchangeEngine(const Edition& edition, ByteTransport* transport, ExchangeClock& clock,
                   QObject* parent = nullptr);

    void setTransport(ByteTransport* transport) { m_transport = transport; }
    // The clock the waits run on, from the next wait on.
    void setClock(ExchangeClock& clock) { m_clock = &clock; }
    void setTexts(const ExchangeTexts& texts) { m_texts = texts; }
    const ExchangeTexts& texts() const { return m_texts; }
    void setCredential(const DeviceCredential& credential) { m_credential = credential; }
    // Percentage of the protocol waits (100 = the protocol's; tests only lower
    // it). A lowered wait is never shorter than 100 ms; the pauses between the
    // bytes of a request are never scaled.
    void setWaitPercent(int percent) { m_waitPercent = qBound(1, percent, 100); }
    int waitPercent() const { return m_waitPercent; }
    // Series: asked before a write sends anything; false ends it silently.
    void setConfirmWrite(std::function<bool(const QString&)> confirm) { m_confirm = std::move(confirm); }

    // Exchange fields, set by the caller before run():
    quint8 TransferMode = ModeRead;
    QByteArray TransferText; // write: the frame (in); read: the reply without "@@@@@" (out)
    QByteArray WorkCode;     // code bytes in the edition's code page
    QByteArray NewCode;
    bool MasterCodeChange = false;
    QByteArray ObjectNumber; // series: two packed bytes for the object-number test
    // Results:
    QByteArray VersionText;  // what followed the dump tag
    // The firmware version for the print information: after a good read the
    // answer behind the dump tag. FirmwareTaken says whether the last run
    // gave one, also a failed read whose edition cuts it out of an answer
    // with a wrong tag.
    QByteArray FirmwareText;
    bool FirmwareTaken = false;
    quint8 ExchangeStatus = StatusNotRun;

    // Runs the exchange of TransferMode once; returns ExchangeStatus. The codes
    // and the credential are wiped when it returns.
    int run();

    // Steps (public for tests; run() alone turns a lost link into a failure).
    int TestConnectAT();
    int TestConnectDump();
    int TestObjectNumber();
    int ReadDeviceDump(const QString& stepText);
    int WriteDeviceData(const QByteArray& payload);
    int WriteAccessCode(const QByteArray& codePair);
    bool ReadSequence();
    bool WriteSequence();
    bool CodeSequence();

signals:
    void captionChanged(const QString& caption);
    void statusChanged(const QString& text);
    void progressCaptionChanged(const QString& text);
    void stepProgressChanged(int value);    // 0..1000
    void overallProgressChanged(int value); // 0..1000
    void messageRequested(ExchangeIcon icon, const QString& text);

private:
    int scaled(int ms) const;
    void wait(int ms, const std::function<void(qint64 elapsed, qint64 total)>& progress = {});
    void waitExactly(qint64 ms, const std::function<void(qint64 elapsed, qint64 total)>& progress = {});
    bool runSequence(bool& ran); // the sequence of TransferMode; `ran` false when none ran
    void runEvents();
    void flushOrLose();   // hands the queued bytes to the line; a lost link ends the exchange
    void checkLink();     // a lost link ends the exchange
    void sendRun(const QByteArray& bytes);                   // without pauses
    void sendPaced(const QByteArray& bytes, int pauseMs);    // pause after each byte
    void sendEchoRequest(int windowMs, int barFrom, int barTo);
    int linkTest(const QByteArray& request);
    void setBar1(int v);
    void setBar2(int v);
    void barsToMax();
    void setRange(int start, int end) { m_rangeStart = start; m_rangeEnd = end; }
    void fail(ExchangeIcon icon, const QString& text, bool barsMax);
    QByteArray received() const;
    void clearReceived();
    void capture(bool on);

    const Edition& m_edition;
    ByteTransport* m_transport;
    ExchangeClock* m_clock;
    ExchangeTexts m_texts;
    DeviceCredential m_credential;
    int m_waitPercent = 100;
    std::function<bool(const QString&)> m_confirm;
    int m_rangeStart = 0;
    int m_rangeEnd = kBarMax;
    int m_bar1 = -1;
    int m_bar2 = -1;
};

// The dialog's final plain message for a finished exchange; empty when none.
QString FinalExchangeMessage(quint8 mode, quint8 status, const ExchangeTexts& texts);

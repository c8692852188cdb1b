#pragma once
// The configuration record of a transmitter: everything the program edits,
// encodes into the device image and prints. Texts are kept as the device
// holds them (8-bit bytes); pages convert at the display boundary.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// Report channels of a report-kinds set.
enum ReportKind : quint8 {
    RkAlarm = 1,
    RkSms = 2,
    RkClip = 4,
    RkData = 8,
};

// A byte naming a phone-book entry: 0 none, 1..book size an entry.
using PhoneRef = quint8;

// Fixed-width inline characters (char[n]) of the record.
template <std::size_t N>
struct FixedChars {
    std::array<char, N> c{};

    QByteArray bytes() const { return QByteArray(c.data(), int(N)); }
    // Copies at most N bytes; the rest is filled with `pad`.
    void assign(const QByteArray& b, char pad = '0')
    {
        for (std::size_t i = 0; i < N; ++i)
            c[i] = i < std::size_t(b.size()) ? b[qsizetype(i)] : pad;
    }
    char& operator[](std::size_t i) { return c[i]; }
    char operator[](std::size_t i) const { return c[i]; }
    static constexpr std::size_t size() { return N; }
    bool operator==(const FixedChars&) const = default;
};

struct ClipSettings {
    PhoneRef Ev1Phone = 0;
    PhoneRef Res1Phone = 0;
    bool Res1On = false;
    PhoneRef Ev2Phone = 0;
    PhoneRef Res2Phone = 0;
    bool Res2On = false;
    bool Clip2On = false;
    bool operator==(const ClipSettings&) const = default;
};

struct ContactIdCode {
    FixedChars<4> ObjectNo;
    FixedChars<3> EventCode;
    FixedChars<3> Zone;
    FixedChars<2> Partition;
    bool operator==(const ContactIdCode&) const = default;
};

struct TPhoneInfo {
    QByteArray Number; // digits, optionally a leading '+'
    QByteArray Name;
    quint8 Empty = 0; // 1 = empty
    bool operator==(const TPhoneInfo&) const = default;
};

struct InputRecord {
    bool UsedAsOutput = false;
    qint32 Number = 0;
    bool Enabled = false;
    quint8 ReportKinds = 0;
    quint8 SignalType = 0;
    quint8 ResponseTime = 0; // half seconds
    quint8 RestoreTime = 0;  // half seconds
    quint8 LockoutTime = 0;  // half seconds
    std::array<PhoneRef, 3> SmsPhones{};
    QByteArray EventText;   // ShortString[255]
    QByteArray RestoreText; // ShortString[255]
    // The restore-SMS flag. Series editions read it the other way round:
    // 1 = send the restore SMS (their image bit is its inverse).
    bool RestoreReportBlocked = false;
    std::array<PhoneRef, 3> AlarmPhones{};
    quint8 AlarmMode = 0; // 1 OR, 0 AND
    ClipSettings Clip;
    std::array<PhoneRef, 3> DataPhones{};
    bool DataDtmf = false;
    ContactIdCode ContactId;
    quint8 DataMode = 0;
    bool DataRestoreBlocked = false;
    quint8 ClipMode = 0;
    quint8 ZoneType = 0;
    quint8 SwingerCount = 0;
    std::array<quint8, 4> Priorities{};
    std::array<bool, 3> OutputsUsed{};
    // Series editions: SMS texts in Cyrillic. Only the arming record (input
    // record 5) uses it.
    quint8 CyrillicSms = 0;
    bool operator==(const InputRecord&) const = default;
};

struct OutputRecord {
    qint32 Number = 0;
    quint8 StartState = 0; // 0 on, 1 off
    quint8 OutputType = 0; // 0 Monostable, 1 Bistable, 2 Flashstable, 3 System
    qint16 SwitchTime = 0; // half seconds
    std::array<PhoneRef, 3> ControlPhones{};
    QByteArray ControlText;
    QByteArray QueryText;
    std::array<PhoneRef, 3> AnswerPhones{};
    QByteArray EnabledAnswer;
    QByteArray DisabledAnswer;
    bool operator==(const OutputRecord&) const = default;
};

struct TAccessCode {
    QByteArray First;
    QByteArray Second;
    std::array<quint8, 3> Bytes{};
    bool operator==(const TAccessCode&) const = default;
};

// Sizes of the arrays below: the largest any edition uses. The edition
// descriptor says how many are live (phoneBookSize, inputCount, outputCount).
inline constexpr int kMaxPhones = 40;
inline constexpr int kMaxInputs = 5;
inline constexpr int kMaxOutputs = 3;

struct TProjectInfo {
    FixedChars<4> TestObject;
    bool PerTestOn = false;
    quint8 PerReportKinds = 0;
    quint8 PerDays = 0;
    quint8 PerHours = 0;
    quint8 PerTenMinutes = 0;
    std::array<PhoneRef, 3> PerSmsPhones{};
    QByteArray PerSmsText;
    QByteArray PerSmsText2; // series: a second text the device never carries
    ClipSettings PerClip;
    std::array<PhoneRef, 3> PerDataPhones{};
    // 8.2x: the periodic report goes as DTMF Contact ID (the "DTMF" button of
    // the periodic report page; the "DATA" button clears it).
    bool PerDataDtmf = false;
    ContactIdCode PerContactId;
    quint8 PerDataMode = 0;
    FixedChars<3> VoltAcEventCode;
    bool VoltAcTestOn = false;
    bool VoltDcTestOn = false;
    bool VoltAcDataRestoreOff = false;
    bool VoltDcDataRestoreOff = false;
    bool VoltAcSmsRestoreOff = false;
    bool VoltDcSmsRestoreOff = false;
    quint8 VoltReportKinds = 0;
    std::array<PhoneRef, 3> VoltSmsPhones{};
    std::array<PhoneRef, 3> VoltDataPhones{};
    ContactIdCode VoltDcContactId;
    bool GsmTestOn = false;
    quint8 GsmReportKinds = 0;
    qint16 GsmSignalLevel = 0;
    quint8 GsmReactionTime = 0;
    quint8 GsmLockoutTime = 0;
    bool GsmRestoreMessage = false;
    std::array<bool, 3> GsmOutputsUsed{};
    std::array<PhoneRef, 3> GsmSmsPhones{};
    QByteArray GsmEventText;
    QByteArray GsmRestoreText;
    ClipSettings GsmClip;
    std::array<PhoneRef, 3> GsmDataPhones{};
    bool GsmDataDtmf = false;
    ContactIdCode GsmContactId;
    // Phones[0] is entry 1. Use phoneEntry()/isPhoneEmpty() for references.
    std::array<TPhoneInfo, kMaxPhones> Phones{};
    // Inputs[0] is input 1. In the series editions input record 5 is the
    // arming record: UsedAsOutput is the "Confirm" flag, SignalType the arming
    // method (0/1), EventText and RestoreText the arm and disarm words,
    // ContactId.EventCode the arming event code, CyrillicSms the Cyrillic flag.
    std::array<InputRecord, kMaxInputs> Inputs{};
    // Outputs[0] is output 1.
    std::array<OutputRecord, kMaxOutputs> Outputs{};
    quint8 AudioTxPga = 0;
    quint8 AudioRxPga = 0;
    quint8 AudioCycles = 0;
    quint8 AudioTimeout = 0;
    // Series editions: two more audio parameters (in the series the four
    // above are the receive gain, the RxPGA parameter, the dial attempts and
    // the timeout parameter).
    quint8 AudioV110 = 0;          // DATA protocol v.110, 0/1
    quint8 AudioZonesNotReady = 0; // audible notice that zones are not ready, 0/1
    FixedChars<4> SimPin;
    QByteArray SmsCentre;
    quint8 InputAsOutput = 0;
    std::array<PhoneRef, 3> CrowPhones{};
    bool CrowPhone2On = false;
    bool CrowPhone3On = false;
    // Series editions: the CROW spare byte and the report channels.
    quint8 CrowSpare = 0;
    bool CrowDataOn = false;
    bool CrowSmsOn = false;
    quint8 CrowMode = 0;
    // 8.2x: the CROW adapter's DATA channel goes as DTMF Contact ID ("CID DTMF").
    bool CrowCidDtmf = false;
    FixedChars<4> CrowObject;
    TAccessCode AccessCode;
    quint8 WorkMode = 0;
    quint8 InputTime = 0;
    quint8 OutputTime = 0;
    quint8 SirenSeconds = 0;
    quint8 SirenMinutes = 0;
    bool SirenOn = false;

    bool operator==(const TProjectInfo&) const = default;

    // Entry `ref` (1-based) or nullptr when the reference names no entry of a
    // book of `bookSize` entries. Nothing may index Phones with a raw reference.
    const TPhoneInfo* phoneEntry(int ref, int bookSize) const
    {
        if (ref < 1 || ref > bookSize || ref > kMaxPhones)
            return nullptr;
        return &Phones[std::size_t(ref - 1)];
    }
    TPhoneInfo* phoneEntry(int ref, int bookSize)
    {
        return const_cast<TPhoneInfo*>(std::as_const(*this).phoneEntry(ref, bookSize));
    }
    // A reference of 0, out of range, or to an entry marked empty names no phone.
    bool isPhoneEmpty(int ref, int bookSize) const
    {
        const TPhoneInfo* p = phoneEntry(ref, bookSize);
        return p == nullptr || p->Empty != 0;
    }
    InputRecord& input(int n) { return Inputs[std::size_t(n - 1)]; }
    const InputRecord& input(int n) const { return Inputs[std::size_t(n - 1)]; }
    OutputRecord& output(int n) { return Outputs[std::size_t(n - 1)]; }
    const OutputRecord& output(int n) const { return Outputs[std::size_t(n - 1)]; }
};

struct TPowerSupplyInfo {
    quint8 Kind = 0; // 0 power unit, 1 accumulator, 2 other
    QByteArray OtherText;
    bool operator==(const TPowerSupplyInfo&) const = default;
};

struct TDopPrintInfo {
    QByteArray SerialNo;
    TPowerSupplyInfo PowerSupply;
    QByteArray Comment;
    QByteArray SimPhone;
    QByteArray SimRegNo;
    QByteArray FirmwareVersion;
    bool operator==(const TDopPrintInfo&) const = default;
};

struct Edition;
class TLanguageText;

// Factory defaults of a new project. Starts from a zeroed record, so nothing
// of a previous project survives New or Close. An edition with defaults of
// its own (Edition::resetProject) gets them; texts the defaults take from the
// text table come from `texts` when given, else from the built-in table.
void ResetProject(TProjectInfo& p, const Edition& edition);
void ResetProject(TProjectInfo& p, const Edition& edition, const TLanguageText& texts);
// The multilingual defaults for the edition's counts, whatever its hook says;
// the editions' own defaults start from these.
void ResetProjectBase(TProjectInfo& p, const Edition& edition);

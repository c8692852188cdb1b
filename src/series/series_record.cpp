/*
 * Fills a series project record with factory defaults: first the shared base defaults, then the
 * series values for object numbers, the plain inputs, the arming record, outputs, audio, SIM and
 * CROW fields. The input SMS wording is looked up through the reference-slot mapping in three
 * places, in order: the given table, then the edition's built-in table, then built-in strings.
 */
#include "series/series_record.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/text_table.h"
#include "series/series_texts.h"

#include <algorithm>

namespace {

// Built-in wording of the two SMS slots, for a table that does not hold them.
QString fallbackText(int slot)
{
    switch (slot) {
    case kSlotInputAlarmSms: return QStringLiteral("Тревога вход ");
    case kSlotInputRestoreSms: return QStringLiteral("Восст. вход ");
    default: return QString();
    }
}

// `referenceSlot` is the slot of the 5.2x/6.2x/7.2x table; the edition's own
// table may hold the text elsewhere or not at all.
QString slotText(int referenceSlot, const Edition& edition, const TLanguageText* texts)
{
    // Example: in a 5.03 edition reference slot 533 is at or above 521, so the slot is -1 and the
    // built-in wording is used. In 6.1x, 533 maps to 532.
    const int slot = SeriesTextSlot(edition, referenceSlot);
    if (slot < 0)
        return fallbackText(referenceSlot);
    // A table too short for the slot falls through to the built-in table rather than being indexed
    // past its end.
    if (texts && slot < texts->size())
        return (*texts)[slot];
    if (!edition.textTableResource.isEmpty()) {
        const BuiltinTextTable& builtin = BuiltinTextTableOf(edition);
        // A slot with no built-in text also ends in the fallback wording.
        if (slot < builtin.size() && builtin.entries[slot].hasText)
            return builtin.entries[slot].text;
    }
    return fallbackText(referenceSlot);
}

void setTimes(InputRecord& in, quint8 t)
{
    in.ResponseTime = t;
    in.RestoreTime = t;
    in.LockoutTime = t;
}

} // namespace

void ResetSeriesProject(TProjectInfo& p, const Edition& edition, const TLanguageText* texts)
{
    ResetProjectBase(p, edition);

    // Every object number of a new project is the test object number.
    p.TestObject.assign("1111");
    p.PerContactId.ObjectNo = p.TestObject;
    p.VoltDcContactId.ObjectNo = p.TestObject;

    p.PerReportKinds = 0;
    p.VoltReportKinds = 0;
    p.GsmReportKinds = 0;

    const QString alarmSms = slotText(kSlotInputAlarmSms, edition, texts);
    const QString restoreSms = slotText(kSlotInputRestoreSms, edition, texts);
    static const quint8 zoneTypes[] = {2, 0, 2, 1};
    // The clamp gives at most four plain inputs, which keeps i - 1 inside the four zoneTypes
    // entries. A negative input count gives none.
    const int plainInputs = std::clamp(edition.inputCount, 0, kArmingRecord - 1);
    for (int i = 1; i <= plainInputs; ++i) {
        InputRecord& in = p.input(i);
        in.ReportKinds = 0;
        in.SignalType = 0;
        setTimes(in, 4);
        const QString number = QString::number(i);
        // Input 2's alarm text is the alarm wording plus "2", encoded in the edition's code page.
        in.EventText = EncodeCodePage(alarmSms + number, edition.codePage);
        in.RestoreText = EncodeCodePage(restoreSms + number, edition.codePage);
        in.ContactId.ObjectNo = p.TestObject;
        in.ContactId.EventCode.assign("130");
        // The zone is "00" plus the last digit of the input number, so input 3 gets "003".
        in.ContactId.Zone.assign("00" + QByteArray::number(i % 10));
        in.ZoneType = zoneTypes[i - 1];
    }

    // The arming record is set only when the edition has that many inputs. Its event and restore
    // texts are fixed strings, not texts from the table.
    if (edition.inputCount >= kArmingRecord) {
        InputRecord& arm = p.input(kArmingRecord);
        arm.Number = kArmingRecord;
        arm.UsedAsOutput = false; // "Confirm"
        arm.Enabled = true;
        arm.ReportKinds = 0;
        arm.SignalType = 0; // arming method
        setTimes(arm, 4);
        arm.SmsPhones[0] = 0;
        arm.EventText = EncodeCodePage(QStringLiteral("Постановка"), edition.codePage);
        arm.RestoreText = EncodeCodePage(QStringLiteral("Снятие"), edition.codePage);
        arm.AlarmPhones[0] = 0;
        arm.Clip = ClipSettings{};
        arm.DataPhones = {0, 0, 0};
        arm.DataDtmf = false;
        arm.ContactId.ObjectNo = p.TestObject;
        arm.ContactId.EventCode.assign("401");
        arm.ContactId.Zone.assign("000");
        arm.ContactId.Partition.assign("00");
        arm.DataMode = 1;
        arm.DataRestoreBlocked = false;
        arm.ClipMode = 1;
        arm.SwingerCount = 5;
        arm.Priorities = {2, 1, 3, 4};
        arm.CyrillicSms = 1;
    }

    // The bound kMaxOutputs stops an edition that declares more outputs than the record holds from
    // indexing past it.
    for (int j = 1; j <= std::min(edition.outputCount, kMaxOutputs); ++j)
        p.output(j).OutputType = 0; // Monostable

    p.AudioTxPga = 4;  // receive gain
    p.AudioRxPga = 4;
    p.AudioCycles = 5; // dial attempts
    p.AudioTimeout = 3;
    p.AudioV110 = 1;
    p.AudioZonesNotReady = 1;

    p.SimPin.assign("2938");

    p.CrowPhones[0] = 0;
    p.CrowSpare = 0;
    p.CrowDataOn = true;
    p.CrowSmsOn = false;
    p.CrowObject.assign("0000");
}

bool SeriesInputOnWithoutReports(const TProjectInfo& record, int input)
{
    // True only for input 1 with work mode 1 and arming-record signal type 0. Every other input or
    // mode gives false.
    return input == 1 && record.WorkMode == 1 && record.input(kArmingRecord).SignalType == 0;
}

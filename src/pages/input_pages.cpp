/*
 * Builds, from a project record, the language texts and the edition, the plain page states that
 * the input page widgets show. Each builder sets its captions first and then returns early when
 * IsPageInput rejects n, so captions exist for any input number and everything else only for
 * inputs the edition has. Builders that take a non-const record write their repairs back into it:
 * report kinds and priorities, and the phone slots that FillPhoneCombos rewrites and TakeCombos
 * stores. Stored values are decoded here: times counted in half seconds, signal and zone types
 * used as item indexes, and the contact ID split into twelve single characters.
 */
#include "pages/input_pages.h"

#include "core/edition.h"
#include "core/phone_book.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "pages/input_summary.h"
#include "pages/summary_rows.h"

#include <algorithm>

// Accepts only 1..min(inputCount, kMaxInputs), so zero, negative numbers and anything past either
// cap are rejected even if the edition reports more inputs.
bool IsPageInput(const Edition& edition, int n)
{
    // every input record of the edition, the series arming record (5) too
    return n >= 1 && n <= std::min(edition.inputCount, kMaxInputs);
}

QString InputTitleSuffix(const TLanguageText& texts, int n)
{
    return SafeFormat(texts.t("CAPTIONPAGESMSTEXTEx4"), {QString::number(n)});
}

SignalPageState BuildSignalPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    SignalPageState s;
    s.title = texts.t("TREESIGNAL") + QString::number(n);
    static const char* const kKeys[5] = {"REP_SIGNAL1", "REP_SIGNAL2", "REP_SIGNAL3", "REP_SIGNAL4", "REP_SIGNAL5"};
    for (std::size_t i = 0; i < 5; ++i)
        s.captions[i] = texts.t(kKeys[i]);
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    const InputRecord& in = record.input(n);
    // Only input 1 in WorkMode 1 greys the panel; every other input and mode leaves it live.
    s.panelEnabled = !(n == 1 && record.WorkMode == 1);
    // A stored type above 4 has no button, so none is checked; for example, 7 gives -1.
    s.checkedButton = in.SignalType <= 4 ? int(in.SignalType) : -1;
    return s;
}

// Moves the captions left only when the widest one leaves less than 6 pixels before the edits.
// With the defaults the gap is 165: a width of 170 gives left 25+165-170-6 = 14, with no shift. A
// width of 200 gives -16, which is below the floor of 8, so left becomes 8 and the edits shift by
// min(24, 20) = 20.
TimeCaptionLayout FitTimeCaptions(int widestCaption, int captionLeft, int editLeft)
{
    TimeCaptionLayout out;
    out.captionLeft = captionLeft;
    const int gap = editLeft - captionLeft;
    if (widestCaption > gap - 6) {
        int left = captionLeft + gap - widestCaption - 6;
        if (left < 8) {
            out.editShift = std::min(8 - left, 20);
            left = 8;
        }
        out.captionLeft = left;
    }
    return out;
}

TimePageState BuildTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    TimePageState s;
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    const InputRecord& in = record.input(n);
    s.title = texts.t("LIST_CAPT_TIME") + QString::number(n);
    s.unit = texts.t("LIST_TIME_VAL4");
    const quint8 values[3] = {in.ResponseTime, in.RestoreTime, in.LockoutTime};
    static const char* const kKeys[3] = {"LIST_TIME_VAL1", "LIST_TIME_VAL2", "LIST_TIME_VAL3"};
    for (std::size_t i = 0; i < 3; ++i) {
        s.rows[i].caption = texts.t(kKeys[i]);
        // Times are stored in half seconds: the whole part is value/2 and an odd value adds the
        // "5" digit. For example, 7 shows as 3 and 5, that is 3.5 s.
        s.rows[i].wholeSeconds = QString::number(values[i] / 2);
        s.rows[i].halfSecond = (values[i] & 1) ? QStringLiteral("5") : QStringLiteral("0");
    }
    s.panelEnabled = !(n == 1 && record.WorkMode == 1);
    return s;
}

OutputTablePageState BuildOutputTablePage(const TProjectInfo& record, const TLanguageText& texts,
                                          const Edition& edition, int n)
{
    OutputTablePageState s;
    s.title = texts.t("REP_CAPOFTABBL") + QString::number(n);
    s.header = {texts.t("REP_BLTAB1"), texts.t("REP_BLTAB2")};
    s.buttonCaption = texts.t("REP_BVAL5");
    s.usedText = texts.t("REP_BVAL4");
    s.notUsedText = texts.t("REP_BVAL5");
    for (std::size_t i = 0; i < 3; ++i)
        s.rowCaptions[i] = texts.t("TREEOUTPUT") + QString::number(i + 1);
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    s.used = record.input(n).OutputsUsed;
    return s;
}

bool ClipDataAndOrEnabled(quint8 reportKinds)
{
    // Both bits must be set; a set holding only RkClip or only RkData leaves the AND/OR group
    // dead.
    return (reportKinds & RkClip) && (reportKinds & RkData);
}

InReportPageState BuildInReportPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    InReportPageState s;
    s.title = texts.t("LIST_CAPT_REPTYPE") + QString::number(n);
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    InputRecord& in = record.input(n);
    // The kind boxes follow the input's on state; a switched-off input still shows its ticks, but
    // greyed.
    s.kindBoxesEnabled = in.Enabled;
    s.orChecked = in.ClipMode != 0;
    // An input without a report kind reports by SMS, where it has an SMS
    // phone: a box ticked without one would show a report the image drops.
    // Only while the input is on: an input switched off because its last
    // phone went keeps no report until the technician switches it on again.
    if (in.Enabled && in.ReportKinds == 0 && NamesUsedPhone(record, edition.phoneBookSize, in.SmsPhones))
        in.ReportKinds = RkSms;
    // DATA and DTMF share the RkData bit, and DataDtmf picks which of the two boxes is ticked.
    // Without the bit, neither is ticked.
    if (in.ReportKinds & RkData) {
        s.dtmfChecked = in.DataDtmf;
        s.dataChecked = !in.DataDtmf;
    }
    s.alarmChecked = in.ReportKinds & RkAlarm;
    s.smsChecked = in.ReportKinds & RkSms;
    s.clipChecked = in.ReportKinds & RkClip;
    s.andOrEnabled = ClipDataAndOrEnabled(in.ReportKinds);
    // The stored priorities are normalized in place before the matrix is read, so the ticks shown
    // match what the record now holds.
    NormalizeReportPriorities(in.Priorities);
    s.priorities = ReportPriorityMatrix(in.Priorities);
    return s;
}

namespace {

// The combos go to the page, while the repaired phone references overwrite the record's slot array
// passed as refs. This is how the builders persist phone repairs.
void TakeCombos(const PhoneCombos& filled, std::array<PhoneCombo, 3>& combos, std::array<PhoneRef, 3>& refs)
{
    combos = filled.combos;
    refs = filled.refs;
}

} // namespace

SmsTextPageState BuildSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    SmsTextPageState s;
    // Only input 1 has a restore memo, a restore caption and an enabled block box. Inputs 2 and up
    // keep the defaults.
    s.restoreMemoVisible = n == 1;
    s.eventCaption = texts.t("SMS_REP_EVEN");
    s.restoreCaption = n == 1 ? texts.t("SMS_REP_REST") : QString();
    s.phoneCaption = texts.t("SMS_REP_PHON");
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    InputRecord& in = record.input(n);
    if (n == 1) {
        s.blockEnabled = true;
        s.blockChecked = in.RestoreReportBlocked;
    }
    s.choices = SmsPhoneChoices(record, edition);
    // Clear drops SMS references to entries that are not in the choice list; the alarm page passes
    // Keep instead.
    TakeCombos(FillPhoneCombos(record, edition, s.choices, in.SmsPhones, UnlistedPhone::Clear,
                               texts.t("PRINF_Z_PHONENUM")),
               s.combos, in.SmsPhones);
    s.title = SafeFormat(texts.t("CAPTIONPAGESMSTEXT"), {InputTitleSuffix(texts, n)});
    s.eventText = DeviceTextForDisplay(in.EventText, edition);
    s.restoreText = DeviceTextForDisplay(in.RestoreText, edition);
    return s;
}

AlarmSetPageState BuildAlarmSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    AlarmSetPageState s;
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    InputRecord& in = record.input(n);
    s.title = SafeFormat(texts.t("CAPTIONPAGEALARMSET"), {InputTitleSuffix(texts, n)});
    s.phoneCaption = texts.t("SMS_REP_PHON");
    s.orChecked = in.AlarmMode == 1;
    s.choices = AlarmPhoneChoices(record, edition);
    TakeCombos(FillPhoneCombos(record, edition, s.choices, in.AlarmPhones, UnlistedPhone::Keep,
                               texts.t("PRINF_Z_PHONENUM")),
               s.combos, in.AlarmPhones);
    // Evaluated after TakeCombos, so it sees the repaired slots. AND/OR is live only when there is
    // a choice list and slot 2 or 3 names a phone; a single first phone leaves it dead.
    s.modeControlsEnabled = !s.choices.isEmpty() && (in.AlarmPhones[1] != 0 || in.AlarmPhones[2] != 0);
    return s;
}

ClipSetPageState BuildClipSetPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    ClipSetPageState s;
    s.title = SafeFormat(texts.t("CAPTIONPAGECLIPSET"), {InputTitleSuffix(texts, n)});
    s.header = texts.t("LIST_REPORT_VAL1");
    if (IsPageInput(edition, n))
        s.clip2Checked = record.input(n).Clip.Clip2On;
    return s;
}

DataSetPageState BuildDataSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    DataSetPageState s;
    s.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL2"), texts.t("REP_CIDVAL3"), texts.t("REP_CIDVAL4")};
    s.blockCaption = texts.t("REP_CIDVAL5");
    s.title = SafeFormat(texts.t("CAPTIONPAGEDATASET"), {InputTitleSuffix(texts, n)});
    const QString phone = texts.t("SMS_REP_PHON");
    s.phoneCaptions = {phone + QStringLiteral(" #1"), phone + QStringLiteral(" #2"), phone + QStringLiteral(" #3")};
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    InputRecord& in = record.input(n);
    s.blockChecked = in.DataRestoreBlocked;
    s.choices = DataPhoneChoices(record, edition);
    TakeCombos(FillPhoneCombos(record, edition, s.choices, in.DataPhones, UnlistedPhone::Clear,
                               texts.t("PRINF_Z_PHONENUM")),
               s.combos, in.DataPhones);
    s.orChecked = in.DataMode == 1;
    const ContactIdCode& c = in.ContactId;
    std::size_t i = 0;
    // The index i runs from 0 to 11 across the object number (4), event code (3), zone (3) and
    // partition (2) characters, in the order of the contactId fields. Each character is converted
    // for display on its own.
    auto put = [&](char ch) { s.contactId[i++] = DeviceTextForDisplay(QByteArray(1, ch), edition); };
    for (std::size_t k = 0; k < 4; ++k)
        put(c.ObjectNo[k]);
    for (std::size_t k = 0; k < 3; ++k)
        put(c.EventCode[k]);
    for (std::size_t k = 0; k < 3; ++k)
        put(c.Zone[k]);
    for (std::size_t k = 0; k < 2; ++k)
        put(c.Partition[k]);
    return s;
}

DopParamPageState BuildDopParamPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    DopParamPageState s;
    s.title = texts.t("CP_DOPPARAM_CAPT") + u' ' + QString::number(n);
    s.groupCaption = QStringLiteral("  ") + texts.t("CP_DOPPARAM_WMVAL6") + QStringLiteral("  ");
    s.swingerCaption = texts.t("CP_DOPPARAM_WMVAL15") + QStringLiteral("    ");
    // Input 1 offers a single zone item in a 51-pixel group; inputs 2 and up offer four items in
    // 137 pixels.
    if (n == 1) {
        s.zoneItems = {QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL14")};
        s.groupHeight = 51;
    } else {
        s.zoneItems = {QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL10"), QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL11"),
                       QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL12"), QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL13")};
        s.groupHeight = 137;
    }
    if (!IsPageInput(edition, n))
        return s;
    s.valid = true;
    const InputRecord& in = record.input(n);
    // Greys the group for inputs 1 and 2 only.
    s.groupGrey = n <= 2;
    s.swingerVisible = n != 1;
    // A type that is above 3 or has no item yields -1, which leaves the current selection. For
    // input 1, which has one item, any ZoneType from 1 to 3 gives -1.
    s.zoneSelected = in.ZoneType <= 3 && int(in.ZoneType) < s.zoneItems.size() ? int(in.ZoneType) : -1;
    s.swinger = in.SwingerCount;
    return s;
}

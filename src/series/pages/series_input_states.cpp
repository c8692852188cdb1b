/*
 * Computes the widget-free states of the series input pages and the working-mode page from the
 * project record, and applies the two working-mode presets. Most builders fill their captions
 * first and only then return early, with valid left false, when the input number is outside the
 * page's range: 1..4 for signal, time and zone type, and 1..kArmingRecord for report, SMS, ALARM
 * and DATA. The report, SMS, ALARM and DATA builders take the record by non-const reference
 * because they write the repaired phone references and priorities back into it, and none of them
 * marks the project modified. The presets rewrite input and output fields directly.
 */
#include "series/pages/series_input_states.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/phone_choices.h"
#include "core/report_priorities.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "series/series_record.h"
#include "series/series_texts.h"

#include <algorithm>

namespace {

// Short name the builders use to read a fixed series caption by its slot.
QString fixed(const TLanguageText& texts, const Edition& edition, int slot)
{
    return SeriesText(texts, edition, slot);
}

// Builds the three phone captions by appending " 1", " 2" and " 3" to the SMS_REP_PHON text. The
// SMS and ALARM pages also use the first entry as their single phone caption.
std::array<QString, 3> numberedPhones(const TLanguageText& texts)
{
    const QString phone = texts.t("SMS_REP_PHON");
    return {phone + QStringLiteral(" 1"), phone + QStringLiteral(" 2"), phone + QStringLiteral(" 3")};
}

// "<page caption> Вход n", for the arming record the page's fixed prefix and
// "о постановке/снятии" or "о постановке".
QString pageTitle(const TLanguageText& texts, const Edition& edition, const char* key, int n, int armingPrefix,
                  int armingSuffix)
{
    // For the arming record the title is two fixed slots joined with no separator. Every other n,
    // valid or not, goes through the formatted key with the input suffix.
    if (n == kArmingRecord)
        return fixed(texts, edition, armingPrefix) + fixed(texts, edition, armingSuffix);
    return SafeFormat(texts.t(key), {InputTitleSuffix(texts, n)});
}

} // namespace

// The arming record has no signal, time or zone-type page, so only 1..4 pass.
bool IsSeriesInputPage(int n)
{
    return n >= 1 && n <= 4;
}

bool IsSeriesReportPage(int n)
{
    // Covers 1 through kArmingRecord, so the report-style pages include the arming record.
    return n >= 1 && n <= kArmingRecord;
}

SignalPageState BuildSeriesSignalPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                      int n)
{
    // Starts from the shared signal state and overrides only the panel lock. For numbers outside
    // 1..4 it also clears validity and sets the checked button to -1.
    SignalPageState s = BuildSignalPage(record, texts, edition, n);
    // The series never locks the signal of input 1.
    s.panelEnabled = true;
    if (!IsSeriesInputPage(n)) {
        s.valid = false;
        s.checkedButton = -1;
    }
    return s;
}

TimePageState BuildSeriesTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                  int n)
{
    // Out-of-range numbers get an all-default state with no captions, unlike the other builders.
    if (!IsSeriesInputPage(n))
        return TimePageState{};
    TimePageState s = BuildTimePage(record, texts, edition, n);
    // As on the signal page, the series keeps the time panel live for every input it accepts.
    s.panelEnabled = true;
    return s;
}

SeriesInReportPageState BuildSeriesInReportPage(TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& edition, int n)
{
    SeriesInReportPageState s;
    s.conditionCaption = texts.t("LblCondition");
    s.wayCaption = fixed(texts, edition, SeriesFixedSlot::ReportWay);
    s.priorityCaption = texts.t("LblPriority");
    s.orCaption = texts.t("LblOr");
    s.andCaption = texts.t("LblAnd");
    s.confirmCaption = fixed(texts, edition, SeriesFixedSlot::ArmingConfirmation);
    InReportPageState& r = s.report;
    // The title is set before the range check, so even an invalid page gets a heading. For
    // example, n = 3 gives the LIST_CAPT_REPTYPE text followed by "3".
    r.title = n == kArmingRecord ? fixed(texts, edition, SeriesFixedSlot::ArmingReportCaption)
                                 : texts.t("LIST_CAPT_REPTYPE") + QString::number(n);
    // Visibility depends only on n, while the checked and enabled states below are set only for
    // valid pages.
    s.confirmVisible = n == kArmingRecord;
    if (!IsSeriesReportPage(n))
        return s;
    r.valid = true;
    InputRecord& in = record.input(n);
    // The confirmation box is read from the arming record's UsedAsOutput field.
    s.confirmChecked = n == kArmingRecord && in.UsedAsOutput;
    r.kindBoxesEnabled = true;
    // Any nonzero ClipMode counts as OR.
    r.orChecked = in.ClipMode != 0;
    // DTMF and DATA are two views of one DATA kind. With the DATA bit set, DataDtmf picks which
    // box is checked; without it both stay unchecked.
    if (in.ReportKinds & RkData) {
        r.dtmfChecked = in.DataDtmf;
        r.dataChecked = !in.DataDtmf;
    }
    r.alarmChecked = in.ReportKinds & RkAlarm;
    r.smsChecked = in.ReportKinds & RkSms;
    r.clipChecked = in.ReportKinds & RkClip;
    // The AND/OR and the confirmation are offered where the image keeps them:
    // it has no report AND/OR for the arming record, and the confirmation
    // only in control-panel mode.
    r.andOrEnabled = ClipDataAndOrEnabled(in.ReportKinds) && ImageKeeps(record, edition, [n](TProjectInfo& x) {
                         InputRecord& i = x.input(n);
                         // The probe flips ClipMode (1 becomes 0, anything else becomes 1) so that
                         // ImageKeeps is given a real change to test.
                         i.ClipMode = i.ClipMode == 1 ? 0 : 1;
                     });
    // Only the arming record can enable the box, and the probe flips its UsedAsOutput flag.
    s.confirmEnabled = n == kArmingRecord && ImageKeeps(record, edition, [](TProjectInfo& x) {
                           InputRecord& arm = x.input(kArmingRecord);
                           arm.UsedAsOutput = !arm.UsedAsOutput;
                       });
    // Runs on the record itself, so showing the page rewrites the stored priorities; the matrix is
    // then built from the repaired values.
    NormalizeReportPriorities(in.Priorities);
    r.priorities = ReportPriorityMatrix(in.Priorities);
    return s;
}

SeriesSmsTextPageState BuildSeriesSmsTextPage(TProjectInfo& record, const TLanguageText& texts,
                                              const Edition& edition, int n)
{
    SeriesSmsTextPageState s;
    SmsTextPageState& p = s.page;
    // The arming record uses the second set of event, restore and block captions.
    const bool arming = n == kArmingRecord;
    p.eventCaption = texts.t(arming ? "SMS_REP_EVEN2" : "SMS_REP_EVEN");
    p.restoreCaption = texts.t(arming ? "SMS_REP_REST2" : "SMS_REP_REST");
    s.phoneCaptions = numberedPhones(texts);
    p.phoneCaption = s.phoneCaptions[0];
    s.blockCaption = texts.t(arming ? "REP_CIDVAL5P" : "REP_CIDVAL5");
    // The restore memo is shown for every input, the arming record included.
    p.restoreMemoVisible = true;
    p.title = pageTitle(texts, edition, "CAPTIONPAGESMSTEXT", n, SeriesFixedSlot::SmsTextPrefix,
                        SeriesFixedSlot::AboutArmDisarm);
    if (!IsSeriesReportPage(n))
        return s;
    p.valid = true;
    InputRecord& in = record.input(n);
    p.blockEnabled = true;
    // Series records hold 1 = send the restore SMS; the box says "do not send".
    p.blockChecked = !in.RestoreReportBlocked;
    p.choices = SmsPhoneChoices(record, edition);
    // SMS and DATA pass UnlistedPhone::Clear, while ALARM passes Keep. The returned refs replace
    // the stored references, which is the repair the page performs.
    const PhoneCombos c = FillPhoneCombos(record, edition, p.choices, in.SmsPhones, UnlistedPhone::Clear,
                                          texts.t("PRINF_Z_PHONENUM"));
    p.combos = c.combos;
    in.SmsPhones = c.refs;
    // Texts are stored as bytes in the edition's code page and decoded for the memos.
    p.eventText = DecodeCodePage(in.EventText, edition.codePage);
    p.restoreText = DecodeCodePage(in.RestoreText, edition.codePage);
    return s;
}

SeriesAlarmSetPageState BuildSeriesAlarmSetPage(TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& edition, int n)
{
    SeriesAlarmSetPageState s;
    s.phoneCaptions = numberedPhones(texts);
    s.conditionCaption = texts.t("LblCondition");
    s.orCaption = texts.t("LblOr");
    s.andCaption = texts.t("LblAnd");
    AlarmSetPageState& p = s.page;
    p.title = pageTitle(texts, edition, "CAPTIONPAGEALARMSET", n, SeriesFixedSlot::AlarmPrefix,
                        SeriesFixedSlot::AboutArming);
    p.phoneCaption = s.phoneCaptions[0];
    if (!IsSeriesReportPage(n))
        return s;
    p.valid = true;
    InputRecord& in = record.input(n);
    // Only the exact value 1 means OR here, unlike ClipMode on the report page, where any nonzero
    // value does.
    p.orChecked = in.AlarmMode == 1;
    p.choices = AlarmPhoneChoices(record, edition);
    const PhoneCombos c = FillPhoneCombos(record, edition, p.choices, in.AlarmPhones, UnlistedPhone::Keep,
                                          texts.t("PRINF_Z_PHONENUM"));
    p.combos = c.combos;
    in.AlarmPhones = c.refs;
    // AND/OR only matters with a second or third phone. The controls stay disabled when there are
    // no choices, or when slots 2 and 3 (indices 1 and 2) are both 0 after the repair.
    p.modeControlsEnabled = !p.choices.isEmpty() && (in.AlarmPhones[1] != 0 || in.AlarmPhones[2] != 0);
    return s;
}

SeriesDataSetPageState BuildSeriesDataSetPage(TProjectInfo& record, const TLanguageText& texts,
                                              const Edition& edition, int n)
{
    SeriesDataSetPageState s;
    s.conditionCaption = texts.t("LblCondition");
    s.orCaption = texts.t("LblOr");
    s.andCaption = texts.t("LblAnd");
    const bool arming = n == kArmingRecord;
    // The arming record has no DATA restore block.
    s.blockEnabled = !arming;
    DataSetPageState& p = s.page;
    p.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL2"), texts.t("REP_CIDVAL3"), texts.t("REP_CIDVAL4")};
    p.blockCaption = texts.t(arming ? "REP_CIDVAL5P" : "REP_CIDVAL5");
    p.title = pageTitle(texts, edition, "CAPTIONPAGEDATASET", n, SeriesFixedSlot::DataPrefix,
                        SeriesFixedSlot::AboutArmDisarm);
    p.phoneCaptions = numberedPhones(texts);
    if (!IsSeriesReportPage(n))
        return s;
    p.valid = true;
    InputRecord& in = record.input(n);
    p.blockChecked = in.DataRestoreBlocked;
    p.choices = DataPhoneChoices(record, edition);
    const PhoneCombos c = FillPhoneCombos(record, edition, p.choices, in.DataPhones, UnlistedPhone::Clear,
                                          texts.t("PRINF_Z_PHONENUM"));
    p.combos = c.combos;
    in.DataPhones = c.refs;
    p.orChecked = in.DataMode == 1;
    const ContactIdCode& id = in.ContactId;
    // Flattens the Contact ID into p.contactId[0..11] in order: object number 4, event code 3,
    // zone 3, partition 2. The index i runs on across all four loops.
    std::size_t i = 0;
    // Each character is decoded on its own through the edition's code page.
    auto put = [&](char ch) { p.contactId[i++] = DecodeCodePage(QByteArray(1, ch), edition.codePage); };
    for (std::size_t k = 0; k < 4; ++k)
        put(id.ObjectNo[k]);
    for (std::size_t k = 0; k < 3; ++k)
        put(id.EventCode[k]);
    for (std::size_t k = 0; k < 3; ++k)
        put(id.Zone[k]);
    for (std::size_t k = 0; k < 2; ++k)
        put(id.Partition[k]);
    return s;
}

QString SeriesClipPageTitle(const TLanguageText& texts, const Edition& edition, int n)
{
    // Uses the same title rule as the other report pages. The index is not range-checked, so any n
    // gets a title.
    return pageTitle(texts, edition, "CAPTIONPAGECLIPSET", n, SeriesFixedSlot::ClipPrefix,
                     SeriesFixedSlot::AboutArmDisarm);
}

SeriesZoneTypePageState BuildSeriesZoneTypePage(const TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& /*edition*/, int n)
{
    SeriesZoneTypePageState s;
    // Title and captions are set before the range check, so invalid pages still show them. The
    // swinger caption gets four trailing spaces.
    s.title = texts.t("CP_DOPPARAM_CAPT") + u' ' + QString::number(n);
    s.swingerCaption = texts.t("CP_DOPPARAM_WMVAL15") + QStringLiteral("    ");
    static const char* const kKeys[4] = {"CP_DOPPARAM_WMVAL10", "CP_DOPPARAM_WMVAL11", "CP_DOPPARAM_WMVAL12",
                                         "CP_DOPPARAM_WMVAL13"};
    for (std::size_t i = 0; i < 4; ++i)
        s.captions[i] = QStringLiteral("- ") + texts.t(kKeys[i]);
    if (!IsSeriesInputPage(n))
        return s;
    s.valid = true;
    // Only input 2 may be the entry/exit zone, and walk-through zones exist
    // only while input 2 is the entry/exit zone.
    if (n == 2)
        s.enabled = {true, true, true, false};
    else
        s.enabled = {false, true, true, record.input(2).ZoneType == 0};
    const InputRecord& in = record.input(n);
    // Stored types above 3 leave no button checked (-1); they are not clamped.
    s.checked = in.ZoneType <= 3 ? int(in.ZoneType) : -1;
    s.swinger = in.SwingerCount;
    return s;
}

WorkModePageState BuildWorkModePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    WorkModePageState s;
    s.title = texts.t("TREEWORK_MODE");
    s.ownCaption = QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL1");
    s.panelCaption = QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL2");
    s.groupCaption = QStringLiteral("  ") + texts.t("CP_DOPPARAM_CAPT2") + QStringLiteral("  ");
    s.entryCaption = texts.t("CP_DOPPARAM_WMVAL3");
    s.exitCaption = texts.t("CP_DOPPARAM_WMVAL4");
    s.tenSeconds = texts.t("CP_DOPPARAM_WMVAL5");
    s.sirenCaption = texts.t("CP_DOPPARAM_WMVAL9") + QStringLiteral("  ");
    s.minutesCaption = texts.t("CP_DOPPARAM_WMVAL7") + QStringLiteral("  ");
    s.secondsCaption = texts.t("CP_DOPPARAM_WMVAL8") + QStringLiteral("  ");
    s.armingCaption = fixed(texts, edition, SeriesFixedSlot::ArmingMethod);
    s.armingInput1 = fixed(texts, edition, SeriesFixedSlot::ArmingInput1);
    s.armingKey = fixed(texts, edition, SeriesFixedSlot::ArmingKey);
    // Only WorkMode 1 is control-panel mode; any other value shows own mode.
    s.panelMode = record.WorkMode == 1;
    // When input 2 has ZoneType 3 (walk-through), the entry time is shown as 0 and locked, while
    // record.InputTime keeps its stored value.
    const bool walkThrough = record.input(2).ZoneType == 3;
    s.entryTimeEnabled = !walkThrough;
    s.entryTime = walkThrough ? 0 : record.InputTime;
    s.exitTime = record.OutputTime;
    s.minutes = record.SirenMinutes;
    s.seconds = record.SirenSeconds;
    // SirenOn only drives the colour of the minute and second fields.
    s.toneWarningLive = record.SirenOn;
    for (std::size_t k = 0; k < 4; ++k)
        s.objectDigits[k] = QString(QLatin1Char(record.PerContactId.ObjectNo[k]));
    // Arming by key means any nonzero SignalType on the arming record.
    s.armingByKey = record.input(kArmingRecord).SignalType != 0;
    return s;
}

// Control-panel preset: inputs 1 and 2 get times of 2 and inputs 3 and 4 times of 4. All four are
// then disabled with no report kinds and SignalType 4. The arming record gets its event code and
// SignalType 0, and both outputs get type 3.
void PresetControlPanelInputs(TProjectInfo& r)
{
    for (int n : {1, 2}) {
        InputRecord& in = r.input(n);
        in.UsedAsOutput = false;
        in.ResponseTime = in.RestoreTime = in.LockoutTime = 2;
    }
    for (int n : {3, 4}) {
        InputRecord& in = r.input(n);
        in.ResponseTime = in.RestoreTime = in.LockoutTime = 4;
    }
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = r.input(n);
        in.SignalType = 4;
        in.UsedAsOutput = false;
        in.Enabled = false;
        in.ReportKinds = 0;
    }
    InputRecord& arming = r.input(kArmingRecord);
    arming.ContactId.EventCode.assign("401");
    arming.SignalType = 0;
    // Must follow the loop above, which has just disabled input 1 and set its SignalType to 4.
    r.input(1).Enabled = true;
    r.input(1).SignalType = 0;
    r.output(1).OutputType = 3;
    r.output(2).OutputType = 3;
}

// Own-mode preset: every input gets times of 4, SignalType 0, no output use, no report kinds and
// is disabled. Both outputs go to type 0, and the arming record loses its report kinds.
void PresetOwnModeInputs(TProjectInfo& r)
{
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = r.input(n);
        in.UsedAsOutput = false;
        in.ResponseTime = in.RestoreTime = in.LockoutTime = 4;
        in.SignalType = 0;
        in.Enabled = false;
        in.ReportKinds = 0;
    }
    r.output(1).OutputType = 0;
    r.output(2).OutputType = 0;
    r.input(kArmingRecord).ReportKinds = 0;
}

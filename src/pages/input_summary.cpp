/*
 * Builds a read-only summary of one input as a list of markup lines, and works out the states of
 * the input page's two check boxes. ShowInputSummary first checks n against SummaryInputCount. It
 * then lets InputSummaryCheckBoxes fill the check boxes, and after that appends the header,
 * signal, timer and report-table lines. For each report kind set in ReportKinds, it repairs that
 * kind's phone or CLIP references in the record before rendering them, so building the sheet also
 * changes the record it describes. The control-panel lines at the end appear only when WorkMode is
 * 1.
 */
#include "pages/input_summary.h"

#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "pages/summary_rows.h"

#include <algorithm>

// The edition's count is clamped into 0..kMaxInputs. A negative count gives 0, which makes every n
// fail the range check in ShowInputSummary.
int SummaryInputCount(const Edition& edition)
{
    return std::clamp(edition.sheetInputCount(), 0, kMaxInputs);
}

void InputSummaryCheckBoxes(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n,
                            InputSummary& out)
{
    const InputRecord& in = record.input(n);
    const bool everyInput = edition.sheets.controlPanelPartOnEveryInput;
    out.inputCheck.enabled = true;
    out.inputCheck.checked = in.Enabled;
    // In work mode 1 the second box shows the input's own UsedAsOutput flag. Input 1 without the
    // per-input control-panel part gets the other caption, and its enable box is locked.
    if (record.WorkMode == 1) {
        out.setOutCheck.enabled = true;
        out.setOutCheck.checked = in.UsedAsOutput;
        if (n == 1 && !everyInput) {
            out.setOutCheck.caption = texts.t("LIST_CAPT_ENPOSTAN");
            out.inputCheck.enabled = false;
        } else {
            out.setOutCheck.caption = texts.t("CP_DOPPARAM_WMVAL9");
        }
    } else {
        // Outside work mode 1 the second box reflects the record-wide InputAsOutput, which names
        // one input or 0 for none. Input 4 is never offered. With InputAsOutput 2, input 2 is
        // enabled and checked, while inputs 1 and 3 are disabled and unchecked. With 0, inputs 1
        // to 3 are enabled and unchecked.
        out.setOutCheck.caption = texts.t("LIST_CAPT_ENPOSTAN");
        if (n == 4) {
            out.setOutCheck.enabled = false;
            out.setOutCheck.checked = false;
        } else if (record.InputAsOutput == 0) {
            out.setOutCheck.enabled = true;
            out.setOutCheck.checked = false;
        } else if (record.InputAsOutput == n) {
            out.setOutCheck.enabled = true;
            out.setOutCheck.checked = true;
        } else {
            out.setOutCheck.enabled = false;
            out.setOutCheck.checked = false;
        }
    }
}

InputSummary ShowInputSummary(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    InputSummary out;
    // An out-of-range n returns the default summary with valid false, before the check boxes or
    // the record are touched.
    if (n < 1 || n > SummaryInputCount(edition))
        return out;
    out.valid = true;
    InputSummaryCheckBoxes(record, texts, edition, n, out);

    InputRecord& in = record.input(n);
    QStringList& l = out.lines;
    l << QStringLiteral("/ac/sb/z4/cn/ct") + texts.t("TREEINPUT") + QString::number(n);
    l << QStringLiteral("/d5");
    // SignalType 0..4 indexes kSignal. Any higher value falls back to the first signal text, on a
    // line without the /sb prefix.
    if (in.SignalType <= 4) {
        static const char* const kSignal[5] = {"REP_SIGNAL1", "REP_SIGNAL2", "REP_SIGNAL3", "REP_SIGNAL4",
                                               "REP_SIGNAL5"};
        l << QStringLiteral("/sb  ") + texts.t("REP_SIGNAL") + QStringLiteral(" /sn") + texts.t(kSignal[in.SignalType]);
    } else {
        l << QStringLiteral("  ") + texts.t("REP_SIGNAL") + texts.t("REP_SIGNAL1");
    }
    l << QStringLiteral("/d9");
    l << QStringLiteral("/sb  ") + texts.t("REP_TIME");
    l << TimerLine(texts.t("REP_TRESPONCE"), in.ResponseTime);
    l << TimerLine(texts.t("REP_TRESTORE"), in.RestoreTime);
    l << TimerLine(texts.t("REP_TLOCKOUT"), in.LockoutTime);
    l << QStringLiteral("/d8");
    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOFREPTAB");
    l << ReportTableHeaderLines(texts);

    const QString caption = texts.t("RER_REPVAL1");
    const QString notPresent = texts.t("PRINF_Z_PHONENUM");
    // k numbers the report rows only over the kinds present. For example, with data and SMS set,
    // the data rows get 1 and the SMS rows get 2.
    int k = 1;
    if (in.ReportKinds & RkData) {
        // The references are repaired in the record before the rows are built, so the rows show
        // the cleaned references.
        RepairPhoneRefs(in.DataPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, k++, QStringLiteral("DATA"), in.DataPhones, notPresent);
    }
    if (in.ReportKinds & RkClip) {
        RepairClipRefs(in.Clip, record, edition);
        l << ClipReportRows(record, edition, caption, k++, in.Clip, notPresent,
                            edition.sheets.clipWithoutPhoneAsFirstRow ? ReportRowShape::First
                                                                      : ReportRowShape::Single);
    }
    if (in.ReportKinds & RkAlarm) {
        RepairPhoneRefs(in.AlarmPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, k++, QStringLiteral("ALARM"), in.AlarmPhones, notPresent);
    }
    if (in.ReportKinds & RkSms) {
        RepairPhoneRefs(in.SmsPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, k++, QStringLiteral("SMS"), in.SmsPhones, notPresent);
    }
    l << ReportTableClosingLine();

    // The Contact ID table follows only with data reports, and the SMS text table only with SMS
    // reports. Both come after the report table's closing line.
    if (in.ReportKinds & RkData) {
        l << QStringLiteral("/sb ") + texts.t("REP_CAPOFCIDTAB");
        l << ContactIdTableLines(texts, in.ContactId, edition);
    }
    if (in.ReportKinds & RkSms)
        l << SmsTextTableLines(texts, in.EventText, in.RestoreText, edition);

    if (record.WorkMode == 1) {
        l << QStringLiteral("/d9");
        l << QStringLiteral("/al/sb   ") + texts.t("CP_DOPPARAM_CAPT");
        const QString zoneCaption = QStringLiteral("/al/sb      ") + texts.t("CP_DOPPARAM_WMVAL6") + QStringLiteral(":/sn  ");
        // This uses the same condition as the check boxes. Input 1 without the per-input part
        // shows a fixed zone text and no swinger count.
        if (n == 1 && !edition.sheets.controlPanelPartOnEveryInput) {
            l << zoneCaption + EscapeMarkup(texts.t("CP_DOPPARAM_WMVAL14"));
        } else {
            static const char* const kZone[4] = {"CP_DOPPARAM_WMVAL10", "CP_DOPPARAM_WMVAL11",
                                                 "CP_DOPPARAM_WMVAL12", "CP_DOPPARAM_WMVAL13"};
            // A zone type the pages cannot enter shows as a number.
            const QString zone = in.ZoneType <= 3 ? EscapeMarkup(texts.t(kZone[in.ZoneType]))
                                                  : QString::number(in.ZoneType);
            l << zoneCaption + zone;
            l << QStringLiteral("/al/sb      ") + texts.t("CP_DOPPARAM_WMVAL15") + QStringLiteral("/sn  ") + QString::number(in.SwingerCount);
        }
    }
    return out;
}

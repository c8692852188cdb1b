/*
 * Builds the Info sheet as a list of markup lines, one section after another. BuildInfoSheet
 * appends, in this order, the header (SIM PIN, working mode and, in the second mode, its timings),
 * every input the edition allows, the outputs, the test table, the GSM monitor, the periodic test
 * and the CROW adapter. The section builders read the record and the language texts. Those that
 * take the record by non-const reference repair its phone references and CLIP calls before
 * printing them, so building the sheet can change the record. Sections that follow a test switch
 * put one of two markup prefixes, chosen by that switch, in front of their lines.
 */
#include "pages/info_sheet.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "pages/summary_rows.h"
#include "pages/test_summaries.h"

#include <algorithm>

namespace {

// The table-opening line shared by the output phone table, the test table and the SMS text tables
// of the GSM and periodic sections.
const QString kTableOpen = QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb");

// Decodes record bytes with the edition's code page and passes the result through EscapeMarkup
// before it is joined to the sheet's markup.
QString UserText(const QByteArray& bytes, const Edition& edition)
{
    return EscapeMarkup(DecodeCodePage(bytes, edition.codePage));
}

// Puts c in front of every line. An empty list gives an empty list.
QStringList Prefixed(const QString& c, const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << c + l;
    return out;
}

// A switching time in half seconds: "10,5" for 21.
QString SwitchTimeText(qint16 t)
{
    // A negative time prints as 0,0. v >> 1 gives the whole seconds and the low bit the half: 21
    // gives 10 and 1, so 10,5, and 20 gives 10,0.
    const int v = t < 0 ? 0 : t;
    return QString::number(v >> 1) + u',' + ((v & 1) ? u'5' : u'0');
}

int InfoInputCount(const Edition& edition)
{
    // The edition's input count kept within 0..kMaxInputs, so neither the input loop nor
    // AddInputSection's range check asks for more than kMaxInputs inputs.
    return std::clamp(edition.sheetInputCount(), 0, kMaxInputs);
}

int InfoOutputCount(const Edition& edition)
{
    // The edition's output count kept within 0..kMaxOutputs in the same way.
    return std::clamp(edition.outputCount, 0, kMaxOutputs);
}

// The phone cell of an output's control or answer phone: the reference as a
// number, or Not Present for 0 and for a reference beyond the phone book.
QString RefNumberOrNotPresent(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                              PhoneRef ref)
{
    // When phoneEntry finds no entry, the Not Present text is printed. Otherwise the bare
    // reference number is printed, for example 7, not the phone itself.
    if (record.phoneEntry(ref, edition.phoneBookSize) == nullptr)
        return texts.t("PRINF_Z_PHONENUM");
    return QString::number(ref);
}

} // namespace

// Every line joins fixed markup with a looked-up text. T only shortens texts.t.
QStringList InfoHeaderLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList l;
    l << QStringLiteral("/nx/pm/ac/cb/z6/sb") + T("REP_ALL_CAP");
    l << QStringLiteral("/d3");
    // The SIM PIN is user text, so it goes through UserText.
    l << QStringLiteral("  /sb/z4 ") + T("TREEPIN") + QStringLiteral(": /cr") + UserText(record.SimPin.bytes(), edition);
    l << QStringLiteral("/d3");
    // WorkMode 0 gets the short header: its mode name, a separator and the closing line. Any other
    // value prints the second mode's name and adds the timing and siren block.
    if (record.WorkMode == 0) {
        l << QStringLiteral("  /sb/z4 ") + T("TREEWORK_MODE") + QStringLiteral(": /cg") + T("CP_DOPPARAM_WMVAL1");
        // the closing separator follows in both modes
        l << QStringLiteral("/d3");
        l << QStringLiteral("/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt");
        return l;
    }
    l << QStringLiteral("  /sb/z4 ") + T("TREEWORK_MODE") + QStringLiteral(": /cg") + T("CP_DOPPARAM_WMVAL2");
    l << QStringLiteral("/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt");
    l << QStringLiteral("/al/sb/z2/ch   ") + T("CP_DOPPARAM_CAPT2");
    l << QStringLiteral("/d3");
    // A literal 0 follows the stored number, so the shown value is ten times it: an InputTime of 3
    // prints as 30.
    l << QStringLiteral("/al/sb  ") + T("CP_DOPPARAM_WMVAL3") + QStringLiteral(":/sn ") + QString::number(record.InputTime)
            + QStringLiteral("0 ") + T("LIST_TIME_VAL4");
    l << QStringLiteral("/al/sb  ") + T("CP_DOPPARAM_WMVAL4") + QStringLiteral(":/sn ") + QString::number(record.OutputTime)
            + QStringLiteral("0 ") + T("LIST_TIME_VAL4");
    QString siren = QStringLiteral("/al/sb  ") + T("CP_DOPPARAM_WMVAL9") + QStringLiteral(":/sn ");
    // With the siren on, its minutes and seconds follow the on text. With it off, only the off
    // text is shown.
    if (record.SirenOn)
        siren += T("CP_DOPPARAM_WMVAL17") + QStringLiteral("  -  /sb") + T("CP_DOPPARAM_WMVAL7") + QStringLiteral("/sn ")
            + QString::number(record.SirenMinutes) + QStringLiteral("  /sb") + T("CP_DOPPARAM_WMVAL8")
            + QStringLiteral("/sn ") + QString::number(record.SirenSeconds);
    else
        siren += T("CP_DOPPARAM_WMVAL18");
    l << siren;
    l << QStringLiteral("/d3");
    l << QStringLiteral("/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt");
    return l;
}

QStringList AddInputSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    // Inputs are numbered from 1. A number outside 1..InfoInputCount gives an empty list, so a
    // caller can loop over any range without checking.
    if (n < 1 || n > InfoInputCount(edition))
        return {};
    auto T = [&](const char* key) { return texts.t(key); };
    InputRecord& in = record.input(n);
    QStringList l;
    l << QStringLiteral("/al/sb/ch/z4  ") + T("TREEINPUT") + QString::number(n);
    l << QStringLiteral("/d5/cn/ct");
    // Signal types 0..4 index the five signal texts. A larger value falls back to the first signal
    // text.
    if (in.SignalType <= 4) {
        static const char* const kSignal[5] = {"REP_SIGNAL1", "REP_SIGNAL2", "REP_SIGNAL3", "REP_SIGNAL4",
                                               "REP_SIGNAL5"};
        l << QStringLiteral("/sb  ") + T("REP_SIGNAL") + QStringLiteral(" /sn") + T(kSignal[in.SignalType]);
    } else {
        l << QStringLiteral("  ") + T("REP_SIGNAL") + T("REP_SIGNAL1");
    }
    l << QStringLiteral("/d9");
    l << QStringLiteral("/sb  ") + T("REP_TIME");
    // The response, restore and lockout timers of the input each print through TimerLine.
    l << TimerLine(T("REP_TRESPONCE"), in.ResponseTime);
    l << TimerLine(T("REP_TRESTORE"), in.RestoreTime);
    l << TimerLine(T("REP_TLOCKOUT"), in.LockoutTime);
    l << QStringLiteral("/d8");
    l << QStringLiteral("/sb  ") + T("REP_CAPOFREPTAB");
    l << ReportTableHeaderLines(texts);

    const QString caption = T("RER_REPVAL1");
    const QString notPresent = T("PRINF_Z_PHONENUM");
    // r numbers the report rows in the order DATA, CLIP, ALARM, SMS, counting only the kinds
    // switched on. With DATA and SMS set, DATA is row 1 and SMS is row 2.
    int r = 1;
    if (in.ReportKinds & RkData) {
        // The references are repaired in the record itself before the rows are printed, which is
        // why this builder takes the record by non-const reference.
        RepairPhoneRefs(in.DataPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, r++, QStringLiteral("DATA"), in.DataPhones, notPresent);
    }
    if (in.ReportKinds & RkClip) {
        RepairClipRefs(in.Clip, record, edition);
        l << ClipReportRows(record, edition, caption, r++, in.Clip, notPresent, ReportRowShape::First);
    }
    if (in.ReportKinds & RkAlarm) {
        RepairPhoneRefs(in.AlarmPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, r++, QStringLiteral("ALARM"), in.AlarmPhones, notPresent);
    }
    if (in.ReportKinds & RkSms) {
        RepairPhoneRefs(in.SmsPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, r++, QStringLiteral("SMS"), in.SmsPhones, notPresent);
    }
    l << ReportTableClosingLine();

    // The Contact ID table follows only with DATA reporting on, and the SMS text table only with
    // SMS reporting on.
    if (in.ReportKinds & RkData) {
        l << QStringLiteral("/sb ") + T("REP_CAPOFCIDTAB");
        l << ContactIdTableLines(texts, in.ContactId, edition);
    }
    if (in.ReportKinds & RkSms)
        l << SmsTextTableLines(texts, in.EventText, in.RestoreText, edition);

    // The zone block is printed only in WorkMode 1. Input 1 always shows one fixed zone text and
    // no swinger count. The other inputs show their zone type and their swinger count.
    if (record.WorkMode == 1) {
        l << QStringLiteral("/d9");
        l << QStringLiteral("/al/sb   ") + T("CP_DOPPARAM_CAPT");
        const QString zoneCaption = QStringLiteral("/al/sb      ") + T("CP_DOPPARAM_WMVAL6") + QStringLiteral(":/sn  ");
        if (n == 1) {
            l << zoneCaption + EscapeMarkup(T("CP_DOPPARAM_WMVAL14"));
        } else {
            static const char* const kZone[4] = {"CP_DOPPARAM_WMVAL10", "CP_DOPPARAM_WMVAL11", "CP_DOPPARAM_WMVAL12",
                                                 "CP_DOPPARAM_WMVAL13"};
            // a zone type the pages cannot enter shows as its number
            const QString zone = in.ZoneType <= 3 ? EscapeMarkup(T(kZone[in.ZoneType])) : QString::number(in.ZoneType);
            l << zoneCaption + zone;
            l << QStringLiteral("/al/sb      ") + T("CP_DOPPARAM_WMVAL15") + QStringLiteral("/sn  ")
                    + QString::number(in.SwingerCount);
        }
        l << QStringLiteral("/d9");
    }
    return l;
}

QStringList InfoOutputLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList l;
    // Outputs are numbered from 1 up to the clamped edition count.
    const int count = InfoOutputCount(edition);
    for (int m = 1; m <= count; ++m) {
        const OutputRecord& out = record.output(m);
        l << QStringLiteral("/al/sb/z4/cm  ") + T("TREEOUTPUT") + QString::number(m);
        l << QStringLiteral("/d5");
        QString start;
        // A start state other than 0 or 1 leaves the value empty.
        if (out.StartState == 0)
            start = T("REP_OUTENVAL1");
        else if (out.StartState == 1)
            start = T("REP_OUTENVAL2");
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTENPAGE") + QStringLiteral(":/sn ") + start;
        l << QStringLiteral("/d7");
        // Output types 0..3 pick a text. Any other type prints an empty value after the caption.
        static const char* const kType[4] = {"REP_OUTTYPEVAL1", "REP_OUTTYPEVAL2", "REP_OUTTYPEVAL3", "REP_OUTTYPEVAL4"};
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTTYPE") + QStringLiteral(":/sn ")
                + (out.OutputType <= 3 ? T(kType[out.OutputType]) : QString());
        l << QStringLiteral("/d7");
        // SwitchTime is held in half seconds, so 21 prints as 10,5 followed by the unit.
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTTIME") + QStringLiteral("/sn: ") + SwitchTimeText(out.SwitchTime)
                + u' ' + T("LIST_TIME_VAL4");
        l << QStringLiteral("/d8");
        // Only output 3 carries the control-phone table and the SMS command and answer tables. The
        // other outputs end after their switching time.
        if (m != 3)
            continue;
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTCPHON");
        l << kTableOpen;
        l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae") + T("REP_BASET_PHON1")
                + QStringLiteral(" /pr/i4/n1/p0/ix/i+/pr") + T("REP_BASET_PHON3") + QStringLiteral("/ix/i-/pr");
        // Only the first control phone and the first answer phone are printed, each as its
        // reference number or the Not Present text.
        l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae")
                + RefNumberOrNotPresent(record, texts, edition, out.ControlPhones[0])
                + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae") + T("REP_BASET_PHON3_V1") + QStringLiteral("/ix/i-/pr");
        l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae")
                + RefNumberOrNotPresent(record, texts, edition, out.AnswerPhones[0])
                + QStringLiteral("/pa/i4/n1/p0/ix/pa/ae") + T("REP_BASET_PHON3_V2") + QStringLiteral("/ix/i-/pa");
        l << ReportTableClosingLine();
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTSMSCN");
        l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb");
        l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("REP_OUTSMSCNVAL1") + QStringLiteral("/i4/n1/p0/ix/i-/pr")
                + T("REP_OUTSMSCNVAL2") + QStringLiteral("/ix/i-/pr");
        // The command and query texts here, and the enabled and disabled answers below, are user
        // bytes and go through UserText.
        l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(out.ControlText, edition)
                + QStringLiteral("/i4/n1/p0/ix/pd ") + UserText(out.QueryText, edition) + QStringLiteral("/ix/i-/pd");
        l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa/sb /ix/i-/pa");
        l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n1/p9/ie/pt");
        l << QStringLiteral("/sb  ") + T("REP_CAPOUTSMSAN") + QStringLiteral("/cn/ct");
        l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb");
        l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("REP_OUTSMSANVAL1") + QStringLiteral("/i4/n1/p0/ix/pr")
                + T("REP_OUTSMSANVAL2") + QStringLiteral("/ix/i-/pr");
        l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(out.EnabledAnswer, edition)
                + QStringLiteral("/i4/n1/p0/ix/pd ") + UserText(out.DisabledAnswer, edition) + QStringLiteral("/ix/i-/pd");
        l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa  /ix/i-/pa");
        l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt/cn/ct");
    }
    return l;
}

QStringList InfoTestTableLines(const TProjectInfo& record, const TLanguageText& texts)
{
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList l;
    // The test table lists the GSM monitor and the periodic test, each with its on or off text
    // from the record.
    l << QStringLiteral("/al/sb/z3/cn/ct/ch  ") + T("REP_CAPTTESTBLCK");
    l << QStringLiteral("/d5");
    l << QStringLiteral("/sb/z2  ") + T("REP_CAPTESTTAB");
    l << kTableOpen;
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/ae") + T("REP_TESTTABVAL1") + QStringLiteral("/i4/n1/p0/pr")
            + T("REP_TESTTABVAL2") + QStringLiteral("/i-/pr");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     ") + T("REP_TESTTABVAL3")
            + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae/sn") + TestStateText(texts, record.GsmTestOn) + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     ") + T("TREEPERTEST")
            + QStringLiteral("/pa/i4/n1/p0/ix/pa/ae/sn") + TestStateText(texts, record.PerTestOn) + QStringLiteral("/ix/i-/pa");
    l << ReportTableClosingLine();
    l << QStringLiteral("/d5");
    return l;
}

QStringList AddGsmMonitorSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, bool on)
{
    auto T = [&](const char* key) { return texts.t(key); };
    // c is one of two markup prefixes chosen by on. It leads most lines of the section, including
    // the rows from the helpers, which get it through Prefixed.
    const QString c = on ? QStringLiteral("/cn") : QStringLiteral("/cd");
    QStringList l;
    l << c + QStringLiteral("/ct/d5");
    l << c + QStringLiteral("/sb  ") + T("REP_CAPTGSMMEN") + QStringLiteral(" : /sn") + TestStateText(texts, record.GsmTestOn);
    l << QStringLiteral("/d5");
    l << c + QStringLiteral("/sb  ") + T("REP_CAPTGSMSIGN") + QStringLiteral(": /sn") + GsmLevelText(texts, record.GsmSignalLevel);
    l << c + QStringLiteral("/ct/d9");
    l << c + QStringLiteral("/sb  ") + T("REP_TIME");
    // SafeFormat fills the caption's placeholder with the number. The stored times are multiplied
    // by ten, so a GsmReactionTime of 4 prints 40.
    l << c + QStringLiteral("  ")
            + SafeFormat(QStringLiteral("/sb  ") + T("REP_TRESPONCE") + QStringLiteral("/sn"),
                         {QStringLiteral("/sn") + c + QString::number(record.GsmReactionTime * 10)});
    l << c + QStringLiteral("  ")
            + SafeFormat(QStringLiteral("/sb  ") + T("REP_TLOCKOUT") + QStringLiteral(" /sn"),
                         {QStringLiteral("/sn ") + c + QString::number(record.GsmLockoutTime * 10)});
    l << c + QStringLiteral("/d9");
    l << c + QStringLiteral("/sb  ") + T("REP_CAPOFREPTAB");
    l << c + kTableOpen;
    l << c + QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae") + T("REP_REPTAB1")
            + QStringLiteral("/i1/n7/p0/ix/i+/pr") + T("REP_REPTAB2") + QStringLiteral("/ix/i-/ix/pr/i4/n1/p0/ix/i+/pr")
            + T("REP_REPTAB3") + QStringLiteral("/ix/i-/pr");
    // Rows are numbered as the kinds appear: DATA, then CLIP, then SMS. The SMS row takes r
    // without incrementing because it is the last. ALARM has no row in this table.
    const quint8 kinds = record.GsmReportKinds;
    int r = 1;
    if (kinds & RkData) {
        // Each list is repaired in the record before its rows are printed.
        RepairPhoneRefs(record.GsmDataPhones, record, edition);
        l << Prefixed(c, ThreeColumnPhoneRows(record, texts, edition, ThreeColumnKind::Data, r++, record.GsmDataPhones));
    }
    if (kinds & RkClip) {
        RepairClipRefs(record.GsmClip, record, edition);
        l << Prefixed(c, ThreeColumnClipRows(record, texts, edition, r++, record.GsmClip));
    }
    if (kinds & RkSms) {
        RepairPhoneRefs(record.GsmSmsPhones, record, edition);
        l << Prefixed(c, ThreeColumnPhoneRows(record, texts, edition, ThreeColumnKind::Sms, r, record.GsmSmsPhones));
    }
    l << c + QStringLiteral("/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt");
    if (kinds & RkData) {
        l << c + QStringLiteral("/sb ") + T("REP_CAPOFCIDTAB");
        l << Prefixed(c, ContactIdTableLines(texts, record.GsmContactId, edition));
    }
    if (kinds & RkSms) {
        l << c + QStringLiteral("/sb  ") + T("REP_CAPINSMSTEXT");
        l << c + QStringLiteral("/ct") + kTableOpen;
        l << c + QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("SMS_REP_EVEN")
                + QStringLiteral("/i4/n1/p0/ix/i-/pr/ix/i-/pr");
        l << c + QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(record.GsmEventText, edition)
                + QStringLiteral("/i4/n1/p0/ix/pd /ix/i-/pd");
        l << c + QStringLiteral("/ct/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa");
        l << c + QStringLiteral("/ct/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt");
    }
    return l;
}

QStringList AddPeriodicTestSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, bool on)
{
    auto T = [&](const char* key) { return texts.t(key); };
    // The same prefix choice as in the GSM section, driven by the periodic test switch.
    const QString c = on ? QStringLiteral("/cn") : QStringLiteral("/cd");
    QStringList l;
    // The two branches place the prefix differently: when on, it stands as its own markup ahead of
    // the caption line; when off, it is glued to the caption.
    if (on) {
        l << QStringLiteral("/d5/cn/ct");
        l << QStringLiteral("/sb  ") + T("REP_CAPOFREPTAB");
    } else {
        l << QStringLiteral("/d5");
        l << QStringLiteral("/cd/sb  ") + T("REP_CAPOFREPTAB");
    }
    const QStringList header = ReportTableHeaderLines(texts);
    // value() yields an empty string if the header has fewer lines. Only the header's second line
    // gets the prefix.
    l << header.value(0);
    l << c + header.value(1);

    const quint8 kinds = record.PerReportKinds;
    const QString caption = T("RER_REPVAL1");
    const QString notPresent = T("PRINF_Z_PHONENUM");
    int r = 1;
    if (kinds & RkData) {
        RepairPhoneRefs(record.PerDataPhones, record, edition);
        // After the repair, only non-zero references become cells.
        QStringList cells;
        for (PhoneRef ref : record.PerDataPhones)
            if (ref != 0)
                cells << PhoneNumberMarkup(record, edition, ref);
        // With exactly three phones, the three rows are built here so that the middle row's prefix
        // can go inside its phone cell. With fewer phones, PhoneReportRows builds the rows from
        // the whole reference list.
        if (cells.size() == 3) {
            // the middle row of three carries the colour before its phone text
            const QString kind = QStringLiteral("DATA");
            l << c + ReportRowLine(ReportRowShape::First, caption, r, kind, cells[0]);
            l << ReportRowLine(ReportRowShape::Middle, caption, r, kind, c + cells[1]);
            l << c + ReportRowLine(ReportRowShape::Last, caption, r, kind, cells[2]);
        } else {
            l << Prefixed(c, PhoneReportRows(record, edition, caption, r, QStringLiteral("DATA"), record.PerDataPhones,
                                             notPresent));
        }
        // r moves on once for the DATA block, however many rows it printed.
        ++r;
    }
    if (kinds & RkClip) {
        RepairClipRefs(record.PerClip, record, edition);
        l << Prefixed(c, ClipReportRows(record, edition, caption, r++, record.PerClip, notPresent, ReportRowShape::First));
    }
    if (kinds & RkSms) {
        RepairPhoneRefs(record.PerSmsPhones, record, edition);
        l << Prefixed(c, PhoneReportRows(record, edition, caption, r, QStringLiteral("SMS"), record.PerSmsPhones,
                                         notPresent));
    }
    l << ReportTableClosingLine();
    if (kinds & RkData) {
        l << c + QStringLiteral("/ck/sb ") + T("REP_CAPOFCIDTAB");
        l << Prefixed(c, ContactIdTableLines(texts, record.PerContactId, edition));
    }
    if (kinds & RkSms) {
        l << c + QStringLiteral("/ck/sb  ") + T("REP_CAPINSMSTEXT");
        l << c + kTableOpen;
        l << c + QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("SMS_REP_EVEN")
                + QStringLiteral("/i4/n1/p0/ix/i-/pr/ix/i-/pr");
        l << c + QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(record.PerSmsText, edition)
                + QStringLiteral("/i4/n1/p0/ix/pd /ix/i-/pd");
        l << c + QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa");
        l << c + QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt");
    }
    return l;
}

QStringList InfoPeriodicLines(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    auto T = [&](const char* key) { return texts.t(key); };
    // The switch picks the caption markup here and the prefix inside AddPeriodicTestSection.
    const bool on = record.PerTestOn;
    const QString s = on ? QStringLiteral("/sb/cn  ") : QStringLiteral("/sb/cd  ");
    // the period repairs an all-zero period even when the test is off
    const QString period = PeriodText(texts, record.PerDays, record.PerHours, record.PerTenMinutes);
    // The cycle caption is the TREETIME text with the SMS text page's caption filled into its
    // placeholder.
    const QString cycle = SafeFormat(T("TREETIME"), {T("CAPTIONPAGESMSTEXTEx2")});
    QStringList l;
    l << QStringLiteral("/al/sb/z2/cq  ") + T("TREEPERTEST");
    l << QStringLiteral("/d5");
    l << s + T("REP_CAPPERTSTEN") + QStringLiteral(" : /sn") + TestStateText(texts, on);
    l << QStringLiteral("/d8");
    // Only an enabled test appends the extra markup after the period.
    l << s + cycle + QStringLiteral(": /sn") + period + (on ? QStringLiteral("/cn/ct") : QString());
    l << QStringLiteral("/d7");
    l << AddPeriodicTestSection(record, texts, edition, on);
    l << QStringLiteral("/d5");
    l << ReportTableClosingLine();
    return l;
}

QStringList InfoCrowLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    auto T = [&](const char* key) { return texts.t(key); };
    // A switched-off phone slot prints the Not Present text instead of looking up its entry.
    auto phone = [&](PhoneRef ref, bool on) {
        return on ? PhoneTextOrNotPresent(record, texts, edition, ref) : T("PRINF_Z_PHONENUM");
    };
    const QString user = QStringLiteral("/sb  ") + T("SMS_REP_PHON");
    QStringList l;
    l << QStringLiteral("/al/sb/z2/cg  ") + T("TREEREPCROWAD");
    l << QStringLiteral("/d5/cn/ct");
    // The first CROW phone is always looked up. The second and third depend on their switches.
    l << user + QStringLiteral(" #1 : /sn") + phone(record.CrowPhones[0], true);
    l << QStringLiteral("/d5");
    l << user + QStringLiteral(" #2 : /sn") + phone(record.CrowPhones[1], record.CrowPhone2On);
    l << QStringLiteral("/d5");
    l << user + QStringLiteral(" #3 : /sn") + phone(record.CrowPhones[2], record.CrowPhone3On);
    // The condition line is printed only when phone 2 or phone 3 is on. A non-zero CrowMode picks
    // the OR word, and 0 picks the AND word.
    if (record.CrowPhone2On || record.CrowPhone3On) {
        l << QStringLiteral("/d5");
        l << QStringLiteral("/sb  ") + edition.roleText(texts, &TextRoleKeys::condition)
                + edition.roleText(texts, &TextRoleKeys::condition2) + QStringLiteral(" : ")
                + edition.roleText(texts, record.CrowMode != 0 ? &TextRoleKeys::orWord : &TextRoleKeys::andWord);
    }
    l << QStringLiteral("/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb");
    l << QStringLiteral("/cn/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("REP_CIDTAB1") + QStringLiteral("/i3/n6/p0/ix/i-/pr")
            + T("REP_CIDTAB2") + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/cn/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  ") + T("REP_CIDVAL1") + QStringLiteral("/i3/n6/p0/ix/pr/sb  ")
            + UserText(record.CrowObject.bytes(), edition) + QStringLiteral("/ix/i-/pr");
    // The last three Contact ID rows print fixed stars instead of record values. Only the object
    // number comes from the record.
    auto fixed = [&](const char* key, const char* stars) {
        return QStringLiteral("/cn/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  ") + T(key) + QStringLiteral("/i3/n6/p0/ix/pa/sb  ")
            + QString::fromLatin1(stars) + QStringLiteral("/ix/i-/pa");
    };
    l << fixed("REP_CIDVAL2", "* * *");
    l << fixed("REP_CIDVAL3", "* * *");
    l << fixed("REP_CIDVAL4", "* *");
    l << QStringLiteral("/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt");
    return l;
}

QStringList BuildInfoSheet(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    // Sections are appended in sheet order. The input, GSM and periodic sections may repair the
    // record as they go, so later sections see the repaired references.
    QStringList l = InfoHeaderLines(record, texts, edition);
    for (int n = 1; n <= InfoInputCount(edition); ++n)
        l << AddInputSection(record, texts, edition, n);
    l << QStringLiteral(" ") << QStringLiteral("/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb") << QStringLiteral(" ");
    l << InfoOutputLines(record, texts, edition);
    l << QStringLiteral("/cn/ct ") << QStringLiteral("/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb") << QStringLiteral("/cn/ct ");
    l << InfoTestTableLines(record, texts);
    l << QStringLiteral("/al/sb/z2/cq  ") + texts.t("REP_TESTTABVAL3");
    // The GSM section's prefix follows the GSM monitor switch.
    l << AddGsmMonitorSection(record, texts, edition, record.GsmTestOn);
    l << QStringLiteral("/d5");
    l << InfoPeriodicLines(record, texts, edition);
    l << InfoCrowLines(record, texts, edition);
    return l;
}

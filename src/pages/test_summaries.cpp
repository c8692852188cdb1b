/*
 * Builds the markup lines for the test summaries: the combined test-block summary and the Info
 * sheets of the GSM monitor test and the periodic test. It also provides text helpers (period,
 * days, hours, signal level, on/off state, phone or not-present) and row builders for three-column
 * and four-column report tables. Row builders gather the non-empty cells, choose each row's shape
 * from its index and the cell count through ShapeOf, then take the matching literal markup. The
 * sheet builders change the record they get: report phone references are repaired before their
 * rows are built, and PeriodText writes one ten-minute step into an all-zero period.
 */
#include "pages/test_summaries.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"

namespace {


// User texts are decoded with the edition's code page and then escaped, so a typed "/" is not read
// as markup.
QString UserText(const QByteArray& bytes, const Edition& edition)
{
    return EscapeMarkup(DecodeCodePage(bytes, edition.codePage));
}

// The timer caption, followed by `templEnd`, is used as a format. Its single argument is
// `argPrefix` followed by the number; a reaction time of 3 gives the argument "/sn30".
QString TimerTemplateLine(const QString& templ, const QString& templEnd, const QString& argPrefix, int seconds)
{
    return SafeFormat(QStringLiteral("/sb  ") + templ + templEnd, {argPrefix + QString::number(seconds)});
}

// The stored value counts steps of ten and is not clamped here, so a value of 0 prints as 0.
QString ResponseLine(const TLanguageText& texts, const TProjectInfo& r)
{
    return TimerTemplateLine(texts.t("REP_TRESPONCE"), QStringLiteral("/sn"), QStringLiteral("/sn"),
                             r.GsmReactionTime * 10);
}

// The lockout variant puts a space before the end marker and after the argument prefix, unlike the
// response line.
QString LockoutLine(const TLanguageText& texts, const TProjectInfo& r)
{
    return TimerTemplateLine(texts.t("REP_TLOCKOUT"), QStringLiteral(" /sn"), QStringLiteral("/sn "),
                             r.GsmLockoutTime * 10);
}

// Formats TREETIME with the CAPTIONPAGESMSTEXTEx2 text as its only argument.
QString CycleTimeCaption(const TLanguageText& texts)
{
    return SafeFormat(texts.t("TREETIME"), {texts.t("CAPTIONPAGESMSTEXTEx2")});
}

// Openings shared by Single and First rows; the two strings differ only in their closing marker
// letters.
const QString kRowSingle = QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae");
const QString kRowFirst = QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/ae");

} // namespace

// Days 1..30 use their own key; any other value, 0 included, falls back to the REP_PRTSDAY0 text.
QString DaysToText(const TLanguageText& texts, int days)
{
    return days >= 1 && days <= 30 ? texts.text(QStringLiteral("REP_PRTSDAY") + QString::number(days)) : texts.t("REP_PRTSDAY0");
}

// Hours 0..23 use their own key; any other value gives an empty string.
QString HoursToText(const TLanguageText& texts, int hours)
{
    return hours >= 0 && hours <= 23 ? texts.text(QStringLiteral("REP_PRTSHOUR") + QString::number(hours)) : QString();
}

// Joins only the non-zero parts of the period. An all-zero period writes 1 into `tenMinutes`,
// which callers pass as the record field, and then reaches the last return as "10 " plus the
// minutes caption. The minutes count is not range-limited, so 12 gives "120 ...". Days and hours
// without minutes keep a trailing space. For example, days 2, hours 0 and tenMinutes 5 give the
// day text, a space and "50 ...".
QString PeriodText(const TLanguageText& texts, quint8 days, quint8 hours, quint8& tenMinutes)
{
    const bool d = days != 0, h = hours != 0, m = tenMinutes != 0;
    if (!d && !h && !m)
        tenMinutes = 1;
    const QString minutes = QString::number(tenMinutes) + QStringLiteral("0 ") + texts.t("REP_PRTSMIN");
    if (d && h && m)
        return DaysToText(texts, days) + u' ' + HoursToText(texts, hours) + u' ' + minutes;
    if (d && h)
        return DaysToText(texts, days) + u' ' + HoursToText(texts, hours) + u' ';
    if (d && m)
        return DaysToText(texts, days) + u' ' + minutes;
    if (d)
        return DaysToText(texts, days);
    if (h && m)
        return HoursToText(texts, hours) + u' ' + minutes;
    if (h)
        return HoursToText(texts, hours);
    return minutes;
}

// An entry that isPhoneEmpty reports as empty for the edition's book size shows the not-present
// caption; any other entry shows its escaped number markup.
QString PhoneTextOrNotPresent(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                              PhoneRef ref)
{
    if (record.isPhoneEmpty(ref, edition.phoneBookSize))
        return texts.t("PRINF_Z_PHONENUM");
    return PhoneNumberMarkup(record, edition, ref);
}

// Any level outside 1..4 shows the text of level 1, the same value BuildGsmSignalPage repairs it
// to.
QString GsmLevelText(const TLanguageText& texts, int level)
{
    static const char* const kLevels[4] = {"REP_GSMSIGNVAL1", "REP_GSMSIGNVAL2", "REP_GSMSIGNVAL3", "REP_GSMSIGNVAL4"};
    return texts.t(level >= 1 && level <= 4 ? kLevels[level - 1] : kLevels[0]);
}

QString TestStateText(const TLanguageText& texts, bool on)
{
    return texts.t(on ? "REP_BASEIN_VAL1" : "REP_BASEIN_VAL2");
}

// Chooses labels by how many of the four CLIP references are non-zero. The first text always shows
// Ev1Phone, whichever slots are set. With two set, the second text is Restore if Res1Phone is set,
// else Event2; so Ev1 2 and Ev2 5 give "Event =" then "Event2 =" texts. No set reference gives an
// empty list, for which callers write a not-present row. The label spacing differs from case to
// case and is kept literally. `singleLeadingBlank` only changes the one-text case.
QStringList ClipRowTexts(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                         const ClipSettings& clip, bool singleLeadingBlank)
{
    auto ph = [&](PhoneRef r) { return PhoneTextOrNotPresent(record, texts, edition, r); };
    const int c = (clip.Ev1Phone != 0) + (clip.Res1Phone != 0) + (clip.Ev2Phone != 0) + (clip.Res2Phone != 0);
    switch (c) {
    case 1:
        return {(singleLeadingBlank ? QStringLiteral(" Event=") : QStringLiteral("Event=")) + ph(clip.Ev1Phone)};
    case 2:
        return {QStringLiteral("Event =") + ph(clip.Ev1Phone),
                clip.Res1Phone != 0 ? QStringLiteral("Restore=") + ph(clip.Res1Phone)
                                    : QStringLiteral("Event2 =") + ph(clip.Ev2Phone)};
    case 3:
        if (clip.Res1Phone != 0)
            return {QStringLiteral("Event =") + ph(clip.Ev1Phone), QStringLiteral("Restore =") + ph(clip.Res1Phone),
                    clip.Ev2Phone != 0 ? QStringLiteral("Event2=") + ph(clip.Ev2Phone)
                                       : QStringLiteral("Restore2=") + ph(clip.Res2Phone)};
        return {QStringLiteral("Event =") + ph(clip.Ev1Phone), QStringLiteral("Event2=") + ph(clip.Ev2Phone),
                QStringLiteral("Restore2=") + ph(clip.Res2Phone)};
    case 4:
        return {QStringLiteral("Event =") + ph(clip.Ev1Phone), QStringLiteral("Restore =") + ph(clip.Res1Phone),
                QStringLiteral("Event2=") + ph(clip.Ev2Phone), QStringLiteral("Restore2=") + ph(clip.Res2Phone)};
    default:
        return {};
    }
}

// `head` (caption, a space and the number) appears only in Single and First rows; Middle and Last
// rows begin with their own literals. For DATA, a block of three or more rows changes the spacing
// of First and Last rows. `notPresent` changes DATA and SMS Single rows and CLIP First rows. A
// kind or shape not handled falls through to an empty string.
QString ThreeColumnReportRow(ThreeColumnKind kind, ReportRowShape shape, int rowsInBlock, bool notPresent,
                             const QString& caption, int number, const QString& text)
{
    const QString head = caption + u' ' + QString::number(number);
    switch (kind) {
    case ThreeColumnKind::Data: {
        const bool three = rowsInBlock >= 3;
        switch (shape) {
        case ReportRowShape::Single:
            return kRowSingle + head + QStringLiteral("/i1/n7/p1/ix/pr/al DATA ")
                + (notPresent ? QStringLiteral("/pr/i4/n1/p0/ix/pr/ae ") : QStringLiteral("/pr/i4/n1/p0/ix/pr/ae")) + text
                + QStringLiteral("/ix/i-/pr");
        case ReportRowShape::First:
            return kRowFirst + head + QStringLiteral("/i1/n7/p1/ix/pd/al DATA ")
                + (three ? QStringLiteral(" /i4/n1/p0/ix/pd") : QStringLiteral("/i4/n1/p0/ix/pd")) + text
                + (three ? QStringLiteral(" /ix/i-/pd") : QStringLiteral("/ix/i-/pd"));
        case ReportRowShape::Middle:
            return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al   /i4/n1/p0/ix/pd") + text
                + QStringLiteral(" /ix/i-/pk");
        case ReportRowShape::Last:
            return three ? QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al   /i4/n1/p0/ix/pr") + text
                    + QStringLiteral(" /ix/i-/pa")
                         : QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i4/n1/p0/ix/pr") + text
                    + QStringLiteral("/ix/i-/pa");
        }
        break;
    }
    case ThreeColumnKind::Clip:
        switch (shape) {
        case ReportRowShape::Single:
            return kRowSingle + head + QStringLiteral("/i1/n7/p1/ix/pr/al CLIP /pr/i4/n1/p0/ix/pr/al ") + text
                + QStringLiteral("/ix/i-/pr");
        case ReportRowShape::First:
            return kRowFirst + head + QStringLiteral("/i1/n7/p1/ix/pd/al CLIP ")
                + (notPresent ? QStringLiteral("/pd/i4/n1/p0/ix/pd/ae ") : QStringLiteral("/pd/i4/n1/p0/ix/pd/al ")) + text
                + QStringLiteral(" /ix/i-/pd");
        case ReportRowShape::Middle:
            return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /pk/i4/n1/p0/ix/pd/al ") + text
                + QStringLiteral(" /ix/i-/pk");
        case ReportRowShape::Last:
            return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /pa/i4/n1/p0/ix/pr/al ") + text
                + QStringLiteral(" /ix/i-/pa");
        }
        break;
    case ThreeColumnKind::Sms:
        switch (shape) {
        case ReportRowShape::Single:
            return kRowSingle + head + QStringLiteral("/i1/n7/p1/ix/pr/al SMS ")
                + (notPresent ? QStringLiteral("/pr/i4/n1/p0/ix/pr/al ") : QStringLiteral("/i4/n1/p0/ix/pr")) + text
                + QStringLiteral(" /ix/i-/pr");
        case ReportRowShape::First:
            return kRowFirst + head + QStringLiteral("/i1/n7/p1/ix/pd/al SMS /i4/n1/p0/ix/pd") + text + QStringLiteral(" /ix/i-/pd");
        case ReportRowShape::Middle:
            return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i4/n1/p0/ix/pd") + text
                + QStringLiteral(" /ix/i-/pk");
        case ReportRowShape::Last:
            return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i4/n1/p0/ix/pr") + text
                + QStringLiteral(" /ix/i-/pa");
        }
        break;
    }
    return {};
}

namespace {

// Count 1 gives Single; otherwise the first row is First and the last is Last. So three rows are
// First, Middle, Last and two are First, Last.
ReportRowShape ShapeOf(int i, int count)
{
    if (count == 1)
        return ReportRowShape::Single;
    if (i == 0)
        return ReportRowShape::First;
    return i == count - 1 ? ReportRowShape::Last : ReportRowShape::Middle;
}

} // namespace

// Zero references are skipped, so the rows close up. A non-zero reference to an empty entry still
// gets a row, with not-present text. With refs {3, 0, 7}, two cells give a First and a Last row in
// a block of 2. No cells give one Single row flagged not-present.
QStringList ThreeColumnPhoneRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                 ThreeColumnKind kind, int number, const std::array<PhoneRef, 3>& refs)
{
    const QString caption = texts.t("RER_REPVAL1");
    QStringList cells;
    for (PhoneRef r : refs)
        if (r != 0)
            cells << PhoneTextOrNotPresent(record, texts, edition, r);
    if (cells.isEmpty())
        return {ThreeColumnReportRow(kind, ReportRowShape::Single, 1, true, caption, number, texts.t("PRINF_Z_PHONENUM"))};
    QStringList out;
    for (int i = 0; i < cells.size(); ++i)
        out << ThreeColumnReportRow(kind, ShapeOf(i, int(cells.size())), int(cells.size()), false, caption, number, cells[i]);
    return out;
}

// An empty CLIP set gives a First-shaped not-present row, not a Single one.
QStringList ThreeColumnClipRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                int number, const ClipSettings& clip)
{
    const QString caption = texts.t("RER_REPVAL1");
    const QStringList cells = ClipRowTexts(record, texts, edition, clip, false);
    if (cells.isEmpty())
        return {ThreeColumnReportRow(ThreeColumnKind::Clip, ReportRowShape::First, 1, true, caption, number,
                                     texts.t("PRINF_Z_PHONENUM"))};
    QStringList out;
    for (int i = 0; i < cells.size(); ++i)
        out << ThreeColumnReportRow(ThreeColumnKind::Clip, ShapeOf(i, int(cells.size())), int(cells.size()), false,
                                    caption, number, cells[i]);
    return out;
}

// Same as the three-column variant but through ReportRowLine with kind "CLIP". The single-text
// case gets a leading blank, and an empty set again gives a First row.
QStringList FourColumnClipRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                               int number, const ClipSettings& clip)
{
    const QString caption = texts.t("RER_REPVAL1");
    const QString kind = QStringLiteral("CLIP");
    const QStringList cells = ClipRowTexts(record, texts, edition, clip, true);
    if (cells.isEmpty())
        return {ReportRowLine(ReportRowShape::First, caption, number, kind, texts.t("PRINF_Z_PHONENUM"))};
    QStringList out;
    for (int i = 0; i < cells.size(); ++i)
        out << ReportRowLine(ShapeOf(i, int(cells.size())), caption, number, kind, cells[i]);
    return out;
}

// GSM and periodic lines are always written; G and P only switch their prefixes. The periodic
// report rows follow in the order CLIP, DATA, SMS, each only when its bit is set, and show only
// the first phone of that kind. The record changes only through PeriodText's repair of an all-zero
// period.
QStringList ShowTestBlockSummary(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    const bool G = record.GsmTestOn;
    const bool P = record.PerTestOn;
    auto T = [&](const char* key) { return texts.t(key); };
    auto ph = [&](PhoneRef r) { return PhoneTextOrNotPresent(record, texts, edition, r); };
    // g and p prefix caption lines. gcd and pcd are added in front of table lines and are empty
    // when the test is on.
    const QString g = G ? QStringLiteral("/sb/cn  ") : QStringLiteral("/sb/cd  ");
    const QString gcd = G ? QString() : QStringLiteral("/cd");
    const QString p = P ? QStringLiteral("/sb/cn  ") : QStringLiteral("/sb/cd  ");
    const QString pcd = P ? QString() : QStringLiteral("/cd");
    // Closing and opening lines shared by every table of this summary.
    const QString closing = QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt");
    const QString opening = QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb");

    QStringList l;
    l << QStringLiteral("/ac/sb/z4/cn/ct  ") + T("REP_CAPTTESTBLCK");
    l << QStringLiteral("/d5");
    l << QStringLiteral("/sb/z2  ") + T("REP_CAPTESTTAB");
    l << opening;
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/ae") + T("REP_TESTTABVAL1") + QStringLiteral("/i4/n1/p0/pr")
            + T("REP_TESTTABVAL2") + QStringLiteral("/i-/pr");
    // The power-supply row appears only when the edition sets powerSupplyTestRow; its state comes
    // from VoltDcTestOn.
    if (edition.sheets.powerSupplyTestRow)
        l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     ") + T("TREEVOLTAGETST")
                + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae/sn") + TestStateText(texts, record.VoltDcTestOn)
                + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     ") + T("REP_TESTTABVAL3")
            + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae/sn") + TestStateText(texts, G) + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     ") + T("TREEPERTEST")
            + QStringLiteral("/pa/i4/n1/p0/ix/pa/ae/sn") + TestStateText(texts, P) + QStringLiteral("/ix/i-/pa");
    l << closing;
    l << QStringLiteral("/d5");
    l << QStringLiteral("/al/sb/z2/ch  ") + T("REP_TESTTABVAL3");
    l << QStringLiteral("/d5");
    l << g + T("REP_CAPTGSMMEN") + QStringLiteral(" : /sn") + TestStateText(texts, G);
    l << QStringLiteral("/d5");
    l << g + T("REP_CAPTGSMSIGN") + QStringLiteral(": /sn") + GsmLevelText(texts, record.GsmSignalLevel);
    l << QStringLiteral("/d9");
    l << g + T("REP_TIME");
    // Prefix for the two timer lines, without the prefix that g carries.
    const QString gc = G ? QStringLiteral("/cn  ") : QStringLiteral("/cd  ");
    l << gc + ResponseLine(texts, record);
    l << gc + LockoutLine(texts, record);
    l << QStringLiteral("/d9");
    l << g + T("REP_CAPTSMSPHON") + QStringLiteral(" /sn") + ph(record.GsmSmsPhones[0]);
    l << QStringLiteral("/d9");
    l << (G ? g + T("REP_CAPINSMSTEXT") : g + T("REP_CAPINSMSTEXT") + QStringLiteral("/ck/ct/"));
    l << gcd + opening;
    l << gcd + QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("SMS_REP_EVEN") + QStringLiteral("/i4/n1/p0/ix/i-/pr")
            + T("SMS_REP_REST") + QStringLiteral("/ix/i-/pr");
    l << gcd + QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(record.GsmEventText, edition)
            + QStringLiteral("/i4/n1/p0/ix/pd ") + UserText(record.GsmRestoreText, edition) + QStringLiteral("/ix/i-/pd");
    l << gcd + QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa");
    l << gcd + QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt");
    l << g + T("REP_CAPRESSMSUSE") + QStringLiteral(" /sn") + T(record.GsmRestoreMessage ? "REP_RESSMSUSE_V1" : "REP_RESSMSUSE_V2");
    l << QStringLiteral("/d5");
    l << QStringLiteral("/al/sb/z2/ch  ") + T("TREEPERTEST");
    l << QStringLiteral("/d5");
    l << p + T("REP_CAPPERTSTEN") + QStringLiteral(" : /sn") + TestStateText(texts, P);
    l << QStringLiteral("/d8");
    // May write one ten-minute step into record.PerTenMinutes.
    const QString period = PeriodText(texts, record.PerDays, record.PerHours, record.PerTenMinutes);
    l << p + CycleTimeCaption(texts) + QStringLiteral(": /sn") + period + (P ? QStringLiteral("/cn/ct") : QString());
    l << QStringLiteral("/d7");
    l << (P ? p + T("REP_CAPOFREPTAB") : p + T("REP_CAPOFREPTAB") + QStringLiteral("/ck/ct"));
    l << opening;
    l << (P ? QStringLiteral("/cn") : QStringLiteral("/cd")) + QStringLiteral("/i1/n4/p0/ic/i0/n2/p0/ie/pd/pa/i+/pa/ae")
            + T("REP_REPTAB2") + QStringLiteral("/i4/n1/p0/ix/pd") + T("REP_REPTAB3")
            + QStringLiteral("/pa/i4/n1/p0/ix/pa/ae /ix/i-/pa");
    const QString rowEnd = QStringLiteral(" /pa/i4/n1/p0/ix/pa/ae /ix/i-/pa");
    // Only Ev1Phone is shown for CLIP, whichever other CLIP references are set.
    if (record.PerReportKinds & RkClip) {
        l << (P ? QStringLiteral("/i1/n4/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/aeCLIP/i4/n1/p0/ix/pa    EVENT = ")
                : QStringLiteral("/cd/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/aeCLIP/i4/n1/p0/ix/pa    EVENT = "))
                + ph(record.PerClip.Ev1Phone) + rowEnd;
        l << closing;
    }
    if (record.PerReportKinds & RkData) {
        l << pcd + QStringLiteral("/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae DATA /i4/n1/p0/ix/pa") + ph(record.PerDataPhones[0])
                + rowEnd;
        l << closing;
        l << pcd + QStringLiteral("/sb ") + T("REP_CAPOFCIDTAB");
        QStringList cid = ContactIdTableLines(texts, record.PerContactId, edition);
        for (int i = 1; i + 1 < cid.size(); ++i)
            cid[i].prepend(pcd);
        l << cid;
    }
    if (record.PerReportKinds & RkSms) {
        l << pcd + QStringLiteral("/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae SMS /i4/n1/p0/ix/pa") + ph(record.PerSmsPhones[0])
                + rowEnd;
        l << closing;
        // The first three characters are the same for both values of p, so pcd alone decides how
        // this caption line differs.
        l << p.left(3) + pcd + QStringLiteral("  ") + T("REP_CAPINSMSTEXT");
        l << opening;
        l << pcd + QStringLiteral("/i4/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae") + T("SMS_REP_EVEN") + QStringLiteral("/ix/i-/pr");
        l << pcd + QStringLiteral("/i4/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(record.PerSmsText, edition)
                + QStringLiteral("/ix/i-/pd");
        l << QStringLiteral("/i4/n1/p0/ic/i0/n2/p0/ie/pa/i+/pa/al   /ix/i-/pa");
        l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt");
    }
    return l;
}

// The check caption is always set. Only index2 equal to 1 also sets the check and the lines; any
// other index returns the caption with testCheckSet false. Each kind repairs its references in the
// record before its rows are built.
TestInformationSheet ShowGsmMonitorSummary(TProjectInfo& record, const TLanguageText& texts,
                                           const Edition& edition, int index2)
{
    TestInformationSheet s;
    s.testCheckCaption = texts.t("LIST_CAPT_ENTEST");
    if (index2 != 1)
        return s;
    s.testCheckSet = true;
    s.testCheckChecked = record.GsmTestOn;
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList& l = s.lines;
    l << QStringLiteral("/ac/sb/z4/cn/ct  ") + T("REP_TESTTABVAL3");
    l << QStringLiteral("/d5");
    l << QStringLiteral("/sb  ") + T("REP_CAPTGSMMEN") + QStringLiteral(" : /sn") + TestStateText(texts, record.GsmTestOn);
    l << QStringLiteral("/d5");
    l << QStringLiteral("/sb  ") + T("REP_CAPTGSMSIGN") + QStringLiteral(": /sn") + GsmLevelText(texts, record.GsmSignalLevel);
    l << QStringLiteral("/d9");
    l << QStringLiteral("/sb  ") + T("REP_TIME");
    l << QStringLiteral("  ") + ResponseLine(texts, record);
    l << QStringLiteral("  ") + LockoutLine(texts, record);
    l << QStringLiteral("/d9");
    l << QStringLiteral("/sb  ") + T("REP_CAPOFREPTAB");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb");
    l << QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae") + T("REP_REPTAB1") + QStringLiteral("/i1/n7/p0/ix/i+/pr")
            + T("REP_REPTAB2") + QStringLiteral("/ix/i-/ix/pr/i4/n1/p0/ix/i+/pr") + T("REP_REPTAB3") + QStringLiteral("/ix/i-/pr");
    const quint8 kinds = record.GsmReportKinds;
    // r advances only after a kind is written, so numbers stay consecutive: with CLIP and SMS
    // only, CLIP is 1 and SMS is 2.
    int r = 1;
    if (kinds & RkData) {
        RepairPhoneRefs(record.GsmDataPhones, record, edition);
        l << ThreeColumnPhoneRows(record, texts, edition, ThreeColumnKind::Data, r++, record.GsmDataPhones);
    }
    if (kinds & RkClip) {
        RepairClipRefs(record.GsmClip, record, edition);
        l << ThreeColumnClipRows(record, texts, edition, r++, record.GsmClip);
    }
    if (kinds & RkSms) {
        RepairPhoneRefs(record.GsmSmsPhones, record, edition);
        l << ThreeColumnPhoneRows(record, texts, edition, ThreeColumnKind::Sms, r, record.GsmSmsPhones);
    }
    l << ReportTableClosingLine();
    if (kinds & RkData) {
        l << QStringLiteral("/sb ") + T("REP_CAPOFCIDTAB");
        l << ContactIdTableLines(texts, record.GsmContactId, edition);
    }
    // Only the event column is shown, with an empty restore text, taken from GsmEventText as it is
    // stored in the record.
    if (kinds & RkSms)
        l << SmsTextTableLines(texts, record.GsmEventText, {}, edition, false);
    return s;
}

// The check is set for every index2, unlike the GSM sheet; the lines are built only for index2
// equal to 2. The sheet uses the four-column table rather than the three-column rows of the GSM
// sheet, and report numbering follows the same DATA, CLIP, SMS order.
TestInformationSheet ShowPeriodicTestSummary(TProjectInfo& record, const TLanguageText& texts,
                                             const Edition& edition, int index2)
{
    TestInformationSheet s;
    s.testCheckCaption = texts.t("LIST_CAPT_ENTEST");
    s.testCheckSet = true;
    s.testCheckChecked = record.PerTestOn;
    if (index2 != 2)
        return s;
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList& l = s.lines;
    l << QStringLiteral("/ac/sb/z4  ") + T("TREEPERTEST");
    l << QStringLiteral("/d5");
    // May write one ten-minute step into record.PerTenMinutes.
    const QString period = PeriodText(texts, record.PerDays, record.PerHours, record.PerTenMinutes);
    l << QStringLiteral("/sb  ") + CycleTimeCaption(texts) + QStringLiteral(": /sn") + period;
    l << QStringLiteral("/d5/cn/ct");
    l << QStringLiteral("/sb  ") + T("REP_CAPOFREPTAB");
    l << ReportTableHeaderLines(texts);
    const quint8 kinds = record.PerReportKinds;
    const QString caption = T("RER_REPVAL1");
    const QString notPresent = T("PRINF_Z_PHONENUM");
    int r = 1;
    if (kinds & RkData) {
        RepairPhoneRefs(record.PerDataPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, r++, QStringLiteral("DATA"), record.PerDataPhones, notPresent);
    }
    if (kinds & RkClip) {
        RepairClipRefs(record.PerClip, record, edition);
        l << FourColumnClipRows(record, texts, edition, r++, record.PerClip);
    }
    if (kinds & RkSms) {
        RepairPhoneRefs(record.PerSmsPhones, record, edition);
        l << PhoneReportRows(record, edition, caption, r, QStringLiteral("SMS"), record.PerSmsPhones, notPresent);
    }
    l << ReportTableClosingLine();
    if (kinds & RkData) {
        l << QStringLiteral("/sb ") + T("REP_CAPOFCIDTAB");
        l << ContactIdTableLines(texts, record.PerContactId, edition);
    }
    if (kinds & RkSms)
        l << SmsTextTableLines(texts, record.PerSmsText, {}, edition, false);
    return s;
}

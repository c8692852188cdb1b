/*
 * Builds the markup lines of report summaries: half-second timer text, phone numbers decoded with
 * the edition's code page and escaped, report rows shaped by their place in a group, table header
 * and closing lines, and the contact-ID and SMS text tables. PhoneReportRows and ClipReportRows
 * turn references into cells, skipping zero references or showing notPresent for them. The Repair
 * functions set to zero any reference whose phone book entry is empty, and for CLIP settings they
 * also clear phones whose switch is off.
 */
#include "pages/summary_rows.h"

#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"

#include "core/code_page.h"

QString HalfSecondText(quint8 halfSeconds)
{
    // Splits the count into whole seconds and a ",5" or ",0" fraction. For example, 7 gives "3,5",
    // 4 gives "2,0", and the maximum of 255 gives "127,5".
    return QString::number(halfSeconds / 2) + u',' + ((halfSeconds & 1) ? u'5' : u'0');
}

QString DeviceTextForDisplay(const QByteArray& bytes, const Edition& edition)
{
    return DecodeCodePage(bytes, edition.codePage);
}

QString PhoneNumberMarkup(const TProjectInfo& record, const Edition& edition, PhoneRef ref)
{
    // An entry the record does not return (null) yields an empty string instead of a number.
    const TPhoneInfo* p = record.phoneEntry(ref, edition.phoneBookSize);
    return p ? EscapeMarkup(DeviceTextForDisplay(p->Number, edition)) : QString();
}

QString ReportRowLine(ReportRowShape shape, const QString& caption, int number, const QString& kind,
                      const QString& phoneText)
{
    const QString n = QString::number(number);
    // Single and First rows carry caption, number and kind, while Middle and Last rows carry only
    // the phone text. The four shapes differ in their styling tokens.
    switch (shape) {
    case ReportRowShape::Single:
        return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae") + caption + u' ' + n + QStringLiteral("/i1/n7/p1/ix/pr/al ") + kind
            + QStringLiteral(" /i3/n6/p5/ix/pr") + phoneText + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr");
    case ReportRowShape::First:
        return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/ae") + caption + u' ' + n + QStringLiteral("/i1/n7/p1/ix/pd/al ") + kind
            + QStringLiteral(" /i3/n6/p5/ix/pd") + phoneText + QStringLiteral("/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd");
    case ReportRowShape::Middle:
        return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i3/n6/p5/ix/pd") + phoneText
            + QStringLiteral("/pd/i4/n1/p0/ix/pk/ae /ix/i-/pk");
    case ReportRowShape::Last:
        return QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/pa") + phoneText
            + QStringLiteral("/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa");
    }
    // Reached only for a shape value outside the four handled cases.
    return {};
}

namespace {

// Rows for a list of phone cells: single, first+last, first+middle...+last.
QStringList RowsForCells(const QString& caption, int number, const QString& kind, const QStringList& cells)
{
    QStringList out;
    // One cell gives a Single row. Two cells give First and Last, and three cells give First,
    // Middle and Last.
    if (cells.size() == 1) {
        out << ReportRowLine(ReportRowShape::Single, caption, number, kind, cells[0]);
        return out;
    }
    for (int i = 0; i < cells.size(); ++i) {
        const ReportRowShape shape = i == 0 ? ReportRowShape::First
            : i == cells.size() - 1         ? ReportRowShape::Last
                                            : ReportRowShape::Middle;
        out << ReportRowLine(shape, caption, number, kind, cells[i]);
    }
    return out;
}

} // namespace

QStringList PhoneReportRows(const TProjectInfo& record, const Edition& edition, const QString& caption,
                            int number, const QString& kind, const std::array<PhoneRef, 3>& refs,
                            const QString& notPresent)
{
    QStringList cells;
    // Zero references are skipped. For example, refs {0, 5, 7} give two cells and so a First row
    // and a Last row. All zeros fall through to one Single row showing notPresent.
    for (PhoneRef r : refs) {
        if (r != 0)
            cells << PhoneNumberMarkup(record, edition, r);
    }
    if (cells.isEmpty())
        return {ReportRowLine(ReportRowShape::Single, caption, number, kind, notPresent)};
    return RowsForCells(caption, number, kind, cells);
}

QStringList ClipReportRows(const TProjectInfo& record, const Edition& edition, const QString& caption,
                           int number, const ClipSettings& clip, const QString& notPresent,
                           ReportRowShape emptyShape)
{
    const QString kind = QStringLiteral("CLIP");
    // A zero reference shows as notPresent.
    auto num = [&](PhoneRef r) { return r != 0 ? PhoneNumberMarkup(record, edition, r) : notPresent; };
    struct Cell {
        int slot; // 0 Ev1, 1 Res1, 2 Ev2, 3 Res2
        PhoneRef ref;
    };
    std::vector<Cell> set;
    // Ev1 is never pushed here, since it always leads the cells, so slot 0's empty label is never
    // used.
    if (clip.Res1Phone)
        set.push_back({1, clip.Res1Phone});
    if (clip.Ev2Phone)
        set.push_back({2, clip.Ev2Phone});
    if (clip.Res2Phone)
        set.push_back({3, clip.Res2Phone});
    // With no phone set at all, the caller's emptyShape chooses how the notPresent row fits among
    // its neighbours.
    if (set.empty() && clip.Ev1Phone == 0)
        return {ReportRowLine(emptyShape, caption, number, kind, notPresent)};
    // Only the first event phone is set, so it goes alone on one Single row.
    if (set.empty())
        return {ReportRowLine(ReportRowShape::Single, caption, number, kind, QStringLiteral(" Event=") + num(clip.Ev1Phone))};

    // The first event phone always leads; the labels of the rows after it
    // depend on how many rows there are.
    static const char* const kTwoRowLabels[4] = {"", "Restore=", "Event2 =", "Restore2="};
    static const char* const kManyRowLabels[4] = {"", "Restore =", "Event2=", "Restore2="};
    // The label set depends on the row count. With only Res1 set, the result is two rows: "Event
    // =…" as First and "Restore=…" as Last. With Res1 and Ev2 set, kManyRowLabels gives three
    // rows: First, Middle and Last.
    const auto& labels = set.size() == 1 ? kTwoRowLabels : kManyRowLabels;
    QStringList cells;
    cells << QStringLiteral("Event =") + num(clip.Ev1Phone);
    for (const Cell& c : set)
        cells << QString::fromLatin1(labels[c.slot]) + num(c.ref);
    return RowsForCells(caption, number, kind, cells);
}

QStringList ReportTableHeaderLines(const TLanguageText& texts)
{
    return {
        QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"),
        QStringLiteral("/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae") + texts.t("REP_REPTAB1") + QStringLiteral("/i1/n7/p0/ix/i+/pr")
            + texts.t("REP_REPTAB2") + QStringLiteral(" /i3/n6/p5/ix/i+/pr") + texts.t("REP_REPTAB3")
            + QStringLiteral("/ix/i-/ix/pr/i4/n1/p0/ix/i+/pr") + texts.t("REP_REPTAB4") + QStringLiteral("/ix/i-/pr"),
    };
}

QString ReportTableClosingLine()
{
    return QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt");
}

void RepairPhoneRefs(std::array<PhoneRef, 3>& refs, const TProjectInfo& record, const Edition& edition)
{
    for (PhoneRef& r : refs) {
        // Zero references stay zero, and only those that point at an empty phone book entry are
        // cleared.
        if (r != 0 && record.isPhoneEmpty(r, edition.phoneBookSize))
            r = 0;
    }
}

void RepairClipRefs(ClipSettings& clip, const TProjectInfo& record, const Edition& edition)
{
    const int book = edition.phoneBookSize;
    if (clip.Ev1Phone != 0 && record.isPhoneEmpty(clip.Ev1Phone, book))
        clip.Ev1Phone = 0;
    // Res1Phone is cleared when Res1On is off, even if its entry holds a number.
    if (!clip.Res1On || record.isPhoneEmpty(clip.Res1Phone, book))
        clip.Res1Phone = 0;
    // With Clip2On off, both second-set phones and Res2On are reset, whatever they held.
    if (clip.Clip2On) {
        if (clip.Ev2Phone != 0 && record.isPhoneEmpty(clip.Ev2Phone, book))
            clip.Ev2Phone = 0;
        if (!clip.Res2On || record.isPhoneEmpty(clip.Res2Phone, book))
            clip.Res2Phone = 0;
    } else {
        clip.Ev2Phone = 0;
        clip.Res2Phone = 0;
        clip.Res2On = false;
    }
}

QStringList ContactIdTableLines(const TLanguageText& texts, const ContactIdCode& code, const Edition& edition)
{
    // Every device field is decoded with the edition's code page and then escaped before it goes
    // into markup.
    auto chars = [&](const QByteArray& b) { return EscapeMarkup(DeviceTextForDisplay(b, edition)); };
    auto valueRow = [&](const char* key, const QByteArray& value) {
        return QStringLiteral("/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  ") + texts.t(key) + QStringLiteral("/i3/n6/p0/ix/pa/sb  ") + chars(value)
            + QStringLiteral("/ix/i-/pa");
    };
    // The first and last lines open and close the table. The ObjectNo row uses its own style,
    // unlike the three rows that valueRow builds.
    return {
        QStringLiteral("/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb"),
        QStringLiteral("/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae") + texts.t("REP_CIDTAB1") + QStringLiteral("/i3/n6/p0/ix/i-/pr")
            + texts.t("REP_CIDTAB2") + QStringLiteral("/ix/i-/pr"),
        QStringLiteral("/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  ") + texts.t("REP_CIDVAL1") + QStringLiteral("/i3/n6/p0/ix/pr/sb  ")
            + chars(code.ObjectNo.bytes()) + QStringLiteral("/ix/i-/pr"),
        valueRow("REP_CIDVAL2", code.EventCode.bytes()),
        valueRow("REP_CIDVAL3", code.Zone.bytes()),
        valueRow("REP_CIDVAL4", code.Partition.bytes()),
        QStringLiteral("/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt"),
    };
}

QStringList SmsTextTableLines(const TLanguageText& texts, const QByteArray& eventText,
                              const QByteArray& restoreText, const Edition& edition, bool restoreColumn)
{
    // The restore text is still placed in the data row when restoreColumn is false; only its
    // header caption is left empty.
    const QString ev = EscapeMarkup(DeviceTextForDisplay(eventText, edition));
    const QString rs = EscapeMarkup(DeviceTextForDisplay(restoreText, edition));
    return {
        QStringLiteral("/sb  ") + texts.t("REP_CAPINSMSTEXT"),
        QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"),
        QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + texts.t("SMS_REP_EVEN") + QStringLiteral("/i4/n1/p0/ix/i-/pr")
            + (restoreColumn ? texts.t("SMS_REP_REST") : QString()) + QStringLiteral("/ix/i-/pr"),
        QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + ev + QStringLiteral("/i4/n1/p0/ix/pd ") + rs + QStringLiteral("/ix/i-/pd"),
        QStringLiteral("/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa"),
        QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt"),
    };
}

QString TimerLine(const QString& captionTemplate, quint8 halfSeconds)
{
    // The half-second text is passed as one argument with its own "/sn" prefix. For example, 3
    // half-seconds gives the argument "/sn1,5".
    return QStringLiteral("  ") + SafeFormat(QStringLiteral("/sb  ") + captionTemplate + QStringLiteral("/sn"), {QStringLiteral("/sn") + HalfSecondText(halfSeconds)});
}

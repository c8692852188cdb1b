/*
 * Computes, without widgets, the output pages' states and the output summary sheet from the
 * project record. Every builder fills its captions for any n, but reads the record only when
 * IsPageOutput accepts n, so an out-of-range output keeps the default values. Stored SMS texts are
 * bytes in the edition's code page: they are decoded for the pages, decoded and escaped for the
 * summary, and cut to each page's limit by CutOutputSmsTexts. Switch times are counted in half
 * seconds and shown as whole seconds followed by ",0" or ",5".
 */
#include "pages/output_pages.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "editors/output_editors.h"

#include <algorithm>

namespace {

QString UserText(const QByteArray& bytes, const Edition& edition)
{
    return EscapeMarkup(DecodeCodePage(bytes, edition.codePage));
}

// The entry number, or "Not Present" for none; a reference past the phone
// book names no entry either.
QString PhoneCell(PhoneRef ref, const TLanguageText& texts, const Edition& edition)
{
    // The usable book is the smaller of the edition's size and kMaxPhones. Reference 0, or one
    // beyond that size, gives the "not present" text.
    const int book = std::min(edition.phoneBookSize, kMaxPhones);
    return ref >= 1 && ref <= book ? QString::number(ref) : texts.t("PRINF_Z_PHONENUM");
}

} // namespace

bool IsPageOutput(const Edition& edition, int n)
{
    // Both the edition's output count and kMaxOutputs bound n, starting from 1.
    return n >= 1 && n <= std::min(edition.outputCount, kMaxOutputs);
}

QString SwitchTimeText(qint16 halfSeconds)
{
    // The value is reinterpreted as unsigned so the shift and the mask split it bitwise. For
    // example, 7 gives "3,5" and 10 gives "5,0".
    const quint16 t = quint16(halfSeconds);
    return QString::number(t >> 1) + u',' + ((t & 1) ? u'5' : u'0');
}

OutputSummary ShowOutputSummary(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n)
{
    OutputSummary s;
    if (!IsPageOutput(edition, n))
        return s;
    s.valid = true;
    const OutputRecord& out = record.output(n);
    QStringList& l = s.lines;
    l << QStringLiteral("/ac/sb/z4/cn/ct  ") + texts.t("TREEOUTPUT") + QString::number(n);
    l << QStringLiteral("/d5");
    // Start states other than 0 and 1 leave the value part of the line empty.
    QString state;
    if (out.StartState == 0)
        state = texts.t("REP_OUTENVAL1");
    else if (out.StartState == 1)
        state = texts.t("REP_OUTENVAL2");
    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOUTENPAGE") + QStringLiteral(":/sn ") + state;
    l << QStringLiteral("/d7");
    static const char* const kTypes[4] = {"REP_OUTTYPEVAL1", "REP_OUTTYPEVAL2", "REP_OUTTYPEVAL3", "REP_OUTTYPEVAL4"};
    // Types 0..3 have texts, and any other type shows nothing. Type 3 gets a mode suffix only on
    // outputs 1 and 2.
    QString type = out.OutputType < 4 ? texts.t(kTypes[out.OutputType]) : QString();
    if (out.OutputType == 3 && n == 1)
        type += QStringLiteral(" (") + texts.t("CP_DOPPARAM_WMVAL16") + u')';
    else if (out.OutputType == 3 && n == 2)
        type += QStringLiteral(" (") + texts.t("CP_DOPPARAM_WMVAL9") + u')';
    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOUTTYPE") + QStringLiteral(":/sn ") + type;
    l << QStringLiteral("/d7");

    const QString timeCaption = QStringLiteral("/sb  ") + texts.t("REP_CAPOUTTIME") + QStringLiteral("/sn: ");
    const QString unit = texts.t("LIST_TIME_VAL4");
    // Whole-sheet editions always show SwitchTime. Otherwise, output 1 shows OutputTime with a "0"
    // appended, but only in work mode 1. Output 2 in work mode 1 shows the siren time in seconds,
    // and only when it is nonzero: 2 minutes 15 seconds gives 135. Every other case shows
    // SwitchTime.
    const bool whole = edition.sheets.wholeOutputSheets;
    if (whole) {
        l << timeCaption + SwitchTimeText(out.SwitchTime) + u' ' + unit;
        l << QStringLiteral("/d8");
    } else if (n == 1) {
        if (record.WorkMode == 1) {
            l << timeCaption + QString::number(record.OutputTime) + QStringLiteral("0 ") + u' ' + unit;
            l << QStringLiteral("/d8");
        }
    } else if (n == 2 && record.WorkMode == 1) {
        const int value = record.SirenOn ? record.SirenMinutes * 60 + record.SirenSeconds : 0;
        if (value != 0) {
            l << timeCaption + QString::number(value) + u' ' + unit;
            l << QStringLiteral("/d8");
        }
    } else {
        l << timeCaption + SwitchTimeText(out.SwitchTime) + u' ' + unit;
        l << QStringLiteral("/d8");
    }
    // Only output 3, or any output in whole-sheet editions, goes on to the phone and SMS tables.
    if (n != 3 && !whole)
        return s;

    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOUTCPHON");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae") + texts.t("REP_BASET_PHON1")
            + QStringLiteral(" /pr/i4/n1/p0/ix/i+/pr") + texts.t("REP_BASET_PHON3") + QStringLiteral("/ix/i-/pr");
    // Only the first entry of ControlPhones and of AnswerPhones is shown in the phone table.
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae") + PhoneCell(out.ControlPhones[0], texts, edition)
            + QStringLiteral("/pr/i4/n1/p0/ix/pr/ae") + texts.t("REP_BASET_PHON3_V1") + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae") + PhoneCell(out.AnswerPhones[0], texts, edition)
            + QStringLiteral("/pa/i4/n1/p0/ix/pa/ae") + texts.t("REP_BASET_PHON3_V2") + QStringLiteral("/ix/i-/pa");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt");
    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOUTSMSCN");
    l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb");
    l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae") + texts.t("REP_OUTSMSCNVAL1")
            + QStringLiteral("/i4/n1/p0/ix/i-/pr") + texts.t("REP_OUTSMSCNVAL2") + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(out.ControlText, edition)
            + QStringLiteral("/i4/n1/p0/ix/pd ") + UserText(out.QueryText, edition) + QStringLiteral("/ix/i-/pd");
    l << QStringLiteral("/i2/n1/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa/sb /ix/i-/pa");
    l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n1/p9/ie/pt");
    l << QStringLiteral("/sb  ") + texts.t("REP_CAPOUTSMSAN");
    l << QStringLiteral("/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb");
    l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae") + texts.t("REP_OUTSMSANVAL1")
            + QStringLiteral("/i4/n1/p0/ix/pr") + texts.t("REP_OUTSMSANVAL2") + QStringLiteral("/ix/i-/pr");
    l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al ") + UserText(out.EnabledAnswer, edition)
            + QStringLiteral("/i4/n1/p0/ix/pd ") + UserText(out.DisabledAnswer, edition) + QStringLiteral("/ix/i-/pd");
    l << QStringLiteral("/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa  /ix/i-/pa");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt");
    return s;
}

OutStartPageState BuildOutStartPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                    int n)
{
    OutStartPageState s;
    s.title = texts.t("LIST_CAPT_SS_OUT") + QString::number(n);
    s.captions = {texts.t("LIST_SS_OUT_VAL1"), texts.t("LIST_SS_OUT_VAL2")};
    // checkedButton keeps its default for outputs out of range. Any StartState other than 1 checks
    // the first button.
    if (IsPageOutput(edition, n))
        s.checkedButton = record.output(n).StartState == 1 ? 1 : 0;
    return s;
}

OutputTypePageState BuildOutputTypePage(const TProjectInfo& record, const TLanguageText& texts,
                                        const Edition& edition, int n)
{
    OutputTypePageState s;
    s.title = texts.t("LIST_CAPT_MODEOUT") + QString::number(n);
    s.captions = {texts.t("LIST_MODEOUT_VAL1"), texts.t("LIST_MODEOUT_VAL2"), texts.t("LIST_MODEOUT_VAL3")};
    s.hasSystemButton = edition.sheets.systemOutputButton;
    if (s.hasSystemButton && (n == 1 || n == 2))
        s.systemCaption = texts.t(n == 1 ? "LIST_MODEOUT_VAL4" : "LIST_MODEOUT_VAL5");
    if (IsPageOutput(edition, n)) {
        s.outputType = record.output(n).OutputType;
        // Types above 2 map to button 0. The exception is type 3 with a system button, which
        // checks button 3 and marks the output system-only.
        s.checkedButton = s.outputType <= 2 ? s.outputType : 0;
        if (s.hasSystemButton && s.outputType == 3) {
            s.checkedButton = 3;
            s.systemOnly = true;
        }
    }
    return s;
}

OutTimePageState BuildOutTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                  int n)
{
    OutTimePageState s;
    s.unit = texts.t("LIST_TIME_VAL4");
    s.title = texts.t("LIST_CAPT_TIMEOUT") + QString::number(n);
    s.caption = texts.t("LIST_TIMEOUT_VAL");
    if (IsPageOutput(edition, n)) {
        const quint16 t = quint16(record.output(n).SwitchTime);
        s.halfSecond = (t & 1) ? QStringLiteral("5") : QStringLiteral("0");
        // The whole part is cast to quint8. For example, a SwitchTime of 255 gives "127" with half
        // "5".
        s.wholeSeconds = QString::number(quint8(t >> 1));
    }
    return s;
}

OutSmsPageState BuildOutSmsControlPage(const TProjectInfo& record, const TLanguageText& texts,
                                       const Edition& edition, int n)
{
    OutSmsPageState s;
    s.phoneCaption = texts.t("SMS_REP_PHON");
    s.title = texts.t("LIST_CAPT_CONSMS") + QString::number(n);
    s.firstCaption = texts.t("LIST_CONSMS_VAL1");
    s.secondCaption = texts.t("LIST_CONSMS_VAL2");
    s.phoneItems = {texts.t("LIST_CONSMS_VAL3")};
    if (IsPageOutput(edition, n)) {
        s.firstText = DecodeCodePage(record.output(n).ControlText, edition.codePage);
        s.secondText = DecodeCodePage(record.output(n).QueryText, edition.codePage);
    }
    return s;
}

OutSmsPageState BuildOutSmsAnswerPage(const TProjectInfo& record, const TLanguageText& texts,
                                      const Edition& edition, int n)
{
    OutSmsPageState s;
    s.phoneCaption = texts.t("SMS_REP_PHON");
    s.title = texts.t("LIST_CAPT_ANSSMS") + QString::number(n);
    s.firstCaption = texts.t("LIST_ANSSMS_VAL1");
    s.secondCaption = texts.t("LIST_ANSSMS_VAL2");
    s.phoneItems = {texts.t("LIST_CONSMS_VAL3")};
    if (IsPageOutput(edition, n)) {
        s.firstText = DecodeCodePage(record.output(n).EnabledAnswer, edition.codePage);
        s.secondText = DecodeCodePage(record.output(n).DisabledAnswer, edition.codePage);
    }
    return s;
}

bool CutOutputSmsTexts(TProjectInfo& record, const Edition& edition, int n, bool answerPage)
{
    if (!IsPageOutput(edition, n))
        return false;
    OutputRecord& out = record.output(n);
    // The limit is 20 on the answer page and 10 on the control page. CR LF and lone CR become LF,
    // so the split gives one entry per memo line.
    const int limit = answerPage ? 20 : 10;
    bool wrote = false;
    for (QByteArray* field : answerPage ? std::array{&out.EnabledAnswer, &out.DisabledAnswer}
                                        : std::array{&out.ControlText, &out.QueryText}) {
        QString text = DecodeCodePage(*field, edition.codePage);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        QStringList lines = text.split(u'\n');
        const QString stored = CutSmsText(lines, limit);
        // Comparing against the normalised text means a field is re-encoded and written only when
        // cutting changed its content.
        if (stored == text)
            continue;
        *field = EncodeCodePage(stored, edition.codePage);
        wrote = true;
    }
    // Returns true when at least one of the two fields was rewritten.
    return wrote;
}

SpecialOutputTablePageState BuildSpecialOutputTablePage(const TLanguageText& texts)
{
    SpecialOutputTablePageState s;
    // The title is fixed English text and is not taken from the language texts, unlike the header
    // and the button caption.
    s.title = QStringLiteral("GSM Output");
    s.header = {texts.t("REP_BLTAB1"), texts.t("REP_BLTAB2")};
    s.buttonCaption = texts.t("REP_BVAL5");
    return s;
}

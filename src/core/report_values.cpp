/*
 * Turns printed-report variable names into display text through a ReportContext. Its record,
 * print-information, text-table and edition pointers must all be non-null. Every input and phone
 * lookup is range-checked against the edition first, so rows past its counts print blanks or
 * placeholders. Page numbers allow two base pages and then one page per enabled input.
 */
#include "core/report_values.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/phone_grids.h"

namespace {

// Decodes the bytes with the edition's code page. It returns the fallback when the text is empty
// or only whitespace; any other text comes back untrimmed.
QString blankOr(const QByteArray& value, const QString& fallback, const Edition& e)
{
    const QString text = DecodeCodePage(value, e.codePage);
    return text.trimmed().isEmpty() ? fallback : text;
}

// Counts enabled inputs among the report's input rows. With `below` set, it counts only inputs
// numbered lower, which is the number of input pages before input `below`.
int enabledInputs(const ReportContext& ctx, int below = -1)
{
    int n = 0;
    const int count = BaseReportInputRows(*ctx.edition);
    for (int i = 1; i <= count; ++i)
        if ((below < 0 || i < below) && ctx.info->input(i).Enabled)
            ++n;
    return n;
}

bool inputExists(const ReportContext& ctx, int n)
{
    // Checks both the edition's input count and the array size, so input(n) stays inside Inputs
    // whatever inputCount says.
    return n >= 1 && n <= ctx.edition->inputCount && n <= kMaxInputs;
}

} // namespace

int BaseReportInputRows(const Edition& edition)
{
    // A positive report.inputRows overrides the input count, and the result is clamped to what the
    // record can hold. For example, inputRows 8 with 4 inputs gives 4, and inputRows 0 with 5
    // inputs gives 5.
    const int rows = edition.report.inputRows > 0 ? edition.report.inputRows : edition.inputCount;
    return qBound(0, rows, qMin(edition.inputCount, kMaxInputs));
}

QString PhoneStatusText(int mask, const QString& freeText)
{
    switch (mask) {
    case 1: return QStringLiteral("CLIP");
    case 2: return QStringLiteral("SMS");
    case 3: return QStringLiteral("CLIP & SMS");
    case 4: return QStringLiteral("ALARM");
    case 5: return QStringLiteral("CLIP & ALARM");
    case 6: return QStringLiteral("SMS & ALARM");
    case 7: return QStringLiteral("CLIP & SMS & ALARM");
    default: return freeText;
    }
}

QString HalfSecondsText(int halfSeconds)
{
    // Integer halving plus the remainder as the decimal digit: 11 gives "5,5" and 12 gives "6,0".
    return QString::number(halfSeconds / 2) + QLatin1Char(',') + (halfSeconds % 2 ? u'5' : u'0');
}

QString BaseReportValue(const QString& rawName, const ReportContext& ctx)
{
    const TLanguageText& t = *ctx.texts;
    const Edition& e = *ctx.edition;
    const TProjectInfo& r = *ctx.info;
    const TDopPrintInfo& pi = *ctx.printInfo;
    const QString name = rawName.toUpper();
    // This underscore line is printed in place of blank print-information fields.
    const QString line54(54, u'_');

    if (name == u"SIMPHONECAP")
        return t.t("REP_BASE_SIMPHCAP");
    if (name == u"SIMREGNCAP")
        return t.t("REP_BASE_REGNCAP");
    if (name == u"SIMPHONEVAR")
        return blankOr(pi.SimPhone, line54, e);
    if (name == u"SIMREGNVAL")
        return blankOr(pi.SimRegNo, line54, e);
    if (name == u"PSUPPLY") {
        if (!e.report.printsPowerSupply)
            return QString();
        QString kind;
        // A kind outside 0..2 leaves kind empty, so only the caption prints. An "other" supply
        // prints its own text when it has one.
        switch (pi.PowerSupply.Kind) {
        case 0: kind = t.t("REP_BASE_PWSUPPLY1"); break;
        case 1: kind = t.t("REP_BASE_PWSUPPLY2"); break;
        case 2:
            kind = pi.PowerSupply.OtherText.isEmpty() ? t.t("REP_BASE_PWSUPPLY3")
                                                      : DecodeCodePage(pi.PowerSupply.OtherText, e.codePage);
            break;
        default: break;
        }
        return t.t("REP_BASE_PWSUPPLY") + kind;
    }
    if (name == u"DSP_VAR")
        return t.t("REP_BASE_DSP_VAR");
    // Two base pages plus one per enabled input, so three enabled inputs give "2/5".
    if (name == u"LISTNUM")
        return QStringLiteral("2/") + QString::number(2 + enabledInputs(ctx));
    // Unlike blankOr, only a truly empty version gets the 11-underscore blank; a version of
    // whitespace prints as it is.
    if (name == u"FVERSION")
        return t.t("REP_BASE_FVERSION")
               + (pi.FirmwareVersion.isEmpty() ? QString(11, u'_') : DecodeCodePage(pi.FirmwareVersion, e.codePage));
    if (name == u"BCAPTION")
        return t.t("REP_BASE_CAPTION") + (ctx.deviceName.isEmpty() ? e.report.defaultDeviceName : ctx.deviceName);
    if (name == u"PINCODE")
        return DecodeCodePage(r.SimPin.bytes(), e.codePage);
    if (name == u"TRVMODEL")
        return t.t("REP_BASE_CAPTION2") + e.report.model;
    if (name == u"SERIAL")
        return t.t("REP_SERIAL_CONST") + DecodeCodePage(pi.SerialNo, e.codePage);
    if (name == u"COMMENT")
        return t.t("REP_COMMENT_CONST");
    if (name == u"BASECOM") {
        const QString four = line54 + u'\r' + line54 + u'\r' + line54 + u'\r' + line54;
        return blankOr(pi.Comment, four, e);
    }
    if (name == u"BASECAPINP")
        return t.t("REP_BASE_INP_CAP");
    if (name == u"BASEINTAB1")
        return t.t("REP_BASET_INP");
    if (name == u"BASEINTAB2")
        return t.t("REP_BASET_INP2");
    if (name == u"INNUMBER")
        return t.t("TREEINPUT") + QString::number(ctx.inputRow + 1);
    if (name == u"INCON") {
        const int n = ctx.inputRow + 1;
        // An input row past the edition's inputs takes the REP_BASEIN_VAL2 text without reading
        // the record.
        const bool on = inputExists(ctx, n) && r.input(n).Enabled;
        return on ? t.t("REP_BASEIN_VAL1") : t.t("REP_BASEIN_VAL2");
    }
    if (name == u"BASECAPPIN")
        return t.t("REP_BASE_PIN_CAP");
    if (name == u"BASECAPPHON")
        return t.t("TREEPHONE");
    if (name == u"BASEPHONTAB1")
        return t.t("REP_BASET_PHON1");
    if (name == u"BASEPHONTAB2")
        return t.t("REP_BASET_PHON2");
    if (name == u"PHONE") {
        const int ref = ctx.phoneRow + 1;
        // The emptiness test also rejects references beyond the book, so the phoneEntry
        // dereference below never sees nullptr.
        if (r.isPhoneEmpty(ref, e.phoneBookSize))
            return t.t("PRINF_Z_PHONENUM");
        return DecodeCodePage(r.phoneEntry(ref, e.phoneBookSize)->Number, e.codePage);
    }
    if (name == u"PHLINE")
        return QString::number(ctx.phoneRow + 1);
    if (name == u"SMSCENCAPPH")
        return t.t("TREESMSCENTRE");
    if (name == u"SMSCENTPH")
        return r.SmsCentre.isEmpty() ? t.t("PRINF_Z_PHONENUM") : DecodeCodePage(r.SmsCentre, e.codePage);
    if (name == u"PHSTATUS") {
        if (!e.report.phoneStatusFromUse)
            return t.t("REP_BASE_ZSTAT_P");
        // The kinds that report to the row's entry, as the phone-book grid
        // shows them; DATA has no status of its own.
        const PhoneUse use = PhoneUseFlags(r, e, ctx.phoneRow + 1);
        // An entry used for CLIP and ALARM gives mask 5, which prints as "CLIP & ALARM".
        const int mask = (use.clip ? 1 : 0) | (use.sms ? 2 : 0) | (use.alarm ? 4 : 0);
        return PhoneStatusText(mask, t.t("REP_BASE_ZSTAT_P"));
    }
    return QString();
}

QString InputReportValue(int n, const QString& name, const ReportContext& ctx)
{
    const QString blank(QStringLiteral(" "));
    // Rows 1..8 are inputs and row 9 takes the TREETEST captions. An input the edition lacks keeps
    // its captions but gets blank values.
    if (n < 1 || n > 9)
        return blank;
    const TLanguageText& t = *ctx.texts;
    const TProjectInfo& r = *ctx.info;
    const bool exists = inputExists(ctx, n);

    if (name == u"CAPINPUT")
        return n <= 8 ? t.t("TREEINPUT") + QString::number(n) : t.t("TREETEST");
    if (name == u"INPCAPREACT")
        return t.t("REP_INPUT_CAP_REAC");
    if (name == u"LISTNUM") {
        const int pages = 2 + enabledInputs(ctx);
        // This page follows the base pages and one page per enabled input below n. With inputs 1
        // and 3 enabled, input 3 reads "4/4".
        const int page = 3 + enabledInputs(ctx, n);
        return QString::number(page) + u'/' + QString::number(pages);
    }
    if (name == u"REACTION") {
        if (!exists)
            return blank;
        switch (r.input(n).SignalType) {
        case 0: return t.t("REP_SIGNAL1");
        case 1: return t.t("REP_SIGNAL2");
        default: return blank;
        }
    }
    if (name == u"INPCAPTINT")
        return t.t("REP_INPUT_CAP_TINT");
    if (name == u"INPSCAPT1")
        return t.t("REP_INP_SCAPT_T1");
    if (name == u"INPSCAPT2")
        return t.t("REP_INP_SCAPT_T2");
    if (name == u"INPSCAPT3")
        return n <= 8 ? t.t("REP_INP_SCAPT_T3") : t.t("REP_INP_TS_TIMECAP");
    if (name == u"TIMERESPON" || name == u"TIMERESTOR" || name == u"TIMELOCKOUT") {
        if (!exists)
            return blank;
        const InputRecord& in = r.input(n);
        // The three times share one formatter and are stored in half seconds, so 11 prints as
        // "5,5" followed by the unit text.
        const int v = name == u"TIMERESPON" ? in.ResponseTime : name == u"TIMERESTOR" ? in.RestoreTime : in.LockoutTime;
        return HalfSecondsText(v) + u' ' + t.t("REP_INP_TIME_UN");
    }
    if (name == u"INPCAPTREP")
        return t.t("REP_INP_CAP_REP");
    if (name == u"INPSCAPREP1")
        return t.t("REP_INP_SCAP_REP1");
    if (name == u"INPSCAPREP2")
        return t.t("REP_INP_SCAP_REP2");
    if (name == u"INPSCAPREP3")
        return t.t("REP_INP_SCAP_REP3");
    return blank;
}

/*
 * Builds the power-supply test's summary sheet and the states of its four pages from a project
 * record, the language texts and the edition. The summary is a list of formatted lines, and both
 * summary overloads share the DC block. The edition overload leaves out the AC block when the
 * edition hides it. The page builders take captions from text keys or edition role texts, then
 * read the record. The report, DATA and SMS builders take the record non-const because they repair
 * its report set or phone slots before reading it, so the page shows the repaired values.
 */
#include "pages/voltage_pages.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/phone_book.h"
#include "core/text_table.h"

namespace {

// Title and DC block, up to the empty line after it.
QStringList VoltageDcSummary(const TProjectInfo& record, const TLanguageText& texts)
{
    auto T = [&](const char* key) { return texts.t(key); };
    // The DC test switch picks one of two codes, and that code prefixes every line of the DC
    // block, so the whole block follows the switch.
    const QString c = record.VoltDcTestOn ? QStringLiteral("/cn") : QStringLiteral("/ck");
    const QString dc = QStringLiteral("/al/z2/sb") + c + QStringLiteral("   ");
    QStringList l;
    l << QStringLiteral("/ac/sb/cn/z4  ") + T("TREEVOLTAGETST");
    l << QStringLiteral("/d4");
    l << QStringLiteral("/al/z2/sb") + c + QStringLiteral("/ct   ") + T("VOLTAGE_DC_SETCAP");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb");
    l << dc + T("VOLT_STATE_TEST") + QStringLiteral("/sn") + T("REP_OUTENVAL1");
    // The voltages and times are fixed text and match the defaults of the disabled DC panel in
    // VoltageSettingsPageState; change both together.
    l << dc + T("VOLT_ALARM_VOLTAG") + QStringLiteral("/sn 10,5 ") + T("VOLT_VOLT_CR");
    l << dc + T("VOLT_REST_VOLTAG") + QStringLiteral("/sn 12,0 ") + T("VOLT_VOLT_CR");
    l << dc + T("VOLT_ALARM_TIME") + QStringLiteral("/sn 60 ") + T("VOLT_TIME_CR");
    l << dc + T("VOLT_REST_TIME") + QStringLiteral("/sn 60 ") + T("VOLT_TIME_CR");
    l << QStringLiteral("/d9");
    // This empty line closes the DC block. The full summary goes on with the AC block after it,
    // and the DC-only summary appends "/d9" after it.
    l << QString();
    return l;
}

} // namespace

QStringList ShowVoltageTestSummary(const TProjectInfo& record, const TLanguageText& texts)
{
    auto T = [&](const char* key) { return texts.t(key); };
    QStringList l = VoltageDcSummary(record, texts);
    // Unlike the DC block, only the heading and state lines follow the AC switch, and AC has no
    // voltage or time lines here.
    l << (record.VoltAcTestOn ? QStringLiteral("/al/z2/sb/cn/ct   ") : QStringLiteral("/al/z2/sb/cn/ck   ")) + T("VOLTAGE_AC_SETCAP");
    l << QStringLiteral("/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb");
    // An enabled AC test shows the REP_OUTENVAL1 text and a disabled one shows REP_OUTENVAL2.
    if (record.VoltAcTestOn)
        l << QStringLiteral("/al/z2/sb/ch   ") + T("VOLT_STATE_TEST") + QStringLiteral("/sn") + T("REP_OUTENVAL1");
    else
        l << QStringLiteral("/al/z2/sb/ck   ") + T("VOLT_STATE_TEST") + QStringLiteral("/sn") + T("REP_OUTENVAL2");
    l << QStringLiteral("/d9");
    return l;
}

QStringList ShowVoltageTestSummary(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    // Where the edition shows AC, the result is exactly the two-argument summary.
    if (edition.sheets.powerSupplyAcShown)
        return ShowVoltageTestSummary(record, texts);
    QStringList l = VoltageDcSummary(record, texts);
    l << QStringLiteral("/d9");
    return l;
}

quint8 RepairVoltReportKinds(TProjectInfo& record, const Edition& edition)
{
    // A set of 0 is DATA where a DATA phone names a used entry; without one
    // the page ticks nothing, as the report has no receiver.
    if (record.VoltReportKinds == 0 && !edition.sheets.reportKindsSwitchTest
        && NamesUsedPhone(record, edition.phoneBookSize, record.VoltDataPhones, 2))
        record.VoltReportKinds = RkData;
    // The possibly repaired value is returned, so callers and the stored set always agree.
    return record.VoltReportKinds;
}

VoltageReportImages VoltReportImages(TProjectInfo& record, const Edition& edition)
{
    // The repair runs before the bits are tested. Example: a stored set of 0 with a used DATA
    // phone becomes RkData, which gives sms=false, clip=false, data=true.
    const quint8 k = RepairVoltReportKinds(record, edition);
    return {bool(k & RkSms), bool(k & RkClip), bool(k & RkData)};
}

VoltageRepPageState BuildVoltageRepPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    VoltageRepPageState s;
    s.title = texts.t("TREEVL_TST_REP");
    s.reportCaption = texts.t("RER_REPVAL1");
    s.priorityCaption = edition.roleText(texts, &TextRoleKeys::priority);
    s.modeCaption = edition.roleText(texts, &TextRoleKeys::condition);
    s.orCaption = edition.roleText(texts, &TextRoleKeys::orWord);
    s.andCaption = edition.roleText(texts, &TextRoleKeys::andWord);
    // The images must be computed before the checked flags, because VoltReportImages may rewrite
    // VoltReportKinds and the flags must read the repaired set.
    s.images = VoltReportImages(record, edition);
    s.smsChecked = record.VoltReportKinds & RkSms;
    s.dataChecked = record.VoltReportKinds & RkData;
    s.clipChecked = record.VoltReportKinds & RkClip;
    return s;
}

VoltageSettingsPageState BuildVoltageSettingsPage(const TProjectInfo& record, const TLanguageText& texts,
                                                  const TLanguageMenu& menu)
{
    VoltageSettingsPageState s;
    s.title = texts.t("TREEVL_TST_SET");
    s.dcCaption = texts.t("VOLTAGE_DC_SETCAP");
    s.acCaption = texts.t("VOLTAGE_AC_SETCAP");
    s.alarmVoltCaption = texts.t("VOLT_ALARM_VOLTAG");
    s.restoreVoltCaption = texts.t("VOLT_REST_VOLTAG");
    s.voltUnit = texts.t("VOLT_VOLT_CR");
    s.alarmTimeCaption = texts.t("VOLT_ALARM_TIME");
    s.restoreTimeCaption = texts.t("VOLT_REST_TIME");
    s.timeUnit = texts.t("VOLT_TIME_CR");
    s.enableCaption = texts.t("LIST_CAPT_ENTEST");
    s.dcChecked = record.VoltDcTestOn;
    s.acChecked = record.VoltAcTestOn;
    // The note is the single menu text in slot 94.
    s.note = {menu[94]};
    return s;
}

VoltagePhoneCombos FillVoltagePhoneSlots(TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                         std::array<PhoneRef, 3>& refs)
{
    VoltagePhoneCombos out;
    out.choices = DataPhoneChoices(record, edition);
    // the repair runs on all three slots: also the third, which the page does not show
    RepairFirstPhone(out.choices, refs, EmptyFirstPhone::TakesSecond);
    // The third slot is passed as 0, so only the two visible combos are filled; refs[2] keeps
    // whatever the repair gave it.
    const PhoneCombos filled = FillPhoneCombos(record, edition, out.choices, {refs[0], refs[1], 0},
                                               UnlistedPhone::Clear, texts.t("PRINF_Z_PHONENUM"));
    out.combos = {filled.combos[0], filled.combos[1]};
    // With no used entry, box 2 still gets one item, the phone-number placeholder text.
    if (out.choices.isEmpty())
        out.combos[1].items = QStringList{texts.t("PRINF_Z_PHONENUM")};
    // Only the first two slots are written back from the fill. The caller's array is the record's
    // own phone list, so this changes the record.
    refs[0] = filled.refs[0];
    refs[1] = filled.refs[1];
    return out;
}

namespace {

// Decodes the fixed-width bytes with the edition's code page and puts one character in each of the
// N slots, leaving slots past the text empty. Example: decoded "12" with N=4 gives "1", "2", "",
// "".
template <std::size_t N, std::size_t M>
void CharsOf(const FixedChars<M>& chars, std::array<QString, N>& out, const Edition& edition)
{
    const QString text = DecodeCodePage(chars.bytes(), edition.codePage);
    for (std::size_t i = 0; i < N; ++i)
        out[i] = i < std::size_t(text.size()) ? QString(text[qsizetype(i)]) : QString();
}

} // namespace

VoltageDataPageState BuildVoltageDataPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    VoltageDataPageState s;
    s.title = texts.t("VOLT_DATA_CAPT");
    s.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL3"), texts.t("REP_CIDVAL4"),
                       texts.t("VOLT_CODE_DC_TST"), texts.t("VOLT_CODE_AC_TST")};
    s.phoneCaptions = {edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 1),
                       edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 2)};
    s.acRestoreCaption = texts.t("VOLT_AC_DIS_RMES");
    s.dcRestoreCaption = texts.t("VOLT_DC_DIS_RMES");
    // Passes record.VoltDataPhones itself, so the promoted and cleared slots are stored in the
    // record.
    s.phones = FillVoltagePhoneSlots(record, texts, edition, record.VoltDataPhones);
    s.acRestoreOff = record.VoltAcDataRestoreOff;
    s.dcRestoreOff = record.VoltDcDataRestoreOff;
    CharsOf(record.TestObject, s.object, edition);
    CharsOf(record.VoltAcEventCode, s.acCode, edition);
    // The DC code comes from the contact-ID structure, while the AC code has its own field.
    CharsOf(record.VoltDcContactId.EventCode, s.dcCode, edition);
    return s;
}

VoltageSmsPageState BuildVoltageSmsPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    VoltageSmsPageState s;
    s.title = texts.t("VOLT_SMS_CAPT");
    s.phoneCaptions = {edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 1),
                       edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 2)};
    s.acRestoreCaption = texts.t("VOLT_AC_DIS_RMES");
    s.dcRestoreCaption = texts.t("VOLT_DC_DIS_RMES");
    s.messageCaptions = {texts.t("VOLT_EVMES_DC_C"), texts.t("VOLT_RSMES_DC_C"), texts.t("VOLT_EVMES_AC_C"),
                         texts.t("VOLT_RSMES_AC_C")};
    s.acRestoreOff = record.VoltAcSmsRestoreOff;
    s.dcRestoreOff = record.VoltDcSmsRestoreOff;
    // The SMS page repairs its own list, VoltSmsPhones, independently of the DATA page's list.
    s.phones = FillVoltagePhoneSlots(record, texts, edition, record.VoltSmsPhones);
    return s;
}

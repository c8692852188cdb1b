/*
 * Builds the display state of each test-related settings page (test object, periodic test period,
 * report kinds, SMS text, CLIP grid, DATA set, GSM signal level, network times, GSM report kinds
 * and GSM SMS texts) from a TProjectInfo record, the text table and the edition. Each builder
 * fills a plain state struct with captions looked up by key, item lists and selected indices.
 * Builders that take a non-const record write their repairs back into it (all-zero period, signal
 * level, clamped times, phone references, fixed GSM texts), so the page and the record agree.
 * Phone boxes are filled from a choice list, and each selected index is derived from a position in
 * that list.
 */
#include "pages/test_pages.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"

#include <algorithm>

namespace {

// Decodes the bytes once, then fills N cells of `out` from index `at`, one character per cell.
// Cells past the end of the decoded text get empty strings, so "12" with N = 4 gives "1", "2", "",
// "". The index is not bounds-checked: the four calls in BuildPerDataSetPage fill cells 0..3,
// 4..6, 7..9 and 10..11, exactly the twelve cells of the array.
template <std::size_t N>
void PutChars(const QByteArray& bytes, const Edition& edition, std::array<QString, 12>& out, std::size_t at)
{
    // Characters are counted after code-page decoding, not as raw bytes.
    const QString text = DecodeCodePage(bytes, edition.codePage);
    for (std::size_t i = 0; i < N; ++i)
        out[at + i] = i < std::size_t(text.size()) ? QString(text[qsizetype(i)]) : QString();
}

// The caption found under `key` is used as a format whose single argument is the
// CAPTIONPAGESMSTEXTEx2 text, substituted by SafeFormat.
QString CycleFormat(const TLanguageText& texts, const char* key)
{
    return SafeFormat(texts.t(key), {texts.t("CAPTIONPAGESMSTEXTEx2")});
}

} // namespace

// The record is const here: only the first four characters of TestObject reach the page, and a
// shorter object leaves the remaining cells empty.
TestObjectPageState BuildTestObjectPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    TestObjectPageState s;
    s.title = texts.t("TREETESTOB");
    s.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL2"), texts.t("REP_CIDVAL3"), texts.t("REP_CIDVAL4")};
    const QString object = DecodeCodePage(record.TestObject.bytes(), edition.codePage);
    for (int i = 0; i < 4; ++i)
        s.object[std::size_t(i)] = i < object.size() ? QString(object[i]) : QString();
    return s;
}

// The three lists have 31 day entries (0..30), 24 hour entries (0..23) and 6 tens-of-minutes
// entries (0..5). The stored counts are used directly as indices, so PerHours 5 selects the entry
// REP_PRTSHOUR5. Values outside those ranges are not clamped here.
TestTimePageState BuildTestTimePage(TProjectInfo& record, const TLanguageText& texts)
{
    TestTimePageState s;
    s.title = CycleFormat(texts, "TREETIME");
    s.captions = {texts.t("REP_INP_TS_DPRM1"), texts.t("REP_INP_TS_DPRM2"), texts.t("REP_INP_TS_DPRM3")};
    for (int d = 0; d <= 30; ++d)
        s.items[0] << texts.text(QStringLiteral("REP_PRTSDAY") + QString::number(d));
    for (int h = 0; h <= 23; ++h)
        s.items[1] << texts.text(QStringLiteral("REP_PRTSHOUR") + QString::number(h));
    for (int m = 0; m <= 5; ++m)
        s.items[2] << texts.text(QStringLiteral("REP_PRTSMIN") + QString::number(m));
    // An all-zero period is repaired in the record to one ten-minute step before the selection is
    // taken, so the third box then shows index 1.
    if (record.PerDays == 0 && record.PerHours == 0 && record.PerTenMinutes == 0)
        record.PerTenMinutes = 1;
    s.selected = {record.PerDays, record.PerHours, record.PerTenMinutes};
    s.boxesEnabled = record.PerTestOn;
    return s;
}

ReportImages PerReportImages(TProjectInfo& record, const Edition&)
{
    // A set of 0 stays empty: the device image has no periodic SMS report, so
    // an SMS box ticked in its place would show a report the device never gets.
    const quint8 k = record.PerReportKinds;
    return {bool(k & RkSms), bool(k & RkClip), bool(k & RkData)};
}

// The priority, mode, OR and AND captions come from the edition's text roles. The three report
// checks mirror the bits of PerReportKinds. SMS is never enabled; CLIP and DATA are enabled when
// the periodic test is on or when the edition sets reportKindsSwitchTest.
PerReportsPageState BuildPerReportsPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    PerReportsPageState s;
    s.title = texts.t("TREEREPPERTST");
    s.reportCaption = texts.t("RER_REPVAL1");
    s.priorityCaption = edition.roleText(texts, &TextRoleKeys::priority);
    s.modeCaption = edition.roleText(texts, &TextRoleKeys::condition);
    s.orCaption = edition.roleText(texts, &TextRoleKeys::orWord);
    s.andCaption = edition.roleText(texts, &TextRoleKeys::andWord);
    s.images = PerReportImages(record, edition);
    const quint8 k = record.PerReportKinds;
    s.smsChecked = k & RkSms;
    s.clipChecked = k & RkClip;
    s.dataChecked = k & RkData;
    // Only a stored mode of exactly 1 checks OR; any other value leaves the AND button checked.
    s.orChecked = record.PerDataMode == 1;
    s.smsEnabled = false;
    s.clipEnabled = s.dataEnabled = record.PerTestOn || edition.sheets.reportKindsSwitchTest;
    return s;
}

// With no SMS phone choice, the box gets one not-present item and the first reference is cleared
// to 0. Otherwise the items follow the choice order, and RepairFirstPhone's returned position
// minus one becomes the selected index.
PerSmsTextPageState BuildPerSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    PerSmsTextPageState s;
    s.eventCaption = texts.t("SMS_REP_EVEN");
    s.title = CycleFormat(texts, "CAPTIONPAGESMSTEXT");
    s.phoneCaption = texts.t("SMS_REP_PHON");
    s.choices = SmsPhoneChoices(record, edition);
    if (s.choices.isEmpty()) {
        s.combo.items = {texts.t("PRINF_Z_PHONENUM")};
        record.PerSmsPhones[0] = 0;
    } else {
        for (PhoneRef e : s.choices.entries())
            s.combo.items << PhoneNumberText(record, edition, e);
        s.combo.selected = RepairFirstPhone(s.choices, record.PerSmsPhones) - 1;
    }
    // Decoded for the edit control only; no markup escaping is applied, unlike the summary sheets.
    s.text = DecodeCodePage(record.PerSmsText, edition.codePage);
    return s;
}

ClipGridPageState BuildPerClipSetPage(const TLanguageText& texts)
{
    ClipGridPageState s;
    s.title = CycleFormat(texts, "CAPTIONPAGECLIPSET");
    s.header = texts.t("LIST_REPORT_VAL1");
    return s;
}

// Only the second-CLIP check comes from the record; the title and header stay empty.
ClipGridPageState BuildGsmClipPage(const TProjectInfo& record)
{
    ClipGridPageState s;
    s.clip2Checked = record.GsmClip.Clip2On;
    return s;
}

// When the edition sets dataPageModeCaptions, the phone captions are numbered " 1" and " 2" and a
// mode caption is added; otherwise phoneCaption2 and modeCaption stay empty. The references are
// repaired in three steps: the second slot is checked against the book, then the first is repaired
// against the choices, then both are refilled from the combo fill.
PerDataSetPageState BuildPerDataSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    PerDataSetPageState s;
    s.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL2"), texts.t("REP_CIDVAL3"), texts.t("REP_CIDVAL4")};
    s.title = CycleFormat(texts, "CAPTIONPAGEDATASET");
    s.phoneCaption = texts.t("SMS_REP_PHON");
    if (edition.sheets.dataPageModeCaptions) {
        s.phoneCaption2 = s.phoneCaption + QStringLiteral(" 2");
        s.phoneCaption += QStringLiteral(" 1");
        s.modeCaption = edition.roleText(texts, &TextRoleKeys::condition);
    }
    auto& refs = record.PerDataPhones;
    // A second reference pointing at an empty entry is zeroed before the choice list is built and
    // the boxes are filled.
    if (refs[1] != 0 && record.isPhoneEmpty(refs[1], edition.phoneBookSize))
        refs[1] = 0;
    s.choices = DataPhoneChoices(record, edition);
    // the repair runs on all three slots: also the third, which the page does not show
    RepairFirstPhone(s.choices, refs);
    const QString notPresent = texts.t("PRINF_Z_PHONENUM");
    // The third slot is passed as 0, so only the two shown boxes take part. The first two
    // references are then taken back from the fill result, with UnlistedPhone::Clear as the policy
    // for references the list cannot show.
    const PhoneCombos filled =
        FillPhoneCombos(record, edition, s.choices, {refs[0], refs[1], 0}, UnlistedPhone::Clear, notPresent);
    s.combos = {filled.combos[0], filled.combos[1]};
    refs[0] = filled.refs[0];
    refs[1] = filled.refs[1];
    // With no choices, this overrides the fill result: the second box shows only the not-present
    // item and all three references become 0.
    if (s.choices.isEmpty()) {
        s.combos[1].items = QStringList{notPresent};
        refs = {0, 0, 0};
    }
    // Any non-zero mode counts as OR here.
    s.orChecked = record.PerDataMode != 0;
    const ContactIdCode& c = record.PerContactId;
    // Contact ID cells: object 0..3, event code 4..6, zone 7..9, partition 10..11.
    PutChars<4>(c.ObjectNo.bytes(), edition, s.contactId, 0);
    PutChars<3>(c.EventCode.bytes(), edition, s.contactId, 4);
    PutChars<3>(c.Zone.bytes(), edition, s.contactId, 7);
    PutChars<2>(c.Partition.bytes(), edition, s.contactId, 10);
    return s;
}

// A level outside 1..4 is written back as 1. The button index is level minus one, so level 3
// checks button 2.
GsmSignalPageState BuildGsmSignalPage(TProjectInfo& record, const TLanguageText& texts)
{
    GsmSignalPageState s;
    s.title = texts.t("LIST_CAPT_GSMLEVEL");
    s.captions = {texts.t("LIST_GSMLEVEL_VAL1"), texts.t("LIST_GSMLEVEL_VAL2"), texts.t("LIST_GSMLEVEL_VAL3"),
                  texts.t("LIST_GSMLEVEL_VAL4")};
    if (record.GsmSignalLevel < 1 || record.GsmSignalLevel > 4)
        record.GsmSignalLevel = 1;
    s.checkedButton = record.GsmSignalLevel - 1;
    return s;
}

// The reaction list is 10..60 and the lockout list 10..120, in steps of ten followed by the
// LIST_TIME_VAL4 unit. Stored values count steps: each is clamped in the record, then step minus
// one is selected. For example, a reaction time of 0 becomes 1 and selects "10", and a lockout
// time of 9 stays 9 and selects "90".
GsmNetTimePageState BuildGsmNetTimePage(TProjectInfo& record, const TLanguageText& texts)
{
    GsmNetTimePageState s;
    const QString unit = texts.t("LIST_TIME_VAL4");
    for (int t = 1; t <= 6; ++t)
        s.reactionItems << QString::number(t * 10) + u' ' + unit;
    for (int t = 1; t <= 12; ++t)
        s.lockoutItems << QString::number(t * 10) + u' ' + unit;
    s.title = texts.t("LIST_CAPT_GSMTIME");
    s.reactionCaption = texts.t("LIST_TIME_VAL1");
    s.lockoutCaption = texts.t("LIST_TIME_VAL3");
    record.GsmReactionTime = std::clamp<quint8>(record.GsmReactionTime, 1, 6);
    record.GsmLockoutTime = std::clamp<quint8>(record.GsmLockoutTime, 1, 12);
    s.reactionSelected = record.GsmReactionTime - 1;
    s.lockoutSelected = record.GsmLockoutTime - 1;
    return s;
}

// The record is const: nothing is repaired. When the DATA bit is set, exactly one of DTMF and DATA
// is checked, depending on GsmDataDtmf; without the bit both stay unchecked.
GsmReportsPageState BuildGsmReportsPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    GsmReportsPageState s;
    s.title = texts.t("TREEREPGSMTST");
    s.reportCaption = texts.t("RER_REPVAL1");
    s.priorityCaption = edition.roleText(texts, &TextRoleKeys::priority);
    s.modeCaption = edition.roleText(texts, &TextRoleKeys::condition);
    s.orCaption = edition.roleText(texts, &TextRoleKeys::orWord);
    s.andCaption = edition.roleText(texts, &TextRoleKeys::andWord);
    const quint8 k = record.GsmReportKinds;
    s.images = {bool(k & RkSms), bool(k & RkClip), bool(k & RkData)};
    s.clipChecked = k & RkClip;
    if (k & RkData) {
        s.dtmfChecked = record.GsmDataDtmf;
        s.dataChecked = !record.GsmDataDtmf;
    }
    s.smsChecked = k & RkSms;
    return s;
}

// The first box lists only the alarm-phone choices, but the second always starts with a
// not-present item. restoreChecked is read only when there is at least one choice.
GsmSmsTextPageState BuildGsmSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    GsmSmsTextPageState s;
    s.eventCaption = texts.t("SMS_REP_EVEN");
    s.restoreCaption = texts.t("SMS_REP_REST");
    s.phoneCaptions = {edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 1),
                       edition.sheets.numberedPhone(texts.t("SMS_REP_PHON"), 2)};
    s.title = texts.t("LIST_CAPT_GSMSMS");
    s.restoreCheckCaption = texts.t("LIST_GSMSMS_VAL1");
    s.testChecked = record.GsmTestOn;
    const QString notPresent = texts.t("PRINF_Z_PHONENUM");
    s.choices = AlarmPhoneChoices(record, edition);
    auto& refs = record.GsmSmsPhones;
    s.combos[1].items = QStringList{notPresent};
    if (s.choices.isEmpty()) {
        s.combos[0].items = QStringList{notPresent};
        refs[0] = 0;
    } else {
        for (PhoneRef e : s.choices.entries()) {
            const QString number = PhoneNumberText(record, edition, e);
            s.combos[0].items << number;
            s.combos[1].items << number;
        }
        s.combos[0].selected = RepairFirstPhone(s.choices, refs) - 1;
        // Because the second box has its leading not-present item, the position is used as the
        // index unchanged. A position of 0 or less clears the second reference and selects
        // not-present.
        const int p2 = s.choices.positionOf(refs[1]);
        if (p2 > 0) {
            s.combos[1].selected = p2;
        } else {
            refs[1] = 0;
            s.combos[1].selected = 0;
        }
        s.restoreChecked = record.GsmRestoreMessage;
    }
    // The page shows and stores fixed texts for the GSM test.
    s.eventText = QString::fromLatin1(edition.sheets.gsmLowSignalText);
    s.restoreText = QString::fromLatin1(edition.sheets.gsmNormalSignalText);
    record.GsmEventText = EncodeCodePage(s.eventText, edition.codePage);
    record.GsmRestoreText = EncodeCodePage(s.restoreText, edition.codePage);
    return s;
}

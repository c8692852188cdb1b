/*
 * Builds the widget-free state of the device pages from a project record, the language tables and
 * an edition's code page. Each builder looks up its captions by text key and decodes the record's
 * byte fields through the edition's code page. The SMS-centre and CROW builders take the record by
 * non-const reference and write repaired values back into it, while the others take it as const
 * and only read. PrintInfoSheetLines turns the print information into sheet markup lines, escaping
 * user text and printing underscore blanks for some empty fields.
 */
#include "pages/device_pages.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "editors/device_editors.h"

#include <algorithm>

namespace {

// Decodes raw record bytes with the edition's code page, so the same stored bytes can show as
// different characters under different editions.
QString Text(const QByteArray& bytes, const Edition& edition)
{
    return DecodeCodePage(bytes, edition.codePage);
}

} // namespace

CPanelModeCaptions BuildCPanelModeCaptions(const TLanguageText& texts, const TLanguageMenu& menu)
{
    CPanelModeCaptions c;
    c.title = texts.t("TREEWORK_MODE");
    c.ownMode = QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL1");
    c.panelMode = QStringLiteral("- ") + texts.t("CP_DOPPARAM_WMVAL2");
    c.panelGroup = QStringLiteral("  ") + texts.t("CP_DOPPARAM_CAPT2") + QStringLiteral("  ");
    c.timeIn = texts.t("CP_DOPPARAM_WMVAL3");
    c.timeOut = texts.t("CP_DOPPARAM_WMVAL4");
    c.tenSeconds = texts.t("CP_DOPPARAM_WMVAL5");
    c.sirenGroup = QStringLiteral("  ") + texts.t("CP_DOPPARAM_WMVAL9") + QStringLiteral("  ");
    c.sirenEnable = menu.t("SUB1_ENABLE");
    c.minutes = texts.t("CP_DOPPARAM_WMVAL7") + QStringLiteral("  ");
    c.seconds = texts.t("CP_DOPPARAM_WMVAL8") + QStringLiteral("  ");
    return c;
}

CPanelModePageState BuildCPanelModePage(const TProjectInfo& record, const TLanguageText& texts,
                                        const TLanguageMenu& menu)
{
    CPanelModePageState s;
    s.captions = BuildCPanelModeCaptions(texts, menu);
    // WorkMode 0 or 1 selects the matching radio button; any larger value gives -1, so a WorkMode
    // of 5 leaves both buttons as they are.
    s.checkedMode = record.WorkMode <= 1 ? int(record.WorkMode) : -1;
    // the up-downs hold their positions within their ranges
    s.inputTime = std::clamp(int(record.InputTime), 1, 16);
    s.outputTime = std::clamp(int(record.OutputTime), 1, 16);
    s.sirenOn = record.SirenOn;
    // The minute and second fields are greyed exactly when the siren time box is unchecked.
    s.sirenGrey = !record.SirenOn;
    // Clamping only changes the shown value because the record is const here, so a stored
    // SirenSeconds of 75 shows as 59 while the record keeps 75.
    s.sirenMinutes = std::clamp(int(record.SirenMinutes), 0, 10);
    s.sirenSeconds = std::clamp(int(record.SirenSeconds), 0, 59);
    return s;
}

PinPageState BuildPinPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    PinPageState s;
    s.title = texts.t("TREEPIN");
    s.caption = texts.t("LIST_CAPT_PIN_C");
    s.pin = Text(record.SimPin.bytes(), edition);
    return s;
}

SmsCentrePageState BuildSmsCentrePage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    SmsCentrePageState s;
    s.title = texts.t("LIST_CAPT_SMS_C");
    // The stored number is decoded, cleaned and re-encoded. The record is overwritten only when
    // the cleaned bytes differ, so a number that is already clean leaves the record untouched.
    const QString cleaned = CleanSmsCentre(Text(record.SmsCentre, edition));
    const QByteArray stored = EncodeCodePage(cleaned, edition.codePage);
    if (stored != record.SmsCentre)
        record.SmsCentre = stored;
    s.number = cleaned;
    return s;
}

CrowPageState BuildCrowPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    CrowPageState s;
    s.fieldCaptions = {texts.t("REP_CIDVAL1"), texts.t("REP_CIDVAL2"), texts.t("REP_CIDVAL3"),
                       texts.t("REP_CIDVAL4")};
    s.title = texts.t("CAPTIONPAGECROWSET");
    s.modeCaption = edition.roleText(texts, &TextRoleKeys::condition);
    s.andCaption = edition.roleText(texts, &TextRoleKeys::andWord);
    s.orCaption = edition.roleText(texts, &TextRoleKeys::orWord);
    const QString phone = texts.t("SMS_REP_PHON");
    s.phoneCaptions = {phone + QStringLiteral(" #1"), phone + QStringLiteral(" #2"), phone + QStringLiteral(" #3")};
    // Any nonzero CrowMode shows as OR; only 0 selects AND.
    s.orChecked = record.CrowMode != 0;

    const QString notPresent = texts.t("PRINF_Z_PHONENUM");
    // numbers holds the phone texts in the order of the choice entries. The second and third
    // combos put the not-present item first, so a position from positionOf indexes them directly.
    s.choices = DataPhoneChoices(record, edition);
    QStringList numbers;
    for (PhoneRef e : s.choices.entries())
        numbers << PhoneNumberText(record, edition, e);
    s.combos[1].items = QStringList{notPresent} + numbers;
    s.combos[2].items = s.combos[1].items;

    // With no used phone, the first combo offers only the not-present text. All three references
    // and both later switches are cleared, so the record points at no phone the list lacks.
    if (s.choices.isEmpty()) {
        s.combos[0].items = QStringList{notPresent};
        record.CrowPhones = {0, 0, 0};
        record.CrowPhone2On = false;
        record.CrowPhone3On = false;
    } else {
        s.combos[0].items = numbers;
        // The first combo has no not-present item, so the position returned by RepairFirstPhone is
        // reduced by one. That call may also rewrite the first reference in the record.
        s.combos[0].selected = RepairFirstPhone(s.choices, record.CrowPhones) - 1;
        // Handles the second and third phones. A switched-off slot shows the not-present item. A
        // switched-on slot whose reference has no position above 0 is cleared and switched off in
        // the record.
        auto later = [&](std::size_t slot, bool& on) {
            if (!on) {
                s.combos[slot].selected = 0;
                return;
            }
            const int p = s.choices.positionOf(record.CrowPhones[slot]);
            if (p > 0) {
                s.combos[slot].selected = p;
            } else {
                record.CrowPhones[slot] = 0;
                on = false;
                s.combos[slot].selected = 0;
            }
        };
        later(1, record.CrowPhone2On);
        later(2, record.CrowPhone3On);
    }
    // This is computed after the repairs, so a phone that later switched off no longer enables the
    // AND/OR panel.
    s.modePanelEnabled = record.CrowPhone2On || record.CrowPhone3On;
    // Each of the four object characters is decoded on its own as a one-byte string.
    for (std::size_t i = 0; i < 4; ++i)
        s.object[i] = Text(QByteArray(1, record.CrowObject[i]), edition);
    return s;
}

namespace {

// Bundles the title, label and decoded value of a one-field print page. The four builders below
// differ only in their two keys and the field they pass.
PrintFieldPageState Field(const char* titleKey, const char* labelKey, const QByteArray& value,
                          const TLanguageText& texts, const Edition& edition)
{
    return {texts.t(titleKey), texts.t(labelKey), Text(value, edition)};
}

} // namespace

PrintFieldPageState BuildSerialNumberPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition)
{
    return Field("LIST_CAPT_SER_N", "TREEPRNTSNUM", info.SerialNo, texts, edition);
}

PrintFieldPageState BuildRegNumberPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition)
{
    return Field("LIST_CAPT_REG_N", "TREEPRNTRNUM", info.SimRegNo, texts, edition);
}

PrintFieldPageState BuildSimPhonePage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition)
{
    return Field("LIST_CAPT_PHONE_N", "TREEPRNSIMPH", info.SimPhone, texts, edition);
}

PrintFieldPageState BuildFirmwareVersionPage(const TDopPrintInfo& info, const TLanguageText& texts,
                                             const Edition& edition)
{
    return Field("LIST_CAPT_FW_VER", "TREEFWAREVERS", info.FirmwareVersion, texts, edition);
}

CommentPageState BuildCommentPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition)
{
    CommentPageState s;
    s.title = texts.t("LIST_CAPT_COMMENT");
    s.fieldLabel = texts.t("TREEPRNCOMMEN");
    s.lines = CommentLines(Text(info.Comment, edition));
    return s;
}

PowerSupplyPageState BuildPowerSupplyPage(const TDopPrintInfo& info, const TLanguageText& texts,
                                          const Edition& edition)
{
    PowerSupplyPageState s;
    s.title = texts.t("LIST_CAPT_POW_S");
    s.captions = {texts.t("LIST_POWER_VAL1"), texts.t("LIST_POWER_VAL2"), texts.t("LIST_POWER_VAL3")};
    const quint8 kind = info.PowerSupply.Kind;
    // Kinds above 2 leave checkedButton at -1, with the other-text field disabled and empty. Only
    // kind 2 enables the field and fills it with the decoded text.
    if (kind <= 2) {
        s.checkedButton = kind;
        s.otherEnabled = kind == 2;
        if (kind == 2)
            s.otherText = Text(info.PowerSupply.OtherText, edition);
    }
    return s;
}

QStringList PrintInfoSheetLines(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition)
{
    const QString indent = QStringLiteral("    ");
    // A blank of 31 underscores is printed in place of an empty serial number, SIM phone or
    // registration number.
    const QString blank31 = indent + QString(31, u'_');
    // Only decoded user text is escaped, so its characters cannot be read as sheet markup.
    // Headings and captions from the language table are used as they are.
    auto user = [&](const QByteArray& b) { return EscapeMarkup(Text(b, edition)); };
    auto heading = [&](const char* key) { return QStringLiteral("/sb/z4 ") + texts.t(key); };

    QStringList l;
    l << QStringLiteral("/nx/pm/ac/cb/z6/sb ") + texts.t("REP2_CAPTION");
    l << QStringLiteral("/d3");
    // Each section below follows the same pattern: a heading, a /d3 line, the value, then a /d5
    // line.
    l << heading("REP2_SER_NUM");
    l << QStringLiteral("/d3");
    l << (info.SerialNo.isEmpty() ? blank31 : indent + user(info.SerialNo));
    l << QStringLiteral("/d5");
    l << heading("REP2_FWARE_VER");
    l << QStringLiteral("/d3");
    // The firmware blank is shorter, at 15 underscores.
    l << (info.FirmwareVersion.isEmpty() ? indent + QString(15, u'_') : indent + user(info.FirmwareVersion));
    l << QStringLiteral("/d5");
    l << heading("REP2_POWER_SUP");
    l << QStringLiteral("/d3");
    // For kind 2, an empty OtherText prints the third fixed caption instead. Kinds above 2 print
    // no value line, but the section's closing /d5 line still follows.
    switch (info.PowerSupply.Kind) {
    case 0:
        l << indent + texts.t("REP_BASE_PWSUPPLY1");
        break;
    case 1:
        l << indent + texts.t("REP_BASE_PWSUPPLY2");
        break;
    case 2:
        l << indent + (info.PowerSupply.OtherText.isEmpty() ? texts.t("REP_BASE_PWSUPPLY3")
                                                            : user(info.PowerSupply.OtherText));
        break;
    default:
        break;
    }
    l << QStringLiteral("/d5");
    l << heading("REP2_SIM_PHONE");
    l << QStringLiteral("/d3");
    l << (info.SimPhone.isEmpty() ? blank31 : user(info.SimPhone));
    l << QStringLiteral("/d5");
    l << heading("REP2_REG_NUM");
    l << QStringLiteral("/d3");
    l << (info.SimRegNo.isEmpty() ? blank31 : user(info.SimRegNo));
    l << QStringLiteral("/d5");
    l << heading("REP2_COMMENT");
    l << QStringLiteral("/d3");
    // CommentLines splits the decoded comment, and each line is escaped and indented on its own.
    for (const QString& line : CommentLines(Text(info.Comment, edition)))
        l << indent + EscapeMarkup(line);
    l << QStringLiteral("/d5");
    return l;
}

#pragma once
// The power-supply (AC/DC) test: its summary sheet and the states of its
// four pages, computed from the record without widgets. The builders apply
// the pages' repairs to the record they are given (a report set of 0 becomes
// DATA; the two phone slots of the SMS and DATA pages are promoted and
// completed); they never set the modified flag.

#include "core/edition.h"
#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageMenu;
class TLanguageText;

QStringList ShowVoltageTestSummary(const TProjectInfo& record, const TLanguageText& texts);
// The summary as the edition shows it: a DC-only edition ends after the DC
// block with "/d9".
QStringList ShowVoltageTestSummary(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// Report set as the page shows it; 0 is stored as DATA where a DATA phone
// names a used entry.
quint8 RepairVoltReportKinds(TProjectInfo& record, const Edition& edition = MultilingualEdition());

struct VoltageReportImages {
    bool sms = false;  // TVoltImage3
    bool clip = false; // TVoltImage1
    bool data = false; // TVoltImage2
    bool operator==(const VoltageReportImages&) const = default;
};
// ShowVoltReportImages: repairs a set of 0 and tells which bitmaps are normal.
VoltageReportImages VoltReportImages(TProjectInfo& record, const Edition& edition = MultilingualEdition());

struct VoltageRepPageState {
    QString title;          // VTReportCLabel
    QString reportCaption;  // LabelVTR1
    QString priorityCaption; // LabelVTR2
    QString modeCaption;    // LabelVTR3
    QString orCaption, andCaption; // RButtonVTR_OR, RButtonVTR_AND
    VoltageReportImages images;
    bool smsChecked = false;  // AC_DC_CBox4
    bool dataChecked = false; // AC_DC_CBox2
    bool clipChecked = false; // AC_DC_CBox1 (disabled)
    bool operator==(const VoltageRepPageState&) const = default;
};
VoltageRepPageState BuildVoltageRepPage(TProjectInfo& record, const TLanguageText& texts,
                                        const Edition& edition = MultilingualEdition());

struct VoltageSettingsPageState {
    QString title;            // Label38
    QString dcCaption, acCaption; // DCCaptLabel, ACCaptLabel
    QString alarmVoltCaption, restoreVoltCaption, voltUnit;
    QString alarmTimeCaption, restoreTimeCaption, timeUnit;
    QString enableCaption;    // EnableDCTestCB, EnableACTestCB
    bool dcChecked = false, acChecked = false;
    QStringList note;         // ExtensionList10: menu slot 94
    // fixed values of the disabled panels
    QString dcAlarmVolt = QStringLiteral("10,5"), dcRestoreVolt = QStringLiteral("12,0");
    QString dcAlarmTime = QStringLiteral("60"), dcRestoreTime = QStringLiteral("60");
    QString acAlarmTime = QStringLiteral("600"), acRestoreTime = QStringLiteral("60");
    bool operator==(const VoltageSettingsPageState&) const = default;
};
VoltageSettingsPageState BuildVoltageSettingsPage(const TProjectInfo& record, const TLanguageText& texts,
                                                  const TLanguageMenu& menu);

// Slots 1 and 2 of a power-supply phone list as the two combo boxes show
// them: a second slot moves into an empty first one, the first takes the
// first used entry when it names none, the second is cleared when it names
// no used entry; with no used entry both slots become 0.
struct VoltagePhoneCombos {
    PhoneChoiceList choices; // item i of box 1 is position i + 1; of box 2 position i
    std::array<PhoneCombo, 2> combos;
    bool operator==(const VoltagePhoneCombos&) const = default;
};
VoltagePhoneCombos FillVoltagePhoneSlots(TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                         std::array<PhoneRef, 3>& refs);

struct VoltageDataPageState {
    QString title;           // VoltDATALabelCap
    std::array<QString, 5> fieldCaptions; // VObjLabel, VZoneLabel, VPartLabel, VDCCodeLabel, VACCodeLabel
    std::array<QString, 2> phoneCaptions; // Label35, Label36
    QString acRestoreCaption, dcRestoreCaption; // VDATA_RDAC_CBox, VDATA_RDDC_CBox
    VoltagePhoneCombos phones;              // VT_DATACBox1, VT_DATACBox2
    bool acRestoreOff = false, dcRestoreOff = false;
    std::array<QString, 4> object;  // VTstObject1..4
    std::array<QString, 3> acCode;  // VTstCodeAC1..3
    std::array<QString, 3> dcCode;  // VTstCodeDC1..3
    bool operator==(const VoltageDataPageState&) const = default;
};
VoltageDataPageState BuildVoltageDataPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct VoltageSmsPageState {
    QString title;                          // VoltSMSCaptLabel
    std::array<QString, 2> phoneCaptions;   // Label110, Label111
    QString acRestoreCaption, dcRestoreCaption; // VoltSMS_RMAC_CBox, VoltSMS_RMDC_CBox
    std::array<QString, 4> messageCaptions; // VCLabel1..4
    VoltagePhoneCombos phones;              // VoltSMSCBox1, VoltSMSCBox2
    bool acRestoreOff = false, dcRestoreOff = false;
    bool operator==(const VoltageSmsPageState&) const = default;
};
VoltageSmsPageState BuildVoltageSmsPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

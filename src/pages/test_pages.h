#pragma once
// States of the settings pages of the test object, the periodic test report
// and the GSM monitor test, computed from the record without widgets. The
// builders apply the repairs their page makes to the record they are given
// (an all-zero period, a report set of 0, out-of-range level and times,
// references the phone boxes cannot show, the GSM texts the SMS page stores)
// and never set the modified flag. Pages whose filler runs only for their own
// test (index1 equal to index2) check that in the view.

#include "core/edition.h"
#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageText;

// Fixed texts the multilingual GSM SMS page stores as the GSM event and
// restore texts (an edition names its own: Edition::sheets).
inline constexpr char kGsmLowSignalText[] = "LOW SIGNAL LEVEL   ";
inline constexpr char kGsmNormalSignalText[] = "NORMAL SIGNAL LEVEL";

struct TestObjectPageState {
    QString title;                         // TestObjLabel
    std::array<QString, 4> fieldCaptions;  // TOObjectLabel, TOCodeLabel, TOZoneLabel, TOPartionLabel
    std::array<QString, 4> object;         // ECTOObject1..4
    // ECTOCode1..3 show "*", ECTOZone1..3 and ECTOPartion1..2 "0" (read-only)
    bool operator==(const TestObjectPageState&) const = default;
};
TestObjectPageState BuildTestObjectPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct TestTimePageState {
    QString title;                    // Label23
    std::array<QString, 3> captions;  // Label24..26
    std::array<QStringList, 3> items; // TestComboBox1..3: days, hours, tens of minutes
    std::array<int, 3> selected{};
    bool boxesEnabled = false;
    bool operator==(const TestTimePageState&) const = default;
};
// Repairs an all-zero period to ten minutes.
TestTimePageState BuildTestTimePage(TProjectInfo& record, const TLanguageText& texts);

struct ReportImages {
    bool sms = false, clip = false, data = false; // normal (true) or disabled bitmap
    bool operator==(const ReportImages&) const = default;
};

struct PerReportsPageState {
    QString title, reportCaption, priorityCaption, modeCaption, orCaption, andCaption;
    ReportImages images;   // PerRepImage1..3
    bool smsChecked = false, clipChecked = false, dataChecked = false; // RepPerCButton1..3
    bool smsEnabled = false;                  // always disabled
    bool clipEnabled = false, dataEnabled = false; // with the test on
    bool orChecked = false;                   // PerRBOrCheck (else PerRBAndCheck)
    bool operator==(const PerReportsPageState&) const = default;
};
// Shows a report set of 0 as it is: the image keeps no periodic SMS report.
PerReportsPageState BuildPerReportsPage(TProjectInfo& record, const TLanguageText& texts,
                                        const Edition& edition = MultilingualEdition());
ReportImages PerReportImages(TProjectInfo& record, const Edition& edition = MultilingualEdition());

struct PerSmsTextPageState {
    QString eventCaption, title, phoneCaption; // Label64, RepSMSCapt, Label66
    PhoneChoiceList choices;
    PhoneCombo combo;                          // PerSMSPhCBox
    QString text;                              // PerSMSMemo
    bool operator==(const PerSmsTextPageState&) const = default;
};
PerSmsTextPageState BuildPerSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct ClipGridPageState {
    QString title;  // Label72
    QString header; // column 0 of the grid
    bool clip2Checked = false; // SetCLIP_CB (GSM page)
    bool operator==(const ClipGridPageState&) const = default;
};
ClipGridPageState BuildPerClipSetPage(const TLanguageText& texts);
ClipGridPageState BuildGsmClipPage(const TProjectInfo& record);

struct PerDataSetPageState {
    std::array<QString, 4> fieldCaptions; // Label68..71
    QString title, phoneCaption;          // Label65, Label67
    // Label89 and Label105 where the edition captions them (else empty).
    QString phoneCaption2, modeCaption;
    PhoneChoiceList choices;              // DataPhoneChoices
    std::array<PhoneCombo, 2> combos;     // PerDATAPhCBox, PerDATAPhCBox2
    bool orChecked = false;               // PT_OR_RButton (else PT_AND_RButton)
    std::array<QString, 12> contactId;    // object 4, code 3, zone 3, partition 2
    bool operator==(const PerDataSetPageState&) const = default;
};
PerDataSetPageState BuildPerDataSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct GsmSignalPageState {
    QString title;
    std::array<QString, 4> captions;
    int checkedButton = 0; // 0..3
    bool operator==(const GsmSignalPageState&) const = default;
};
// Repairs a level outside 1..4 to 1.
GsmSignalPageState BuildGsmSignalPage(TProjectInfo& record, const TLanguageText& texts);

struct GsmNetTimePageState {
    QString title, reactionCaption, lockoutCaption; // Label22, Label50, Label52
    QStringList reactionItems, lockoutItems;       // GSMComboBox1 (6), GSMComboBox2 (12)
    int reactionSelected = 0, lockoutSelected = 0;
    bool operator==(const GsmNetTimePageState&) const = default;
};
// Clamps the reaction time to 1..6 and the lockout time to 1..12.
GsmNetTimePageState BuildGsmNetTimePage(TProjectInfo& record, const TLanguageText& texts);

struct GsmReportsPageState {
    QString title, reportCaption, priorityCaption, modeCaption, orCaption, andCaption;
    ReportImages images; // RepGSMImage3 (SMS), RepGSMImage1 (CLIP), RepGSMImage2 (DATA)
    bool clipChecked = false, dataChecked = false, dtmfChecked = false, smsChecked = false;
    bool operator==(const GsmReportsPageState&) const = default;
};
GsmReportsPageState BuildGsmReportsPage(const TProjectInfo& record, const TLanguageText& texts,
                                        const Edition& edition = MultilingualEdition());

struct GsmSmsTextPageState {
    QString eventCaption, restoreCaption;  // GSMSMSEventLabel, GSMSMSRestLabel
    std::array<QString, 2> phoneCaptions;  // UserPhGSMLabel1, 2
    QString title, restoreCheckCaption;    // Label53, SMSCheckBox
    bool testChecked = false;              // TestCheck
    PhoneChoiceList choices;               // entries 1..9
    std::array<PhoneCombo, 2> combos;      // GSMSMSComboBox1, 2
    bool restoreChecked = false;           // SMSCheckBox
    QString eventText, restoreText;        // Memo8, Memo9 (fixed)
    bool operator==(const GsmSmsTextPageState&) const = default;
};
// Repairs the two GSM SMS references and stores the fixed GSM texts.
GsmSmsTextPageState BuildGsmSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

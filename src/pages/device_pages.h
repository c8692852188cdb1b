#pragma once
// Page states of the device pages: working mode ("CPanel_Mode"), SIM PIN
// ("Pin"), SMS centre ("SMSCentre"), CROW adapter ("CROW Adapter"), the six
// print-information edit pages and the print-information sheet
// ("PrintInfo_Rep"). Computed from the record without widgets; a builder
// that repairs the record (the SMS-centre number, the CROW references) does
// so in the record it is given and never marks the project modified.

#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageText;
class TLanguageMenu;

struct CPanelModeCaptions {
    QString title;          // WorkModeCaptLabel
    QString ownMode;        // TRVModeRButton
    QString panelMode;      // CPModeRButton
    QString panelGroup;     // CPModeGBox
    QString timeIn;         // LabelTimeIn
    QString timeOut;        // LabelTimeOut
    QString tenSeconds;     // LabelTI10, LabelTO10
    QString sirenGroup;     // GBoxSiren
    QString sirenEnable;    // STimeCBox
    QString minutes;        // LabelMin
    QString seconds;        // LabelSec
    bool operator==(const CPanelModeCaptions&) const = default;
};

struct CPanelModePageState {
    CPanelModeCaptions captions;
    int checkedMode = -1;        // 0 TRVModeRButton, 1 CPModeRButton, -1 leave both
    int inputTime = 1;           // UpDownInTime (1..16)
    int outputTime = 1;          // UpDownOutTime (1..16)
    bool sirenOn = false;        // STimeCBox
    bool sirenGrey = true;       // EditMinCP, EditSecCP, LabelMin, LabelSec grey
    int sirenMinutes = 0;        // UpDownMinCP (0..10)
    int sirenSeconds = 0;        // UpDownSecCP (0..59)
    bool operator==(const CPanelModePageState&) const = default;
};
CPanelModeCaptions BuildCPanelModeCaptions(const TLanguageText& texts, const TLanguageMenu& menu);
CPanelModePageState BuildCPanelModePage(const TProjectInfo& record, const TLanguageText& texts,
                                        const TLanguageMenu& menu);

struct PinPageState {
    QString title;   // Label5
    QString caption; // Label2
    QString pin;     // EditPin
    bool operator==(const PinPageState&) const = default;
};
PinPageState BuildPinPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct SmsCentrePageState {
    QString title;  // Label1
    QString number; // EditSMSCentre
    bool operator==(const SmsCentrePageState&) const = default;
};
// Repair: the stored number is cleaned as the SMS-centre edit stores it.
SmsCentrePageState BuildSmsCentrePage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

struct CrowPageState {
    QString title;                         // HeadCrowLabel
    std::array<QString, 4> fieldCaptions;  // Label74..Label77
    QString modeCaption;                   // CRAndOrMLabel
    QString andCaption, orCaption;         // CRRadioButtonAND / OR
    std::array<QString, 3> phoneCaptions;  // CrowPhLabel, 2, 3
    bool orChecked = false;                // CRRadioButtonOR (else AND)
    PhoneChoiceList choices;               // DataPhoneChoices
    std::array<PhoneCombo, 3> combos;      // CrowPhonCB, 2, 3
    bool modePanelEnabled = false;         // Panel80 (grey captions when off)
    std::array<QString, 4> object;         // CRObj1..4
    bool operator==(const CrowPageState&) const = default;
};
// Repairs: the first reference becomes the first used entry when the list
// does not hold it; a used second or third phone the list does not hold is
// switched off; with no used entry all three references and both switches
// become 0.
CrowPageState BuildCrowPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// A print-information edit page with one text field.
struct PrintFieldPageState {
    QString title;      // the centred title label
    QString fieldLabel; // the field's label
    QString text;       // the field's value
    bool operator==(const PrintFieldPageState&) const = default;
};
PrintFieldPageState BuildSerialNumberPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition);
PrintFieldPageState BuildRegNumberPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition);
PrintFieldPageState BuildSimPhonePage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition);
PrintFieldPageState BuildFirmwareVersionPage(const TDopPrintInfo& info, const TLanguageText& texts,
                                             const Edition& edition);

struct CommentPageState {
    QString title;      // Label29
    QString fieldLabel; // Label8
    QStringList lines;  // Memo4
    bool operator==(const CommentPageState&) const = default;
};
CommentPageState BuildCommentPage(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition);

struct PowerSupplyPageState {
    QString title;                   // Label9
    std::array<QString, 3> captions; // RadioButton1..3
    int checkedButton = -1;          // 0..2; -1 leaves buttons and Edit3 alone
    bool otherEnabled = false;       // Edit3
    QString otherText;               // Edit3
    bool operator==(const PowerSupplyPageState&) const = default;
};
PowerSupplyPageState BuildPowerSupplyPage(const TDopPrintInfo& info, const TLanguageText& texts,
                                          const Edition& edition);

// The print-information sheet (ExtensionList5). User texts are escaped.
QStringList PrintInfoSheetLines(const TDopPrintInfo& info, const TLanguageText& texts, const Edition& edition);

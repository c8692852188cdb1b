#pragma once
// Page states of the nine settings pages of an input: captions, items,
// selections, enabled and checked states, computed from the record without
// widgets. A builder also applies the repairs its page makes (references to
// empty phone-book entries, an empty report set, duplicate priorities) to the
// record it is given; it never touches texts a user typed and never marks the
// project modified. Captions are set for any input number; the rest only for
// an input the edition has (`valid`).

#include "core/phone_choices.h"
#include "core/project_info.h"
#include "core/report_priorities.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageText;

// Node kinds of the input pages (kind of the tree node that shows them).
enum InputPageKind : int {
    InputSummaryNodeKind = 2,
    TimeNodeKind = 5,
    OutputTableNodeKind = 6,
    InReportNodeKind = 7,
    SmsTextNodeKind = 10,
    AlarmSetNodeKind = 11,
    DopParamNodeKind = 12,
    ClipSetNodeKind = 13,
    DataSetNodeKind = 14,
    SignalNodeKind = 15,
};

// Whether n names an input whose pages can be filled.
bool IsPageInput(const Edition& edition, int n);

struct SignalPageState {
    bool valid = false;
    QString title;                    // SignalLabel
    std::array<QString, 5> captions;  // RButtonSignal1..5
    bool panelEnabled = true;         // Panel5
    int checkedButton = -1;           // 0..4, -1 none
    bool operator==(const SignalPageState&) const = default;
};
SignalPageState BuildSignalPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

struct TimeRow {
    QString caption;      // Label10 / Label13 / Label16
    QString wholeSeconds; // EditReactinTime1 / EditReturnTime1 / EditLockoutTime1
    QString halfSecond;   // EditReactinTime2 / ...: "5" or "0"
    bool operator==(const TimeRow&) const = default;
};
struct TimePageState {
    bool valid = false;
    QString title;  // InputTimeLabel
    QString unit;   // Label12, Label15, Label18
    std::array<TimeRow, 3> rows; // response, restore, lockout
    bool panelEnabled = true;    // Panel8
    bool operator==(const TimePageState&) const = default;
};
TimePageState BuildTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

// Caption fitting of the time page: where the row captions go and how far the
// edits and separators move right, given the widest caption.
struct TimeCaptionLayout {
    int captionLeft = 25;
    int editShift = 0;
    bool operator==(const TimeCaptionLayout&) const = default;
};
TimeCaptionLayout FitTimeCaptions(int widestCaption, int captionLeft = 25, int editLeft = 190);

struct OutputTablePageState {
    bool valid = false;
    QString title;                 // Label6
    std::array<QString, 2> header; // VirtualDrawTree2 columns
    QString buttonCaption;         // BitBtn1
    std::array<QString, 3> rowCaptions;
    std::array<bool, 3> used{};
    QString usedText, notUsedText;
    bool operator==(const OutputTablePageState&) const = default;
};
OutputTablePageState BuildOutputTablePage(const TProjectInfo& record, const TLanguageText& texts,
                                          const Edition& edition, int n);

struct InReportPageState {
    bool valid = false;
    QString title;              // Label49
    bool kindBoxesEnabled = false; // ReportCButton1,3,4,5 (DTMF stays disabled)
    bool dataChecked = false;   // ReportCButton1
    bool dtmfChecked = false;   // ReportCButton2
    bool clipChecked = false;   // ReportCButton3
    bool alarmChecked = false;  // ReportCButton4
    bool smsChecked = false;    // ReportCButton5
    bool andOrEnabled = false;  // Panel81, Label78, RButtonORInput, RButtonANDInput
    bool orChecked = false;     // RButtonORInput (else RButtonANDInput)
    std::array<std::array<bool, 4>, 4> priorities{}; // PRCheckBox11..44
    bool operator==(const InReportPageState&) const = default;
};
// Repairs: an empty report set becomes {SMS} where an SMS phone names a used
// entry (without one the page ticks nothing: the image holds no report);
// priorities become a permutation.
InReportPageState BuildInReportPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);
// The AND/OR group of CLIP with DATA is live only when both kinds are set.
bool ClipDataAndOrEnabled(quint8 reportKinds);

struct SmsTextPageState {
    bool valid = false;
    QString title;          // SMSTextLabel
    QString eventCaption;   // LabelEMessage
    QString restoreCaption; // LabelRmessage (empty for inputs 2..4)
    QString phoneCaption;   // UserPhoneLabel1
    bool restoreMemoVisible = false; // Memo2 (input 1 only)
    bool blockEnabled = false;       // SMSCBox
    bool blockChecked = false;
    PhoneChoiceList choices;         // SmsPhoneChoices
    std::array<PhoneCombo, 3> combos;
    QString eventText, restoreText;  // Memo1, Memo2
    bool operator==(const SmsTextPageState&) const = default;
};
// Repairs SmsPhones (empty entries, first phone defaulted, unlisted cleared).
SmsTextPageState BuildSmsTextPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

struct AlarmSetPageState {
    bool valid = false;
    QString title;        // ALARMOutLabel
    QString phoneCaption; // ALARMUPhoneLabel
    bool modeControlsEnabled = true; // PanelAL_AND_OR, RBInALARM_OR/AND
    bool orChecked = false;          // RBInALARM_OR (else RBInALARM_AND)
    PhoneChoiceList choices;         // AlarmPhoneChoices (entries 1..9)
    std::array<PhoneCombo, 3> combos;
    bool operator==(const AlarmSetPageState&) const = default;
};
// Repairs AlarmPhones; a used entry above 9 in slot 2 or 3 is kept.
AlarmSetPageState BuildAlarmSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

struct ClipSetPageState {
    QString title;  // Label51
    QString header; // column 0 of the CLIP grid
    bool clip2Checked = false; // CheckBox1
    bool operator==(const ClipSetPageState&) const = default;
};
ClipSetPageState BuildClipSetPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

struct DataSetPageState {
    bool valid = false;
    QString title;                     // DATAOutLabel
    std::array<QString, 4> fieldCaptions; // Label59, Label60, Label62, Label63
    QString blockCaption;              // InpDATACBox
    bool blockChecked = false;
    std::array<QString, 3> phoneCaptions; // DATAPhoneLabel, 2, 3
    PhoneChoiceList choices;           // DataPhoneChoices
    std::array<PhoneCombo, 3> combos;
    bool orChecked = false;            // RButton_DAT_OR (shown, not edited)
    std::array<QString, 12> contactId; // DATAObj1..4, DATACode1..3, DATAZone1..3, DATAPart1..2
    bool operator==(const DataSetPageState&) const = default;
};
// Repairs DataPhones (first phone defaulted, unlisted second/third cleared).
DataSetPageState BuildDataSetPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

struct DopParamPageState {
    bool valid = false;
    QString title;         // CaptDopLabel
    QString groupCaption;  // RGroupZoneType
    QString swingerCaption; // SwingerLabel
    QStringList zoneItems; // one item for input 1, four for 2..4
    int groupHeight = 137;
    bool groupGrey = false; // inputs 1 and 2
    bool swingerVisible = true;
    int zoneSelected = -1;  // -1: leave the selection
    int swinger = 1;        // UpDownSwinger / ENumSwinger
    bool operator==(const DopParamPageState&) const = default;
};
DopParamPageState BuildDopParamPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

// "Input %d" of the page titles.
QString InputTitleSuffix(const TLanguageText& texts, int n);

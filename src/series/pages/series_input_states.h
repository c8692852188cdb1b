#pragma once
// Page states of the series input pages (inputs 1..4 and the arming record,
// input 5) and of the working-mode page, computed from the record without
// widgets. They build on the shared input page states and add what the
// series shows: the arming record's captions, the delivery confirmation box,
// both SMS memos for every input, the zone-type buttons with their interlock,
// the arming method and the object number. Like the shared builders they
// repair what the page repairs (phone references, priorities) and never mark
// the project modified. The working-mode presets live here too.

#include "core/project_info.h"
#include "pages/input_pages.h"

#include <QString>

#include <array>

struct Edition;
class TLanguageText;

// Input numbers of the pages: signal, time and zone type for inputs 1..4;
// report, SMS, ALARM and DATA pages also for the arming record.
bool IsSeriesInputPage(int n);          // 1..4
bool IsSeriesReportPage(int n);         // 1..5

SignalPageState BuildSeriesSignalPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                      int n);
TimePageState BuildSeriesTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                  int n);

struct SeriesInReportPageState {
    InReportPageState report;   // boxes, AND/OR, priority matrix
    QString conditionCaption;   // Label78
    QString wayCaption;         // Label79
    QString priorityCaption;    // Label80
    QString orCaption, andCaption; // RButtonORInput, RButtonANDInput
    bool confirmVisible = false;   // Cbconf (arming record only)
    bool confirmChecked = false;
    // The image keeps the confirmation (control-panel mode only).
    bool confirmEnabled = false;
    QString confirmCaption;
    bool operator==(const SeriesInReportPageState&) const = default;
};
// Repairs: the priorities become a permutation of 1..4. An empty report set
// stays empty; the boxes are live whether the input is enabled or not.
SeriesInReportPageState BuildSeriesInReportPage(TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& edition, int n);

struct SeriesSmsTextPageState {
    SmsTextPageState page;       // restoreMemoVisible: always
    std::array<QString, 3> phoneCaptions; // UserPhoneLabel1..3
    QString blockCaption;        // SMSCBox
    bool operator==(const SeriesSmsTextPageState&) const = default;
};
// blockChecked: the restore SMS is not sent.
SeriesSmsTextPageState BuildSeriesSmsTextPage(TProjectInfo& record, const TLanguageText& texts,
                                              const Edition& edition, int n);

struct SeriesAlarmSetPageState {
    AlarmSetPageState page;
    std::array<QString, 3> phoneCaptions; // ALARMUPhoneLabel, Label86, Label87
    QString conditionCaption, orCaption, andCaption;
    bool operator==(const SeriesAlarmSetPageState&) const = default;
};
SeriesAlarmSetPageState BuildSeriesAlarmSetPage(TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& edition, int n);

struct SeriesDataSetPageState {
    DataSetPageState page;
    QString conditionCaption, orCaption, andCaption;
    bool andOrEnabled = false;      // never in this edition
    bool blockEnabled = true;       // Panel67, InpDATACBox: not for the arming record
    bool operator==(const SeriesDataSetPageState&) const = default;
};
SeriesDataSetPageState BuildSeriesDataSetPage(TProjectInfo& record, const TLanguageText& texts,
                                              const Edition& edition, int n);

// CLIP_Set page header (any index).
QString SeriesClipPageTitle(const TLanguageText& texts, const Edition& edition, int n);

struct SeriesZoneTypePageState {
    bool valid = false;
    QString title;                         // CaptDopLabel
    QString swingerCaption;                // SwingerLabel
    std::array<QString, 4> captions;       // RBtypez1..4
    std::array<bool, 4> enabled{};         // RBtypez1..4
    int checked = -1;                      // 0..3 for RBtypez1..4
    int swinger = 1;                       // UpDownSwinger
    bool operator==(const SeriesZoneTypePageState&) const = default;
};
SeriesZoneTypePageState BuildSeriesZoneTypePage(const TProjectInfo& record, const TLanguageText& texts,
                                                const Edition& edition, int n);

struct WorkModePageState {
    QString title;              // WorkModeCaptLabel
    QString ownCaption;         // TRVModeRButton
    QString panelCaption;       // CPModeRButton
    QString groupCaption;       // CPModeGBox
    QString entryCaption, exitCaption, tenSeconds; // LabelTimeIn, LabelTimeOut, LabelTI10/LabelTO10
    QString sirenCaption;       // Label42
    QString minutesCaption, secondsCaption; // LabelMin, LabelSec
    QString armingCaption, armingInput1, armingKey; // Gbpostan, Rbpost1, Rbpost2
    bool panelMode = false;     // CPModeRButton checked, CPModeGBox shown
    int entryTime = 0;          // ENUmInTime (0 shown while input 2 is walk-through)
    bool entryTimeEnabled = true; // UpDownInTime
    int exitTime = 0;
    int minutes = 0, seconds = 0;
    bool toneWarningLive = false; // minute and second fields in window-text colour
    std::array<QString, 4> objectDigits; // Ecid1..4
    bool armingByKey = false;   // Rbpost2 (else Rbpost1)
    bool operator==(const WorkModePageState&) const = default;
};
WorkModePageState BuildWorkModePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// Record presets of the two working modes (tree updates are the caller's).
void PresetControlPanelInputs(TProjectInfo& record);
void PresetOwnModeInputs(TProjectInfo& record);

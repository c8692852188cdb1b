#pragma once
// Change handlers of the series input pages (inputs 1..4 and the arming
// record), the zone type, the working-mode page and the arming options.
//
// The rule of the series report kinds: the input's enabled byte follows its
// report-kind boxes. Checking a kind switches the input on; unchecking the
// last kind switches it off; unchecking a kind clears that kind's phone
// references. A box never leaves a reference on an entry that is still empty.
//
// Every handler returns at once while the project's UpdatingFlag is set and
// holds the flag while it works. Every handler that changes what is saved or
// written sets ModifiedFlag; one that changes nothing leaves it alone. Each
// checks the current input (CurrentIndex1) against its own range, so nothing
// writes past the record.

#include "core/phone_choices.h"
#include "core/project_info.h"
#include "editors/input_editors.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

class Project;
class PhoneBook;
class TLanguageText;

// What the handlers ask of the navigation tree and the window; each may be empty.
struct SeriesInputHooks {
    std::function<void(int input, quint8 reportKinds)> updateInputNodes;
    // Disabled state of the first node of that kind and index1 (working mode 1 and flag).
    std::function<void(int index1, int kind, bool flag)> findTreeNodeAndEnable;
    std::function<void(bool armingByInput1)> updateArmingNodes;
    std::function<void(bool controlPanelMode)> expandTreeForMode;
    std::function<void(bool controlPanelMode)> updateModeNodes;
    std::function<void(int output, int outputType)> setNodeDisabledByIndex;
    std::function<void()> repaintTree;
    std::function<void()> showSelectedNodePage;
    std::function<void()> repaintClipGrid;
    // The tree pop-up's Enable and Disable items for the shown input.
    std::function<void(bool inputOn)> setInputPopup;
};

// Characters an SMS text may hold while the Cyrillic switch is off: the GSM
// default alphabet's characters that the device sends as they are.
const QString& SeriesGsmCharacters();

class SeriesInputEditors {
public:
    SeriesInputEditors(Project& project, const TLanguageText& texts, PhoneBook* phoneBook = nullptr,
                       SeriesInputHooks hooks = {});
    void setHooks(SeriesInputHooks hooks) { m_hooks = std::move(hooks); }

    // CurrentIndex1 when it lies in 1..last, else 0.
    int currentInput(int last) const;

    // ---- InReport page (inputs 1..5) ----
    void ReportBoxClick(ReportBox box, bool checked);
    void ReportModeClick(bool orMode);          // RButtonORInput / RButtonANDInput
    void PriorityBoxClick(int row, int priority); // PRCheckBox<row><priority>
    void CbconfClick(bool checked);             // arming record only

    // ---- Input page and Signal page (inputs 1..4) ----
    void InputCheckClick(bool checked);
    // SetOutCBox: in control-panel mode the input's siren mark; in the own
    // mode the input used as output, which hands output 2 to it (system mode).
    void SetOutCBoxClick(bool checked);
    void RButtonSignalClick(int signalType, bool checked); // 0..4 (5: RButtonSignal5Click)

    // ---- Time page (inputs 1..4): seconds 0..127, half-second "0"/"5" ----
    void UpDownChanging(TimeField field, StepDirection direction);
    bool WholeSecondsChanged(TimeField field, int seconds);
    bool HalfSecondChanged(TimeField field, const QString& text);

    // ---- SMS_Text, ALARM_Set, DATA_Set (inputs 1..5) ----
    // Keeps at most 20 characters over all lines, each one allowed by the
    // Cyrillic switch or the GSM table; returns the lines as the memo shows them.
    QStringList SmsTextChanged(bool restoreText, const QStringList& lines);
    void SMSCBoxClick(bool checked);      // "do not send the restore SMS"
    void SmsComboChanged(int slot, const PhoneChoiceList& list, int item);
    bool AlarmComboChanged(int slot, const PhoneChoiceList& list, int item);
    void AlarmModeClick(bool orMode);
    void DataComboChanged(int slot, const PhoneChoiceList& list, int item);
    void InpDATACBoxClick(bool checked);
    int ContactIdChanged(int index, const QString& text);
    void Clip2Click(bool checked);

    // ---- DopParam234 (inputs 1..4) ----
    // Button 0..3 (RBtypez1..4: entry/exit, 24-hour, perimeter, walk-through).
    void ZoneTypeClick(int button);
    void SwingerChanged(int count); // 1..255

    // ---- CPanel_Mode page ----
    void OwnModeClick();          // TRVModeRButton
    void ControlPanelModeClick(); // CPModeRButton
    void EntryTimeChanged(int tens);  // 0..16
    void ExitTimeChanged(int tens);   // 1..16
    // Tone warning: minutes 0..10, seconds 0..59; never 0 s in all. Return the
    // seconds the page must show afterwards.
    int MinutesChanged(int minutes);
    int SecondsChanged(int seconds);
    // Object number digit k (1..4). Returns the edit that takes the focus
    // (k + 1, or k for the last), 0 when nothing was stored.
    int ObjectDigitChanged(int k, const QString& text);
    // Backspace, or a key among the edition's object digits (Ecid1..Ecid4).
    static bool ObjectDigitKeyAllowed(QChar key, const QByteArray& characters = QByteArrayLiteral("0123456789"));
    void ArmingMethodClick(bool byKey); // Rbpost2 (TM key) or Rbpost1 (input 1)

    // ---- audioset page: Cyrillic switch ----
    void CbrusClick(bool checked);

private:
    template <typename F>
    bool edit(int last, F&& f);
    template <typename F>
    bool editRecord(F&& f);
    bool used(int entry) const;
    int lowestUsed() const;
    void clearEmptyRefs(ClipSettings& clip) const;
    PhoneRef firstPhoneOrCreate(PhoneRef current);

    Project& m_project;
    const TLanguageText& m_texts;
    PhoneBook* m_phoneBook;
    SeriesInputHooks m_hooks;
    InputEditors m_shared;
};

#pragma once
// Change handlers of the input pages: they write what the user does on the
// Input, Signal, Time, SMS_Text, OutputTable, DopParam234, InReport,
// ALARM_Set, CLIP_Set and DATA_Set pages back into the record of the current
// input (the current node's index1).
//
// Every handler returns at once while the project's UpdatingFlag is set (a
// page is being filled) and holds the flag itself while it works, so that
// controls it changes from code do not write back. A handler that changes
// what is saved or written to the device sets ModifiedFlag; one that changes
// nothing leaves it alone. What a view must do afterwards (repaint the tree,
// re-show the page, jump to the phone book) goes through InputEditorHooks.

#include "core/image_codec.h"
#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <functional>

class Project;
class PhoneBook;

struct InputEditorHooks {
    std::function<void()> repaintTree;
    std::function<void()> showSelectedNodePage;
    // Enables the input's report child nodes of the kinds present.
    std::function<void(int input, quint8 reportKinds)> updateInputNodes;
    // Selects, focuses and shows the phone-book node.
    std::function<void()> selectPhoneBookNode;
    std::function<void()> repaintClipGrid;
    // Offers the tree popup's "Enable" or "Disable" for the input's new state.
    std::function<void(bool inputOn)> setInputPopup;
};

enum class TimeField { Response, Restore, Lockout };
enum class StepDirection { None, Up, Down };

// Report kinds as the InReport boxes name them.
enum class ReportBox { Data, Dtmf, Clip, Alarm, Sms };

// The Contact ID cells of a page, 0..11: object number 0-3, event code 4-6,
// zone 7-9, partition 10-11. The character a cell stores for its text ('0'
// for an empty one), or 0 for a character the device cannot pack.
char ContactIdCellChar(const QString& text);
void SetContactIdCell(ContactIdCode& id, int index, char c);
char ContactIdCell(const ContactIdCode& id, int index);
// Whether the edition's image keeps cell `index` of the Contact ID that
// `pick` names in the record: only such a cell is offered for editing.
template <typename Pick>
bool ContactIdCellKept(const TProjectInfo& record, const Edition& edition, int index, Pick&& pick)
{
    return ImageKeeps(record, edition, [&](TProjectInfo& r) {
        ContactIdCode& id = pick(r);
        SetContactIdCell(id, index, ContactIdCell(id, index) == '1' ? '2' : '1');
    });
}
// The cell the caret moves on to after a typed character, or -1.
inline int NextContactIdCell(int index, const QString& text)
{
    return text.isEmpty() || index == 11 ? -1 : index + 1;
}

class InputEditors {
public:
    // `phoneBook` creates missing phone-book entries through the phone
    // dialog; without it the references are still set (to entries that stay
    // empty until the next page repairs them).
    InputEditors(Project& project, PhoneBook* phoneBook = nullptr, InputEditorHooks hooks = {});

    void setHooks(InputEditorHooks hooks) { m_hooks = std::move(hooks); }
    void setPhoneBook(PhoneBook* phoneBook) { m_phoneBook = phoneBook; }

    // The input the handlers edit: CurrentIndex1 when it names an input, else 0.
    int currentInput() const;

    // ---- Input page ----
    void InputCheckClick(bool checked);
    void SetOutCBoxClick(bool checked);

    // ---- Signal page: type 0..4 of RButtonSignal1..5 ----
    void RButtonSignalClick(int signalType, bool checked = true);

    // ---- Time page ----
    static quint8 StepTimeByte(quint8 value, StepDirection direction);
    // The up-downs tell themselves apart by name ("UPDOWNREACTION", ...).
    static bool TimeFieldOfUpDown(const QString& objectName, TimeField& field);
    void UpDownChanging(TimeField field, StepDirection direction);
    // Whole seconds (clamped to 0..127, what the byte holds). Returns true
    // when the timer had to become 0,5 s: the half-second edit must show "5".
    bool WholeSecondsChanged(TimeField field, int seconds);
    bool HalfSecondChanged(TimeField field, const QString& text);

    // ---- SMS_Text page ----
    // Keeps the first `width` characters of the memo's lines; returns the lines
    // as the memo must show them (shortened where characters were dropped).
    QStringList SmsTextChanged(bool restoreText, const QStringList& lines);
    void SMSCBoxClick(bool checked);
    // Key filters: Backspace (8) and Enter (13) always pass.
    static bool SmsKeyAllowed(int charsInMemo, QChar key, int width = 20);
    static bool ControlTextKeyAllowed(int charsInMemo, QChar key, int width = 10);

    // ---- OutputTable page (input nodes and the GSM monitor test node) ----
    // Flags of the three output rows for the current node; all false on other nodes.
    std::array<bool, 3> outputRows() const;
    // Inverts row 1..3. Returns true when "any output used" changed for an
    // input (the tree node's icon must be repainted). Not saved: no modified flag.
    bool ToggleOutputUsed(int row);

    // ---- DopParam234 page ----
    void SwingerChanged(int count);
    void ZoneTypeClick(int item);

    // ---- InReport page ----
    void ReportBoxClick(ReportBox box, bool checked);
    void ClipModeClick(bool orMode);
    // Click on PRCheckBox<row><priority>.
    void PriorityBoxClick(int row, int priority);

    // ---- Phone combos (slot 1..3, item of the combo) ----
    void SmsComboChanged(int slot, const PhoneChoiceList& list, int item);
    // Returns whether the AND/OR controls are enabled afterwards.
    bool AlarmComboChanged(int slot, const PhoneChoiceList& list, int item);
    void DataComboChanged(int slot, const PhoneChoiceList& list, int item);
    // Entering a phone combo whose list is empty jumps to the phone book.
    // Serves every phone combo of the program. Returns whether it jumped.
    bool PhoneComboEnter(const PhoneChoiceList& list);

    // ---- ALARM_Set / DATA_Set / CLIP_Set ----
    void AlarmModeClick(bool orMode);
    void InpDATACBoxClick(bool checked);
    // Contact ID character `index` 0..11 (object 4, code 3, zone 3, partition 2).
    // Returns the index of the edit that takes the focus next, or -1.
    int ContactIdChanged(int index, const QString& text);
    void Clip2Click(bool checked);

    // Default phones used by the report boxes and the enable box.
    void DefaultFirstPhone(std::array<PhoneRef, 3>& refs); // DATA and ALARM box
    void CompleteThreePhones(std::array<PhoneRef, 3>& refs); // enable box
    void ClipDefaults(ClipSettings& clip, quint8 reportKinds); // CLIP box
    void CompleteClipOnEnable(ClipSettings& clip); // enable box

private:
    template <typename F>
    void edit(F&& f);
    quint8& timeField(TimeField field);
    int book() const;
    bool used(int entry) const;
    void createEntry(int entry);
    int lowestUsed() const;

    Project& m_project;
    PhoneBook* m_phoneBook;
    InputEditorHooks m_hooks;
};

/*
 * Implements the shared series change handlers that the pages call when a widget changes. Most
 * check the selected input in CurrentIndex1 against the inputs their page serves, change the
 * project's Info record through EditRecord and then call whichever optional hooks are set, to
 * update the tree and pages. edit() joins the selection check, the UpdatingFlag check and
 * EditRecord for handlers that touch one input record; handlers that touch the whole record call
 * editRecord. Phone references are checked against the edition's phone book, and the time-page
 * edits are passed on to m_shared.
 */
#include "series/pages/series_input_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/report_priorities.h"
#include "core/text_table.h"
#include "series/pages/series_input_states.h"
#include "series/series_record.h"
#include "series/series_texts.h"
#include "pages/input_summary.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTreeInputNode = 2;
// Tree-node number of the InReport page, enabled in own mode and disabled in control-panel mode
// for the arming record.
constexpr int kTreeInReportNode = 7;

} // namespace

const QString& SeriesGsmCharacters()
{
    // Characters the SMS memos keep when the edition checks characters and the arming record's
    // Cyrillic flag is off.
    static const QString chars = QStringLiteral(
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz @$!\"#%&'()*+,-./:;<=>?{");
    return chars;
}

SeriesInputEditors::SeriesInputEditors(Project& project, const TLanguageText& texts, PhoneBook* phoneBook,
                                       SeriesInputHooks hooks)
    : m_project(project), m_texts(texts), m_phoneBook(phoneBook), m_hooks(std::move(hooks)),
      m_shared(project, phoneBook)
{
}

int SeriesInputEditors::currentInput(int last) const
{
    const int n = m_project.CurrentIndex1;
    // The upper bound is the smaller of the page's last input and kMaxInputs; with last 4,
    // selections 1..4 pass and anything else gives 0, which callers treat as nothing to edit.
    return n >= 1 && n <= std::min(last, kMaxInputs) ? n : 0;
}

template <typename F>
bool SeriesInputEditors::edit(int last, F&& f)
{
    // Returns false without touching the record while updating or with nothing selected; otherwise
    // f gets the selected input's record and EditRecord's result is returned.
    const int n = currentInput(last);
    if (m_project.UpdatingFlag || n == 0)
        return false;
    return editRecord([&](TProjectInfo& r) { f(r.input(n)); });
}

template <typename F>
bool SeriesInputEditors::editRecord(F&& f)
{
    return EditRecord(m_project, std::forward<F>(f));
}

bool SeriesInputEditors::used(int entry) const
{
    // The book size is capped at kMaxPhones before the entry is checked for a number.
    return !m_project.Info.isPhoneEmpty(entry, std::min(m_project.edition().phoneBookSize, kMaxPhones));
}

int SeriesInputEditors::lowestUsed() const
{
    // Scans from entry 1 upward; 0 means every entry is empty.
    for (int e = 1; e <= std::min(m_project.edition().phoneBookSize, kMaxPhones); ++e)
        if (used(e))
            return e;
    return 0;
}

void SeriesInputEditors::clearEmptyRefs(ClipSettings& clip) const
{
    // Only the first event and restore references are checked here; a reference to an empty entry
    // becomes 0.
    if (clip.Ev1Phone != 0 && !used(clip.Ev1Phone))
        clip.Ev1Phone = 0;
    if (clip.Res1Phone != 0 && !used(clip.Res1Phone))
        clip.Res1Phone = 0;
}

// The first reference of ALARM, SMS and DATA: kept while it names a used entry,
// else the first used entry; with none the phone dialog creates entry 1.
// An entry the dialog left empty is never assigned.
PhoneRef SeriesInputEditors::firstPhoneOrCreate(PhoneRef current)
{
    if (current != 0 && used(current))
        return current;
    if (const int e = lowestUsed())
        return PhoneRef(e);
    // Without a PhoneBook no dialog opens and, with every entry empty, the result is 0.
    if (m_phoneBook)
        m_phoneBook->EditPhoneNumber(1, true);
    // Entry 1 is assigned only if the dialog saved a number in it; a cancel gives 0.
    return used(1) ? PhoneRef(1) : PhoneRef(0);
}

// ---- InReport page ----

void SeriesInputEditors::ReportBoxClick(ReportBox box, bool checked)
{
    // Inputs 1..kArmingRecord: the arming record has its own report boxes.
    const int n = currentInput(kArmingRecord);
    if (m_project.UpdatingFlag || n == 0)
        return;
    // An edition hook may keep an input enabled after its last report kind goes; without the hook
    // such an input is disabled.
    const auto stayOn = m_project.edition().inputOnWithoutReports;
    const bool onWithoutReports = stayOn != nullptr && stayOn(m_project.Info, n);
    edit(kArmingRecord, [&](InputRecord& in) {
        auto kindOn = [&](quint8 kind) {
            in.ReportKinds |= kind;
            in.Enabled = true;
        };
        auto kindOff = [&](quint8 kind) {
            // Enabled changes only when this kind is the last one: kinds Alarm and Sms with Sms
            // unchecked leave Enabled as it was, while Sms alone unchecked sets it to
            // onWithoutReports.
            if (in.ReportKinds == kind)
                in.Enabled = onWithoutReports;
            in.ReportKinds &= quint8(~kind);
        };
        switch (box) {
        case ReportBox::Alarm:
            if (checked) {
                in.AlarmPhones[0] = firstPhoneOrCreate(in.AlarmPhones[0]);
                kindOn(RkAlarm);
            } else {
                // Unchecking clears all three alarm phone slots.
                in.AlarmPhones = {0, 0, 0};
                kindOff(RkAlarm);
            }
            break;
        case ReportBox::Sms:
            if (checked) {
                // The image knows a report kind by its phones: the SMS kind
                // takes its first phone at once, as ALARM and DATA do, so that
                // it is not lost when the project is saved before its page
                // was shown.
                in.SmsPhones[0] = firstPhoneOrCreate(in.SmsPhones[0]);
                kindOn(RkSms);
            } else {
                in.SmsPhones = {0, 0, 0};
                kindOff(RkSms);
            }
            break;
        case ReportBox::Clip:
            // Every click, on or off, turns the second clip event and restore off.
            in.Clip.Clip2On = false;
            in.Clip.Res2On = false;
            if (checked) {
                kindOn(RkClip);
                // ClipDefaults gets the kinds with RkClip already set.
                m_shared.ClipDefaults(in.Clip, in.ReportKinds);
                clearEmptyRefs(in.Clip); // a cancelled dialog assigns nothing
            } else {
                in.Clip.Ev1Phone = in.Clip.Res1Phone = in.Clip.Ev2Phone = in.Clip.Res2Phone = 0;
                kindOff(RkClip);
            }
            break;
        case ReportBox::Data:
            if (checked) {
                in.DataPhones[0] = firstPhoneOrCreate(in.DataPhones[0]);
                // DATA through its own box is always the non-DTMF kind.
                in.DataDtmf = false;
                kindOn(RkData);
            } else {
                in.DataPhones[0] = in.DataPhones[1] = 0;
                kindOff(RkData);
            }
            break;
        case ReportBox::Dtmf:
            // The DTMF box is disabled in this edition; reached from code it
            // keeps DATA as the last kind and leaves the enabled byte alone.
            if (checked) {
                if (m_project.edition().dtmfTakesDataPhone)
                    in.DataPhones[0] = firstPhoneOrCreate(in.DataPhones[0]);
                in.DataDtmf = true;
                in.ReportKinds |= RkData;
            } else if (in.ReportKinds != RkData) {
                in.ReportKinds &= quint8(~RkData);
            }
            break;
        }
    });
    // The input's tree nodes take the kinds as they are after the edit.
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(n, m_project.Info.input(n).ReportKinds);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void SeriesInputEditors::ReportModeClick(bool orMode)
{
    edit(kArmingRecord, [&](InputRecord& in) { in.ClipMode = orMode ? 1 : 0; });
}

void SeriesInputEditors::PriorityBoxClick(int row, int priority)
{
    edit(kArmingRecord, [&](InputRecord& in) { SwapReportPriority(in.Priorities, row, priority); });
}

void SeriesInputEditors::CbconfClick(bool checked)
{
    // Only the arming record carries this box; any other selection is ignored.
    if (currentInput(kArmingRecord) != kArmingRecord)
        return;
    edit(kArmingRecord, [&](InputRecord& in) { in.UsedAsOutput = checked; });
}

// ---- Input and Signal pages ----

void SeriesInputEditors::InputCheckClick(bool checked)
{
    // Limited to the inputs the edition's summary counts.
    const int n = currentInput(SummaryInputCount(m_project.edition()));
    if (m_project.UpdatingFlag || n == 0)
        return;
    edit(n, [&](InputRecord& in) {
        in.Enabled = checked;
        // Disabling an input also drops all its report kinds.
        if (!checked)
            in.ReportKinds = 0;
    });
    // Hooks run in order: popup, tree repaint, page refill, then the input's nodes, the last under
    // a guard so their widget updates write nothing back.
    if (m_hooks.setInputPopup)
        m_hooks.setInputPopup(checked);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
    if (m_hooks.showSelectedNodePage)
        m_hooks.showSelectedNodePage();
    if (m_hooks.updateInputNodes) {
        UpdatingGuard guard(m_project);
        m_hooks.updateInputNodes(n, m_project.Info.input(n).ReportKinds);
    }
}

void SeriesInputEditors::SetOutCBoxClick(bool checked)
{
    // the inputs the Input page serves
    const int n = currentInput(SummaryInputCount(m_project.edition()));
    if (m_project.UpdatingFlag || n == 0)
        return;
    // Output 2 is the one an input can replace; editions with fewer outputs ignore the box.
    constexpr int kSwitchedOutput = 2;
    constexpr quint8 kSystemMode = 3;
    if (m_project.edition().outputCount < kSwitchedOutput)
        return;
    editRecord([&](TProjectInfo& r) {
        // In control-panel mode each input keeps its own output flag; otherwise the record names
        // one input used as output and output 2 follows: input 3 checked gives InputAsOutput 3 and
        // output 2 type 3, and unchecking gives 0 and 0.
        if (r.WorkMode == 1) {
            r.input(n).UsedAsOutput = checked;
            return;
        }
        r.InputAsOutput = checked ? quint8(n) : 0;
        r.output(kSwitchedOutput).OutputType = checked ? kSystemMode : 0;
    });
    // The output-2 node follows its new type, under a guard.
    if (m_hooks.setNodeDisabledByIndex) {
        UpdatingGuard guard(m_project);
        m_hooks.setNodeDisabledByIndex(kSwitchedOutput, m_project.Info.output(kSwitchedOutput).OutputType);
    }
}

void SeriesInputEditors::RButtonSignalClick(int signalType, bool checked)
{
    // Only the newly checked radio button writes, for types 0..4; edit(4) limits it to inputs
    // 1..4.
    if (!checked || signalType < 0 || signalType > 4)
        return;
    edit(4, [&](InputRecord& in) { in.SignalType = quint8(signalType); });
}

// ---- Time page ----

void SeriesInputEditors::UpDownChanging(TimeField field, StepDirection direction)
{
    m_shared.UpDownChanging(field, direction);
}

bool SeriesInputEditors::WholeSecondsChanged(TimeField field, int seconds)
{
    return m_shared.WholeSecondsChanged(field, seconds);
}

bool SeriesInputEditors::HalfSecondChanged(TimeField field, const QString& text)
{
    return m_shared.HalfSecondChanged(field, text);
}

// ---- SMS_Text, ALARM_Set, DATA_Set, CLIP_Set ----

QStringList SeriesInputEditors::SmsTextChanged(bool restoreText, const QStringList& lines)
{
    QStringList shown = lines;
    const int n = currentInput(kArmingRecord);
    if (n == 0 || m_project.UpdatingFlag)
        return shown;
    const bool cyrillic = m_project.Info.input(kArmingRecord).CyrillicSms == 1;
    // Width from the edition, or 20 when it gives none.
    const int width = m_project.edition().smsTextWidth > 0 ? m_project.edition().smsTextWidth : 20;
    QString kept;
    // Characters past the width, counted over all lines together, are dropped, as are characters
    // outside SeriesGsmCharacters unless the Cyrillic flag is set or the edition skips the check:
    // with width 20, lines of 15 and 10 allowed characters keep 15 and 5.
    for (QString& line : shown) {
        QString out;
        for (QChar ch : line)
            if (kept.size() + out.size() < width
                && (cyrillic || !m_project.edition().smsCharacterCheck || SeriesGsmCharacters().contains(ch)))
                out += ch;
        line = out;
        kept += out;
    }
    // The lines are trimmed in place so the memo shows what is stored; the stored text joins them
    // with no separator.
    edit(kArmingRecord, [&](InputRecord& in) {
        (restoreText ? in.RestoreText : in.EventText) = EncodeCodePage(kept, m_project.edition().codePage);
    });
    return shown;
}

void SeriesInputEditors::SMSCBoxClick(bool checked)
{
    edit(kArmingRecord, [&](InputRecord& in) { in.RestoreReportBlocked = !checked; });
}

void SeriesInputEditors::SmsComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot < 1 || slot > 3)
        return;
    edit(kArmingRecord, [&](InputRecord& in) {
        // Slot 1 maps its item through firstComboRef, slots 2 and 3 through laterComboRef.
        in.SmsPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

bool SeriesInputEditors::AlarmComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot >= 1 && slot <= 3)
        edit(kArmingRecord, [&](InputRecord& in) {
            in.AlarmPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
        });
    // Reads back whether a second or third alarm phone is set, also when the slot was out of range
    // and nothing was written.
    const int n = currentInput(kArmingRecord);
    if (n == 0)
        return false;
    const auto& a = m_project.Info.input(n).AlarmPhones;
    return a[1] != 0 || a[2] != 0;
}

void SeriesInputEditors::AlarmModeClick(bool orMode)
{
    edit(kArmingRecord, [&](InputRecord& in) { in.AlarmMode = orMode ? 1 : 0; });
}

void SeriesInputEditors::DataComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot < 1 || slot > 3)
        return;
    edit(kArmingRecord, [&](InputRecord& in) {
        in.DataPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

void SeriesInputEditors::InpDATACBoxClick(bool checked)
{
    edit(kArmingRecord, [&](InputRecord& in) { in.DataRestoreBlocked = checked; });
}

int SeriesInputEditors::ContactIdChanged(int index, const QString& text)
{
    // -1 tells the caller nothing was stored.
    if (index < 0 || index > 11 || m_project.UpdatingFlag || currentInput(kArmingRecord) == 0)
        return -1;
    char c = ContactIdCellChar(text);
    // an object-number cell takes the edition's object characters as they come
    const QByteArray& objects = m_project.edition().objectCharacters;
    // Cells 0..3 hold the object number: when the edition lists object characters, only a nonzero
    // ASCII character from that list is taken, in place of ContactIdCellChar's result.
    if (index < 4 && !objects.isEmpty() && !text.isEmpty()) {
        const char16_t u = text.at(0).unicode();
        c = u > 0 && u < 0x80 && objects.contains(char(u)) ? char(u) : 0;
    }
    if (c == 0)
        return -1;
    edit(kArmingRecord, [&](InputRecord& in) { SetContactIdCell(in.ContactId, index, c); });
    // Returns the cell the focus moves to next.
    return NextContactIdCell(index, text);
}

void SeriesInputEditors::Clip2Click(bool checked)
{
    edit(kArmingRecord, [&](InputRecord& in) {
        in.Clip.Clip2On = checked;
        if (checked) {
            // A second event phone naming an empty entry is dropped and, when none is left, copied
            // from the first: Ev2Phone 0 with Ev1Phone 3 gives 3.
            if (in.Clip.Ev2Phone != 0 && !used(in.Clip.Ev2Phone))
                in.Clip.Ev2Phone = 0;
            if (in.Clip.Ev2Phone == 0)
                in.Clip.Ev2Phone = in.Clip.Ev1Phone;
        }
        // The second restore goes off on both check and uncheck.
        in.Clip.Res2On = false;
    });
    if (m_hooks.repaintClipGrid)
        m_hooks.repaintClipGrid();
}

// ---- DopParam234 ----

void SeriesInputEditors::ZoneTypeClick(int button)
{
    // Inputs 1..4 and buttons 0..3 only.
    const int n = currentInput(4);
    if (button < 0 || button > 3 || n == 0)
        return;
    editRecord([&](TProjectInfo& r) {
        if (n != 2) {
            r.input(n).ZoneType = quint8(button);
            return;
        }
        // Entry/exit on input 2 changes only its own zone type.
        if (button == 0) {
            r.input(2).ZoneType = 0;
            return;
        }
        // Input 2 leaves entry/exit: no walk-through zone may remain.
        if (r.input(3).ZoneType == 3)
            r.input(3).ZoneType = 2;
        // Walk-through on inputs 1 and 3 becomes 2 and on input 4 becomes 1: with input 3 at 3,
        // input 2 set to 1 leaves input 3 at 2.
        if (r.input(1).ZoneType == 3)
            r.input(1).ZoneType = 2;
        if (r.input(4).ZoneType == 3)
            r.input(4).ZoneType = 1;
        r.input(2).ZoneType = quint8(button);
        // As walk-through, input 2 has no entry time, so InputTime goes to 0.
        if (button == 3)
            r.InputTime = 0;
    });
}

void SeriesInputEditors::SwingerChanged(int count)
{
    // Clamped to 1..255, so the count fits its byte and is never 0.
    edit(4, [&](InputRecord& in) { in.SwingerCount = quint8(std::clamp(count, 1, 255)); });
}

// ---- CPanel_Mode page ----

void SeriesInputEditors::OwnModeClick()
{
    if (m_project.UpdatingFlag)
        return;
    // The mode and its presets change in one edit; the tree hooks then run under a guard so the
    // nodes they touch write nothing back.
    editRecord([&](TProjectInfo& r) {
        r.WorkMode = 0;
        PresetOwnModeInputs(r);
    });
    UpdatingGuard guard(m_project);
    TProjectInfo& r = m_project.Info;
    if (m_hooks.updateModeNodes)
        m_hooks.updateModeNodes(false);
    if (m_hooks.findTreeNodeAndEnable)
        m_hooks.findTreeNodeAndEnable(kArmingRecord, kTreeInReportNode, true);
    // The arming record's nodes are updated as though it had no report kinds.
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(kArmingRecord, 0);
    if (m_hooks.updateArmingNodes)
        m_hooks.updateArmingNodes(false);
    if (m_hooks.expandTreeForMode)
        m_hooks.expandTreeForMode(false);
    if (m_hooks.setNodeDisabledByIndex) {
        // The output nodes follow the output types the presets left.
        m_hooks.setNodeDisabledByIndex(1, r.output(1).OutputType);
        m_hooks.setNodeDisabledByIndex(2, r.output(2).OutputType);
    }
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(1, r.input(1).ReportKinds);
    // Once more last: where the arming service governs input 1's
    // additional-parameter node in every mode it has just enabled it; in own
    // mode every such node ends disabled.
    if (m_hooks.updateModeNodes)
        m_hooks.updateModeNodes(false);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void SeriesInputEditors::ControlPanelModeClick()
{
    if (m_project.UpdatingFlag)
        return;
    editRecord([&](TProjectInfo& r) {
        r.WorkMode = 1;
        PresetControlPanelInputs(r);
    });
    UpdatingGuard guard(m_project);
    TProjectInfo& r = m_project.Info;
    if (m_hooks.updateModeNodes)
        m_hooks.updateModeNodes(true);
    if (m_hooks.findTreeNodeAndEnable)
        m_hooks.findTreeNodeAndEnable(kArmingRecord, kTreeInReportNode, false);
    // In control-panel mode the arming record's nodes show its stored report kinds.
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(kArmingRecord, r.input(kArmingRecord).ReportKinds);
    if (m_hooks.updateArmingNodes)
        m_hooks.updateArmingNodes(true);
    if (m_hooks.setNodeDisabledByIndex) {
        m_hooks.setNodeDisabledByIndex(1, r.output(1).OutputType);
        m_hooks.setNodeDisabledByIndex(2, r.output(2).OutputType);
    }
    if (m_hooks.expandTreeForMode)
        m_hooks.expandTreeForMode(true);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void SeriesInputEditors::EntryTimeChanged(int tens)
{
    // Tens of seconds, 0..16: 20 is stored as 16.
    editRecord([&](TProjectInfo& r) { r.InputTime = quint8(std::clamp(tens, 0, 16)); });
}

void SeriesInputEditors::ExitTimeChanged(int tens)
{
    // At least one ten: 0 is stored as 1.
    editRecord([&](TProjectInfo& r) { r.OutputTime = quint8(std::clamp(tens, 1, 16)); });
}

int SeriesInputEditors::MinutesChanged(int minutes)
{
    editRecord([&](TProjectInfo& r) {
        r.SirenMinutes = quint8(std::clamp(minutes, 0, 10));
        // The siren never runs 0 minutes and 0 seconds: the seconds become 1. The stored seconds
        // are returned so the page can show them.
        if (r.SirenMinutes == 0 && r.SirenSeconds == 0)
            r.SirenSeconds = 1;
    });
    return m_project.Info.SirenSeconds;
}

int SeriesInputEditors::SecondsChanged(int seconds)
{
    editRecord([&](TProjectInfo& r) {
        r.SirenSeconds = quint8(std::clamp(seconds, 0, 59));
        if (r.SirenMinutes == 0 && r.SirenSeconds == 0)
            r.SirenSeconds = 1;
    });
    return m_project.Info.SirenSeconds;
}

bool SeriesInputEditors::ObjectDigitKeyAllowed(QChar key, const QByteArray& characters)
{
    // Backspace (8) always passes; any other key must be nonzero ASCII found in the given
    // characters.
    return key == QChar(8) || (key.unicode() < 0x80 && key.unicode() != 0 && characters.contains(char(key.unicode())));
}

int SeriesInputEditors::ObjectDigitChanged(int k, const QString& text)
{
    if (k < 1 || k > 4 || m_project.UpdatingFlag || text.isEmpty())
        return 0;
    const QChar ch = text.at(0);
    // Backspace passes as a key but is never stored as a digit.
    if (ch == QChar(8) || !ObjectDigitKeyAllowed(ch, m_project.edition().ecidCharacters))
        return 0;
    const char d = char(ch.unicode());
    const std::size_t i = std::size_t(k - 1);
    editRecord([&](TProjectInfo& r) {
        // The digit goes to the test object and the record-wide Contact ID object number, and all
        // four object characters are copied into every input's Contact ID so they stay the same.
        r.TestObject[i] = d;
        r.PerContactId.ObjectNo[i] = d;
        for (InputRecord& in : r.Inputs)
            for (std::size_t j = 0; j < 4; ++j)
                in.ContactId.ObjectNo[j] = r.PerContactId.ObjectNo[j];
    });
    // Moves to the next digit and stays on 4 after the last: k 2 returns 3.
    return k < 4 ? k + 1 : 4;
}

void SeriesInputEditors::ArmingMethodClick(bool byKey)
{
    if (m_project.UpdatingFlag)
        return;
    editRecord([&](TProjectInfo& r) {
        InputRecord& in1 = r.input(1);
        // By key: input 1 is disabled and gets signal 4 in control-panel mode or 0 otherwise, and
        // the arming record's signal becomes 1. Otherwise input 1 is enabled with signal 0 and no
        // report kinds, and the arming signal is 0.
        if (byKey) {
            in1.Enabled = false;
            in1.SignalType = r.WorkMode == 1 ? 4 : 0;
            r.input(kArmingRecord).SignalType = 1;
        } else {
            r.input(kArmingRecord).SignalType = 0;
            in1.Enabled = true;
            in1.SignalType = 0;
            in1.ReportKinds = 0;
        }
    });
    if (m_hooks.updateArmingNodes) {
        UpdatingGuard guard(m_project);
        // The arming nodes are updated with true when input 1 arms, false when arming is by key.
        m_hooks.updateArmingNodes(!byKey);
    }
}

void SeriesInputEditors::CbrusClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return;
    const Edition& ed = m_project.edition();
    const QByteArray& cp = ed.codePage;
    // The input words come from the fixed text slots for the chosen script; input n gets the word
    // followed by n, so input 3's texts end in 3.
    const QString alarm = SeriesText(m_texts, ed, checked ? SeriesFixedSlot::AlarmWordCyrillic
                                                           : SeriesFixedSlot::AlarmWordLatin);
    const QString restore = SeriesText(m_texts, ed, checked ? SeriesFixedSlot::RestoreWordCyrillic
                                                             : SeriesFixedSlot::RestoreWordLatin);
    editRecord([&](TProjectInfo& r) {
        InputRecord& arming = r.input(kArmingRecord);
        arming.CyrillicSms = checked ? 1 : 0;
        arming.EventText = EncodeCodePage(checked ? QStringLiteral("Постановка") : QStringLiteral("ARMED"), cp);
        arming.RestoreText = EncodeCodePage(checked ? QStringLiteral("Снятие") : QStringLiteral("DISARMED"), cp);
        // Inputs 1..4 get their event and restore texts rewritten along with the arming record's
        // words.
        for (int n = 1; n <= 4; ++n) {
            r.input(n).EventText = EncodeCodePage(alarm + QString::number(n), cp);
            r.input(n).RestoreText = EncodeCodePage(restore + QString::number(n), cp);
        }
    });
    if (m_hooks.showSelectedNodePage)
        m_hooks.showSelectedNodePage();
}

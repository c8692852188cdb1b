/*
 * Change handlers for a single input's pages: enabling, times, SMS texts, output table, extra
 * parameters, report kinds, phone combos, Contact ID and CLIP. The edit helper resolves the
 * current input from CurrentIndex1, bounded by the edition's input count, and skips the change
 * when no input is current; otherwise it passes that input's record to EditRecord. Phone
 * references are checked against the used phone-book entries and given defaults, with entries
 * created through the optional PhoneBook. When they are set, hooks repaint the tree, update input
 * nodes or jump to the phone book.
 */
#include "editors/input_editors.h"

#include "core/edition.h"
#include "core/sms_limits.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/report_priorities.h"

#include "core/code_page.h"

#include <algorithm>
#include <cstring>

namespace {

QByteArray EncodeDeviceText(const QString& text, const Edition& edition)
{
    // Device texts are stored in the edition's code page.
    return EncodeCodePage(text, edition.codePage);
}

// The characters accepted in Contact ID cells, after upper-casing.
constexpr char kContactIdChars[] = "0123456789ABCD*#";

} // namespace

InputEditors::InputEditors(Project& project, PhoneBook* phoneBook, InputEditorHooks hooks)
    : m_project(project), m_phoneBook(phoneBook), m_hooks(std::move(hooks))
{
}

int InputEditors::currentInput() const
{
    const int n = m_project.CurrentIndex1;
    const int count = std::min(m_project.edition().inputCount, kMaxInputs);
    // Inputs are numbered from 1, and 0 means no input is current. For example, index 9 on an
    // edition with 8 inputs gives 0.
    return n >= 1 && n <= count ? n : 0;
}

template <typename F>
void InputEditors::edit(F&& f)
{
    const int n = currentInput();
    if (n == 0)
        return;
    EditRecord(m_project, [&](TProjectInfo& r) { f(r.input(n)); });
}

int InputEditors::book() const
{
    return std::min(m_project.edition().phoneBookSize, kMaxPhones);
}

bool InputEditors::used(int entry) const
{
    return !m_project.Info.isPhoneEmpty(entry, book());
}

int InputEditors::lowestUsed() const
{
    for (int e = 1; e <= book(); ++e)
        if (used(e))
            return e;
    return 0;
}

void InputEditors::createEntry(int entry)
{
    if (m_phoneBook)
        m_phoneBook->EditPhoneNumber(entry, true);
}

// ---- Input page ----

void InputEditors::CompleteThreePhones(std::array<PhoneRef, 3>& refs)
{
    // References to empty entries are dropped first. The first slot is then filled from slot 2,
    // else from slot 3, else from the lowest used entry, else by creating entry 1. For example,
    // {0,0,5} with entry 5 used becomes {5,0,0}.
    for (PhoneRef& r : refs)
        if (r != 0 && !used(r))
            r = 0;
    if (refs[0] != 0)
        return;
    if (refs[1] != 0) {
        refs[0] = refs[1];
        refs[1] = 0;
    } else if (refs[2] != 0) {
        refs[0] = refs[2];
        refs[2] = 0;
    } else if (int e = lowestUsed()) {
        refs[0] = PhoneRef(e);
    } else {
        createEntry(1);
        refs[0] = 1;
    }
}

void InputEditors::CompleteClipOnEnable(ClipSettings& clip)
{
    // Invalid references are cleared. A dropped restore phone switches restore 1 off, and a
    // dropped second event phone switches CLIP2 off. Restore 2 is cleared whenever CLIP2 is off.
    if (clip.Ev1Phone != 0 && !used(clip.Ev1Phone))
        clip.Ev1Phone = 0;
    if (clip.Res1Phone != 0 && !used(clip.Res1Phone)) {
        clip.Res1Phone = 0;
        clip.Res1On = false;
    }
    if (clip.Ev2Phone != 0 && !used(clip.Ev2Phone)) {
        clip.Ev2Phone = 0;
        clip.Clip2On = false;
    }
    if (!clip.Clip2On || (clip.Res2Phone != 0 && !used(clip.Res2Phone))) {
        clip.Res2Phone = 0;
        clip.Res2On = false;
    }
    // Defaults are chosen only when the event phone is missing, or when restore 1 is on without a
    // phone.
    if (!(clip.Ev1Phone == 0 || (clip.Res1Phone == 0 && clip.Res1On)))
        return;
    std::vector<int> usedEntries;
    for (int e = 1; e <= book(); ++e)
        if (used(e))
            usedEntries.push_back(e);
    // With no used entry, entry 1 becomes the event phone, and entry 2 the restore phone when
    // restore 1 is on.
    if (usedEntries.empty()) {
        createEntry(1);
        clip.Ev1Phone = 1;
        if (clip.Res1On) {
            createEntry(2);
            clip.Res1Phone = 2;
        }
        clip.Clip2On = false;
    } else if (usedEntries.size() == 1) {
        // With one used entry, entry 1 is the event phone and the used entry is the restore phone
        // (only entry 3 used gives event 1, restore 3). If the used entry is 1 itself, entry 2 is
        // created for the restore.
        const int only = usedEntries.front();
        if (only != 1) {
            createEntry(1);
            clip.Ev1Phone = 1;
            clip.Res1Phone = PhoneRef(only);
        } else {
            createEntry(2);
            clip.Ev1Phone = 1;
            clip.Res1Phone = 2;
        }
        clip.Clip2On = false;
    }
}

void InputEditors::InputCheckClick(bool checked)
{
    if (m_project.UpdatingFlag || currentInput() == 0)
        return;
    const int n = currentInput();
    // The popup hook receives the new state before the record is written.
    if (m_hooks.setInputPopup)
        m_hooks.setInputPopup(checked);
    edit([&](InputRecord& in) {
        in.Enabled = checked;
        if (!checked)
            return;
        // Enabling gives default phones to every report kind already set on the input.
        if (in.ReportKinds & RkAlarm)
            CompleteThreePhones(in.AlarmPhones);
        if (in.ReportKinds & RkSms)
            CompleteThreePhones(in.SmsPhones);
        if (in.ReportKinds & RkClip)
            CompleteClipOnEnable(in.Clip);
        if (in.ReportKinds & RkData)
            CompleteThreePhones(in.DataPhones);
    });
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
    // The page is shown again only if the record ends with the input enabled.
    if (m_project.Info.input(n).Enabled && m_hooks.showSelectedNodePage)
        m_hooks.showSelectedNodePage();
}

void InputEditors::SetOutCBoxClick(bool checked)
{
    const int n = currentInput();
    edit([&](InputRecord& in) {
        // In work mode 1 each input keeps its own output flag. Otherwise InputAsOutput holds the
        // number of the single input used as output, and unchecking on any input clears it.
        if (m_project.Info.WorkMode == 1)
            in.UsedAsOutput = checked;
        else
            m_project.Info.InputAsOutput = checked ? quint8(n) : 0;
    });
}

void InputEditors::RButtonSignalClick(int signalType, bool checked)
{
    // Only the button that becomes checked writes; the click of the partner it unchecks is
    // ignored.
    if (!checked || signalType < 0 || signalType > 4)
        return;
    edit([&](InputRecord& in) { in.SignalType = quint8(signalType); });
}

// ---- Time page ----

quint8 InputEditors::StepTimeByte(quint8 value, StepDirection direction)
{
    // Steps stay within 1..255: Down from 1 stays 1, and Up from 255 stays 255.
    if (direction == StepDirection::Up && value < 255)
        return quint8(value + 1);
    if (direction == StepDirection::Down && value > 1)
        return quint8(value - 1);
    return value;
}

bool InputEditors::TimeFieldOfUpDown(const QString& objectName, TimeField& field)
{
    // Names are matched without regard to case.
    const QString name = objectName.toUpper();
    if (name == QLatin1String("UPDOWNREACTION"))
        field = TimeField::Response;
    else if (name == QLatin1String("UPDOWNRETURN"))
        field = TimeField::Restore;
    else if (name == QLatin1String("UPDOWNLOCKOUT"))
        field = TimeField::Lockout;
    else
        return false;
    return true;
}

quint8& InputEditors::timeField(TimeField field)
{
    // A reference into the current input's record; Response is the fallback for any other field
    // value.
    InputRecord& in = m_project.Info.input(currentInput());
    switch (field) {
    case TimeField::Restore:
        return in.RestoreTime;
    case TimeField::Lockout:
        return in.LockoutTime;
    case TimeField::Response:
        break;
    }
    return in.ResponseTime;
}

void InputEditors::UpDownChanging(TimeField field, StepDirection direction)
{
    edit([&](InputRecord&) {
        quint8& v = timeField(field);
        v = StepTimeByte(v, direction);
    });
}

bool InputEditors::WholeSecondsChanged(TimeField field, int seconds)
{
    bool forced = false;
    edit([&](InputRecord&) {
        quint8& v = timeField(field);
        // The byte holds half-seconds, with whole seconds in bits 1..7 and the half in bit 0; for
        // example, 3 s plus the half gives 3*2+1 = 7.
        const int whole = std::clamp(seconds, 0, 127);
        v = quint8(whole * 2 + (v & 1));
        // A zero time is raised to one half-second, and the page is told so that it can show the
        // forced value.
        if (v == 0) {
            v = 1;
            forced = true;
        }
    });
    return forced;
}

bool InputEditors::HalfSecondChanged(TimeField field, const QString& text)
{
    bool forced = false;
    edit([&](InputRecord&) {
        quint8& v = timeField(field);
        // Any text other than "0" sets the half, except that an empty Response field counts as no
        // half; for example, value 6 with "5" gives 7.
        bool half = text != QLatin1String("0");
        if (text.isEmpty() && field == TimeField::Response)
            half = false;
        v = quint8((v & ~1) | (half ? 1 : 0));
        if (v == 0) {
            v = 1;
            forced = true;
        }
    });
    return forced;
}

// ---- SMS_Text page ----

QStringList InputEditors::SmsTextChanged(bool restoreText, const QStringList& lines)
{
    QStringList shown = lines;
    if (m_project.UpdatingFlag || currentInput() == 0)
        return shown;
    const int width = SmsMemoLimit(m_project.edition(), restoreText ? SmsMemo::InputRestore : SmsMemo::InputEvent);
    QString kept;
    // Lines are cut so that together they hold at most the width. For example, width 20 with lines
    // of 15 and 10 characters keeps 15 and 5, and later lines are emptied. The stored text joins
    // the lines with no separator.
    for (QString& line : shown) {
        const int room = width - int(kept.size());
        if (room <= 0)
            line.clear();
        else if (line.size() > room)
            line.truncate(room);
        kept += line;
    }
    edit([&](InputRecord& in) {
        const QByteArray bytes = EncodeDeviceText(kept, m_project.edition());
        (restoreText ? in.RestoreText : in.EventText) = bytes;
    });
    return shown;
}

void InputEditors::SMSCBoxClick(bool checked)
{
    // Only input 1 has this box.
    if (currentInput() != 1)
        return;
    edit([&](InputRecord& in) { in.RestoreReportBlocked = checked; });
}

bool InputEditors::SmsKeyAllowed(int charsInMemo, QChar key, int width)
{
    // Backspace and Enter are always allowed; other keys are allowed only while the memo is below
    // the width.
    if (key == QChar(8) || key == QChar(13))
        return true;
    return charsInMemo < width;
}

bool InputEditors::ControlTextKeyAllowed(int charsInMemo, QChar key, int width)
{
    if (key == QChar(8) || key == QChar(13))
        return true;
    if (charsInMemo >= width)
        return false;
    // A control text may not start with a digit.
    return !(charsInMemo == 0 && key >= u'0' && key <= u'9');
}

// ---- OutputTable page ----

std::array<bool, 3> InputEditors::outputRows() const
{
    // Node kind 28 shows the GSM outputs and kind 6 shows the current input's outputs; other kinds
    // show no rows.
    if (m_project.CurrentNodeKind == 28)
        return m_project.Info.GsmOutputsUsed;
    if (m_project.CurrentNodeKind == 6 && currentInput() != 0)
        return m_project.Info.input(currentInput()).OutputsUsed;
    return {};
}

bool InputEditors::ToggleOutputUsed(int row)
{
    if (row < 1 || row > 3)
        return false;
    const std::size_t r = std::size_t(row - 1);
    if (m_project.CurrentNodeKind == 28) {
        // The GSM flags are toggled in place, without the edit helper, and are never reported as a
        // change.
        m_project.Info.GsmOutputsUsed[r] = !m_project.Info.GsmOutputsUsed[r];
        return false;
    }
    if (m_project.CurrentNodeKind != 6 || currentInput() == 0)
        return false;
    auto& flags = m_project.Info.input(currentInput()).OutputsUsed;
    auto any = [&] { return flags[0] || flags[1] || flags[2]; };
    const bool before = any();
    flags[r] = !flags[r];
    // True only when the input goes from no outputs to some, or back; only then is the tree
    // repainted.
    const bool changed = any() != before;
    if (changed && m_hooks.repaintTree)
        m_hooks.repaintTree();
    return changed;
}

// ---- DopParam234 page ----

void InputEditors::SwingerChanged(int count)
{
    // Counts outside 1..255 are clamped, so 0 is stored as 1.
    edit([&](InputRecord& in) { in.SwingerCount = quint8(std::clamp(count, 1, 255)); });
}

void InputEditors::ZoneTypeClick(int item)
{
    if (item < 0 || item > 3)
        return;
    edit([&](InputRecord& in) { in.ZoneType = quint8(item); });
}

// ---- InReport page ----

void InputEditors::DefaultFirstPhone(std::array<PhoneRef, 3>& refs)
{
    // A first phone that is already set is kept while any entry is used. With an empty book, entry
    // 1 is created and replaces slot 1.
    if (int e = lowestUsed()) {
        if (refs[0] == 0)
            refs[0] = PhoneRef(e);
    } else {
        createEntry(1);
        refs[0] = 1;
    }
}

void InputEditors::ClipDefaults(ClipSettings& clip, quint8 reportKinds)
{
    // References to unused entries are cleared even when CLIP is not among the kinds.
    if (clip.Ev1Phone != 0 && !used(clip.Ev1Phone))
        clip.Ev1Phone = 0;
    if (clip.Res1Phone != 0 && !used(clip.Res1Phone))
        clip.Res1Phone = 0;
    if (!(reportKinds & RkClip))
        return;
    if (!(clip.Ev1Phone == 0 || (clip.Res1On && clip.Res1Phone == 0)))
        return;
    int u1 = 0, u2 = 0, e = 0;
    // One pass finds the two lowest used entries and the lowest empty one. For example, used
    // {2,5,6} in a book of 8 gives u1=2, u2=5, e=1.
    for (int k = 1; k <= book(); ++k) {
        if (used(k)) {
            if (!u1)
                u1 = k;
            else if (!u2)
                u2 = k;
        } else if (!e) {
            e = k;
        }
    }
    auto newEntry = [&]() -> PhoneRef {
        if (e == 0)
            return 0; // a full book always has a used entry to offer
        createEntry(e);
        return PhoneRef(e);
    };
    // Without restore 1, only the event phone needs a reference.
    if (!clip.Res1On) {
        if (clip.Ev1Phone == 0) {
            if (u1)
                clip.Ev1Phone = PhoneRef(u1);
            else
                clip.Ev1Phone = newEntry();
        }
        return;
    }
    // With an empty book, entries 1 and 2 are created for the event and the restore.
    if (!u1) {
        createEntry(1);
        createEntry(2);
        clip.Ev1Phone = 1;
        clip.Res1Phone = 2;
        return;
    }
    const bool evMissing = clip.Ev1Phone == 0;
    const bool resMissing = clip.Res1Phone == 0;
    // The event and the restore get different entries. The missing restore takes the lowest used
    // entry unless the event holds it, then the second used entry, else a new one; event 2 with
    // {2,5} used gives restore 5.
    if (resMissing && !evMissing) {
        if (u1 != clip.Ev1Phone)
            clip.Res1Phone = PhoneRef(u1);
        else if (u2)
            clip.Res1Phone = PhoneRef(u2);
        else
            clip.Res1Phone = newEntry();
    } else if (evMissing && !resMissing) {
        if (u1 != clip.Res1Phone)
            clip.Ev1Phone = PhoneRef(u1);
        else if (u2)
            clip.Ev1Phone = PhoneRef(u2);
        else
            clip.Ev1Phone = newEntry();
    } else if (evMissing && resMissing) {
        // When both are missing, the lowest used entry becomes the event, and the next used entry
        // (or a new one) becomes the restore.
        clip.Ev1Phone = PhoneRef(u1);
        clip.Res1Phone = u2 ? PhoneRef(u2) : newEntry();
    }
}

void InputEditors::ReportBoxClick(ReportBox box, bool checked)
{
    if (m_project.UpdatingFlag || currentInput() == 0)
        return;
    const int n = currentInput();
    edit([&](InputRecord& in) {
        auto removeUnlessLast = [&](quint8 kind) {
            // Unchecking the sole remaining kind leaves it set.
            if (in.ReportKinds != kind)
                in.ReportKinds &= quint8(~kind);
        };
        switch (box) {
        case ReportBox::Data:
        case ReportBox::Dtmf:
            if (checked) {
                // DATA and DTMF share the RkData bit, and DataDtmf tells which one is meant;
                // checking DTMF leaves the data phones unchanged.
                if (box == ReportBox::Data) {
                    DefaultFirstPhone(in.DataPhones);
                    in.DataDtmf = false;
                } else {
                    in.DataDtmf = true;
                }
                in.ReportKinds |= RkData;
            } else {
                removeUnlessLast(RkData);
            }
            break;
        case ReportBox::Clip:
            // Switching CLIP on or off drops the second call; unchecking the
            // only kind left keeps everything as it was.
            if (checked || in.ReportKinds != RkClip) {
                if (checked)
                    in.ReportKinds |= RkClip;
                else
                    in.ReportKinds &= quint8(~RkClip);
                in.Clip.Clip2On = false;
                in.Clip.Res2On = false;
            }
            ClipDefaults(in.Clip, in.ReportKinds);
            break;
        case ReportBox::Alarm:
            if (checked) {
                DefaultFirstPhone(in.AlarmPhones);
                in.ReportKinds |= RkAlarm;
            } else {
                removeUnlessLast(RkAlarm);
            }
            break;
        case ReportBox::Sms:
            // The image knows the SMS kind by its phones: it takes its first
            // phone at once, as ALARM and DATA do, so that it is not lost
            // when the project is saved before the SMS page was shown.
            if (checked) {
                DefaultFirstPhone(in.SmsPhones);
                in.ReportKinds |= RkSms;
            } else {
                removeUnlessLast(RkSms);
            }
            break;
        }
    });
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(n, m_project.Info.input(n).ReportKinds);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void InputEditors::ClipModeClick(bool orMode)
{
    edit([&](InputRecord& in) { in.ClipMode = orMode ? 1 : 0; });
}

void InputEditors::PriorityBoxClick(int row, int priority)
{
    edit([&](InputRecord& in) { SwapReportPriority(in.Priorities, row, priority); });
}

// ---- Phone combos ----

void InputEditors::SmsComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot < 1 || slot > 3)
        return;
    edit([&](InputRecord& in) {
        in.SmsPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

bool InputEditors::AlarmComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot >= 1 && slot <= 3) {
        edit([&](InputRecord& in) {
            in.AlarmPhones[std::size_t(slot - 1)] =
                slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
        });
    }
    if (currentInput() == 0)
        return false;
    const auto& a = m_project.Info.input(currentInput()).AlarmPhones;
    // Reports whether phone 2 or 3 is set for the current input, as stored after the write; false
    // when no input is current.
    return a[1] != 0 || a[2] != 0;
}

void InputEditors::DataComboChanged(int slot, const PhoneChoiceList& list, int item)
{
    // Only slots 1 and 2 are written.
    if (slot < 1 || slot > 2) // the third DATA phone is not editable
        return;
    edit([&](InputRecord& in) {
        in.DataPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

bool InputEditors::PhoneComboEnter(const PhoneChoiceList& list)
{
    if (!list.isEmpty())
        return false;
    if (m_hooks.selectPhoneBookNode)
        m_hooks.selectPhoneBookNode();
    return true;
}

// ---- ALARM_Set / DATA_Set / CLIP_Set ----

void InputEditors::AlarmModeClick(bool orMode)
{
    edit([&](InputRecord& in) { in.AlarmMode = orMode ? 1 : 0; });
}

void InputEditors::InpDATACBoxClick(bool checked)
{
    edit([&](InputRecord& in) { in.DataRestoreBlocked = checked; });
}

char ContactIdCellChar(const QString& text)
{
    // An empty cell counts as '0'; a return of 0 marks a refused character.
    if (text.isEmpty())
        return '0';
    const QChar q = text.at(0).toUpper();
    const char l = q.toLatin1();
    // The device packs these characters as digits; others are refused.
    if (q.unicode() > 0x7f || l == 0 || !std::strchr(kContactIdChars, l))
        return 0;
    return l;
}

void SetContactIdCell(ContactIdCode& id, int index, char c)
{
    // The 12 cells are laid out as 0..3 for the object number, 4..6 for the event code, 7..9 for
    // the zone and 10..11 for the partition.
    if (index < 0 || index > 11)
        return;
    if (index < 4)
        id.ObjectNo[std::size_t(index)] = c;
    else if (index < 7)
        id.EventCode[std::size_t(index - 4)] = c;
    else if (index < 10)
        id.Zone[std::size_t(index - 7)] = c;
    else
        id.Partition[std::size_t(index - 10)] = c;
}

char ContactIdCell(const ContactIdCode& id, int index)
{
    if (index < 0 || index > 11)
        return 0;
    if (index < 4)
        return id.ObjectNo[std::size_t(index)];
    if (index < 7)
        return id.EventCode[std::size_t(index - 4)];
    if (index < 10)
        return id.Zone[std::size_t(index - 7)];
    return id.Partition[std::size_t(index - 10)];
}

int InputEditors::ContactIdChanged(int index, const QString& text)
{
    if (index < 0 || index > 11 || m_project.UpdatingFlag || currentInput() == 0)
        return -1;
    const char c = ContactIdCellChar(text);
    // A refused character writes nothing and moves no focus.
    if (c == 0)
        return -1;
    edit([&](InputRecord& in) { SetContactIdCell(in.ContactId, index, c); });
    return NextContactIdCell(index, text);
}

void InputEditors::Clip2Click(bool checked)
{
    edit([&](InputRecord& in) {
        // Checking always gives an empty second event phone the first call's event phone, and
        // restore 2 is switched off whether the box is checked or unchecked.
        in.Clip.Clip2On = checked;
        if (checked) {
            if (in.Clip.Ev2Phone != 0 && !used(in.Clip.Ev2Phone))
                in.Clip.Ev2Phone = 0;
            if (in.Clip.Ev2Phone == 0)
                in.Clip.Ev2Phone = in.Clip.Ev1Phone;
        }
        in.Clip.Res2On = false;
    });
    if (m_hooks.repaintClipGrid)
        m_hooks.repaintClipGrid();
}

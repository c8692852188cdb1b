/*
 * Turns the device pages' widget edits into project changes. Record fields go through EditRecord
 * by way of edit(); print information goes through editPrint(), which skips while UpdatingFlag is
 * set and marks the project modified only when the edition asks for it and the value really
 * changed. Texts are limited and encoded in the edition's code page before they are stored.
 * Several handlers return what the widget should show next, and the mode handlers then tell the
 * tree, when there is one, which nodes to enable.
 */
#include "editors/device_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/tree_updates.h"

#include <algorithm>

namespace {

// At most four inputs are handled here, whatever the edition's count; a negative count gives zero.
int InputsOf(const Edition& edition)
{
    return std::clamp(edition.inputCount, 0, std::min(4, kMaxInputs));
}

} // namespace

void PresetControlPanelInputs(TProjectInfo& record, const Edition& edition)
{
    const int count = InputsOf(edition);
    for (int n = 1; n <= count; ++n) {
        InputRecord& in = record.input(n);
        in.UsedAsOutput = false;
        in.ResponseTime = 2;
        in.RestoreTime = 2;
        in.LockoutTime = 2;
    }
    // Only input 1 is enabled with signal type 0; the other inputs keep their Enabled and
    // SignalType.
    if (count >= 1) {
        record.input(1).Enabled = true;
        record.input(1).SignalType = 0;
    }
}

// The first character is kept whatever it is, so a leading "+" survives, and only digits follow
// it: "+12 34-5" becomes "+12345". A text shorter than two characters is returned as it is.
QString CleanSmsCentre(const QString& text)
{
    if (text.size() < 2)
        return text;
    QString out(text.front());
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] >= u'0' && text[i] <= u'9')
            out += text[i];
    return out;
}

QString LimitPrintText(const QString& text, int limit)
{
    return text.size() > limit ? text.left(limit) : text;
}

// The limit covers all lines together, and no line is dropped. With a limit of 10, lines "abcdef",
// "ghijkl" and "x" become "abcdef", "ghij" and "".
QStringList LimitCommentLines(const QStringList& lines, int limit)
{
    QStringList out;
    int kept = 0;
    for (const QString& line : lines) {
        const int room = std::max(0, limit - kept);
        const QString k = line.left(room);
        kept += int(k.size());
        out << k;
    }
    return out;
}

QStringList CommentLines(const QString& comment)
{
    QStringList lines = comment.split(QChar(13));
    // a comment ends in a carriage return: no empty line after it
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

DeviceEditors::DeviceEditors(Project& project, TreeUpdates* tree) : m_project(project), m_tree(tree) {}

template <typename F>
void DeviceEditors::edit(F&& f)
{
    EditRecord(m_project, std::forward<F>(f));
}

template <typename F>
void DeviceEditors::editPrint(F&& f)
{
    // Edits that arrive while the project is being filled are ignored.
    if (m_project.UpdatingFlag)
        return;
    const TDopPrintInfo before = m_project.PrintInfo;
    {
        UpdatingGuard guard(m_project);
        f(m_project.PrintInfo);
    }
    // the print information is saved with the project
    if (m_project.edition().sheets.printEditsMarkModified && m_project.PrintInfo != before)
        m_project.setModified(true);
}

// ---- Pin, SMSCentre ----

void DeviceEditors::EditPinChanged(const QString& text)
{
    const QByteArray typed = EncodeCodePage(text.left(4), m_project.edition().codePage);
    edit([&](TProjectInfo& r) { r.SimPin.assign(typed, '0'); });
}

void DeviceEditors::EditSMSCentreChanged(const QString& text)
{
    const QByteArray number = EncodeCodePage(CleanSmsCentre(text), m_project.edition().codePage);
    edit([&](TProjectInfo& r) { r.SmsCentre = number; });
}

// ---- print information ----

QString DeviceEditors::Edit2Change(const QString& text)
{
    const QString shown = LimitPrintText(text);
    // The stored serial number is trimmed, but the widget gets back the limited text untrimmed.
    const QByteArray value = EncodeCodePage(shown.trimmed(), m_project.edition().codePage);
    editPrint([&](TDopPrintInfo& p) { p.SerialNo = value; });
    return shown;
}

QString DeviceEditors::Edit3Change(const QString& text)
{
    const QString shown = LimitPrintText(text);
    const QByteArray value = EncodeCodePage(shown, m_project.edition().codePage);
    editPrint([&](TDopPrintInfo& p) { p.PowerSupply.OtherText = value; });
    return shown;
}

QString DeviceEditors::Edit4Change(const QString& text)
{
    const QString shown = LimitPrintText(text);
    const QByteArray value = EncodeCodePage(shown, m_project.edition().codePage);
    editPrint([&](TDopPrintInfo& p) { p.SimRegNo = value; });
    return shown;
}

QString DeviceEditors::PowerSupplyClick(int kind)
{
    if (kind < 0 || kind > 2)
        return {};
    editPrint([&](TDopPrintInfo& p) { p.PowerSupply.Kind = quint8(kind); });
    // The kind is read back after the edit, so when editPrint skipped, the kind already stored
    // decides whether the other-text is returned.
    if (m_project.PrintInfo.PowerSupply.Kind != 2)
        return {};
    return DecodeCodePage(m_project.PrintInfo.PowerSupply.OtherText, m_project.edition().codePage);
}

void DeviceEditors::EditLetCh1Changed(const QString& text)
{
    const QByteArray value = EncodeCodePage(text, m_project.edition().codePage);
    editPrint([&](TDopPrintInfo& p) { p.SimPhone = value; });
}

void DeviceEditors::EditLetCh2Changed(const QString& text)
{
    const QByteArray value = EncodeCodePage(text, m_project.edition().codePage);
    editPrint([&](TDopPrintInfo& p) { p.FirmwareVersion = value; });
}

QStringList DeviceEditors::Memo4Change(const QStringList& lines)
{
    const QStringList kept = LimitCommentLines(lines);
    QString comment;
    for (const QString& l : kept)
        comment += l + QChar(13);
    const QByteArray value = EncodeCodePage(comment, m_project.edition().codePage);
    bool changed = false;
    editPrint([&](TDopPrintInfo& p) {
        changed = p.Comment != value;
        p.Comment = value;
    });
    // where the project file keeps the comment, its edit is a change to save
    if (changed && m_project.edition().report.commentMarksModified)
        m_project.setModified(true);
    return kept;
}

// ---- CROW Adapter ----

int DeviceEditors::CRObjChanged(int index, const QString& text)
{
    if (index < 0 || index > 3)
        return -1;
    // An empty field stores '0'; otherwise the first character is upper-cased.
    const char c = text.isEmpty() ? '0' : text.front().toUpper().toLatin1();
    bool ran = false;
    edit([&](TProjectInfo& r) {
        r.CrowObject[std::size_t(index)] = c;
        ran = true;
    });
    // The result is the next field to focus after a character was typed into field 0, 1 or 2. It
    // is -1 for the last field, for an emptied field, or when the edit did not run.
    return ran && !text.isEmpty() && index < 3 ? index + 1 : -1;
}

void DeviceEditors::CrowPhonCBChange(const PhoneChoiceList& list, int item)
{
    const PhoneRef ref = list.firstComboRef(item);
    if (ref == 0)
        return; // "Not Present" of an empty list, or an item the list lacks
    edit([&](TProjectInfo& r) { r.CrowPhones[0] = ref; });
}

bool DeviceEditors::CrowPhoneLaterChange(int slot, const PhoneChoiceList& list, int item)
{
    if (slot != 2 && slot != 3)
        return false;
    // An item of 0 or below stores reference 0 and turns the slot's flag off. Slot 2 lands in
    // CrowPhones[1] and slot 3 in CrowPhones[2].
    const PhoneRef ref = item > 0 ? list.laterComboRef(item) : PhoneRef(0);
    const bool on = ref != 0;
    bool ran = false;
    edit([&](TProjectInfo& r) {
        ran = true;
        r.CrowPhones[std::size_t(slot - 1)] = ref;
        (slot == 2 ? r.CrowPhone2On : r.CrowPhone3On) = on;
    });
    if (!ran)
        return m_project.Info.CrowPhone2On || m_project.Info.CrowPhone3On;
    return on;
}

void DeviceEditors::CrowModeClick(bool orMode)
{
    edit([&](TProjectInfo& r) { r.CrowMode = orMode ? 1 : 0; });
}

// ---- CPanel_Mode ----

void DeviceEditors::TRVModeRButtonClick()
{
    const int count = InputsOf(m_project.edition());
    bool ran = false;
    edit([&](TProjectInfo& r) {
        ran = true;
        r.WorkMode = 0;
        for (int n = 1; n <= count; ++n)
            r.input(n).UsedAsOutput = false;
    });
    // The tree is told only when the record really changed mode.
    if (ran && m_tree)
        m_tree->UpdateModeNodes(false);
}

void DeviceEditors::CPModeRButtonClick()
{
    bool ran = false;
    edit([&](TProjectInfo& r) {
        ran = true;
        r.WorkMode = 1;
        PresetControlPanelInputs(r, m_project.edition());
    });
    if (ran && m_tree)
        m_tree->UpdateModeNodes(true);
}

void DeviceEditors::ENUmInTimeChanged(int number)
{
    // The value is clamped to a byte: 300 is stored as 255 and -5 as 0.
    edit([&](TProjectInfo& r) { r.InputTime = quint8(std::clamp(number, 0, 255)); });
}

void DeviceEditors::ENUmOutTimeChanged(int number)
{
    edit([&](TProjectInfo& r) { r.OutputTime = quint8(std::clamp(number, 0, 255)); });
}

SirenTime DeviceEditors::EditMinCPChanged(int number)
{
    edit([&](TProjectInfo& r) {
        r.SirenMinutes = quint8(std::clamp(number, 0, 255));
        // The siren time is never zero: 0 minutes with 0 seconds becomes 0 minutes 1 second.
        if (r.SirenMinutes == 0 && r.SirenSeconds == 0)
            r.SirenSeconds = 1;
    });
    // The pair is read back from the record so the widgets show any value the edit corrected.
    return {m_project.Info.SirenMinutes, m_project.Info.SirenSeconds};
}

SirenTime DeviceEditors::EditSecCPChanged(int number)
{
    edit([&](TProjectInfo& r) {
        r.SirenSeconds = quint8(std::clamp(number, 0, 255));
        if (r.SirenSeconds == 0 && r.SirenMinutes == 0)
            r.SirenSeconds = 1;
    });
    return {m_project.Info.SirenMinutes, m_project.Info.SirenSeconds};
}

void DeviceEditors::STimeCBoxClick(bool checked)
{
    edit([&](TProjectInfo& r) { r.SirenOn = checked; });
}

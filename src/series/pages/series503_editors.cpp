/*
 * Applies page edits to a 503 project record. Free functions preset inputs and outputs for the two
 * working modes and set zone types. Series503Editors wraps a series editor that shares its hooks.
 * It routes mode buttons, zone type, report boxes and memo text into the record through
 * EditRecord, then refreshes tree nodes through whichever hooks are set. Most handlers do nothing
 * while the project's UpdatingFlag is set.
 */
#include "series/pages/series503_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/project.h"
#include "series/series_sms_text.h"

#include <algorithm>

namespace fw503 {

namespace {

constexpr int kInputs = 4;
constexpr int kSmsWidth = 20;

} // namespace

void PresetControlPanelInputs(TProjectInfo& r)
{
    for (int n = 1; n <= kInputs; ++n) {
        InputRecord& in = r.input(n);
        // Inputs 1 and 2 get 2 for their response, restore and lockout times, and inputs 3 and 4
        // get 4.
        const quint8 time = n <= 2 ? 2 : 4;
        in.UsedAsOutput = false;
        in.ResponseTime = in.RestoreTime = in.LockoutTime = time;
    }
    r.input(1).Enabled = true;
    r.input(1).SignalType = 0;
}

void PresetOwnMode(TProjectInfo& r)
{
    for (int n = 1; n <= kInputs; ++n)
        r.input(n).UsedAsOutput = false;
    r.output(1).OutputType = 0;
    r.output(2).OutputType = 0;
    InputRecord& in1 = r.input(1);
    // Own mode switches input 1 off with no report kinds and signal type 1, the reverse of the
    // control-panel preset.
    in1.Enabled = false;
    in1.ReportKinds = 0;
    in1.SignalType = 1;
}

void SetZoneType(TProjectInfo& r, int n, int button)
{
    // Only inputs 2..4 and buttons 0..3 change anything.
    if (button < 0 || button > 3 || n < 2 || n > kInputs)
        return;
    // Giving input 2 a nonzero type demotes a type 3 on input 3 to 2 and on input 4 to 1. Type 3
    // for input 2 also zeroes InputTime.
    if (n == 2 && button != 0) {
        if (r.input(3).ZoneType == 3)
            r.input(3).ZoneType = 2;
        if (r.input(4).ZoneType == 3)
            r.input(4).ZoneType = 1;
        if (button == 3)
            r.InputTime = 0;
    }
    r.input(n).ZoneType = quint8(button);
}

bool InputPanelsLocked(const TProjectInfo& r, int n)
{
    // Locked only for input 1 in working mode 1, the mode that CPModeRButtonClick sets.
    return n == 1 && r.WorkMode == 1;
}

Series503Editors::Series503Editors(Project& project, const TLanguageText& texts, PhoneBook* phoneBook)
    : m_project(project), m_series(project, texts, phoneBook)
{
}

void Series503Editors::setHooks(const SeriesInputHooks& hooks)
{
    m_hooks = hooks;
    m_series.setHooks(hooks);
}

int Series503Editors::currentInput() const
{
    const int n = m_project.CurrentIndex1;
    // 0 stands for no input when the current index is outside 1..4.
    return n >= 1 && n <= kInputs ? n : 0;
}

template <typename F>
bool Series503Editors::editRecord(F&& f)
{
    return EditRecord(m_project, std::forward<F>(f));
}

void Series503Editors::TRVModeRButtonClick()
{
    if (m_project.UpdatingFlag)
        return;
    editRecord([](TProjectInfo& r) {
        r.WorkMode = 0;
        PresetOwnMode(r);
    });
    // The tree refresh reads the edited record, and each hook is skipped when it is unset.
    UpdatingGuard guard(m_project);
    const TProjectInfo& r = m_project.Info;
    if (m_hooks.updateModeNodes)
        m_hooks.updateModeNodes(false);
    if (m_hooks.setNodeDisabledByIndex) {
        m_hooks.setNodeDisabledByIndex(1, r.output(1).OutputType);
        m_hooks.setNodeDisabledByIndex(2, r.output(2).OutputType);
    }
    if (m_hooks.updateInputNodes)
        m_hooks.updateInputNodes(1, r.input(1).ReportKinds);
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void Series503Editors::CPModeRButtonClick()
{
    if (m_project.UpdatingFlag)
        return;
    editRecord([](TProjectInfo& r) {
        r.WorkMode = 1;
        PresetControlPanelInputs(r);
        r.output(1).OutputType = 3;
        r.output(2).OutputType = 3;
    });
    UpdatingGuard guard(m_project);
    const TProjectInfo& r = m_project.Info;
    if (m_hooks.updateModeNodes)
        m_hooks.updateModeNodes(true);
    if (m_hooks.setNodeDisabledByIndex) {
        m_hooks.setNodeDisabledByIndex(1, r.output(1).OutputType);
        m_hooks.setNodeDisabledByIndex(2, r.output(2).OutputType);
    }
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void Series503Editors::typezoneclick(int button)
{
    const int n = currentInput();
    // Zone types exist only for inputs 2..4, so 0 and 1 are ignored.
    if (n < 2)
        return;
    editRecord([&](TProjectInfo& r) { SetZoneType(r, n, button); });
}

void Series503Editors::ReportCButtonClick(ReportBox box, bool checked)
{
    const int n = currentInput();
    if (m_project.UpdatingFlag || n == 0)
        return;
    // Checking a kind goes to the series editor unchanged.
    if (checked) {
        m_series.ReportBoxClick(box, true);
        return;
    }
    // The series box clears the references of a kind it turns off (and
    // switches an input left without a kind off by the edition's rule);
    // here the references stay, so that checking the kind again brings its
    // phones back.
    const InputRecord kept = m_project.Info.input(n);
    m_series.ReportBoxClick(box, false);
    InputRecord& in = m_project.Info.input(n);
    switch (box) {
    case ReportBox::Data:
        in.DataPhones[0] = kept.DataPhones[0];
        in.DataPhones[1] = kept.DataPhones[1];
        break;
    case ReportBox::Clip:
        in.Clip.Ev1Phone = kept.Clip.Ev1Phone;
        in.Clip.Res1Phone = kept.Clip.Res1Phone;
        in.Clip.Ev2Phone = kept.Clip.Ev2Phone;
        in.Clip.Res2Phone = kept.Clip.Res2Phone;
        break;
    case ReportBox::Alarm:
        in.AlarmPhones = kept.AlarmPhones;
        break;
    case ReportBox::Sms:
        in.SmsPhones = kept.SmsPhones;
        break;
    case ReportBox::Dtmf:
        break;
    }
    // With the references back, the record differs from before only by what else the box changed,
    // such as the kind bit. Only then is the project marked modified.
    if (!(in == kept))
        m_project.setModified(true);
}

QStringList Series503Editors::MemoChange(bool restoreText, const QStringList& lines)
{
    QStringList shown = lines;
    const int n = currentInput();
    if (m_project.UpdatingFlag || n == 0)
        return shown;
    const QByteArray& codePage = m_project.edition().codePage;
    // The text is kept with width 20 in the edition's code page, then stored, encoded in that
    // page, as the restore or event text.
    const QString kept = KeepAnySmsText(shown, kSmsWidth, codePage);
    editRecord([&](TProjectInfo& r) {
        InputRecord& in = r.input(n);
        (restoreText ? in.RestoreText : in.EventText) = EncodeCodePage(kept, codePage);
    });
    return shown;
}

} // namespace fw503

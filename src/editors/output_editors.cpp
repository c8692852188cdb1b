/*
 * Writes the user's changes on the output pages and the power-supply test pages into the project
 * record. Each output handler first resolves its output through currentOutput, then changes the
 * record only inside edit, and afterwards calls the view hooks it needs. Switch times are kept in
 * half seconds (1..255). SMS texts are cut to the edition's memo limit and encoded in its code
 * page. completeVoltPhones keeps the voltage-report phone references pointing at used entries.
 */
#include "editors/output_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/sms_limits.h"
#include "core/phone_book.h"
#include "core/project.h"

#include <algorithm>

// The limit counts characters across all lines together, and line breaks are not stored. With
// limit 10 and lines "abcdef", "ghijkl", the first line stays whole, the second becomes "ghij" and
// the stored text is "abcdefghij"; any further lines become empty.
QString CutSmsText(QStringList& lines, int limit)
{
    int count = 0;
    QString stored;
    for (QString& line : lines) {
        QString kept;
        for (QChar ch : line) {
            if (count < limit)
                kept += ch;
            ++count;
        }
        if (kept != line)
            line = kept;
        stored += kept;
    }
    // Whatever the limit, the stored text is at most 255 characters.
    return stored.left(255);
}

OutputEditors::OutputEditors(Project& project, PhoneBook* phoneBook, OutputEditorHooks hooks)
    : m_project(project), m_phoneBook(phoneBook), m_hooks(std::move(hooks))
{
}

int OutputEditors::currentOutput() const
{
    const int n = m_project.CurrentIndex2;
    return n >= 1 && n <= std::min(m_project.edition().outputCount, kMaxOutputs) ? n : 0;
}

template <typename F>
void OutputEditors::edit(F&& f)
{
    EditRecord(m_project, std::forward<F>(f));
}

bool OutputEditors::used(int entry) const
{
    return !m_project.Info.isPhoneEmpty(entry, m_project.edition().phoneBookSize);
}

void OutputEditors::StartStateClick(quint8 state)
{
    const int n = currentOutput();
    // Clicking the state already stored changes nothing and does not repaint the tree.
    if (n == 0 || m_project.UpdatingFlag || m_project.Info.output(n).StartState == state)
        return;
    edit([&](TProjectInfo& r) { r.output(n).StartState = state; });
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

void OutputEditors::OutputTypeClick(quint8 type)
{
    const int n = currentOutput();
    if (n == 0 || m_project.UpdatingFlag)
        return;
    edit([&](TProjectInfo& r) { r.output(n).OutputType = type; });
    if (m_hooks.setNodeDisabledByIndex)
        m_hooks.setNodeDisabledByIndex(n, type);
    m_project.setModified(true);
}

bool OutputEditors::StepSwitchTime(int direction, QString* whole, QString* half)
{
    const int n = currentOutput();
    if (n == 0 || m_project.UpdatingFlag)
        return false;
    // A step moves SwitchTime by one half second within 1..255, so 0,5 s is the shortest time and
    // 127,5 s the longest.
    edit([&](TProjectInfo& r) {
        qint16& t = r.output(n).SwitchTime;
        if (direction > 0 && t < 255)
            ++t;
        else if (direction < 0 && t > 1)
            --t;
    });
    // Example: 7 half seconds show as whole "3" and half digit "5", that is 3,5 s.
    const quint16 t = quint16(m_project.Info.output(n).SwitchTime);
    if (whole)
        *whole = QString::number(t >> 1);
    if (half)
        *half = (t & 1) ? QStringLiteral("5") : QStringLiteral("0");
    return true;
}

bool OutputEditors::WholeSecondsChanged(int seconds)
{
    const int n = currentOutput();
    bool becameHalf = false;
    if (n == 0)
        return false;
    edit([&](TProjectInfo& r) {
        qint16& t = r.output(n).SwitchTime;
        // The old half-second bit is kept: with 2,5 s stored (5) and 3 typed, the value becomes
        // 3*2+1 = 7. A total of 0 is raised to 1, the 0,5 s minimum, and the caller is told.
        t = qint16(std::clamp(seconds, 0, 127) * 2 + (t & 1));
        if (t == 0) {
            t = 1;
            becameHalf = true;
        }
    });
    return becameHalf;
}

bool OutputEditors::HalfSecondChanged(const QString& text)
{
    const int n = currentOutput();
    bool becameHalf = false;
    if (n == 0)
        return false;
    edit([&](TProjectInfo& r) {
        qint16& t = r.output(n).SwitchTime;
        // Any text other than empty or "0" sets the half second and the whole seconds stay. So 3 s
        // (6) with "5" becomes 7, and 0 s with "0" gives 0, which is raised to 1.
        const int halfBit = !text.isEmpty() && text != QStringLiteral("0");
        t = qint16((quint16(t) >> 1) * 2 + halfBit);
        if (t == 0) {
            t = 1;
            becameHalf = true;
        }
    });
    return becameHalf;
}

QStringList OutputEditors::OutputTextChanged(OutputText which, const QStringList& lines)
{
    QStringList shown = lines;
    const int n = currentOutput();
    if (n == 0 || m_project.UpdatingFlag)
        return shown;
    const int limit = SmsMemoLimit(m_project.edition(), which == OutputText::Control ? SmsMemo::OutputControl
                                                        : which == OutputText::Query     ? SmsMemo::OutputQuery
                                                        : which == OutputText::Enabled   ? SmsMemo::OutputEnabled
                                                                                         : SmsMemo::OutputDisabled);
    const QString text = CutSmsText(shown, limit);
    edit([&](TProjectInfo& r) {
        OutputRecord& o = r.output(n);
        QByteArray& field = which == OutputText::Control ? o.ControlText
            : which == OutputText::Query                 ? o.QueryText
            : which == OutputText::Enabled               ? o.EnabledAnswer
                                                         : o.DisabledAnswer;
        field = EncodeCodePage(text, m_project.edition().codePage);
    });
    return shown;
}

void OutputEditors::completeVoltPhones(std::array<PhoneRef, 3>& refs, bool clearThird)
{
    // References in slots 1 and 2 to empty entries are dropped, and then a lone second reference
    // moves to slot 1. Example: {0, 4, 7} with entry 4 used and clearThird gives {4, 0, 0}.
    for (int s = 0; s < 2; ++s)
        if (refs[std::size_t(s)] != 0 && !used(refs[std::size_t(s)]))
            refs[std::size_t(s)] = 0;
    if (clearThird)
        refs[2] = 0;
    if (refs[0] == 0 && refs[1] != 0) {
        refs[0] = refs[1];
        refs[1] = 0;
    }
    if (refs[0] != 0)
        return;
    // With no reference left, the lowest used entry becomes the first phone. With none used, entry
    // 1 is opened in the phone dialog when a phone book is set, and it is referenced either way.
    const int book = std::min(m_project.edition().phoneBookSize, kMaxPhones);
    for (int e = 1; e <= book; ++e) {
        if (used(e)) {
            refs[0] = PhoneRef(e);
            return;
        }
    }
    if (m_phoneBook)
        m_phoneBook->EditPhoneNumber(1, true);
    refs[0] = 1;
}

void OutputEditors::EnableTestClick(bool dc, bool checked)
{
    if (m_project.UpdatingFlag)
        return;
    edit([&](TProjectInfo& r) {
        (dc ? r.VoltDcTestOn : r.VoltAcTestOn) = checked;
        // Turning both tests off leaves the phone lists alone. Turning one on completes the lists
        // of the kinds already chosen and clears their third slot.
        if (!r.VoltDcTestOn && !r.VoltAcTestOn)
            return;
        if (r.VoltReportKinds & RkSms)
            completeVoltPhones(r.VoltSmsPhones, true);
        if (r.VoltReportKinds & RkData)
            completeVoltPhones(r.VoltDataPhones, true);
    });
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

bool OutputEditors::VoltReportKindClick(quint8 kind, bool checked)
{
    if (m_project.UpdatingFlag)
        return checked;
    bool state = checked;
    const bool switchesTest = m_project.edition().sheets.reportKindsSwitchTest;
    edit([&](TProjectInfo& r) {
        auto& refs = kind == RkData ? r.VoltDataPhones : r.VoltSmsPhones;
        if (checked) {
            r.VoltReportKinds |= kind;
            if (switchesTest)
                r.VoltDcTestOn = true;
        } else if (switchesTest) {
            // unchecking the last kind switches both tests off
            if (r.VoltReportKinds == kind)
                r.VoltAcTestOn = r.VoltDcTestOn = false;
            // With the test-switch rule, unchecking clears the kind and both phone slots. When it
            // was the only kind, the AC and DC tests go off as well.
            r.VoltReportKinds &= quint8(~kind);
            refs[0] = refs[1] = 0;
        } else if (r.VoltReportKinds == kind) {
            // Without that rule, unchecking the sole kind (a mask equal to the kind) is refused:
            // the box comes back checked and its phones are still completed.
            state = true; // the last kind stays chosen
        } else {
            r.VoltReportKinds &= quint8(~kind);
        }
        if (state)
            completeVoltPhones(refs, false);
    });
    if (m_hooks.updateVoltageReportNodes)
        m_hooks.updateVoltageReportNodes();
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
    return state;
}

void OutputEditors::VoltRestoreOffClick(bool data, bool ac, bool checked)
{
    edit([&](TProjectInfo& r) {
        if (data)
            (ac ? r.VoltAcDataRestoreOff : r.VoltDcDataRestoreOff) = checked;
        else
            (ac ? r.VoltAcSmsRestoreOff : r.VoltDcSmsRestoreOff) = checked;
    });
}

void OutputEditors::VoltPhoneChanged(bool data, int slot, const PhoneChoiceList& list, int item)
{
    // The voltage reports have only slots 1 and 2; any other slot is ignored.
    if (slot < 1 || slot > 2)
        return;
    edit([&](TProjectInfo& r) {
        auto& refs = data ? r.VoltDataPhones : r.VoltSmsPhones;
        refs[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

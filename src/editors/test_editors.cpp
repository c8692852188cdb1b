/*
 * Applies edits from the test pages to the project record through edit, which passes the change to
 * EditRecord. Where a handler depends on the shown test, isTest checks that both current indices
 * equal 1 (GSM monitor) or 2 (periodic). Report-kind and test-switch handlers also keep phone
 * references pointing at used phone-book entries. When none is used, they point the reference at
 * entry 1 and ask the phone book, if one is set, to create it. View updates afterwards go through
 * the hooks, and each hook is called only when it is set.
 */
#include "editors/test_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/sms_limits.h"
#include "core/phone_book.h"
#include "core/phone_choices.h"
#include "core/project.h"
#include "editors/input_editors.h"

#include <algorithm>
#include <cstring>

namespace {

// The characters the device packs into a Contact ID digit.
constexpr char kContactIdChars[] = "0123456789ABCD*#";

} // namespace

// The limit counts kept characters across all lines, not per line. For example, with limit 20 and
// lines holding 15 and 10 allowed characters, the first line is kept whole and the second is cut
// to 5. The returned text joins the kept parts with no line breaks.
QString GsmFilterText(QStringList& lines, int limit)
{
    static const QString kAllowed = QStringLiteral(
        " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@$!#%&'()*+,-./:;<=>?\"{");
    int kept = 0;
    QString stored;
    for (QString& line : lines) {
        QString part;
        for (QChar ch : line) {
            if (kept < limit && kAllowed.contains(ch)) {
                part += ch;
                ++kept;
            }
        }
        // The caller's lines are rewritten so the memo shows only what was kept.
        if (part != line)
            line = part;
        stored += part;
    }
    return stored;
}

template <typename F>
void TestEditors::edit(F&& f)
{
    EditRecord(m_project, std::forward<F>(f));
}

bool TestEditors::isTest(int index) const
{
    // A test counts as shown only when both current indices equal its index (1 GSM, 2 periodic).
    return m_project.CurrentIndex1 == m_project.CurrentIndex2 && m_project.CurrentIndex2 == index;
}

void TestEditors::PeriodChanged(int field, int item)
{
    // A negative combo item (nothing selected) is stored as 0.
    const quint8 v = quint8(std::max(item, 0));
    edit([&](TProjectInfo& r) {
        (field == 0 ? r.PerDays : field == 1 ? r.PerHours : r.PerTenMinutes) = v;
        // A period of zero in all three fields is not kept. Clearing the last nonzero field sets
        // tens of minutes to 1.
        if (r.PerDays == 0 && r.PerHours == 0 && r.PerTenMinutes == 0)
            r.PerTenMinutes = 1;
    });
}

int TestEditors::TestObjectChanged(int index, const QString& text)
{
    // Returns -1 while the project updates, for an index outside 0..3, or for empty text.
    if (m_project.UpdatingFlag || index < 0 || index > 3 || text.isEmpty())
        return -1;
    // Only the upper-cased first character is used, encoded in the edition's code page. Its first
    // byte must be one of the Contact ID characters.
    const QByteArray b = EncodeCodePage(text.left(1).toUpper(), m_project.edition().codePage);
    static const QByteArray kChars("0123456789ABCD*#");
    if (b.isEmpty() || !kChars.contains(b[0]))
        return -1;
    edit([&](TProjectInfo& r) {
        // The same byte also goes into the Contact ID object number, so the two stay equal.
        r.TestObject[std::size_t(index)] = b[0];
        r.PerContactId.ObjectNo[std::size_t(index)] = b[0];
    });
    // The next edit to focus is the following one, and the last stays on itself: 0 gives 1, 3
    // gives 3.
    return index < 3 ? index + 1 : 3;
}

void TestEditors::GsmSignalClick(int level)
{
    if (!isTest(1) || level < 1 || level > 4)
        return;
    edit([&](TProjectInfo& r) { r.GsmSignalLevel = qint16(level); });
}

void TestEditors::GsmReactionChanged(int item)
{
    if (!isTest(1))
        return;
    // Combo items 0..5 become times 1..6, and no selection gives 1. For example, item 2 stores 3.
    edit([&](TProjectInfo& r) { r.GsmReactionTime = quint8(std::clamp(item < 0 ? 1 : item + 1, 1, 6)); });
}

void TestEditors::GsmLockoutChanged(int item)
{
    if (!isTest(1))
        return;
    // Same mapping as the reaction time, but clamped to 1..12.
    edit([&](TProjectInfo& r) { r.GsmLockoutTime = quint8(std::clamp(item < 0 ? 1 : item + 1, 1, 12)); });
}

QStringList TestEditors::PerSmsTextChanged(const QStringList& lines)
{
    QStringList shown = lines;
    // The lines are handed back unchanged when the periodic test isn't shown or the project is
    // updating.
    if (!isTest(2) || m_project.UpdatingFlag)
        return shown;
    // The character limit comes from the edition's limit for the periodic SMS text, not the
    // default of 20.
    const QString text = GsmFilterText(shown, SmsMemoLimit(m_project.edition(), SmsMemo::PeriodicText));
    edit([&](TProjectInfo& r) { r.PerSmsText = EncodeCodePage(text, m_project.edition().codePage); });
    return shown;
}

// ---- phone book ----

bool TestEditors::used(int entry) const
{
    // The entry is checked against the edition's phone-book size, capped at kMaxPhones.
    return !m_project.Info.isPhoneEmpty(entry, std::min(m_project.edition().phoneBookSize, kMaxPhones));
}

int TestEditors::firstUsed() const
{
    const int book = std::min(m_project.edition().phoneBookSize, kMaxPhones);
    // Entries are numbered from 1, and 0 means no entry is used.
    for (int e = 1; e <= book; ++e)
        if (used(e))
            return e;
    return 0;
}

void TestEditors::createEntry(int entry)
{
    // Without a phone book nothing is created, but callers still store the reference.
    if (m_phoneBook)
        m_phoneBook->EditPhoneNumber(entry, true);
}

// ---- TestInformation page ----

void TestEditors::TestCheckClick(bool checked)
{
    if (m_project.UpdatingFlag || !(isTest(1) || isTest(2)))
        return;
    const bool gsm = isTest(1);
    // In these editions switching clears the test's report kinds, so no phones need completing.
    // Instead the matching report nodes are rebuilt.
    if (m_project.edition().sheets.testSwitchClearsReports) {
        edit([&](TProjectInfo& r) {
            (gsm ? r.GsmTestOn : r.PerTestOn) = checked;
            (gsm ? r.GsmReportKinds : r.PerReportKinds) = 0;
        });
        const auto& update = gsm ? m_hooks.updateGsmReportNodes : m_hooks.updatePeriodicReportNodes;
        if (update)
            update();
        if (m_hooks.showSelectedNodePage)
            m_hooks.showSelectedNodePage();
        if (m_hooks.repaintTree)
            m_hooks.repaintTree();
        return;
    }
    // The input switch completes its phones by the same rules.
    InputEditors phones(m_project, m_phoneBook);
    edit([&](TProjectInfo& r) {
        (gsm ? r.GsmTestOn : r.PerTestOn) = checked;
        // Switching off leaves the stored phones as they are.
        if (!checked)
            return;
        const quint8 kinds = gsm ? r.GsmReportKinds : r.PerReportKinds;
        if (kinds & RkSms)
            phones.CompleteThreePhones(gsm ? r.GsmSmsPhones : r.PerSmsPhones);
        if (kinds & RkClip)
            phones.CompleteClipOnEnable(gsm ? r.GsmClip : r.PerClip);
        if (kinds & RkData)
            phones.CompleteThreePhones(gsm ? r.GsmDataPhones : r.PerDataPhones);
    });
    if (m_hooks.showSelectedNodePage)
        m_hooks.showSelectedNodePage();
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
}

// ---- PerReports page ----

void TestEditors::afterKindClick()
{
    if (m_hooks.repaintTree)
        m_hooks.repaintTree();
    if (m_hooks.updatePeriodicReportNodes)
        m_hooks.updatePeriodicReportNodes();
}

bool TestEditors::PerClipKindClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return checked;
    bool endsChecked = checked;
    const bool switchesTest = m_project.edition().sheets.reportKindsSwitchTest;
    edit([&](TProjectInfo& r) {
        ClipSettings& clip = r.PerClip;
        if (checked) {
            // Checking CLIP makes it the only kind and turns off the second CLIP call and its
            // reset.
            r.PerReportKinds = RkClip;
            clip.Clip2On = false;
            clip.Res2On = false;
            if (switchesTest)
                r.PerTestOn = true;
        } else if (switchesTest) {
            // When CLIP was the only kind, unchecking it in these editions also switches the test
            // off.
            if (r.PerReportKinds == RkClip)
                r.PerTestOn = false;
            r.PerReportKinds &= quint8(~RkClip);
            clip.Clip2On = false;
            clip.Res2On = false;
        } else if (r.PerReportKinds == RkClip) {
            // Elsewhere, unchecking the only kind is refused, so the box ends checked.
            endsChecked = true; // the last kind stays
        } else {
            r.PerReportKinds &= quint8(~RkClip);
            clip.Clip2On = false;
            clip.Res2On = false;
        }
        // A first CLIP phone that points at an empty entry is dropped before the fallback below.
        if (clip.Ev1Phone != 0 && !used(clip.Ev1Phone))
            clip.Ev1Phone = 0;
        // While CLIP is chosen it always gets a phone: the first used entry, or entry 1 created
        // for it.
        if ((r.PerReportKinds & RkClip) && clip.Ev1Phone == 0) {
            if (const int e = firstUsed()) {
                clip.Ev1Phone = PhoneRef(e);
            } else {
                createEntry(1);
                clip.Ev1Phone = 1;
            }
        }
    });
    afterKindClick();
    return endsChecked;
}

bool TestEditors::PerDataKindClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return checked;
    bool endsChecked = checked;
    const bool switchesTest = m_project.edition().sheets.reportKindsSwitchTest;
    edit([&](TProjectInfo& r) {
        if (checked) {
            r.PerReportKinds = RkData;
            // DATA, not its DTMF way
            if (m_project.edition().sheets.periodicDtmf)
                r.PerDataDtmf = false;
            if (switchesTest) {
                r.PerTestOn = true;
                // the first DATA phone: the first used entry, or a new one
                if (r.PerDataPhones[0] == 0) {
                    if (const int e = firstUsed()) {
                        r.PerDataPhones[0] = PhoneRef(e);
                    } else {
                        createEntry(1);
                        r.PerDataPhones[0] = 1;
                    }
                }
            }
        } else if (switchesTest) {
            // When DATA was the only kind, unchecking it switches the test off.
            if (r.PerReportKinds == RkData)
                r.PerTestOn = false;
            r.PerReportKinds &= quint8(~RkData);
        } else if (r.PerReportKinds == RkData) {
            endsChecked = true;
        } else {
            r.PerReportKinds &= quint8(~RkData);
        }
    });
    afterKindClick();
    return endsChecked;
}

// ---- PerSMSText / PerDATASet pages ----

void TestEditors::PerSmsPhoneChanged(const PhoneChoiceList& list, int item)
{
    if (!isTest(2))
        return;
    edit([&](TProjectInfo& r) { r.PerSmsPhones[0] = list.firstComboRef(item); });
}

void TestEditors::PerDataPhoneChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (slot < 1 || slot > 2)
        return;
    edit([&](TProjectInfo& r) {
        // Slot 1 maps the item through the first-combo list. Slot 2 uses the later-combo list,
        // whose combo shows "Not Present" first.
        r.PerDataPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

void TestEditors::PerContactIdChanged(int index, const QString& text)
{
    if (index < 0 || index > 11 || m_project.UpdatingFlag)
        return;
    // Empty text stores '0'.
    char c = '0';
    if (!text.isEmpty()) {
        const QChar q = text.at(0).toUpper();
        const char l = q.toLatin1();
        // l == 0 is rejected before strchr because strchr would match the string's terminating
        // null. Characters above ASCII are rejected as well.
        if (q.unicode() > 0x7f || l == 0 || !std::strchr(kContactIdChars, l))
            return;
        c = l;
    }
    edit([&](TProjectInfo& r) {
        ContactIdCode& id = r.PerContactId;
        // Indexes 0-3 are object, 4-6 event code, 7-9 zone and 10-11 partition. For example, index
        // 8 writes Zone[1].
        if (index < 4)
            id.ObjectNo[std::size_t(index)] = c;
        else if (index < 7)
            id.EventCode[std::size_t(index - 4)] = c;
        else if (index < 10)
            id.Zone[std::size_t(index - 7)] = c;
        else
            id.Partition[std::size_t(index - 10)] = c;
    });
}

bool TestEditors::PhoneComboEnter(const PhoneChoiceList& list)
{
    // Returns false, and stays on the combo, while updating or when the list has choices.
    if (m_project.UpdatingFlag || !list.isEmpty())
        return false;
    if (m_hooks.selectPhoneBookNode)
        m_hooks.selectPhoneBookNode();
    return true;
}

// ---- PerCLIPSet page ----

void TestEditors::PerClip2Click(bool checked)
{
    edit([&](TProjectInfo& r) {
        ClipSettings& clip = r.PerClip;
        if (checked) {
            // A stale second phone is cleared, and an unset one then defaults to the first CLIP
            // phone.
            if (clip.Ev2Phone != 0 && !used(clip.Ev2Phone))
                clip.Ev2Phone = 0;
            if (clip.Ev2Phone == 0)
                clip.Ev2Phone = clip.Ev1Phone;
            clip.Clip2On = true;
        } else {
            clip.Clip2On = false;
            clip.Res2On = false;
        }
    });
}

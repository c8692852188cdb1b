/*
 * Change handlers for the GSM test pages. They edit the record's GSM report kinds, its SMS phones
 * and texts, and its CLIP settings. Most writes go through the edit helper, which hands a lambda
 * to EditRecord; the event text is written under its own UpdatingGuard instead. Phone references
 * are checked against the used phone-book entries within the edition's book size, and missing
 * entries may be created through the optional PhoneBook. After a report-kind change, the tree hook
 * rebuilds the GSM report nodes and repaints.
 */
#include "editors/gsm_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/sms_limits.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/input_editors.h"
#include "editors/test_editors.h"

#include <algorithm>

namespace {

// Index of the GSM test; the index-checked handlers act only where both current indexes equal it.
constexpr int kGsmTest = 1;

} // namespace

GsmEditors::GsmEditors(Project& project, PhoneBook* phoneBook, GsmEditorHooks hooks)
    : m_project(project), m_phoneBook(phoneBook), m_hooks(std::move(hooks))
{
}

template <typename F>
void GsmEditors::edit(F&& f)
{
    EditRecord(m_project, std::forward<F>(f));
}

bool GsmEditors::isGsmNode() const
{
    return m_project.CurrentIndex1 == m_project.CurrentIndex2 && m_project.CurrentIndex1 == kGsmTest;
}

int GsmEditors::bookSize() const
{
    // The edition's book size, capped at kMaxPhones, bounds every reference check and search
    // below.
    return std::min(m_project.edition().phoneBookSize, kMaxPhones);
}

bool GsmEditors::used(int entry) const
{
    return !m_project.Info.isPhoneEmpty(entry, bookSize());
}

int GsmEditors::firstUsed() const
{
    // Entries are numbered from 1, and 0 is the "no phone" reference, so a return of 0 means no
    // entry is used.
    for (int e = 1; e <= bookSize(); ++e)
        if (used(e))
            return e;
    return 0;
}

void GsmEditors::createEntry(int entry)
{
    // Without a phone book, the caller still sets the reference; only the dialog that fills the
    // entry is skipped.
    if (m_phoneBook)
        m_phoneBook->EditPhoneNumber(entry, true);
}

void GsmEditors::afterReportChange()
{
    if (m_hooks.tree) {
        m_hooks.tree->UpdateGsmReportNodes();
        m_hooks.tree->RepaintTree();
    }
}

// ---- GSM_Reports ----

bool GsmEditors::ClipBoxClick(bool checked)
{
    // While a page is filled, the box only reports the stored CLIP bit and writes nothing.
    if (m_project.UpdatingFlag)
        return bool(m_project.Info.GsmReportKinds & RkClip);
    if (m_phoneBook)
        m_phoneBook->SetPhoneDialogTexts(true);
    // Editions with this sheet flag tie the GSM test switch to the report kinds: checking a kind
    // turns the test on, and removing the sole kind turns it off.
    const bool switchesTest = m_project.edition().sheets.reportKindsSwitchTest;
    edit([&](TProjectInfo& r) {
        ClipSettings& clip = r.GsmClip;
        if (checked) {
            // Checking replaces every kind with CLIP alone (SMS|DATA becomes CLIP) and drops the
            // second call and its restore.
            r.GsmReportKinds = RkClip;
            clip.Clip2On = false;
            clip.Res2On = false;
            if (switchesTest)
                r.GsmTestOn = true;
        } else if (switchesTest) {
            if (r.GsmReportKinds == RkClip)
                r.GsmTestOn = false;
            r.GsmReportKinds &= quint8(~RkClip);
            clip.Clip2On = false;
            clip.Res2On = false;
        } else if (r.GsmReportKinds != RkClip) {
            r.GsmReportKinds &= quint8(~RkClip);
            clip.Clip2On = false;
            clip.Res2On = false;
        }
        // Clears references to empty entries and, with CLIP on, gives the
        // event call (and a switched-on restore call) a phone: the rule the
        // input CLIP box follows.
        InputEditors(m_project, m_phoneBook).ClipDefaults(clip, r.GsmReportKinds);
    });
    afterReportChange();
    // The result is read back from the record, so a refused uncheck reports the box as still
    // checked.
    return m_project.Info.GsmReportKinds & RkClip;
}

bool GsmEditors::SmsBoxClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return bool(m_project.Info.GsmReportKinds & RkSms);
    const bool switchesTest = m_project.edition().sheets.reportKindsSwitchTest;
    edit([&](TProjectInfo& r) {
        if (checked) {
            r.GsmReportKinds = RkSms;
            if (switchesTest)
                r.GsmTestOn = true;
        } else if (switchesTest) {
            if (r.GsmReportKinds == RkSms)
                r.GsmTestOn = false;
            r.GsmReportKinds &= quint8(~RkSms);
        } else if (r.GsmReportKinds != RkSms) {
            r.GsmReportKinds &= quint8(~RkSms);
        }
        if (!(r.GsmReportKinds & RkSms))
            return;
        // A reference to an empty entry or outside the book names no phone.
        PhoneRef& first = r.GsmSmsPhones[0];
        // A first phone that points at an empty entry is cleared before a default is chosen.
        if (first != 0 && !used(first))
            first = 0;
        // An SMS report is given a first phone: the lowest used entry, or else entry 1, which is
        // created and referenced when the book is empty.
        if (first == 0) {
            if (const int e = firstUsed()) {
                first = PhoneRef(e);
            } else {
                createEntry(1);
                first = 1;
            }
        }
    });
    afterReportChange();
    return m_project.Info.GsmReportKinds & RkSms;
}

bool GsmEditors::DataBoxClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return bool(m_project.Info.GsmReportKinds & RkData);
    edit([&](TProjectInfo& r) {
        if (checked)
            r.GsmReportKinds |= RkData;
        else if (r.GsmReportKinds != RkData)
            r.GsmReportKinds &= quint8(~RkData);
    });
    afterReportChange();
    return m_project.Info.GsmReportKinds & RkData;
}

// ---- GSMSMS_Text ----

void GsmEditors::SmsPhoneChanged(int slot, const PhoneChoiceList& list, int item)
{
    if (!isGsmNode() || slot < 1 || slot > 2)
        return;
    edit([&](TProjectInfo& r) {
        // Slot 1 maps the chosen item through the first combo's mapping, and slot 2 through the
        // later combos' mapping.
        r.GsmSmsPhones[std::size_t(slot - 1)] = slot == 1 ? list.firstComboRef(item) : list.laterComboRef(item);
    });
}

void GsmEditors::RestoreMessageClick(bool checked)
{
    if (!isGsmNode())
        return;
    edit([&](TProjectInfo& r) { r.GsmRestoreMessage = checked; });
}

void GsmEditors::EventTextChanged(const QString& text)
{
    // Read before the guard raises the flag, so the modified mark depends only on whether a page
    // fill made the call.
    const bool filling = m_project.UpdatingFlag;
    QString kept = text;
    kept.remove(QLatin1Char('\r'));
    kept.remove(QLatin1Char('\n'));
    // Line breaks are removed, the text is cut to the edition's event limit and encoded in its
    // code page; an identical encoding returns without writing.
    const QByteArray stored = EncodeCodePage(kept.left(SmsMemoLimit(m_project.edition(), SmsMemo::GsmEvent)), m_project.edition().codePage);
    if (m_project.Info.GsmEventText == stored)
        return;
    {
        UpdatingGuard guard(m_project);
        m_project.Info.GsmEventText = stored;
    }
    if (!filling)
        m_project.setModified(true);
}

QStringList GsmEditors::RestoreTextChanged(const QStringList& lines)
{
    QStringList shown = lines;
    if (m_project.UpdatingFlag || !isGsmNode())
        return shown;
    // The lines and the edition's restore limit go to GsmFilterText; the same list is then
    // returned for the memo to show.
    const QString text = GsmFilterText(shown, SmsMemoLimit(m_project.edition(), SmsMemo::GsmRestore));
    edit([&](TProjectInfo& r) { r.GsmRestoreText = EncodeCodePage(text, m_project.edition().codePage); });
    return shown;
}

bool GsmEditors::PhoneComboEnter(const PhoneChoiceList& list)
{
    // Only an empty choice list jumps, and only outside page filling; otherwise the combo opens
    // normally.
    if (m_project.UpdatingFlag || !list.isEmpty())
        return false;
    if (m_hooks.selectPhoneBookNode)
        m_hooks.selectPhoneBookNode();
    return true;
}

// ---- GSM_CLIP ----

void GsmEditors::Clip2Click(bool checked)
{
    edit([&](TProjectInfo& r) {
        ClipSettings& clip = r.GsmClip;
        if (checked) {
            if (clip.Ev2Phone != 0 && !used(clip.Ev2Phone))
                clip.Ev2Phone = 0;
            // An empty second event phone takes the first call's event phone, unless restore 2 is
            // already on.
            if (clip.Ev2Phone == 0 && !clip.Res2On)
                clip.Ev2Phone = clip.Ev1Phone;
            clip.Clip2On = true;
        } else {
            // Unchecking CLIP2 switches its restore off too.
            clip.Clip2On = false;
            clip.Res2On = false;
        }
    });
    if (m_hooks.repaintClipGrid)
        m_hooks.repaintClipGrid();
}

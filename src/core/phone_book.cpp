/*
 * Keeps the record's phone book and every reference to its entries consistent. The references sit
 * in the input, output, GSM test, periodic test, power test and CROW lists and in the CLIP
 * settings. Each editing command runs inside userChange, which snapshots the record, tidies
 * repeats in the lists that changed, and reports the change once. An entry that is emptied or
 * deleted first gets targeted re-links of the slots that name it. RepairReferencesToEmpty then
 * sweeps every list and CLIP block, and keepReceivers leaves each ticked report kind with a
 * receiver or switches it off. Free functions do the re-link arithmetic on a bare record and book
 * size.
 */
#include "core/phone_book.h"

#include "core/code_page.h"
#include "core/device_text.h"
#include "core/edition.h"
#include "core/text_table.h"

#include <algorithm>

namespace {

bool namesUsed(const TProjectInfo& info, int bookSize, int ref)
{
    // Every "used" test in this file goes through this call, so an entry counts as used exactly
    // when isPhoneEmpty says it is not empty for this book size.
    return !info.isPhoneEmpty(ref, bookSize);
}

int countUsed(const TProjectInfo& info, int bookSize)
{
    int c = 0;
    for (int n = 1; n <= bookSize; ++n)
        if (namesUsed(info, bookSize, n))
            ++c;
    return c;
}

bool anySlot(const std::array<PhoneRef, 3>& s, int n)
{
    return s[0] == n || s[1] == n || s[2] == n;
}

bool activeEventSlot(const ClipSettings& c, int n)
{
    // The second event phone counts only while Clip2On is set; the first event phone always
    // counts.
    return c.Ev1Phone == n || (c.Clip2On && c.Ev2Phone == n);
}

bool activeRestoreSlot(const ClipSettings& c, int n)
{
    // A restore phone counts only while its own switch is on, and the second one also needs
    // Clip2On.
    return (c.Res1On && c.Res1Phone == n) || (c.Clip2On && c.Res2On && c.Res2Phone == n);
}

} // namespace

QString CleanPhoneNumber(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        // The '+' test uses the index in the raw text. So "+7 (12) 3-4" gives "+71234", while "
        // +1" and "1+2" lose their '+' and give "1" and "12".
        if (digit || (i == 0 && ch == QLatin1Char('+')))
            out += ch;
    }
    return out;
}

QString PhoneNotPresentText(const TLanguageText& texts, int entry)
{
    return texts.t("U3_PHONE") + QString::number(entry) + QStringLiteral(" - ") + texts.t("PRINF_Z_PHONENUM");
}

QString PhoneDisplayText(const TProjectInfo& info, const Edition& edition, const TLanguageText& texts, int entry)
{
    const TPhoneInfo* p = info.phoneEntry(entry, edition.phoneBookSize);
    // An entry that is missing, flagged empty or has no number shows the not-present text instead
    // of a number.
    if (p == nullptr || p->Empty != 0 || p->Number.isEmpty())
        return PhoneNotPresentText(texts, entry);
    return DecodeDeviceText(p->Number, edition);
}

std::vector<int> UsedPhoneEntries(const TProjectInfo& info, int bookSize, int range)
{
    std::vector<int> u;
    // A range of 0 or less means the whole book, and any range is capped at the book size. With a
    // book of 10, range 4 scans 1..4 and range 20 scans 1..10; the result is in ascending order.
    const int last = std::min(range <= 0 ? bookSize : range, bookSize);
    for (int n = 1; n <= last; ++n)
        if (namesUsed(info, bookSize, n))
            u.push_back(n);
    return u;
}

namespace {

// Largest entry of u below v, else the smallest of u (u not empty).
int belowOrFirst(const std::vector<int>& u, int v)
{
    int best = 0;
    for (int e : u)
        if (e < v)
            best = e;
    // Used entries start at 1, so 0 marks "none below". With u = {2, 5, 7}, v = 6 gives 5 and v =
    // 2 gives 2.
    return best != 0 ? best : u.front();
}

} // namespace

bool NamesUsedPhone(const TProjectInfo& info, int bookSize, const std::array<PhoneRef, 3>& refs, int count)
{
    // Only the first min(count, 3) slots are checked, and slots holding 0 are skipped; a count of
    // 0 gives false.
    for (int s = 0; s < std::min(count, 3); ++s)
        if (refs[std::size_t(s)] != 0 && namesUsed(info, bookSize, refs[std::size_t(s)]))
            return true;
    return false;
}

bool ClearRepeatedPhones(std::array<PhoneRef, 3>& refs)
{
    bool changed = false;
    for (std::size_t s = 1; s < 3; ++s)
        for (std::size_t e = 0; e < s; ++e)
            if (refs[s] != 0 && refs[s] == refs[e]) {
                refs[s] = 0;
                changed = true;
            }
    return changed;
}

void RelinkSingleSlot(const TProjectInfo& info, int bookSize, int range, PhoneRef& slot)
{
    const std::vector<int> u = UsedPhoneEntries(info, bookSize, range);
    // With used entries {2, 5, 7} in range, a stale 6 moves to 5. With no used entry in range the
    // slot becomes 0.
    slot = u.empty() ? 0 : PhoneRef(belowOrFirst(u, slot));
}

void RelinkThreeSlots(const TProjectInfo& info, int bookSize, std::array<PhoneRef, 3>& refs, bool zeroHeld)
{
    const std::vector<int> u = UsedPhoneEntries(info, bookSize, bookSize);
    if (u.empty()) {
        refs = {0, 0, 0};
        return;
    }
    // A 0 in a slot counts as a held choice only when the caller asks for this and the book still
    // has an unused entry; in a full book a 0 is re-linked like a stale entry.
    const bool zeroIsHeld = zeroHeld && int(u.size()) < bookSize;
    const bool held = namesUsed(info, bookSize, refs[0]) || (refs[0] == 0 && zeroIsHeld);
    if (!held)
        refs[0] = PhoneRef(belowOrFirst(u, refs[0]));
    for (int i = 1; i < 3; ++i)
        if (!namesUsed(info, bookSize, refs[std::size_t(i)]) && !(refs[std::size_t(i)] == 0 && zeroIsHeld))
            refs[std::size_t(i)] = 0;
}

void RelinkClip(const TProjectInfo& info, int bookSize, ClipSettings& c, ClipSide side)
{
    const std::vector<int> u = UsedPhoneEntries(info, bookSize, bookSize);
    const int k = int(u.size());
    const bool event = side == ClipSide::Event;
    // With no used entry, every call but the second event phone loses its receiver. On the event
    // side Ev2Phone is also cleared, on the restore side Res1Phone.
    if (k == 0) {
        c.Ev1Phone = 0;
        if (event)
            c.Ev2Phone = 0;
        else
            c.Res1Phone = 0;
        c.Res1On = c.Clip2On = c.Res2On = false;
        return;
    }
    // A 0 counts as a deliberate "none" only while the book has an unused entry.
    const bool zeroNotStale = k < bookSize;
    bool stale;
    if (event)
        stale = !namesUsed(info, bookSize, c.Ev1Phone) && !(c.Ev1Phone == 0 && zeroNotStale);
    else
        stale = c.Res1On && !namesUsed(info, bookSize, c.Res1Phone) && !(c.Res1Phone == 0 && zeroNotStale);

    if (stale) {
        // With a single used entry that entry becomes the event receiver and every restore call
        // stops.
        if (k == 1) {
            c.Res2On = false;
            c.Ev1Phone = PhoneRef(u.front());
            c.Res1Phone = 0;
            c.Res1On = false;
            return;
        }
        // e2, r2 and other are the receivers of the other calls that are switched on; a call that
        // is off counts as 0.
        const int e2 = c.Clip2On ? c.Ev2Phone : 0;
        const int r2 = c.Clip2On && c.Res2On ? c.Res2Phone : 0;
        const int other = event ? (c.Res1On ? c.Res1Phone : 0) : c.Ev1Phone;
        const int m = (other != 0) + (e2 != 0) + (r2 != 0);
        // At least as many used entries as other calls with a receiver: the stale call borrows a
        // receiver already in use. On the restore side it simply stops.
        if (m <= k) {
            if (!event) {
                c.Res1On = false;
                if (m == 0)
                    c.Res1Phone = 0;
            } else {
                // The second event phone shares the stale entry, so both event phones move to the
                // second restore phone or, failing that, to the first restore phone, and the call
                // they take over stops.
                if (c.Ev1Phone == e2) {
                    if (r2 != 0) {
                        c.Res2On = false;
                        c.Ev1Phone = c.Ev2Phone = PhoneRef(r2);
                    } else if (other != 0) {
                        c.Res1On = false;
                        c.Ev1Phone = c.Ev2Phone = PhoneRef(other);
                    }
                } else if (e2 != 0) {
                    c.Ev1Phone = PhoneRef(e2);
                } else if (other != 0) {
                    c.Ev1Phone = PhoneRef(other);
                    c.Res1On = false;
                }
            }
        } else {
            PhoneRef& s = event ? c.Ev1Phone : c.Res1Phone;
            auto opposite = [&](int e) {
                if (event)
                    return (c.Res1On && c.Res1Phone == e) || (c.Clip2On && c.Res2On && c.Res2Phone == e);
                return c.Ev1Phone == e || (c.Clip2On && c.Ev2Phone == e);
            };
            // Otherwise it takes the largest used entry below the stale one that no call of the
            // opposite side names. Failing that, it takes the last used entry no other call names,
            // or 0. Example: used {2, 5}, event 4 stale, restore phones 5 and 5, second event 2:
            // the pick is 2.
            int pick = 0;
            for (int e : u)
                if (e < s && !opposite(e))
                    pick = e;
            if (pick == 0)
                for (int e : u)
                    if (e != other && e != e2 && e != r2)
                        pick = e;
            s = PhoneRef(pick);
            // A restore call left without a phone is no call.
            if (!event && pick == 0)
                c.Res1On = false;
        }
        // The event call is the report itself: while any entry is used it
        // keeps a receiver, the first used entry when the block offers none.
        if (event && !namesUsed(info, bookSize, c.Ev1Phone))
            c.Ev1Phone = PhoneRef(u.front());
    }

    // This check runs whether or not anything was stale. The second pair stops when its restore
    // call has no event phone, or when fewer than two entries are used.
    if (c.Clip2On) {
        if (!event && c.Res2On && c.Ev2Phone == 0) {
            c.Res2On = false;
            c.Clip2On = false;
        } else if (k < 2) {
            c.Res2On = false;
            c.Clip2On = false;
        }
    }
}

// ---------------------------------------------------------------------------

PhoneBook::PhoneBook(TProjectInfo& info, const Edition& edition, const TLanguageText& texts,
                     PhoneDialogService* dialog, PhoneClipboard* clipboard)
    : m_info(&info), m_edition(&edition), m_texts(&texts), m_dialog(dialog), m_clipboard(clipboard)
{
}

int PhoneBook::bookSize() const
{
    // Every loop and range in this class uses this clamp, so an edition value above kMaxPhones has
    // no effect past kMaxPhones.
    return std::clamp(m_edition->phoneBookSize, 0, kMaxPhones);
}

bool PhoneBook::isUsed(int entry) const
{
    return namesUsed(*m_info, bookSize(), entry);
}

int PhoneBook::usedCount() const
{
    return countUsed(*m_info, bookSize());
}

int PhoneBook::inputCount() const
{
    // A positive phoneBookInputs overrides the edition's input count for assignments and re-links.
    const int n = m_edition->phoneBookInputs > 0 ? m_edition->phoneBookInputs : m_edition->inputCount;
    return std::clamp(n, 0, kMaxInputs);
}

int PhoneBook::outputCount() const
{
    return std::clamp(m_edition->outputCount, 0, kMaxOutputs);
}

int PhoneBook::singleRange() const
{
    const int r = m_edition->phoneSingleSlotRange;
    // A range of 0 or less means the whole book. With a book of 10 and a range of 4, single slots
    // only ever re-link to entries 1..4.
    return r > 0 ? std::min(r, bookSize()) : bookSize();
}

bool PhoneBook::userChange(const std::function<void()>& f)
{
    const TProjectInfo before = *m_info;
    // Nested calls (a command calling another wrapped command) only run f. The outermost call
    // alone tidies repeats and notifies, comparing against its own snapshot, so a change is
    // reported once.
    ++m_changeDepth;
    f();
    --m_changeDepth;
    if (m_changeDepth == 0)
        clearRepeatsInChangedLists(before);
    // This is measured after the tidy, so a change that only created a repeat, which the tidy then
    // removed, can come out as no change.
    const bool changed = !(before == *m_info);
    if (changed && m_changeDepth == 0) {
        ReportKindsChange kinds;
        for (int i = 1; i <= kMaxInputs; ++i)
            kinds.inputs[std::size_t(i - 1)] = before.input(i).ReportKinds != m_info->input(i).ReportKinds;
        kinds.gsm = before.GsmReportKinds != m_info->GsmReportKinds;
        kinds.periodic = before.PerReportKinds != m_info->PerReportKinds;
        kinds.power = before.VoltReportKinds != m_info->VoltReportKinds;
        if (m_onUserChange)
            m_onUserChange();
        if (kinds.any() && m_onReportKindsChange)
            m_onReportKindsChange(kinds);
    }
    return changed;
}

void PhoneBook::clearRepeatsInChangedLists(const TProjectInfo& before)
{
    // A re-link or an assignment may hand a slot the entry an earlier slot of
    // its list already names (3, 2 with 3 emptied becomes 2, 2): the later one
    // goes. A list the command left alone stays as the technician chose it.
    auto tidy = [](const std::array<PhoneRef, 3>& was, std::array<PhoneRef, 3>& refs) {
        // Lists equal to the snapshot are left alone even if they already held repeats.
        if (refs != was)
            ClearRepeatedPhones(refs);
    };
    for (int i = 1; i <= kMaxInputs; ++i) {
        const InputRecord& b = before.input(i);
        InputRecord& in = m_info->input(i);
        tidy(b.SmsPhones, in.SmsPhones);
        tidy(b.AlarmPhones, in.AlarmPhones);
        tidy(b.DataPhones, in.DataPhones);
    }
    for (int o = 1; o <= kMaxOutputs; ++o) {
        tidy(before.output(o).ControlPhones, m_info->output(o).ControlPhones);
        tidy(before.output(o).AnswerPhones, m_info->output(o).AnswerPhones);
    }
    tidy(before.GsmSmsPhones, m_info->GsmSmsPhones);
    tidy(before.GsmDataPhones, m_info->GsmDataPhones);
    tidy(before.PerSmsPhones, m_info->PerSmsPhones);
    tidy(before.PerDataPhones, m_info->PerDataPhones);
    tidy(before.VoltSmsPhones, m_info->VoltSmsPhones);
    tidy(before.VoltDataPhones, m_info->VoltDataPhones);
    tidy(before.CrowPhones, m_info->CrowPhones);
}

QString PhoneBook::numberText(int entry) const
{
    const TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
    // An empty entry gives an empty string, unlike PhoneDisplayText, which shows the not-present
    // text.
    if (p == nullptr || p->Empty != 0)
        return QString();
    return DecodeCodePage(p->Number, m_edition->codePage);
}

QByteArray PhoneBook::deviceText(const QString& s) const
{
    return EncodeDeviceText(s, *m_edition);
}

void PhoneBook::storeNumber(int entry, const QString& cleaned)
{
    TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
    if (p == nullptr)
        return;
    // A used entry gets its name reset to "NAME<entry>", for example "NAME3". An empty entry keeps
    // its old name and only loses the empty flag. The cleaned text is digits and '+', so toLatin1
    // keeps every character.
    if (p->Empty == 0) {
        p->Number = cleaned.toLatin1();
        p->Name = "NAME" + QByteArray::number(entry);
    } else {
        p->Empty = 0;
        p->Number = cleaned.toLatin1();
    }
}

void PhoneBook::markNotPresent(int entry)
{
    TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
    if (p == nullptr)
        return;
    // The entry keeps a readable number text in the device encoding while flagged empty.
    p->Number = deviceText(PhoneNotPresentText(*m_texts, entry));
    p->Name = "NAME" + QByteArray::number(entry);
    p->Empty = 1;
}

void PhoneBook::SetPhoneDialogTexts(bool enter)
{
    // The flag is consumed by the next dialog that editPhoneNumber or ActPhEditExecute opens, so
    // custom wording holds for one dialog only.
    m_dialogTextsSet = true;
    if (m_dialog)
        m_dialog->setDialogTexts(m_texts->t("F7_EPHON_CAPTION"),
                                 enter ? m_texts->t("F7_EPHON_ENT_PHON") : m_texts->t("F7_EPHON_EDT_PHON"));
}

void PhoneBook::SetInputPhoneRef(int input, int slot, PhoneRef entry)
{
    if (input < 1 || input > kMaxInputs || slot < 1 || slot > 3)
        return;
    // The slot is 1-based, and an input or slot out of range is ignored.
    m_info->input(input).SmsPhones[std::size_t(slot - 1)] = entry;
}

void PhoneBook::EditPhoneNumber(int entry, bool strict)
{
    // This wrapper makes the nested clear or assignment count as one change.
    userChange([&] { editPhoneNumber(entry, strict); });
}

void PhoneBook::editPhoneNumber(int entry, bool strict)
{
    if (entry < 1 || entry > bookSize() || m_dialog == nullptr)
        return;
    // A caller that did not word the dialog (an editor creating a first phone)
    // still gets a caption and a prompt.
    if (!m_dialogTextsSet)
        SetPhoneDialogTexts(!isUsed(entry));
    // The flag is cleared before the dialog opens, so the following edit is worded afresh.
    m_dialogTextsSet = false;
    const std::optional<QString> typed = m_dialog->execPhoneDialog(numberText(entry), strict);
    if (typed) {
        const QString cleaned = CleanPhoneNumber(*typed).left(kMaxPhoneNumberLength);
        // Empty input, or a cleaned result of only "+" or "+" and one digit, empties the entry.
        // For example "+7" clears it, while "+71" is stored.
        if (typed->isEmpty() || cleaned.isEmpty()
            || (cleaned.size() <= 2 && cleaned.startsWith(QLatin1Char('+')))) {
            ClearPhoneEntry(entry);
            return;
        }
        storeNumber(entry, cleaned);
    } else if (!isUsed(entry)) {
        return; // Cancel on an empty entry gives it to nobody
    }
    // Reached after storing a number, or after Cancel on a used entry.
    SmallAssignmentStep(entry);
}

void PhoneBook::SmallAssignmentStep(int entry)
{
    // Only first slots holding 0 are filled; a slot that already names any entry is kept.
    for (int i = 1; i <= inputCount(); ++i)
        if (m_info->input(i).SmsPhones[0] == 0)
            SetInputPhoneRef(i, 1, PhoneRef(entry));
    for (int o = 1; o <= outputCount(); ++o) {
        OutputRecord& out = m_info->output(o);
        if (out.ControlPhones[0] == 0)
            out.ControlPhones[0] = PhoneRef(entry);
        if (out.AnswerPhones[0] == 0)
            out.AnswerPhones[0] = PhoneRef(entry);
    }
}

void PhoneBook::ClearPhoneEntry(int entry)
{
    TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
    if (p == nullptr)
        return;
    // The number text is left in place and only the flag changes. Only first slots naming the
    // entry are re-linked here; the full repair below catches every other reference.
    p->Empty = 1;
    for (int i = 1; i <= inputCount(); ++i)
        if (m_info->input(i).SmsPhones[0] == entry)
            RelinkInputSmsPhone(i);
    for (int o = 1; o <= outputCount(); ++o) {
        if (m_info->output(o).ControlPhones[0] == entry)
            RelinkOutputControlPhone(o);
        if (m_info->output(o).AnswerPhones[0] == entry)
            RelinkOutputAnswerPhone(o);
    }
    RepairReferencesToEmpty();
}

void PhoneBook::assignClip(ClipSettings& clip, int entry, int used)
{
    // An entry that is still empty (a cancelled dialog) never becomes a CLIP
    // receiver; with one used entry that entry takes the call.
    const bool entryUsed = isUsed(entry);
    // used is counted after the entry was stored, so it includes this entry.
    if (entryUsed && clip.Ev1Phone == 0)
        clip.Ev1Phone = PhoneRef(entry);
    // Res1Phone is filled but Res1On is never switched on here, so the restore call stays as the
    // technician set it.
    if (used > 1) {
        if (entryUsed && clip.Res1Phone == 0 && clip.Ev1Phone != entry)
            clip.Res1Phone = PhoneRef(entry);
    } else if (used == 1) {
        PhoneRef only = PhoneRef(entry);
        if (!entryUsed)
            only = PhoneRef(UsedPhoneEntries(*m_info, bookSize(), bookSize()).front());
        clip.Ev1Phone = only;
        clip.Res1Phone = 0;
        clip.Res1On = false;
        clip.Clip2On = false;
    } else {
        clip.Ev1Phone = 0;
        clip.Res1Phone = 0;
        clip.Res1On = false;
        clip.Clip2On = false;
    }
}

// Fills every empty first slot with the entry: SMS, alarm, outputs, GSM, periodic and CROW. Input
// DATA phones and the power test lists are not filled here.
void PhoneBook::WideAssignmentStep(int entry)
{
    if (entry < 1 || entry > bookSize())
        return;
    const int c = usedCount();
    const PhoneRef n = PhoneRef(entry);
    for (int i = 1; i <= inputCount(); ++i) {
        InputRecord& in = m_info->input(i);
        if (in.SmsPhones[0] == 0)
            SetInputPhoneRef(i, 1, n);
        if (in.AlarmPhones[0] == 0)
            in.AlarmPhones[0] = n;
        assignClip(in.Clip, entry, c);
    }
    for (int o = 1; o <= outputCount(); ++o) {
        OutputRecord& out = m_info->output(o);
        if (out.ControlPhones[0] == 0)
            out.ControlPhones[0] = n;
        if (out.AnswerPhones[0] == 0)
            out.AnswerPhones[0] = n;
    }
    if (m_info->GsmSmsPhones[0] == 0)
        m_info->GsmSmsPhones[0] = n;
    if (m_info->GsmDataPhones[0] == 0)
        m_info->GsmDataPhones[0] = n;
    assignClip(m_info->GsmClip, entry, c);
    if (m_info->PerSmsPhones[0] == 0)
        m_info->PerSmsPhones[0] = n;
    if (m_info->PerDataPhones[0] == 0)
        m_info->PerDataPhones[0] = n;
    assignClip(m_info->PerClip, entry, c);
    if (m_info->CrowPhones[0] == 0)
        m_info->CrowPhones[0] = n;
}

void PhoneBook::ActPhEditExecute(int entry)
{
    userChange([&] {
        if (entry < 1 || entry > bookSize() || m_dialog == nullptr)
            return;
        const int used = usedCount();
        // The dialog is chosen from the book as it stood before editing. keepLast holds for the
        // only used entry, and strict also applies when the book is empty.
        const bool wasUsed = isUsed(entry);
        const bool keepLast = used <= 1 && wasUsed;
        SetPhoneDialogTexts(!wasUsed);
        const bool strict = used <= 1 && (wasUsed || used == 0);
        m_dialogTextsSet = false;
        const std::optional<QString> typed = m_dialog->execPhoneDialog(numberText(entry), strict);
        // Cancel on a used entry still runs the wide assignment, so empty first slots pick up the
        // entry.
        if (!typed) {
            if (wasUsed)
                WideAssignmentStep(entry); // Cancel on an empty row assigns nothing
            return;
        }
        const QString cleaned = CleanPhoneNumber(*typed).left(kMaxPhoneNumberLength);
        // An empty result empties the entry unless it is the only used one. Unlike
        // editPhoneNumber, a lone "+" is stored here as typed.
        if (cleaned.isEmpty()) {
            if (keepLast)
                return; // the only used entry keeps its number
            TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
            p->Number.clear();
            p->Empty = 1;
            RelinkAfterEditToEmpty(entry);
            return;
        }
        storeNumber(entry, cleaned);
        WideAssignmentStep(entry);
    });
}

void PhoneBook::ActPhInfoExecute(int)
{
}

void PhoneBook::ActPhCutExecute(int)
{
}

void PhoneBook::ActPhCopyExecute(int entry)
{
    if (m_clipboard == nullptr || entry < 1 || entry > bookSize())
        return;
    // The record is unchanged, so there is no userChange. An empty entry copies an empty string.
    m_clipboard->setText(numberText(entry));
}

void PhoneBook::ActPhPasteExecute(int entry)
{
    userChange([&] {
        if (m_clipboard == nullptr || !m_clipboard->hasText() || entry < 1 || entry > bookSize())
            return;
        const QString c = CleanPhoneNumber(m_clipboard->text()).left(kMaxPhoneNumberLength);
        TPhoneInfo* p = m_info->phoneEntry(entry, bookSize());
        // Pasted digits make the entry used without any assignment step. Empty text on a used
        // entry acts like Delete, and on an empty entry it does nothing.
        if (!c.isEmpty()) {
            p->Number = c.toLatin1();
            p->Name = "NAME" + QByteArray::number(entry);
            p->Empty = 0;
        } else if (p->Empty == 0) {
            markNotPresent(entry);
            RelinkAfterDelete(entry);
        }
    });
}

void PhoneBook::ActPhDeleteExecute(int entry)
{
    userChange([&] {
        // Deleting an entry that is not used changes nothing.
        if (!isUsed(entry))
            return;
        markNotPresent(entry);
        RelinkAfterDelete(entry);
    });
}

void PhoneBook::RelinkAfterEditToEmpty(int n)
{
    // Every slot naming n is re-linked, including the data phones and CROW. The restore phone of
    // an input is re-linked even while its switch is off.
    for (int i = 1; i <= inputCount(); ++i) {
        InputRecord& in = m_info->input(i);
        if (anySlot(in.SmsPhones, n))
            RelinkInputSmsPhone(i);
        if (anySlot(in.AlarmPhones, n))
            RelinkInputAlarmPhone(i);
        if (in.Clip.Ev1Phone == n)
            RelinkInputClipPhones(i, ClipSide::Event);
        if (in.Clip.Res1Phone == n)
            RelinkInputClipPhones(i, ClipSide::Restore);
        if (anySlot(in.DataPhones, n))
            RelinkInputDataPhone(i);
    }
    for (int o = 1; o <= outputCount(); ++o) {
        if (m_info->output(o).ControlPhones[0] == n)
            RelinkOutputControlPhone(o);
        if (m_info->output(o).AnswerPhones[0] == n)
            RelinkOutputAnswerPhone(o);
    }
    if (anySlot(m_info->GsmSmsPhones, n))
        RelinkGsmTestSmsPhone();
    if (activeEventSlot(m_info->GsmClip, n))
        RelinkGsmTestClipPhones(ClipSide::Event);
    if (activeRestoreSlot(m_info->GsmClip, n))
        RelinkGsmTestClipPhones(ClipSide::Restore);
    if (anySlot(m_info->GsmDataPhones, n))
        RelinkGsmTestDataPhone();
    if (anySlot(m_info->PerSmsPhones, n))
        RelinkPeriodicTestSmsPhone();
    if (activeEventSlot(m_info->PerClip, n))
        RelinkPeriodicTestClipPhones(ClipSide::Event);
    if (activeRestoreSlot(m_info->PerClip, n))
        RelinkPeriodicTestClipPhones(ClipSide::Restore);
    if (anySlot(m_info->PerDataPhones, n))
        RelinkPeriodicTestDataPhone();
    if (m_info->CrowPhones[0] == n)
        RelinkCrowPhone();
    RepairReferencesToEmpty();
}

void PhoneBook::RelinkAfterDelete(int n)
{
    // Unlike the edit path, the GSM SMS list and the periodic lists are only checked at their
    // first slot, and input DATA phones are not re-linked here. The closing repair catches
    // whatever this pass leaves.
    for (int i = 1; i <= inputCount(); ++i) {
        InputRecord& in = m_info->input(i);
        if (anySlot(in.SmsPhones, n))
            RelinkInputSmsPhone(i);
        if (anySlot(in.AlarmPhones, n))
            RelinkInputAlarmPhone(i);
        if (activeEventSlot(in.Clip, n))
            RelinkInputClipPhones(i, ClipSide::Event);
        if (activeRestoreSlot(in.Clip, n))
            RelinkInputClipPhones(i, ClipSide::Restore);
    }
    for (int o = 1; o <= outputCount(); ++o) {
        if (m_info->output(o).ControlPhones[0] == n)
            RelinkOutputControlPhone(o);
        if (m_info->output(o).AnswerPhones[0] == n)
            RelinkOutputAnswerPhone(o);
    }
    if (m_info->GsmSmsPhones[0] == n)
        RelinkGsmTestSmsPhone();
    if (m_info->PerSmsPhones[0] == n)
        RelinkPeriodicTestFirstSmsPhone();
    if (m_info->PerClip.Ev1Phone == n)
        RelinkPeriodicTestFirstClipPhone();
    if (m_info->PerDataPhones[0] == n)
        RelinkPeriodicTestFirstDataPhone();
    RepairReferencesToEmpty();
}

bool PhoneBook::isStale(int ref) const
{
    // Reference 0 is never stale.
    return ref != 0 && !isUsed(ref);
}

void PhoneBook::repairList(std::array<PhoneRef, 3>& refs, int firstRange)
{
    // As the pages that show the list repair it: a first reference to an empty
    // entry moves to the first used entry the page offers, later ones are cleared.
    if (isStale(refs[0])) {
        const std::vector<int> u = UsedPhoneEntries(*m_info, bookSize(), firstRange);
        // Example with range 9 where only entry 4 is used: {12, 3, 4}, with 12 and 3 empty,
        // becomes {4, 0, 4}. userChange's tidy then makes it {4, 0, 0}.
        refs[0] = u.empty() ? PhoneRef(0) : PhoneRef(u.front());
    }
    for (std::size_t s = 1; s < 3; ++s)
        if (isStale(refs[s]))
            refs[s] = 0;
}

void PhoneBook::repairClip(ClipSettings& c)
{
    // The CLIP rule gets the first chance to find a new receiver. Whatever still names an empty
    // entry afterwards is cleared, and the dependent switches go off with it.
    if (isStale(c.Ev1Phone))
        RelinkClip(*m_info, bookSize(), c, ClipSide::Event);
    if (c.Res1On && isStale(c.Res1Phone))
        RelinkClip(*m_info, bookSize(), c, ClipSide::Restore);
    // What the CLIP rule leaves behind: a call whose receiver is gone stops.
    if (isStale(c.Ev1Phone))
        c.Ev1Phone = 0;
    if (isStale(c.Res1Phone)) {
        c.Res1Phone = 0;
        c.Res1On = false;
    }
    if (isStale(c.Ev2Phone)) {
        c.Ev2Phone = 0;
        c.Clip2On = false;
        c.Res2On = false;
    }
    if (isStale(c.Res2Phone)) {
        c.Res2Phone = 0;
        c.Res2On = false;
    }
}

int PhoneBook::firstUsedEntry(int range) const
{
    const std::vector<int> u = UsedPhoneEntries(*m_info, bookSize(), range);
    // This falls back to the whole book when the range has no used entry, so with range 9 and only
    // entry 12 used the result is 12; 0 means the book is empty.
    if (!u.empty())
        return u.front();
    const std::vector<int> all = UsedPhoneEntries(*m_info, bookSize(), bookSize());
    return all.empty() ? 0 : all.front();
}

// The first phone of a ticked kind is mandatory: the device (and the image
// read back) takes the kind for reported only while its first phone names a
// receiver. When it names none, the later phones move up; with none of them
// left it takes the first used entry (of 1..firstRange where there is one);
// with no entry used the kind goes off.
void PhoneBook::keepListReport(quint8& kinds, quint8 kind, std::array<PhoneRef, 3>& refs, int firstRange)
{
    if (!(kinds & kind) || isUsed(refs[0]))
        return;
    std::array<PhoneRef, 3> kept{};
    // The used phones move up in order: {5, 3, 7} with 5 empty becomes {3, 7, 0}.
    std::size_t k = 0;
    for (PhoneRef r : refs)
        if (isUsed(r))
            kept[k++] = r;
    if (k > 0) {
        refs = kept;
        return;
    }
    if (const int e = firstUsedEntry(firstRange)) {
        refs[0] = PhoneRef(e);
        return;
    }
    kinds &= quint8(~kind);
    refs = {0, 0, 0};
}

void PhoneBook::keepClipReport(quint8& kinds, ClipSettings& c)
{
    // The device makes a CLIP call only towards the first event phone.
    if (!(kinds & RkClip) || isUsed(c.Ev1Phone))
        return;
    if (const int e = firstUsedEntry(bookSize())) {
        c.Ev1Phone = PhoneRef(e);
        return;
    }
    // No phone is left to call: the report goes off.
    kinds &= quint8(~RkClip);
    c.Ev1Phone = c.Res1Phone = c.Ev2Phone = c.Res2Phone = 0;
    c.Res1On = c.Clip2On = c.Res2On = false;
}

void PhoneBook::keepReceivers()
{
    const int book = bookSize();
    // An input or test that loses its last kind here, because no phone is
    // left, is switched off with it: no page may later give it a default kind
    // the technician never chose. Switched on again, its pages show their
    // defaults. (The series arming input may stay on without a report.)
    const int inputs = std::clamp(std::max(m_edition->inputCount, inputCount()), 0, kMaxInputs);
    // The loop covers the edition's inputs even when phoneBookInputs is smaller, so records
    // outside the assignment range are checked as well.
    for (int i = 1; i <= inputs; ++i) {
        InputRecord& in = m_info->input(i);
        const quint8 before = in.ReportKinds;
        keepListReport(in.ReportKinds, RkSms, in.SmsPhones, book);
        keepListReport(in.ReportKinds, RkAlarm, in.AlarmPhones, std::min(9, book));
        keepListReport(in.ReportKinds, RkData, in.DataPhones, book);
        keepClipReport(in.ReportKinds, in.Clip);
        // Only an input that had kinds and lost its last one in this pass is switched off. The
        // edition's inputOnWithoutReports hook, when present, may keep it on.
        if (before != 0 && in.ReportKinds == 0) {
            const auto stayOn = m_edition->inputOnWithoutReports;
            in.Enabled = stayOn != nullptr && stayOn(*m_info, i);
        }
    }

    const quint8 gsm = m_info->GsmReportKinds;
    keepListReport(m_info->GsmReportKinds, RkSms, m_info->GsmSmsPhones, book);
    keepListReport(m_info->GsmReportKinds, RkData, m_info->GsmDataPhones, book);
    keepClipReport(m_info->GsmReportKinds, m_info->GsmClip);
    // The power test has no CLIP report, and losing its last kind switches off both the AC and the
    // DC test.
    if (gsm != 0 && m_info->GsmReportKinds == 0)
        m_info->GsmTestOn = false;

    const quint8 periodic = m_info->PerReportKinds;
    keepListReport(m_info->PerReportKinds, RkSms, m_info->PerSmsPhones, book);
    keepListReport(m_info->PerReportKinds, RkData, m_info->PerDataPhones, book);
    keepClipReport(m_info->PerReportKinds, m_info->PerClip);
    if (periodic != 0 && m_info->PerReportKinds == 0)
        m_info->PerTestOn = false;

    const quint8 power = m_info->VoltReportKinds;
    keepListReport(m_info->VoltReportKinds, RkSms, m_info->VoltSmsPhones, book);
    keepListReport(m_info->VoltReportKinds, RkData, m_info->VoltDataPhones, book);
    if (power != 0 && m_info->VoltReportKinds == 0)
        m_info->VoltAcTestOn = m_info->VoltDcTestOn = false;
}

void PhoneBook::RepairReferencesToEmpty()
{
    const int book = bookSize();
    // Every input record of the edition, also those the re-links and the
    // defaults leave alone (the series arming record): no report of them may
    // name the emptied entry either.
    const int inputs = std::clamp(std::max(m_edition->inputCount, inputCount()), 0, kMaxInputs);
    for (int i = 1; i <= inputs; ++i) {
        InputRecord& in = m_info->input(i);
        repairList(in.SmsPhones, book);
        repairList(in.AlarmPhones, std::min(9, book)); // the ALARM format dials entries 1..9
        repairList(in.DataPhones, book);
        repairClip(in.Clip);
    }
    for (int o = 1; o <= outputCount(); ++o) {
        OutputRecord& out = m_info->output(o);
        // A stale first output phone is re-linked only within singleRange, before repairList,
        // which would otherwise take the first used entry of the whole book.
        if (isStale(out.ControlPhones[0]))
            RelinkSingleSlot(*m_info, book, singleRange(), out.ControlPhones[0]);
        if (isStale(out.AnswerPhones[0]))
            RelinkSingleSlot(*m_info, book, singleRange(), out.AnswerPhones[0]);
        repairList(out.ControlPhones, book);
        repairList(out.AnswerPhones, book);
    }
    repairList(m_info->GsmSmsPhones, book);
    repairList(m_info->GsmDataPhones, book);
    repairClip(m_info->GsmClip);
    repairList(m_info->PerSmsPhones, book);
    repairList(m_info->PerDataPhones, book);
    repairClip(m_info->PerClip);
    repairList(m_info->VoltSmsPhones, book);
    repairList(m_info->VoltDataPhones, book);
    // CROW's first phone is limited to the single-slot range like the outputs.
    repairList(m_info->CrowPhones, singleRange());
    // Report kinds are checked only after every reference is repaired, so each kind sees the
    // receivers that are left.
    keepReceivers();
}

void PhoneBook::RelinkInputSmsPhone(int input)
{
    // An input outside 1..inputCount() is silently ignored; the same holds for outputs below.
    if (input >= 1 && input <= inputCount())
        RelinkThreeSlots(*m_info, bookSize(), m_info->input(input).SmsPhones);
}

void PhoneBook::RelinkInputAlarmPhone(int input)
{
    if (input >= 1 && input <= inputCount())
        RelinkThreeSlots(*m_info, bookSize(), m_info->input(input).AlarmPhones);
}

void PhoneBook::RelinkInputDataPhone(int input)
{
    if (input >= 1 && input <= inputCount())
        RelinkThreeSlots(*m_info, bookSize(), m_info->input(input).DataPhones);
}

void PhoneBook::RelinkInputClipPhones(int input, ClipSide side)
{
    if (input >= 1 && input <= inputCount())
        RelinkClip(*m_info, bookSize(), m_info->input(input).Clip, side);
}

void PhoneBook::RelinkOutputControlPhone(int output)
{
    if (output >= 1 && output <= outputCount())
        RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->output(output).ControlPhones[0]);
}

void PhoneBook::RelinkOutputAnswerPhone(int output)
{
    if (output >= 1 && output <= outputCount())
        RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->output(output).AnswerPhones[0]);
}

void PhoneBook::RelinkGsmTestSmsPhone()
{
    // The GSM SMS list is the only list re-linked with held zeros: an empty first slot stays empty
    // while the book has a free entry.
    RelinkThreeSlots(*m_info, bookSize(), m_info->GsmSmsPhones, true);
}

void PhoneBook::RelinkGsmTestDataPhone()
{
    RelinkThreeSlots(*m_info, bookSize(), m_info->GsmDataPhones);
}

void PhoneBook::RelinkGsmTestClipPhones(ClipSide side)
{
    RelinkClip(*m_info, bookSize(), m_info->GsmClip, side);
}

void PhoneBook::RelinkPeriodicTestSmsPhone()
{
    // The periodic SMS phones are left to the page that shows them.
}

void PhoneBook::RelinkPeriodicTestDataPhone()
{
    RelinkThreeSlots(*m_info, bookSize(), m_info->PerDataPhones);
}

void PhoneBook::RelinkPeriodicTestClipPhones(ClipSide side)
{
    RelinkClip(*m_info, bookSize(), m_info->PerClip, side);
}

void PhoneBook::RelinkPeriodicTestFirstSmsPhone()
{
    RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->PerSmsPhones[0]);
}

void PhoneBook::RelinkPeriodicTestFirstDataPhone()
{
    RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->PerDataPhones[0]);
}

void PhoneBook::RelinkPeriodicTestFirstClipPhone()
{
    const std::vector<int> u = UsedPhoneEntries(*m_info, bookSize(), singleRange());
    // With no used entry in range only the event phone is cleared. Otherwise the restore phone
    // follows the re-linked event phone.
    if (u.empty()) {
        m_info->PerClip.Ev1Phone = 0;
        return;
    }
    RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->PerClip.Ev1Phone);
    m_info->PerClip.Res1Phone = m_info->PerClip.Ev1Phone;
}

void PhoneBook::RelinkCrowPhone()
{
    // The edition decides whether CROW's phone follows deletions; when it does not, the final
    // repair still handles it.
    if (m_edition->relinkCrowPhone)
        RelinkSingleSlot(*m_info, bookSize(), singleRange(), m_info->CrowPhones[0]);
}

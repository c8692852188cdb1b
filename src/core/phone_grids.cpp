/*
 * Computes what the phone-book and CLIP grids show, and applies their clicks to the four receiver
 * slots of a ClipSettings record: Ev1, Res1, Ev2 and Res2, each gated by Res1On, Clip2On and
 * Res2On. The "Use" flags come from scanning the inputs and the periodic and GSM reports for one
 * entry. The cell tests read the same slots to grey or mark cells. Cell clicks and header
 * double-clicks change the slots inside book.userChange, opening the phone dialog first for an
 * unused entry, and report what to repaint. The periodic grid reuses the Res1 column code for its
 * "Event 2" column but stores that receiver in Ev2Phone.
 */
#include "core/phone_grids.h"

#include "core/edition.h"

#include <algorithm>
#include <cstdlib>

// Entry k counts for a kind only where the report's ReportKinds has that bit and the report names
// k. Only the first phone of each SMS, alarm and data list is compared. An input's CLIP names k
// through Ev1Phone or Res1Phone.
PhoneUse PhoneUseFlags(const TProjectInfo& info, const Edition& edition, int k)
{
    PhoneUse u;
    // An entry outside 1..phoneBookSize gets no flags, so 0 in a phone field never marks a use.
    if (k < 1 || k > edition.phoneBookSize)
        return u;
    // Example: phoneBookInputs 0 and inputCount 12 scan inputs 1 to 12; either count is capped at
    // kMaxInputs.
    const int inputs = std::clamp(edition.phoneBookInputs > 0 ? edition.phoneBookInputs : edition.inputCount, 0,
                                  kMaxInputs);
    for (int i = 1; i <= inputs; ++i) {
        const InputRecord& in = info.input(i);
        if ((in.ReportKinds & RkSms) && in.SmsPhones[0] == k)
            u.sms = true;
        if ((in.ReportKinds & RkAlarm) && in.AlarmPhones[0] == k)
            u.alarm = true;
        if ((in.ReportKinds & RkClip) && (in.Clip.Ev1Phone == k || in.Clip.Res1Phone == k))
            u.clip = true;
        if ((in.ReportKinds & RkData) && in.DataPhones[0] == k)
            u.data = true;
    }
    // The periodic and GSM reports add SMS, CLIP and data uses. They never set the alarm flag, and
    // their CLIP compares only Ev1Phone.
    if ((info.PerReportKinds & RkSms) && info.PerSmsPhones[0] == k)
        u.sms = true;
    if ((info.GsmReportKinds & RkSms) && info.GsmSmsPhones[0] == k)
        u.sms = true;
    if ((info.PerReportKinds & RkClip) && info.PerClip.Ev1Phone == k)
        u.clip = true;
    if ((info.GsmReportKinds & RkClip) && info.GsmClip.Ev1Phone == k)
        u.clip = true;
    if ((info.PerReportKinds & RkData) && info.PerDataPhones[0] == k)
        u.data = true;
    if ((info.GsmReportKinds & RkData) && info.GsmDataPhones[0] == k)
        u.data = true;
    return u;
}

// Example: sms and alarm set with phoneUseAlarmFirst give {RkAlarm, RkSms}; without the flag they
// give {RkSms, RkAlarm}. CLIP and data always follow, so the strip holds at most four kinds.
std::vector<quint8> PhoneUseStrip(const PhoneUse& use, const Edition& edition)
{
    std::vector<quint8> strip;
    auto add = [&](bool on, quint8 kind) {
        if (on)
            strip.push_back(kind);
    };
    if (edition.phoneUseAlarmFirst) {
        add(use.alarm, RkAlarm);
        add(use.sms, RkSms);
    } else {
        add(use.sms, RkSms);
        add(use.alarm, RkAlarm);
    }
    add(use.clip, RkClip);
    add(use.data, RkData);
    return strip;
}

// In the periodic grid only the Res1 code, its "Event 2" column, greys out, and that follows
// Clip2On. Elsewhere a restore column follows its own switch, and the second call's columns also
// need Clip2On. Ev1 and the number column are never off.
bool ClipColumnOff(const ClipSettings& c, ClipGridKind kind, int column)
{
    if (kind == ClipGridKind::PeriodicClip)
        return column == ColRes1 && !c.Clip2On;
    switch (column) {
    case ColRes1: return !c.Res1On;
    case ColEv2: return !c.Clip2On;
    case ColRes2: return !c.Clip2On || !c.Res2On;
    default: return false;
    }
}

// k below 1 marks nothing, so a slot holding 0 marks no row. The periodic grid shows Ev2Phone
// under the Res1 code.
bool ClipColumnMarks(const ClipSettings& c, ClipGridKind kind, int column, int k)
{
    if (k < 1)
        return false;
    if (kind == ClipGridKind::PeriodicClip) {
        if (column == ColEv1)
            return c.Ev1Phone == k;
        if (column == ColRes1)
            return c.Ev2Phone == k;
        return false;
    }
    switch (column) {
    case ColEv1: return c.Ev1Phone == k;
    case ColRes1: return c.Res1Phone == k;
    case ColEv2: return c.Ev2Phone == k;
    case ColRes2: return c.Res2Phone == k;
    default: return false;
    }
}

int PhoneGridBarPosition(int topIndex, int rows, int barMin, int barMax)
{
    // The absolute value lets grids shorter than eight rows still divide; exactly eight rows leave
    // the bar at barMax.
    const int span = std::abs(rows - kPhoneGridVisibleRows);
    if (span == 0)
        return barMax;
    // Example: 16 rows give span 8. Top row 0 gives 30 - 1*30/8 = 27, and top row 7 gives 30 -
    // 240/8 = 0. Multiplying before dividing rounds only once.
    const int pos = barMax - (topIndex + 1) * (barMax - barMin) / span;
    // Past the last step the formula undershoots: top row 8 of 16 gives 30 - 33 = -3, which is
    // clamped to 0.
    return std::clamp(pos, barMin, barMax);
}

int PhoneGridMaxTop(int rows)
{
    // A grid of eight rows or fewer cannot scroll, so its top index stays 0.
    return std::max(0, rows - kPhoneGridVisibleRows);
}

namespace {

// Row k is the receiver of an active slot.
bool activeReceiver(const ClipSettings& c, int k)
{
    return c.Ev1Phone == k || (c.Res1On && c.Res1Phone == k)
        || (c.Clip2On && (c.Ev2Phone == k || (c.Res2On && c.Res2Phone == k)));
}

// Puts k into the clicked slot and trades with the other kind. An event slot trades with the
// active restore slots that held k; a restore slot trades with the event slots that held k. After
// a trade, the other slot of the clicked kind takes k if it held the old entry. Example: Ev1 2,
// Res1 5 on, Ev2 2; clicking row 5 under Ev1 gives Ev1 5, Res1 2, Ev2 5.
void swapIntoColumn(ClipSettings& c, int k, int column, bool isNew)
{
    const PhoneRef n = PhoneRef(k);
    switch (column) {
    case ColEv1: {
        // An entry that was just filled in is placed without any trade.
        if (isNew) {
            c.Ev1Phone = n;
            break;
        }
        const PhoneRef old = c.Ev1Phone;
        const bool wasRes1 = c.Res1On && c.Res1Phone == k;
        const bool wasRes2 = c.Clip2On && c.Res2On && c.Res2Phone == k;
        c.Ev1Phone = n;
        if (wasRes1)
            c.Res1Phone = old;
        if (wasRes2)
            c.Res2Phone = old;
        if ((wasRes1 || wasRes2) && c.Ev2Phone == old)
            c.Ev2Phone = n;
        break;
    }
    case ColRes1: {
        // An off restore slot ignores the click, while Ev1 has no switch and always takes it.
        if (!c.Res1On)
            break;
        if (isNew) {
            c.Res1Phone = n;
            break;
        }
        const PhoneRef old = c.Res1Phone;
        const bool wasEv1 = c.Ev1Phone == k;
        const bool wasEv2 = c.Clip2On && c.Ev2Phone == k;
        c.Res1Phone = n;
        if (wasEv1)
            c.Ev1Phone = old;
        if (wasEv2)
            c.Ev2Phone = old;
        if ((wasEv1 || wasEv2) && c.Clip2On && c.Res2Phone == old)
            c.Res2Phone = n;
        break;
    }
    case ColEv2: {
        if (!c.Clip2On)
            break;
        if (isNew) {
            c.Ev2Phone = n;
            break;
        }
        const PhoneRef old = c.Ev2Phone;
        const bool wasRes1 = c.Res1On && c.Res1Phone == k;
        const bool wasRes2 = c.Clip2On && c.Res2On && c.Res2Phone == k;
        c.Ev2Phone = n;
        if (wasRes1)
            c.Res1Phone = old;
        if (wasRes2)
            c.Res2Phone = old;
        if ((wasRes1 || wasRes2) && c.Ev1Phone == old)
            c.Ev1Phone = n;
        break;
    }
    case ColRes2: {
        if (!c.Clip2On || !c.Res2On)
            break;
        if (isNew) {
            c.Res2Phone = n;
            break;
        }
        const PhoneRef old = c.Res2Phone;
        const bool wasEv1 = c.Ev1Phone == k;
        const bool wasEv2 = c.Clip2On && c.Ev2Phone == k;
        c.Res2Phone = n;
        if (wasEv1)
            c.Ev1Phone = old;
        if (wasEv2)
            c.Ev2Phone = old;
        if ((wasEv1 || wasEv2) && c.Res1Phone == old)
            c.Res1Phone = n;
        break;
    }
    default: break;
    }
}

// The slots in their cycle: Ev1, Res1, Ev2, Res2. The clicked slot takes
// row k; each neighbour that held k takes the slot's former entry, and when
// such a neighbour is active the opposite slot, if it held that entry, takes k.
void swapAroundCycle(ClipSettings& c, int k, int column, bool isNew)
{
    PhoneRef* refs[4] = {&c.Ev1Phone, &c.Res1Phone, &c.Ev2Phone, &c.Res2Phone};
    const bool active[4] = {true, c.Res1On, c.Clip2On, c.Clip2On && c.Res2On};
    const int s = column - ColEv1;
    // The number column, clicks outside the columns and switched-off slots change nothing.
    if (s < 0 || s > 3 || !active[s])
        return;
    const PhoneRef n = PhoneRef(k);
    if (isNew) {
        *refs[s] = n;
        return;
    }
    // Example: Ev1 3, Res1 6, Ev2 4, Res2 6, all on. Clicking row 3 under Res1 sets Res1 3;
    // neighbour Ev1 held 3, so it takes 6 and, being on, hands 3 to the opposite Res2. The result
    // is Ev1 6, Res1 3, Ev2 4, Res2 3.
    const PhoneRef old = *refs[s];
    *refs[s] = n;
    const int opposite = (s + 2) % 4;
    for (int neighbour : {(s + 3) % 4, (s + 1) % 4}) {
        // Neighbours give up k whether on or off; only passing k on to the opposite slot needs the
        // neighbour on.
        if (*refs[neighbour] != n)
            continue;
        *refs[neighbour] = old;
        if (active[neighbour] && *refs[opposite] == old)
            *refs[opposite] = n;
    }
}

// In the number column, an unused entry opens the dialog and a used one is edited. The "Event" and
// "Event 2" columns (codes Ev1 and Res1) set Ev1Phone or Ev2Phone, filling an unused entry through
// the dialog first.
ClipRepaint periodicCellAction(PhoneBook& book, ClipSettings& c, int k, int column,
                               const std::function<void(int)>& editFromGrid)
{
    book.SetPhoneDialogTexts(true);
    if (column == ColNumber) {
        if (!book.isUsed(k)) {
            book.EditPhoneNumber(k, false);
        } else if (c.Ev1Phone == k || (c.Clip2On && c.Ev2Phone == k)) {
            book.SetPhoneDialogTexts(false);
            book.EditPhoneNumber(k, true);
        } else if (editFromGrid) {
            editFromGrid(k);
        }
    } else if (column == ColEv1 || column == ColRes1) {
        if (!book.isUsed(k)) {
            book.EditPhoneNumber(k, false);
            // A dialog that leaves the entry unused cancels the click, with nothing to repaint.
            if (!book.isUsed(k))
                return ClipRepaint::Nothing;
        }
        if (column == ColEv1) {
            // Only a restore call that is on holds its receiver against the event.
            if (!c.Res1On || c.Res1Phone != k)
                c.Ev1Phone = PhoneRef(k);
        } else {
            c.Ev2Phone = PhoneRef(k);
        }
    }
    // Every other path, including clicks on other columns, asks for the whole grid.
    return ClipRepaint::Grid;
}

} // namespace

ClipRepaint ClipCellAction(PhoneBook& book, ClipSettings& c, ClipGridKind kind, int k, int column,
                           const std::function<void(int)>& editFromGrid, bool cycleEveryHolder)
{
    // Entries outside 1..bookSize are refused before any change is opened.
    if (k < 1 || k > book.bookSize())
        return ClipRepaint::Nothing;
    // result changes only inside the callback, so each early return from it yields Nothing.
    ClipRepaint result = ClipRepaint::Nothing;
    book.userChange([&] {
        if (kind == ClipGridKind::PeriodicClip) {
            result = periodicCellAction(book, c, k, column, editFromGrid);
            return;
        }
        // The input grid repaints fully; the GSM grid repaints only its receiver columns.
        const ClipRepaint repaint = kind == ClipGridKind::InputClip ? ClipRepaint::Grid : ClipRepaint::ReceiverColumns;
        book.SetPhoneDialogTexts(true);
        bool isNew = false;
        // An unused entry is filled in first. From the number column the dialog opens and the
        // click ends there; it uses the other texts for the input grid or when the entry is Ev1 or
        // an active Res1. From a receiver column that is on, the entry must be used after the
        // dialog.
        if (!book.isUsed(k)) {
            if (column == ColNumber) {
                if (kind == ClipGridKind::InputClip || c.Ev1Phone == k || (c.Res1On && c.Res1Phone == k)) {
                    book.SetPhoneDialogTexts(false);
                    book.EditPhoneNumber(k, true);
                } else {
                    book.EditPhoneNumber(k, false);
                }
                result = repaint;
                return;
            }
            if (column >= ColEv1 && column <= ColRes2) {
                if (ClipColumnOff(c, kind, column))
                    return;
                book.EditPhoneNumber(k, false);
                if (!book.isUsed(k))
                    return;
                // isNew turns the swap into a plain assignment.
                isNew = true;
            }
        }
        book.SetPhoneDialogTexts(false);
        if (column == ColNumber) {
            // From here on the entry is used: receivers reopen their dialog, and other entries go
            // to the grid's Edit.
            if (activeReceiver(c, k))
                book.EditPhoneNumber(k, true);
            else if (editFromGrid)
                editFromGrid(k);
        } else {
            // cycleEveryHolder matters only on the GSM grid; the input grid always uses
            // swapIntoColumn.
            if (kind == ClipGridKind::GsmClip && cycleEveryHolder)
                swapAroundCycle(c, k, column, isNew);
            else
                swapIntoColumn(c, k, column, isNew);
        }
        result = repaint;
    });
    return result;
}

namespace {

// Largest used entry not excluded; else the smallest empty entry offered to
// the dialog in strict mode. 0 when neither gives a used entry.
PhoneRef searchRestoreReceiver(PhoneBook& book, int ex1, int ex2)
{
    const int size = book.bookSize();
    // Example: size 10, ex1 10, ex2 -1 and used entries 3 and 10 give 3. -1 excludes nothing,
    // since entries start at 1.
    for (int e = size; e >= 1; --e)
        if (e != ex1 && e != ex2 && book.isUsed(e))
            return PhoneRef(e);
    // Only the first free, non-excluded entry is offered; cancelling that dialog gives 0 without
    // trying others.
    for (int e = 1; e <= size; ++e) {
        if (e == ex1 || e == ex2 || book.isUsed(e))
            continue;
        book.SetPhoneDialogTexts(true);
        book.EditPhoneNumber(e, true);
        return book.isUsed(e) ? PhoneRef(e) : PhoneRef(0);
    }
    return 0;
}

} // namespace

// Toggles the restore switch. Once switched on, a restore call must name a used entry other than
// the event receivers; otherwise a receiver is searched, and the switch goes back off when none is
// found. Returns true even when the toggle switched the column off.
bool ClipHeaderDoubleClick(PhoneBook& book, ClipSettings& c, int column, bool keepUsedRestore)
{
    if (column != ColRes1 && column != ColRes2)
        return false;
    if (column == ColRes2 && !c.Clip2On)
        return false;
    book.userChange([&] {
        const int size = book.bookSize();
        // empty means 0, an unused entry, or one past the book size.
        auto empty = [&](int ref) { return ref == 0 || !book.isUsed(ref) || ref > size; };
        if (column == ColRes1) {
            c.Res1On = !c.Res1On;
            if (!c.Res1On)
                return;
            // keepUsedRestore lets a used Res1 that equals an event receiver stand. Ev2 counts
            // only while Clip2On.
            const bool sharesEvent =
                !keepUsedRestore && (c.Res1Phone == c.Ev1Phone || (c.Clip2On && c.Res1Phone == c.Ev2Phone));
            if (empty(c.Res1Phone) || sharesEvent) {
                c.Res1Phone = 0;
                c.Res1Phone = searchRestoreReceiver(book, c.Ev1Phone, c.Clip2On ? c.Ev2Phone : -1);
                // A restore call without a receiver stays off.
                if (c.Res1Phone == 0)
                    c.Res1On = false;
            }
        } else {
            c.Res2On = !c.Res2On;
            if (!c.Res2On)
                return;
            // Res2 never keeps a receiver shared with Ev1 or Ev2. Clip2On is known to be set here
            // by the check at the top.
            if (empty(c.Res2Phone) || c.Res2Phone == c.Ev1Phone || c.Res2Phone == c.Ev2Phone) {
                if (c.Res2Phone != 0 && !book.isUsed(c.Res2Phone))
                    c.Res2Phone = 0;
                c.Res2Phone = searchRestoreReceiver(book, c.Ev1Phone, c.Ev2Phone);
                if (c.Res2Phone == 0)
                    c.Res2On = false;
            }
        }
    });
    return true;
}

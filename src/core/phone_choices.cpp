/*
 * Turns the used entries of a range of the phone book into a choice list, then uses that list to
 * repair a page's three phone references and fill its three combos. BuildPhoneChoices clamps the
 * range to the book and keeps the entries the record does not report empty. FillPhoneCombos
 * repairs the first reference through RepairFirstPhone and maps the later ones by their list
 * positions.
 */
#include "core/phone_choices.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/phone_book.h"

#include <algorithm>

int PhoneChoiceList::positionOf(PhoneRef entry) const
{
    // A 0 reference names no phone, so it gets position 0 without a search.
    if (entry == 0)
        return 0;
    auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    return it == m_entries.end() ? 0 : int(it - m_entries.begin()) + 1;
}

PhoneChoiceList BuildPhoneChoices(const TProjectInfo& record, const Edition& edition, int first, int last)
{
    // Example: a book of 20 and a range of 1..30 scans 1..20, and a first of 0 starts at 1. The
    // size is also capped at kMaxPhones.
    const int book = std::min(edition.phoneBookSize, kMaxPhones);
    std::vector<PhoneRef> entries;
    for (int e = std::max(first, 1); e <= std::min(last, book); ++e) {
        if (!record.isPhoneEmpty(e, book))
            entries.push_back(PhoneRef(e));
    }
    return PhoneChoiceList(std::move(entries));
}

PhoneChoiceList SmsPhoneChoices(const TProjectInfo& record, const Edition& edition)
{
    return BuildPhoneChoices(record, edition, 1, edition.phoneBookSize);
}

PhoneChoiceList AlarmPhoneChoices(const TProjectInfo& record, const Edition& edition)
{
    return BuildPhoneChoices(record, edition, 1, 9);
}

PhoneChoiceList DataPhoneChoices(const TProjectInfo& record, const Edition& edition)
{
    return BuildPhoneChoices(record, edition, 1, edition.phoneBookSize);
}

QString PhoneNumberText(const TProjectInfo& record, const Edition& edition, PhoneRef entry)
{
    const TPhoneInfo* p = record.phoneEntry(entry, edition.phoneBookSize);
    return p ? DecodeCodePage(p->Number, edition.codePage) : QString();
}

int RepairFirstPhone(const PhoneChoiceList& list, std::array<PhoneRef, 3>& refs, EmptyFirstPhone empty)
{
    const PhoneRef found = refs[0];
    // Example: refs {0,5,7} become {5,0,7} before the list is asked. Entry 5 then stays only if
    // the list holds it.
    if (empty == EmptyFirstPhone::TakesSecond && refs[0] == 0 && refs[1] != 0) {
        refs[0] = refs[1];
        refs[1] = 0;
    }
    int p = list.positionOf(refs[0]);
    // Example: a first phone of 3 with list {2,4} becomes 2 at position 1.
    if (p == 0) {
        refs[0] = list.at(1); // 0 with an empty list
        p = list.isEmpty() ? 0 : 1;
    }
    // the repair put the first phone on an entry a later slot may name already
    if (refs[0] != found && refs[0] != 0)
        ClearRepeatedPhones(refs);
    return p;
}

PhoneCombos FillPhoneCombos(const TProjectInfo& record, const Edition& edition, const PhoneChoiceList& list,
                            const std::array<PhoneRef, 3>& refs, UnlistedPhone unlisted,
                            const QString& notPresent)
{
    PhoneCombos out;
    out.refs = refs;
    if (list.isEmpty()) {
        out.combos[0].items = QStringList{notPresent};
        out.refs = {0, 0, 0};
        return out;
    }
    QStringList numbers;
    for (PhoneRef e : list.entries())
        numbers << PhoneNumberText(record, edition, e);
    out.combos[0].items = numbers;
    out.combos[1].items = QStringList{notPresent} + numbers;
    out.combos[2].items = out.combos[1].items;

    // A combo item index is the list position minus 1. The empty list returned earlier, so the
    // position is at least 1 here.
    out.combos[0].selected = RepairFirstPhone(list, out.refs) - 1;
    for (std::size_t s = 1; s < 3; ++s) {
        PhoneRef& ref = out.refs[s];
        // A phone whose entry is empty is cleared even under Keep.
        if (ref != 0 && record.isPhoneEmpty(ref, edition.phoneBookSize))
            ref = 0;
        const int p = list.positionOf(ref);
        if (p > 0) {
            out.combos[s].selected = p;
        } else {
            // With Keep, the reference survives while the combo shows "Not Present".
            out.combos[s].selected = 0;
            if (unlisted == UnlistedPhone::Clear)
                ref = 0;
        }
    }
    return out;
}

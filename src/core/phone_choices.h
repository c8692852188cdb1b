#pragma once
// Phone choice lists: the map from the items of a phone drop-down to the
// phone-book entries it offers. Built from the used entries of a range of the
// book; pages with three phone combos show the list in the first combo as is
// (item k is list position k + 1) and in the second and third combos behind a
// leading "Not Present" item (item k is list position k).
//
// Shared by every page with phone combos: input SMS/ALARM/DATA pages, output
// answer phones, the tests' and the power supply's SMS and DATA phones, CROW.

#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct Edition;

class PhoneChoiceList {
public:
    PhoneChoiceList() = default;
    explicit PhoneChoiceList(std::vector<PhoneRef> entries) : m_entries(std::move(entries)) {}

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // Entry at 1-based list position p; 0 for position 0 and for any position
    // beyond the list (an item the list does not hold names no phone).
    PhoneRef at(int position) const
    {
        return position >= 1 && position <= count() ? m_entries[std::size_t(position - 1)] : PhoneRef(0);
    }
    // 1-based position of an entry; 0 when the list does not hold it.
    int positionOf(PhoneRef entry) const;
    // Entry chosen by item `item` of a first combo (no "Not Present" item).
    PhoneRef firstComboRef(int item) const { return item < 0 ? PhoneRef(0) : at(item + 1); }
    // Entry chosen by item `item` of a second or third combo ("Not Present" first).
    PhoneRef laterComboRef(int item) const { return at(item); }
    const std::vector<PhoneRef>& entries() const { return m_entries; }
    bool operator==(const PhoneChoiceList&) const = default;

private:
    std::vector<PhoneRef> m_entries;
};

// Used entries first..last (clamped to the edition's book), ascending.
PhoneChoiceList BuildPhoneChoices(const TProjectInfo& record, const Edition& edition, int first, int last);
// Used entries of the whole book.
PhoneChoiceList SmsPhoneChoices(const TProjectInfo& record, const Edition& edition);
// Used entries 1..9 only (the ALARM format dials single-digit entries).
PhoneChoiceList AlarmPhoneChoices(const TProjectInfo& record, const Edition& edition);
// Used entries of the whole book.
PhoneChoiceList DataPhoneChoices(const TProjectInfo& record, const Edition& edition);

// Number text of an entry as a combo shows it.
QString PhoneNumberText(const TProjectInfo& record, const Edition& edition, PhoneRef entry);

// What happens to a second or third reference that the list does not hold.
enum class UnlistedPhone {
    Clear, // becomes 0 (SMS and DATA pages)
    Keep,  // keeps its value while the combo shows "Not Present" (ALARM page)
};

struct PhoneCombo {
    QStringList items;
    int selected = 0;
    bool operator==(const PhoneCombo&) const = default;
};

// The three combos of a page and the references after their repairs.
struct PhoneCombos {
    std::array<PhoneCombo, 3> combos;
    std::array<PhoneRef, 3> refs{};
    bool operator==(const PhoneCombos&) const = default;
};

// How a page repairs a first phone of 0.
enum class EmptyFirstPhone {
    TakesFirstListed, // like any unlisted first phone: the entry at list position 1
    TakesSecond,      // a second phone moves into it and leaves 0, then the list is asked
                      // (power-supply pages); the move counts as a repair
};

// The first-phone repair of every page filler with phone combos. A first
// phone the list holds stays; any other (0 included) becomes the entry at list
// position 1, or 0 with an empty list. When that changed the first phone to an
// entry, a later slot naming an entry an earlier slot names is cleared
// (ClearRepeatedPhones, all three slots, shown or not): the repair must not
// make the list report twice to one receiver. A list whose first phone stays
// keeps the equal phones the technician picked. Returns the first phone's list
// position, 0 with an empty list.
int RepairFirstPhone(const PhoneChoiceList& list, std::array<PhoneRef, 3>& refs,
                     EmptyFirstPhone empty = EmptyFirstPhone::TakesFirstListed);

// Fills three phone combos from a list and repairs the references:
// - empty list: the first combo holds `notPresent` alone, all select item 0
//   and all three references become 0;
// - first reference: repaired by RepairFirstPhone and selected;
// - second and third: a reference to an empty entry becomes 0; a listed one
//   is selected (behind "Not Present"); an unlisted one selects item 0 and is
//   cleared or kept as `unlisted` says.
PhoneCombos FillPhoneCombos(const TProjectInfo& record, const Edition& edition, const PhoneChoiceList& list,
                            const std::array<PhoneRef, 3>& refs, UnlistedPhone unlisted,
                            const QString& notPresent);

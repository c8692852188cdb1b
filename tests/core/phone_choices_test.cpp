/*
 * Tests how the phone-choice lists are built from a project's phone book and how combo boxes are
 * filled from them. The first combo lists only entries, and later combos put the missing label
 * first. Stored references that are not listed are either cleared or kept, depending on the
 * unlisted mode. Empty entries are always cleared.
 */
#include "core/edition.h"
#include "core/phone_choices.h"
#include "core/project_info.h"

#include <gtest/gtest.h>

namespace {

// Builds a multilingual project whose listed entries are marked used and numbered "55" plus the
// entry, so entry 9 reads "559".
TProjectInfo BookWith(std::initializer_list<int> used)
{
    TProjectInfo p;
    ResetProject(p, MultilingualEdition());
    for (int e : used) {
        TPhoneInfo* ph = p.phoneEntry(e, 40);
        ph->Empty = 0;
        ph->Number = QByteArray("55") + QByteArray::number(e);
    }
    return p;
}

TEST(PhoneChoices, ListsOfTheThreeFamilies)
{
    const Edition& ed = MultilingualEdition();
    const TProjectInfo p = BookWith({2, 9, 12, 30});
    EXPECT_EQ(SmsPhoneChoices(p, ed).entries(), (std::vector<PhoneRef>{2, 9, 12, 30}));
    EXPECT_EQ(DataPhoneChoices(p, ed).entries(), (std::vector<PhoneRef>{2, 9, 12, 30}));
    // The alarm family drops entries 12 and 30, which the SMS and data families keep.
    EXPECT_EQ(AlarmPhoneChoices(p, ed).entries(), (std::vector<PhoneRef>{2, 9}));

    const TProjectInfo high = BookWith({12, 30});
    EXPECT_TRUE(AlarmPhoneChoices(high, ed).isEmpty());
    EXPECT_EQ(SmsPhoneChoices(high, ed).count(), 2);
}

TEST(PhoneChoices, PositionsAndItemsBeyondTheList)
{
    const PhoneChoiceList list({3, 7});
    // Positions count from 1, and position 0 means no phone.
    EXPECT_EQ(list.at(0), 0);
    EXPECT_EQ(list.at(2), 7);
    EXPECT_EQ(list.at(3), 0); // beyond the list: no phone
    // The first combo has no missing item, so index 0 maps to the first entry. Later combos shift
    // by one, with index 0 meaning none.
    EXPECT_EQ(list.firstComboRef(0), 3);
    EXPECT_EQ(list.firstComboRef(5), 0);
    EXPECT_EQ(list.firstComboRef(-1), 0);
    EXPECT_EQ(list.laterComboRef(0), 0);
    EXPECT_EQ(list.laterComboRef(2), 7);
    EXPECT_EQ(list.laterComboRef(9), 0);
    EXPECT_EQ(list.positionOf(7), 2);
    EXPECT_EQ(list.positionOf(0), 0);
    EXPECT_EQ(list.positionOf(4), 0);
}

struct ComboCase {
    const char* name;
    std::initializer_list<int> used;
    int last; // list range 1..last
    std::array<PhoneRef, 3> refs;
    UnlistedPhone unlisted;
    std::array<int, 3> selected;
    std::array<PhoneRef, 3> repaired;
};

TEST(PhoneChoices, FillCombosTable)
{
    const Edition& ed = MultilingualEdition();
    const ComboCase cases[] = {
        {"all listed", {1, 4, 6}, 40, {4, 6, 1}, UnlistedPhone::Clear, {1, 3, 1}, {4, 6, 1}},
        {"first zero takes position 1", {3, 5}, 40, {0, 5, 0}, UnlistedPhone::Clear, {0, 2, 0}, {3, 5, 0}},
        {"first to empty entry", {3, 5}, 40, {7, 0, 0}, UnlistedPhone::Clear, {0, 0, 0}, {3, 0, 0}},
        {"second to emptied entry", {3, 5}, 40, {3, 7, 5}, UnlistedPhone::Clear, {0, 0, 2}, {3, 0, 5}},
        {"out of book reference", {3}, 40, {200, 41, 0}, UnlistedPhone::Clear, {0, 0, 0}, {3, 0, 0}},
        {"alarm keeps used entry above 9", {2, 15}, 9, {2, 15, 0}, UnlistedPhone::Keep, {0, 0, 0}, {2, 15, 0}},
        {"alarm clears empty entry", {2, 15}, 9, {2, 7, 0}, UnlistedPhone::Keep, {0, 0, 0}, {2, 0, 0}},
        {"empty list clears all", {12, 30}, 9, {12, 30, 5}, UnlistedPhone::Keep, {0, 0, 0}, {0, 0, 0}},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo p = BookWith(c.used);
        const PhoneChoiceList list = BuildPhoneChoices(p, ed, 1, c.last);
        const PhoneCombos r = FillPhoneCombos(p, ed, list, c.refs, c.unlisted, "Not Present");
        EXPECT_EQ(r.refs, c.repaired);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(r.combos[i].selected, c.selected[i]) << "combo " << i;
        // An empty list leaves the first combo with only the missing label and the later combos
        // empty.
        if (list.isEmpty()) {
            EXPECT_EQ(r.combos[0].items, QStringList{"Not Present"});
            EXPECT_TRUE(r.combos[1].items.isEmpty());
        } else {
            EXPECT_EQ(r.combos[0].items.size(), list.count());
            EXPECT_EQ(r.combos[1].items.first(), "Not Present");
            EXPECT_EQ(r.combos[1].items.size(), list.count() + 1);
        }
    }
}

TEST(PhoneChoices, ComboItemsShowNumbers)
{
    const Edition& ed = MultilingualEdition();
    TProjectInfo p = BookWith({2, 5});
    // The stored number, not the entry index, becomes the item text.
    p.phoneEntry(5, 40)->Number = "+4912";
    const PhoneCombos r = FillPhoneCombos(p, ed, SmsPhoneChoices(p, ed), {5, 2, 0}, UnlistedPhone::Clear, "NP");
    EXPECT_EQ(r.combos[0].items, (QStringList{"552", "+4912"}));
    EXPECT_EQ(r.combos[2].items, (QStringList{"NP", "552", "+4912"}));
    EXPECT_EQ(r.combos[0].selected, 1);
    EXPECT_EQ(r.combos[1].selected, 1);
}

} // namespace

/*
 * Tests the voltage test pages: the summary lines for each pair of AC and DC switches, the report
 * page's handling of an empty report set, and the SMS and DATA pages' repair of their phone slots
 * against the phone book. The Build functions take the record by reference and may rewrite it, so
 * each test checks both the page state returned and the record afterwards.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/voltage_pages.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Lists the given entries with the numbers "555" plus the entry, so entry 7 shows as "5557" in the
// combos.
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "555");
}

} // namespace

TEST(VoltageTestSummary, FourCombinationsOfTheTwoSwitches)
{
    for (bool ac : {false, true}) {
        for (bool dc : {false, true}) {
            TProjectInfo p = Record({});
            p.VoltAcTestOn = ac;
            p.VoltDcTestOn = dc;
            // The DC block's colour code follows only the DC switch, while its State line reads On
            // either way; the AC block changes both its colour and its On or Off text.
            const QString c = dc ? "/cn" : "/ck";
            const QStringList expected = {
                "/ac/sb/cn/z4  Voltage test AC and DC",
                "/d4",
                "/al/z2/sb" + c + "/ct   DC Test Setting",
                "/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb",
                "/al/z2/sb" + c + "   State: /sn On",
                "/al/z2/sb" + c + "   ALARM Voltage:/sn 10,5 V",
                "/al/z2/sb" + c + "   Restore Voltage:/sn 12,0 V",
                "/al/z2/sb" + c + "   ALARM Time:/sn 60 sec.",
                "/al/z2/sb" + c + "   Restore Time:/sn 60 sec.",
                "/d9",
                "",
                ac ? "/al/z2/sb/cn/ct   AC Test Setting" : "/al/z2/sb/cn/ck   AC Test Setting",
                "/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb",
                ac ? "/al/z2/sb/ch   State: /sn On" : "/al/z2/sb/ck   State: /sn Off",
                "/d9",
            };
            // The streamed flags name the failing pair of switches.
            EXPECT_EQ(ShowVoltageTestSummary(p, English()), expected) << "ac " << ac << " dc " << dc;
        }
    }
}

// A set of 0 becomes DATA where a DATA phone names a used entry; without one
// the page ticks nothing (the report would have no receiver).
TEST(VoltagePages, ReportSetZeroBecomesDataWithADataPhone)
{
    TProjectInfo p = Record({5});
    p.VoltReportKinds = 0;
    // Only slot 2 names a used entry, yet that is enough for DATA to be chosen and ticked.
    p.VoltDataPhones = {0, 5, 0};
    const VoltageRepPageState s = BuildVoltageRepPage(p, English());
    EXPECT_EQ(p.VoltReportKinds, RkData);
    EXPECT_TRUE(s.dataChecked);
    EXPECT_FALSE(s.smsChecked);
    EXPECT_EQ(s.images, (VoltageReportImages{false, false, true}));

    // None of these gives a receiver: no phone, entry 6 not listed, or entry 5 in the third slot
    // only, which this rule does not read.
    for (const std::array<PhoneRef, 3>& data : {std::array<PhoneRef, 3>{0, 0, 0}, {6, 0, 0}, {0, 0, 5}}) {
        p.VoltReportKinds = 0;
        p.VoltDataPhones = data;
        // A listed SMS phone does not turn a set of 0 into anything; only a DATA phone does.
        p.VoltSmsPhones = {5, 0, 0};
        const VoltageRepPageState e = BuildVoltageRepPage(p, English());
        EXPECT_EQ(p.VoltReportKinds, 0);
        EXPECT_FALSE(e.dataChecked || e.smsChecked || e.clipChecked);
        EXPECT_EQ(e.images, (VoltageReportImages{false, false, false}));
    }
}

TEST(VoltagePages, PhoneSlotPromotionAndCompletion)
{
    struct Case {
        std::initializer_list<int> used;
        std::array<PhoneRef, 3> before;
        std::array<PhoneRef, 3> after;
        int item1, item2;
    };
    // With a listed book, the first combo starts at the first used number and the second at "Not
    // Present". So with 3 and 9 listed, slots {9, 3} select 1 in the first combo (9 after 3) and 1
    // in the second (3 after "Not Present").
    const Case cases[] = {
        {{7}, {0, 7, 0}, {7, 0, 0}, 0, 0},       // second moves into the empty first
        {{7}, {0, 7, 7}, {7, 0, 0}, 0, 0},       // ... a repair: the third naming it goes
        {{3, 9}, {12, 0, 0}, {3, 0, 0}, 0, 0},   // first names an empty entry
        {{3, 9}, {9, 3, 5}, {9, 3, 5}, 1, 1},    // both listed; slot 3 is not this page's
        {{3, 9}, {3, 12, 0}, {3, 0, 0}, 0, 0},   // second names an empty entry
        {{}, {4, 6, 0}, {0, 0, 0}, 0, 0},        // empty book: both slots cleared
        {{}, {0, 0, 0}, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool sms : {false, true}) {
            TProjectInfo p = Record(c.used);
            (sms ? p.VoltSmsPhones : p.VoltDataPhones) = c.before;
            const VoltagePhoneCombos combos = sms ? BuildVoltageSmsPage(p, English(), Ed()).phones
                                                  : BuildVoltageDataPage(p, English(), Ed()).phones;
            // The streamed values name the case that failed.
            EXPECT_EQ(sms ? p.VoltSmsPhones : p.VoltDataPhones, c.after) << "sms " << sms << " first " << int(c.before[0]);
            EXPECT_EQ(combos.combos[0].selected, c.item1);
            EXPECT_EQ(combos.combos[1].selected, c.item2);
            EXPECT_EQ(combos.combos[1].items.value(0), "Not Present");
            // With an empty book, the first combo holds nothing but "Not Present".
            if (c.used.size() == 0)
                EXPECT_EQ(combos.combos[0].items, QStringList{"Not Present"});
            else
                EXPECT_EQ(combos.combos[0].items.value(0), "555" + QString::number(*c.used.begin())); // numbers, not names
            // Showing the page again changes nothing more.
            const TProjectInfo once = p;
            if (sms)
                BuildVoltageSmsPage(p, English(), Ed());
            else
                BuildVoltageDataPage(p, English(), Ed());
            EXPECT_EQ(p, once);
        }
    }
}

TEST(VoltagePages, DataPageShowsTheCodes)
{
    TProjectInfo p = Record({1});
    p.TestObject.assign("12AB");
    p.VoltAcEventCode.assign("301");
    p.VoltDcContactId.EventCode.assign("302");
    p.VoltAcDataRestoreOff = true;
    const VoltageDataPageState s = BuildVoltageDataPage(p, English(), Ed());
    // The four-character object and the three-digit codes come out one character per field.
    EXPECT_EQ(s.object, (std::array<QString, 4>{"1", "2", "A", "B"}));
    EXPECT_EQ(s.acCode, (std::array<QString, 3>{"3", "0", "1"}));
    EXPECT_EQ(s.dcCode, (std::array<QString, 3>{"3", "0", "2"}));
    EXPECT_TRUE(s.acRestoreOff);
    EXPECT_FALSE(s.dcRestoreOff);
    // Slot index 1 is captioned as phone #2.
    EXPECT_EQ(s.phoneCaptions[1], "User Phone #2");
}

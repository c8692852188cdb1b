/*
 * Tests the phone book's commands (edit, paste, copy, delete), the helpers that re-link three-slot
 * lists, single slots and CLIP settings when an entry is emptied, and the phone-grid cell, header
 * and scroll-bar helpers. Each test builds a Fixture: a project reset for the multilingual
 * edition, most references zeroed, chosen entries marked used, and a PhoneBook wired to a fake
 * dialog and clipboard. Dialog answers are queued before a command runs, and an empty queue acts
 * as Cancel. Tests then set references, run one command or helper, and compare the record, the
 * change count, the dialog calls and sometimes the encoded device image with expected values.
 */
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/image_packing.h"
#include "core/phone_book.h"
#include "core/phone_grids.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "support/fake_phone_services.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace {

using FakeDialog = FakePhoneDialog;
using FakeClipboard = FakePhoneClipboard;

// Five texts the book reads: the number prefix and "Not Present" that Delete and an emptying paste
// combine into an emptied entry's number (as in "Pnone 6 - Not Present"), the dialog caption, and
// the prompts for an empty and a used entry.
TLanguageText testTexts()
{
    TLanguageText t(5);
    t.setKeys({"U3_PHONE", "PRINF_Z_PHONENUM", "F7_EPHON_CAPTION", "F7_EPHON_ENT_PHON", "F7_EPHON_EDT_PHON"});
    t.set(0, "Pnone ");
    t.set(1, "Not Present");
    t.set(2, "Phone");
    t.set(3, "Enter Phone Number");
    t.set(4, "Edit Phone Number");
    return t;
}

// Members are built in declaration order, so info, texts, dialog and clipboard exist before book
// takes references and pointers to them; moving book above them would hand it unbuilt objects.
struct Fixture {
    const Edition& ed = MultilingualEdition();
    TProjectInfo info;
    TLanguageText texts = testTexts();
    FakeDialog dialog;
    FakeClipboard clipboard;
    PhoneBook book{info, ed, texts, &dialog, &clipboard};
    int userChanges = 0;

    // The entries listed in used are filled only after the reset, so ResetProject cannot undo
    // them.
    explicit Fixture(std::initializer_list<int> used = {})
    {
        ResetProject(info, ed);
        // A clean slate: no references at all, so each test states its own.
        for (auto& in : info.Inputs) {
            in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
            in.Clip = ClipSettings{};
        }
        for (auto& o : info.Outputs)
            o.ControlPhones = o.AnswerPhones = {0, 0, 0};
        // Only these lists and the two CLIP sets are zeroed here, so a test that counts on another
        // reference being zero sets it itself.
        info.GsmSmsPhones = info.GsmDataPhones = info.PerSmsPhones = info.PerDataPhones = info.CrowPhones = {0, 0, 0};
        info.GsmClip = info.PerClip = ClipSettings{};
        for (int n : used)
            use(n);
        // The callback is attached last, and use() writes the record directly, so filling entries
        // never counts; userChanges therefore holds exactly the notifications the command under
        // test sends.
        book.setOnUserChange([this] { ++userChanges; });
    }
    // Entries are numbered from 1 and stored at index n - 1. Without a number, use(7) stores
    // "1007", the value several tests expect back.
    void use(int n, const QByteArray& number = {})
    {
        TPhoneInfo& p = info.Phones[std::size_t(n - 1)];
        p.Empty = 0;
        p.Number = number.isEmpty() ? "100" + QByteArray::number(n) : number;
    }
    // Gives the entry by its 1-based number, matching the numbering that commands and references
    // use.
    TPhoneInfo& entry(int n) { return info.Phones[std::size_t(n - 1)]; }
};

using Slots = std::array<PhoneRef, 3>;

} // namespace

// Cases show the cleaning rule: digits are kept and a plus sign only as the very first character.
// "++5" keeps the first plus, while " +5" and "1+2" drop theirs because a space or a digit comes
// first; text without digits becomes empty.
TEST(PhoneBook, CleanPhoneNumber)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},          {"+", "+"},          {"+49 (30) 123-4", "+49301234"}, {"0171", "0171"},
        {"1+2", "12"},     {"abc+12 3", "123"}, {"++5", "+5"},               {" +5", "5"},
        {"x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanPhoneNumber(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Typing "+", "+5" or nothing empties the entry but leaves its stored number ("1007") in place.
// One digit, or a plus with two digits, is a number. Where the entry ends up used, the expected
// name is "NAME7" if it was used before and the earlier "Custom" if it was empty.
TEST(PhoneBook, EditPhoneNumberStoresOrClears)
{
    const struct {
        const char* typed;
        bool wasUsed;
        bool usedAfter;
        const char* number;
    } cases[] = {
        {"+", true, false, "1007"},   // a plus sign alone clears (texts kept)
        {"+5", true, false, "1007"},  // plus and one digit clears
        {"", true, false, "1007"},    // OK with nothing clears
        {"5", false, true, "5"},      // a single digit is a number
        {"+12", false, true, "+12"},  // plus and two digits is a number
        {"1+2", true, true, "12"},    // a later plus sign is dropped
    };
    // Each case gets a fresh Fixture, so entry 7 and the dialog's call list start over every time.
    for (const auto& c : cases) {
        Fixture f;
        if (c.wasUsed)
            f.use(7);
        f.entry(7).Name = "Custom";
        f.dialog.answers.push_back(QString::fromLatin1(c.typed));
        f.book.EditPhoneNumber(7, false);
        EXPECT_EQ(f.book.isUsed(7), c.usedAfter) << c.typed;
        EXPECT_EQ(f.entry(7).Number, QByteArray(c.number)) << c.typed;
        if (c.usedAfter) {
            EXPECT_EQ(f.entry(7).Name, c.wasUsed ? "NAME7" : "Custom") << c.typed;
        }
        ASSERT_EQ(f.dialog.calls.size(), 1u);
        // The dialog is preset with the current number of a used entry and with nothing for an
        // empty one.
        EXPECT_EQ(f.dialog.calls[0].preset, c.wasUsed ? "1007" : "");
    }
}

// Entry numbers 0 and 41 lie outside the book: the dialog never opens and no change is reported.
TEST(PhoneBook, EditPhoneNumberOutOfRangeDoesNothing)
{
    Fixture f;
    f.dialog.answers.push_back(QStringLiteral("123"));
    f.book.EditPhoneNumber(0, false);
    f.book.EditPhoneNumber(41, false);
    EXPECT_TRUE(f.dialog.calls.empty());
    EXPECT_EQ(f.userChanges, 0);
}

// Cancel runs with no queued answer. On empty entry 9 in strict mode the record stays byte for
// byte as it was and nothing is reported.
TEST(PhoneBook, EditPhoneNumberCancelAssignsOnlyAUsedEntry)
{
    // Cancel on an empty entry gives that entry to nobody.
    Fixture e({4});
    const TProjectInfo before = e.info;
    e.book.EditPhoneNumber(9, true); // no answer: Cancel
    ASSERT_EQ(e.dialog.calls.size(), 1u);
    EXPECT_TRUE(e.dialog.calls[0].strict);
    EXPECT_EQ(e.info, before);
    EXPECT_EQ(e.userChanges, 0);

    // Cancel on a used entry still fills the first slots that are 0.
    Fixture f({4, 9});
    f.info.input(2).SmsPhones = {4, 0, 0};
    f.info.output(3).ControlPhones = {4, 0, 0};
    f.book.EditPhoneNumber(9, false);
    EXPECT_EQ(f.info.input(1).SmsPhones, (Slots{9, 0, 0}));
    EXPECT_EQ(f.info.input(2).SmsPhones, (Slots{4, 0, 0}));
    EXPECT_EQ(f.info.output(3).ControlPhones, (Slots{4, 0, 0}));
    EXPECT_EQ(f.info.output(3).AnswerPhones, (Slots{9, 0, 0}));
    EXPECT_EQ(f.info.input(1).AlarmPhones, (Slots{0, 0, 0})); // the small step only
    EXPECT_EQ(f.info.input(1).Clip.Ev1Phone, 0);
    EXPECT_EQ(f.userChanges, 1);
}

// Typing "+" empties entry 5, whose number text stays "1005". Every list below starts from slots
// that name 5.
TEST(PhoneBook, ClearPhoneEntryRelinksFirstSmsSlotAndOutputs)
{
    Fixture f({3, 5, 9});
    f.info.input(1).SmsPhones = {5, 5, 9};
    f.info.input(2).SmsPhones = {9, 5, 0}; // slot 1 is not 5: left alone
    f.info.input(1).AlarmPhones = {5, 0, 0};
    f.info.output(1).ControlPhones = {5, 5, 5};
    f.info.output(2).AnswerPhones = {5, 0, 0};
    f.dialog.answers.push_back(QStringLiteral("+"));
    f.book.EditPhoneNumber(5, false);
    EXPECT_FALSE(f.book.isUsed(5));
    EXPECT_EQ(f.entry(5).Number, "1005");
    // Slot 1's 5 goes to 3, the largest used entry below 5; slot 2's 5 is cleared; slot 3's 9 is
    // used and stays.
    EXPECT_EQ(f.info.input(1).SmsPhones, (Slots{3, 0, 9}));
    // Slot 1 moves to the largest used entry below; what the re-link leaves on
    // the entry is repaired as its page does: a first slot takes the first used
    // entry, later slots are cleared.
    EXPECT_EQ(f.info.input(2).SmsPhones, (Slots{9, 0, 0}));
    EXPECT_EQ(f.info.input(1).AlarmPhones, (Slots{3, 0, 0}));
    // Output lists behave like input lists: (5, 5, 5) becomes (3, 0, 0), the first slot re-linked
    // and the repeats cleared.
    EXPECT_EQ(f.info.output(1).ControlPhones, (Slots{3, 0, 0}));
    EXPECT_EQ(f.info.output(2).AnswerPhones, (Slots{3, 0, 0}));
}

// Each case runs the three-slot rule on the whole list and the single-slot rule on before[0]
// alone, both with a book of 40.
TEST(PhoneBook, SingleAndThreeSlotShapes)
{
    struct Case {
        std::vector<int> used;
        Slots before;
        bool zeroHeld;
        Slots three;
        PhoneRef single; // the single-slot rule on before[0]
    };
    const Case cases[] = {
        {{3, 9}, {5, 0, 0}, false, {3, 0, 0}, 3},  // largest used below
        {{5, 9}, {3, 0, 0}, false, {5, 0, 0}, 5},  // none below: smallest used
        {{}, {5, 6, 7}, false, {0, 0, 0}, 0},      // none used
        {{3, 8}, {7, 7, 8}, false, {3, 0, 8}, 3},  // (7, 7, 8) with 7 emptied
        {{8}, {7, 7, 8}, false, {8, 0, 8}, 8},
        {{2}, {0, 5, 0}, false, {2, 0, 0}, 2},     // an empty slot 1 is filled...
        {{2}, {0, 5, 0}, true, {0, 0, 0}, 2},      // ...unless 0 counts as held
        {{2, 6}, {6, 2, 41}, false, {6, 2, 0}, 2}, // a used slot 1 stays; 41 is no entry
    };
    // Worked case: used {3, 8} and (7, 7, 8). Slot 1's 7 goes to 3, the largest used entry below
    // it; slot 2's stale 7 becomes 0; 8 is used and stays, giving (3, 0, 8). With only 8 used,
    // nothing lies below 7, so slot 1 takes the smallest used entry, 8, even though slot 3 also
    // names 8.
    for (const Case& c : cases) {
        Fixture f;
        for (int n : c.used)
            f.use(n);
        Slots s = c.before;
        RelinkThreeSlots(f.info, 40, s, c.zeroHeld);
        EXPECT_EQ(s, c.three) << c.before[0] << " zeroHeld " << c.zeroHeld;
        PhoneRef one = c.before[0];
        // The third argument bounds which entries the single slot may take; here it equals the
        // book size.
        RelinkSingleSlot(f.info, 40, 40, one);
        EXPECT_EQ(one, c.single) << c.before[0];
    }
}

// Used {2, 7, 12} with range 9: 11 goes to 7, the largest used entry below it that is within 9; 1
// has nothing below, so it takes the smallest used entry, 2. With only 12 used, 12 lies outside
// the range, so 5 becomes 0.
TEST(PhoneBook, SingleSlotRangeIsAnEditionParameter)
{
    Fixture f({2, 7, 12});
    PhoneRef s = 11;
    RelinkSingleSlot(f.info, 40, 9, s);
    EXPECT_EQ(s, 7);
    s = 1;
    RelinkSingleSlot(f.info, 40, 9, s);
    EXPECT_EQ(s, 2);
    Fixture g({12});
    s = 5;
    RelinkSingleSlot(g.info, 40, 9, s);
    EXPECT_EQ(s, 0);
}

// With all 40 entries used, the zeroHeld flag no longer protects an empty first slot: it is filled
// with entry 1.
TEST(PhoneBook, ZeroHeldOnlyWhileTheBookIsNotFull)
{
    Fixture f;
    for (int n = 1; n <= 40; ++n)
        f.use(n);
    Slots s{0, 0, 0};
    RelinkThreeSlots(f.info, 40, s, true);
    EXPECT_EQ(s, (Slots{1, 0, 0}));
}

// The side names which call of the pair lost its entry. Cases cover no used entry (every call goes
// off), one used entry, merging with a receiver already in the set, and searching downward.
TEST(PhoneBook, ClipRelinkBranches)
{
    struct Case {
        const char* name;
        std::vector<int> used;
        ClipSettings before;
        ClipSide side;
        ClipSettings after;
    };
    // ClipSettings: Ev1, Res1, Res1On, Ev2, Res2, Res2On, Clip2On
    const Case cases[] = {
        {"k0 event", {}, {5, 7, true, 6, 8, true, true}, ClipSide::Event, {0, 7, false, 0, 8, false, false}},
        {"k0 restore", {}, {5, 7, true, 6, 8, true, true}, ClipSide::Restore, {0, 0, false, 6, 8, false, false}},
        {"k1 takes the only entry", {4}, {5, 7, true, 6, 8, true, true}, ClipSide::Event,
         {4, 0, false, 6, 8, false, true}},
        {"not stale, one used: CLIP2 off", {4}, {4, 0, false, 4, 0, true, true}, ClipSide::Event,
         {4, 0, false, 4, 0, false, false}},
        {"not stale, two used: unchanged", {2, 4}, {4, 2, true, 2, 4, true, true}, ClipSide::Event,
         {4, 2, true, 2, 4, true, true}},
        {"zero is not stale", {2, 4}, {0, 0, false, 0, 0, false, false}, ClipSide::Event,
         {0, 0, false, 0, 0, false, false}},
        {"merge with Ev2", {2, 3, 6}, {5, 0, false, 3, 0, false, true}, ClipSide::Event,
         {3, 0, false, 3, 0, false, true}},
        {"Ev1 = Ev2 merges with Res2", {2, 6}, {5, 0, false, 5, 6, true, true}, ClipSide::Event,
         {6, 0, false, 6, 6, false, true}},
        {"Ev1 = Ev2 merges with Res1", {2, 6}, {5, 2, true, 5, 0, false, true}, ClipSide::Event,
         {2, 2, false, 2, 0, false, true}},
        {"merge with Res1", {2, 3}, {5, 3, true, 0, 0, false, false}, ClipSide::Event,
         {3, 3, false, 0, 0, false, false}},
        // The event call is the report: it takes the first used entry.
        {"nothing to merge with", {2, 3}, {5, 0, false, 0, 0, false, false}, ClipSide::Event,
         {2, 0, false, 0, 0, false, false}},
        {"Ev1 = Ev2, nothing else", {3, 6}, {5, 0, false, 5, 0, false, true}, ClipSide::Event,
         {3, 0, false, 5, 0, false, true}},
        {"restore merges", {2, 3}, {2, 5, true, 0, 0, false, false}, ClipSide::Restore,
         {2, 5, false, 0, 0, false, false}},
        {"restore alone cleared", {2, 3}, {0, 5, true, 0, 0, false, false}, ClipSide::Restore,
         {0, 0, false, 0, 0, false, false}},
        {"restore off is not stale", {2, 3}, {2, 5, false, 0, 0, false, false}, ClipSide::Restore,
         {2, 5, false, 0, 0, false, false}},
        {"search below", {2, 3}, {5, 2, true, 3, 4, true, true}, ClipSide::Event,
         {3, 2, true, 3, 4, true, true}},
        {"search finds nothing", {2, 3}, {1, 2, true, 3, 4, true, true}, ClipSide::Event,
         {2, 2, true, 3, 4, true, true}},
        // No receiver left for the restore call: it goes off.
        {"search restore side", {2, 3}, {2, 5, true, 3, 4, true, true}, ClipSide::Restore,
         {2, 0, false, 3, 4, true, true}},
        {"final step: Res2 without Ev2", {2, 3}, {2, 3, true, 0, 2, true, true}, ClipSide::Restore,
         {2, 3, true, 0, 2, false, false}},
    };
    // Worked case "merge with Res1": used {2, 3}, Ev1 5 is stale, and Res1 already names 3, so Ev1
    // becomes 3 and Res1On goes off because the restore call would reach the same entry as the
    // event.
    for (const Case& c : cases) {
        Fixture f;
        for (int n : c.used)
            f.use(n);
        ClipSettings clip = c.before;
        RelinkClip(f.info, 40, clip, c.side);
        EXPECT_EQ(clip, c.after) << c.name;
    }
}

// Entry 6 is the only used entry and every reference names it, including a CLIP set with a second
// event and a restore call that is on.
TEST(PhoneBook, DeleteOnlyUsedEntryClearsEveryReference)
{
    Fixture f({6});
    for (int i = 1; i <= 4; ++i) {
        f.info.input(i).SmsPhones = {6, 6, 0};
        f.info.input(i).AlarmPhones = {6, 0, 0};
        f.info.input(i).DataPhones = {6, 0, 0};
        f.info.input(i).Clip = {6, 0, false, 6, 6, true, true};
    }
    for (int o = 1; o <= 3; ++o) {
        f.info.output(o).ControlPhones = {6, 0, 0};
        f.info.output(o).AnswerPhones = {6, 0, 0};
    }
    f.info.PerSmsPhones = {6, 0, 0};
    f.info.PerDataPhones = {6, 0, 0};
    f.info.PerClip = {6, 6, true, 0, 0, false, false};
    f.info.GsmSmsPhones = {6, 6, 0};
    f.info.GsmDataPhones = {6, 0, 0};
    f.info.GsmClip = {6, 0, false, 0, 0, false, false};
    f.info.CrowPhones = {6, 0, 0};
    // The whole delete, with all its re-links, sends a single change notification.
    f.book.ActPhDeleteExecute(6);

    EXPECT_FALSE(f.book.isUsed(6));
    // The emptied entry's number becomes prefix, entry number, " - " and "Not Present"; the name
    // resets to "NAME6".
    EXPECT_EQ(f.entry(6).Number, "Pnone 6 - Not Present");
    EXPECT_EQ(f.entry(6).Name, "NAME6");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(f.info.input(i).SmsPhones, (Slots{0, 0, 0}));
        EXPECT_EQ(f.info.input(i).AlarmPhones, (Slots{0, 0, 0}));
        EXPECT_EQ(f.info.input(i).DataPhones, (Slots{0, 0, 0}));
        EXPECT_EQ(f.info.input(i).Clip, ClipSettings{});
    }
    // Only the first slots of the output lists are checked, since they hold the only reference set
    // here.
    for (int o = 1; o <= 3; ++o) {
        EXPECT_EQ(f.info.output(o).ControlPhones[0], 0);
        EXPECT_EQ(f.info.output(o).AnswerPhones[0], 0);
    }
    EXPECT_EQ(f.info.PerSmsPhones, (Slots{0, 0, 0}));
    EXPECT_EQ(f.info.PerDataPhones, (Slots{0, 0, 0}));
    EXPECT_EQ(f.info.PerClip, ClipSettings{});
    EXPECT_EQ(f.info.GsmSmsPhones, (Slots{0, 0, 0}));
    EXPECT_EQ(f.info.GsmDataPhones, (Slots{0, 0, 0}));
    EXPECT_EQ(f.info.GsmClip.Ev1Phone, 0);
    EXPECT_EQ(f.info.CrowPhones[0], 0);
    EXPECT_EQ(f.userChanges, 1);
}

// A report (every kind of an input, the GSM, periodic and power-supply tests)
// whose only phone is emptied goes to the first used entry from then on,
// whichever command emptied it; the last used entry going switches the report
// off, in the record and in the image read back alike. The multilingual
// program keeps its input and test switches as the technician left them.
TEST(PhoneBook, ReportKeepsAReceiverOrGoesOff)
{
    // These are four ways to empty an entry: Delete; a paste without digits; an edit answered with
    // nothing; a typed "+1", which a plus and one digit clear.
    enum Path { Delete, PasteWithoutDigits, EditToEmpty, PlusSignsTyped };
    auto empty = [](Fixture& f, Path path, int n) {
        switch (path) {
        case Delete: f.book.ActPhDeleteExecute(n); break;
        case PasteWithoutDigits:
            f.clipboard.content = QStringLiteral("abc");
            f.book.ActPhPasteExecute(n);
            break;
        case EditToEmpty:
            f.dialog.answers.push_back(QString());
            f.book.ActPhEditExecute(n);
            break;
        case PlusSignsTyped:
            f.dialog.answers.push_back(QStringLiteral("+1"));
            f.book.EditPhoneNumber(n, false);
            break;
        }
        // Every path must leave the entry empty, or the later expectations would test nothing.
        ASSERT_FALSE(f.book.isUsed(n));
    };
    const quint8 all = RkSms | RkAlarm | RkClip | RkData;
    // Input 1's kinds, the GSM test's, the periodic test's and the power
    // test's, and the first phone of each, as the record and the image hold
    // them.
    struct Reports {
        // The defaulted == compares the four kind masks and the nine first phones field by field,
        // so one mismatch fails the whole comparison.
        quint8 input, gsm, periodic, power;
        std::array<PhoneRef, 9> phones;
        bool operator==(const Reports&) const = default;
    };
    // The nine phones are input 1's SMS, alarm, CLIP event and data receivers, then GSM SMS, GSM
    // CLIP event, periodic data, and the power test's SMS and data.
    auto reports = [](const TProjectInfo& r) {
        const InputRecord& in = r.input(1);
        return Reports{in.ReportKinds,
                       r.GsmReportKinds,
                       r.PerReportKinds,
                       r.VoltReportKinds,
                       {in.SmsPhones[0], in.AlarmPhones[0], in.Clip.Ev1Phone, in.DataPhones[0], r.GsmSmsPhones[0],
                        r.GsmClip.Ev1Phone, r.PerDataPhones[0], r.VoltSmsPhones[0], r.VoltDataPhones[0]}};
    };
    // Encoding and decoding into a freshly reset record gives the reports as the device holds
    // them, not as the record claims.
    auto image = [&](const Fixture& f) {
        TProjectInfo read;
        ResetProject(read, f.ed);
        DecodeDeviceImage(EncodeDeviceImage(f.info, f.ed), read, f.ed);
        return reports(read);
    };
    // The state in which entry e receives every report: input 1 keeps all four kinds and each test
    // keeps its own.
    auto on = [&](PhoneRef e) {
        return Reports{all, RkSms | RkClip, RkData, RkSms | RkData, {e, e, e, e, e, e, e, e, e}};
    };
    for (Path path : {Delete, PasteWithoutDigits, EditToEmpty, PlusSignsTyped}) {
        SCOPED_TRACE(int(path));
        Fixture f({1, 2, 3});
        InputRecord& in1 = f.info.input(1);
        in1.Enabled = true;
        in1.ReportKinds = all;
        in1.SmsPhones = in1.AlarmPhones = in1.DataPhones = {1, 0, 0};
        in1.Clip = {1, 0, false, 0, 0, false, false};
        f.info.input(2).Enabled = true;
        for (int n = 2; n <= 4; ++n)
            f.info.input(n).ReportKinds = 0;
        f.info.GsmTestOn = f.info.PerTestOn = f.info.VoltDcTestOn = true;
        f.info.GsmReportKinds = RkSms | RkClip;
        f.info.GsmSmsPhones = {1, 0, 0};
        f.info.GsmClip = {1, 0, false, 0, 0, false, false};
        f.info.PerReportKinds = RkData;
        f.info.PerDataPhones = {1, 0, 0};
        f.info.VoltReportKinds = RkSms | RkData;
        f.info.VoltSmsPhones = f.info.VoltDataPhones = {1, 0, 0};
        std::vector<ReportKindsChange> seen;
        f.book.setOnReportKindsChange([&](const ReportKindsChange& c) { seen.push_back(c); });

        // Emptying entry 1 moves every report to 2, the first used entry. No kind is lost, so the
        // kinds callback stays silent.
        empty(f, path, 1);
        EXPECT_EQ(reports(f.info), on(2));
        EXPECT_EQ(image(f), on(2));
        EXPECT_TRUE(seen.empty());

        empty(f, path, 2);
        EXPECT_EQ(reports(f.info), on(3));
        EXPECT_EQ(image(f), on(3));

        // Edit keeps the only used entry; the other commands empty it.
        if (path == EditToEmpty) {
            f.dialog.answers.push_back(QString());
            f.book.ActPhEditExecute(3);
            EXPECT_TRUE(f.book.isUsed(3));
            continue;
        }
        // Emptying the last used entry switches every kind off and clears the first phones, in the
        // record and in the image alike.
        empty(f, path, 3);
        const Reports off{0, 0, 0, 0, {}};
        EXPECT_EQ(reports(f.info), off);
        EXPECT_EQ(image(f), off);
        EXPECT_EQ(f.info.input(1).Clip, ClipSettings{});
        // What lost its last kind is switched off with it, so that no page
        // gives it a report back; input 2, which lost none, stays as it was.
        EXPECT_FALSE(f.info.input(1).Enabled);
        EXPECT_TRUE(f.info.input(2).Enabled);
        EXPECT_FALSE(f.info.GsmTestOn);
        EXPECT_FALSE(f.info.PerTestOn);
        EXPECT_FALSE(f.info.VoltDcTestOn);
        EXPECT_FALSE(f.info.VoltAcTestOn);
        // One callback covers the whole command. It flags input 1, the GSM, periodic and power
        // tests, but not input 2, whose kinds were already 0.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].inputs[0]);
        EXPECT_FALSE(seen[0].inputs[1]);
        EXPECT_TRUE(seen[0].gsm);
        EXPECT_TRUE(seen[0].periodic);
        EXPECT_TRUE(seen[0].power);
    }
}

// Used {3, 5, 9}: deleting 5 gives 3, the largest below; deleting 3 has nothing below, so 5, the
// smallest used; deleting 9 gives 5.
TEST(PhoneBook, DeleteRepointsOutputPhones)
{
    const struct {
        int deleted;
        PhoneRef expected;
    } cases[] = {{5, 3}, {3, 5}, {9, 5}};
    for (const auto& c : cases) {
        Fixture f({3, 5, 9});
        f.info.output(2).ControlPhones = {PhoneRef(c.deleted), 0, 0};
        f.info.PerClip.Ev1Phone = PhoneRef(c.deleted);
        f.book.ActPhDeleteExecute(c.deleted);
        EXPECT_EQ(f.info.output(2).ControlPhones[0], c.expected) << c.deleted;
        // Res1 was 0 before the delete and afterwards equals the new event receiver; the periodic
        // set keeps a copy of the event phone there.
        EXPECT_EQ(f.info.PerClip.Ev1Phone, c.expected);
        EXPECT_EQ(f.info.PerClip.Res1Phone, c.expected);
    }
}

// Entry 4 is empty, and 0 and 41 lie outside the book, so none of the three deletes touches the
// record or reports a change.
TEST(PhoneBook, DeleteOfEmptyOrUnselectedEntryDoesNothing)
{
    Fixture f({3});
    const TProjectInfo before = f.info;
    f.book.ActPhDeleteExecute(4);
    f.book.ActPhDeleteExecute(0);
    f.book.ActPhDeleteExecute(41);
    EXPECT_EQ(f.info, before);
    EXPECT_EQ(f.userChanges, 0);
}

// Edit-to-empty and Delete are run on identical books, {10, 11, 12, 15}, with references to 12,
// and their results are compared.
TEST(PhoneBook, EditToEmptyAndDeleteLeaveNoReferenceToTheEntry)
{
    struct Result {
        PhoneRef crow, inputData, gsmData, gsmClipEv1;
        Slots perSms;
    };
    auto run = [](bool viaEdit) {
        Fixture f({10, 11, 12, 15});
        f.info.CrowPhones = {12, 0, 0};
        f.info.input(1).DataPhones = {12, 0, 0};
        f.info.GsmDataPhones = {12, 0, 0};
        f.info.GsmClip = {12, 0, false, 0, 0, false, false};
        f.info.PerSmsPhones = {12, 0, 0};
        if (viaEdit) {
            f.dialog.answers.push_back(QString());
            f.book.ActPhEditExecute(12);
            // Emptying through Edit clears the number text, unlike Delete, which writes the "Not
            // Present" text, and unlike a typed "+", which keeps the old number.
            EXPECT_EQ(f.entry(12).Number, "");
        } else {
            f.book.ActPhDeleteExecute(12);
        }
        EXPECT_FALSE(f.book.isUsed(12));
        return Result{f.info.CrowPhones[0], f.info.input(1).DataPhones[0], f.info.GsmDataPhones[0],
                      f.info.GsmClip.Ev1Phone, f.info.PerSmsPhones};
    };
    // Where a command re-links a reference it moves to the largest used entry
    // below; elsewhere the page's rule gives a first slot the first used entry.
    const Result e = run(true);
    // Via Edit, the crow, input data and GSM data references go to 11, the largest used entry
    // below 12; the GSM CLIP event and the periodic SMS list take 10, the first used entry.
    EXPECT_EQ(e.crow, 11);
    EXPECT_EQ(e.inputData, 11);
    EXPECT_EQ(e.gsmData, 11);
    EXPECT_EQ(e.gsmClipEv1, 10); // no other receiver to merge with: the first used entry
    EXPECT_EQ(e.perSms, (Slots{10, 0, 0}));
    const Result d = run(false);
    // Via Delete, the same three references go to 10 and the periodic SMS list goes to 11, so the
    // two commands split the rules differently.
    EXPECT_EQ(d.crow, 10);
    EXPECT_EQ(d.inputData, 10);
    EXPECT_EQ(d.gsmData, 10);
    EXPECT_EQ(d.gsmClipEv1, 10);
    EXPECT_EQ(d.perSms, (Slots{11, 0, 0}));
}

// Entry 4 is the only used entry: the dialog opens strict with the edit prompt, and an empty
// answer leaves the entry and its number unchanged.
TEST(PhoneBook, EditKeepsTheOnlyUsedEntry)
{
    Fixture f({4});
    f.dialog.answers.push_back(QString());
    f.book.ActPhEditExecute(4);
    EXPECT_TRUE(f.book.isUsed(4));
    EXPECT_EQ(f.entry(4).Number, "1004");
    ASSERT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_TRUE(f.dialog.calls[0].strict);
    EXPECT_EQ(f.dialog.calls[0].prompt, "Edit Phone Number");
    EXPECT_EQ(f.dialog.caption, "Phone");
}

// Strict mode is expected when no entry is used or the edited entry is the only used one. The
// prompt is "Enter" for an empty entry and "Edit" for a used one.
TEST(PhoneBook, EditStrictModeAndPrompt)
{
    const struct {
        std::vector<int> used;
        int entry;
        bool strict;
        const char* prompt;
    } cases[] = {
        {{}, 1, true, "Enter Phone Number"},
        {{3}, 3, true, "Edit Phone Number"},
        {{3}, 4, false, "Enter Phone Number"},
        {{3, 5}, 3, false, "Edit Phone Number"},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (int n : c.used)
            f.use(n);
        f.book.ActPhEditExecute(c.entry);
        ASSERT_EQ(f.dialog.calls.size(), 1u);
        EXPECT_EQ(f.dialog.calls[0].strict, c.strict) << c.entry;
        EXPECT_EQ(f.dialog.calls[0].prompt, c.prompt) << c.entry;
    }
}

// Filling empty entry 7 through Edit assigns it widely, and one change covers every assignment.
TEST(PhoneBook, WideAssignmentAfterEdit)
{
    Fixture f({2, 3});
    f.info.input(1).Clip = {2, 0, false, 0, 0, false, false};
    f.info.input(2).Clip = {0, 0, false, 0, 0, false, false};
    f.info.input(3).AlarmPhones = {3, 0, 0};
    f.dialog.answers.push_back(QStringLiteral("+4930"));
    f.book.ActPhEditExecute(7);
    EXPECT_EQ(f.entry(7).Number, "+4930");
    // Input 1's CLIP set already had an event receiver, so 7 becomes its restore phone with the
    // call left off; input 2's empty set takes 7 as its event receiver.
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{2, 7, false, 0, 0, false, false}));
    EXPECT_EQ(f.info.input(2).Clip, (ClipSettings{7, 0, false, 0, 0, false, false}));
    // Input 3's alarm list already has a receiver and keeps it; input 4's data list stays empty
    // while its SMS and alarm lists take 7.
    EXPECT_EQ(f.info.input(3).AlarmPhones, (Slots{3, 0, 0}));
    EXPECT_EQ(f.info.input(4).SmsPhones, (Slots{7, 0, 0}));
    EXPECT_EQ(f.info.input(4).AlarmPhones, (Slots{7, 0, 0}));
    EXPECT_EQ(f.info.input(4).DataPhones, (Slots{0, 0, 0}));
    EXPECT_EQ(f.info.output(1).ControlPhones[0], 7);
    EXPECT_EQ(f.info.GsmSmsPhones[0], 7);
    EXPECT_EQ(f.info.GsmDataPhones[0], 7);
    EXPECT_EQ(f.info.PerSmsPhones[0], 7);
    EXPECT_EQ(f.info.PerDataPhones[0], 7);
    EXPECT_EQ(f.info.PerClip.Ev1Phone, 7);
    EXPECT_EQ(f.info.CrowPhones[0], 7);
    EXPECT_EQ(f.userChanges, 1);
}

// After the edit, entry 5 is the only used entry.
TEST(PhoneBook, WideAssignmentWithOneOrNoUsedEntry)
{
    // c = 1 after the edit: the entry takes every CLIP set and the optional calls stop.
    Fixture f;
    f.info.input(1).Clip = {9, 9, true, 9, 9, true, true};
    f.dialog.answers.push_back(QStringLiteral("555"));
    f.book.ActPhEditExecute(5);
    // 5 becomes the event receiver, Res1 is cleared and switched off, and CLIP2 goes off; the
    // second pair's 9s stay as they were.
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{5, 0, false, 9, 9, true, false}));

    // Cancel on an empty row assigns nothing at all.
    Fixture g({3});
    // With one used entry, Cancel on empty row 8 leaves even a CLIP set whose restore flag is on
    // but names no phone exactly as it was.
    g.info.input(1).Clip = {0, 0, true, 0, 0, false, false};
    const TProjectInfo before = g.info;
    g.book.ActPhEditExecute(8); // Cancel
    EXPECT_FALSE(g.book.isUsed(8));
    EXPECT_EQ(g.info, before);
    EXPECT_EQ(g.userChanges, 0);

    // Cancel on an empty row with two used entries: no CLIP reference to it.
    Fixture h({3, 4});
    h.book.ActPhEditExecute(8);
    EXPECT_EQ(h.info.input(1).Clip, ClipSettings{});

    // No used entry at all: an entry filled through Edit becomes the only one.
    Fixture z;
    z.info.input(1).Clip = {0, 0, false, 0, 0, false, true};
    z.dialog.answers.push_back(QStringLiteral("777"));
    z.book.ActPhEditExecute(8);
    EXPECT_EQ(z.info.input(1).Clip, (ClipSettings{8, 0, false, 0, 0, false, false}));
}

// Entry 4 is always used and input 1's first SMS slot names 11, so an emptying paste has somewhere
// to re-link it.
TEST(PhoneBook, PasteCopyAndModified)
{
    const struct {
        std::optional<QString> clip;
        bool wasUsed;
        bool usedAfter;
        QByteArray number;
        bool changed;
        PhoneRef smsAfter;
    } cases[] = {
        {QStringLiteral("abc+12 3"), false, true, "123", true, 11},
        {QStringLiteral("+49 (30) 12"), true, true, "+493012", true, 11},
        {QString(50, QLatin1Char('7')), false, true, QByteArray(31, '7'), true, 11},
        // Emptying a used entry re-links its references as Delete does.
        {QStringLiteral("no digits"), true, false, "Pnone 11 - Not Present", true, 4},
        {QStringLiteral("no digits"), false, false, "", false, 11},
        {std::nullopt, true, true, "10011", false, 11},
    };
    // Worked rows: "abc+12 3" cleans to "123"; fifty 7s are cut to 31. A paste without digits on a
    // used entry empties it and moves the SMS slot from 11 to 4, the only used entry. On an empty
    // entry the same paste changes nothing. A clipboard with no text leaves everything alone.
    for (const auto& c : cases) {
        Fixture f({4});
        if (c.wasUsed)
            f.use(11);
        f.info.input(1).SmsPhones = {11, 0, 0};
        f.clipboard.content = c.clip;
        f.book.ActPhPasteExecute(11);
        EXPECT_EQ(f.book.isUsed(11), c.usedAfter);
        EXPECT_EQ(f.entry(11).Number, c.number);
        EXPECT_EQ(f.entry(11).Name, "NAME11");
        EXPECT_EQ(f.info.input(1).SmsPhones[0], c.smsAfter) << c.number.constData();
        EXPECT_EQ(f.userChanges, c.changed ? 1 : 0);
    }

    // Copying empty entry 1 clears the clipboard; copying entry 2 puts its number there. Cut and
    // Info leave entry 2 used and report no change.
    Fixture f({2});
    f.clipboard.content = QStringLiteral("old");
    f.book.ActPhCopyExecute(1);
    EXPECT_EQ(f.clipboard.content, QString());
    f.book.ActPhCopyExecute(2);
    EXPECT_EQ(f.clipboard.content, QStringLiteral("1002"));
    f.book.ActPhCutExecute(2);
    f.book.ActPhInfoExecute(2);
    EXPECT_TRUE(f.book.isUsed(2));
    EXPECT_EQ(f.userChanges, 0);
}

// With 40 rows, the position is 30 at top 0 and falls by one per row scrolled, reaching 1 at top
// 30 and staying 0 from top 31 on. With 15 rows it starts at 26 and is 0 by top 6.
TEST(PhoneGrids, BarPosition)
{
    const struct {
        int top, rows, pos;
    } cases[] = {{0, 40, 30}, {1, 40, 29}, {15, 40, 15}, {30, 40, 1}, {31, 40, 0}, {32, 40, 0}, {39, 40, 0},
                 {0, 15, 26}, {6, 15, 0}, {0, 8, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(PhoneGridBarPosition(c.top, c.rows), c.pos) << c.top << "/" << c.rows;
    // The largest top row is 32 for a 40-row book and 0 for a 5-row one.
    EXPECT_EQ(PhoneGridMaxTop(40), 32);
    EXPECT_EQ(PhoneGridMaxTop(5), 0);
}

// Each flag needs a first slot and the matching report kind. Input 1's second SMS slot, input 2's
// data list (no DATA kind) and output 1's control list all leave their entries unmarked.
TEST(PhoneGrids, UseFlagsLookAtFirstSlotsAndReportKinds)
{
    Fixture f({4, 5});
    f.info.input(1).ReportKinds = RkSms | RkClip;
    f.info.input(1).SmsPhones = {5, 4, 0};
    f.info.input(1).Clip.Res1Phone = 4;
    f.info.input(2).ReportKinds = RkAlarm;
    f.info.input(2).AlarmPhones = {4, 0, 0};
    f.info.input(2).DataPhones = {4, 0, 0}; // no DATA kind
    f.info.GsmReportKinds = RkData;
    f.info.GsmDataPhones = {4, 0, 0};
    f.info.output(1).ControlPhones = {5, 0, 0}; // outputs are not shown
    // Entry 4 is counted through input 2's alarm list, input 1's restore phone and the GSM data
    // list; entry 5 through input 1's first SMS slot only.
    EXPECT_EQ(PhoneUseFlags(f.info, f.ed, 4), (PhoneUse{false, true, true, true}));
    EXPECT_EQ(PhoneUseFlags(f.info, f.ed, 5), (PhoneUse{true, false, false, false}));
    EXPECT_EQ(PhoneUseFlags(f.info, f.ed, 6).count(), 0);
}

// Entries 1 to 9 are all used, so no cell here opens the dialog. Clicking a row in a column whose
// partner already holds that row swaps the two phones, and a second-pair phone that equals the
// moved one follows it.
TEST(PhoneGrids, CellSwapRules)
{
    struct Case {
        const char* name;
        ClipSettings before;
        int row, column;
        ClipSettings after;
    };
    // ClipSettings: Ev1, Res1, Res1On, Ev2, Res2, Res2On, Clip2On; entries 1..9 used.
    const Case cases[] = {
        {"Ev1 takes Res1's phone", {3, 5, true, 0, 0, false, false}, 5, ColEv1, {5, 3, true, 0, 0, false, false}},
        {"and Ev2 follows", {3, 5, true, 3, 0, false, true}, 5, ColEv1, {5, 3, true, 5, 0, false, true}},
        {"same row changes nothing", {3, 5, true, 0, 0, false, false}, 3, ColEv1, {3, 5, true, 0, 0, false, false}},
        {"no swap with Res1 off", {3, 5, false, 3, 0, false, true}, 5, ColEv1, {5, 5, false, 3, 0, false, true}},
        {"Res2 grey: nothing", {3, 5, true, 4, 6, false, true}, 7, ColRes2, {3, 5, true, 4, 6, false, true}},
        {"Res1 off: nothing", {3, 5, false, 0, 0, false, false}, 7, ColRes1, {3, 5, false, 0, 0, false, false}},
        {"Res1 takes Ev1, Res2 follows", {3, 5, true, 0, 5, true, true}, 3, ColRes1, {5, 3, true, 0, 3, true, true}},
        {"Ev2 takes Res2", {3, 5, true, 4, 6, true, true}, 6, ColEv2, {3, 5, true, 6, 4, true, true}},
        {"Ev2 swap moves Ev1", {4, 5, true, 4, 6, true, true}, 5, ColEv2, {5, 4, true, 5, 6, true, true}},
        {"Res2 takes Ev2", {3, 5, true, 4, 6, true, true}, 4, ColRes2, {3, 5, true, 6, 4, true, true}},
        {"Res2 swap moves Res1", {3, 6, true, 4, 6, true, true}, 3, ColRes2, {6, 3, true, 4, 3, true, true}},
        {"outside every column", {3, 5, true, 0, 0, false, false}, 7, ColNone, {3, 5, true, 0, 0, false, false}},
    };
    // Worked row "Res2 swap moves Res1": (3, 6 / 4, 6) and row 3 in Res2 swaps Ev2's and Res2's
    // roles against Res1 and Ev1, giving Ev1 6, Res1 3 and Res2 3.
    for (const Case& c : cases) {
        Fixture f({1, 2, 3, 4, 5, 6, 7, 8, 9});
        f.info.input(1).Clip = c.before;
        // No number-column handler is passed, since these cells never touch the number column.
        ClipCellAction(f.book, f.info.input(1).Clip, ClipGridKind::InputClip, c.row, c.column, nullptr);
        EXPECT_EQ(f.info.input(1).Clip, c.after) << c.name;
        EXPECT_TRUE(f.dialog.calls.empty()) << c.name;
        // A change is reported only when the settings really changed, so a click that alters
        // nothing counts zero.
        EXPECT_EQ(f.userChanges, c.before == c.after ? 0 : 1) << c.name;
    }
}

// Row 8 is empty. Clicking it in the Res1 column offers the non-strict dialog; with no queued
// answer it acts as Cancel, so Res1 stays 0 and nothing repaints.
TEST(PhoneGrids, CellOnEmptyRowOffersTheDialog)
{
    // Cancel on an empty row assigns nothing and does not repaint.
    Fixture f({3});
    f.info.input(1).Clip = {3, 0, true, 0, 0, false, false};
    EXPECT_EQ(ClipCellAction(f.book, f.info.input(1).Clip, ClipGridKind::InputClip, 8, ColRes1, nullptr),
              ClipRepaint::Nothing);
    EXPECT_EQ(f.info.input(1).Clip.Res1Phone, 0);
    ASSERT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_FALSE(f.dialog.calls[0].strict);
    // A number typed there makes the row the column's receiver.
    f.dialog.answers.push_back(QStringLiteral("12345"));
    // The typed number fills entry 8, which becomes Res1; the grid repaints and the other fields
    // keep their values.
    EXPECT_EQ(ClipCellAction(f.book, f.info.input(1).Clip, ClipGridKind::InputClip, 8, ColRes1, nullptr),
              ClipRepaint::Grid);
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{3, 8, true, 0, 0, false, false}));
    // A switched-off column never opens the dialog.
    EXPECT_EQ(ClipCellAction(f.book, f.info.input(1).Clip, ClipGridKind::InputClip, 9, ColEv2, nullptr),
              ClipRepaint::Nothing);
    EXPECT_EQ(f.dialog.calls.size(), 2u);
}

// Number-column clicks on the event receiver's row 3 open the book's strict edit dialog; row 5,
// which receives nothing, goes to the grid's own handler instead.
TEST(PhoneGrids, NumberColumnEditsReceiversStrictlyOthersThroughTheBook)
{
    Fixture f({3, 5});
    f.info.GsmClip = {3, 0, false, 0, 0, false, false};
    std::vector<int> fromGrid;
    auto edit = [&](int k) { fromGrid.push_back(k); };
    ClipCellAction(f.book, f.info.GsmClip, ClipGridKind::GsmClip, 3, ColNumber, edit);
    ClipCellAction(f.book, f.info.GsmClip, ClipGridKind::GsmClip, 5, ColNumber, edit);
    ASSERT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_TRUE(f.dialog.calls[0].strict);
    EXPECT_EQ(f.dialog.calls[0].prompt, "Edit Phone Number");
    EXPECT_EQ(fromGrid, std::vector<int>{5});
}

// Row 5 in the periodic event column: while Res1 names 5 and is on, the event keeps 3.
TEST(PhoneGrids, PeriodicEventColumn)
{
    Fixture f({3, 5});
    // A restore call that is on keeps its receiver from the event...
    f.info.PerClip = {3, 5, true, 0, 0, false, false};
    ClipCellAction(f.book, f.info.PerClip, ClipGridKind::PeriodicClip, 5, ColEv1, nullptr);
    EXPECT_EQ(f.info.PerClip.Ev1Phone, 3);
    // ...one that is off (the hidden copy Delete leaves there) does not.
    f.info.PerClip = {3, 5, false, 0, 0, false, false};
    ClipCellAction(f.book, f.info.PerClip, ClipGridKind::PeriodicClip, 5, ColEv1, nullptr);
    EXPECT_EQ(f.info.PerClip.Ev1Phone, 5);
    f.info.PerClip.Res1Phone = 0;
    ClipCellAction(f.book, f.info.PerClip, ClipGridKind::PeriodicClip, 3, ColEv1, nullptr);
    EXPECT_EQ(f.info.PerClip.Ev1Phone, 3);
}

// Used {2, 4, 6}, with Ev1 and Res1 both on 6: switching Res1 on picks 4, the largest used entry
// that no event names.
TEST(PhoneGrids, HeaderDoubleClickSwitchesRestoreCalls)
{
    // Res1 equal to Ev1 gets the largest used entry that is no event receiver.
    Fixture f({2, 4, 6});
    f.info.input(1).Clip = {6, 6, false, 0, 0, false, false};
    EXPECT_TRUE(ClipHeaderDoubleClick(f.book, f.info.input(1).Clip, ColRes1));
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{6, 4, true, 0, 0, false, false}));
    // Off again keeps the phone.
    ClipHeaderDoubleClick(f.book, f.info.input(1).Clip, ColRes1);
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{6, 4, false, 0, 0, false, false}));
    // Res2 only while CLIP2 is on.
    EXPECT_FALSE(ClipHeaderDoubleClick(f.book, f.info.input(1).Clip, ColRes2));
    // With CLIP2 on and events on 6 and 4, switching Res2 on replaces the unused 9 with 2, the
    // only used entry that is no event receiver.
    f.info.input(1).Clip = {6, 0, false, 4, 9, false, true};
    ClipHeaderDoubleClick(f.book, f.info.input(1).Clip, ColRes2);
    EXPECT_EQ(f.info.input(1).Clip, (ClipSettings{6, 0, false, 4, 2, true, true}));

    // Every used entry is an event receiver: the smallest empty entry is offered
    // in strict mode and becomes the receiver.
    Fixture g({1, 2});
    g.info.GsmClip = {1, 0, false, 2, 0, false, true};
    g.dialog.answers.push_back(QStringLiteral("777"));
    ClipHeaderDoubleClick(g.book, g.info.GsmClip, ColRes1);
    ASSERT_EQ(g.dialog.calls.size(), 1u);
    EXPECT_TRUE(g.dialog.calls[0].strict);
    EXPECT_EQ(g.info.GsmClip, (ClipSettings{1, 3, true, 2, 0, false, true}));
    EXPECT_TRUE(g.book.isUsed(3));

    // A dialog that ends without a number leaves the call off.
    Fixture h({1});
    h.info.GsmClip = {1, 0, false, 0, 0, false, false};
    ClipHeaderDoubleClick(h.book, h.info.GsmClip, ColRes1);
    EXPECT_EQ(h.info.GsmClip, (ClipSettings{1, 0, false, 0, 0, false, false}));
}

// Deleting 5 from {3, 5, 9} must reach the encoded device image, not only the record.
TEST(PhoneBook, DeleteReachesTheDeviceImage)
{
    Fixture f({3, 5, 9});
    InputRecord& in = f.info.input(1);
    in.ReportKinds = RkSms | RkAlarm | RkClip;
    in.SmsPhones = {5, 5, 9};
    in.AlarmPhones = {5, 0, 0};
    in.Clip = {5, 9, true, 0, 0, false, false};
    f.info.GsmReportKinds = RkSms;
    f.info.GsmSmsPhones = {5, 0, 0};
    f.book.ActPhDeleteExecute(5);

    const QByteArray image = EncodeDeviceImage(f.info, f.ed);
    // Each offset below is a fixed field of the 700-byte image, placed from the start of the
    // section it belongs to.
    ASSERT_EQ(image.size(), 700);
    const int in1 = DeviceImageSectionOffset(1, f.ed);
    auto byteAt = [&](int offset) { return quint8(image[offset]); };
    EXPECT_EQ(byteAt(in1 + 16), 3); // SMS phones (3, 0, 9)
    EXPECT_EQ(byteAt(in1 + 17), 0);
    EXPECT_EQ(byteAt(in1 + 18), 9);
    EXPECT_EQ(byteAt(in1 + 12), 3); // ALARM phone 1
    EXPECT_EQ(byteAt(in1 + 5), 9);  // CLIP: the restore phone became the event receiver...
    EXPECT_EQ(byteAt(in1 + 7), 0);  // ...and the restore call is off
    const int gsm = DeviceImageSectionOffset(9, f.ed);
    EXPECT_EQ(byteAt(gsm + 6), 3);
    // The deleted entry is stored as no number; its neighbours keep theirs.
    const int book = DeviceImageSectionOffset(14, f.ed);
    // Entry n's 8-byte packed number sits at (n - 1) * 8 in the book section: entry 5 at 8 * 4,
    // entry 3 at 8 * 2, entry 9 at 8 * 8.
    EXPECT_EQ(image.mid(book + 8 * 4, 8), PackPhoneNumber(QByteArray()));
    EXPECT_EQ(image.mid(book + 8 * 2, 8), PackPhoneNumber("1003"));
    EXPECT_EQ(image.mid(book + 8 * 8, 8), PackPhoneNumber("1009"));

    // Read back, the record names only used entries.
    TProjectInfo back = f.info;
    DecodeDeviceImage(image, back, f.ed);
    EXPECT_EQ(back.input(1).SmsPhones, (Slots{3, 0, 9}));
    EXPECT_EQ(back.input(1).Clip, (ClipSettings{9, 0, false, 0, 0, false, false}));
    EXPECT_TRUE(back.isPhoneEmpty(5, 40));
}

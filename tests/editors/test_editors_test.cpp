/*
 * Tests GsmFilterText and the TestEditors handlers that edit the GSM and periodic test settings of
 * a Project. The handlers act on the node named by CurrentIndex1 and CurrentIndex2: in these tests
 * 1 is the GSM test and 2 the periodic test, and other pairs leave the phones alone.
 * TestEditorsFixture builds a record with chosen entries in use, a PhoneBook whose fake dialog
 * turns queued answers into new numbers, and hooks that count tree repaints, page shows and
 * periodic node updates. Each test can so check both the record and which view refreshes a handler
 * asked for.
 */
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "editors/test_editors.h"

#include <gtest/gtest.h>

TEST(GsmFilter, KeepsTheGsmCharactersUpToTwenty)
{
    struct Case {
        QStringList lines;
        QString stored;
        QStringList shown;
    };
    // Characters outside the accepted set are dropped, the joined text stops at 20 characters, and
    // a line that passes the limit is cut, as "0123456789XYZ" becomes "0123456789".
    const Case cases[] = {
        {{"Caf\u00e9 \u20ac5!"}, "Caf 5!", {"Caf 5!"}},
        {{"ABC", "DEF"}, "ABCDEF", {"ABC", "DEF"}},
        {{"0123456789", "0123456789XYZ"}, "01234567890123456789", {"0123456789", "0123456789"}},
        {{"a{b}c[d]~"}, "a{bcd", {"a{bcd"}},
        {{"@$#%&'()*+,-./:;<=>?\""}, "@$#%&'()*+,-./:;<=>?", {"@$#%&'()*+,-./:;<=>?"}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.lines;
        // The filter returns the stored text and rewrites the shown lines in place.
        EXPECT_EQ(GsmFilterText(lines), c.stored);
        EXPECT_EQ(lines, c.shown);
    }
}

TEST(TestEditors, ClampsPeriodObjectAndTheImage)
{
    Project project(MultilingualEdition());
    project.resetProject();
    TestEditors editors(project);
    project.CurrentIndex1 = project.CurrentIndex2 = 1;
    // Out-of-range values are replaced: a reaction time of -1 is stored as 1, a lockout time of 11
    // as 12.
    editors.GsmReactionChanged(-1);
    EXPECT_EQ(project.Info.GsmReactionTime, 1);
    editors.GsmLockoutChanged(11);
    EXPECT_EQ(project.Info.GsmLockoutTime, 12);
    editors.GsmSignalClick(3);
    EXPECT_EQ(project.Info.GsmSignalLevel, 3);
    project.ModifiedFlag = false;
    editors.PeriodChanged(0, 2);
    EXPECT_TRUE(project.ModifiedFlag);
    EXPECT_EQ(project.Info.PerDays, 2);
    // The lowercase letter is stored upper-case, both in the test object and in the object number
    // of the periodic Contact ID.
    EXPECT_EQ(editors.TestObjectChanged(1, "a"), 2);
    EXPECT_EQ(project.Info.TestObject[1], 'A');
    EXPECT_EQ(project.Info.PerContactId.ObjectNo[1], 'A');
    project.CurrentIndex1 = project.CurrentIndex2 = 2;
    EXPECT_EQ(editors.PerSmsTextChanged({"Hi \u00e9"}), QStringList{"Hi "});
    EXPECT_EQ(project.Info.PerSmsText, "Hi ");
    TProjectInfo back;
    ResetProject(back, MultilingualEdition());
    // Encoding to a device image and decoding into a fresh record must give the edited values
    // back.
    DecodeDeviceImage(EncodeDeviceImage(project.Info, MultilingualEdition()), back, MultilingualEdition());
    EXPECT_EQ(back.GsmLockoutTime, 12);
    EXPECT_EQ(back.GsmSignalLevel, 3);
    EXPECT_EQ(back.PerDays, 2);
    EXPECT_EQ(back.TestObject[1], 'A');
}

// ---- periodic report kinds, TestCheckClick, periodic phones ----

#include "core/phone_book.h"
#include "core/phone_choices.h"
#include "core/text_table.h"
#include "support/fake_phone_services.h"
#include "support/record_fixture.h"

namespace {

struct TestEditorsFixture {
    Project project{MultilingualEdition()};
    FakePhoneDialog dialog;
    PhoneBook book{project.Info, MultilingualEdition(), English(), &dialog};
    int repaints = 0, pageShows = 0, nodeUpdates = 0;
    TestEditors editors{project, &book};

    explicit TestEditorsFixture(std::initializer_list<int> used = {}, int test = 2)
    {
        // Replaces the whole record, so only the listed entries are used and each test starts from
        // the same state.
        project.Info = RecordWithPhones(used, "0601");
        project.CurrentIndex1 = project.CurrentIndex2 = test;
        TestEditorHooks hooks;
        hooks.repaintTree = [this] { ++repaints; };
        hooks.showSelectedNodePage = [this] { ++pageShows; };
        hooks.updatePeriodicReportNodes = [this] { ++nodeUpdates; };
        editors.setHooks(hooks);
    }
    bool used(int e) const { return !project.Info.isPhoneEmpty(e, 40); }
};

} // namespace

TEST(TestEditors, PeriodicReportKindsSetTheWholeMask)
{
    enum Box { Clip, Data };
    struct Case {
        quint8 before;
        Box box;
        bool checked;
        quint8 after;
        bool endsChecked;
    };
    // Checking a box makes its kind the only one; unchecking keeps the others, but the last
    // remaining kind is kept and its box ends checked.
    const Case cases[] = {
        {RkSms, Clip, true, RkClip, true},
        {RkData, Clip, true, RkClip, true},
        {RkSms | RkClip | RkData, Clip, true, RkClip, true},
        {RkClip, Clip, false, RkClip, true}, // the last kind stays
        {RkClip | RkData, Clip, false, RkData, false},
        {RkSms | RkClip, Clip, false, RkSms, false},
        {RkSms, Data, true, RkData, true},
        {RkClip, Data, true, RkData, true},
        {RkData, Data, false, RkData, true},
        {RkClip | RkData, Data, false, RkClip, false},
    };
    for (const Case& c : cases) {
        TestEditorsFixture f({3});
        f.project.Info.PerReportKinds = c.before;
        f.project.Info.PerClip.Ev1Phone = 3;
        f.project.Info.PerClip.Clip2On = f.project.Info.PerClip.Res2On = true;
        const bool ends = c.box == Clip ? f.editors.PerClipKindClick(c.checked) : f.editors.PerDataKindClick(c.checked);
        SCOPED_TRACE(testing::Message() << int(c.before) << (c.box == Clip ? " CLIP " : " DATA ") << c.checked);
        EXPECT_EQ(f.project.Info.PerReportKinds, c.after);
        EXPECT_EQ(ends, c.endsChecked);
        EXPECT_EQ(f.project.ModifiedFlag, c.after != c.before);
        // The node update and the repaint happen once even when the mask did not change.
        EXPECT_EQ(f.nodeUpdates, 1);
        EXPECT_EQ(f.repaints, 1);
        // A CLIP click that changed the set leaves the second call off.
        const bool clipChanged = c.box == Clip && c.after != c.before;
        EXPECT_EQ(f.project.Info.PerClip.Clip2On, !clipChanged);
        EXPECT_TRUE(f.dialog.calls.empty());
    }
    // While a page is being filled nothing changes.
    TestEditorsFixture f;
    f.project.Info.PerReportKinds = RkSms;
    // UpdatingFlag set, the click leaves the record alone.
    f.project.UpdatingFlag = true;
    f.editors.PerClipKindClick(true);
    EXPECT_EQ(f.project.Info.PerReportKinds, RkSms);
}

TEST(TestEditors, CheckingClipGivesTheEventCallAPhone)
{
    // The first used entry, replacing a reference to an empty entry.
    TestEditorsFixture used({4, 9});
    used.project.Info.PerReportKinds = RkData;
    used.project.Info.PerClip.Ev1Phone = 2;
    used.editors.PerClipKindClick(true);
    // Entry 2 is not used, so the reference is replaced by entry 4, the first used one.
    EXPECT_EQ(used.project.Info.PerClip.Ev1Phone, 4);

    // An empty book: entry 1 is entered through the phone dialog.
    TestEditorsFixture empty;
    empty.dialog.answers = {QStringLiteral("+4930123")};
    empty.project.Info.PerReportKinds = RkSms;
    empty.editors.PerClipKindClick(true);
    ASSERT_EQ(empty.dialog.calls.size(), 1u);
    // The dialog call for the new entry 1 is made in strict mode.
    EXPECT_TRUE(empty.dialog.calls[0].strict);
    EXPECT_EQ(empty.project.Info.PerClip.Ev1Phone, 1);
    EXPECT_EQ(empty.project.Info.Phones[0].Number, "+4930123");
}

TEST(TestEditors, TestCheckClickCompletesPhonesOfTheReportKinds)
{
    struct Case {
        const char* name;
        int test;
        quint8 kinds;
        std::initializer_list<int> used;
        std::array<PhoneRef, 3> refs; // SMS or DATA references before
        std::array<PhoneRef, 3> want;
        std::vector<int> created;     // entries entered through the dialog
    };
    // In "empty entries dropped", entries 9 and 4 are empty, so only 7 remains and moves to the
    // first place: {9, 4, 7} becomes {7, 0, 0}.
    const Case cases[] = {
        {"periodic SMS, empty book", 2, RkSms, {}, {0, 0, 0}, {1, 0, 0}, {1}},
        {"periodic SMS, second moves up", 2, RkSms, {5}, {0, 5, 0}, {5, 0, 0}, {}},
        {"periodic SMS, empty entries dropped", 2, RkSms, {3, 7}, {9, 4, 7}, {7, 0, 0}, {}},
        {"periodic SMS, first used entry", 2, RkSms, {6, 8}, {0, 0, 0}, {6, 0, 0}, {}},
        {"periodic DATA, empty first", 2, RkData, {3, 6}, {12, 0, 0}, {3, 0, 0}, {}},
        {"GSM SMS, empty book", 1, RkSms, {}, {0, 0, 0}, {1, 0, 0}, {1}},
        {"GSM DATA, kept", 1, RkData, {2}, {2, 0, 0}, {2, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditorsFixture f(c.used, c.test);
        for (std::size_t i = 0; i < c.created.size(); ++i)
            f.dialog.answers.push_back(QStringLiteral("0700") + QString::number(i));
        TProjectInfo& r = f.project.Info;
        const bool gsm = c.test == 1;
        (gsm ? r.GsmReportKinds : r.PerReportKinds) = c.kinds;
        // Picks the reference list of the kind under test for the GSM or periodic node.
        auto& refs = c.kinds == RkSms ? (gsm ? r.GsmSmsPhones : r.PerSmsPhones) : (gsm ? r.GsmDataPhones : r.PerDataPhones);
        refs = c.refs;
        f.editors.TestCheckClick(true);
        EXPECT_TRUE(gsm ? r.GsmTestOn : r.PerTestOn);
        EXPECT_EQ(refs, c.want);
        EXPECT_EQ(f.dialog.calls.size(), c.created.size());
        for (int e : c.created)
            EXPECT_TRUE(f.used(e)) << e;
        EXPECT_TRUE(f.project.ModifiedFlag);
        EXPECT_EQ(f.pageShows, 1);
        EXPECT_EQ(f.repaints, 1);
    }
}

TEST(TestEditors, TestCheckClickCreatesClipEntries)
{
    struct Case {
        const char* name;
        int test;
        std::initializer_list<int> used;
        bool res1On;
        PhoneRef ev1, res1;
        PhoneRef wantEv1, wantRes1;
        std::vector<int> created;
    };
    // In "one used entry, not the first", entry 1 is created for the event call while the existing
    // entry 4 is taken for Res1.
    const Case cases[] = {
        {"empty book", 2, {}, false, 0, 0, 1, 0, {1}},
        {"empty book with restore call", 1, {}, true, 0, 0, 1, 2, {1, 2}},
        {"one used entry, not the first", 2, {4}, false, 0, 0, 1, 4, {1}},
        {"entry 1 the only used one", 1, {1}, true, 0, 0, 1, 2, {2}},
        {"a reference to an empty entry counts as none", 2, {}, false, 7, 0, 1, 0, {1}},
        {"phones set are kept", 2, {2, 5}, true, 5, 2, 5, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditorsFixture f(c.used, c.test);
        for (std::size_t i = 0; i < c.created.size(); ++i)
            f.dialog.answers.push_back(QStringLiteral("0800") + QString::number(i));
        TProjectInfo& r = f.project.Info;
        ClipSettings& clip = c.test == 1 ? r.GsmClip : r.PerClip;
        (c.test == 1 ? r.GsmReportKinds : r.PerReportKinds) = RkClip;
        clip = ClipSettings{};
        clip.Ev1Phone = c.ev1;
        clip.Res1Phone = c.res1;
        clip.Res1On = c.res1On;
        clip.Clip2On = true;
        clip.Ev2Phone = 9; // an empty entry: the second call goes
        f.editors.TestCheckClick(true);
        EXPECT_EQ(clip.Ev1Phone, c.wantEv1);
        EXPECT_EQ(clip.Res1Phone, c.wantRes1);
        // Whatever the case, the second call ends off and its reference to entry 9 is cleared.
        EXPECT_FALSE(clip.Clip2On);
        EXPECT_EQ(clip.Ev2Phone, 0);
        ASSERT_EQ(f.dialog.calls.size(), c.created.size());
        for (int e : c.created)
            EXPECT_TRUE(f.used(e)) << e;
    }
}

TEST(TestEditors, TestCheckClickOffOrOnAnotherNodeChangesNoPhone)
{
    TestEditorsFixture f({});
    f.project.Info.PerTestOn = true;
    f.project.Info.PerReportKinds = RkSms | RkClip | RkData;
    f.project.Info.PerSmsPhones = {7, 0, 0};
    // A copy of the whole record, so that the comparison below proves only PerTestOn changed.
    const TProjectInfo before = f.project.Info;
    f.editors.TestCheckClick(false);
    EXPECT_FALSE(f.project.Info.PerTestOn);
    TProjectInfo off = before;
    off.PerTestOn = false;
    EXPECT_EQ(f.project.Info, off);
    EXPECT_TRUE(f.dialog.calls.empty());
    // Unchecking still shows the selected node's page once, without any dialog call.
    EXPECT_EQ(f.pageShows, 1);

    // The test object node (indexes 18) and a mixed node switch nothing.
    for (auto [i1, i2] : {std::pair{18, 18}, std::pair{1, 2}}) {
        f.project.CurrentIndex1 = i1;
        f.project.CurrentIndex2 = i2;
        f.editors.TestCheckClick(true);
        EXPECT_EQ(f.project.Info, off);
    }
}

TEST(TestEditors, PeriodicPhonesContactIdAndSecondCall)
{
    TestEditorsFixture f({2, 5, 8});
    const PhoneChoiceList list({2, 5, 8});
    // The SMS combo lists only the used entries, so index 1 of {2, 5, 8} is entry 5.
    f.editors.PerSmsPhoneChanged(list, 1);
    EXPECT_EQ(f.project.Info.PerSmsPhones[0], 5);
    f.editors.PerDataPhoneChanged(1, list, 2);
    // Later data combos start with "Not Present", so there index 0 clears the reference and index
    // 1 is entry 2.
    f.editors.PerDataPhoneChanged(2, list, 0); // "Not Present"
    EXPECT_EQ(f.project.Info.PerDataPhones, (std::array<PhoneRef, 3>{8, 0, 0}));
    f.editors.PerDataPhoneChanged(2, list, 1);
    EXPECT_EQ(f.project.Info.PerDataPhones[1], 2);
    EXPECT_TRUE(f.project.ModifiedFlag);

    // On the GSM node the periodic SMS combo writes nothing.
    f.project.CurrentIndex1 = f.project.CurrentIndex2 = 1;
    // With the GSM node selected, the periodic SMS reference keeps entry 5.
    f.editors.PerSmsPhoneChanged(list, 2);
    EXPECT_EQ(f.project.Info.PerSmsPhones[0], 5);

    struct Cid {
        int index;
        const char* text;
        char want;
    };
    // Letters are stored upper-case, an empty text stores '0', and '#' is kept.
    for (const Cid& c : {Cid{4, "a", 'A'}, Cid{5, "", '0'}, Cid{6, "#", '#'}, Cid{0, "c", 'C'}, Cid{11, "9", '9'}}) {
        f.editors.PerContactIdChanged(c.index, QString::fromLatin1(c.text));
        const ContactIdCode& id = f.project.Info.PerContactId;
        // Indexes 0 to 3 are the object number, 4 to 6 the event code and from 10 the partition,
        // so index 11 is Partition[1].
        const char got = c.index < 4 ? id.ObjectNo[std::size_t(c.index)]
                       : c.index < 7 ? id.EventCode[std::size_t(c.index - 4)]
                                     : id.Partition[std::size_t(c.index - 10)];
        EXPECT_EQ(got, c.want) << c.index << c.text;
    }
    const ContactIdCode before = f.project.Info.PerContactId;
    f.editors.PerContactIdChanged(4, QStringLiteral("x")); // not a Contact ID digit
    EXPECT_EQ(f.project.Info.PerContactId, before);

    ClipSettings& clip = f.project.Info.PerClip;
    clip.Ev1Phone = 5;
    clip.Ev2Phone = 30; // empty entry
    clip.Clip2On = false;
    // Entry 30 is empty, so turning the second call on gives it the event call's entry 5.
    f.editors.PerClip2Click(true);
    EXPECT_TRUE(clip.Clip2On);
    EXPECT_EQ(clip.Ev2Phone, 5);
    clip.Res2On = true;
    // Turning the second call off turns its restore call off as well.
    f.editors.PerClip2Click(false);
    EXPECT_FALSE(clip.Clip2On);
    EXPECT_FALSE(clip.Res2On);
}

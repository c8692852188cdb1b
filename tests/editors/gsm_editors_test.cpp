/*
 * Drives the GSM test page's handlers in GsmEditors against a real Project and PhoneBook, with a
 * FakePhoneDialog standing in for the phone dialog, then checks the project record. Each case
 * builds a fresh GsmFixture, so book entries, the report-kind mask and the CLIP settings start
 * from a reset project. The fixture marks the chosen entries used and clears ModifiedFlag before
 * the handler runs. Tables pair a starting state and a click with the expected mask, phones and
 * dialog calls.
 */
#include "core/edition.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/gsm_editors.h"
#include "support/fake_phone_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Members are built in declaration order and destroyed in reverse, so editors, which is given a
// raw pointer to book, goes before book does.
struct GsmFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts;
    FakePhoneDialog dialog;
    std::unique_ptr<PhoneBook> book;
    std::unique_ptr<GsmEditors> editors;

    explicit GsmFixture(std::initializer_list<int> used = {})
    {
        project.resetProject();
        SetDefaultTexts(texts, project.edition());
        book = std::make_unique<PhoneBook>(project.Info, project.edition(), texts, &dialog);
        // Changes the book reports as the user's set the project's modified mark through this
        // callback.
        book->setOnUserChange([this] { project.setModified(true); });
        editors = std::make_unique<GsmEditors>(project, book.get());
        for (int e : used)
            use(e);
        // The SMS page handlers act only when both indexes are 1, as the last test shows. The
        // modified mark is cleared last so each case starts unmodified.
        project.CurrentIndex1 = project.CurrentIndex2 = 1;
        project.ModifiedFlag = false;
    }
    void use(int e)
    {
        // Marks entry e used with the number "55" followed by e, so entry 7 gets "557". used()
        // reads the same entry back through isPhoneEmpty.
        TPhoneInfo* p = project.Info.phoneEntry(e, 40);
        p->Empty = 0;
        p->Number = "55" + QByteArray::number(e);
    }
    bool used(int e) const { return !project.Info.isPhoneEmpty(e, 40); }
};

enum class Box { Clip, Sms, Data };

} // namespace

// Checking a kind on "GSM_Reports" sets the whole mask; the last kind stays.
TEST(GsmEditors, ReportKindMaskTable)
{
    struct Case {
        quint8 before;
        Box box;
        bool checked;
        quint8 after;
        bool endsChecked;
    };
    // Checking CLIP or SMS replaces the mask with that kind alone, while checking DATA with SMS
    // set keeps both. Unchecking removes a kind only when another remains. The return says whether
    // the clicked box ends checked, so RkClip|RkSms with CLIP unchecked leaves RkSms and false.
    const Case cases[] = {
        {RkSms, Box::Clip, true, RkClip, true},
        {RkSms | RkData, Box::Clip, true, RkClip, true},
        {RkClip, Box::Clip, false, RkClip, true},
        {RkClip | RkSms, Box::Clip, false, RkSms, false},
        {RkClip, Box::Sms, true, RkSms, true},
        {RkClip | RkData, Box::Sms, true, RkSms, true},
        {RkSms, Box::Sms, false, RkSms, true},
        {RkSms | RkClip, Box::Sms, false, RkClip, false},
        {RkSms, Box::Data, true, RkSms | RkData, true},
        {RkData, Box::Data, false, RkData, true},
        {RkSms | RkData, Box::Data, false, RkSms, false},
    };
    for (const Case& c : cases) {
        // Entry 3 is used and already named by the first SMS slot and the CLIP event phone, and no
        // row is expected to open the phone dialog.
        GsmFixture f({3});
        f.project.Info.GsmReportKinds = c.before;
        f.project.Info.GsmSmsPhones[0] = 3;
        f.project.Info.GsmClip = {3, 0, false, 0, 0, false, false};
        const bool ends = c.box == Box::Clip  ? f.editors->ClipBoxClick(c.checked)
                          : c.box == Box::Sms ? f.editors->SmsBoxClick(c.checked)
                                              : f.editors->DataBoxClick(c.checked);
        // The trace packs the row into one number, so a failure names its row. For example, box
        // Sms (1) checked adds 11 to 100 times the starting mask.
        SCOPED_TRACE(int(c.before) * 100 + int(c.box) * 10 + int(c.checked));
        EXPECT_EQ(f.project.Info.GsmReportKinds, c.after);
        EXPECT_EQ(ends, c.endsChecked);
        EXPECT_EQ(f.project.ModifiedFlag, c.before != c.after);
        EXPECT_FALSE(f.project.UpdatingFlag);
        EXPECT_TRUE(f.dialog.calls.empty());
    }

    // While a page is filled the boxes change nothing.
    GsmFixture f;
    f.project.Info.GsmReportKinds = RkSms;
    f.project.UpdatingFlag = true;
    // The click also returns false while the page is being filled.
    EXPECT_FALSE(f.editors->ClipBoxClick(true));
    EXPECT_EQ(f.project.Info.GsmReportKinds, RkSms);
}

// The CLIP box drops the second call and gives the first call its phones.
TEST(GsmEditors, ClipBoxAssignsPhones)
{
    struct Case {
        std::vector<int> used;
        PhoneRef ev1, res1;
        bool res1On;
        PhoneRef wantEv1, wantRes1;
        std::vector<int> created; // entries the phone dialog filled
    };
    // Each row starts with SMS as the only kind, so the click switches the mask to CLIP. The event
    // and restore phones keep a reference to a used entry. Otherwise each takes the lowest used
    // entry the other does not hold, or the dialog creates the lowest empty one. For example, an
    // empty book with restore on gives event 1 from "7001" and restore 2 from "7002".
    const Case cases[] = {
        {{3, 7}, 0, 0, false, 3, 0, {}},
        {{}, 0, 0, false, 1, 0, {1}},
        {{5}, 9, 0, false, 5, 0, {}},      // a reference to an empty entry is replaced
        {{1}, 1, 0, true, 1, 2, {2}},      // u1 is the event phone and there is no u2
        {{3}, 3, 0, true, 3, 1, {1}},
        {{3, 6}, 3, 0, true, 3, 6, {}},
        {{2, 5}, 0, 2, true, 5, 2, {}},    // u1 is the restore phone: u2
        {{4, 6}, 0, 0, true, 4, 6, {}},
        {{4}, 0, 0, true, 4, 1, {1}},
        {{}, 0, 0, true, 1, 2, {1, 2}},
        {{2, 8}, 8, 2, true, 8, 2, {}},    // both set: nothing to assign
    };
    for (const Case& c : cases) {
        GsmFixture f;
        for (int e : c.used)
            f.use(e);
        f.project.Info.GsmReportKinds = RkSms;
        ClipSettings& clip = f.project.Info.GsmClip;
        // Clip2On and Res2On start set with second phones 4 and 5, so the checks show the click
        // clears both.
        clip = {c.ev1, c.res1, c.res1On, 4, 5, true, true};
        // No row creates more than two entries, so two queued answers cover every case.
        f.dialog.answers = {QStringLiteral("7001"), QStringLiteral("7002")};
        EXPECT_TRUE(f.editors->ClipBoxClick(true));
        SCOPED_TRACE(int(c.ev1) * 100 + int(c.res1) * 10 + int(c.res1On));
        EXPECT_EQ(clip.Ev1Phone, c.wantEv1);
        EXPECT_EQ(clip.Res1Phone, c.wantRes1);
        EXPECT_FALSE(clip.Clip2On);
        EXPECT_FALSE(clip.Res2On);
        EXPECT_EQ(f.dialog.calls.size(), c.created.size());
        for (int e : c.created)
            EXPECT_TRUE(f.used(e)) << e;
        EXPECT_EQ(f.project.Info.GsmReportKinds, RkClip);
    }
}

TEST(GsmEditors, SmsBoxGivesTheFirstPhone)
{
    {
        GsmFixture f; // empty book: entry 1 through the dialog
        f.project.Info.GsmReportKinds = RkClip;
        f.dialog.answers = {QStringLiteral("+4912345")};
        EXPECT_TRUE(f.editors->SmsBoxClick(true));
        EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 1);
        ASSERT_EQ(f.dialog.calls.size(), 1u);
        EXPECT_TRUE(f.used(1));
    }
    {
        GsmFixture f({4, 11});
        f.project.Info.GsmReportKinds = RkClip;
        // Entry 6 is empty, so slot 1 takes 4, the lowest used entry, without the dialog.
        f.project.Info.GsmSmsPhones = {6, 0, 0}; // names an empty entry
        f.editors->SmsBoxClick(true);
        EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 4);
        EXPECT_TRUE(f.dialog.calls.empty());
    }
    {
        GsmFixture f({4, 11}); // a listed phone stays
        f.project.Info.GsmReportKinds = RkClip;
        f.project.Info.GsmSmsPhones = {11, 0, 0};
        f.editors->SmsBoxClick(true);
        EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 11);
    }
}

TEST(GsmEditors, Clip2AndIndexChecks)
{
    struct Case {
        ClipSettings before;
        bool checked;
        ClipSettings after;
    };
    // An Ev2 of 0, or one naming an empty entry, takes the event phone 3, while a used Ev2 stays.
    // With Res2On and Res2 at 5, Ev2 stays 0. Unchecking clears Clip2On and Res2On but keeps both
    // phones.
    const Case cases[] = {
        {{3, 0, false, 0, 0, false, false}, true, {3, 0, false, 3, 0, false, true}},
        {{3, 0, false, 9, 0, false, false}, true, {3, 0, false, 3, 0, false, true}}, // empty entry 9
        {{3, 0, false, 5, 0, false, false}, true, {3, 0, false, 5, 0, false, true}},
        {{3, 0, false, 0, 5, true, false}, true, {3, 0, false, 0, 5, true, true}}, // Res2On kept Ev2 at 0
        {{3, 0, false, 5, 6, true, true}, false, {3, 0, false, 5, 6, false, false}},
    };
    for (const Case& c : cases) {
        GsmFixture f({3, 5, 6});
        int repaints = 0;
        // Only the third hook is set here, and each click must call it exactly once.
        f.editors->setHooks({nullptr, {}, [&] { ++repaints; }});
        f.project.Info.GsmClip = c.before;
        f.editors->Clip2Click(c.checked);
        EXPECT_EQ(f.project.Info.GsmClip, c.after);
        EXPECT_EQ(repaints, 1);
    }

    // The SMS page's handlers act only on the GSM test's own node.
    GsmFixture f({2, 5});
    // In the first slot the choice index counts the list directly, so 1 picks 5. In the second
    // slot index 0 is "Not Present".
    const PhoneChoiceList list({2, 5});
    f.project.CurrentIndex1 = f.project.CurrentIndex2 = 2;
    f.editors->SmsPhoneChanged(1, list, 1);
    f.editors->RestoreMessageClick(true);
    EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 0);
    EXPECT_FALSE(f.project.Info.GsmRestoreMessage);
    f.project.CurrentIndex1 = f.project.CurrentIndex2 = 1;
    f.editors->SmsPhoneChanged(1, list, 1);
    f.editors->SmsPhoneChanged(2, list, 0); // "Not Present"
    f.editors->RestoreMessageClick(true);
    EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 5);
    EXPECT_EQ(f.project.Info.GsmSmsPhones[1], 0);
    EXPECT_TRUE(f.project.Info.GsmRestoreMessage);
    EXPECT_TRUE(f.project.ModifiedFlag);

    // The event text is cut to 20 characters; a fill stores it unmarked.
    f.project.ModifiedFlag = false;
    {
        UpdatingGuard guard(f.project);
        f.editors->EventTextChanged(QStringLiteral("LOW SIGNAL LEVEL   \nEXTRA"));
    }
    // The newline is dropped before cutting: the 19 characters before it plus "E" make the 20.
    EXPECT_EQ(f.project.Info.GsmEventText, "LOW SIGNAL LEVEL   E");
    EXPECT_FALSE(f.project.ModifiedFlag);
}

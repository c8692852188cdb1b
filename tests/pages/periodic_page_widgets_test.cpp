// The test object and periodic test pages and the TestInformation switch,
// through the dispatcher: what they show, what they repair, what the user's
// changes store and what reaches the device image.
#include "components/edit_let_ch.h"
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "support/fake_phone_services.h"
#include "support/record_fixture.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "pages/periodic_page_widgets.h"
#include "pages/test_pages.h"
#include "pages/test_summaries.h"
#include "tree/tree_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Holds the project, fake phone dialog and clipboard, phone book controller and a dispatcher with
// every multilingual page registered. env stores pointers into these members, so project is
// declared before phoneBook and env, and registry before dispatcher.
struct Fixture {
    Project project{MultilingualEdition()};
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> phoneBook;
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> dispatcher;
    int phoneBookJumps = 0;

    // used names the phone book entries that RecordWithPhones fills using prefix "0471"; with
    // {1,3,4}, entry 4 appears in a combo as "04714".
    explicit Fixture(std::initializer_list<int> used = {2, 5})
    {
        project.Info = RecordWithPhones(used, "0471");
        phoneBook = std::make_unique<PhoneBookController>(project, English(), &dialog, &clipboard);
        env.project = &project;
        env.texts = &English();
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        env.phoneBook = phoneBook.get();
        // Counts requests to select the phone book node, so tests can see when a page asks for
        // that jump.
        env.selectPhoneBookNode = [this] { ++phoneBookJumps; };
        RegisterMultilingualPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, MultilingualTreeLayout(), env);
    }
    // The stack widget is deleted in the destructor body, which runs before the unique_ptr members
    // are destroyed.
    ~Fixture() { delete dispatcher->stack(); }

    // The index is passed as both index fields of the node data.
    void show(NodeKind kind, int index) { dispatcher->ShowPageForNode(TreeNodeData{kind, index, index}); }
    template <class W>
    W* find(const char* page, const char* name)
    {
        // A missing page or child records a failure but still returns nullptr, so a caller that
        // dereferences the result must ASSERT on it first.
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        W* w = p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << page << " " << name;
        return w;
    }
    // Copies the item texts in order, for comparison with the item lists of the built page states.
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

struct PageNode {
    const char* page;
    NodeKind kind;
    int index;
};
// Pairs each page name with the node kind and index that shows it: 18 for the test object and 2
// for the periodic nodes.
const PageNode kPages[] = {
    {"Test_Object", NodeKind::TestObject, 18},    {"TestTime", NodeKind::PeriodicTime, 2},
    {"PerReports", NodeKind::PeriodicReports, 2}, {"PerSMSText", NodeKind::PeriodicSms, 2},
    {"PerCLIPSet", NodeKind::PeriodicClip, 2},    {"PerDATASet", NodeKind::PeriodicData, 2},
};

} // namespace

TEST(PeriodicPageWidgets, EachPageIsRegisteredAndShownByItsNode)
{
    Fixture f;
    for (const PageNode& p : kPages) {
        QWidget* w = f.dispatcher->page(QString::fromLatin1(p.page));
        ASSERT_NE(w, nullptr) << p.page;
        EXPECT_FALSE(w->property("placeholder").toBool()) << p.page;
        f.show(p.kind, p.index);
        EXPECT_EQ(f.dispatcher->currentPageName(), QString::fromLatin1(p.page));
        // Showing a page must leave UpdatingFlag cleared, or later user edits would be taken as
        // page updates.
        EXPECT_FALSE(f.project.UpdatingFlag) << p.page;
    }
    // The titles are the table's templates filled with the cycle text.
    EXPECT_EQ(f.find<QLabel>("TestTime", "Label23")->text(), "Time Cicle test");
    EXPECT_EQ(f.find<QLabel>("Test_Object", "TestObjLabel")->text(), "Test Object");
    EXPECT_EQ(f.find<QLabel>("PerReports", "Label58")->text(), English().t("TREEREPPERTST"));
    // The CLIP caption is the table template formatted with "Cicle test".
    EXPECT_EQ(f.find<QLabel>("PerCLIPSet", "Label72")->text(),
              SafeFormat(English().t("CAPTIONPAGECLIPSET"), {QStringLiteral("Cicle test")}));
    // The CLIP page hosts the periodic CLIP grid of the phone book.
    auto* grid = f.find<PhoneGridView>("PerCLIPSet", "VirtualDrawTree5");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->gridModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              English().t("LIST_REPORT_VAL1"));
}

// The widgets must match the Build* states computed from a copy of the record. Showing must also
// apply the same repairs to the record that the builders made to the copy, without setting
// ModifiedFlag.
TEST(PeriodicPageWidgets, PagesShowTheBuiltStatesAndTheirRepairs)
{
    Fixture f({1, 3, 4});
    TProjectInfo& r = f.project.Info;
    r.TestObject.assign("12B#");
    r.PerTestOn = true;
    r.PerDays = r.PerHours = r.PerTenMinutes = 0;
    r.PerReportKinds = 0;
    r.PerDataMode = 1;
    // References 9 and 7 are not among the used entries {1,3,4}; showing replaces each first slot
    // with 1, as checked further down.
    r.PerSmsPhones = {9, 0, 0};
    r.PerSmsText = "Test";
    r.PerDataPhones = {7, 4, 0};
    r.PerContactId.ObjectNo.assign("12B#");
    r.PerContactId.EventCode.assign("602");
    r.PerContactId.Zone.assign("000");
    r.PerContactId.Partition.assign("00");
    TProjectInfo want = r;
    const TestObjectPageState object = BuildTestObjectPage(want, English(), Ed());
    const TestTimePageState time = BuildTestTimePage(want, English());
    const PerReportsPageState reports = BuildPerReportsPage(want, English());
    const PerSmsTextPageState sms = BuildPerSmsTextPage(want, English(), Ed());
    const PerDataSetPageState data = BuildPerDataSetPage(want, English(), Ed());
    // Every page is shown once before any widget is read, so the record holds all the repairs when
    // it is compared with want.
    for (const PageNode& p : kPages)
        f.show(p.kind, p.index);
    EXPECT_EQ(r, want);
    EXPECT_FALSE(f.project.ModifiedFlag);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.find<TEditLetCh>("Test_Object", QByteArray("ECTOObject" + QByteArray::number(i + 1)).constData())->text(),
                  object.object[std::size_t(i)]);
    auto* code = f.find<TEditLetCh>("Test_Object", "ECTOCode2");
    EXPECT_EQ(code->text(), "*");
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_EQ(f.find<TEditLetCh>("Test_Object", "ECTOPartion1")->text(), "0");

    auto* minutes = f.find<QComboBox>("TestTime", "TestComboBox3");
    EXPECT_EQ(Fixture::items(minutes), time.items[2]);
    EXPECT_EQ(minutes->currentText(), "10 Minut");
    // With days, hours and ten-minute count all zero, the minutes box still shows "10 Minut" and
    // stays enabled.
    EXPECT_TRUE(minutes->isEnabled());

    auto* smsBox = f.find<QCheckBox>("PerReports", "RepPerCButton1");
    EXPECT_EQ(smsBox->isChecked(), reports.smsChecked);
    EXPECT_FALSE(smsBox->isChecked()); // a set of 0 stays empty: no periodic SMS in the image
    // With no report kind set, the SMS box is unchecked and disabled, while the DATA box remains
    // enabled.
    EXPECT_FALSE(smsBox->isEnabled());
    EXPECT_FALSE(f.find<QCheckBox>("PerReports", "RepPerCButton2")->isChecked());
    EXPECT_TRUE(f.find<QCheckBox>("PerReports", "RepPerCButton3")->isEnabled());
    EXPECT_FALSE(f.find<QCheckBox>("PerReports", "CheckBox2")->isEnabled());
    EXPECT_TRUE(f.find<QRadioButton>("PerReports", "PerRBOrCheck")->isChecked());

    auto* smsPhone = f.find<QComboBox>("PerSMSText", "PerSMSPhCBox");
    EXPECT_EQ(Fixture::items(smsPhone), sms.combo.items);
    EXPECT_EQ(smsPhone->currentIndex(), 0);
    EXPECT_EQ(r.PerSmsPhones[0], 1);
    EXPECT_EQ(f.find<QPlainTextEdit>("PerSMSText", "PerSMSMemo")->toPlainText(), "Test");

    auto* dataPhone2 = f.find<QComboBox>("PerDATASet", "PerDATAPhCBox2");
    EXPECT_EQ(Fixture::items(dataPhone2), data.combos[1].items);
    EXPECT_EQ(dataPhone2->currentText(), "04714"); // item 3 behind "Not Present"
    EXPECT_EQ(dataPhone2->currentIndex(), 3);
    // The second data phone box shows the stored reference 4 but is disabled.
    EXPECT_FALSE(dataPhone2->isEnabled());
    EXPECT_EQ(r.PerDataPhones[0], 1);
    auto* cod = f.find<TEditLetCh>("PerDATASet", "PerDATACod1");
    // The event code field shows "6", the first character of "602", and it stays editable while
    // the object and zone fields are read-only.
    EXPECT_EQ(cod->text(), "6");
    EXPECT_FALSE(cod->isReadOnly());
    EXPECT_TRUE(f.find<TEditLetCh>("PerDATASet", "PerDATAObj1")->isReadOnly());
    EXPECT_TRUE(f.find<TEditLetCh>("PerDATASet", "PerDATAZone3")->isReadOnly());
    EXPECT_TRUE(f.find<QRadioButton>("PerDATASet", "PT_OR_RButton")->isChecked());
}

// Shows every page twice, with an empty phone book and with {2,5}. The second pass must change
// nothing, mark nothing modified and open no phone dialog, and the stored SMS text keeps its
// single slash.
TEST(PeriodicPageWidgets, ShowingEveryPageTwiceLeavesTheRecordAsOnce)
{
    for (std::initializer_list<int> used : {std::initializer_list<int>{}, {2, 5}}) {
        Fixture f(used);
        TProjectInfo& r = f.project.Info;
        r.PerDays = r.PerHours = r.PerTenMinutes = 0;
        r.PerReportKinds = 0;
        // The invalid references 9, 5, 7 and 2 sit behind an empty first slot, so the repairs have
        // work to do on the first pass.
        r.PerSmsPhones = {0, 9, 5};
        r.PerDataPhones = {0, 7, 2};
        r.PerSmsText = "a/b";
        for (const PageNode& p : kPages)
            f.show(p.kind, p.index);
        const TProjectInfo once = r;
        for (const PageNode& p : kPages)
            f.show(p.kind, p.index);
        EXPECT_EQ(r, once);
        EXPECT_FALSE(f.project.ModifiedFlag);
        EXPECT_TRUE(f.dialog.calls.empty());
        EXPECT_EQ(r.PerSmsText, "a/b");
    }
}

TEST(PeriodicPageWidgets, UserChangesReachTheDeviceImage)
{
    Fixture f({3, 6, 8});
    TProjectInfo& r = f.project.Info;
    r.PerTestOn = true;
    r.PerReportKinds = RkSms;

    f.show(NodeKind::TestObject, 18);
    auto* obj2 = f.find<TEditLetCh>("Test_Object", "ECTOObject2");
    obj2->setCursorPosition(1);
    // The letter is typed at cursor position 1 and reaches both the test object and the contact-ID
    // object number as upper-case 'C'.
    QTest::keyClicks(obj2, QStringLiteral("c"));
    EXPECT_EQ(r.TestObject[1], 'C');
    EXPECT_EQ(r.PerContactId.ObjectNo[1], 'C');

    f.show(NodeKind::PeriodicTime, 2);
    // Day index 3 and hour index 5 come back from the device image below as PerDays 3 and PerHours
    // 5.
    f.find<QComboBox>("TestTime", "TestComboBox1")->setCurrentIndex(3);
    f.find<QComboBox>("TestTime", "TestComboBox2")->setCurrentIndex(5);
    EXPECT_TRUE(f.project.ModifiedFlag);

    f.show(NodeKind::PeriodicReports, 2);
    // Clicking DATA while SMS is the stored kind replaces SMS, so the report boxes hold one kind
    // at a time.
    f.find<QCheckBox>("PerReports", "RepPerCButton3")->click();
    EXPECT_EQ(r.PerReportKinds, RkData);
    EXPECT_FALSE(f.find<QCheckBox>("PerReports", "RepPerCButton1")->isChecked());

    f.show(NodeKind::PeriodicData, 2);
    // With used entries {3,6,8}, index 2 of this box stores entry 8.
    f.find<QComboBox>("PerDATASet", "PerDATAPhCBox")->setCurrentIndex(2);
    auto* cod1 = f.find<TEditLetCh>("PerDATASet", "PerDATACod1");
    cod1->setCursorPosition(1);
    QTest::keyClicks(cod1, QStringLiteral("a"));
    EXPECT_EQ(r.PerDataPhones[0], 8);

    TProjectInfo back;
    // back is reset before decoding, so every value checked below came from the encoded image.
    ResetProject(back, Ed());
    DecodeDeviceImage(EncodeDeviceImage(r, Ed()), back, Ed());
    EXPECT_TRUE(back.PerTestOn);
    EXPECT_EQ(back.PerDays, 3);
    EXPECT_EQ(back.PerHours, 5);
    EXPECT_EQ(back.PerReportKinds, RkData);
    EXPECT_EQ(back.PerDataPhones[0], 8);
    EXPECT_EQ(back.TestObject[1], 'C');
    // The typed 'a' lands upper-cased in the first event code character.
    EXPECT_EQ(back.PerContactId.EventCode[0], 'A');

    // Then CLIP replaces DATA; the event call gets the first used entry.
    f.show(NodeKind::PeriodicReports, 2);
    // CLIP now replaces DATA, and Ev1Phone gets 3, the first of the used entries {3,6,8}.
    f.find<QCheckBox>("PerReports", "RepPerCButton2")->click();
    EXPECT_FALSE(f.find<QCheckBox>("PerReports", "RepPerCButton3")->isChecked());
    f.show(NodeKind::PeriodicClip, 2);
    f.find<QCheckBox>("PerCLIPSet", "PerCLIP_CB")->click();
    EXPECT_TRUE(r.PerClip.Clip2On);
    // Reset again, so the second decode does not reuse values from the first.
    ResetProject(back, Ed());
    DecodeDeviceImage(EncodeDeviceImage(r, Ed()), back, Ed());
    EXPECT_EQ(back.PerReportKinds, RkClip);
    EXPECT_EQ(back.PerClip.Ev1Phone, 3);
    EXPECT_TRUE(back.PerClip.Clip2On);
    EXPECT_EQ(back.PerClip.Ev2Phone, 3);
}

// With the test switched off the CLIP box is disabled; it becomes enabled only after the page is
// shown again with PerTestOn set.
TEST(PeriodicPageWidgets, ReportBoxesKeepTheLastKindAndFollowTheTestSwitch)
{
    Fixture f;
    f.project.Info.PerTestOn = false;
    f.project.Info.PerReportKinds = RkClip;
    f.project.Info.PerClip.Ev1Phone = 2;
    f.show(NodeKind::PeriodicReports, 2);
    auto* clip = f.find<QCheckBox>("PerReports", "RepPerCButton2");
    EXPECT_FALSE(clip->isEnabled());
    f.project.Info.PerTestOn = true;
    f.show(NodeKind::PeriodicReports, 2);
    ASSERT_TRUE(clip->isEnabled());
    // Clicking the only checked kind leaves it checked and does not mark the project modified.
    clip->click(); // the only kind: stays
    EXPECT_TRUE(clip->isChecked());
    EXPECT_EQ(f.project.Info.PerReportKinds, RkClip);
    EXPECT_FALSE(f.project.ModifiedFlag);
    // The mode buttons show the record and take no clicks.
    auto* orButton = f.find<QRadioButton>("PerReports", "PerRBOrCheck");
    EXPECT_TRUE(orButton->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(PeriodicPageWidgets, SmsPageStoresTheFilteredTextAndThePhone)
{
    Fixture f;
    f.show(NodeKind::PeriodicSms, 2);
    auto* memo = f.find<QPlainTextEdit>("PerSMSText", "PerSMSMemo");
    memo->setPlainText(QStringLiteral("Caf\u00e9 \u20ac ok 1234567890123456"));
    // The é and € are dropped, leaving two spaces, and the result is cut to 20 characters; the
    // memo is rewritten to show the stored text.
    EXPECT_EQ(f.project.Info.PerSmsText, "Caf  ok 123456789012");
    EXPECT_EQ(memo->toPlainText(), "Caf  ok 123456789012");
    f.find<QComboBox>("PerSMSText", "PerSMSPhCBox")->setCurrentIndex(1);
    // With the default entries {2,5}, index 1 stores 5, and picking a phone does not request the
    // phone book jump.
    EXPECT_EQ(f.project.Info.PerSmsPhones[0], 5);
    EXPECT_EQ(f.phoneBookJumps, 0);

    // Entering the phone box with no usable entry jumps to the phone book.
    Fixture empty({});
    empty.show(NodeKind::PeriodicSms, 2);
    auto* box = empty.find<QComboBox>("PerSMSText", "PerSMSPhCBox");
    EXPECT_EQ(Fixture::items(box), QStringList{"Not Present"});
    QFocusEvent in(QEvent::FocusIn);
    // With no usable entry the box holds only "Not Present", and focus-in alone requests one jump
    // to the phone book.
    QCoreApplication::sendEvent(box, &in);
    EXPECT_EQ(empty.phoneBookJumps, 1);
}

TEST(PeriodicPageWidgets, TestCheckSwitchesTheShownTest)
{
    struct Case {
        const char* name;
        NodeKind kind;
        int index;
        std::initializer_list<int> used;
        // Periodic SMS needs one new phone when the book is empty; GSM CLIP with restore needs
        // two, one for the event and one for the restore call.
        int created; // phone dialogs
    };
    const Case cases[] = {
        {"periodic SMS, empty book", NodeKind::PeriodicTest, 2, {}, 1},
        {"periodic SMS, used entries", NodeKind::PeriodicTest, 2, {4, 6}, 0},
        {"GSM CLIP with restore, empty book", NodeKind::GsmTest, 1, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.used);
        TProjectInfo& r = f.project.Info;
        r.PerTestOn = r.GsmTestOn = false;
        r.PerReportKinds = RkSms;
        r.PerSmsPhones = {0, 0, 0};
        r.GsmReportKinds = RkClip;
        r.GsmClip = ClipSettings{};
        r.GsmClip.Res1On = true;
        for (int i = 0; i < c.created; ++i)
            f.dialog.answers.push_back(QStringLiteral("0900") + QString::number(i));
        f.show(c.kind, c.index);
        auto* check = f.find<QCheckBox>("TestInformation", "TestCheck");
        ASSERT_FALSE(check->isChecked());
        check->click();
        EXPECT_EQ(int(f.dialog.calls.size()), c.created);
        EXPECT_TRUE(f.project.ModifiedFlag);
        EXPECT_FALSE(f.project.UpdatingFlag);
        if (c.kind == NodeKind::PeriodicTest) {
            EXPECT_TRUE(r.PerTestOn);
            // New entries are numbered from 1 in dialog order; with entries {4,6}, the first used
            // entry 4 is taken instead and no dialog opens.
            EXPECT_EQ(r.PerSmsPhones[0], c.created ? 1 : 4);
        } else {
            EXPECT_TRUE(r.GsmTestOn);
            EXPECT_EQ(r.GsmClip.Ev1Phone, 1);
            EXPECT_EQ(r.GsmClip.Res1Phone, 2);
        }
        // The page shows the sheet again, with the phones just completed.
        TProjectInfo copy = r;
        const TestInformationSheet sheet = c.kind == NodeKind::PeriodicTest
                                               ? ShowPeriodicTestSummary(copy, English(), Ed(), 2)
                                               : ShowGsmMonitorSummary(copy, English(), Ed(), 1);
        EXPECT_EQ(f.find<TExtensionList>("TestInformation", "ExtensionList8")->lines(), sheet.lines);
        EXPECT_TRUE(check->isChecked());
        // A number entered in a dialog starts with "0900", so it must appear in the sheet whenever
        // a phone was created.
        EXPECT_TRUE(sheet.lines.join(QString()).contains(QStringLiteral("0900")) || c.created == 0);

        // Off again: the references stay.
        const TProjectInfo on = r;
        // Turning the test off clears only its switch; the phone references filled in while
        // switching it on are kept.
        check->click();
        EXPECT_FALSE(c.kind == NodeKind::PeriodicTest ? r.PerTestOn : r.GsmTestOn);
        EXPECT_EQ(r.PerSmsPhones, on.PerSmsPhones);
        EXPECT_EQ(r.GsmClip, on.GsmClip);
    }
}

// The 7.2x test-branch, power-supply, SMS-centre and print pages with the
// phone book attached, as the window hosts them: what the series form adds
// (captions of the DATA pages, the GSM CLIP title), the GSM CLIP grid's
// header and cell double-clicks, and the ranges the numeric and text edits
// keep, checked down to the 950-byte image.
#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "pages/input_page_widgets.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/phone_grids.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "language/text_bindings.h"
#include "series/pages/series_output_pages.h"
#include "series/series_edition.h"
#include "support/fake_phone_services.h"
#include "pages/gsm_page_widgets.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const Edition& Ed72() { return Series72Edition(); }

// A dispatcher over the edition's pages with the phone book and its grids;
// entries 1..4 are used ("+7900" + n), the others empty.
struct PagesWithBook {
    const Edition& ed;
    Project project;
    TLanguageText texts;
    TLanguageMenu menu;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> phoneBook;
    PageEnvironment env;
    std::unique_ptr<PageDispatcher> dispatcher;

    explicit PagesWithBook(const Edition& edition = Ed72())
        : ed(edition), project(edition), texts(edition.textTableSize), menu(edition.menuTableSize)
    {
        SetDefaultTexts(texts, ed);
        SetDefaultMenuTexts(menu, ed);
        ResetProject(project.Info, ed);
        for (int e = 1; e <= 4; ++e) {
            TPhoneInfo* ph = project.Info.phoneEntry(e, ed.phoneBookSize);
            ph->Empty = 0;
            ph->Number = "+7900" + QByteArray::number(e);
        }
        phoneBook = std::make_unique<PhoneBookController>(project, texts, &dialog, &clipboard);
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &ed;
        env.phoneBook = phoneBook.get();
        PageRegistry registry;
        if (&ed == &MultilingualEdition())
            RegisterMultilingualPages(registry);
        else
            RegisterSeriesOutputPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, TreeLayoutFor(ed), env);
        TextBindingRegistry::global().apply(texts, menu);
        // as the main window does: a page built later takes the texts in force
        QObject::connect(dispatcher.get(), &PageDispatcher::pageBuilt, dispatcher.get(),
                         [this](QWidget* page) { TextBindingRegistry::global().applyWithin(page, texts, menu); });
        project.ModifiedFlag = false;
    }
    ~PagesWithBook() { delete dispatcher->stack(); }

    void show(NodeKind kind, int i1, int i2) { dispatcher->ShowPageForNode(TreeNodeData{kind, i1, i2}); }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    PhoneGridPanel* gsmGrid() const
    {
        auto* page = qobject_cast<GsmClipPage*>(dispatcher->page(QStringLiteral("GSM_CLIP")));
        return page ? page->grid() : nullptr;
    }
    TProjectInfo throughImage() const
    {
        TProjectInfo back;
        ResetProject(back, ed);
        DecodeDeviceImage(EncodeDeviceImage(project.Info, ed), back, ed);
        return back;
    }
    // What the device image keeps of these CLIP settings (switched-off
    // slots travel as no phone).
    ClipSettings imageOf(const ClipSettings& clip) const
    {
        TProjectInfo r = project.Info;
        r.GsmClip = clip;
        TProjectInfo back;
        ResetProject(back, ed);
        DecodeDeviceImage(EncodeDeviceImage(r, ed), back, ed);
        return back.GsmClip;
    }
    QString t(const char* key) const { return texts.t(key); }
};

} // namespace

// The DATA pages of the periodic and power-supply tests caption their AND/OR
// row and number their phones; the multilingual pages have no such captions.
TEST(SeriesTestPages, DataPagesCaptionTheirConditionRowAndNumberThePhones)
{
    PagesWithBook f;
    f.project.Info.PerReportKinds = RkData;
    f.project.Info.VoltReportKinds = RkData;
    f.show(NodeKind::PeriodicData, 2, 2);
    const struct {
        const char* page;
        const char* name;
        QString text;
    } captions[] = {
        {"PerDATASet", "Label105", f.t("LblCondition")},
        {"PerDATASet", "Label67", f.t("SMS_REP_PHON") + " 1"},
        {"PerDATASet", "Label89", f.t("SMS_REP_PHON") + " 2"},
        {"PerDATASet", "PT_OR_RButton", f.t("LblOr")},
        {"PerDATASet", "PT_AND_RButton", f.t("LblAnd")},
        {"VoltDATA", "Label61", f.t("LblCondition")},
        {"VoltDATA", "RadioButton4", f.t("LblOr")},
        {"VoltDATA", "RadioButton5", f.t("LblAnd")},
    };
    f.show(NodeKind::VoltageData, 3, 3);
    for (const auto& c : captions) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.trimmed().isEmpty());
        QWidget* w = f.child<QWidget>(c.page, c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisibleTo(f.dispatcher->page(QString::fromLatin1(c.page))));
        const QString shown = w->property("text").toString();
        EXPECT_EQ(shown, c.text);
    }
    // The power-supply AND/OR buttons only show: a click stores nothing.
    const TProjectInfo before = f.project.Info;
    auto* orButton = f.child<QRadioButton>("VoltDATA", "RadioButton4");
    QTest::mouseClick(orButton, Qt::LeftButton);
    EXPECT_EQ(f.project.Info.VoltDataPhones, before.VoltDataPhones);
    EXPECT_FALSE(f.project.ModifiedFlag);

    PagesWithBook m(MultilingualEdition());
    m.show(NodeKind::PeriodicData, 2, 2);
    m.show(NodeKind::VoltageData, 3, 3);
    for (const char* name : {"Label105", "Label89"})
        EXPECT_EQ(m.child<QWidget>("PerDATASet", name), nullptr) << name;
    EXPECT_EQ(m.child<QLabel>("PerDATASet", "Label67")->text(), m.t("SMS_REP_PHON"));
    for (const char* name : {"Label61", "RadioButton4", "RadioButton5"})
        EXPECT_EQ(m.child<QWidget>("VoltDATA", name), nullptr) << name;
}

// The GSM SMS page and the power-supply DATA and SMS pages number their two
// phone captions with a blank ("Номер телефона 1"), as the page is filled and
// as a language is applied again; the multilingual pages write " #1".
TEST(SeriesTestPages, GsmSmsAndPowerSupplyPagesNumberThePhonesWithABlank)
{
    const struct {
        NodeKind kind;
        int index;
        const char* page;
        const char* labels[2];
    } pages[] = {
        {NodeKind::GsmSms, 1, "GSMSMS_Text", {"UserPhGSMLabel1", "UserPhGSMLabel2"}},
        {NodeKind::VoltageData, 3, "VoltDATA", {"Label35", "Label36"}},
        {NodeKind::VoltageSms, 3, "VoltSMS", {"Label110", "Label111"}},
    };
    for (const Edition* e : {&Ed72(), &MultilingualEdition()}) {
        PagesWithBook f(*e);
        f.project.Info.GsmReportKinds = RkSms;
        f.project.Info.VoltReportKinds = RkSms | RkData;
        const QString mark = e == &Ed72() ? QStringLiteral(" ") : QStringLiteral(" #");
        if (e == &Ed72()) {
            ASSERT_EQ(f.t("SMS_REP_PHON"), QStringLiteral("Номер телефона"));
        }
        for (const auto& p : pages) {
            SCOPED_TRACE(p.page);
            f.show(p.kind, p.index, p.index);
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < 2; ++i) {
                    auto* label = f.child<QLabel>(p.page, p.labels[i]);
                    ASSERT_NE(label, nullptr) << p.labels[i];
                    EXPECT_EQ(label->text(), f.t("SMS_REP_PHON") + mark + QString::number(i + 1))
                        << e->id.toStdString() << (pass == 0 ? " filled" : " language applied");
                }
                TextBindingRegistry::global().apply(f.texts, f.menu);
            }
        }
    }
}

// The GSM CLIP page has a title of the GSM test, and the grid's first column
// shows each entry's phone number (never the entry's "NAME" + n).
TEST(SeriesTestPages, GsmClipPageTitleAndPhoneNumbers)
{
    PagesWithBook f;
    f.project.Info.GsmReportKinds = RkClip;
    f.project.Info.GsmClip.Ev1Phone = 2;
    f.show(NodeKind::GsmClip, 1, 1);
    auto* title = f.child<QLabel>("GSM_CLIP", "Label106");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), f.t("TREEGSM_CLIP"));
    EXPECT_EQ(title->text(), QStringLiteral("GSM тест CLIP"));
    PhoneGridPanel* grid = f.gsmGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 40);
    EXPECT_EQ(f.project.Info.phoneEntry(2, 40)->Name, "NAME2");
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("+79002"));
    EXPECT_EQ(grid->model()->index(4, 0).data().toString(), PhoneNotPresentText(f.texts, 5));
}

// The "Res1" header of the GSM CLIP grid switches the restore call; a restore
// phone that names a used entry is kept even when it is an event phone (the
// multilingual grid replaces it). "Res2" needs the second pair.
TEST(SeriesTestPages, GsmClipHeaderDoubleClick)
{
    struct Case {
        const char* name;
        bool series;
        ClipSettings before;
        int column; // header section, 0-based
        ClipSettings after;
    };
    // ClipSettings: Ev1, Res1, Res1On, Ev2, Res2, Res2On, Clip2On
    const Case cases[] = {
        {"restore equal to the event stays", true, {2, 2, false, 0, 0, false, false}, 2, {2, 2, true, 0, 0, false, false}},
        {"multilingual replaces it", false, {2, 2, false, 0, 0, false, false}, 2, {2, 4, true, 0, 0, false, false}},
        {"equal to the second event stays", true, {1, 3, false, 3, 0, false, true}, 2, {1, 3, true, 3, 0, false, true}},
        {"no restore phone: the largest other used entry", true, {4, 0, false, 0, 0, false, false}, 2,
         {4, 3, true, 0, 0, false, false}},
        {"an empty entry is replaced", true, {1, 9, false, 0, 0, false, false}, 2, {1, 4, true, 0, 0, false, false}},
        {"on again switches off and keeps the phone", true, {1, 2, true, 0, 0, false, false}, 2,
         {1, 2, false, 0, 0, false, false}},
        {"Res2 without the second pair does nothing", true, {1, 2, true, 0, 0, false, false}, 4,
         {1, 2, true, 0, 0, false, false}},
        {"Res2 with the second pair", true, {1, 2, true, 3, 0, false, true}, 4, {1, 2, true, 3, 4, true, true}},
        {"Ev1 header does nothing", true, {1, 2, false, 0, 0, false, false}, 1, {1, 2, false, 0, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesWithBook f(c.series ? Ed72() : MultilingualEdition());
        f.project.Info.GsmReportKinds = RkClip;
        f.project.Info.GsmClip = c.before;
        f.show(NodeKind::GsmClip, 1, 1);
        PhoneGridPanel* grid = f.gsmGrid();
        ASSERT_NE(grid, nullptr);
        emit grid->view()->horizontalHeader()->sectionDoubleClicked(c.column);
        EXPECT_EQ(f.project.Info.GsmClip, c.after);
        EXPECT_TRUE(f.dialog.calls.empty());
        EXPECT_EQ(f.throughImage().GsmClip, f.imageOf(c.after));
    }
}

// A double click on a slot's cell puts the row's entry there and swaps round
// the cycle Ev1, Res1, Ev2, Res2: a neighbour that held the entry takes the
// slot's former one, switched on or not; an active such neighbour also moves
// the opposite slot.
TEST(SeriesTestPages, GsmClipCellDoubleClickSwapsRoundTheCycle)
{
    struct Case {
        const char* name;
        bool series;
        ClipSettings before;
        int entry, column; // column code: 2 Ev1 .. 5 Res2
        ClipSettings after;
    };
    const Case cases[] = {
        {"plain move", true, {1, 2, true, 0, 0, false, false}, 3, ColEv1, {3, 2, true, 0, 0, false, false}},
        {"active neighbour swaps, opposite follows", true, {1, 2, true, 1, 0, false, true}, 2, ColEv1,
         {2, 1, true, 2, 0, false, true}},
        {"switched-off neighbour gives the entry up", true, {1, 2, false, 0, 0, false, false}, 2, ColEv1,
         {2, 1, false, 0, 0, false, false}},
        {"multilingual keeps a switched-off neighbour", false, {1, 2, false, 0, 0, false, false}, 2, ColEv1,
         {2, 2, false, 0, 0, false, false}},
        {"Res1 from Ev1 moves a switched-off Res2", true, {3, 2, true, 0, 2, false, false}, 3, ColRes1,
         {2, 3, true, 0, 3, false, false}},
        {"multilingual leaves Res2 without the pair", false, {3, 2, true, 0, 2, false, false}, 3, ColRes1,
         {2, 3, true, 0, 2, false, false}},
        {"Res2 from Ev2 with the pair on", true, {1, 2, true, 4, 3, true, true}, 4, ColRes2,
         {1, 2, true, 3, 4, true, true}},
        {"a switched-off slot takes nothing", true, {1, 2, false, 0, 0, false, false}, 3, ColRes1,
         {1, 2, false, 0, 0, false, false}},
        {"Ev2 without the pair takes nothing", true, {1, 2, true, 0, 0, false, false}, 3, ColEv2,
         {1, 2, true, 0, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesWithBook f(c.series ? Ed72() : MultilingualEdition());
        f.project.Info.GsmReportKinds = RkClip;
        f.project.Info.GsmClip = c.before;
        f.show(NodeKind::GsmClip, 1, 1);
        ASSERT_NE(f.gsmGrid(), nullptr);
        f.phoneBook->cellAction(PhoneGridKind::GsmClip, c.entry, c.column);
        EXPECT_EQ(f.project.Info.GsmClip, c.after);
        EXPECT_EQ(f.throughImage().GsmClip, f.imageOf(c.after));
    }

    // The same through the mouse: a double click on row 3 of the "Ev1" column.
    PagesWithBook f;
    f.project.Info.GsmReportKinds = RkClip;
    f.project.Info.GsmClip = {1, 3, false, 0, 0, false, false};
    f.show(NodeKind::GsmClip, 1, 1);
    QWidget* stack = f.dispatcher->stack();
    stack->resize(700, 500);
    stack->show();
    PhoneGridView* view = f.gsmGrid()->view();
    const QRect cell = view->visualRect(view->model()->index(2, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.project.Info.GsmClip, (ClipSettings{3, 1, false, 0, 0, false, false}));
}

// What the numeric edits keep: switching time 0,5..127,5 s, GSM times 1..6
// and 1..12 (tens of seconds), the period never all zero; repairs made by
// showing a page do not mark the project modified, a user's choice does.
TEST(SeriesTestPages, NumericEditsKeepTheirRanges)
{
    PagesWithBook f;
    TProjectInfo& r = f.project.Info;

    // switching time of output 2
    r.output(2).SwitchTime = 20;
    f.show(NodeKind::OutputTime, 0, 2);
    auto* whole = f.child<TEditLetNum>("OUT_TIME", "EditOutTime1");
    auto* half = f.child<TEditLetCh>("OUT_TIME", "EditOutTime2");
    auto* upDown = f.child<TUpDown>("OUT_TIME", "UpDown5");
    ASSERT_TRUE(whole && half && upDown);
    const struct {
        std::function<void()> act;
        qint16 time;
    } steps[] = {
        {[&] { whole->setText("300"); }, 254},
        {[&] { half->setText("5"); }, 255},
        {[&] { upDown->stepBy(1); }, 255},
        {[&] { whole->setText("0"); }, 1},
        {[&] { upDown->stepBy(-1); }, 1},
        {[&] { upDown->stepBy(1); }, 2},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(r.output(2).SwitchTime, s.time);
        EXPECT_EQ(f.throughImage().output(2).SwitchTime, s.time);
    }
    EXPECT_EQ(r.output(1).SwitchTime, f.throughImage().output(1).SwitchTime);
    EXPECT_TRUE(f.project.ModifiedFlag);

    // GSM times: out-of-range values are repaired on showing, the lists hold
    // 6 and 12 items and their last items give the top of the range.
    f.project.ModifiedFlag = false;
    r.GsmReactionTime = 0;
    r.GsmLockoutTime = 15;
    f.show(NodeKind::GsmTime, 1, 1);
    auto* reaction = f.child<QComboBox>("GSMNet_Time", "GSMComboBox1");
    auto* lockout = f.child<QComboBox>("GSMNet_Time", "GSMComboBox2");
    ASSERT_TRUE(reaction && lockout);
    EXPECT_EQ(reaction->count(), 6);
    EXPECT_EQ(lockout->count(), 12);
    EXPECT_EQ(r.GsmReactionTime, 1);
    EXPECT_EQ(r.GsmLockoutTime, 12);
    EXPECT_FALSE(f.project.ModifiedFlag);
    reaction->setCurrentIndex(5);
    lockout->setCurrentIndex(0);
    EXPECT_EQ(f.throughImage().GsmReactionTime, 6);
    EXPECT_EQ(f.throughImage().GsmLockoutTime, 1);
    EXPECT_TRUE(f.project.ModifiedFlag);

    // the period: 31 days, 24 hours, 6 tens of minutes; never all zero
    f.project.ModifiedFlag = false;
    r.PerTestOn = true;
    r.PerDays = 0;
    r.PerHours = 0;
    r.PerTenMinutes = 0;
    f.show(NodeKind::PeriodicTime, 2, 2);
    auto* days = f.child<QComboBox>("TestTime", "TestComboBox1");
    auto* hours = f.child<QComboBox>("TestTime", "TestComboBox2");
    auto* minutes = f.child<QComboBox>("TestTime", "TestComboBox3");
    ASSERT_TRUE(days && hours && minutes);
    EXPECT_EQ(days->count(), 31);
    EXPECT_EQ(hours->count(), 24);
    EXPECT_EQ(minutes->count(), 6);
    EXPECT_EQ(r.PerTenMinutes, 1);
    EXPECT_EQ(minutes->currentIndex(), 1);
    EXPECT_FALSE(f.project.ModifiedFlag);
    days->setCurrentIndex(30);
    hours->setCurrentIndex(23);
    EXPECT_EQ(f.throughImage().PerDays, 30);
    EXPECT_EQ(f.throughImage().PerHours, 23);
    EXPECT_TRUE(f.project.ModifiedFlag);
    minutes->setCurrentIndex(0);
    days->setCurrentIndex(0);
    hours->setCurrentIndex(0);
    EXPECT_EQ(r.PerTenMinutes, 1); // all zero again: back to ten minutes
    EXPECT_EQ(f.throughImage().PerTenMinutes, 1);
}

// The SMS-centre number takes digits and "+"; the print-information edits
// keep their lengths and characters and mark the project modified.
TEST(SeriesTestPages, SmsCentreAndPrintInformationEdits)
{
    PagesWithBook f;
    f.show(NodeKind::SmsCentre, 0, 0);
    auto* centre = f.child<TEditLetCh>("SMSCentre", "EditSMSCentre");
    ASSERT_NE(centre, nullptr);
    EXPECT_FALSE(centre->isReadOnly());
    centre->setFocus();
    QTest::keyClicks(centre, "+79a0-1 2b3");
    EXPECT_EQ(centre->text(), QStringLiteral("+790123"));
    EXPECT_EQ(f.project.Info.SmsCentre, "+790123");
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_EQ(f.throughImage().SmsCentre, "+790123");

    f.project.ModifiedFlag = false;
    f.show(NodeKind::PrintSerialNo, 0, 0);
    auto* serial = f.child<QLineEdit>("PrintInfoSNum", "Edit2");
    ASSERT_NE(serial, nullptr);
    serial->setText("1" + QString(39, u'7'));
    serial->end(false);
    // a 41st character is refused: the serial number keeps its first one
    QTest::keyClick(serial, Qt::Key_8);
    EXPECT_EQ(serial->text(), "1" + QString(39, u'7'));
    EXPECT_EQ(f.project.PrintInfo.SerialNo, "1" + QByteArray(39, '7'));

    f.show(NodeKind::PrintSimPhone, 0, 0);
    auto* sim = f.child<TEditLetCh>("PrintInfoSIMPh", "EditLetCh1");
    ASSERT_NE(sim, nullptr);
    sim->setFocus();
    sim->selectAll();
    QTest::keyClicks(sim, "+7a9b" + QString(26, u'1'));
    EXPECT_EQ(sim->text(), "+79" + QString(26, u'1')); // letters refused
    EXPECT_EQ(f.project.PrintInfo.SimPhone, "+79" + QByteArray(26, '1'));
    QTest::keyClicks(sim, "22"); // past 30 the edit keeps the last 30
    EXPECT_EQ(sim->text().size(), 30);
    EXPECT_EQ(f.project.PrintInfo.SimPhone, "79" + QByteArray(26, '1') + "22");

    f.show(NodeKind::PrintFirmware, 0, 0);
    auto* firmware = f.child<TEditLetCh>("PrintFWareVersion", "EditLetCh2");
    ASSERT_NE(firmware, nullptr);
    firmware->setFocus();
    firmware->selectAll();
    QTest::keyClicks(firmware, "7.22a.03-12345");
    EXPECT_EQ(firmware->text(), QStringLiteral("7.22.0312345"));
    EXPECT_EQ(f.project.PrintInfo.FirmwareVersion, "7.22.0312345");
    QTest::keyClicks(firmware, "6789");
    EXPECT_EQ(firmware->text(), QStringLiteral(".22.0312345678" "9").right(15));
    EXPECT_EQ(f.project.PrintInfo.FirmwareVersion.size(), 15);
    // the print information is saved with the project: each edit is a change
    EXPECT_TRUE(f.project.ModifiedFlag);
    f.project.ModifiedFlag = false;
    f.show(NodeKind::PrintFirmware, 0, 0); // showing stores nothing
    EXPECT_FALSE(f.project.ModifiedFlag);
    f.show(NodeKind::PrintSerialNo, 0, 0);
    EXPECT_FALSE(f.project.ModifiedFlag);
    serial->setText(QStringLiteral("A1"));
    EXPECT_TRUE(f.project.ModifiedFlag);
}

// The output pages serve outputs 1..3: a node naming another output shows
// nothing of the record and its edits store nothing.
TEST(SeriesTestPages, OutputPagesServeOutputsOneToThreeOnly)
{
    PagesWithBook f;
    const TProjectInfo before = f.project.Info;
    const struct {
        NodeKind kind;
        const char* page;
    } pages[] = {
        {NodeKind::OutputStart, "OutStart"},           {NodeKind::OutputType, "OutputType"},
        {NodeKind::OutputTime, "OUT_TIME"},            {NodeKind::OutputControlSms, "OutSMSControl"},
        {NodeKind::OutputAnswerSms, "OutSMSAnswer"},
    };
    for (int o : {0, 4, 255}) {
        for (const auto& p : pages) {
            SCOPED_TRACE(testing::Message() << p.page << " " << o);
            f.show(p.kind, o, o);
            EXPECT_EQ(f.project.Info, before);
        }
        // what a user does on them
        f.show(NodeKind::OutputTime, o, o);
        f.child<TEditLetNum>("OUT_TIME", "EditOutTime1")->setText("12");
        f.child<TUpDown>("OUT_TIME", "UpDown5")->stepBy(1);
        f.show(NodeKind::OutputAnswerSms, o, o);
        f.child<QPlainTextEdit>("OutSMSAnswer", "Memo6")->setPlainText("ON");
        f.show(NodeKind::OutputType, o, o);
        for (QRadioButton* b : f.dispatcher->page("OutputType")->findChildren<QRadioButton*>())
            if (b->isVisibleTo(b->window()))
                b->click();
        EXPECT_EQ(f.project.Info, before) << o;
        EXPECT_FALSE(f.project.ModifiedFlag) << o;
    }
}

// The GSM SMS page: filling the event memo (whose handler runs during the
// fill) leaves the updating flag as it was, so the restore memo's handler
// does not run and store the second fixed text again as a user's edit.
TEST(SeriesTestPages, GsmSmsFillLeavesTheUpdatingFlag)
{
    PagesWithBook f;
    f.project.Info.GsmTestOn = true;
    f.project.Info.GsmReportKinds = RkSms;
    f.show(NodeKind::GsmSms, 1, 1);
    EXPECT_EQ(f.child<QPlainTextEdit>("GSMSMS_Text", "Memo8")->toPlainText(), "LOW SIGNAL GSM LEVEL");
    EXPECT_EQ(f.child<QPlainTextEdit>("GSMSMS_Text", "Memo9")->toPlainText(), "NORMAL SIGNAL GSM LEVEL");
    EXPECT_EQ(f.project.Info.GsmEventText, "LOW SIGNAL GSM LEVEL");
    EXPECT_EQ(f.project.Info.GsmRestoreText, QByteArray(Ed72().sheets.gsmNormalSignalText));
    EXPECT_FALSE(f.project.UpdatingFlag);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

// The output pages through the dispatcher and the navigation tree: what a
// fill shows, what a user change writes (down to the device image), and the
// load repairs.
#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "pages/input_page_widgets.h"
#include "tree/navigation_tree.h"
#include "pages/output_page_widgets.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The page environment holds raw pointers to the project, texts, menu and edition. pane is
// declared last, so it is destroyed before the objects it points to.
struct OutputPagesFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts{MultilingualEdition().textTableSize};
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    std::unique_ptr<NavigationPane> pane;

    OutputPagesFixture()
    {
        SetDefaultTexts(texts, MultilingualEdition());
        SetDefaultMenuTexts(menu, MultilingualEdition());
        ResetProject(project.Info, MultilingualEdition());
        PageEnvironment env;
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        PageRegistry registry;
        RegisterMultilingualPages(registry);
        pane = std::make_unique<NavigationPane>(MultilingualTreeLayout(), registry, env);
        pane->resize(900, 600);
        // Building the pane may set the modified flag, so it is cleared here. The tests then see
        // only changes made by their own actions.
        project.ModifiedFlag = false;
    }
    NavigationTreeModel* model() const { return pane->tree()->treeModel(); }
    // Selects output m's node of a kind as the user would; its page shows.
    void select(NodeKind kind, int m = 3)
    {
        // Finds output m's node of the given kind, whatever its parent. The assertions stop the
        // test if there is no such node or if the dispatcher shows a different page from the one
        // the layout assigns to that kind.
        const int node = model()->findNode(kind, std::nullopt, m);
        ASSERT_GE(node, 0);
        pane->tree()->selectNode(node);
        ASSERT_EQ(pane->dispatcher()->currentPageName(),
                  pane->dispatcher()->layout().pageFor(kind)->page);
    }
    // Goes straight to the dispatcher, without selecting a tree node, so a page can be filled
    // while the tree selection stays where it is.
    void show(NodeKind kind, int m = 3) { pane->dispatcher()->ShowPageForNode(TreeNodeData{kind, m, m}); }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        // Returns null when the page is not registered or has no child with that name.
        QWidget* p = pane->dispatcher()->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    bool outTimeDisabled(int m = 3) const
    {
        return model()->isDisabled(model()->findNode(NodeKind::OutputTime, std::nullopt, m));
    }
    // What the device would receive, decoded again.
    OutputRecord throughImage(int m = 3) const
    {
        TProjectInfo back;
        ResetProject(back, MultilingualEdition());
        DecodeDeviceImage(EncodeDeviceImage(project.Info, MultilingualEdition()), back, MultilingualEdition());
        return back.output(m);
    }
};

QString Text(const QPlainTextEdit* memo)
{
    return memo->toPlainText();
}

} // namespace

TEST(OutputPageWidgets, EveryPageIsRegisteredUnderItsName)
{
    OutputPagesFixture f;
    for (const char* name : {"OutStart", "OutputType", "OUT_TIME", "OutSMSControl", "OutSMSAnswer"}) {
        QWidget* p = f.pane->dispatcher()->page(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        // The page must be a real page, not a placeholder.
        EXPECT_FALSE(p->property("placeholder").toBool()) << name;
        EXPECT_EQ(p->objectName(), QString::fromLatin1(name));
    }
}

// Each page shows the record's values; every fill leaves the record alone.
TEST(OutputPageWidgets, PagesShowTheRecord)
{
    struct Case {
        quint8 start, type;
        qint16 time;
        const char* startButton; // checked
        const char* typeButton;  // checked
        const char* whole;
        const char* half;
    };
    // SwitchTime counts half-seconds: 21 shows as 10 and 5, and 255 as 127 and 5. The value 600 is
    // taken as a byte, 600 mod 256 = 88, which shows as 44 and 0.
    const Case cases[] = {
        {0, 0, 21, "RButtonState1", "RButtonType1", "10", "5"},
        {1, 1, 20, "RButtonState2", "RButtonType2", "10", "0"},
        {2, 2, 255, "RButtonState1", "RButtonType3", "127", "5"}, // unknown start state shows "enabled"
        {1, 3, 1, "RButtonState2", "RButtonType1", "0", "5"},     // System shows Monostable
        {0, 9, 600, "RButtonState1", "RButtonType1", "44", "0"},  // seconds taken as a byte
    };
    for (const Case& c : cases) {
        OutputPagesFixture f;
        OutputRecord& out = f.project.Info.output(3);
        out.StartState = c.start;
        out.OutputType = c.type;
        out.SwitchTime = c.time;
        out.ControlText = "ON";
        out.QueryText = "STAT/1";
        out.EnabledAnswer = "Gate open";
        out.DisabledAnswer = "Gate closed";
        const TProjectInfo before = f.project.Info;
        SCOPED_TRACE(c.time);

        f.select(NodeKind::OutputStart);
        EXPECT_EQ(f.child<QLabel>("OutStart", "Label48")->text(), "Start State of Output 3");
        EXPECT_EQ(f.child<QRadioButton>("OutStart", "RButtonState1")->text(), " Start state - Enabled");
        EXPECT_TRUE(f.child<QRadioButton>("OutStart", c.startButton)->isChecked());

        f.select(NodeKind::OutputType);
        EXPECT_EQ(f.child<QLabel>("OutputType", "Label47")->text(), "Work type of Output 3");
        EXPECT_EQ(f.child<QRadioButton>("OutputType", "RButtonType3")->text(), "- Work type - Flash");
        EXPECT_TRUE(f.child<QRadioButton>("OutputType", c.typeButton)->isChecked());
        // Only type 1, Bistable, disables the output's time node in the tree.
        EXPECT_EQ(f.outTimeDisabled(), c.type == 1);

        f.select(NodeKind::OutputControlSms);
        EXPECT_EQ(f.child<QLabel>("OutSMSControl", "Label19")->text(), "SMS managements for an output 3");
        EXPECT_EQ(f.child<QLabel>("OutSMSControl", "BaseSMSLabelPh")->text(), "User Phone");
        EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSControl", "Memo3")), "ON");
        EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSControl", "Memo5")), "STAT/1");
        // Both SMS pages show a disabled phone combo whose only item is "All".
        for (const char* page : {"OutSMSControl", "OutSMSAnswer"}) {
            f.select(page == QLatin1String("OutSMSControl") ? NodeKind::OutputControlSms : NodeKind::OutputAnswerSms);
            auto* box = f.child<QComboBox>(page, page == QLatin1String("OutSMSControl") ? "BaseSMSCBox" : "AnswerCBox");
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(box->count(), 1);
            EXPECT_EQ(box->currentText(), "All");
        }
        EXPECT_EQ(f.child<QLabel>("OutSMSAnswer", "Label43")->text(), "SMS answers for an output 3");
        EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSAnswer", "Memo6")), "Gate open");
        EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSAnswer", "Memo7")), "Gate closed");

        if (c.type != 1) { // the Bistable type's time node is disabled
            f.select(NodeKind::OutputTime);
            EXPECT_EQ(f.child<QLabel>("OUT_TIME", "Label54")->text(), "Time Setting of Output 3");
            EXPECT_EQ(f.child<TEditLetNum>("OUT_TIME", "EditOutTime1")->text(), c.whole);
            EXPECT_EQ(f.child<TEditLetCh>("OUT_TIME", "EditOutTime2")->text(), c.half);
        }

        // Showing every page again leaves the record as the first time.
        for (NodeKind k : {NodeKind::OutputStart, NodeKind::OutputType, NodeKind::OutputTime,
                           NodeKind::OutputControlSms, NodeKind::OutputAnswerSms})
            f.show(k);
        EXPECT_EQ(f.project.Info, before);
        EXPECT_FALSE(f.project.ModifiedFlag);
        EXPECT_FALSE(f.project.UpdatingFlag);
    }
}

// A page filled while the updating flag is set shows its early captions only.
TEST(OutputPageWidgets, FillersStopWhileUpdating)
{
    OutputPagesFixture f;
    f.project.Info.output(3).SwitchTime = 21;
    f.project.Info.output(3).ControlText = "X";
    {
        // The guard keeps the project's updating flag set for this scope. Fillers check that flag
        // after writing their first captions, so the time edit, the memo and the combo stay
        // unfilled.
        UpdatingGuard guard(f.project);
        f.show(NodeKind::OutputTime);
        f.show(NodeKind::OutputControlSms);
    }
    EXPECT_EQ(f.child<QLabel>("OUT_TIME", "Label54")->text(), "Time Setting of Output 3");
    EXPECT_NE(f.child<TEditLetNum>("OUT_TIME", "EditOutTime1")->text(), "10");
    EXPECT_EQ(f.child<QLabel>("OutSMSControl", "BaseSMSLabelPh")->text(), "User Phone");
    EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSControl", "Memo3")), "");
    EXPECT_EQ(f.child<QComboBox>("OutSMSControl", "BaseSMSCBox")->count(), 0);
}

// Start state and type: the record, the tree, the modified flag and the image.
TEST(OutputPageWidgets, StartStateAndTypeClicksReachTreeAndImage)
{
    OutputPagesFixture f;
    f.project.Info.output(3).StartState = 0;
    f.project.Info.output(3).OutputType = 0;
    f.select(NodeKind::OutputStart);
    // Clicking an already-checked radio button changes nothing, so the project is not marked
    // modified.
    f.child<QRadioButton>("OutStart", "RButtonState1")->click(); // already checked: nothing
    EXPECT_FALSE(f.project.ModifiedFlag);
    f.child<QRadioButton>("OutStart", "RButtonState2")->click();
    EXPECT_EQ(f.project.Info.output(3).StartState, 1);
    EXPECT_TRUE(f.project.ModifiedFlag);
    const QModelIndex startNode =
        f.model()->indexOfNode(f.model()->findNode(NodeKind::OutputStart, std::nullopt, 3));
    // After a change of start state, the tree refreshes the output's start node icon.
    EXPECT_EQ(startNode.data(NavigationTreeModel::IconRole).toInt(), int(TreeIcon::InOutOff));

    f.project.ModifiedFlag = false;
    f.select(NodeKind::OutputType);
    f.child<QRadioButton>("OutputType", "RButtonType2")->click();
    EXPECT_EQ(f.project.Info.output(3).OutputType, 1);
    EXPECT_TRUE(f.outTimeDisabled());
    EXPECT_TRUE(f.project.ModifiedFlag);
    // Both clicks are in the record, so they survive encoding to the device image and decoding
    // back.
    EXPECT_EQ(f.throughImage().StartState, 1);
    EXPECT_EQ(f.throughImage().OutputType, 1);
    f.child<QRadioButton>("OutputType", "RButtonType3")->click();
    EXPECT_EQ(f.project.Info.output(3).OutputType, 2);
    // Leaving Bistable enables the time node again.
    EXPECT_FALSE(f.outTimeDisabled());
    EXPECT_EQ(f.throughImage().OutputType, 2);
    EXPECT_FALSE(f.project.UpdatingFlag);
}

// The switching time: typed seconds, the half digit and the up-down.
TEST(OutputPageWidgets, SwitchingTimeEditsReachTheImage)
{
    OutputPagesFixture f;
    OutputRecord& out = f.project.Info.output(3);
    out.OutputType = 0;
    out.SwitchTime = 20; // 10,0 s
    f.select(NodeKind::OutputTime);
    auto* whole = f.child<TEditLetNum>("OUT_TIME", "EditOutTime1");
    auto* half = f.child<TEditLetCh>("OUT_TIME", "EditOutTime2");
    auto* upDown = f.child<TUpDown>("OUT_TIME", "UpDown5");
    ASSERT_TRUE(whole && half && upDown);
    EXPECT_FALSE(f.project.ModifiedFlag);

    struct Step {
        std::function<void()> act;
        qint16 switchTime;
        const char* whole;
        const char* half;
    };
    // SwitchTime = 2 × whole + (half is 5 ? 1 : 0). A total of 0 is raised to 1 (0,5 s), the
    // up-down stays within 1 to 255, and the whole edit keeps 0 to 127. For example, "300" becomes
    // 127, giving 254, and "12" with half 0 gives 24.
    const Step steps[] = {
        {[&] { whole->setText("0"); }, 1, "0", "5"},    // 0 s becomes 0,5 s
        {[&] { half->setText("0"); }, 1, "0", "5"},     // still 0: back to 0,5 s
        {[&] { upDown->stepBy(-1); }, 1, "0", "5"},     // down stops at 0,5 s
        {[&] { upDown->stepBy(1); }, 2, "1", "0"},
        {[&] { whole->setText("300"); }, 254, "127", "0"}, // the edit keeps 0..127
        {[&] { half->setText("5"); }, 255, "127", "5"},
        {[&] { upDown->stepBy(1); }, 255, "127", "5"},  // up stops at 127,5 s
        {[&] { upDown->stepBy(-1); }, 254, "127", "0"},
        {[&] { whole->setText("12"); }, 24, "12", "0"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(out.SwitchTime, s.switchTime);
        EXPECT_EQ(whole->text(), s.whole);
        EXPECT_EQ(half->text(), s.half);
        // Each edit writes the record while the updating flag is set, and the flag is cleared
        // again afterwards.
        EXPECT_FALSE(f.project.UpdatingFlag);
    }
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_EQ(f.throughImage().SwitchTime, 24);

    // Typing into the edit as a user does.
    whole->setFocus();
    whole->selectAll();
    // Select-all followed by typing replaces "12" with "45", so the new total is 45 × 2 = 90
    // half-seconds.
    QTest::keyClicks(whole, "45");
    EXPECT_EQ(out.SwitchTime, 90);
    EXPECT_EQ(f.throughImage().SwitchTime, 90);
}

// The SMS memos: the cut, the key filters and the bytes the device gets.
TEST(OutputPageWidgets, SmsTextsAreCutFilteredAndStored)
{
    OutputPagesFixture f;
    f.select(NodeKind::OutputControlSms);
    auto* control = f.child<QPlainTextEdit>("OutSMSControl", "Memo3");
    auto* query = f.child<QPlainTextEdit>("OutSMSControl", "Memo5");
    // Pasted text is cut to the memo's 10-character limit, and the cut text is written to the
    // record at once.
    control->setPlainText("ABCDEFGHIJKLMN"); // pasted
    EXPECT_EQ(Text(control), "ABCDEFGHIJ");
    EXPECT_EQ(f.project.Info.output(3).ControlText, "ABCDEFGHIJ");
    EXPECT_TRUE(f.project.ModifiedFlag);
    // Line breaks are dropped, so two lines are stored as one text.
    query->setPlainText("ABC\nDEF"); // two lines: stored joined
    EXPECT_EQ(f.project.Info.output(3).QueryText, "ABCDEF");

    // Typing: a control text never starts with a digit, stops at 10 characters.
    query->clear();
    query->setFocus();
    // The leading digit is rejected by the key filter; the digit after letters is accepted. Typing
    // then stops at 10 characters, so only "ABCDEFG" fits after "on2".
    QTest::keyClicks(query, "1on2");
    EXPECT_EQ(Text(query), "on2");
    QTest::keyClicks(query, "ABCDEFGHIJ");
    EXPECT_EQ(Text(query), "on2ABCDEFG");
    EXPECT_EQ(f.project.Info.output(3).QueryText, "on2ABCDEFG");

    f.select(NodeKind::OutputAnswerSms);
    auto* on = f.child<QPlainTextEdit>("OutSMSAnswer", "Memo6");
    auto* off = f.child<QPlainTextEdit>("OutSMSAnswer", "Memo7");
    on->setFocus();
    // The answer memos accept a leading digit and stop at 20 characters.
    QTest::keyClicks(on, "1234567890abcdefghijXYZ"); // a leading digit is fine here; 20 at most
    EXPECT_EQ(Text(on), "1234567890abcdefghij");
    // The text is stored as bytes in the edition's code page. Decoding the image's bytes with that
    // code page gives back the text as typed, including the umlaut and the slash.
    off->setPlainText(QString::fromUtf8("Tür zu/ok"));
    const OutputRecord back = f.throughImage();
    EXPECT_EQ(back.ControlText, "ABCDEFGHIJ");
    EXPECT_EQ(back.QueryText, "on2ABCDEFG");
    EXPECT_EQ(back.EnabledAnswer, "1234567890abcdefghij");
    EXPECT_EQ(DecodeCodePage(back.DisabledAnswer, MultilingualEdition().codePage), QString::fromUtf8("Tür zu/ok"));

    // Shown again, the memos hold what was stored.
    f.select(NodeKind::OutputControlSms);
    EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSControl", "Memo5")), "on2ABCDEFG");
}

// Loading a memo keeps a text as the memo would store it: line breaks gone,
// cut to the limit; a load repair, so no modified flag.
TEST(OutputPageWidgets, LoadingCutsStoredTextsWithoutMarkingModified)
{
    OutputPagesFixture f;
    OutputRecord& out = f.project.Info.output(3);
    // Loading repairs the stored texts: "\r\n" is removed, the query is cut to 10 characters and
    // the 25-byte answer to 20. Because these are load repairs, the modified flag stays clear.
    out.ControlText = "AB\r\nCD";
    out.QueryText = "0123456789XY";
    out.EnabledAnswer = "fine";
    out.DisabledAnswer = QByteArray(25, 'z');
    f.select(NodeKind::OutputControlSms);
    f.select(NodeKind::OutputAnswerSms);
    EXPECT_EQ(out.ControlText, "ABCD");
    EXPECT_EQ(out.QueryText, "0123456789");
    EXPECT_EQ(out.EnabledAnswer, "fine");
    EXPECT_EQ(out.DisabledAnswer, QByteArray(20, 'z'));
    EXPECT_EQ(Text(f.child<QPlainTextEdit>("OutSMSAnswer", "Memo7")), QString(20, u'z'));
    EXPECT_FALSE(f.project.ModifiedFlag);
}

// Kind 28: the output table with its fixed title; the rows are the GSM
// monitor's output flags, toggled without marking the project modified.
TEST(OutputPageWidgets, SpecialOutputTableShowsTheGsmOutputs)
{
    OutputPagesFixture f;
    // Each of the three flags marks one GSM output as used, and grid row i shows flag i.
    f.project.Info.GsmOutputsUsed = {false, true, false};
    // The node number is 0 here, because this page is not tied to a numbered output.
    f.show(NodeKind::SpecialOutputTable, 0);
    EXPECT_EQ(f.pane->dispatcher()->currentPageName(), "OutputTable");
    EXPECT_EQ(f.child<QLabel>("OutputTable", "Label6")->text(), "GSM Output");
    auto* grid = f.child<QTableWidget>("OutputTable", "VirtualDrawTree2");
    auto* button = f.child<QPushButton>("OutputTable", "BitBtn1");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Output Number");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Use of Output");
    EXPECT_EQ(button->text(), "Not Used");
    // With no row selected, the toggle button is disabled.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(grid->selectedItems().isEmpty());
    EXPECT_EQ(grid->item(1, 1)->text(), "Used");
    EXPECT_EQ(grid->item(0, 1)->text(), "Not Used");

    // Selecting row 0 and clicking the button toggles output 1's flag from false to true and
    // updates its cell. The project is not marked modified.
    grid->setCurrentCell(0, 0);
    button->click();
    EXPECT_EQ(f.project.Info.GsmOutputsUsed, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(grid->item(0, 1)->text(), "Used");
    EXPECT_FALSE(f.project.ModifiedFlag);
}

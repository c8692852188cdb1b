// The 8.2x configurator's main window as its program starts it: the shared
// window with the 8.2x edition, its tree and the series pages, driven
// offscreen as a technician uses it.
#include "shell/shell_fakes.h"

#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/project_file.h"
#include "core/write_frame.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_program.h"
#include "series/pages/series_input_editors.h"
#include "series/series_edition.h"
#include "series/series_exchange.h"
#include "series/series_record.h"
#include "series/series_tree_layout.h"
#include "components/edit_let_ch.h"
#include "shell/application_form.h"
#include "shell/device_commands.h"
#include "shell/form_wrcpu.h"
#include "support/exchange_fixture.h"
#include "support/fake_phone_services.h"
#include "support/simulated_cpu_board.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace {

const Edition& ed()
{
    return Series82Edition();
}

QSettings editionSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, ed().settingsOrganization,
                     ed().settingsApplication);
}

struct Shell82 {
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    Shell82()
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        services.hooks = Series82WindowHooks();
        window = std::make_unique<TApplicationForm>(ed(), QStringList{}, services);
        window->CreateDialogs();
    }
    Project& project() { return window->project(); }
    NavigationTreeModel& model() { return *window->navigationTree()->treeModel(); }
    int node(NodeKind kind, int index1) { return model().findNode(kind, index1); }
    bool disabled(NodeKind kind, int index1)
    {
        const int n = node(kind, index1);
        EXPECT_GE(n, 0) << int(kind) << " " << index1;
        return n >= 0 && model().isDisabled(n);
    }
    // The node states the arming services govern, as one line:
    // arming record's report node, input 1's node, report, time, signal and
    // additional parameters, input 2's additional parameters ('x' disabled).
    std::string armingStates()
    {
        std::string s;
        s += disabled(NodeKind::InputReport, kArmingRecord) ? 'x' : '-';
        s += ' ';
        for (NodeKind k : {NodeKind::Input, NodeKind::InputReport, NodeKind::InputTime, NodeKind::InputSignal,
                           NodeKind::InputDopParam})
            s += disabled(k, 1) ? 'x' : '-';
        s += ' ';
        s += disabled(NodeKind::InputDopParam, 2) ? 'x' : '-';
        return s;
    }
    // Input n reports by `kinds`, its nodes follow.
    void reports(int input, quint8 kinds)
    {
        project().Info.input(input).ReportKinds = kinds;
        window->navigationTree()->UpdateInputNodes(input, kinds);
    }
    // Selects a node; its page is shown.
    QWidget* show(NodeKind kind, int index1)
    {
        window->navigationTree()->selectNode(node(kind, index1));
        QApplication::processEvents();
        PageDispatcher* pages = window->navigationTree()->dispatcher();
        return pages->page(pages->currentPageName());
    }
    template <class W>
    W* child(QWidget* page, const char* name)
    {
        W* w = page ? page->findChild<W*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

class Series82WindowTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
    static void clearSettings()
    {
        QSettings s = editionSettings();
        s.clear();
        s.sync();
        ClearShellSettings();
    }
    QString projectFile(const QString& name, const std::function<void(TProjectInfo&)>& fill)
    {
        Project p(ed());
        p.resetProject();
        fill(p.Info);
        const QString path = dir.filePath(name);
        EXPECT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);
        return path;
    }
    QTemporaryDir dir;
};

void controlPanelArmedByInput1(TProjectInfo& r)
{
    r.WorkMode = 1;
    r.input(kArmingRecord).SignalType = 0;
    // arming reports by SMS to entry 2 (the image keeps the mask by its phones)
    r.Phones[1].Empty = 0;
    r.Phones[1].Number = "5552";
    r.input(kArmingRecord).ReportKinds = RkSms;
    r.input(kArmingRecord).SmsPhones = {2, 0, 0};
}

void ownMode(TProjectInfo& r)
{
    r.WorkMode = 0;
    r.input(kArmingRecord).SignalType = 0;
}

} // namespace

TEST_F(Series82WindowTest, StartsWithItsCaptionAndSavesANewProjectOf937Bytes)
{
    Shell82 shell;
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v8.2x"));
    EXPECT_EQ(shell.project().Info.Phones[14].Name, "NAME15");
    EXPECT_EQ(shell.project().Info.output(2).ControlText, "2001");

    const QString path = dir.filePath("new.QX3470");
    shell.prompter.files.push_back(path);
    shell.window->fileCommands().ActSaveAsExecute();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 937);
    EXPECT_EQ(bytes.mid(11 + 512, 388), QByteArray(388, '\0'));
    EXPECT_EQ(bytes.mid(11, 512), EncodeDeviceImage(shell.project().Info, ed()));
}

// The arming services of the 8.2x tree disable a node by their flag alone:
// at start in own mode the arming record's report node is disabled; opening
// a project refreshes it and the arming nodes only with a control panel, and
// in own mode restores the states of the start (an own-mode project opened
// after a control-panel one keeps no greyed input 1).
TEST_F(Series82WindowTest, TreeStatesAtStartAndAfterOpen)
{
    const QString panel = projectFile("panel.QX3470", &controlPanelArmedByInput1);
    const QString own = projectFile("own.QX3470", &ownMode);
    const QString panelByKey = projectFile("key.QX3470", [](TProjectInfo& r) {
        controlPanelArmedByInput1(r);
        r.input(kArmingRecord).SignalType = 1;
    });
    Shell82 shell;
    ASSERT_EQ(shell.project().Info.WorkMode, 0);
    EXPECT_EQ(shell.armingStates(), "x ----x x");

    const struct {
        const char* what;
        QString path;
        const char* states;
    } steps[] = {
        {"control panel, armed by input 1", panel, "- xxxxx -"},
        {"own mode after it", own, "x ----x x"},
        {"control panel, armed by the key", panelByKey, "- ----- -"},
        {"control panel again", panel, "- xxxxx -"},
        {"own mode again", own, "x ----x x"},
    };
    for (const auto& s : steps) {
        shell.prompter.files.push_back(s.path);
        shell.window->fileCommands().ActOpenExecute();
        EXPECT_EQ(shell.armingStates(), s.states) << s.what;
    }
    // the arming record's report channels follow its mask in every mode
    shell.prompter.files.push_back(panel);
    shell.window->fileCommands().ActOpenExecute();
    EXPECT_FALSE(shell.disabled(NodeKind::InputSms, kArmingRecord));
    EXPECT_TRUE(shell.disabled(NodeKind::InputData, kArmingRecord));

    // New starts over as the program does
    shell.prompter.answers = {ShellPrompter::Answer::Ok};
    shell.window->fileCommands().ActNewExecute();
    EXPECT_EQ(shell.armingStates(), "x ----x x");
}

// The working-mode buttons: own mode leaves every additional-parameter node
// disabled and the arming record's report node too.
TEST_F(Series82WindowTest, WorkingModeButtonsSetTheTree)
{
    Shell82 shell;
    QWidget* page = shell.show(NodeKind::WorkMode, 0);
    auto* panel = shell.child<QRadioButton>(page, "CPModeRButton");
    auto* own = shell.child<QRadioButton>(page, "TRVModeRButton");
    ASSERT_TRUE(panel && own);
    panel->click();
    ASSERT_EQ(shell.project().Info.WorkMode, 1);
    EXPECT_EQ(shell.armingStates(), "- xxxxx -");
    auto* byKey = shell.child<QRadioButton>(page, "Rbpost2");
    ASSERT_NE(byKey, nullptr);
    byKey->click();
    EXPECT_EQ(shell.armingStates(), "- ----- -");

    own->click();
    ASSERT_EQ(shell.project().Info.WorkMode, 0);
    EXPECT_EQ(shell.armingStates(), "x ----x x");

    // the arming-method buttons govern input 1's five nodes in own mode too
    auto* byInput1 = shell.child<QRadioButton>(page, "Rbpost1");
    ASSERT_NE(byInput1, nullptr);
    byInput1->click();
    EXPECT_EQ(shell.armingStates(), "x xxxxx x");
    byKey->click();
    EXPECT_EQ(shell.armingStates(), "x ----- x");
}

// The node states the tree takes from the record as a whole (after a read,
// before the steps of the window): the arming record's report node is
// disabled in own mode in the 8.2x tree only.
TEST(Series82Tree, NodeStatesFromTheRecord)
{
    const struct {
        int mode, method;
        bool armingReport82, armingReport72, input1;
    } cases[] = {
        {0, 0, true, false, false},
        {0, 1, true, false, false},
        {1, 0, false, false, true},
        {1, 1, false, false, false},
    };
    for (const Edition* e : {&ed(), &Series72Edition()}) {
        const TreeLayout layout = SeriesTreeLayoutFor(*e, nullptr);
        const auto at = [&](NodeKind kind, int index1) {
            for (std::size_t i = 0; i < layout.nodes.size(); ++i)
                if (layout.nodes[i].data.kind == kind && layout.nodes[i].data.index1 == index1)
                    return i;
            ADD_FAILURE() << int(kind);
            return std::size_t(0);
        };
        for (const auto& c : cases) {
            Project p(*e);
            p.resetProject();
            p.Info.WorkMode = quint8(c.mode);
            p.Info.input(kArmingRecord).SignalType = quint8(c.method);
            const std::vector<bool> d = ComputeNodeDisabledStates(layout, p.Info, e);
            const bool is82 = e == &ed();
            EXPECT_EQ(d[at(NodeKind::InputReport, kArmingRecord)], is82 ? c.armingReport82 : c.armingReport72)
                << e->id.toStdString() << " mode " << c.mode << " method " << c.method;
            EXPECT_EQ(d[at(NodeKind::InputTime, 1)], c.input1) << e->id.toStdString() << " mode " << c.mode;
            EXPECT_EQ(d[at(NodeKind::InputDopParam, 2)], c.mode != 1);
        }
    }
}

namespace {

// The window's Read against the simulated 8.2x device.
class Series82WindowReadTest : public Series82WindowTest {
protected:
    void SetUp() override
    {
        Series82WindowTest::SetUp();
        board.setSeriesMode(ed().exchange.dumpTag);
        board.setTagReply("DUMP006 8.22.03-3470");
        board.setDataBlockLength(495 + 5);
        board.setCredentialLength(0);
        ASSERT_TRUE(board.start());
        shell = std::make_unique<Shell82>();
        shell->window->cpuPort().setPortName(board.portPath());
        shell->window->deviceCommands()->FormWRCPU().engine().setClock(clock);
        shell->window->deviceCommands()->setMessagePresenter(
            [this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) { boxes.push_back({int(icon), text}); });
    }
    void TearDown() override
    {
        shell.reset();
        board.stop();
        Series82WindowTest::TearDown();
    }
    void deviceHolds(const std::function<void(TProjectInfo&)>& fill)
    {
        Project device(ed());
        device.resetProject();
        fill(device.Info);
        board.setDumpReply("DATA:" + WriteFrame(EncodeDeviceImage(device.Info, ed()), ed()) + "@@@@@");
    }
    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    std::unique_ptr<Shell82> shell;
    ShownBoxes boxes;
};

} // namespace

// Every page built first, as in the program by the time a technician reads
// (it builds them in idle time from its start): the pages that exist when the
// record is replaced do not depend on how far that build got while the
// exchange waited.
TEST_F(Series82WindowReadTest, ReadRefreshesTheTreeByTheWorkingMode)
{
    PageDispatcher& pages = *shell->window->navigationTree()->dispatcher();
    QDeadlineTimer deadline(120000);
    while (pages.builtCount() < pages.stack()->count() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(pages.builtCount(), pages.stack()->count());

    deviceHolds(&controlPanelArmedByInput1);
    shell->window->action("ActRead")->trigger();
    ASSERT_EQ(shell->project().Info.WorkMode, 1);
    EXPECT_EQ(shell->armingStates(), "- xxxxx -");
    EXPECT_FALSE(shell->disabled(NodeKind::InputSms, kArmingRecord));

    // own mode read after it: the states of the start, not those left over
    deviceHolds(&ownMode);
    shell->window->action("ActRead")->trigger();
    ASSERT_EQ(shell->project().Info.WorkMode, 0);
    EXPECT_EQ(shell->armingStates(), "x ----x x");
}

// Every character typed or pasted into the input SMS memos counts, up to 13:
// the 14th key is refused, a pasted text keeps its first 13 characters
// whatever they are.
TEST_F(Series82WindowTest, InputSmsMemosHoldThirteenCharacters)
{
    Shell82 shell;
    const struct {
        const char* memo;
        QByteArray InputRecord::*text;
    } memos[] = {{"Memo1", &InputRecord::EventText}, {"Memo2", &InputRecord::RestoreText}};
    shell.reports(2, RkSms);
    // the Cyrillic switch off: still every character counts
    shell.project().Info.input(kArmingRecord).CyrillicSms = 0;
    for (const auto& m : memos) {
        QWidget* page = shell.show(NodeKind::InputSms, 2);
        auto* memo = shell.child<QPlainTextEdit>(page, m.memo);
        ASSERT_NE(memo, nullptr);
        memo->setFocus();
        memo->clear();
        QTest::keyClicks(memo, QStringLiteral("ABCDEFGHIJKLMNO"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("ABCDEFGHIJKLM")) << m.memo;
        EXPECT_EQ(shell.project().Info.input(2).*m.text, "ABCDEFGHIJKLM") << m.memo;
        QTest::keyClick(memo, Qt::Key_Backspace);
        EXPECT_EQ(shell.project().Info.input(2).*m.text, "ABCDEFGHIJKL") << m.memo;

        // a paste over two lines with characters outside the GSM table
        memo->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("~12345\n6789^_ABCDEFG"));
        memo->paste();
        EXPECT_EQ(shell.project().Info.input(2).*m.text, "~123456789^_A") << m.memo;
        EXPECT_EQ(memo->toPlainText().remove(u'\n'), QStringLiteral("~123456789^_A")) << m.memo;
    }
}

// The object number takes the hex digits: Ecid accepts E and F and refuses
// lower case and G; the DATA page's object cells take E and F too, its code
// cells do not.
TEST_F(Series82WindowTest, ObjectDigitsTakeEAndF)
{
    Shell82 shell;
    QWidget* page = shell.show(NodeKind::WorkMode, 0);
    const struct {
        const char* edit;
        QChar key;
        char stored; // 0: refused, the digit stays
    } keys[] = {
        {"Ecid2", u'E', 'E'}, {"Ecid2", u'e', 0}, {"Ecid2", u'G', 0}, {"Ecid3", u'F', 'F'},
        {"Ecid1", u'A', 'A'}, {"Ecid4", u'9', '9'}, {"Ecid4", u'*', 0},
    };
    for (const auto& k : keys) {
        auto* edit = shell.child<QLineEdit>(page, k.edit);
        ASSERT_NE(edit, nullptr);
        const int i = k.edit[4] - '1';
        const char before = shell.project().Info.TestObject[std::size_t(i)];
        edit->setFocus();
        QTest::keyClick(edit, k.key.toLatin1());
        EXPECT_EQ(shell.project().Info.TestObject[std::size_t(i)], k.stored ? k.stored : before) << k.edit << " " << k.key.toLatin1();
        if (k.stored) {
            EXPECT_EQ(edit->text(), QString(QChar::fromLatin1(k.stored))) << k.edit;
            EXPECT_EQ(shell.project().Info.PerContactId.ObjectNo.bytes().at(i), k.stored) << k.edit;
        }
    }

    shell.reports(1, RkData);
    page = shell.show(NodeKind::InputData, 1);
    auto* object = shell.child<TEditLetCh>(page, "DATAObj1");
    auto* code = shell.child<TEditLetCh>(page, "DATACode1");
    ASSERT_TRUE(object && code);
    object->setFocus();
    object->selectAll();
    QTest::keyClick(object, 'f'); // typed letters go upper case
    EXPECT_EQ(shell.project().Info.input(1).ContactId.ObjectNo.bytes().at(0), 'F');
    const QByteArray codeBefore = shell.project().Info.input(1).ContactId.EventCode.bytes();
    code->setFocus();
    code->selectAll();
    QTest::keyClick(code, 'E');
    EXPECT_EQ(shell.project().Info.input(1).ContactId.EventCode.bytes(), codeBefore);
}

// A periodic object number with E and F (from a project file here, as from a
// read) shows in full on the periodic DATA page, as on the power-supply DATA
// page beside it.
TEST_F(Series82WindowTest, PeriodicDataObjectShowsEAndF)
{
    const QString path = projectFile("ef.QX3470", [](TProjectInfo& r) {
        r.PerContactId.ObjectNo.assign("E1F2");
        r.TestObject.assign("E1F2");
        r.PerTestOn = true;
        r.PerReportKinds = RkData;
        r.Phones[0].Empty = 0;
        r.Phones[0].Number = "5551";
        r.PerDataPhones = {1, 0, 0};
    });
    Shell82 shell;
    shell.prompter.files.push_back(path);
    shell.window->fileCommands().ActOpenExecute();
    ASSERT_EQ(shell.project().Info.PerContactId.ObjectNo.bytes(), "E1F2");

    QWidget* page = shell.show(NodeKind::PeriodicData, 2);
    QString shown;
    for (const char* name : {"PerDATAObj1", "PerDATAObj2", "PerDATAObj3", "PerDATAObj4"}) {
        auto* edit = shell.child<TEditLetCh>(page, name);
        ASSERT_NE(edit, nullptr);
        shown += edit->text().isEmpty() ? QStringLiteral("_") : edit->text();
    }
    EXPECT_EQ(shown, QStringLiteral("E1F2"));
    // the event code keeps the code characters
    auto* code = shell.child<TEditLetCh>(page, "PerDATACod1");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->isAllowed(u'E'));
}

// The DTMF box of the input report page, checked, gives an input without a
// DATA phone the first used entry of the 15, or has the phone dialog create
// entry 1.
TEST(Series82Dtmf, CheckingDtmfTakesADataPhone)
{
    const struct {
        std::vector<int> used;
        PhoneRef before;
        PhoneRef after;
        int dialogCalls;
    } cases[] = {
        {{7, 12}, 0, 7, 0},   // the first used entry
        {{7, 12}, 12, 12, 0}, // a used reference stays
        {{16}, 0, 1, 1},      // entry 16 is no entry: the dialog creates entry 1
        {{}, 0, 1, 1},
    };
    for (const auto& c : cases) {
        Project p(ed());
        p.resetProject();
        for (int k : c.used) {
            p.Info.Phones[std::size_t(k - 1)].Empty = 0;
            p.Info.Phones[std::size_t(k - 1)].Number = "555";
        }
        p.Info.input(3).DataPhones[0] = c.before;
        p.CurrentIndex1 = 3;
        TLanguageText texts;
        SetDefaultTexts(texts, ed());
        FakePhoneDialog dialog;
        dialog.answers.push_back(QStringLiteral("0123"));
        PhoneBook book(p.Info, ed(), texts, &dialog, nullptr);
        SeriesInputEditors editors(p, texts, &book);
        editors.ReportBoxClick(ReportBox::Dtmf, true);
        const InputRecord& in = p.Info.input(3);
        EXPECT_EQ(in.DataPhones[0], c.after) << c.used.size();
        EXPECT_EQ(int(dialog.calls.size()), c.dialogCalls) << c.used.size();
        EXPECT_TRUE(in.DataDtmf);
        EXPECT_EQ(in.ReportKinds & RkData, RkData);
    }

    // the reference edition's DTMF box touches no phone
    Project ref(Series72Edition());
    ref.resetProject();
    ref.CurrentIndex1 = 3;
    TLanguageText texts;
    SeriesInputEditors(ref, texts).ReportBoxClick(ReportBox::Dtmf, true);
    EXPECT_EQ(ref.Info.input(3).DataPhones[0], 0);
}

// The phone lists of the pages offer entries 1..15 only; a reference past 15
// counts as no entry.
TEST_F(Series82WindowTest, PhoneListsOfferFifteenEntries)
{
    Shell82 shell;
    TProjectInfo& r = shell.project().Info;
    for (int k = 1; k <= 20; ++k) {
        r.Phones[std::size_t(k - 1)].Empty = 0;
        r.Phones[std::size_t(k - 1)].Number = "7" + QByteArray::number(k);
    }
    r.input(1).SmsPhones = {18, 0, 0};
    shell.reports(1, RkSms | RkData);
    QWidget* page = shell.show(NodeKind::InputSms, 1);
    auto* combo = shell.child<QComboBox>(page, "SMSComboBox1");
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i)
        for (int k = 16; k <= 20; ++k)
            EXPECT_FALSE(combo->itemText(i).contains(QStringLiteral("7") + QString::number(k))) << combo->itemText(i).toStdString();
    EXPECT_GE(combo->count(), 15);
    EXPECT_LE(combo->count(), 16);
    // the reference past the book shows no entry of it
    EXPECT_FALSE(combo->currentText().contains(QStringLiteral("718")));

    // the CLIP grid has a row per entry of the book
    shell.reports(1, RkClip);
    page = shell.show(NodeKind::InputClip, 1);
    auto* grid = shell.child<QAbstractItemView>(page, "VirtualDrawTree3");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->model(), nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 15);
}

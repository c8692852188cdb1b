// The output-side pages of the 8.2x program in its own main window: the
// power-supply pages and summary show the DC test only, the SMS-centre number
// is the SIM card's, the periodic DATA reports may go as DTMF, the GSM report
// page has no DTMF box, and the answer, GSM and periodic SMS texts hold 13
// characters. Each is checked against the 7.2x window where they differ.
#include "shell/shell_fakes.h"

#include "components/edit_let_ch.h"
#include "components/extension_list.h"
#include "core/image_codec.h"
#include "core/text_table.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"
#include "pages/voltage_pages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

const Edition& Ed82() { return Series82Edition(); }
const Edition& Ed72() { return Series72Edition(); }

void ClearEditionSettings(const Edition& ed)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, ed.settingsOrganization, ed.settingsApplication);
    s.clear();
    s.sync();
    ClearShellSettings();
}

// The program's window as its main starts it: the edition's tree layout and
// the series pages.
struct ProgramWindow {
    const Edition& ed;
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    explicit ProgramWindow(const Edition& edition) : ed(edition)
    {
        if (&ed == &Ed82()) {
            static const TreeLayout tree = SeriesTreeLayoutFor(ed, nullptr);
            RegisterTreeLayout(ed.id, &tree);
        }
        ClearEditionSettings(ed);
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        services.hooks = SeriesWindowHooks();
        services.hooks.registerPages = &RegisterSeriesPages;
        window = std::make_unique<TApplicationForm>(ed, QStringList{}, services);
        window->CreateDialogs();
    }
    ~ProgramWindow()
    {
        window.reset();
        ClearEditionSettings(ed);
    }
    Project& project() { return window->project(); }
    TProjectInfo& record() { return window->project().Info; }
    PageDispatcher* pages() const { return window->navigationTree()->dispatcher(); }
    // Selects the node in the tree as a user does (it must be enabled).
    void select(NodeKind kind, int i1, int i2)
    {
        NavigationTree* tree = window->navigationTree();
        NavigationTreeModel* model = tree->treeModel();
        const int n = model->findNode(kind, i1, i2);
        ASSERT_GE(n, 0) << int(kind);
        model->setDisabled(n, false);
        // away and back, so the page is filled from the record as it is now
        tree->selectNode(model->findNode(NodeKind::Info));
        tree->selectNode(n);
        QApplication::processEvents();
    }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        QWidget* p = pages()->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    bool shown(const char* page, const char* name) const
    {
        QWidget* p = pages()->page(QString::fromLatin1(page));
        QWidget* w = p ? p->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        return w && w->isVisibleTo(p);
    }
    TProjectInfo throughImage() const
    {
        TProjectInfo back;
        ResetProject(back, ed);
        DecodeDeviceImage(EncodeDeviceImage(window->project().Info, ed), back, ed);
        return back;
    }
};

QStringList Lines(const TExtensionList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->line(i);
    return out;
}

} // namespace

// Power supply: the 8.2x form shows the DC test alone; the AC fields of the
// record stay as they were.
TEST(Series82OutputPages, PowerSupplyPagesShowTheDcTestOnly)
{
    struct Control {
        const char* page;
        const char* name;
        bool on72, on82; // shown in the 7.2x / 8.2x window
    };
    const Control controls[] = {
        {"VoltageAC_DC_Set", "EnableDCTestCB", true, true},
        {"VoltageAC_DC_Set", "ACAlarmVoltLabel", true, true},
        {"VoltageAC_DC_Set", "EnableACTestCB", true, false},
        {"VoltageAC_DC_Set", "ACCaptLabel", true, false},
        {"VoltageAC_DC_Set", "Edit7", true, false},
        {"VoltageAC_DC_Set", "Edit8", true, false},
        {"VoltageRep", "AC_DC_CBox2", true, true},
        {"VoltageRep", "AC_DC_CBox3", true, false},
        {"VoltageRep", "VTRPriorCBox4", true, false}, // the DTMF row goes whole
        {"VoltageRep", "VTRPriorCBox3", true, true},
        {"VoltDATA", "VTstCodeDC1", true, true},
        {"VoltDATA", "VDATA_RDDC_CBox", true, true},
        {"VoltDATA", "VACCodeLabel", true, false},
        {"VoltDATA", "VDATA_RDAC_CBox", true, false},
        {"VoltDATA", "VTstCodeAC1", true, false}, // no such edit on the 8.2x form
        {"VoltSMS", "VoltSMS_RMDC_CBox", true, true},
        {"VoltSMS", "Memo10", true, true},
        {"VoltSMS", "VoltSMS_RMAC_CBox", true, false},
        {"VoltSMS", "VCLabel3", true, false},
        {"VoltSMS", "Memo12", true, false},
        {"VoltSMS", "Memo13", true, false},
    };
    for (const Edition* ed : {&Ed72(), &Ed82()}) {
        SCOPED_TRACE(ed->id.toStdString());
        ProgramWindow w(*ed);
        w.record().VoltReportKinds = RkSms | RkData;
        w.record().VoltAcTestOn = true;
        w.record().VoltDcContactId.EventCode.assign("352");
        w.select(NodeKind::VoltageSettings, 3, 3);
        w.select(NodeKind::VoltageReports, 3, 3);
        w.select(NodeKind::VoltageData, 3, 3);
        w.select(NodeKind::VoltageSms, 3, 3);
        for (const Control& c : controls)
            EXPECT_EQ(w.shown(c.page, c.name), ed == &Ed82() ? c.on82 : c.on72) << c.page << " " << c.name;
        EXPECT_EQ(w.child<QLineEdit>("VoltDATA", "VTstCodeDC1")->text(), "3");
        EXPECT_EQ(w.child<QLineEdit>("VoltDATA", "VTstCodeDC2")->text(), "5");
        // the AC test stays switched on in the record and the image
        EXPECT_TRUE(w.record().VoltAcTestOn);
        EXPECT_FALSE(w.project().ModifiedFlag);

        // the summary: the DC block, the empty line and "/d9" in 8.2x; the AC
        // block follows in 7.2x
        w.select(NodeKind::VoltageTest, 3, 3);
        const QStringList lines = Lines(w.child<TExtensionList>("TestBlockInfo", "ExtensionList4"));
        const QStringList full = ShowVoltageTestSummary(w.record(), w.window->texts());
        ASSERT_EQ(full.size(), 15);
        if (ed == &Ed82()) {
            EXPECT_EQ(lines, full.mid(0, 11) << QStringLiteral("/d9"));
            EXPECT_FALSE(lines.join(QString()).contains(w.window->texts().t("VOLTAGE_AC_SETCAP")));
        } else {
            EXPECT_EQ(lines, full);
        }
    }
}

// The window's activation hands every description list its language text;
// the SMS-centre hint is the page's own and must still be there afterwards.
TEST(Series82OutputPages, SmsCentreHintSurvivesTheLanguageTexts)
{
    ProgramWindow w(Ed82());
    w.select(NodeKind::SmsCentre, 0, 0);
    w.window->FormActivate();
    w.select(NodeKind::Info, 0, 0);
    w.select(NodeKind::SmsCentre, 0, 0);
    auto* hint = w.child<TExtensionList>("SMSCentre", "ListBox10");
    ASSERT_TRUE(hint);
    EXPECT_EQ(Lines(hint),
              QStringList{QStringLiteral("Телефонный номер SMS центра должен быть прописан в SIM карте")});
}

// The SMS-centre number comes from the SIM card in 8.2x: the edit takes no
// typing and the page's only hint says so; nothing is stored.
TEST(Series82OutputPages, SmsCentreIsReadOnlyWithItsHint)
{
    ProgramWindow w(Ed82());
    w.record().SmsCentre = "+79110001122";
    w.select(NodeKind::SmsCentre, 0, 0);
    auto* edit = w.child<TEditLetCh>("SMSCentre", "EditSMSCentre");
    auto* hint = w.child<TExtensionList>("SMSCentre", "ListBox10");
    ASSERT_TRUE(edit && hint);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("+79110001122"));
    EXPECT_EQ(Lines(hint),
              QStringList{QStringLiteral("Телефонный номер SMS центра должен быть прописан в SIM карте")});
    edit->setFocus();
    QTest::keyClicks(edit, "555");
    edit->setText(QStringLiteral("+7000")); // even a text put in by program changes nothing
    EXPECT_EQ(w.record().SmsCentre, "+79110001122");
    EXPECT_FALSE(w.project().ModifiedFlag);

    ProgramWindow ref(Ed72());
    ref.select(NodeKind::SmsCentre, 0, 0);
    EXPECT_FALSE(ref.child<TEditLetCh>("SMSCentre", "EditSMSCentre")->isReadOnly());
}

// A set periodic DATA bit goes as DATA or as DTMF by the DTMF flag; the DTMF
// box stays hidden and disabled, and choosing DATA drops the DTMF way.
TEST(Series82OutputPages, PeriodicDataOrDtmf)
{
    ProgramWindow w(Ed82());
    TProjectInfo& r = w.record();
    r.PerTestOn = true;
    r.PerReportKinds = RkData;
    r.PerDataDtmf = true;
    r.Phones[4].Empty = 0;
    r.Phones[4].Number = "+79005";
    r.PerDataPhones[0] = 5;
    // as a read image brings it
    const TProjectInfo back = w.throughImage();
    ASSERT_TRUE(back.PerDataDtmf);
    r = back;
    w.select(NodeKind::PeriodicReports, 2, 2);
    auto* dtmf = w.child<QCheckBox>("PerReports", "RepPerCbutton4");
    auto* data = w.child<QCheckBox>("PerReports", "RepPerCButton3");
    ASSERT_TRUE(dtmf && data);
    EXPECT_FALSE(w.shown("PerReports", "RepPerCbutton4"));
    EXPECT_FALSE(dtmf->isEnabled());
    EXPECT_EQ(w.record().PerReportKinds, RkData);
    EXPECT_TRUE(w.record().PerDataDtmf);
    EXPECT_TRUE(dtmf->isChecked());
    EXPECT_FALSE(data->isChecked());

    // choosing DATA: DATA alone, no DTMF, and the image says so
    data->click();
    EXPECT_TRUE(data->isChecked());
    EXPECT_FALSE(dtmf->isChecked());
    EXPECT_EQ(w.record().PerReportKinds, RkData);
    EXPECT_FALSE(w.record().PerDataDtmf);
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_FALSE(w.throughImage().PerDataDtmf);
    EXPECT_EQ(w.throughImage().PerReportKinds, RkData);
    EXPECT_EQ(w.throughImage().PerDataPhones[0], 5);

    // without the DATA bit neither box is checked
    w.record().PerReportKinds = RkClip;
    w.record().PerDataDtmf = true;
    w.select(NodeKind::PeriodicReports, 2, 2);
    EXPECT_FALSE(dtmf->isChecked());
    EXPECT_FALSE(data->isChecked());

    // the 7.2x page has no such box
    ProgramWindow ref(Ed72());
    ref.select(NodeKind::PeriodicReports, 2, 2);
    EXPECT_EQ(ref.child<QCheckBox>("PerReports", "RepPerCbutton4"), nullptr);
}

// The GSM report page's DTMF box is hidden in 8.2x, shown disabled in 7.2x.
TEST(Series82OutputPages, GsmReportPageHasNoDtmfBox)
{
    for (const Edition* ed : {&Ed72(), &Ed82()}) {
        ProgramWindow w(*ed);
        w.record().GsmTestOn = true;
        w.select(NodeKind::GsmReports, 1, 1);
        ASSERT_NE(w.child<QCheckBox>("GSM_Reports", "CBoxRepGSM3"), nullptr);
        EXPECT_EQ(w.shown("GSM_Reports", "CBoxRepGSM3"), ed == &Ed72()) << ed->id.toStdString();
        EXPECT_TRUE(w.shown("GSM_Reports", "CBoxRepGSM2"));
    }
}

// The output answer texts, the GSM test texts and the periodic SMS text hold
// 13 characters in 8.2x; the output commands keep 10. The 512-byte image has
// no place for the output texts and the periodic SMS text: their memos are
// read-only, so typing changes nothing, and a text put in by the program is
// still cut to its width.
TEST(Series82OutputPages, SmsTextsOfThirteenCharacters)
{
    ProgramWindow w(Ed82());
    TProjectInfo& r = w.record();
    r.PerTestOn = true;
    r.PerReportKinds = RkSms;
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    struct Memo {
        NodeKind kind;
        int i1, i2;
        const char* page;
        const char* name;
        std::function<QByteArray()> stored;
        int limit;
    };
    const Memo memos[] = {
        {NodeKind::OutputAnswerSms, 2, 2, "OutSMSAnswer", "Memo6", [&] { return r.output(2).EnabledAnswer; }, 13},
        {NodeKind::OutputAnswerSms, 3, 3, "OutSMSAnswer", "Memo7", [&] { return r.output(3).DisabledAnswer; }, 13},
        {NodeKind::OutputControlSms, 1, 1, "OutSMSControl", "Memo3", [&] { return r.output(1).ControlText; }, 10},
        {NodeKind::PeriodicSms, 2, 2, "PerSMSText", "PerSMSMemo", [&] { return r.PerSmsText; }, 13},
    };
    for (const Memo& m : memos) {
        SCOPED_TRACE(m.name);
        w.select(m.kind, m.i1, m.i2);
        auto* memo = w.child<QPlainTextEdit>(m.page, m.name);
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->isReadOnly());
        memo->setPlainText(twenty); // put in by the program
        EXPECT_EQ(memo->toPlainText(), twenty.left(m.limit));
        EXPECT_EQ(m.stored(), twenty.left(m.limit).toLatin1());
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("XY")); // typed: refused
        EXPECT_EQ(memo->toPlainText(), twenty.left(m.limit));
        EXPECT_EQ(m.stored(), twenty.left(m.limit).toLatin1());
    }

    // The GSM test's fixed texts: the event text keeps its first 13
    // characters, in the memo and the record; showing the page again changes
    // nothing more and marks nothing modified.
    w.project().ModifiedFlag = false;
    w.record().GsmTestOn = true;
    w.record().GsmReportKinds = RkSms;
    w.select(NodeKind::GsmSms, 1, 1);
    auto* event = w.child<QPlainTextEdit>("GSMSMS_Text", "Memo8");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->toPlainText(), QStringLiteral("LOW SIGNAL GS"));
    EXPECT_EQ(w.record().GsmEventText, "LOW SIGNAL GS");
    const TProjectInfo once = w.record();
    w.select(NodeKind::GsmSms, 1, 1);
    EXPECT_EQ(w.record(), once);
    EXPECT_FALSE(w.project().ModifiedFlag);

    ProgramWindow ref(Ed72());
    ref.record().GsmTestOn = true;
    ref.record().GsmReportKinds = RkSms;
    ref.select(NodeKind::GsmSms, 1, 1);
    EXPECT_EQ(ref.record().GsmEventText, "LOW SIGNAL GSM LEVEL");
}

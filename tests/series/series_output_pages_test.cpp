// The output, test, power-supply and summary pages of the 7.2x program
// through a page dispatcher with the series edition: what a fill shows, what
// a user's change writes down to the 950-byte image, and that showing a page
// twice leaves the record as once did.
#include "components/extension_list.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "language/text_bindings.h"
#include "series/pages/series_output_pages.h"
#include "series/series_edition.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// Each test builds one fixture: a 7.2x project with phone entries 1 to 3 filled, default series
// texts and menu, and a dispatcher whose registry holds only the series output pages. A test shows
// pages by node kind and indices, then reads or clicks named widgets on the page the dispatcher
// built. Edits are checked on the live record, on the project's modified flag, and through
// throughImage, which round-trips the whole record through the device image. kPages drives both
// the text check and the double-show check.
const Edition& Ed72() { return Series72Edition(); }

struct SeriesPagesFixture {
    Project project{Ed72()};
    TLanguageText texts{Ed72().textTableSize};
    TLanguageMenu menu{Ed72().menuTableSize};
    PageEnvironment env;
    std::unique_ptr<PageDispatcher> dispatcher;

    // Texts and menu get their defaults before the dispatcher and bindings are set up, so every
    // later binding applies series texts and not empty tables.
    SeriesPagesFixture()
    {
        SetDefaultTexts(texts, Ed72());
        SetDefaultMenuTexts(menu, Ed72());
        ResetProject(project.Info, Ed72());
        // Phone entries 1 to 3 get numbers so that report phones referring to them (such as
        // GsmSmsPhones[0] = 1 or PerDataPhones[0] = 3) point at used entries.
        for (int e = 1; e <= 3; ++e) {
            TPhoneInfo* ph = project.Info.phoneEntry(e, 40);
            ph->Empty = 0;
            ph->Number = "+7900" + QByteArray::number(e);
        }
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &Ed72();
        PageRegistry registry;
        RegisterSeriesOutputPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, TreeLayoutFor(Ed72()), env);
        // Binds the pages already built; the connection below covers pages the dispatcher builds
        // lazily on a later show.
        TextBindingRegistry::global().apply(texts, menu);
        // as the main window does: a page built later takes the texts in force
        QObject::connect(dispatcher.get(), &PageDispatcher::pageBuilt, dispatcher.get(),
                         [this](QWidget* page) { TextBindingRegistry::global().applyWithin(page, texts, menu); });
        // Cleared last, so any true value a test sees comes from what that test did and not from
        // setup.
        project.ModifiedFlag = false;
    }
    // The body runs before the members are destroyed, so the stack widget is deleted while the
    // dispatcher that returns it still exists.
    ~SeriesPagesFixture() { delete dispatcher->stack(); }

    void show(NodeKind kind, int i1, int i2) { dispatcher->ShowPageForNode(TreeNodeData{kind, i1, i2}); }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        // Returns null when the page has not been built yet or has no child of that name and type;
        // findChild searches the whole subtree.
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    TProjectInfo throughImage() const
    {
        // Starts from a reset record, so a field the image does not carry keeps its default
        // instead of garbage.
        TProjectInfo back;
        ResetProject(back, Ed72());
        const QByteArray image = EncodeDeviceImage(project.Info, Ed72());
        EXPECT_EQ(image.size(), 950);
        DecodeDeviceImage(image, back, Ed72());
        return back;
    }
};

// Texts of the multilingual table that the series table does not have.
QSet<QString> MultilingualOnlyTexts(const TLanguageText& series)
{
    TLanguageText english(MultilingualEdition().textTableSize);
    SetDefaultTexts(english, MultilingualEdition());
    QSet<QString> seriesTexts;
    for (int i = 0; i < series.size(); ++i)
        seriesTexts.insert(series[i].trimmed());
    QSet<QString> out;
    for (int i = 0; i < english.size(); ++i) {
        const QString t = english[i].trimmed();
        // Texts of one or two characters are left out, so the set holds only longer texts;
        // comparing trimmed texts keeps padding from making a shared text look foreign.
        if (t.size() > 2 && !seriesTexts.contains(t))
            out.insert(t);
    }
    return out;
}

struct Shown {
    NodeKind kind;
    int i1, i2;
    const char* page;
};
// A page name can serve several nodes, as TestInformation does for the GSM and periodic tests and
// TestBlockInfo for the test block and voltage test. The indices follow the test numbering used
// elsewhere here: 1 is the GSM test, 2 the periodic test, 3 the voltage test; for output nodes the
// second index picks the output.
const Shown kPages[] = {
    {NodeKind::Info, 0, 0, "Info"},
    {NodeKind::Output, 0, 1, "Output"},
    {NodeKind::OutputStart, 0, 1, "OutStart"},
    {NodeKind::OutputType, 0, 2, "OutputType"},
    {NodeKind::OutputTime, 0, 3, "OUT_TIME"},
    {NodeKind::OutputControlSms, 0, 3, "OutSMSControl"},
    {NodeKind::OutputAnswerSms, 0, 3, "OutSMSAnswer"},
    {NodeKind::TestBlock, 0, 0, "TestBlockInfo"},
    {NodeKind::GsmTest, 1, 1, "TestInformation"},
    {NodeKind::PeriodicTest, 2, 2, "TestInformation"},
    {NodeKind::PeriodicTime, 2, 2, "TestTime"},
    {NodeKind::PeriodicReports, 2, 2, "PerReports"},
    {NodeKind::PeriodicSms, 2, 2, "PerSMSText"},
    {NodeKind::PeriodicClip, 2, 2, "PerCLIPSet"},
    {NodeKind::PeriodicData, 2, 2, "PerDATASet"},
    {NodeKind::GsmLevel, 1, 1, "GSMSignal"},
    {NodeKind::GsmTime, 1, 1, "GSMNet_Time"},
    {NodeKind::GsmReports, 1, 1, "GSM_Reports"},
    {NodeKind::GsmSms, 1, 1, "GSMSMS_Text"},
    {NodeKind::GsmClip, 1, 1, "GSM_CLIP"},
    {NodeKind::VoltageTest, 3, 3, "TestBlockInfo"},
    {NodeKind::VoltageReports, 3, 3, "VoltageRep"},
    {NodeKind::VoltageSettings, 3, 3, "VoltageAC_DC_Set"},
    {NodeKind::VoltageData, 3, 3, "VoltDATA"},
    {NodeKind::VoltageSms, 3, 3, "VoltSMS"},
    {NodeKind::SmsCentre, 0, 0, "SMSCentre"},
    {NodeKind::PrintSerialNo, 0, 0, "PrintInfoSNum"},
    {NodeKind::PrintFirmware, 0, 0, "PrintFWareVersion"},
};

// Every page is a real page (no placeholder), and no caption, button or
// sheet line shows a text of the multilingual table.
TEST(SeriesOutputPages, EveryPageShowsSeriesTextsOnly)
{
    SeriesPagesFixture f;
    // Reports are switched on with phones, so the report, SMS, CLIP and DATA pages fill their
    // captions and lists with real lines.
    f.project.Info.GsmTestOn = true;
    f.project.Info.GsmReportKinds = RkSms | RkClip;
    f.project.Info.GsmSmsPhones[0] = 1;
    f.project.Info.GsmClip.Ev1Phone = 2;
    f.project.Info.PerTestOn = true;
    f.project.Info.PerReportKinds = RkData;
    f.project.Info.PerDataPhones[0] = 3;
    const QSet<QString> foreign = MultilingualOnlyTexts(f.texts);
    for (const Shown& s : kPages) {
        SCOPED_TRACE(s.page);
        f.show(s.kind, s.i1, s.i2);
        // Checks that the node maps to the expected page before its texts are read, so a wrong
        // page fails here rather than passing the text check by accident.
        ASSERT_EQ(f.dispatcher->currentPageName(), QString::fromLatin1(s.page));
        QWidget* page = f.dispatcher->page(QString::fromLatin1(s.page));
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->property("placeholder").toBool());
        QStringList shown;
        for (auto* l : page->findChildren<QLabel*>())
            shown << l->text();
        for (auto* b : page->findChildren<QAbstractButton*>())
            shown << b->text();
        for (auto* list : page->findChildren<TCustomExtensionList*>())
            shown << list->lines();
        // Splits at a slash followed by one or two of a to z, 0 to 9, plus or minus. For example,
        // "Alarm/a1 on" gives "Alarm" and " on", and each piece is compared after trimming.
        for (const QString& text : shown)
            for (const QString& piece : text.split(QRegularExpression(QStringLiteral("/[a-z0-9+\\-]{1,2}"))))
                EXPECT_FALSE(foreign.contains(piece.trimmed())) << piece.toStdString();
    }
}

// The role-named captions (condition, AND, OR, priority) come from the
// series table, so none is empty.
TEST(SeriesOutputPages, ConditionAndPriorityCaptionsAreTheSeriesTexts)
{
    SeriesPagesFixture f;
    struct Control {
        NodeKind kind;
        int index;
        const char* page;
        const char* name;
        const char* key;
    };
    // Each row names the widget, the page it sits on, and the series text key whose text it must
    // show exactly.
    const Control controls[] = {
        {NodeKind::PeriodicReports, 2, "PerReports", "Label100", "LblPriority"},
        {NodeKind::PeriodicReports, 2, "PerReports", "PerRBOrCheck", "LblOr"},
        {NodeKind::PeriodicReports, 2, "PerReports", "PerRBAndCheck", "LblAnd"},
        {NodeKind::PeriodicData, 2, "PerDATASet", "PT_OR_RButton", "LblOr"},
        {NodeKind::PeriodicData, 2, "PerDATASet", "PT_AND_RButton", "LblAnd"},
        {NodeKind::GsmReports, 1, "GSM_Reports", "Label94", "LblPriority"},
        {NodeKind::GsmReports, 1, "GSM_Reports", "RButtonOrGSM", "LblOr"},
        {NodeKind::GsmReports, 1, "GSM_Reports", "RButtonANDGSM", "LblAnd"},
        {NodeKind::VoltageReports, 3, "VoltageRep", "LabelVTR2", "LblPriority"},
        {NodeKind::VoltageReports, 3, "VoltageRep", "RButtonVTR_OR", "LblOr"},
        {NodeKind::VoltageReports, 3, "VoltageRep", "RButtonVTR_AND", "LblAnd"},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        f.show(c.kind, c.index, c.index);
        QWidget* w = f.child<QWidget>(c.page, c.name);
        ASSERT_TRUE(w);
        const QString text = w->property("text").toString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, f.texts.t(c.key));
    }
    // Condition labels are only checked for their start, so the label may carry more text after
    // the series caption.
    for (const auto& [page, name] : {std::pair{"PerReports", "Label90"}, std::pair{"GSM_Reports", "Label92"},
                                     std::pair{"VoltageRep", "LabelVTR3"}}) {
        QLabel* l = f.child<QLabel>(page, name);
        ASSERT_TRUE(l) << name;
        EXPECT_TRUE(l->text().startsWith(f.texts.t("LblCondition").trimmed())) << name;
    }
}

// Showing every page twice leaves the record as showing it once did, and
// showing sets no modified flag.
TEST(SeriesOutputPages, ShowingTwiceLeavesTheRecordAsOnce)
{
    SeriesPagesFixture f;
    TProjectInfo& r = f.project.Info;
    // Values are set outside what the pages accept. The asserts below show the result of one pass:
    // PerTenMinutes goes from 0 to 1, GsmReactionTime from 0 to 1, GsmLockoutTime from 15 to 12
    // and GsmSignalLevel from 9 to 1.
    r.PerDays = r.PerHours = r.PerTenMinutes = 0;
    r.GsmReactionTime = 0;
    r.GsmLockoutTime = 15;
    r.GsmSignalLevel = 9;
    r.VoltReportKinds = RkData;
    r.VoltDataPhones = {0, 3, 0};
    r.output(3).ControlText = "Vklyuchit vse";
    for (const Shown& s : kPages)
        f.show(s.kind, s.i1, s.i2);
    // Snapshot after the first pass, so the second pass is compared with the corrected record and
    // not with the original out-of-range one.
    const TProjectInfo once = r;
    for (const Shown& s : kPages)
        f.show(s.kind, s.i1, s.i2);
    EXPECT_EQ(r, once);
    // The corrections made by showing must not count as a user edit.
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_EQ(r.PerTenMinutes, 1);
    EXPECT_EQ(r.GsmReactionTime, 1);
    EXPECT_EQ(r.GsmLockoutTime, 12);
    EXPECT_EQ(r.GsmSignalLevel, 1);
}

// The output type page: the system mode has a fourth button, captioned per
// output; in mode 3 it alone shows. A click on a type is a user edit that
// reaches the image.
TEST(SeriesOutputPages, OutputTypeFourthButtonAndEdits)
{
    SeriesPagesFixture f;
    // Outputs 1 and 2 are in mode 3, the system mode that shows only the fourth button; output 3
    // is in mode 0, the first button.
    f.project.Info.output(1).OutputType = 3;
    f.project.Info.output(2).OutputType = 3;
    f.project.Info.output(3).OutputType = 0;
    // The stack is shown so that isVisible reflects the page's own hiding of buttons; on a hidden
    // window it would be false for every button.
    f.dispatcher->stack()->show();
    auto* fourth = f.child<QRadioButton>("OutputType", "RButtonType4");
    auto* first = f.child<QRadioButton>("OutputType", "RButtonType1");
    auto* second = f.child<QRadioButton>("OutputType", "RButtonType2");
    ASSERT_TRUE(fourth && first && second);

    f.show(NodeKind::OutputType, 0, 1);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(fourth->text(), f.texts.t("LIST_MODEOUT_VAL4"));
    // Output 2 is also in mode 3 but gets a different caption for the same fourth button.
    f.show(NodeKind::OutputType, 0, 2);
    EXPECT_EQ(fourth->text(), f.texts.t("LIST_MODEOUT_VAL5"));

    f.show(NodeKind::OutputType, 0, 3);
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(f.project.ModifiedFlag);
    // The second button stands for type 1, the first for type 0, as the checks before and after
    // this click show.
    second->click();
    EXPECT_EQ(f.project.Info.output(3).OutputType, 1);
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_EQ(f.throughImage().output(3).OutputType, 1);

    // output 3 in mode 3 shows the fourth button with the caption last given
    f.project.Info.output(3).OutputType = 3;
    f.show(NodeKind::OutputType, 0, 3);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_EQ(fourth->text(), f.texts.t("LIST_MODEOUT_VAL5"));
    EXPECT_FALSE(second->isVisible());
}

// The test switch of the series clears the test's report kinds; it is a user
// edit that reaches the image.
TEST(SeriesOutputPages, TestSwitchClearsTheReportKinds)
{
    SeriesPagesFixture f;
    TProjectInfo& r = f.project.Info;
    r.GsmTestOn = false;
    r.GsmReportKinds = RkSms;
    r.GsmSmsPhones[0] = 1;
    // The current indices are set to the GSM test as well, matching the node shown next.
    f.project.CurrentIndex1 = f.project.CurrentIndex2 = 1;
    f.show(NodeKind::GsmTest, 1, 1);
    auto* check = f.child<QCheckBox>("TestInformation", "TestCheck");
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->isChecked());
    // Turning the test on also clears the kinds, here from RkSms to 0.
    check->click();
    EXPECT_TRUE(r.GsmTestOn);
    EXPECT_EQ(r.GsmReportKinds, 0);
    EXPECT_TRUE(f.project.ModifiedFlag);
    const TProjectInfo back = f.throughImage();
    EXPECT_TRUE(back.GsmTestOn);
    EXPECT_EQ(back.GsmReportKinds, 0);
}

} // namespace

namespace {

// The periodic test's CLIP and DATA boxes are exclusive and carry the test's
// on byte: checking one switches the test on, unchecking the last one off.
TEST(SeriesOutputPages, PeriodicReportKindsAreExclusiveAndSwitchTheTest)
{
    SeriesPagesFixture f;
    TProjectInfo& r = f.project.Info;
    r.PerTestOn = false;
    r.PerReportKinds = RkData;
    r.PerDataPhones = {2, 0, 0};
    f.show(NodeKind::PeriodicReports, 2, 2);
    auto* clip = f.child<QCheckBox>("PerReports", "RepPerCButton2");
    auto* data = f.child<QCheckBox>("PerReports", "RepPerCButton3");
    ASSERT_TRUE(clip && data);
    EXPECT_TRUE(data->isChecked());

    struct Step {
        QCheckBox* box;
        quint8 kinds;
        bool on;
    };
    // The steps trace the exclusivity. From DATA only with the test off, clicking CLIP gives CLIP
    // only and on. Clicking CLIP again gives no kinds and off. Clicking DATA gives DATA only and
    // on. Clicking CLIP gives CLIP only and on, which unchecks DATA.
    for (const Step& s : {Step{clip, RkClip, true}, Step{clip, 0, false}, Step{data, RkData, true},
                          Step{clip, RkClip, true}}) {
        s.box->click();
        EXPECT_EQ(r.PerReportKinds, s.kinds);
        EXPECT_EQ(r.PerTestOn, s.on);
        EXPECT_EQ(clip->isChecked(), (s.kinds & RkClip) != 0);
        EXPECT_EQ(data->isChecked(), (s.kinds & RkData) != 0);
    }
    // Phone entry 1 is the first of entries 1 to 3 that the fixture filled.
    EXPECT_EQ(r.PerClip.Ev1Phone, 1); // the first used entry
    EXPECT_TRUE(f.project.ModifiedFlag);
    const TProjectInfo back = f.throughImage();
    EXPECT_TRUE(back.PerTestOn);
    EXPECT_EQ(back.PerReportKinds, RkClip);
    EXPECT_EQ(back.PerClip.Ev1Phone, 1);
}

} // namespace

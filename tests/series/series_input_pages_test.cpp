// The series input pages shown through the page dispatcher: what a
// technician sees on the report, zone-type, signal and time pages of inputs
// 1..4 and the arming record, and what the clicks leave in the record and in
// the encoded 950-byte image.
#include "core/code_page.h"
#include "core/project.h"
#include "core/text_table.h"
#include "series/pages/series_input_pages.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Shortcut to Series72Edition(); the project, menu size, page environment and image encoding all
// take their edition from it.
const Edition& ed() { return Series72Edition(); }

const TreeLayout& inputLayout()
{
    // Built once by an immediately invoked lambda into a function-local static, so every Window
    // hands the dispatcher a reference to the same layout, and it outlives each dispatcher.
    static const TreeLayout layout = [] {
        TreeLayout l;
        // Only these nine pages exist for the dispatcher here; control() returns null for any
        // other page name.
        l.pageNames = {QStringLiteral("Signal"), QStringLiteral("Time"), QStringLiteral("InReport"),
                       QStringLiteral("SMS_Text"), QStringLiteral("DopParam234"), QStringLiteral("CPanel_Mode"),
                       QStringLiteral("ALARM_Set"), QStringLiteral("CLIP_Set"), QStringLiteral("DATA_Set")};
        // show(kind, n) reaches a page only through this map, so each kind a test shows must be
        // listed with the page it expects.
        l.kindPages = {{NodeKind::InputSignal, QStringLiteral("Signal")},
                       {NodeKind::InputTime, QStringLiteral("Time")},
                       {NodeKind::InputReport, QStringLiteral("InReport")},
                       {NodeKind::InputSms, QStringLiteral("SMS_Text")},
                       {NodeKind::InputDopParam, QStringLiteral("DopParam234")},
                       {NodeKind::WorkMode, QStringLiteral("CPanel_Mode")},
                       {NodeKind::InputAlarm, QStringLiteral("ALARM_Set")},
                       {NodeKind::InputClip, QStringLiteral("CLIP_Set")},
                       {NodeKind::InputData, QStringLiteral("DATA_Set")}};
        // The dispatcher starts on Signal until the first show() moves it.
        l.initialPage = QStringLiteral("Signal");
        return l;
    }();
    return layout;
}

// The input pages driven through a bare page dispatcher, with no main window. The pages read and
// write the record through env, so the fields env points at are declared, and thus built, before
// the dispatcher.
struct Window {
    Project project{ed()};
    TLanguageText texts;
    // The menu table is sized from the same edition as the project.
    TLanguageMenu menu{ed().menuTableSize};
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> dispatcher;
    std::unique_ptr<QStackedWidget> stackOwner;

    Window()
    {
        // Default texts must be in place before the pages are built, since captions are read from
        // them.
        SetDefaultTexts(texts, ed());
        project.resetProject();
        // Of the 40 phone entries, only 3 and 8 are marked used (Empty 0). Tests rely on this:
        // "first used entry" means 3, and a phone combo lists "нет", 3 and 8.
        for (int e = 1; e <= 40; ++e)
            project.Info.phoneEntry(e, 40)->Empty = e == 3 || e == 8 ? 0 : 1;
        // The environment holds pointers to this Window's own members, so it is valid only while
        // the Window lives.
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &ed();
        // Pages are registered before the dispatcher is built from the registry.
        RegisterSeriesInputPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, inputLayout(), env);
        // The Window takes ownership of the dispatcher's stack widget, and with it the pages.
        // Being declared last, it is destroyed before the dispatcher.
        stackOwner.reset(dispatcher->stack());
    }
    // The node carries n as index1 and 0 as index2, the shape a tree selection passes.
    void show(NodeKind kind, int n) { dispatcher->ShowPageForNode(TreeNodeData{kind, n, 0}); }
    template <class W>
    W* control(const char* page, const char* name)
    {
        // Looks up the page by name, then the child by object name. A missing page or child gives
        // null, which is why tests ASSERT_NE before dereferencing.
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    InputRecord& in(int n) { return project.Info.input(n); }
    // Encodes afresh on each call, so two calls compare the bytes before and after a click.
    QByteArray image() const { return EncodeSeries72Image(project.Info, ed()); }
};

} // namespace

TEST(SeriesInputPages, ReportPageOfTheArmingRecordShowsTheConfirmationBox)
{
    Window w;
    // Input 5 is the arming record; its confirmation box starts unchecked.
    w.in(5).UsedAsOutput = false;
    w.show(NodeKind::InputReport, 5);
    EXPECT_EQ(w.dispatcher->currentPageName(), QStringLiteral("InReport"));
    auto* confirm = w.control<QCheckBox>("InReport", "Cbconf");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isHidden());
    EXPECT_EQ(confirm->text(), QStringLiteral("Подтверждение доставки отчета о постановке "));
    EXPECT_EQ(w.control<QLabel>("InReport", "Label49")->text(),
              QStringLiteral("Способ отправки отчета о постановке/снятии"));
    EXPECT_EQ(w.control<QRadioButton>("InReport", "RButtonORInput")->text(), QStringLiteral("ИЛИ"));
    EXPECT_EQ(w.control<QLabel>("InReport", "Label79")->text(), QStringLiteral("Способ отправки"));

    // In own mode the image has no place for the confirmation: the box
    // only shows it. In control-panel mode it is stored.
    EXPECT_FALSE(confirm->isEnabled());
    // Setting WorkMode directly does not refresh the page, so it is shown again to re-fill it and
    // enable the box.
    w.project.Info.WorkMode = 1;
    w.show(NodeKind::InputReport, 5);
    EXPECT_TRUE(confirm->isEnabled());
    const QByteArray before = w.image();
    confirm->click();
    EXPECT_TRUE(w.in(5).UsedAsOutput);
    EXPECT_TRUE(w.project.ModifiedFlag);
    EXPECT_NE(w.image(), before);

    // The same page object is reused, so the pointer taken for input 5 now shows input 3's state.
    w.show(NodeKind::InputReport, 3);
    EXPECT_TRUE(confirm->isHidden());
}

// Unchecking the last kind on the page switches the input off; the image
// then carries neither the enabled bit nor the SMS phones.
TEST(SeriesInputPages, UncheckingTheLastKindSwitchesTheInputOff)
{
    Window w;
    InputRecord& in = w.in(2);
    in.Enabled = true;
    // SMS is the only report kind, so unchecking it removes the last one.
    in.ReportKinds = RkSms;
    in.SmsPhones = {8, 3, 0};
    w.show(NodeKind::InputReport, 2);
    auto* sms = w.control<QCheckBox>("InReport", "ReportCButton5");
    ASSERT_NE(sms, nullptr);
    EXPECT_TRUE(sms->isChecked());
    EXPECT_TRUE(sms->isEnabled());
    sms->click();
    EXPECT_FALSE(in.Enabled);
    EXPECT_EQ(in.ReportKinds, 0);
    EXPECT_EQ(in.SmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_TRUE(w.project.ModifiedFlag);
    EXPECT_FALSE(sms->isChecked()); // the page was filled again, no SMS forced
    const QByteArray img = w.image();
    // Offset of input 2's block as this test reads the image: bit 0x80 of its first byte is the
    // enabled bit, bytes +16..+18 the SMS phones, and byte +12 the first ALARM phone.
    const int block2 = 67;
    EXPECT_EQ(quint8(img.at(block2)) & 0x80, 0);
    EXPECT_EQ(img.mid(block2 + 16, 3), QByteArray(3, '\0'));

    // Checking ALARM brings the input back with the first used entry.
    w.control<QCheckBox>("InReport", "ReportCButton4")->click();
    EXPECT_TRUE(in.Enabled);
    // With entries 3 and 8 used, the first used entry is 3.
    EXPECT_EQ(in.AlarmPhones[0], 3);
    EXPECT_EQ(quint8(w.image().at(block2 + 12)), 3);
}

TEST(SeriesInputPages, ZoneButtonsInterlockThroughThePage)
{
    Window w;
    w.project.Info.InputTime = 6;
    // Inputs 1 and 4 start as type 3, the walk-through button RBtypez4. Each button RBtypezK
    // stores K-1, so perimeter (RBtypez3) stores 2.
    w.in(1).ZoneType = 3;
    w.in(2).ZoneType = 0;
    w.in(3).ZoneType = 2;
    w.in(4).ZoneType = 3;
    w.show(NodeKind::InputDopParam, 1);
    auto* walk = w.control<QRadioButton>("DopParam234", "RBtypez4");
    auto* entry = w.control<QRadioButton>("DopParam234", "RBtypez1");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->isChecked());
    EXPECT_TRUE(walk->isEnabled());
    // Entry/exit is locked for input 1 under these settings.
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(walk->text(), QStringLiteral("- Проходная"));

    w.show(NodeKind::InputDopParam, 2);
    w.control<QRadioButton>("DopParam234", "RBtypez3")->click(); // perimeter
    EXPECT_EQ(w.in(2).ZoneType, 2);
    // Choosing perimeter on input 2 also rewrites inputs 1 and 4: input 1 becomes 2 and input 4
    // becomes 1.
    EXPECT_EQ(w.in(1).ZoneType, 2);
    EXPECT_EQ(w.in(4).ZoneType, 1);
    EXPECT_TRUE(w.project.ModifiedFlag);

    w.show(NodeKind::InputDopParam, 3);
    EXPECT_FALSE(walk->isEnabled()); // no walk-through while input 2 is not entry/exit
}

TEST(SeriesInputPages, SignalAndTimePagesInControlPanelMode)
{
    Window w;
    // The mode is set before the first show, so the pages fill in control-panel mode from the
    // start.
    w.project.Info.WorkMode = 1;
    w.in(1).ResponseTime = 7;
    w.show(NodeKind::InputSignal, 1);
    EXPECT_TRUE(w.control<QWidget>("Signal", "Panel5")->isEnabled());
    w.show(NodeKind::InputTime, 1);
    EXPECT_TRUE(w.control<QWidget>("Time", "Panel8")->isEnabled());
}

// The SMS page of the arming record: both memos, its own captions, the
// filter of the Cyrillic switch, and the words land in the image.
TEST(SeriesInputPages, SmsPageOfTheArmingRecord)
{
    Window w;
    // With the Cyrillic switch off, the memo drops non-Latin letters.
    w.in(5).CyrillicSms = 0;
    // Emptied phones let the page show fill the mandatory first phone.
    w.in(5).SmsPhones = {0, 0, 0};
    w.show(NodeKind::InputSms, 5);
    EXPECT_EQ(w.control<QLabel>("SMS_Text", "SMSTextLabel")->text(), QStringLiteral("Текст SMS о постановке/снятии"));
    EXPECT_EQ(w.control<QLabel>("SMS_Text", "LabelRmessage")->text(), QStringLiteral("SMS снятия"));
    EXPECT_EQ(w.control<QCheckBox>("SMS_Text", "SMSCBox")->text(), QStringLiteral("Не отправлять отчет о снятии"));
    auto* memo2 = w.control<QPlainTextEdit>("SMS_Text", "Memo2");
    ASSERT_NE(memo2, nullptr);
    EXPECT_FALSE(memo2->isHidden());
    EXPECT_EQ(w.in(5).SmsPhones[0], 3); // the mandatory phone takes the first used entry
    EXPECT_EQ(w.control<QComboBox>("SMS_Text", "SMSComboBox1")->currentIndex(), 0);

    w.project.ModifiedFlag = false;
    memo2->setPlainText(QStringLiteral("OFF снят"));
    // "OFF снят" keeps only "OFF ", and the filtered text is what reaches the record and the
    // image.
    EXPECT_EQ(memo2->toPlainText(), QStringLiteral("OFF "));
    EXPECT_EQ(w.in(5).RestoreText, "OFF ");
    EXPECT_TRUE(w.project.ModifiedFlag);
    // The test reads the arming record's restore text at offset 865, followed by a zero byte.
    EXPECT_EQ(w.image().mid(865, 5), QByteArray("OFF \0", 5));

    // Input 3 shows the restore memo too.
    w.show(NodeKind::InputSms, 3);
    EXPECT_FALSE(memo2->isHidden());
    EXPECT_EQ(w.control<QLabel>("SMS_Text", "SMSTextLabel")->text(), QStringLiteral("Текст SMS Вход 3"));
}

TEST(SeriesInputPages, WorkingModePage)
{
    Window w;
    w.project.Info.WorkMode = 0;
    // The object number's third digit, '3', is what Ecid3 shows.
    w.project.Info.PerContactId.ObjectNo.assign("1234");
    w.in(2).ZoneType = 0;
    w.show(NodeKind::WorkMode, 0);
    EXPECT_EQ(w.dispatcher->currentPageName(), QStringLiteral("CPanel_Mode"));
    auto* group = w.control<QGroupBox>("CPanel_Mode", "CPModeGBox");
    auto* arming = w.control<QGroupBox>("CPanel_Mode", "Gbpostan");
    ASSERT_NE(arming, nullptr);
    EXPECT_FALSE(arming->isHidden());
    EXPECT_EQ(arming->title(), QStringLiteral("Способ постановки "));
    EXPECT_TRUE(w.control<QWidget>("CPanel_Mode", "STimeCBox")->isHidden());
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(w.control<QLineEdit>("CPanel_Mode", "Ecid3")->text(), QStringLiteral("3"));

    // Control-panel mode through its button: the preset reaches the image.
    w.control<QRadioButton>("CPanel_Mode", "CPModeRButton")->click();
    EXPECT_EQ(w.project.Info.WorkMode, 1);
    EXPECT_TRUE(w.project.ModifiedFlag);
    EXPECT_FALSE(group->isHidden());
    // Switching to control-panel mode presets input 2's signal type to 4, and bit 0 of image byte
    // 0 carries the mode.
    EXPECT_EQ(w.in(2).SignalType, 4);
    EXPECT_EQ(quint8(w.image().at(0)) & 1, 1);

    // Arming by the TM key.
    w.project.ModifiedFlag = false;
    // Arming by key sets input 5's signal type to 1 and switches input 1 off.
    w.control<QRadioButton>("CPanel_Mode", "Rbpost2")->click();
    EXPECT_EQ(w.in(5).SignalType, 1);
    EXPECT_FALSE(w.in(1).Enabled);
    EXPECT_TRUE(w.project.ModifiedFlag);

    // One typed digit replaces the one shown and reaches every record.
    auto* ecid3 = w.control<QLineEdit>("CPanel_Mode", "Ecid3");
    // A letter is rejected and the text stays "3". The digit 7 then replaces the shown digit,
    // turning "1234" into "1274" in both the shared and the arming record's Contact ID.
    QTest::keyClick(ecid3, Qt::Key_A);
    EXPECT_EQ(ecid3->text(), QStringLiteral("3"));
    QTest::keyClick(ecid3, Qt::Key_7);
    EXPECT_EQ(ecid3->text(), QStringLiteral("7"));
    EXPECT_EQ(w.project.Info.PerContactId.ObjectNo.bytes(), "1274");
    EXPECT_EQ(w.in(5).ContactId.ObjectNo.bytes(), "1274");
}

// The arming record's ALARM, CLIP and DATA pages: their titles, and the
// combos and Contact ID edits write input record 5.
TEST(SeriesInputPages, AlarmClipAndDataPagesOfTheArmingRecord)
{
    Window w;
    w.in(5).AlarmPhones = {3, 0, 0};
    w.in(5).DataPhones = {3, 0, 0};
    w.show(NodeKind::InputAlarm, 5);
    EXPECT_EQ(w.control<QLabel>("ALARM_Set", "ALARMOutLabel")->text(), QStringLiteral("ALARM о постановке"));
    auto* alarm2 = w.control<QComboBox>("ALARM_Set", "ALARMComboBox2");
    ASSERT_NE(alarm2, nullptr);
    ASSERT_EQ(alarm2->count(), 3); // "нет", entries 3 and 8
    w.project.ModifiedFlag = false;
    // Index 0 is "нет", 1 is entry 3 and 2 is entry 8, so index 2 stores 8.
    alarm2->setCurrentIndex(2);
    EXPECT_EQ(w.in(5).AlarmPhones[1], 8);
    EXPECT_TRUE(w.project.ModifiedFlag);

    w.show(NodeKind::InputClip, 5);
    EXPECT_EQ(w.control<QLabel>("CLIP_Set", "Label51")->text(), QStringLiteral("CLIP о постановке/снятии"));

    w.show(NodeKind::InputData, 5);
    EXPECT_EQ(w.control<QLabel>("DATA_Set", "DATAOutLabel")->text(), QStringLiteral("DATA о постановке/снятии"));
    // The input DATA box is disabled for the arming record but enabled for input 2.
    EXPECT_FALSE(w.control<QCheckBox>("DATA_Set", "InpDATACBox")->isEnabled());
    auto* data2 = w.control<QComboBox>("DATA_Set", "DATAComboBox2");
    // Index 1 is entry 3, the first used one.
    data2->setCurrentIndex(1);
    EXPECT_EQ(w.in(5).DataPhones[1], 3);
    w.show(NodeKind::InputData, 2);
    EXPECT_TRUE(w.control<QCheckBox>("DATA_Set", "InpDATACBox")->isEnabled());
}

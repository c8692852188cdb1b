// The power-supply test pages through the dispatcher: fills and their
// repairs, the phone promotion, user changes into the device image.
#include "components/extension_list.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "language/text_bindings.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "pages/voltage_page_widgets.h"

#include "support/fake_phone_services.h"
#include "support/record_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A TreeUpdates stub that counts only voltage-report node refreshes and repaints. Every other hook
// does nothing, SetNodeDisabledByIndex reports false, and ShowSelectedNodePage reports success.
struct CountingTree : TreeUpdates {
    int voltageNodes = 0;
    int repaints = 0;
    void UpdateInputNodes(int, quint8) override {}
    void UpdateVoltageReportNodes() override { ++voltageNodes; }
    void UpdatePeriodicReportNodes() override {}
    void UpdateGsmReportNodes() override {}
    void UpdateModeNodes(bool) override {}
    bool SetNodeDisabledByIndex(int, int) override { return false; }
    void UpdateAllNodeStates() override {}
    void RepaintTree() override { ++repaints; }
    bool ShowSelectedNodePage() override { return true; }
};

// All pages read and write the one project record through env, so a click on any widget lands in
// project.Info. The dispatcher is built last, after env is complete, and is kept for the whole
// test.
struct VoltageFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts;
    TLanguageMenu menu;
    CountingTree tree;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> phones;
    int phoneBookSelected = 0;
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> d;

    explicit VoltageFixture(std::initializer_list<int> used = {})
    {
        SetDefaultTexts(texts, project.edition());
        SetDefaultMenuTexts(menu, project.edition());
        // The record is replaced before the phone book controller is made, so the controller sees
        // the chosen used entries, each numbered "555" plus its entry number.
        project.Info = RecordWithPhones(used, "555");
        phones = std::make_unique<PhoneBookController>(project, texts, &dialog, &clipboard);
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &project.edition();
        env.tree = &tree;
        env.phoneBook = phones.get();
        // The lambda captures this, so it counts calls on this fixture object only.
        env.selectPhoneBookNode = [this] { ++phoneBookSelected; };
        RegisterMultilingualPages(registry);
        d = std::make_unique<PageDispatcher>(registry, MultilingualTreeLayout(), env);
    }
    // Each node is shown with the same indexes, 3 and 3.
    void show(NodeKind kind) { d->ShowPageForNode({kind, 3, 3}); }
    // A missing page or control is reported through EXPECT_NE, but null is still returned, so
    // callers that dereference the result rely on the control existing.
    template <class W>
    W* child(const char* page, const char* name)
    {
        QWidget* p = d->page(QString::fromLatin1(page));
        W* w = p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << page << " " << name;
        return w;
    }
    // Returns an empty list if the page or combo is missing, because a null c ends the loop at
    // once.
    QStringList items(const char* page, const char* combo)
    {
        QStringList out;
        auto* c = child<QComboBox>(page, combo);
        for (int i = 0; c && i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The five bytes of the power-supply section of the device image.
    QByteArray powerSection() const
    {
        // The whole record is encoded, and five bytes are cut out at the offset that the edition
        // gives for section 11.
        const QByteArray image = EncodeDeviceImage(project.Info, project.edition());
        return image.mid(project.edition().sectionOffset(11), 5);
    }
};

using Refs = std::array<PhoneRef, 3>;

} // namespace

TEST(VoltagePageWidgets, PagesAreBuiltWithTheirCaptionsAndFixedValues)
{
    VoltageFixture f({2});
    // Each of the four voltage pages must exist and must not be a widget marked with the
    // "placeholder" property.
    for (const char* name : {"VoltageAC_DC_Set", "VoltageRep", "VoltDATA", "VoltSMS"}) {
        QWidget* p = f.d->page(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->property("placeholder").toBool()) << name;
    }
    // Showing all four pages loads them before their captions are read.
    f.show(NodeKind::VoltageSettings);
    f.show(NodeKind::VoltageReports);
    f.show(NodeKind::VoltageData);
    f.show(NodeKind::VoltageSms);
    struct Caption {
        const char* page;
        const char* control;
        const char* text;
    };
    const Caption captions[] = {
        {"VoltageAC_DC_Set", "Label38", "Voltage test AC and DC Setting"},
        {"VoltageAC_DC_Set", "DCCaptLabel", "DC Test Setting"},
        {"VoltageAC_DC_Set", "ACCaptLabel", "AC Test Setting"},
        {"VoltageAC_DC_Set", "ACAlarmVoltLabel", "ALARM Voltage:"},
        {"VoltageAC_DC_Set", "ACRestTimeLabel", "Restore Time:"},
        {"VoltageAC_DC_Set", "TimeUnitLabel3", "sec."},
        {"VoltageAC_DC_Set", "EnableACTestCB", "Test Enable"},
        {"VoltageAC_DC_Set", "EditLetCh5", "10,5"},
        {"VoltageAC_DC_Set", "EditLetCh7", "12,0"},
        {"VoltageAC_DC_Set", "Edit5", "60"},
        {"VoltageAC_DC_Set", "Edit6", "60"},
        {"VoltageAC_DC_Set", "Edit7", "600"},
        {"VoltageAC_DC_Set", "Edit8", "60"},
        {"VoltageRep", "VTReportCLabel", "Reports of Voltage test AC and DC"},
        {"VoltageRep", "LabelVTR1", "Report "},
        {"VoltageRep", "RButtonVTR_AND", "AND"},
        {"VoltageRep", "AC_DC_CBox4", "SMS"},
        {"VoltageRep", "AC_DC_CBox2", "DATA"},
        {"VoltDATA", "VoltDATALabelCap", "DATA setting for Voltage Test"},
        {"VoltDATA", "Label36", "User Phone #2"},
        {"VoltDATA", "VDATA_RDAC_CBox", "Disable Restore Message AC Test"},
        {"VoltDATA", "VDCCodeLabel", "Code of DC Test"},
        {"VoltDATA", "VTstCodeAC3", "1"},
        {"VoltDATA", "VTstCodeDC3", "2"},
        {"VoltDATA", "VTstZone1", "0"},
        {"VoltSMS", "Label110", "User Phone #1"},
        {"VoltSMS", "VoltSMS_RMDC_CBox", "Disable Restore Message DC Test"},
        {"VoltSMS", "VCLabel4", "Restore Messge AC"},
    };
    // Controls are compared by their "text" property, which labels, check boxes, radio buttons and
    // line edits all have. A missing control has already been reported by child, so it is skipped.
    for (const Caption& c : captions) {
        QWidget* w = f.child<QWidget>(c.page, c.control);
        if (w) {
            EXPECT_EQ(w->property("text").toString(), QString::fromLatin1(c.text)) << c.control;
        }
    }
    auto* note = f.child<TExtensionList>("VoltageAC_DC_Set", "ExtensionList10");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->lines(), QStringList{"Work only with TARVelon 1680"});
    // Both test panels, the report boxes and the object field start disabled for the record that
    // RecordWithPhones builds.
    for (const char* panel : {"DCPanel", "ACPanel"})
        EXPECT_FALSE(f.child<QWidget>("VoltageAC_DC_Set", panel)->isEnabled()) << panel;
    for (const char* box : {"AC_DC_CBox1", "AC_DC_CBox3", "RButtonVTR_OR", "RButtonVTR_AND"})
        EXPECT_FALSE(f.child<QWidget>("VoltageRep", box)->isEnabled()) << box;
    EXPECT_FALSE(f.child<QWidget>("VoltDATA", "VTstObject1")->isEnabled());

    // A language switch reaches the captions through the binding registry.
    TLanguageText other = f.texts;
    // Two text slots are changed in a copy and applied through the global binding registry.
    // "Telefon #2" shows that this label is composed from the slot text plus a suffix.
    other.set(other.slotOf(QStringLiteral("VOLT_SMS_CAPT")), QStringLiteral("SMS / Spannung"));
    other.set(other.slotOf(QStringLiteral("SMS_REP_PHON")), QStringLiteral("Telefon"));
    TextBindingRegistry::global().apply(other, f.menu);
    EXPECT_EQ(f.child<QLabel>("VoltSMS", "VoltSMSCaptLabel")->text(), "SMS / Spannung");
    EXPECT_EQ(f.child<QLabel>("VoltSMS", "Label111")->text(), "Telefon #2");
    // The default texts are applied again because the registry is global and the changed captions
    // would otherwise remain in later tests.
    TextBindingRegistry::global().apply(f.texts, f.menu);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

TEST(VoltagePageWidgets, TestSwitchesStoreSetModifiedAndCompleteThePhones)
{
    // Each case gives the switch states before, which box is clicked and the state it should
    // reach, the report kinds, and the SMS and DATA references before and after.
    struct Case {
        const char* what;
        bool dcBefore, acBefore;
        bool clickDc, checked;
        quint8 kinds;
        Refs sms, data;
        Refs smsAfter, dataAfter;
    };
    const Case cases[] = {
        {"DC on, DATA second slot moves up", false, false, true, true, RkData, {0, 0, 0}, {0, 6, 0}, {0, 0, 0}, {6, 0, 0}},
        {"AC off while DC on still checks", true, true, false, false, RkSms, {0, 0, 6}, {0, 4, 0}, {4, 0, 0}, {0, 4, 0}},
        {"AC on, empty entry dropped", false, false, false, true, RkSms | RkData, {9, 6, 0}, {4, 9, 4}, {6, 0, 0}, {4, 0, 0}},
        {"both off changes no phone", true, false, true, false, RkSms | RkData, {0, 6, 0}, {0, 6, 4}, {0, 6, 0}, {0, 6, 4}},
    };
    // A fresh fixture per case with entries 4 and 6 used. Only kinds in the case's set are
    // completed: in the second case SMS {0, 0, 6} becomes {4, 0, 0}, while DATA {0, 4, 0} is left
    // as it was.
    for (const Case& c : cases) {
        VoltageFixture f({4, 6});
        f.project.Info.VoltDcTestOn = c.dcBefore;
        f.project.Info.VoltAcTestOn = c.acBefore;
        f.project.Info.VoltReportKinds = c.kinds;
        f.project.Info.VoltSmsPhones = c.sms;
        f.project.Info.VoltDataPhones = c.data;
        f.show(NodeKind::VoltageSettings);
        auto* dc = f.child<QCheckBox>("VoltageAC_DC_Set", "EnableDCTestCB");
        auto* ac = f.child<QCheckBox>("VoltageAC_DC_Set", "EnableACTestCB");
        ASSERT_TRUE(dc && ac);
        EXPECT_EQ(dc->isChecked(), c.dcBefore) << c.what;
        EXPECT_EQ(ac->isChecked(), c.acBefore) << c.what;
        // Showing the page loads the boxes without marking the project modified.
        EXPECT_FALSE(f.project.ModifiedFlag) << c.what;
        const int repaints = f.tree.repaints;
        (c.clickDc ? dc : ac)->click();
        EXPECT_EQ(c.clickDc ? f.project.Info.VoltDcTestOn : f.project.Info.VoltAcTestOn, c.checked) << c.what;
        EXPECT_EQ(f.project.Info.VoltSmsPhones, c.smsAfter) << c.what;
        EXPECT_EQ(f.project.Info.VoltDataPhones, c.dataAfter) << c.what;
        EXPECT_TRUE(f.project.ModifiedFlag) << c.what;
        EXPECT_GT(f.tree.repaints, repaints) << c.what;
        // The click handler must leave UpdatingFlag cleared once it returns.
        EXPECT_FALSE(f.project.UpdatingFlag);
    }
}

TEST(VoltagePageWidgets, ReportKindsRepairRefuseTheLastAndFollowTheImages)
{
    VoltageFixture f({4, 6});
    f.project.Info.VoltReportKinds = 0;
    f.project.Info.VoltSmsPhones = {0, 0, 0};
    f.project.Info.VoltDataPhones = {6, 0, 0};
    f.show(NodeKind::VoltageReports);
    // AC_DC_CBox4 is the SMS box and AC_DC_CBox2 the DATA box; both are named by their captions in
    // the first test.
    auto* sms = f.child<QCheckBox>("VoltageRep", "AC_DC_CBox4");
    auto* data = f.child<QCheckBox>("VoltageRep", "AC_DC_CBox2");
    ASSERT_TRUE(sms && data);
    // The three image labels are read in SMS, CLIP, DATA order; a "_D_" name marks a kind that is
    // off.
    auto bitmaps = [&] {
        return QStringList{f.child<QLabel>("VoltageRep", "TVoltImage3")->property("bitmap").toString(),
                           f.child<QLabel>("VoltageRep", "TVoltImage1")->property("bitmap").toString(),
                           f.child<QLabel>("VoltageRep", "TVoltImage2")->property("bitmap").toString()};
    };
    // A set of 0 is shown and stored as DATA, without a save question.
    EXPECT_EQ(f.project.Info.VoltReportKinds, RkData);
    EXPECT_TRUE(data->isChecked());
    EXPECT_FALSE(sms->isChecked());
    EXPECT_EQ(bitmaps(), (QStringList{"SMS_D_ICON", "CLIP_D_ICON", "DATA_ICON"}));
    EXPECT_FALSE(f.project.ModifiedFlag);
    // Showing the page refreshed the voltage report nodes exactly once.
    EXPECT_EQ(f.tree.voltageNodes, 1);
    const TProjectInfo once = f.project.Info;
    f.show(NodeKind::VoltageReports);
    // A second show repeats no repair, so the record stays as it was after the first.
    EXPECT_EQ(f.project.Info, once);

    // The only kind cannot be unchecked (its phones are complete already).
    data->click();
    EXPECT_TRUE(data->isChecked());
    EXPECT_EQ(f.project.Info.VoltReportKinds, RkData);
    EXPECT_EQ(f.project.Info.VoltDataPhones, (Refs{6, 0, 0}));
    EXPECT_FALSE(f.project.ModifiedFlag);

    // SMS on completes its first phone with the smallest used entry.
    sms->click();
    EXPECT_EQ(f.project.Info.VoltReportKinds, RkSms | RkData);
    EXPECT_EQ(f.project.Info.VoltSmsPhones, (Refs{4, 0, 0}));
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_EQ(bitmaps(), (QStringList{"SMS_ICON", "CLIP_D_ICON", "DATA_ICON"}));
    // At least one more refresh is required after the SMS click, without pinning how many the
    // handler makes.
    EXPECT_GE(f.tree.voltageNodes, 2);

    // With SMS now set, DATA is no longer the only kind and can be unchecked; its image switches
    // to "DATA_D_ICON".
    data->click();
    EXPECT_FALSE(data->isChecked());
    EXPECT_EQ(f.project.Info.VoltReportKinds, RkSms);
    EXPECT_EQ(bitmaps(), (QStringList{"SMS_ICON", "CLIP_D_ICON", "DATA_D_ICON"}));
}

TEST(VoltagePageWidgets, KindChosenWithAnEmptyBookAsksForAPhone)
{
    // No entry is used, so SMS has no phone to take. The fake dialog's queued answer "0123" is
    // used once, with strict set, and stored in entry 1, to which the first reference then points.
    VoltageFixture f;
    f.project.Info.VoltReportKinds = RkData;
    f.project.Info.VoltSmsPhones = {0, 0, 0};
    f.dialog.answers.push_back(QStringLiteral("0123"));
    f.show(NodeKind::VoltageReports);
    f.child<QCheckBox>("VoltageRep", "AC_DC_CBox4")->click();
    ASSERT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_TRUE(f.dialog.calls[0].strict);
    EXPECT_EQ(f.project.Info.VoltSmsPhones, (Refs{1, 0, 0}));
    EXPECT_EQ(f.project.Info.Phones[0].Empty, 0);
    EXPECT_EQ(f.project.Info.Phones[0].Number, QByteArray("0123"));
}

TEST(VoltagePageWidgets, PhonePromotionTableOnBothPages)
{
    // Each case gives the used entries, the references before and after the fill, the items of the
    // first combo, and the index each combo selects.
    struct Case {
        std::initializer_list<int> used;
        Refs before;
        Refs after;
        QStringList box1;
        int item1, item2;
    };
    const Case cases[] = {
        {{7}, {0, 7, 0}, {7, 0, 0}, {"5557"}, 0, 0},              // second moves into the empty first
        {{3, 9}, {12, 0, 0}, {3, 0, 0}, {"5553", "5559"}, 0, 0},  // first names an empty entry
        {{3, 9}, {0, 0, 0}, {3, 0, 0}, {"5553", "5559"}, 0, 0},   // first takes the first used entry
        {{3, 9}, {9, 3, 0}, {9, 3, 0}, {"5553", "5559"}, 1, 1},   // both kept
        {{3, 9}, {3, 12, 0}, {3, 0, 0}, {"5553", "5559"}, 0, 0},  // second names an empty entry
        {{3, 9}, {3, 41, 0}, {3, 0, 0}, {"5553", "5559"}, 0, 0},  // second beyond the book
        {{3, 9}, {3, 3, 0}, {3, 3, 0}, {"5553", "5559"}, 0, 1},   // the same entry twice stays
        {{}, {4, 6, 0}, {0, 0, 0}, {"Not Present"}, 0, 0},        // no used entry: both slots cleared
    };
    struct Page {
        const char* name;
        NodeKind kind;
        const char* box1;
        const char* box2;
        // A pointer to member selects which reference array the page edits, so one case table
        // drives both pages.
        std::array<PhoneRef, 3> TProjectInfo::*refs;
    };
    const Page pages[] = {
        {"VoltDATA", NodeKind::VoltageData, "VT_DATACBox1", "VT_DATACBox2", &TProjectInfo::VoltDataPhones},
        {"VoltSMS", NodeKind::VoltageSms, "VoltSMSCBox1", "VoltSMSCBox2", &TProjectInfo::VoltSmsPhones},
    };
    for (const Page& p : pages) {
        for (const Case& c : cases) {
            VoltageFixture f(c.used);
            f.project.Info.*p.refs = c.before;
            const std::string what = std::string(p.name) + " before " + std::to_string(c.before[0]) + "," +
                std::to_string(c.before[1]);
            f.show(p.kind);
            EXPECT_EQ(f.project.Info.*p.refs, c.after) << what;
            EXPECT_EQ(f.items(p.name, p.box1), c.box1) << what;
            // The second combo lists "Not Present" followed by the first combo's items. When no
            // entry is used, the first combo already reads "Not Present" and the second holds it
            // only once.
            QStringList box2{"Not Present"};
            if (c.used.size() != 0)
                box2 += c.box1;
            EXPECT_EQ(f.items(p.name, p.box2), box2) << what;
            EXPECT_EQ(f.child<QComboBox>(p.name, p.box1)->currentIndex(), c.item1) << what;
            EXPECT_EQ(f.child<QComboBox>(p.name, p.box2)->currentIndex(), c.item2) << what;
            // The promotion repairs the record on show without marking the project modified.
            EXPECT_FALSE(f.project.ModifiedFlag) << what;
            // Showing it again leaves the record and the lists as they were.
            const TProjectInfo once = f.project.Info;
            f.show(p.kind);
            EXPECT_EQ(f.project.Info, once) << what;
            EXPECT_EQ(f.items(p.name, p.box1), c.box1) << what;
            EXPECT_FALSE(f.project.ModifiedFlag) << what;
        }
    }
}

TEST(VoltagePageWidgets, FillerWhileUpdatingLoadsAndRepairsNothing)
{
    // Entry 7 is used and both second references name it, which a normal show would promote into
    // the first slot. The kinds are 0, which a normal show would turn into DATA.
    VoltageFixture f({7});
    f.project.Info.VoltSmsPhones = {0, 7, 0};
    f.project.Info.VoltDataPhones = {0, 7, 0};
    f.project.Info.VoltReportKinds = 0;
    const TProjectInfo before = f.project.Info;
    {
        // While the guard is alive the pages are shown without loading the record or repairing it.
        // The SMS combo stays empty, yet the fixed caption is still set.
        UpdatingGuard guard(f.project);
        for (NodeKind k : {NodeKind::VoltageReports, NodeKind::VoltageData, NodeKind::VoltageSms})
            f.show(k);
    }
    EXPECT_EQ(f.project.Info, before);
    EXPECT_EQ(f.items("VoltSMS", "VoltSMSCBox1"), QStringList());
    EXPECT_EQ(f.child<QLabel>("VoltSMS", "VoltSMSCaptLabel")->text(), "SMS setting for Voltage Test");
}

TEST(VoltagePageWidgets, EmptyPhoneListSendsTheUserToThePhoneBook)
{
    VoltageFixture f;
    f.show(NodeKind::VoltageSms);
    // The same focus event is sent to both combos: with an empty book the first SMS combo calls
    // selectPhoneBookNode once, and with entry 5 used the DATA combo does not call it.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.child<QComboBox>("VoltSMS", "VoltSMSCBox1"), &in);
    EXPECT_EQ(f.phoneBookSelected, 1);

    VoltageFixture g({5});
    g.show(NodeKind::VoltageData);
    QCoreApplication::sendEvent(g.child<QComboBox>("VoltDATA", "VT_DATACBox2"), &in);
    EXPECT_EQ(g.phoneBookSelected, 0);
}

TEST(VoltagePageWidgets, SmsMemosStoreNothing)
{
    VoltageFixture f({5});
    // Input 3's event text is kept to prove that typing into the voltage SMS memos writes nothing
    // into an input either.
    const QByteArray input3 = f.project.Info.input(3).EventText;
    f.show(NodeKind::VoltageSms);
    const TProjectInfo shown = f.project.Info;
    for (const char* name : {"Memo10", "Memo11", "Memo12", "Memo13"}) {
        auto* memo = f.child<QPlainTextEdit>("VoltSMS", name);
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->isReadOnly()) << name;
        // setPlainText changes a read-only memo from code, and the record must still stay as
        // shown.
        memo->setPlainText(QStringLiteral("Mains lost"));
    }
    EXPECT_EQ(f.project.Info, shown);
    EXPECT_EQ(f.project.Info.input(3).EventText, input3);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

TEST(VoltagePageWidgets, UserChangesReachTheDeviceImage)
{
    // Entries 2, 5 and 9 are used. Every switch and restore flag is cleared and the references are
    // empty, so the power section starts from a known state.
    VoltageFixture f({2, 5, 9});
    TProjectInfo& r = f.project.Info;
    r.VoltDcTestOn = r.VoltAcTestOn = false;
    r.VoltReportKinds = RkData;
    r.VoltDataPhones = {0, 0, 0};
    r.VoltSmsPhones = {0, 0, 0};
    r.VoltAcDataRestoreOff = r.VoltDcDataRestoreOff = r.VoltAcSmsRestoreOff = r.VoltDcSmsRestoreOff = false;
    EXPECT_EQ(f.powerSection(), QByteArray::fromHex("0200000000"));

    f.show(NodeKind::VoltageSettings);
    f.child<QCheckBox>("VoltageAC_DC_Set", "EnableDCTestCB")->click(); // DATA phone 1 := 2
    f.child<QCheckBox>("VoltageAC_DC_Set", "EnableACTestCB")->click();
    EXPECT_TRUE(f.project.ModifiedFlag);
    f.show(NodeKind::VoltageReports);
    f.child<QCheckBox>("VoltageRep", "AC_DC_CBox4")->click(); // SMS phone 1 := 2
    f.show(NodeKind::VoltageData);
    // The second DATA combo lists "Not Present", 2, 5 and 9, so index 3 is entry 9.
    f.child<QComboBox>("VoltDATA", "VT_DATACBox2")->setCurrentIndex(3); // entry 9
    f.child<QCheckBox>("VoltDATA", "VDATA_RDAC_CBox")->click();
    f.show(NodeKind::VoltageSms);
    // The first SMS combo has no "Not Present" item, so index 1 is entry 5; the second combo is
    // then set to entry 5 and back to "Not Present", leaving its reference at 0.
    f.child<QComboBox>("VoltSMS", "VoltSMSCBox1")->setCurrentIndex(1); // entry 5
    f.child<QComboBox>("VoltSMS", "VoltSMSCBox2")->setCurrentIndex(2); // entry 5
    f.child<QComboBox>("VoltSMS", "VoltSMSCBox2")->setCurrentIndex(0); // "Not Present"
    f.child<QCheckBox>("VoltSMS", "VoltSMS_RMDC_CBox")->click();

    // AC on, DC on, AC DATA restore off, DC SMS restore off, DATA, SMS.
    EXPECT_EQ(f.powerSection(), QByteArray::fromHex("e702090500"));

    // Reading the image back and showing every page changes nothing.
    TProjectInfo back = r;
    // Decoding the encoded image into a copy of the record keeps the second DATA reference at 9.
    DecodeDeviceImage(EncodeDeviceImage(r, f.project.edition()), back, f.project.edition());
    EXPECT_EQ(back.VoltDataPhones[1], 9);
    // The flag is cleared so the following shows prove they set nothing modified.
    f.project.setModified(false);
    const TProjectInfo once = r;
    for (NodeKind k : {NodeKind::VoltageSettings, NodeKind::VoltageReports, NodeKind::VoltageData,
                       NodeKind::VoltageSms})
        f.show(k);
    EXPECT_EQ(r, once);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

// The device pages through the dispatcher: fills, repairs and edits.
#include "components/edit_let_ch.h"
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "pages/device_page_widgets.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Builds a multilingual project, fills default texts and menu, points the environment at them and
// registers the pages. Only then does it create the dispatcher, because the dispatcher takes the
// registry and environment when it is constructed. env.edition points into project, so the fixture
// must outlive every page it builds.
struct DevicePagesFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts;
    TLanguageMenu menu;
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> d;

    DevicePagesFixture()
    {
        SetDefaultTexts(texts, project.edition());
        SetDefaultMenuTexts(menu, project.edition());
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &project.edition();
        RegisterMultilingualPages(registry);
        d = std::make_unique<PageDispatcher>(registry, MultilingualTreeLayout(), env);
    }
    // Finds the named page through the dispatcher, then the child widget by object name. It yields
    // null when either is missing, which is why callers assert on the result before using it.
    template <class W>
    W* child(const char* page, const char* name)
    {
        QWidget* p = d->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    // Marks 1-based phone book entry n as used and gives it the number "100" followed by n. For
    // example, use(3) sets Phones[2].Number to "1003".
    void use(int n)
    {
        project.Info.Phones[std::size_t(n - 1)].Empty = 0;
        project.Info.Phones[std::size_t(n - 1)].Number = "100" + QByteArray::number(n);
    }
};

} // namespace

TEST(DevicePageWidgets, EveryPageIsRegisteredUnderItsName)
{
    DevicePagesFixture f;
    // Each name must resolve to a built page whose "placeholder" property is not true.
    for (const char* name : {"CPanel_Mode", "Pin", "SMSCentre", "CROW Adapter", "PrintInfo_Rep", "PrintInfoSNum",
                             "PrintInfoPwSuppl", "PrintInfoRegNum", "PrintInfoSIMPh", "PrintInfoComment",
                             "PrintFWareVersion"}) {
        QWidget* p = f.d->page(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->property("placeholder").toBool()) << name;
    }
}

TEST(DevicePageWidgets, PinPageShowsAndStoresThePin)
{
    DevicePagesFixture f;
    // Showing the page fills the edit, and filling alone must not set ModifiedFlag.
    f.d->ShowPageForNode({NodeKind::Pin, 0, 0});
    auto* pin = f.child<TEditLetCh>("Pin", "EditPin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->text(), "8157");
    EXPECT_FALSE(f.project.ModifiedFlag);
    // Typing "12" is stored as "1200", so the stored PIN is filled out to four characters; only a
    // user edit sets ModifiedFlag.
    pin->setText(QStringLiteral("12"));
    EXPECT_EQ(f.project.Info.SimPin.bytes(), QByteArray("1200"));
    EXPECT_TRUE(f.project.ModifiedFlag);
}

TEST(DevicePageWidgets, SmsCentrePageRepairsWithoutModifiedFlagAndTwiceIsOnce)
{
    DevicePagesFixture f;
    // Showing repairs "+7+91" to "+791" in both the edit and the record, yet leaves ModifiedFlag
    // false. A second show must leave the record identical to the first.
    f.project.Info.SmsCentre = "+7+91";
    f.d->ShowPageForNode({NodeKind::SmsCentre, 0, 0});
    auto* edit = f.child<TEditLetCh>("SMSCentre", "EditSMSCentre");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "+791");
    EXPECT_EQ(f.project.Info.SmsCentre, QByteArray("+791"));
    EXPECT_FALSE(f.project.ModifiedFlag);
    const TProjectInfo once = f.project.Info;
    f.d->ShowPageForNode({NodeKind::SmsCentre, 0, 0});
    EXPECT_EQ(f.project.Info, once);
    EXPECT_FALSE(f.project.ModifiedFlag);
    edit->setText(QStringLiteral("+380"));
    EXPECT_EQ(f.project.Info.SmsCentre, QByteArray("+380"));
    EXPECT_TRUE(f.project.ModifiedFlag);
}

TEST(DevicePageWidgets, CrowPageFillsAndEditsThroughItsList)
{
    DevicePagesFixture f;
    // Entries 3 and 7 are used. Reference 5 is unused, so showing the page repairs it to entry 3.
    // Combo 1 lists only the two used entries, while combo 2 puts "Not Present" first, so entry 7
    // is index 2. Panel80 is enabled because the second phone is on.
    f.use(3);
    f.use(7);
    f.project.Info.CrowPhones = {5, 7, 0};
    f.project.Info.CrowPhone2On = true;
    f.d->ShowPageForNode({NodeKind::Crow, 0, 0});
    auto* cb1 = f.child<QComboBox>("CROW Adapter", "CrowPhonCB");
    auto* cb2 = f.child<QComboBox>("CROW Adapter", "CrowPhonCB2");
    auto* panel = f.child<QWidget>("CROW Adapter", "Panel80");
    ASSERT_TRUE(cb1 && cb2 && panel);
    EXPECT_EQ(cb1->count(), 2);
    EXPECT_EQ(cb1->currentIndex(), 0);
    EXPECT_EQ(cb2->currentIndex(), 2);
    EXPECT_EQ(f.project.Info.CrowPhones[0], 3); // repaired
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_TRUE(panel->isEnabled());

    cb1->setCurrentIndex(1);
    EXPECT_EQ(f.project.Info.CrowPhones[0], 7);
    EXPECT_TRUE(f.project.ModifiedFlag);
    // Picking "Not Present" on the second combo switches CrowPhone2On off and disables Panel80.
    cb2->setCurrentIndex(0);
    EXPECT_FALSE(f.project.Info.CrowPhone2On);
    EXPECT_FALSE(panel->isEnabled());
}

TEST(DevicePageWidgets, WorkingModePageFollowsTheModeAndSkipsWhileUpdating)
{
    DevicePagesFixture f;
    f.d->ShowPageForNode({NodeKind::WorkMode, 0, 0});
    auto* own = f.child<QRadioButton>("CPanel_Mode", "TRVModeRButton");
    auto* panel = f.child<QRadioButton>("CPanel_Mode", "CPModeRButton");
    auto* group = f.child<QGroupBox>("CPanel_Mode", "CPModeGBox");
    auto* inTime = f.child<QLineEdit>("CPanel_Mode", "ENUmInTime");
    ASSERT_TRUE(own && panel && group && inTime);
    // With the default WorkMode 0 the own-mode button is checked and the control panel group stays
    // hidden.
    EXPECT_TRUE(own->isChecked());
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(inTime->text(), "3");
    EXPECT_EQ(own->text(), "- TARVelon Mode");

    // Clicking control panel mode sets WorkMode 1, shows the group, enables input 1 and marks the
    // project modified.
    panel->click();
    EXPECT_EQ(f.project.Info.WorkMode, 1);
    EXPECT_FALSE(group->isHidden());
    EXPECT_TRUE(f.project.Info.input(1).Enabled);
    EXPECT_TRUE(f.project.ModifiedFlag);

    // Inside UpdatingGuard a show refreshes only the captions, so InputTime 9 appears only after
    // the guard ends and the page is shown again.
    f.project.Info.InputTime = 9;
    {
        UpdatingGuard guard(f.project);
        f.d->ShowPageForNode({NodeKind::WorkMode, 0, 0});
    }
    EXPECT_EQ(inTime->text(), "3"); // captions only
    f.d->ShowPageForNode({NodeKind::WorkMode, 0, 0});
    EXPECT_EQ(inTime->text(), "9");
}

TEST(DevicePageWidgets, PrintPagesEditThePrintInformation)
{
    DevicePagesFixture f;
    f.d->ShowPageForNode({NodeKind::PrintSerialNo, 0, 0});
    auto* serial = f.child<QLineEdit>("PrintInfoSNum", "Edit2");
    ASSERT_NE(serial, nullptr);
    // Of the 45 typed characters only 40 are kept, in both the edit and the record.
    serial->setText(QString(45, u'7'));
    EXPECT_EQ(serial->text(), QString(40, u'7'));
    EXPECT_EQ(f.project.PrintInfo.SerialNo, QByteArray(40, '7'));

    f.d->ShowPageForNode({NodeKind::PrintComment, 0, 0});
    auto* memo = f.child<QPlainTextEdit>("PrintInfoComment", "Memo4");
    ASSERT_NE(memo, nullptr);
    // Memo lines are stored with '\r' ending each line, the last one included.
    memo->setPlainText(QStringLiteral("ab\ncd"));
    EXPECT_EQ(f.project.PrintInfo.Comment, QByteArray("ab\rcd\r"));

    f.d->ShowPageForNode({NodeKind::PrintPowerSupply, 0, 0});
    auto* other = f.child<QRadioButton>("PrintInfoPwSuppl", "RadioButton3");
    auto* edit3 = f.child<QLineEdit>("PrintInfoPwSuppl", "Edit3");
    ASSERT_TRUE(other && edit3);
    EXPECT_FALSE(edit3->isEnabled());
    // RadioButton3 enables Edit3, and text typed there is stored as OtherText with power supply
    // Kind 2.
    other->click();
    EXPECT_TRUE(edit3->isEnabled());
    edit3->setText(QStringLiteral("Solar"));
    EXPECT_EQ(f.project.PrintInfo.PowerSupply.Kind, 2);
    EXPECT_EQ(f.project.PrintInfo.PowerSupply.OtherText, QByteArray("Solar"));

    f.d->ShowPageForNode({NodeKind::PrintInfo, 0, 0});
    auto* list = f.child<TExtensionList>("PrintInfo_Rep", "ExtensionList5");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->line(4), QStringLiteral("    ") + QString(40, u'7'));
    EXPECT_EQ(list->line(12), "    Solar");
    EXPECT_FALSE(f.project.ModifiedFlag);
}

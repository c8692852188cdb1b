/*
 * These tests cover DeviceEditors, the handlers behind the device and print-info edit fields,
 * which write into a Project's Info or PrintInfo. The fixture builds a multilingual Project, a
 * ModeTree that records mode updates, and editors bound to both. Text handlers return what the
 * field should show, so the tests check both the returned text and the stored bytes. Device
 * handlers set ModifiedFlag, while print-field handlers leave it clear. Every handler tested under
 * UpdatingGuard returns without effect.
 */
#include "core/edition.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/device_editors.h"

#include <gtest/gtest.h>

namespace {

// Only UpdateModeNodes is recorded, as a call count and the last flag passed. The other hooks do
// nothing, except that SetNodeDisabledByIndex returns false and ShowSelectedNodePage returns true.
struct ModeTree : TreeUpdates {
    int modeCalls = 0;
    bool lastMode = false;
    void UpdateInputNodes(int, quint8) override {}
    void UpdateVoltageReportNodes() override {}
    void UpdatePeriodicReportNodes() override {}
    void UpdateGsmReportNodes() override {}
    void UpdateModeNodes(bool on) override
    {
        ++modeCalls;
        lastMode = on;
    }
    bool SetNodeDisabledByIndex(int, int) override { return false; }
    void UpdateAllNodeStates() override {}
    void RepaintTree() override {}
    bool ShowSelectedNodePage() override { return true; }
};

struct DeviceEditorsTest : ::testing::Test {
    Project project{MultilingualEdition()};
    ModeTree tree;
    DeviceEditors ed{project, &tree};

    // Clears Empty on each listed entry and gives it a number made of "55" and the entry index, so
    // entry 3 gets "553".
    void useEntries(std::initializer_list<int> entries)
    {
        for (int e : entries) {
            TPhoneInfo* ph = project.Info.phoneEntry(e, 40);
            ph->Empty = 0;
            ph->Number = QByteArray("55") + QByteArray::number(e);
        }
    }
};

// The PIN is kept at four characters. "12" is padded to "1200", "987654" is cut to "9876" and
// empty gives "0000".
TEST_F(DeviceEditorsTest, PinKeepsFourCharactersPaddedWithZeros)
{
    ed.EditPinChanged(QStringLiteral("12"));
    EXPECT_EQ(project.Info.SimPin.bytes(), QByteArray("1200"));
    EXPECT_TRUE(project.ModifiedFlag);
    ed.EditPinChanged(QStringLiteral("987654"));
    EXPECT_EQ(project.Info.SimPin.bytes(), QByteArray("9876"));
    ed.EditPinChanged(QString());
    EXPECT_EQ(project.Info.SimPin.bytes(), QByteArray("0000"));
}

// While the guard holds UpdatingFlag, no handler changes Info, sets ModifiedFlag or calls the
// tree, and CRObjChanged returns -1. The flag is cleared again when the guard leaves scope.
TEST_F(DeviceEditorsTest, HandlersReturnWhileUpdatingAndRestoreTheFlag)
{
    const TProjectInfo before = project.Info;
    {
        UpdatingGuard guard(project);
        ed.EditPinChanged(QStringLiteral("12"));
        ed.EditSMSCentreChanged(QStringLiteral("+123"));
        ed.CPModeRButtonClick();
        ed.CrowModeClick(true);
        EXPECT_EQ(ed.CRObjChanged(0, QStringLiteral("5")), -1);
    }
    EXPECT_EQ(project.Info, before);
    EXPECT_FALSE(project.ModifiedFlag);
    EXPECT_FALSE(project.UpdatingFlag);
    EXPECT_EQ(tree.modeCalls, 0);
}

// The first character is kept as typed, and after it only digits remain. For example, "+7+91"
// becomes "+791" and "a+1" becomes "a1".
TEST_F(DeviceEditorsTest, SmsCentreKeepsFirstCharacterAndDigits)
{
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"+7+91", "+791"}, {"5", "5"}, {"+", "+"}, {"", ""}, {"12a3", "123"}, {"a+1", "a1"}};
    for (const Case& c : cases) {
        ed.EditSMSCentreChanged(QString::fromLatin1(c.typed));
        EXPECT_EQ(project.Info.SmsCentre, QByteArray(c.stored)) << c.typed;
    }
    EXPECT_TRUE(project.ModifiedFlag);
}

// The field shows the first 40 of the 45 pasted characters. SerialNo stores only the 38 'x'
// characters because its leading blanks are dropped. SimRegNo, by contrast, keeps its blanks.
TEST_F(DeviceEditorsTest, PrintFieldsRefuseTheFortyFirstCharacterWithoutModifiedFlag)
{
    const QString pasted = QStringLiteral("  ") + QString(43, u'x'); // 45 characters
    const QString shown = ed.Edit2Change(pasted);
    EXPECT_EQ(shown, pasted.left(40));
    EXPECT_EQ(project.PrintInfo.SerialNo, QByteArray(38, 'x'));
    EXPECT_EQ(ed.Edit3Change(QString(41, u'a') + u'b'), QString(40, u'a'));
    EXPECT_EQ(project.PrintInfo.PowerSupply.OtherText, QByteArray(40, 'a'));
    EXPECT_EQ(ed.Edit4Change(QStringLiteral(" R1 ")), QStringLiteral(" R1 "));
    EXPECT_EQ(project.PrintInfo.SimRegNo, QByteArray(" R1 "));
    ed.EditLetCh1Changed(QStringLiteral("+380"));
    ed.EditLetCh2Changed(QStringLiteral("5.2"));
    EXPECT_EQ(project.PrintInfo.SimPhone, QByteArray("+380"));
    EXPECT_EQ(project.PrintInfo.FirmwareVersion, QByteArray("5.2"));
    EXPECT_FALSE(project.ModifiedFlag);
}

// Kind 2 shows the stored OtherText, while Kind 1 shows nothing but still keeps OtherText.
TEST_F(DeviceEditorsTest, PowerSupplyKindsKeepTheOtherText)
{
    project.PrintInfo.PowerSupply.OtherText = "Solar";
    EXPECT_EQ(ed.PowerSupplyClick(2), QStringLiteral("Solar"));
    EXPECT_EQ(project.PrintInfo.PowerSupply.Kind, 2);
    EXPECT_EQ(ed.PowerSupplyClick(1), QString());
    EXPECT_EQ(project.PrintInfo.PowerSupply.Kind, 1);
    EXPECT_EQ(project.PrintInfo.PowerSupply.OtherText, QByteArray("Solar"));
}

// Lines share a 300-character budget: 200 + 100 of the 150 characters fill it, and the third line
// is emptied. Each line is stored with a trailing '\r', giving 300 + 3 = 303 bytes.
TEST_F(DeviceEditorsTest, CommentIsCutAtThreeHundredCharacters)
{
    const QStringList kept = ed.Memo4Change({QString(200, u'a'), QString(150, u'b'), QString(10, u'c')});
    EXPECT_EQ(kept, (QStringList{QString(200, u'a'), QString(100, u'b'), QString()}));
    EXPECT_EQ(project.PrintInfo.Comment, QByteArray(200, 'a') + '\r' + QByteArray(100, 'b') + '\r' + '\r');
    EXPECT_EQ(project.PrintInfo.Comment.size(), 303);
    ed.Memo4Change({});
    EXPECT_TRUE(project.PrintInfo.Comment.isEmpty());
    EXPECT_FALSE(project.ModifiedFlag);
}

// The return value is the field to focus next, or -1. A lower-case letter is stored upper-cased,
// and an empty text stores '0'.
TEST_F(DeviceEditorsTest, CrowObjectCharactersMoveTheFocus)
{
    EXPECT_EQ(ed.CRObjChanged(0, QStringLiteral("a")), 1);
    EXPECT_EQ(ed.CRObjChanged(3, QStringLiteral("#")), -1);
    EXPECT_EQ(ed.CRObjChanged(1, QString()), -1);
    EXPECT_EQ(project.Info.CrowObject[0], 'A');
    EXPECT_EQ(project.Info.CrowObject[1], '0');
    EXPECT_EQ(project.Info.CrowObject[3], '#');
    EXPECT_TRUE(project.ModifiedFlag);
}

// The first list maps index 1 directly to 7. The later lists put "Not Present" at index 0, so
// index 1 maps to 3 and index 0 stores 0 and clears CrowPhone2On.
TEST_F(DeviceEditorsTest, CrowPhonesFromTheList)
{
    useEntries({3, 7});
    const PhoneChoiceList list({3, 7});
    ed.CrowPhonCBChange(list, 1);
    EXPECT_EQ(project.Info.CrowPhones[0], 7);
    EXPECT_TRUE(project.ModifiedFlag);

    EXPECT_TRUE(ed.CrowPhoneLaterChange(2, list, 1));
    EXPECT_EQ(project.Info.CrowPhones[1], 3);
    EXPECT_TRUE(project.Info.CrowPhone2On);
    EXPECT_TRUE(ed.CrowPhoneLaterChange(3, list, 2));
    EXPECT_TRUE(project.Info.CrowPhone3On);
    // "Not Present" in the second list disables the panel although phone 3 is used
    EXPECT_FALSE(ed.CrowPhoneLaterChange(2, list, 0));
    EXPECT_EQ(project.Info.CrowPhones[1], 0);
    EXPECT_FALSE(project.Info.CrowPhone2On);
    EXPECT_TRUE(project.Info.CrowPhone3On);

    ed.CrowModeClick(true);
    EXPECT_EQ(project.Info.CrowMode, 1);
}

// No index, whether 0, past the end or -1, changes anything when the list is empty, and the later
// lists return false.
TEST_F(DeviceEditorsTest, CrowPhoneOnAnEmptyListChangesNothing)
{
    project.Info.CrowPhones = {0, 0, 0};
    const TProjectInfo before = project.Info;
    const PhoneChoiceList empty;
    ed.CrowPhonCBChange(empty, 0);
    ed.CrowPhonCBChange(empty, 5);
    ed.CrowPhonCBChange(empty, -1);
    EXPECT_FALSE(ed.CrowPhoneLaterChange(2, empty, 0));
    EXPECT_FALSE(ed.CrowPhoneLaterChange(3, empty, 4));
    EXPECT_EQ(project.Info, before);
    EXPECT_FALSE(project.ModifiedFlag);
}

// Control-panel mode sets WorkMode 1 and passes true to the tree. It clears UsedAsOutput on inputs
// 1..4 and sets their three times to 2. Signal type 3 becomes 0, while type 4 and input 3's
// disabled state stay. The own mode sets WorkMode 0 and only clears UsedAsOutput.
TEST_F(DeviceEditorsTest, ControlPanelModePresetsAndOwnModeClearsOnlyOutputUse)
{
    for (int n = 1; n <= 4; ++n)
        project.Info.input(n).UsedAsOutput = true;
    project.Info.input(1).SignalType = 3;
    project.Info.input(2).SignalType = 4;
    project.Info.input(3).Enabled = false;
    ed.CPModeRButtonClick();
    EXPECT_EQ(project.Info.WorkMode, 1);
    EXPECT_TRUE(project.ModifiedFlag);
    EXPECT_EQ(tree.modeCalls, 1);
    EXPECT_TRUE(tree.lastMode);
    for (int n = 1; n <= 4; ++n) {
        const InputRecord& in = project.Info.input(n);
        EXPECT_FALSE(in.UsedAsOutput) << n;
        EXPECT_EQ(in.ResponseTime, 2) << n;
        EXPECT_EQ(in.RestoreTime, 2) << n;
        EXPECT_EQ(in.LockoutTime, 2) << n;
    }
    EXPECT_TRUE(project.Info.input(1).Enabled);
    EXPECT_EQ(project.Info.input(1).SignalType, 0);
    EXPECT_EQ(project.Info.input(2).SignalType, 4);
    EXPECT_FALSE(project.Info.input(3).Enabled);

    project.Info.input(2).UsedAsOutput = true;
    ed.TRVModeRButtonClick();
    EXPECT_EQ(project.Info.WorkMode, 0);
    EXPECT_FALSE(tree.lastMode);
    EXPECT_FALSE(project.Info.input(2).UsedAsOutput);
    EXPECT_EQ(project.Info.input(1).ResponseTime, 2);
    EXPECT_TRUE(project.Info.input(1).Enabled);
}

// When minutes and seconds would both be 0, seconds become 1. With 3 minutes, 0 seconds is
// accepted.
TEST_F(DeviceEditorsTest, SirenTimeIsNeverZero)
{
    project.Info.SirenSeconds = 0;
    EXPECT_EQ(ed.EditMinCPChanged(0), (SirenTime{0, 1}));
    EXPECT_EQ(ed.EditSecCPChanged(0), (SirenTime{0, 1}));
    EXPECT_EQ(ed.EditMinCPChanged(3), (SirenTime{3, 1}));
    EXPECT_EQ(ed.EditSecCPChanged(0), (SirenTime{3, 0}));
    ed.ENUmInTimeChanged(9);
    ed.ENUmOutTimeChanged(16);
    ed.STimeCBoxClick(false);
    EXPECT_EQ(project.Info.InputTime, 9);
    EXPECT_EQ(project.Info.OutputTime, 16);
    EXPECT_FALSE(project.Info.SirenOn);
    EXPECT_TRUE(project.ModifiedFlag);
}

// The comment text is split at each '\r', and an empty piece after a final '\r' is dropped. So
// "\r" gives one empty line and an empty text gives none.
TEST(DeviceEditorHelpers, CommentLinesAndLimits)
{
    EXPECT_EQ(CommentLines(QStringLiteral("ab\rcd\r")), (QStringList{"ab", "cd"}));
    EXPECT_EQ(CommentLines(QString()), QStringList());
    EXPECT_EQ(CommentLines(QStringLiteral("\r")), QStringList{QString()});
    EXPECT_EQ(LimitPrintText(QString(40, u'x')).size(), 40);
}

} // namespace

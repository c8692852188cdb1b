/*
 * Tests OutputEditors on output 3 of a reset project whose book entries are all emptied. The
 * fixture counts repaints, remembers the last output type passed to its second hook and clears
 * ModifiedFlag. throughImage encodes the record as the device would receive it and decodes it into
 * a fresh TProjectInfo, so checks prove edits survive the image and not just the in-memory record.
 */
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "editors/output_editors.h"

#include <gtest/gtest.h>

namespace {

struct OutputEditorsFixture : ::testing::Test {
    Project project{MultilingualEdition()};
    OutputEditors editors{project};
    int repaints = 0;
    int lastType = -1;

    void SetUp() override
    {
        project.resetProject();
        for (TPhoneInfo& p : project.Info.Phones)
            p.Empty = 1;
        // Both indexes select output 3, the one every test edits.
        project.CurrentIndex1 = 3;
        project.CurrentIndex2 = 3;
        project.ModifiedFlag = false;
        editors.setHooks({[this] { ++repaints; }, [this](int, int t) { lastType = t; }, {}});
    }
    void use(int entry)
    {
        TPhoneInfo* p = project.Info.phoneEntry(entry, 40);
        p->Empty = 0;
        p->Number = "555" + QByteArray::number(entry);
    }
    // What the device would receive, decoded again.
    TProjectInfo throughImage() const
    {
        TProjectInfo back;
        ResetProject(back, MultilingualEdition());
        DecodeDeviceImage(EncodeDeviceImage(project.Info, MultilingualEdition()), back, MultilingualEdition());
        return back;
    }
};

} // namespace

TEST_F(OutputEditorsFixture, StartStateTypeAndTimeReachTheImageAndMarkModified)
{
    project.Info.output(3).StartState = 0;
    // Choosing 1 afterwards repaints once and marks the project.
    editors.StartStateClick(0); // already checked: nothing, no repaint
    EXPECT_EQ(repaints, 0);
    EXPECT_FALSE(project.ModifiedFlag);
    editors.StartStateClick(1);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(project.ModifiedFlag);
    editors.OutputTypeClick(1);
    EXPECT_EQ(lastType, 1);
    project.Info.output(3).SwitchTime = 0;
    // SwitchTime counts half seconds, and zero whole seconds would give 0, so 1 is stored and true
    // returned. 300 s clamps to 127 with the half bit kept, 127 × 2 + 1 = 255, and clearing the
    // half gives 254.
    EXPECT_TRUE(editors.WholeSecondsChanged(0)); // 0 s becomes 0,5 s
    EXPECT_EQ(project.Info.output(3).SwitchTime, 1);
    editors.WholeSecondsChanged(300); // the edit keeps 0..127
    EXPECT_EQ(project.Info.output(3).SwitchTime, 255);
    editors.HalfSecondChanged("0");
    EXPECT_EQ(project.Info.output(3).SwitchTime, 254);
    QString whole, half;
    // Stepping up twice goes from 254 to 255 and then stays at 255. The out-parameters show the
    // result as whole "127" and half "5".
    editors.StepSwitchTime(+1, &whole, &half);
    editors.StepSwitchTime(+1, &whole, &half);
    EXPECT_EQ(project.Info.output(3).SwitchTime, 255);
    EXPECT_EQ(whole, "127");
    EXPECT_EQ(half, "5");
    const TProjectInfo back = throughImage();
    EXPECT_EQ(back.output(3).StartState, 1);
    EXPECT_EQ(back.output(3).OutputType, 1);
    EXPECT_EQ(back.output(3).SwitchTime, 255);
}

TEST_F(OutputEditorsFixture, DownStopsAtHalfASecondAndFillingIsIgnored)
{
    project.Info.output(3).SwitchTime = 1;
    project.Info.output(3).StartState = 0;
    // One half second is the floor, so stepping down from 1 keeps 1.
    editors.StepSwitchTime(-1);
    EXPECT_EQ(project.Info.output(3).SwitchTime, 1);
    {
        UpdatingGuard guard(project);
        editors.StartStateClick(1);
        editors.OutputTextChanged(OutputEditors::OutputText::Control, {"XYZ"});
        editors.EnableTestClick(true, true);
    }
    // Under the guard none of the three edits lands, and UpdatingFlag is clear again once the
    // guard ends.
    EXPECT_EQ(project.Info.output(3).StartState, 0);
    EXPECT_FALSE(project.Info.VoltDcTestOn);
    EXPECT_FALSE(project.ModifiedFlag);
    EXPECT_FALSE(project.UpdatingFlag);
}

TEST_F(OutputEditorsFixture, SmsTextsAreCutToTheirLimits)
{
    // Control text keeps 10 characters and query lines are joined. The disabled answer's two lines
    // are joined and cut to 20: "0123456789" plus the first 10 of the second.
    QStringList shown = editors.OutputTextChanged(OutputEditors::OutputText::Control, {"ABCDEFGHIJKLMN"});
    EXPECT_EQ(shown, QStringList{"ABCDEFGHIJ"});
    EXPECT_EQ(project.Info.output(3).ControlText, "ABCDEFGHIJ");
    shown = editors.OutputTextChanged(OutputEditors::OutputText::Query, {"ABC", "DEF"});
    EXPECT_EQ(project.Info.output(3).QueryText, "ABCDEF");
    editors.OutputTextChanged(OutputEditors::OutputText::Disabled, {"0123456789", "0123456789ABC"});
    EXPECT_EQ(project.Info.output(3).DisabledAnswer, "01234567890123456789");
    EXPECT_TRUE(project.ModifiedFlag);
    EXPECT_EQ(throughImage().output(3).ControlText.left(10), "ABCDEFGHIJ");
}

TEST_F(OutputEditorsFixture, PowerSupplySwitchesKindsAndPhones)
{
    use(4);
    use(6);
    project.Info.VoltReportKinds = RkData;
    project.Info.VoltDataPhones = {0, 6, 0};
    // Switching the test on compacts the data phones, moving slot 2's 6 into slot 1.
    editors.EnableTestClick(true, true);
    EXPECT_EQ(project.Info.VoltDataPhones, (std::array<PhoneRef, 3>{6, 0, 0}));
    EXPECT_TRUE(project.ModifiedFlag);

    // the only kind cannot be unchecked
    EXPECT_TRUE(editors.VoltReportKindClick(RkData, false));
    EXPECT_EQ(project.Info.VoltReportKinds, RkData);

    project.Info.VoltSmsPhones = {0, 0, 0};
    // Checking SMS fills its empty first slot with 4, the lowest used entry, and returns true.
    EXPECT_TRUE(editors.VoltReportKindClick(RkSms, true));
    EXPECT_EQ(project.Info.VoltSmsPhones, (std::array<PhoneRef, 3>{4, 0, 0}));
    EXPECT_EQ(project.Info.VoltReportKinds, RkSms | RkData);

    // both tests off: no phone is touched
    project.Info.VoltDataPhones = {0, 4, 0};
    editors.EnableTestClick(true, false);
    editors.EnableTestClick(false, false);
    EXPECT_EQ(project.Info.VoltDataPhones, (std::array<PhoneRef, 3>{0, 4, 0}));
    // the AC test off while DC is on still checks the phones
    editors.EnableTestClick(true, true);
    editors.EnableTestClick(false, false);
    EXPECT_EQ(project.Info.VoltDataPhones, (std::array<PhoneRef, 3>{4, 0, 0}));

    const PhoneChoiceList list({4, 6});
    // Slot 2 counts index 0 as "Not Present", so index 2 of {4, 6} is 6.
    editors.VoltPhoneChanged(false, 2, list, 0); // "Not Present"
    EXPECT_EQ(project.Info.VoltSmsPhones[1], 0);
    editors.VoltPhoneChanged(false, 2, list, 2);
    EXPECT_EQ(project.Info.VoltSmsPhones[1], 6);
    editors.VoltRestoreOffClick(true, true, true);
    editors.VoltRestoreOffClick(false, false, true);
    // The decoded image must show the restore-off flags the two clicks set, as well as the phones
    // chosen above.
    const TProjectInfo back = throughImage();
    EXPECT_TRUE(back.VoltDcTestOn);
    EXPECT_TRUE(back.VoltAcDataRestoreOff);
    EXPECT_TRUE(back.VoltDcSmsRestoreOff);
    EXPECT_EQ(back.VoltSmsPhones[0], 4);
    EXPECT_EQ(back.VoltSmsPhones[1], 6);
    EXPECT_EQ(back.VoltDataPhones[0], 4);
}

/*
 * Checks that edits made through InputEditors reach the device image. Phones 3 and 6 are marked
 * used and a batch of handlers edits input 3. The record is then encoded, and the bytes are
 * decoded into a freshly reset TProjectInfo before the values are compared.
 */
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/report_priorities.h"
#include "editors/input_editors.h"

#include <gtest/gtest.h>

namespace {

// Edits reach the device: encode the record after the edits, decode the bytes
// into a fresh record, and find the edited values there.
TEST(InputEditorsImage, EditsSurviveTheDeviceImage)
{
    const Edition& ed = MultilingualEdition();
    Project project(ed);
    for (int e : {3, 6}) {
        TPhoneInfo* p = project.Info.phoneEntry(e, 40);
        p->Empty = 0;
        p->Number = QByteArray("0301") + QByteArray::number(e);
    }
    InputEditors editors(project);
    project.CurrentIndex1 = 3;
    project.CurrentNodeKind = 2;

    editors.RButtonSignalClick(4);
    editors.WholeSecondsChanged(TimeField::Response, 12);
    editors.HalfSecondChanged(TimeField::Response, "5");
    editors.WholeSecondsChanged(TimeField::Lockout, 500); // clamped to 127
    editors.SmsTextChanged(false, {"Door open"});
    editors.ReportBoxClick(ReportBox::Data, true);
    editors.ReportBoxClick(ReportBox::Alarm, false); // the default kind goes
    editors.ReportBoxClick(ReportBox::Sms, true);
    editors.SmsComboChanged(1, PhoneChoiceList({3, 6}), 1);
    editors.ContactIdChanged(0, "c");
    editors.ContactIdChanged(10, "#");
    editors.AlarmModeClick(true);
    ASSERT_TRUE(project.ModifiedFlag);

    const QByteArray image = EncodeDeviceImage(project.Info, ed);
    TProjectInfo back;
    ResetProject(back, ed);
    DecodeDeviceImage(image, back, ed);
    const InputRecord& in = back.input(3);
    EXPECT_EQ(in.SignalType, 4);
    // Times are stored in half seconds, so 12 whole seconds with half "5" become 12 × 2 + 1 = 25.
    // The lockout of 500 s ends as 255.
    EXPECT_EQ(in.ResponseTime, 25);
    EXPECT_EQ(in.LockoutTime, 255);
    EXPECT_EQ(in.ReportKinds, RkData | RkSms);
    // Checking DATA filled slot 1 with the lowest used entry, 3. The SMS combo's index 1 in slot 1
    // picked the second of {3, 6}, which is 6.
    EXPECT_EQ(in.DataPhones[0], 3);
    EXPECT_EQ(in.SmsPhones[0], 6);
    EXPECT_EQ(in.ContactId.ObjectNo[0], 'C');
    EXPECT_EQ(in.ContactId.Partition[0], '#');
    EXPECT_EQ(in.AlarmMode, 1);
    EXPECT_TRUE(in.EventText.startsWith("Door open"));
}

} // namespace

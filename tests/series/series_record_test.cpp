/*
 * Checks the fixed identity and sizes of the 7.2x series edition, and what ResetProject writes
 * into a TProjectInfo. It covers the shared head and tail fields, inputs 1 to 4, and the fifth
 * input record used for arming. Expected Russian texts are encoded to windows-1251 bytes before
 * comparing, because the record fields are compared as code-page bytes. The last test changes a
 * Project, resets it and compares it with a freshly built one of the same edition.
 */
#include "core/code_page.h"
#include "core/project.h"
#include "core/text_table.h"
#include "series/series_edition.h"
#include "series/series_record.h"

#include <gtest/gtest.h>

namespace {

// Every test here takes the same 7.2x edition. Sizes such as 40 phone entries, 5 inputs and 3
// outputs therefore come from it.
const Edition& Ed() { return Series72Edition(); }

// Turns a Russian literal into the windows-1251 bytes that the record's text fields are compared
// against. In that code page each Cyrillic letter becomes one byte.
QByteArray cp1251(const QString& s) { return EncodeCodePage(s, "windows-1251"); }

} // namespace

TEST(SeriesEdition, IdentityAndSizes)
{
    const Edition& e = Ed();
    EXPECT_EQ(e.id, "7.2x");
    EXPECT_EQ(e.versionTag, "7.2x");
    EXPECT_EQ(e.versionLabel, "Version 7.2x.02");
    EXPECT_EQ(e.settingsOrganization, "KELMARONT");
    EXPECT_EQ(e.settingsApplication, "qxpro5_10");
    EXPECT_EQ(e.imageSize, 950);
    EXPECT_EQ(e.projectImageSize, 950);
    EXPECT_EQ(e.phoneBookSize, 40);
    EXPECT_EQ(e.inputCount, 5);
    EXPECT_EQ(e.outputCount, 3);
    EXPECT_EQ(e.codePage, "windows-1251");
    // Both hooks must be set, because other tests reset a project through the edition's own
    // resetProject pointer.
    ASSERT_NE(e.codec, nullptr);
    ASSERT_NE(e.resetProject, nullptr);
}

TEST(SeriesResetProject, HeadAndTailDefaults)
{
    TProjectInfo r;
    ResetProject(r, Ed());

    // Every object number of a new project is the test object number.
    EXPECT_EQ(r.TestObject.bytes(), "1111");
    EXPECT_EQ(r.PerContactId.ObjectNo.bytes(), "1111");
    EXPECT_EQ(r.VoltDcContactId.ObjectNo.bytes(), "1111");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(r.input(n).ContactId.ObjectNo.bytes(), "1111") << n;
    // The three fields are joined so that one comparison covers them. With the widths seen for
    // inputs (three, three and two characters), the string splits as 602, 000 and 00.
    EXPECT_EQ(r.PerContactId.EventCode.bytes() + r.PerContactId.Zone.bytes() + r.PerContactId.Partition.bytes(),
              "60200000");

    EXPECT_EQ(r.PerReportKinds, 0);
    EXPECT_EQ(r.VoltReportKinds, 0);
    EXPECT_EQ(r.GsmReportKinds, 0);
    EXPECT_EQ(r.PerTenMinutes, 1);
    EXPECT_EQ(r.GsmSignalLevel, 1);

    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(r.output(j).OutputType, 0) << j;
        EXPECT_EQ(r.output(j).StartState, 1) << j;
        // Output 2 alone differs, with a switch time of 2 instead of 10.
        EXPECT_EQ(r.output(j).SwitchTime, j == 2 ? 2 : 10) << j;
    }
    // Gathering the six audio settings into one array lets a single comparison show every mismatch
    // at once.
    const std::array<int, 6> audio{r.AudioTxPga, r.AudioRxPga, r.AudioCycles,
                                   r.AudioTimeout, r.AudioV110, r.AudioZonesNotReady};
    EXPECT_EQ(audio, (std::array<int, 6>{4, 4, 5, 3, 1, 1}));
    EXPECT_EQ(r.SimPin.bytes(), "2938");
    EXPECT_EQ(r.CrowPhones[0], 0);
    EXPECT_TRUE(r.CrowDataOn);
    EXPECT_FALSE(r.CrowSmsOn);
    EXPECT_EQ(r.CrowObject.bytes(), "0000");
    EXPECT_EQ(r.WorkMode, 0);
    EXPECT_EQ(r.InputTime, 3);
    EXPECT_EQ(r.OutputTime, 12);
    EXPECT_TRUE(r.SirenOn);
    // All 40 phone entries start empty and carry the placeholder names NAME1 to NAME40.
    for (int n = 1; n <= 40; ++n) {
        EXPECT_TRUE(r.isPhoneEmpty(n, 40));
        EXPECT_EQ(r.Phones[std::size_t(n - 1)].Name, "NAME" + QByteArray::number(n));
    }
}

TEST(SeriesResetProject, InputsOneToFour)
{
    TProjectInfo r;
    ResetProject(r, Ed());
    // Zone types expected for inputs 1 to 4, indexed by n - 1.
    const int zoneTypes[] = {2, 0, 2, 1};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const InputRecord& in = r.input(n);
        EXPECT_EQ(in.Number, n);
        EXPECT_FALSE(in.Enabled);
        EXPECT_EQ(in.ReportKinds, 0);
        EXPECT_EQ(in.SignalType, 0);
        EXPECT_EQ(in.ResponseTime, 4);
        EXPECT_EQ(in.RestoreTime, 4);
        EXPECT_EQ(in.LockoutTime, 4);
        // The default texts are the base text with the input number appended, so input 3's texts
        // end in "3".
        EXPECT_EQ(in.EventText, cp1251(QStringLiteral("Тревога вход ") + QString::number(n)));
        EXPECT_EQ(in.RestoreText, cp1251(QStringLiteral("Восст. вход ") + QString::number(n)));
        EXPECT_EQ(in.ContactId.EventCode.bytes(), "130");
        EXPECT_EQ(in.ContactId.Zone.bytes(), "00" + QByteArray::number(n));
        EXPECT_EQ(in.ContactId.Partition.bytes(), "00");
        EXPECT_EQ(in.ZoneType, zoneTypes[n - 1]);
        EXPECT_EQ(in.SwingerCount, 5);
        EXPECT_EQ(in.CyrillicSms, 0);
        EXPECT_TRUE(in.Clip.Res1On);
    }
}

TEST(SeriesResetProject, ArmingRecord)
{
    TProjectInfo r;
    ResetProject(r, Ed());
    // kArmingRecord reaches the fifth input record. The reset fills it unlike inputs 1 to 4: it is
    // enabled, its CLIP settings are default, its priorities are reordered and its Cyrillic SMS
    // flag is set.
    const InputRecord& a = r.input(kArmingRecord);
    EXPECT_EQ(a.Number, 5);
    EXPECT_FALSE(a.UsedAsOutput);
    EXPECT_TRUE(a.Enabled);
    EXPECT_EQ(a.ReportKinds, 0);
    EXPECT_EQ(a.SignalType, 0);
    // Only the sum of the three times is checked here, not each time on its own.
    EXPECT_EQ(a.ResponseTime + a.RestoreTime + a.LockoutTime, 12);
    EXPECT_EQ(a.EventText, QByteArray("\xCF\xEE\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0")); // "Постановка"
    EXPECT_EQ(a.RestoreText, QByteArray("\xD1\xED\xFF\xF2\xE8\xE5"));             // "Снятие"
    // The arming record's CLIP settings must equal a default-constructed ClipSettings, whereas
    // inputs 1 to 4 have Res1On set.
    EXPECT_EQ(a.Clip, ClipSettings{});
    EXPECT_EQ(a.DataPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(a.ContactId.EventCode.bytes() + a.ContactId.Zone.bytes() + a.ContactId.Partition.bytes(), "40100000");
    EXPECT_EQ(a.DataMode, 1);
    EXPECT_EQ(a.ClipMode, 1);
    EXPECT_EQ(a.SwingerCount, 5);
    EXPECT_EQ(a.Priorities, (std::array<quint8, 4>{2, 1, 3, 4}));
    EXPECT_EQ(a.CyrillicSms, 1);
}

TEST(SeriesResetProject, InputTextsFollowTheTextTableInForce)
{
    // A text table of 538 slots in which only the two input SMS slots are filled. The reset builds
    // the input texts from those slots instead of the built-in defaults, so input 3 gets the short
    // prefix followed by 3.
    TLanguageText texts(538);
    texts.set(kSlotInputAlarmSms, QStringLiteral("Тр. "));
    texts.set(kSlotInputRestoreSms, QStringLiteral("Вс. "));
    TProjectInfo r;
    ResetProject(r, Ed(), texts);
    EXPECT_EQ(r.input(3).EventText, cp1251(QStringLiteral("Тр. 3")));
    EXPECT_EQ(r.input(3).RestoreText, cp1251(QStringLiteral("Вс. 3")));
}

// Changes several fields of the arming record, input 2 and the shared part. It then checks that
// resetProject leaves none of them behind, by comparing against a new Project of the same edition.
TEST(SeriesResetProject, NewKeepsNothingOfTheOpenedProject)
{
    Project p(Ed());
    InputRecord& a = p.Info.input(kArmingRecord);
    a.ZoneType = 3;
    a.SmsPhones = {1, 2, 3};
    a.AlarmPhones = {4, 5, 6};
    a.OutputsUsed = {true, true, true};
    p.Info.input(2).CyrillicSms = 1;
    p.Info.CrowSmsOn = true;
    p.resetProject();
    Project fresh(Ed());
    EXPECT_EQ(p.Info, fresh.Info);
}

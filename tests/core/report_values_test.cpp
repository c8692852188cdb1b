/*
 * Tests the text values that a printed report takes from a project by variable name. The fixture
 * resets a record, fills in the default texts and points a ReportContext at them. BaseReportValue
 * covers the general and phone values, and InputReportValue covers the values of single inputs. An
 * unknown name gives an empty string from the first and a single space from the second.
 */
#include "core/edition.h"
#include "core/report_values.h"

#include <gtest/gtest.h>

namespace {

struct ReportFixture : ::testing::Test {
    const Edition& e = MultilingualEdition();
    TProjectInfo info;
    TDopPrintInfo print;
    TLanguageText texts;
    // Holds only pointers to the members above, so it is valid for as long as the fixture lives.
    ReportContext ctx;

    void SetUp() override
    {
        ResetProject(info, e);
        SetDefaultTexts(texts, e);
        ctx.info = &info;
        ctx.printInfo = &print;
        ctx.texts = &texts;
        ctx.edition = &e;
    }
    QString base(const char* name) const { return BaseReportValue(QString::fromLatin1(name), ctx); }
};

} // namespace

TEST_F(ReportFixture, BaseValuesOfADefaultProject)
{
    // A run of 54 underscores stands for a blank line, and several fields show it while they are
    // empty.
    const QString line54(54, u'_');
    const struct {
        const char* name;
        QString value;
    } rows[] = {
        {"SIMPHONECAP", "Phone of SIM Card"},
        {"simphonevar", line54}, // names are compared upper-cased
        {"SIMREGNVAL", line54},
        {"PSUPPLY", "Power supply : Power unit"},
        {"DSP_VAR", "For official use"},
        {"LISTNUM", "2/2"},
        {"FVERSION", "Firmware version : ___________"},
        {"BCAPTION", "Device Profile of\rTARVelon 373"},
        {"PINCODE", "8157"},
        {"TRVMODEL", "The general adjustments of the device TARVELON 375"},
        {"SERIAL", "Serial Number : "},
        {"COMMENT", "Comment : "},
        {"BASECOM", line54 + "\r" + line54 + "\r" + line54 + "\r" + line54},
        {"INNUMBER", "Input 1"},
        {"INCON", "Turning off"},
        {"BASECAPPIN", "Pin Code of  SIM Card : "},
        {"BASECAPPHON", "Phone numbers "},
        {"PHONE", "Not Present"},
        {"PHLINE", "1"},
        {"SMSCENTPH", "Not Present"},
        {"PHSTATUS", "Free"},
        {"NOSUCHVARIABLE", ""},
    };
    // Each row is checked on its own, so a wrong value names its variable.
    for (const auto& r : rows)
        EXPECT_EQ(base(r.name), r.value) << r.name;
}

TEST_F(ReportFixture, BaseValuesFollowTheRecord)
{
    info.input(1).Enabled = true;
    info.input(3).Enabled = true;
    // Enabling inputs 1 and 3 changes LISTNUM from 2/2 to 2/4.
    EXPECT_EQ(base("LISTNUM"), "2/4");
    // inputRow counts from zero, so row 2 shows as Input 3, which is enabled above.
    ctx.inputRow = 2;
    EXPECT_EQ(base("INNUMBER"), "Input 3");
    EXPECT_EQ(base("INCON"), "Turning on");

    // A SIM phone made only of spaces counts as blank and gives the underscore line.
    print.SimPhone = "   ";
    EXPECT_EQ(base("SIMPHONEVAR"), QString(54, u'_'));
    print.SimPhone = "+37060000000";
    EXPECT_EQ(base("SIMPHONEVAR"), "+37060000000");

    // Kind 2 shows OtherText, or an underscore blank while that is empty; kind 7 has no text and
    // leaves only the caption.
    print.PowerSupply.Kind = 2;
    EXPECT_EQ(base("PSUPPLY"), "Power supply : _____________");
    print.PowerSupply.OtherText = "Solar";
    EXPECT_EQ(base("PSUPPLY"), "Power supply : Solar");
    print.PowerSupply.Kind = 1;
    EXPECT_EQ(base("PSUPPLY"), "Power supply : Accumulator");
    print.PowerSupply.Kind = 7;
    EXPECT_EQ(base("PSUPPLY"), "Power supply : ");

    print.FirmwareVersion = "3470 v7";
    EXPECT_EQ(base("FVERSION"), "Firmware version : 3470 v7");
    ctx.deviceName = "TARVelon 3470";
    EXPECT_EQ(base("BCAPTION"), "Device Profile of\rTARVelon 3470");

    info.Phones[4].Empty = 0;
    info.Phones[4].Number = "+4412345";
    ctx.phoneRow = 4;
    EXPECT_EQ(base("PHONE"), "+4412345");
    EXPECT_EQ(base("PHLINE"), "5");
    info.SmsCentre = "+4400000";
    EXPECT_EQ(base("SMSCENTPH"), "+4400000");
}

TEST_F(ReportFixture, InputReportValues)
{
    info.input(2).Enabled = true;
    info.input(4).Enabled = true;
    info.input(4).SignalType = 0;
    info.input(4).ResponseTime = 11;
    info.input(4).RestoreTime = 2;
    info.input(4).LockoutTime = 255;
    EXPECT_EQ(InputReportValue(4, "CAPINPUT", ctx), "Input 4");
    EXPECT_EQ(InputReportValue(9, "CAPINPUT", ctx), "Test field ");
    EXPECT_EQ(InputReportValue(4, "LISTNUM", ctx), "4/4");
    EXPECT_EQ(InputReportValue(1, "LISTNUM", ctx), "3/4");
    EXPECT_EQ(InputReportValue(4, "REACTION", ctx), "Normal closed contact, activation is contact opens");
    EXPECT_EQ(InputReportValue(1, "REACTION", ctx), "Normal opened contact, activation is contact closes");
    // Times count half seconds and print with a decimal comma: 11 gives 5,5, 2 gives 1,0 and 255
    // gives 127,5.
    EXPECT_EQ(InputReportValue(4, "TIMERESPON", ctx), "5,5 second");
    EXPECT_EQ(InputReportValue(4, "TIMERESTOR", ctx), "1,0 second");
    EXPECT_EQ(InputReportValue(4, "TIMELOCKOUT", ctx), "127,5 second");
    // Input numbers 8 and 9 get their own captions for the same name, and 9 does for CAPINPUT too.
    EXPECT_EQ(InputReportValue(8, "INPSCAPT3", ctx), "Lockout Time");
    EXPECT_EQ(InputReportValue(9, "INPSCAPT3", ctx), "Test period : ");
    // Inputs the edition does not have give blanks; so do unknown names and reports.
    for (const char* name : {"REACTION", "TIMERESPON", "TIMERESTOR", "TIMELOCKOUT"})
        for (int n = 5; n <= 9; ++n)
            EXPECT_EQ(InputReportValue(n, name, ctx), " ") << name << n;
    EXPECT_EQ(InputReportValue(1, "capinput", ctx), " "); // exact letter case
    // Numbers 0 and 10 fall outside 1 to 9 and give a blank.
    EXPECT_EQ(InputReportValue(0, "CAPINPUT", ctx), " ");
    EXPECT_EQ(InputReportValue(10, "CAPINPUT", ctx), " ");
}

/*
 * Tests the device page builders directly, without widgets. Each Build…Page function takes a
 * record and the default texts and returns a plain state value that is compared field by field.
 * The CROW and SMS centre builders also repair the record in place, so the tests check both the
 * state and the record afterwards. A second build on the repaired record is checked to equal the
 * first. The print information sheet is checked as golden line lists through ExpectLines.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/device_pages.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds the default multilingual texts once, in a function-local static, and every test shares
// the same instance by reference.
const TLanguageText& Texts()
{
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, MultilingualEdition());
        return x;
    }();
    return t;
}

const TLanguageMenu& Menu()
{
    static const TLanguageMenu m = [] {
        TLanguageMenu x;
        SetDefaultMenuTexts(x, MultilingualEdition());
        return x;
    }();
    return m;
}

// Marks the listed entries used and prefixes their numbers with "55". For example, {3, 7} yields
// the items "553" and "557".
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "55");
}

// Compares the sizes, then each line up to the shorter count, so a length mismatch still reports
// the differing lines with 1-based line numbers.
void ExpectLines(const QStringList& got, const QStringList& want)
{
    EXPECT_EQ(got.size(), want.size());
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
}

// ---- CROW Adapter ----

TEST(CrowPage, EmptyPhoneBookClearsReferencesAndOffersNotPresentOnly)
{
    // With no used entry, every reference is cleared to 0 and phones 2 and 3 are switched off.
    // Each combo offers only "Not Present", the choice list is empty and the mode panel is
    // disabled.
    TProjectInfo p = Record({});
    p.CrowPhones = {3, 4, 5};
    p.CrowPhone2On = true;
    p.CrowPhone3On = true;
    const CrowPageState s = BuildCrowPage(p, Texts(), Ed());
    EXPECT_EQ(s.combos[0].items, QStringList{"Not Present"});
    EXPECT_EQ(s.combos[0].selected, 0);
    EXPECT_EQ(s.combos[1].items, QStringList{"Not Present"});
    EXPECT_EQ(s.combos[1].selected, 0);
    EXPECT_EQ(s.combos[2].selected, 0);
    EXPECT_TRUE(s.choices.isEmpty());
    EXPECT_EQ(p.CrowPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_FALSE(p.CrowPhone2On);
    EXPECT_FALSE(p.CrowPhone3On);
    EXPECT_FALSE(s.modePanelEnabled);
}

TEST(CrowPage, FirstReferenceNotInListBecomesFirstUsedEntry)
{
    // Reference 5 is unused, so it becomes the first used entry, 3. Combo 0 has no "Not Present"
    // item, while combo 1 puts it ahead of the entries.
    TProjectInfo p = Record({3, 7});
    p.CrowPhones = {5, 0, 0};
    const CrowPageState s = BuildCrowPage(p, Texts(), Ed());
    EXPECT_EQ(s.combos[0].items, (QStringList{"553", "557"}));
    EXPECT_EQ(s.combos[0].selected, 0);
    EXPECT_EQ(p.CrowPhones[0], 3);
    EXPECT_EQ(s.choices.entries(), (std::vector<PhoneRef>{3, 7}));
    EXPECT_EQ(s.combos[1].items, (QStringList{"Not Present", "553", "557"}));
}

TEST(CrowPage, SwitchedOffSecondPhoneShowsNotPresentAndKeepsItsReference)
{
    // Combo 0 selects 1 because 7 is the second of {553, 557}. Phone 2 is off, so it shows "Not
    // Present" but keeps reference 7. Combo 2 selects 1 for entry 3, which follows "Not Present".
    // The mode panel is enabled because phone 3 is on.
    TProjectInfo p = Record({3, 7});
    p.CrowPhones = {7, 7, 3};
    p.CrowPhone2On = false;
    p.CrowPhone3On = true;
    const CrowPageState s = BuildCrowPage(p, Texts(), Ed());
    EXPECT_EQ(s.combos[0].selected, 1);
    EXPECT_EQ(s.combos[1].selected, 0);
    EXPECT_EQ(p.CrowPhones[1], 7);
    EXPECT_EQ(s.combos[2].selected, 1);
    EXPECT_TRUE(s.modePanelEnabled);
}

TEST(CrowPage, UsedLaterPhoneOfEmptiedEntryIsSwitchedOffAndShowingTwiceIsStable)
{
    TProjectInfo p = Record({3, 7});
    p.CrowPhones = {3, 9, 200}; // 9 empty, 200 outside the book
    p.CrowPhone2On = true;
    p.CrowPhone3On = true;
    p.CrowObject.assign("12AB");
    // References 9 and 200 are both cleared and their switches turned off, leaving the mode panel
    // disabled. The object "12AB" is split into four one-character strings. Building again must
    // return the same state and leave the record untouched.
    const CrowPageState s = BuildCrowPage(p, Texts(), Ed());
    EXPECT_EQ(p.CrowPhones, (std::array<PhoneRef, 3>{3, 0, 0}));
    EXPECT_FALSE(p.CrowPhone2On);
    EXPECT_FALSE(p.CrowPhone3On);
    EXPECT_FALSE(s.modePanelEnabled);
    EXPECT_EQ(s.object, (std::array<QString, 4>{"1", "2", "A", "B"}));
    const TProjectInfo once = p;
    EXPECT_EQ(BuildCrowPage(p, Texts(), Ed()), s);
    EXPECT_EQ(p, once);
}

TEST(CrowPage, Captions)
{
    TProjectInfo p = Record({});
    const CrowPageState s = BuildCrowPage(p, Texts(), Ed());
    EXPECT_EQ(s.title, "Settings for CROW Adapter");
    EXPECT_EQ(s.phoneCaptions[2], "User Phone #3");
    EXPECT_EQ(s.fieldCaptions[3], "Partition");
    EXPECT_EQ(s.modeCaption, "Mode");
}

// ---- working mode, PIN, SMS centre ----

TEST(CPanelModePage, StatesFromRecord)
{
    TProjectInfo p = Record({});
    // The default record gives mode 0, times 3 and 12, and the siren on for 1 minute 30 seconds.
    CPanelModePageState s = BuildCPanelModePage(p, Texts(), Menu());
    EXPECT_EQ(s.checkedMode, 0);
    EXPECT_EQ(s.inputTime, 3);
    EXPECT_EQ(s.outputTime, 12);
    EXPECT_TRUE(s.sirenOn);
    EXPECT_FALSE(s.sirenGrey);
    EXPECT_EQ(s.sirenMinutes, 1);
    EXPECT_EQ(s.sirenSeconds, 30);
    EXPECT_EQ(s.captions.ownMode, "- TARVelon Mode");
    EXPECT_EQ(s.captions.panelGroup, "  Additional parameters of Control Panel  ");
    EXPECT_EQ(s.captions.seconds, "Secondes:  ");
    EXPECT_EQ(s.captions.sirenEnable, "Enable");

    // WorkMode 7 matches no button, so checkedMode is -1. With the siren off it is greyed out, and
    // InputTime 0 is shown as 1.
    p.WorkMode = 7;
    p.SirenOn = false;
    p.InputTime = 0;
    s = BuildCPanelModePage(p, Texts(), Menu());
    EXPECT_EQ(s.checkedMode, -1);
    EXPECT_TRUE(s.sirenGrey);
    EXPECT_EQ(s.inputTime, 1);
}

TEST(PinPage, ShowsTheFourCharacters)
{
    TProjectInfo p = Record({});
    const PinPageState s = BuildPinPage(p, Texts(), Ed());
    EXPECT_EQ(s.pin, "8157");
    EXPECT_EQ(s.title, "PIN code ");
    EXPECT_EQ(s.caption, "PIN Code current SIM Card");
}

TEST(SmsCentrePage, NumberIsCleanedOnceAsAnExplicitRepair)
{
    TProjectInfo p = Record({});
    // "+7+9-1 1" becomes "+7911": the later plus, the dash and the space are dropped, and the
    // record is rewritten. A second build returns the same state. A record holding "x" is left
    // unchanged.
    p.SmsCentre = "+7+9-1 1";
    SmsCentrePageState s = BuildSmsCentrePage(p, Texts(), Ed());
    EXPECT_EQ(s.number, "+7911");
    EXPECT_EQ(p.SmsCentre, QByteArray("+7911"));
    EXPECT_EQ(BuildSmsCentrePage(p, Texts(), Ed()), s);
    p.SmsCentre = "x";
    s = BuildSmsCentrePage(p, Texts(), Ed());
    EXPECT_EQ(p.SmsCentre, QByteArray("x"));
}

// ---- print information ----

TEST(PrintInfoPages, FieldsAndPowerSupply)
{
    TDopPrintInfo info;
    info.SerialNo = "SN-1";
    info.Comment = "ab\rcd\r";
    info.PowerSupply.Kind = 2;
    info.PowerSupply.OtherText = "Solar";
    EXPECT_EQ(BuildSerialNumberPage(info, Texts(), Ed()),
              (PrintFieldPageState{"Serial Number of Device", "Serial number", "SN-1"}));
    // The comment gives the same two lines with or without a trailing '\r'.
    EXPECT_EQ(BuildCommentPage(info, Texts(), Ed()).lines, (QStringList{"ab", "cd"}));
    info.Comment = "ab\rcd";
    EXPECT_EQ(BuildCommentPage(info, Texts(), Ed()).lines, (QStringList{"ab", "cd"}));

    // Kind 2 checks button 2 and enables the other-text field. Kind 1 disables it and leaves
    // otherText empty. Kind 9 matches no button and gives -1.
    PowerSupplyPageState ps = BuildPowerSupplyPage(info, Texts(), Ed());
    EXPECT_EQ(ps.checkedButton, 2);
    EXPECT_TRUE(ps.otherEnabled);
    EXPECT_EQ(ps.otherText, "Solar");
    info.PowerSupply.Kind = 1;
    ps = BuildPowerSupplyPage(info, Texts(), Ed());
    EXPECT_EQ(ps.checkedButton, 1);
    EXPECT_FALSE(ps.otherEnabled);
    EXPECT_TRUE(ps.otherText.isEmpty());
    info.PowerSupply.Kind = 9;
    EXPECT_EQ(BuildPowerSupplyPage(info, Texts(), Ed()).checkedButton, -1);
}

TEST(PrintInfoSheet, EmptyInformationGolden)
{
    TDopPrintInfo info;
    // An empty field prints as a four-space indent plus 31 underscores. The firmware field uses 15
    // underscores, and an empty power supply prints "Power unit".
    const QString u31 = QStringLiteral("    ") + QString(31, u'_');
    ExpectLines(PrintInfoSheetLines(info, Texts(), Ed()),
                {
                    "/nx/pm/ac/cb/z6/sb Additional Print Information",
                    "/d3",
                    "/sb/z4 Serial Number of Device : ",
                    "/d3",
                    u31,
                    "/d5",
                    "/sb/z4 Firmware Vesion : ",
                    "/d3",
                    "    _______________",
                    "/d5",
                    "/sb/z4 Power Supply : ",
                    "/d3",
                    "    Power unit",
                    "/d5",
                    "/sb/z4 SIM Phone : ",
                    "/d3",
                    u31,
                    "/d5",
                    "/sb/z4 Registration Number of SIM Card : ",
                    "/d3",
                    u31,
                    "/d5",
                    "/sb/z4 Comments : ",
                    "/d3",
                    "/d5",
                });
}

TEST(PrintInfoSheet, FilledInformationGolden)
{
    TDopPrintInfo info;
    // Each '/' in a value is doubled, so "A/1" prints as "A//1". Kind 2 with no OtherText prints
    // 13 underscores. The SIM phone and registration number lines are not indented, while each
    // comment line is.
    info.SerialNo = "A/1";
    info.FirmwareVersion = "5.2.1";
    info.PowerSupply.Kind = 2;
    info.SimPhone = "+3801";
    info.SimRegNo = "R7";
    info.Comment = "first\rsecond/x\rtail";
    ExpectLines(PrintInfoSheetLines(info, Texts(), Ed()),
                {
                    "/nx/pm/ac/cb/z6/sb Additional Print Information",
                    "/d3",
                    "/sb/z4 Serial Number of Device : ",
                    "/d3",
                    "    A//1",
                    "/d5",
                    "/sb/z4 Firmware Vesion : ",
                    "/d3",
                    "    5.2.1",
                    "/d5",
                    "/sb/z4 Power Supply : ",
                    "/d3",
                    "    _____________",
                    "/d5",
                    "/sb/z4 SIM Phone : ",
                    "/d3",
                    "+3801",
                    "/d5",
                    "/sb/z4 Registration Number of SIM Card : ",
                    "/d3",
                    "R7",
                    "/d5",
                    "/sb/z4 Comments : ",
                    "/d3",
                    "    first",
                    "    second//x",
                    "    tail",
                    "/d5",
                });
    // The filled sheet has 28 lines; an unknown Kind drops only the power supply value line,
    // leaving 27.
    info.PowerSupply.Kind = 5; // no line for an unknown kind
    EXPECT_EQ(PrintInfoSheetLines(info, Texts(), Ed()).size(), 27);
}

} // namespace

// Built-in text tables: slot counts, keys, keyless slots and exact texts.
#include "core/edition.h"
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Every test reads tables and sizes through this one edition, so slot counts, keys and edition
// fields all come from the same source.
const Edition& ed() { return MultilingualEdition(); }

// Fills a new TLanguageText on each call, so a test can change its copy and still compare it with
// an untouched one, as the restore test does.
TLanguageText defaultTexts()
{
    TLanguageText t;
    SetDefaultTexts(t, ed());
    return t;
}

// Same as defaultTexts, but for the menu table.
TLanguageMenu defaultMenu()
{
    TLanguageMenu m;
    SetDefaultMenuTexts(m, ed());
    return m;
}

} // namespace

// Both resource tables must parse, and the error text is printed if they do not. The edition's
// declared sizes must match the parsed tables and the filled language tables: 506 text slots and
// 105 menu slots.
TEST(BuiltinTexts, TableFilesLoadWithEditionSizes)
{
    const BuiltinTextTable& texts = BuiltinTextTableOf(ed());
    const BuiltinTextTable& menu = BuiltinMenuTableOf(ed());
    ASSERT_TRUE(texts.isValid()) << texts.error.toStdString();
    ASSERT_TRUE(menu.isValid()) << menu.error.toStdString();
    EXPECT_EQ(texts.size(), ed().textTableSize);
    EXPECT_EQ(texts.size(), 506);
    EXPECT_EQ(menu.size(), ed().menuTableSize);
    EXPECT_EQ(menu.size(), 105);

    const TLanguageText t = defaultTexts();
    const TLanguageMenu m = defaultMenu();
    EXPECT_EQ(t.size(), 506);
    EXPECT_EQ(m.size(), 105);
}

// Slots 197..200 and 501 have no key. Every other slot has a distinct key, and slotOf maps that
// key back to the same slot.
TEST(BuiltinTexts, KeylessSlotsAndUniqueKeys)
{
    const TLanguageText t = defaultTexts();
    QSet<QString> seen;
    int keyed = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QString k = t.key(i);
        // The five keyless slots, checked one by one.
        const bool keyless = (i >= 197 && i <= 200) || i == 501;
        EXPECT_EQ(k.isEmpty(), keyless) << "slot " << i;
        if (k.isEmpty())
            continue;
        ++keyed;
        EXPECT_FALSE(seen.contains(k)) << k.toStdString();
        seen.insert(k);
        EXPECT_EQ(t.slotOf(k), i);
    }
    // 506 slots minus the 5 keyless ones gives 501.
    EXPECT_EQ(keyed, 501);
    for (int i = 197; i <= 200; ++i)
        EXPECT_TRUE(t[i].isEmpty()) << i;
    // Slot 501 has no key but still holds a text, which can only be reached by index.
    EXPECT_EQ(t[501], QStringLiteral("Phone Number SMS Centre is empty.\n\rAre you sure writing Phone Number?"));

    // every other slot has a text
    for (int i = 0; i < t.size(); ++i) {
        // Only 197..200 are exempt here, because slot 501 carries the text checked above.
        if (!(i >= 197 && i <= 200)) {
            EXPECT_FALSE(t[i].isEmpty()) << i;
        }
    }
}

// Lookup by slot, by key through key() and by t() must agree. Trailing blanks, spelling and escape
// characters are compared exactly as stored.
TEST(BuiltinTexts, ExactTexts)
{
    const TLanguageText t = defaultTexts();
    struct Case {
        int slot;
        const char* key;
        QString text;
    };
    const Case cases[] = {
        {0, "MESSAGE_MEGA_CAPTION_INFO", QStringLiteral("Information")},
        {3, "TREEINFO", QStringLiteral("Settings")},
        {4, "TREEINPUT", QStringLiteral("Input ")},
        {5, "TREEOUTPUT", QStringLiteral("Exit ")},
        {8, "TREESIGNAL", QStringLiteral("Input signal ")},
        {46, "TREEWORK_MODE", QStringLiteral("Working Mode ")},
        {47, "REP_ALL_CAP", QStringLiteral("Device settings")},
        {56, "REP_TLOCKOUT", QStringLiteral("Lockout     : %s second")},
        {59, "REP_TESTPER", QStringLiteral("Period of sending Test Message   : %s Days %s Hours %s Minut")},
        {125, "CAPTIONPAGEDATASET", QStringLiteral("DATA  format settings %s")},
        {128, "CAPTIONPAGECIDSET", QStringLiteral("CID & DATA format settings %s")},
        {180, "U3_PHONE", QStringLiteral("Pnone ")},
        {189, "MESSAGE_NOT_FIND_F", QStringLiteral("File %s\r\nNot found.")},
        {193, "MESSAGE_OVERRIDE_FILE2", QStringLiteral(" exist.\n\r Override this File?")},
        {195, "MESSAGE_SAVE_FILE2", QStringLiteral(" ?")},
        {201, "MESSAGE_PRN_NOT_IN_SER",
         QStringLiteral("Serial Number is not presented.\r\n Enter Serial Number before printing")},
        {206, "REP_BASE_CAPTION", QStringLiteral("Device Profile of\r")},
        {215, "REP_BASE_PIN_CAP", QStringLiteral("Pin Code of  SIM Card : ")},
        {257, "REP_PRTSHOUR1", QStringLiteral("1 Hour")},
        {258, "REP_PRTSHOUR2", QStringLiteral("2 Hours")},
        {280, "REP_PRTSDAY0", QStringLiteral("0 Day")},
        {281, "REP_PRTSDAY1", QStringLiteral("1 Day ")},
        {310, "REP_PRTSDAY30", QStringLiteral("30 Days(4 Weeks 2 Days)")},
        {311, "REP_PRTSMIN", QStringLiteral("Minut")},
        {317, "REP_PRTSMIN5", QStringLiteral("50 Minut")},
        {318, "STATUSHEADER_1", QStringLiteral("CPU Port: ")},
        {371, "LIST_CAPT_ENPOSTAN", QStringLiteral("Confirmation of Arm")},
        {436, "F4_OPT_L3_C_VAR4", QStringLiteral("XON\\XOFF")},
        {460, "F_PLReadDataCaption", QStringLiteral("Read Data from Modem")},
        {464, "F_PLQMessFindModem", QStringLiteral("Not conected modem or Error COM Port\n\rFind Modem ?")},
        {505, "F_PLPcessProgress", QStringLiteral("Process Progress")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.key(c.slot), QString::fromLatin1(c.key)) << c.slot;
        EXPECT_EQ(t[c.slot], c.text) << c.key;
        EXPECT_EQ(t.t(c.key), c.text) << c.key;
    }
    // the count-picked texts sit where the summaries look for them
    for (int h = 0; h <= 23; ++h)
        EXPECT_EQ(t.key(256 + h), QStringLiteral("REP_PRTSHOUR%1").arg(h));
    // Hour keys fill 256..279, so the day keys follow straight on at 280..310. For example,
    // REP_PRTSDAY30 sits at 280 + 30 = 310.
    for (int d = 0; d <= 30; ++d)
        EXPECT_EQ(t.key(280 + d), QStringLiteral("REP_PRTSDAY%1").arg(d));
    // Minute keys sit at 312..317, leaving slot 311 for the plain REP_PRTSMIN.
    for (int m = 0; m <= 5; ++m)
        EXPECT_EQ(t.key(312 + m), QStringLiteral("REP_PRTSMIN%1").arg(m));
}

// Slots 0..12, 18..22 and 27 have keys ending in exactly one blank. No menu key is empty, and none
// ends in two blanks.
TEST(BuiltinTexts, MenuKeysAndTexts)
{
    const TLanguageMenu m = defaultMenu();
    // keys that end with one blank
    for (int i = 0; i < m.size(); ++i) {
        const bool blank = (i <= 12) || (i >= 18 && i <= 22) || i == 27;
        EXPECT_EQ(m.key(i).endsWith(u' '), blank) << i;
        EXPECT_FALSE(m.key(i).isEmpty()) << i;
        EXPECT_FALSE(m.key(i).endsWith(QStringLiteral("  "))) << i;
    }
    EXPECT_EQ(m.key(6), QStringLiteral("LM_EDIT__ "));
    EXPECT_EQ(m[6], QStringLiteral("Edit"));
    EXPECT_EQ(m.t("LM_EDIT__ "), QStringLiteral("Edit"));
    // t() finds a key even when the trailing blank of the stored key is left off.
    EXPECT_EQ(m.t("LM_EDIT__"), QStringLiteral("Edit")); // without the blank still found
    EXPECT_EQ(m[9], QStringLiteral("Cu&t"));
    EXPECT_EQ(m[18], QStringLiteral("Save &As ..."));
    EXPECT_EQ(m.t("LM_FILE__"), QStringLiteral("File"));
    EXPECT_EQ(m[27], QStringLiteral("Tools"));
    EXPECT_EQ(m[77], QStringLiteral("Enable"));
    // Menu slots 78..93 have empty default texts.
    for (int i = 78; i <= 93; ++i)
        EXPECT_TRUE(m[i].isEmpty()) << i;
    EXPECT_EQ(m[94], QStringLiteral("Work only with TARVelon 1680"));
    EXPECT_EQ(m.key(104), QStringLiteral("SUB3_UNBLOCKING_ALL"));
    EXPECT_EQ(m[104], QStringLiteral("Unblocking All"));
}

// Every keyed text becomes "x" and every menu text becomes "y". Running the default setters again
// must give back the exact defaults. This includes menu slot 80, so the setters also write empty
// defaults over changed texts.
TEST(BuiltinTexts, DefaultsRestoreAfterChangesAndLeaveKeylessEmpty)
{
    TLanguageText t = defaultTexts();
    TLanguageMenu m = defaultMenu();
    for (int i = 0; i < t.size(); ++i) {
        if (!t.key(i).isEmpty())
            t.set(i, QStringLiteral("x"));
    }
    for (int i = 0; i < m.size(); ++i)
        m.set(i, QStringLiteral("y"));
    SetDefaultTexts(t, ed());
    SetDefaultMenuTexts(m, ed());
    EXPECT_EQ(t, defaultTexts());
    EXPECT_EQ(t.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_TRUE(m[80].isEmpty());
    EXPECT_EQ(m.t("SUB2_CUT"), QStringLiteral("Cut"));
    for (int i = 197; i <= 200; ++i)
        EXPECT_TRUE(t[i].isEmpty());
}

// A new menu has no slots, and t() gives an empty text for a key it cannot find. EnsureMenuKeys
// only sizes the table and assigns keys, so texts stay empty while LM_FILE__ resolves to slot 13.
TEST(BuiltinTexts, EmptyTableBeforeFirstFill)
{
    TLanguageMenu m;
    EXPECT_EQ(m.size(), 0);
    EXPECT_TRUE(m.t("LM_FILE__").isEmpty());
    EnsureMenuKeys(m, ed());
    EXPECT_EQ(m.size(), 105);
    EXPECT_TRUE(m.t("LM_FILE__").isEmpty());
    EXPECT_EQ(m.slotOf(QStringLiteral("LM_FILE__")), 13);
}

// Each line holds a slot number, a tab, a key, a tab and a text. Slots must count up from 0 by
// one. A line with only a slot number is valid, but a line with two fields is not. '#' comments,
// blank lines and CRLF endings are skipped, and an invalid table reports size 0.
TEST(BuiltinTexts, ParserRejectsDamagedTables)
{
    struct Case {
        const char* data;
        bool valid;
        int size;
    };
    const Case cases[] = {
        {"0\tA\ta\n1\n2\t\tb\\r\\n\n", true, 3},
        {"# comment\r\n0\tA\tx\r\n\r\n", true, 1},
        {"1\tA\ta\n", false, 0},          // slot out of order
        {"0\tA\n", false, 0},             // two fields
        {"0\tA\tbad\\q\n", false, 0},     // unknown escape
        {"0\tA\tend\\\n", false, 0},      // dangling escape
        {"x\tA\ta\n", false, 0},          // no slot number
        {"", false, 0},                   // nothing
    };
    for (const Case& c : cases) {
        const BuiltinTextTable t = ParseBuiltinTextTable(QByteArray(c.data));
        EXPECT_EQ(t.isValid(), c.valid) << c.data;
        EXPECT_EQ(t.size(), c.size) << c.data;
    }
    // In the source, "\\\\" becomes two backslashes in the data, and these decode to a single
    // backslash.
    const BuiltinTextTable t = ParseBuiltinTextTable("0\tA\ta\n1\n2\t\tb\\r\\n\\\\\n");
    EXPECT_FALSE(t.entries[1].hasText);
    EXPECT_TRUE(t.entries[2].hasText);
    EXPECT_TRUE(t.entries[2].key.isEmpty());
    EXPECT_EQ(t.entries[2].text, QStringLiteral("b\r\n\\"));
    // A missing resource path gives an invalid table rather than an exception.
    EXPECT_FALSE(BuiltinTexts(QStringLiteral(":/texts/no_such_table.tsv")).isValid());
}

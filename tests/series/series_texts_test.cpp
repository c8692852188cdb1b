// The series text tables: sizes per edition, keys, built-in texts by key and
// by slot, the fixed slots, and the slot correspondence between editions.
#include "core/edition.h"
#include "core/text_table.h"
#include "series/series_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// The tests read the resource name, textTableSize and menuTableSize back from the edition that
// UseSeriesTextTables fills in. The id and code page are set before that call.
Edition editionOf(SeriesTextSet set)
{
    Edition e;
    e.id = QStringLiteral("series-texts-test");
    e.codePage = QByteArrayLiteral("windows-1251");
    UseSeriesTextTables(e, set);
    return e;
}

// Fills a text table with the built-in texts of the given edition, sized by SetDefaultTexts.
TLanguageText defaultTexts(const Edition& e)
{
    TLanguageText t;
    SetDefaultTexts(t, e);
    return t;
}

// Fills a menu table with the built-in menu texts of the given edition.
TLanguageMenu defaultMenu(const Edition& e)
{
    TLanguageMenu m;
    SetDefaultMenuTexts(m, e);
    return m;
}

// Counts only slots that have a key, so keyless slots are left out. For example, Series72 has 538
// slots and 516 keys, which leaves 22 keyless slots. This is the size of SeriesFixedSlots checked
// below.
int keyCount(const TextTable& t)
{
    int n = 0;
    for (const QString& k : t.keys())
        n += k.isEmpty() ? 0 : 1;
    return n;
}

} // namespace

// For each edition, the built-in tables must load and the sizes must agree three ways: the table
// itself, the edition's recorded size, and the filled TLanguageText. The menu table has 105 slots
// in every edition, but Series82 has 104 menu keys because its slot 94 is blank.
TEST(SeriesTexts, TableSizesAndKeyCountsPerEdition)
{
    struct Case {
        SeriesTextSet set;
        int texts;
        int keys;
        int menuKeys;
    };
    const Case cases[] = {
        {SeriesTextSet::Series72, 538, 516, 105},
        {SeriesTextSet::Series503, 517, 511, 105},
        {SeriesTextSet::Series61, 537, 515, 105},
        {SeriesTextSet::Series82, 538, 516, 104},
    };
    for (const Case& c : cases) {
        const Edition e = editionOf(c.set);
        // The resource name is traced so that a failure tells which edition broke.
        SCOPED_TRACE(e.textTableResource.toStdString());
        const BuiltinTextTable& table = BuiltinTextTableOf(e);
        const BuiltinTextTable& menu = BuiltinMenuTableOf(e);
        // ASSERT stops the case when a table failed to load, and the loader's error text is
        // printed.
        ASSERT_TRUE(table.isValid()) << table.error.toStdString();
        ASSERT_TRUE(menu.isValid()) << menu.error.toStdString();
        EXPECT_EQ(table.size(), c.texts);
        EXPECT_EQ(e.textTableSize, c.texts);
        EXPECT_EQ(menu.size(), 105);
        EXPECT_EQ(e.menuTableSize, 105);
        const TLanguageText t = defaultTexts(e);
        EXPECT_EQ(t.size(), c.texts);
        EXPECT_EQ(keyCount(t), c.keys);
        EXPECT_EQ(keyCount(defaultMenu(e)), c.menuKeys);
        // every key names one slot
        const QStringList keys = t.keys();
        // All non-empty keys are distinct, and all empty keys collapse into one set entry, which
        // gives keys + 1. This relies on each edition having at least one keyless slot: 22, 6, 22
        // and 22 here.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), c.keys + 1);
    }
}

// Checks sample slots and texts of Series72 by key. The texts are compared verbatim, including
// trailing blanks, the two orders of CR and LF, and a keyed slot whose text is empty.
TEST(SeriesTexts, BuiltInTextsByKey)
{
    const Edition e = editionOf(SeriesTextSet::Series72);
    const TLanguageText t = defaultTexts(e);
    const struct {
        const char* key;
        int slot;
        const char* text;
    } cases[] = {
        {"MESSAGE_MEGA_CAPTION_INFO", 0, "Информация"},
        {"TREEINPUT", 4, "Вход "},
        {"TREEZAP", 14, "Запрос"},
        {"TREEAUDIO", 15, "Разное"},
        {"TREEPOSTAN", 16, "Постановка на охрану"},
        {"TREEPRNCOMMEN", 30, "Коментарии "},
        {"TREEWORK_MODE", 49, "Рабочий режим "},
        {"REP_SIGNAL3", 55, "Напряжение на входе +(5...12) В "},
        {"REP_CIDVAL1", 73, "Номер объекта"},
        {"REP_OUTTYPEVAL4", 94, "Системный"},
        {"CAPTIONPAGEDATASET", 130, "DATA  настройки %s"},
        {"CP_DOPPARAM_WMVAL1", 166, "Тарвелон"},
        {"CP_DOPPARAM_WMVAL2", 167, "Контрольная панель"},
        {"CP_DOPPARAM_WMVAL10", 176, "Вход/Выход"},
        {"PRINF_Z_PHONENUM", 186, "нет"},
        {"Lbltzap2", 195, "состояния"},
        {"MESSAGE_NOT_FIND_F", 202, "File %s\r\nNot found."},
        {"MESSAGE_OVERRIDE_FILE2", 206, " существует.\n\r Переписать?"},
        {"REP_BASET_PHON3", 231, ""},
        {"REP_PRTSHOUR21", 290, "21 час"},
        {"REP_PRTSDAY1", 294, "1 день "},
        {"REP_PRTSMIN5", 330, "50 мин"},
        {"LIST_CAPT_MODEOUT", 361, " Режим работы выхода "},
        {"LIST_MODEOUT_VAL5", 366, "- системный (сирена)"},
        {"LIST_CAPT_ENPOSTAN", 386, "Подтверждение о доставке отчета"},
        {"F2_MESSAGE_Q_W_K", 394, "To change Access Key of CPU Module?"},
        {"F2_PR_KEY_WRITE", 395, "Preparing for Key Change "},
        {"F2_READ_DATA_CAP", 396, "Запись данных"},
        {"F2_MESSAGE_Q_W_D", 416, "Записать данные в устройство?"},
        {"F4_OPT_CAPTION", 424, "Установки ..."},
        {"F4_OPT_L3_HARD_F", 445, "Hardvare flow"},
        {"F4_OPT_L3_C_VAR4", 451, "XON\\XOFF"},
        {"F_PLQMessNOTIsertSIM2", 500, "You inserted SIM Card Now?"},
        {"F_PLPcessProgress", 520, "Ход выполнения"},
        {"SMS_REP_EVEN2", 536, "SMS постановки"},
        {"SMS_REP_REST2", 537, "SMS снятия"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // slotOf takes a QString, while t() is given the C string key directly.
        EXPECT_EQ(t.slotOf(QString::fromLatin1(c.key)), c.slot);
        EXPECT_EQ(t.t(c.key), QString::fromUtf8(c.text));
    }
}

// In Series72 the 22 fixed slots are exactly the keyless ones. They carry their own built-in
// texts, and slots 210 to 213 are empty.
TEST(SeriesTexts, FixedSlotsHaveNoKeyAndTheirOwnTexts)
{
    const Edition e = editionOf(SeriesTextSet::Series72);
    const TLanguageText t = defaultTexts(e);
    // ASSERT stops before the per-slot loop, which would otherwise report every slot against a
    // wrong set.
    ASSERT_EQ(SeriesFixedSlots().size(), 22);
    for (int slot = 0; slot < t.size(); ++slot)
        EXPECT_EQ(t.key(slot).isEmpty(), SeriesFixedSlots().contains(slot)) << slot;

    const struct {
        int slot;
        const char* text;
    } cases[] = {
        {50, "Способ отправки отчета о постановке/снятии"},
        {192, "Способ отправки"},
        {210, ""}, {211, ""}, {212, ""}, {213, ""},
        {516, "Phone Number SMS Centre is empty.\n\rAre you sure writing Phone Number?"},
        {521, "Способ постановки "},
        {522, "Вход 1 "},
        {523, "QXTM или QXOC"},
        {524, "Включить"},
        {525, "о постановке"},
        {526, "о постановке/снятии"},
        {527, "ALARM "},
        {528, "DATA "},
        {529, "Текст SMS "},
        {530, "CLIP "},
        {531, "ALARM INPUT "},
        {532, "RESTORE INPUT "},
        {533, "Тревога вход "},
        {534, "Восст. вход "},
        {535, "Подтверждение доставки отчета о постановке "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t[c.slot], QString::fromUtf8(c.text)) << c.slot;

    // 210..213 are never assigned: a text put there survives the defaults
    TLanguageText kept = t;
    // SetDefaultTexts is run again on a table that already holds texts. Slot 211 keeps "x", so the
    // defaults leave unassigned slots alone and do not clear the table first.
    kept.set(211, QStringLiteral("x"));
    SetDefaultTexts(kept, e);
    EXPECT_EQ(kept[211], QStringLiteral("x"));
}

// Checks the Series72 menu table: its 105 slots, sample keys and texts, that its keys match the
// multilingual menu slot for slot, and that Series82 has a blank slot 94.
TEST(SeriesTexts, MenuTextsAndKeys)
{
    const TLanguageMenu m = defaultMenu(editionOf(SeriesTextSet::Series72));
    ASSERT_EQ(m.size(), 105);
    // Nineteen menu keys end in a blank, which is part of the key. A lookup must include it, as in
    // "LM_EDIT_A_PASTE " at slot 11.
    int blankEnded = 0;
    for (const QString& k : m.keys())
        blankEnded += k.endsWith(u' ') ? 1 : 0;
    EXPECT_EQ(blankEnded, 19);
    const struct {
        int slot;
        const char* key;
        const char* text;
    } cases[] = {
        {0, "LM_BUTTON_A_ANDMODE ", "И"},
        {11, "LM_EDIT_A_PASTE ", "&Paste"},
        {13, "LM_FILE__", "Файл"},
        {18, "LM_FILE_A_SAVEAS ", "Сохранить &как ..."},
        {22, "LM_FILE_A_RPINTPRV ", "Просмотр печати"},
        {26, "LM_HELP_A_HELP", "Tarvelon Help"},
        {71, "LH_OPTION_A_LANGUAG", "Язык ..."},
        {77, "LIST_DESCR_INPUT", "Включить"},
        {78, "LIST_DESCR_SIGNAL", ""},
        {94, "LIST_DESCR_AC_DC_CPAGE", " Необходим TARVelon 1680"},
        {104, "SUB3_UNBLOCKING_ALL", "Unblocking All"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.key(c.slot), QString::fromLatin1(c.key)) << c.slot;
        EXPECT_EQ(m[c.slot], QString::fromUtf8(c.text)) << c.slot;
    }
    // the multilingual menu has the same keys in the same slots
    TLanguageMenu multi;
    SetDefaultMenuTexts(multi, MultilingualEdition());
    // QStringList equality compares the key lists slot by slot, so a key moved to another slot
    // fails.
    EXPECT_EQ(m.keys(), multi.keys());

    // Slot 94 in Series82 has neither a key nor a text, which accounts for its 104 menu keys out
    // of 105 slots.
    const TLanguageMenu m82 = defaultMenu(editionOf(SeriesTextSet::Series82));
    EXPECT_TRUE(m82.key(94).isEmpty());
    EXPECT_TRUE(m82[94].isEmpty());
}

// SeriesTextSlot maps a Series72 slot to the same key's slot in another edition, or to -1 when
// that edition has none. The key must match at every mapped slot. The texts must match except at
// the listed slots.
TEST(SeriesTexts, EditionTablesFollowTheReferenceSlotForSlot)
{
    const Edition ref = editionOf(SeriesTextSet::Series72);
    const TLanguageText r = defaultTexts(ref);
    for (SeriesTextSet set : {SeriesTextSet::Series503, SeriesTextSet::Series61, SeriesTextSet::Series82}) {
        const Edition e = editionOf(set);
        const TLanguageText t = defaultTexts(e);
        SCOPED_TRACE(e.textTableResource.toStdString());
        QSet<int> reached;
        for (int slot = 0; slot < r.size(); ++slot) {
            const int s = SeriesTextSlot(e, slot);
            // A reference slot that the edition lacks is skipped and adds nothing to reached.
            if (s < 0)
                continue;
            reached.insert(s);
            EXPECT_EQ(t.key(s), r.key(slot)) << slot;
            const bool differs = t[s] != r[slot];
            // These are the only places where an edition words a text differently from Series72.
            // Slot 73 in Series503 is REP_CIDVAL1, which is checked below.
            const bool expected = (set == SeriesTextSet::Series503 && slot == 73) ||
                                  (set == SeriesTextSet::Series61 && (slot == 523 || slot == 524)) ||
                                  (set == SeriesTextSet::Series82 && (slot == 523 || (slot >= 531 && slot <= 534)));
            EXPECT_EQ(differs, expected) << slot;
        }
        // Every slot of the edition is hit by some reference slot. Series503 has 517 of 538 slots,
        // so 21 reference slots map to -1.
        EXPECT_EQ(reached.size(), t.size()); // every slot of the edition is some reference slot
    }

    const Edition e503 = editionOf(SeriesTextSet::Series503);
    const Edition e61 = editionOf(SeriesTextSet::Series61);
    const Edition e82 = editionOf(SeriesTextSet::Series82);
    const struct {
        const Edition* e;
        int ref;
        int slot;
    } cases[] = {
        {&e503, 14, 14}, {&e503, 15, -1}, {&e503, 16, -1}, {&e503, 17, 15}, {&e503, 49, 47}, {&e503, 50, -1},
        {&e503, 51, 48}, {&e503, 77, 74}, {&e503, 78, -1}, {&e503, 79, 75}, {&e503, 520, 516}, {&e503, 521, -1},
        {&e503, 537, -1}, {&e61, 15, -1}, {&e61, 16, 15}, {&e61, 537, 536}, {&e82, 537, 537}, {&e82, 538, -1},
        {&e82, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesTextSlot(*c.e, c.ref), c.slot) << c.e->textTableSize << " " << c.ref;

    const TLanguageText t503 = defaultTexts(e503);
    EXPECT_EQ(t503.t("REP_CIDVAL1"), QStringLiteral("Объект"));
    // TREEAUDIO is reference slot 15, which Series503 drops, so the key has no slot there.
    EXPECT_EQ(t503.slotOf(QStringLiteral("TREEAUDIO")), -1);
    // SeriesText reads a fixed slot through the edition's own mapping. For Series503 this one is
    // expected to give an empty string.
    EXPECT_EQ(SeriesText(t503, e503, SeriesFixedSlot::ArmingMethod), QString());
    const TLanguageText t61 = defaultTexts(e61);
    EXPECT_EQ(SeriesText(t61, e61, SeriesFixedSlot::ArmingKey), QStringLiteral("Ключ ТМ"));
    // The text comes from the edition's own table, so Series61 and Series82 can word a fixed slot
    // differently from Series72.
    EXPECT_EQ(SeriesText(t61, e61, SeriesFixedSlot::SwitchOn), QStringLiteral("Русский"));
    const TLanguageText t82 = defaultTexts(e82);
    EXPECT_EQ(SeriesText(t82, e82, SeriesFixedSlot::ArmingKey), QStringLiteral("Ключ ТМ или QX OC"));
    EXPECT_EQ(SeriesText(t82, e82, SeriesFixedSlot::RestoreWordCyrillic), QStringLiteral("Восст. вх "));

    // a table that is not a series table maps nothing
    EXPECT_EQ(SeriesTextSlot(MultilingualEdition(), 5), -1);
}

// The series programs are Russian: a built-in text with Latin words and no
// Cyrillic letter is one of the few that stay English (device words, the file
// and exchange messages, the port settings, the phone dialog, the Latin SMS words).
TEST(SeriesTexts, OnlyTheTextsThatStayEnglishHaveNoRussianWord)
{
    const QSet<QString> englishKeys = {
        "TREESMSTEXT", "TREEALARMTEXT", "TREECLIPTEXT", "TREEDATATEXT", "MESSAGE_ERR_FILE_STRC",
        "MESSAGE_FALSE_FORMAT_F", "MESSAGE_NOT_FIND_F", "MESSAGE_ERR_FILE_NAME", "MESSAGE_ERR_FILE_PATH",
        "MESSAGE_CLOSE_APPL", "MESSAGE_PRN_NOT_IN_SER", "MESSAGE_RD_M1_NOT_CON", "MESSAGE_RD_M1_NOT_FIN",
        "MESSAGE_RD_M1_NOT_O_P", "MESSAGE_RD_M1_E_CON_M", "REP_BASE_ZSTAT_P", "REP_BASE_DSP_VAR", "STATUSHEADER_1",
        "F2_WRITE_KEY_CAP", "F2_MESSAGE_Q_W_K", "F2_PR_KEY_WRITE", "F2_PR_DATA_READ", "F2_DEVICE_N_TUR_O",
        "F2_DEVICE_SET_ERR", "F2_DEVICE_N_SAV_PR", "F2_NOT_INI_MODUL", "F2_DATA_CHECK", "F2_PREP_DATA_WRITE",
        "F2_DAMP_ERR", "F2_MESSAGE_I_N_C", "F2_PROCES_PROGRES", "F4_OPT_L3_CAPTION", "F4_OPT_L2_CPU_COM",
        "F4_OPT_L3_BASE_S", "F4_OPT_L3_B_RATE", "F4_OPT_L3_DATA_B", "F4_OPT_L3_PARITY", "F4_OPT_L3_STOP_B",
        "F4_OPT_L3_ADV_SET", "F4_OPT_L3_DEV_CH", "F4_OPT_L3_FLOW_C", "F4_OPT_L3_HARD_F", "F4_OPT_L3_SOFT_F",
        "F4_OPT_L3_DTR_CON", "F4_OPT_L3_C_VAR1", "F4_OPT_L3_C_VAR2", "F4_OPT_L3_C_VAR3", "F4_OPT_L3_C_VAR4",
        "F4_OPT_L3_C_VAR5", "F4_OPT_L3_C_VAR6", "F4_OPT_L5_M_PATH", "F7_EPHON_CAPTION", "F7_EPHON_ENT_PHON",
        "F7_EPHON_EDT_PHON", "F_PLQMessNOTIsertSIM2", "F_PLMessBlockSIM2",
    };
    // keyless: the empty SMS-centre question, the ALARM/DATA/CLIP caption pieces, the Latin SMS words
    const QSet<int> englishFixedSlots = {516, 527, 528, 530, 531, 532};
    // latin matches any ASCII letter, and cyrillic matches the Unicode Cyrillic block U+0400 to
    // U+04FF. A text counts as English only when it has a Latin letter and no Cyrillic one. Texts
    // made only of digits and punctuation are skipped.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    // The loop walks reference slots and maps each one into the edition. This lets a keyless slot
    // be checked by its Series72 number against englishFixedSlots.
    const int refSize = editionOf(SeriesTextSet::Series72).textTableSize;
    for (SeriesTextSet set :
         {SeriesTextSet::Series72, SeriesTextSet::Series503, SeriesTextSet::Series61, SeriesTextSet::Series82}) {
        const Edition e = editionOf(set);
        const TLanguageText t = defaultTexts(e);
        SCOPED_TRACE(e.textTableResource.toStdString());
        int english = 0;
        for (int ref = 0; ref < refSize; ++ref) {
            const int s = SeriesTextSlot(e, ref);
            if (s < 0 || !t[s].contains(latin) || t[s].contains(cyrillic))
                continue;
            ++english;
            // A keyless slot is allowed by its reference number, and a keyed slot by its key.
            const bool allowed = t.key(s).isEmpty() ? englishFixedSlots.contains(ref) : englishKeys.contains(t.key(s));
            EXPECT_TRUE(allowed) << ref << " " << t.key(s).toStdString() << " \"" << t[s].toStdString() << "\"";
        }
        // the 5.03 table lacks the arming slots 527 to 532
        EXPECT_EQ(english, set == SeriesTextSet::Series503 ? int(englishKeys.size()) + 1
                                                           : int(englishKeys.size()) + int(englishFixedSlots.size()));
    }

    // a few of the wordings a technician meets on the pages, alike in every edition
    for (SeriesTextSet set : {SeriesTextSet::Series72, SeriesTextSet::Series503, SeriesTextSet::Series82}) {
        // Series61 is not in this loop, so its wording of these keys is not checked here.
        const TLanguageText t = defaultTexts(editionOf(set));
        EXPECT_EQ(t.t("REP_INP_TS_DPRM1"), QStringLiteral("Дни "));
        EXPECT_EQ(t.t("REP_INP_TS_DPRM3"), QStringLiteral("Минуты "));
        EXPECT_EQ(t.t("VOLT_TIME_CR"), QStringLiteral("сек."));
        EXPECT_EQ(t.t("VOLTAGE_DC_SETCAP"), QStringLiteral("Настройки теста DC"));
        EXPECT_EQ(t.t("LIST_CAPT_TIME"), QStringLiteral("Временные параметры входа "));
        EXPECT_EQ(t.t("REP_TESTTABVAL3"), QStringLiteral("Контроль сети GSM"));
        EXPECT_EQ(t.t("REP_TLOCKOUT"), QStringLiteral("Блокировка  : %s сек."));
    }
}

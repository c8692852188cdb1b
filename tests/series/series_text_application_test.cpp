// The series main window's texts on its controls: which menu slots reach a
// control, the missing Edit and View submenus, the description lists, and
// the settings dialog's texts.
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "series/series_text_application.h"
#include "series/series_texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace {

// Builds the one edition every test in this file uses: the windows-1251 code page and the Series72
// text tables. Default texts, menu texts and the bindings all read from these same tables.
Edition seriesEdition()
{
    Edition e;
    e.codePage = QByteArrayLiteral("windows-1251");
    UseSeriesTextTables(e, SeriesTextSet::Series72);
    return e;
}

} // namespace

// Gathers each menu slot that a series action mapping reaches, either through a key in the menu
// table or through a hint key, and compares the whole set with fixed ranges. The slots left out
// (6, 30 to 32, 37, 38, 45, 68 to 70, 75, 76, 80 to 82, 94 and 101 to 104) are the ones no control
// takes.
TEST(SeriesTextApplication, MenuSlotsThatReachAControl)
{
    TLanguageMenu menu;
    SetDefaultMenuTexts(menu, seriesEdition());
    QSet<int> used;
    for (const TextMapping& m : SeriesActionTextMappings()) {
        // Only a mapping whose key belongs to the menu table is looked up by its key here. A
        // mapping into the text table still has its hint key looked up in the menu table below.
        if (m.table == TextTableKind::Menu) {
            const int slot = menu.slotOf(QLatin1String(m.key));
            // This is an ASSERT because a key that is not found gives -1, which would otherwise
            // enter the set as a slot and hide the real failure.
            ASSERT_GE(slot, 0) << m.key;
            used.insert(slot);
        }
        // hintKey may be null, and only a non-null hint key is looked up.
        if (m.hintKey) {
            const int slot = menu.slotOf(QLatin1String(m.hintKey));
            ASSERT_GE(slot, 0) << m.hintKey;
            used.insert(slot);
        }
    }
    QSet<int> expected;
    // Each pair is an inclusive range of slots. For example, {0, 5} adds slots 0 through 5, which
    // is six slots.
    for (const auto& [from, to] : {std::pair{0, 5}, {7, 29}, {33, 36}, {39, 44}, {46, 67}, {71, 74}, {77, 79},
                                   {83, 93}, {95, 100}})
        for (int s = from; s <= to; ++s)
            expected.insert(s);
    // QSet equality fails both on a reached slot that no range lists and on a listed slot that no
    // mapping reaches.
    EXPECT_EQ(used, expected);
}

// The controls are children of root, so root deletes them at the end of the test. They are found
// by their object names, and registry.apply is run twice to show that the bound controls take
// texts again when the tables change.
TEST(SeriesTextApplication, ControlsTakeTheTexts)
{
    const Edition e = seriesEdition();
    TLanguageText texts;
    TLanguageMenu menu;
    SetDefaultTexts(texts, e);
    SetDefaultMenuTexts(menu, e);

    QWidget root;
    // The action is built with the text "New". After apply, its text is the table's, while the
    // tool tip is expected to read "New".
    auto* actNew = new QAction(QStringLiteral("New"), &root);
    actNew->setObjectName(QStringLiteral("ActNew"));
    auto* file = new QMenu(QStringLiteral("File"), &root);
    // Each widget gets the object name the series bindings are expected to find it by.
    file->setObjectName(QStringLiteral("TBSubmenuItem1"));
    auto* edit = new QMenu(QStringLiteral("Edit"), &root);
    edit->setObjectName(QStringLiteral("TBSubmenuItem2"));
    auto* view = new QMenu(QStringLiteral("View"), &root);
    view->setObjectName(QStringLiteral("TBSubmenuItem5"));
    auto* setOut = new QCheckBox(&root);
    setOut->setObjectName(QStringLiteral("SetOutCBox"));
    auto* list = new TExtensionList(&root);
    list->setObjectName(QStringLiteral("ListBox1"));
    // A designed line is set first, so the check after the first apply shows that the list was
    // replaced and not left as it was.
    list->setLines({QStringLiteral("designed")});

    TextBindingRegistry registry;
    BindSeriesActionTexts(&root, registry);
    registry.apply(texts, menu);
    EXPECT_EQ(actNew->text(), QStringLiteral("&Новый"));
    EXPECT_EQ(actNew->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(file->title(), QStringLiteral("Файл"));
    EXPECT_EQ(edit->title(), QStringLiteral("Edit"));
    EXPECT_EQ(view->title(), QStringLiteral("View"));
    EXPECT_EQ(setOut->text(), QStringLiteral("Подтверждение о доставке отчета"));
    EXPECT_TRUE(list->lines().isEmpty()); // built-in description texts are empty

    // "\n\r" (LF then CR) is the separator the list text is split on, so this text fills two
    // lines.
    menu.set(menu.slotOf(QStringLiteral("LIST_DESCR_SIGNAL")), QStringLiteral("Line one\n\rLine two"));
    // A text is given to LM_EDIT__, yet the Edit submenu's title is expected to stay "Edit" after
    // the second apply. No binding writes that title.
    menu.set(menu.slotOf(QStringLiteral("LM_EDIT__")), QStringLiteral("Правка"));
    registry.apply(texts, menu);
    EXPECT_EQ(list->lines(), (QStringList{QStringLiteral("Line one"), QStringLiteral("Line two")}));
    EXPECT_EQ(edit->title(), QStringLiteral("Edit"));
}

// FillListFromText splits only on "\n\r". Empty text gives no items. A trailing separator adds no
// empty item, but two separators in a row give an empty item between them. "\r\n" (CR then LF) is
// not a separator and stays inside the item.
TEST(SeriesTextApplication, ListItemsAndMarkupEscapes)
{
    const struct {
        const char* text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n\rtwo\n\r", {"one", "two"}},
        {"one\n\r\n\rtwo", {"one", "", "two"}},
        {"one\r\ntwo", {"one\r\ntwo"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillListFromText(QString::fromUtf8(c.text)), c.items) << c.text;
    // Each '/' is doubled. A text without a slash comes back unchanged.
    EXPECT_EQ(EscapeMarkup(QStringLiteral("Вход/Выход")), QStringLiteral("Вход//Выход"));
    EXPECT_EQ(EscapeMarkup(QStringLiteral("Периметр")), QStringLiteral("Периметр"));
}

// Every option-form mapping must have its key in the text table. Whole-control mappings for the
// listed controls are compared with the Series72 texts, and one item of RadioGroup4 is checked on
// its own.
TEST(SeriesTextApplication, SettingsDialogTextsOfTheSeriesTable)
{
    TLanguageText texts;
    SetDefaultTexts(texts, seriesEdition());
    const struct {
        const char* control;
        const char* text;
    } cases[] = {
        {"OptionForm", "Установки ..."}, {"TabSheet1", "Общие"}, {"TabSheet2", "COM порт"},
        {"TabSheet3", "CPU COM Port"}, {"TabSheet5", "Язык"}, {"CheckBox4", "Использовать директорию программы"},
        {"RadioGroup3", "Hardvare flow"}, {"Button5", "Добавить язык"}, {"GroupBox9", "Добавить"},
    };
    // Counting the matches lets the final check catch a case that no mapping reached, which the
    // loop by itself would pass silently. It also catches a control that is matched twice.
    int checked = 0;
    for (const OptionTextMapping& m : OptionFormTextMappings()) {
        ASSERT_GE(texts.slotOf(QLatin1String(m.key)), 0) << m.key;
        for (const auto& c : cases)
            if (m.item < 0 && qstrcmp(m.control, c.control) == 0) {
                EXPECT_EQ(texts.t(m.key), QString::fromUtf8(c.text)) << c.control;
                ++checked;
            }
        if (qstrcmp(m.control, "RadioGroup4") == 0 && m.item == 1) {
            // The C++ literal holds a single backslash between XON and XOFF.
            EXPECT_EQ(texts.t(m.key), QStringLiteral("XON\\XOFF"));
        }
    }
    EXPECT_EQ(checked, int(std::size(cases)));
}

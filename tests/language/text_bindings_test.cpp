// Text bindings: controls take their texts from the tables on ApplyTexts.
#include "core/edition.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "language/text_bindings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <memory>

namespace {

// Both tables hold the English defaults, as after a switch to the built-in language.
struct Tables {
    TLanguageText texts;
    TLanguageMenu menu;
    Tables()
    {
        SetDefaultTexts(texts, MultilingualEdition());
        SetDefaultMenuTexts(menu, MultilingualEdition());
    }
};

} // namespace

// bindProperty sets a Qt property and bindSetter calls the given function. An optional transform
// gets the table text before it is set: for example, the CAPTIONPAGESMSTEXT template formatted
// with "1" gives "SMS texts 1". TextRef::textSlot reads slot 409 by number. Each apply overwrites
// the targets from the current tables.
TEST(TextBindings, PropertiesSettersAndTransformsFollowTheTables)
{
    TextBindingRegistry reg;
    Tables t;
    QLabel label(QStringLiteral("designed"));
    QAction action(QStringLiteral("designed"));
    QGroupBox box;
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("tab"));

    reg.bindProperty(&label, "text", TextRef::text(QStringLiteral("TREEINFO")));
    reg.bindProperty(&action, "text", TextRef::menu(QStringLiteral("LM_EDIT_A_CUT ")));
    reg.bindProperty(&action, "toolTip", TextRef::menu(QStringLiteral("LH_EDIT_A_CUT")));
    reg.bindProperty(&box, "title", TextRef::text(QStringLiteral("CAPTIONPAGESMSTEXT")),
                     [](const QString& templ) { return SafeFormat(templ, {QStringLiteral("1")}); });
    reg.bindSetter(&tabs, QStringLiteral("tab0"), TextRef::textSlot(409),
                   [&tabs](const QString& s) { tabs.setTabText(0, s); });
    // The action is bound twice, once for text and once for toolTip, so the five bindings cover
    // four objects.
    EXPECT_EQ(reg.count(), 5);

    reg.apply(t.texts, t.menu);
    EXPECT_EQ(label.text(), QStringLiteral("Settings"));
    EXPECT_EQ(action.text(), QStringLiteral("Cu&t"));
    EXPECT_EQ(action.toolTip(), QStringLiteral("Cut"));
    EXPECT_EQ(box.title(), QStringLiteral("SMS texts 1"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Settings ..."));

    // a new language: everything follows, empty texts included
    t.texts.set(3, QStringLiteral("Einstellungen"));
    // slotOf finds the slot of a menu key, here with its trailing blank. The empty text set there
    // is applied as is.
    t.menu.set(t.menu.slotOf(QStringLiteral("LM_EDIT_A_CUT ")), QString());
    reg.apply(t.texts, t.menu);
    EXPECT_EQ(label.text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(action.text(), QString());

    // binding the same target again replaces the binding
    reg.bindProperty(&label, "text", TextRef::text(QStringLiteral("TREEPIN")));
    // Binding the label's text again replaces the earlier binding, so the label still has one;
    // applyTo updates only that object.
    EXPECT_EQ(reg.count(&label), 1);
    reg.applyTo(&label, t.texts, t.menu);
    EXPECT_EQ(label.text(), QStringLiteral("PIN code "));
}

// A menu table that no language has filled, an unknown key and a slot out of range (9999) all
// leave the designed caption untouched. This differs from the empty text of a loaded table, which
// is applied.
TEST(TextBindings, UnloadedTablesAndUnknownKeysKeepDesignedCaptions)
{
    TextBindingRegistry reg;
    QAction action(QStringLiteral("designed"));
    QLabel label(QStringLiteral("designed"));
    reg.bindProperty(&action, "text", TextRef::menu(QStringLiteral("LM_FILE__")));
    reg.bindProperty(&label, "text", TextRef::text(QStringLiteral("NO_SUCH_KEY")));

    TLanguageText texts;
    TLanguageMenu emptyMenu; // before the first language switch
    SetDefaultTexts(texts, MultilingualEdition());
    reg.apply(texts, emptyMenu);
    EXPECT_EQ(action.text(), QStringLiteral("designed"));
    EXPECT_EQ(label.text(), QStringLiteral("designed"));

    reg.bindProperty(&label, "text", TextRef::textSlot(9999));
    reg.apply(texts, emptyMenu);
    EXPECT_EQ(label.text(), QStringLiteral("designed"));
}

// Destroying an object drops every binding it has, which takes the count from 4 to 2. A setter run
// during apply can delete another bound label: that label's binding is then neither applied nor
// kept. setterCalls stays 0 because the doomed label's setter was dropped. The second apply must
// not reach the deleted label.
TEST(TextBindings, BindingsDieWithTheirObjects)
{
    TextBindingRegistry reg;
    Tables t;
    auto doomed = std::make_unique<QLabel>();
    QLabel survivor;
    QLabel* victim = new QLabel;
    int setterCalls = 0;
    reg.bindProperty(doomed.get(), "text", TextRef::text(QStringLiteral("TREEINFO")));
    reg.bindSetter(doomed.get(), QStringLiteral("x"), TextRef::text(QStringLiteral("TREEINFO")),
                   [&setterCalls](const QString&) { ++setterCalls; });
    reg.bindProperty(victim, "text", TextRef::text(QStringLiteral("TREEPIN")));
    // a setter that destroys another bound control while the texts are applied
    reg.bindSetter(&survivor, QStringLiteral("kill"), TextRef::text(QStringLiteral("TREEINFO")),
                   [&victim](const QString&) {
                       delete victim;
                       victim = nullptr;
                   });
    EXPECT_EQ(reg.count(), 4);
    doomed.reset();
    EXPECT_EQ(reg.count(), 2);
    reg.apply(t.texts, t.menu);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(setterCalls, 0);
    EXPECT_EQ(reg.count(), 1);
    reg.apply(t.texts, t.menu);

    // unbind removes all bindings of the object, and the registry is then empty.
    reg.unbind(&survivor);
    EXPECT_EQ(reg.count(), 0);
}

TEST(TextBindings, GlobalRegistryAndApplyTexts)
{
    Tables t;
    QLabel label;
    // BindText registers in TextBindingRegistry::global(), and ApplyTexts applies those bindings
    // from the given tables.
    BindText(&label, "text", TextRef::text(QStringLiteral("TREEINPUT")),
             [](const QString& s) { return s + QString::number(2); });
    ApplyTexts(t.texts, t.menu);
    EXPECT_EQ(label.text(), QStringLiteral("Input 2"));
    // The binding is removed from the process-wide registry before the label goes out of scope.
    TextBindingRegistry::global().unbind(&label);
}

// Lines are separated by LF CR. A separator at the end adds no empty last line, but one inside
// does. An empty text gives no lines, while a lone separator gives one empty line.
TEST(TextBindings, DescriptionLines)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("one"), {QStringLiteral("one")}},
        {QStringLiteral("a\n\rb\n\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\r\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n\r"), {QStringLiteral("a")}},
        {QStringLiteral("\n\r"), {QString()}},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a\r\nb")}}, // CR LF is no separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescriptionLines(c.text), c.lines) << c.text.toStdString();
}

// Looking up many names in one walk finds what findChild finds for each: the
// root itself, a nearer object before a deeper one of the same name, and in
// one level's subtrees the first subtree's object.
TEST(TextBindings, NamedObjectsFindWhatFindChildFinds)
{
    QObject root;
    root.setObjectName("Root");
    const auto child = [](QObject* parent, const char* name) {
        auto* o = new QObject(parent);
        o->setObjectName(QLatin1String(name));
        return o;
    };
    QObject* a = child(&root, "A");
    child(a, "Twice");       // deeper in the first subtree
    QObject* b = child(&root, "B");
    child(child(a, "A1"), "Deep");
    child(b, "Deep");        // nearer, but in a later subtree
    child(&root, "Twice");   // a direct child: found before both deeper ones
    child(child(b, "B1"), "OnlyDeep");
    // The set includes the root's own name and one name no object has.
    const QSet<QString> names{"Root", "A", "Twice", "Deep", "OnlyDeep", "Missing"};
    const NamedObjects found(&root, names);
    for (const QString& name : names) {
        // findChild searches only below the root and never returns the root itself, so the
        // expected object for "Root" is set directly.
        QObject* expected = name == "Root" ? &root : root.findChild<QObject*>(name);
        EXPECT_EQ(found.find(name), expected) << name.toStdString();
    }
    EXPECT_EQ(found.find("Missing"), nullptr);
    // The single name here lies only below B, one level down, in the second subtree.
    EXPECT_EQ(NamedObjects(&root, {"B1"}).find("B1"), b->findChild<QObject*>("B1"));
}

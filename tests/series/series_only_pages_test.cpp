// The request-code and audio pages of the 7.2x program through a page
// dispatcher with the series tree and pages: what a fill shows, what a
// user's change writes to the 950-byte image, the ranges the controls keep,
// the modified flag, and that showing a page twice leaves the record as once.
#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "language/text_bindings.h"
#include "series/pages/series_only_pages.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_image_map.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_record.h"
#include "series/series_tree_layout.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// Every fixture defaults to this edition; the 8.2x and 503 tests pass their own.
const Edition& Ed72() { return Series72Edition(); }

// Builds the project, the text tables and the page tree as the program's main does, and puts a
// PageDispatcher over them. env holds pointers into this struct and the pageBuilt lambda captures
// this, so a fixture must stay where it was constructed.
struct OnlyPagesFixture {
    // Declared first, so it is bound before project and the tables, which read it in their
    // initializers.
    const Edition& ed;
    Project project{ed};
    TLanguageText texts{ed.textTableSize};
    TLanguageMenu menu{ed.menuTableSize};
    PageEnvironment env;
    TreeLayout layout;
    std::unique_ptr<PageDispatcher> dispatcher;

    // The edition's program tree, as its main builds it.
    explicit OnlyPagesFixture(const Edition& edition = Ed72())
        : ed(edition), layout(SeriesTreeLayoutFor(edition, nullptr))
    {
        // The default texts and a reset record come first, since the pages the dispatcher builds
        // read them through env.
        SetDefaultTexts(texts, ed);
        SetDefaultMenuTexts(menu, ed);
        ResetProject(project.Info, ed);
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &ed;
        PageRegistry registry;
        RegisterSeriesPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, layout, env);
        // Pages already built get the texts now; the pageBuilt connection covers the pages the
        // dispatcher builds later, on their first show.
        TextBindingRegistry::global().apply(texts, menu);
        // as the main window does: a page built later takes the texts in force
        QObject::connect(dispatcher.get(), &PageDispatcher::pageBuilt, dispatcher.get(),
                         [this](QWidget* page) { TextBindingRegistry::global().applyWithin(page, texts, menu); });
        // Cleared after all the setup that may have marked the project, so each test starts
        // unmodified and any true flag comes from the test's own step.
        project.ModifiedFlag = false;
    }
    // The page stack is deleted here by hand, taking its pages with it; the dispatcher goes
    // afterwards with its unique_ptr.
    ~OnlyPagesFixture() { delete dispatcher->stack(); }

    // Shows a node of the given kind with both indices 0. Calling it twice runs the page's fill a
    // second time.
    void show(NodeKind kind) { dispatcher->ShowPageForNode(TreeNodeData{kind, 0, 0}); }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        // A missing page or child records a failure naming both and yields nullptr.
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        W* w = p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << page << "/" << name;
        return w;
    }
    QByteArray image() const
    {
        // Encodes the record through the edition's own codec and checks the length against that
        // edition's image size.
        const QByteArray img = ed.codec->encode(project.Info, ed);
        EXPECT_EQ(img.size(), ed.imageSize);
        return img;
    }
    TProjectInfo throughImage() const
    {
        TProjectInfo back;
        // The reset before decoding means fields the image does not carry come back as reset
        // defaults, so the result shows exactly what the image holds.
        ResetProject(back, ed);
        ed.codec->decode(image(), back, ed);
        return back;
    }
    void usePhone(int entry, const char* number)
    {
        // Entries are numbered from 1 and the array from 0; clearing Empty makes the entry count
        // as used.
        project.Info.Phones[std::size_t(entry - 1)].Empty = 0;
        project.Info.Phones[std::size_t(entry - 1)].Number = number;
    }
};

// Sets [Device] DefaultWorkCode for one test and restores what was there.
struct WorkCodeSetting {
    // What the key held before; an invalid QVariant means it was absent.
    QVariant previous;
    explicit WorkCodeSetting(const QVariant& value)
    {
        QSettings s;
        s.beginGroup(QStringLiteral("Device"));
        previous = s.value(QString::fromLatin1(kDefaultWorkCodeKey));
        // An invalid value removes the key, so the reader falls back to its built-in default.
        if (value.isValid())
            s.setValue(QString::fromLatin1(kDefaultWorkCodeKey), value);
        else
            s.remove(QString::fromLatin1(kDefaultWorkCodeKey));
    }
    ~WorkCodeSetting()
    {
        QSettings s;
        s.beginGroup(QStringLiteral("Device"));
        // Restores the earlier value, or removes the key again if there was none.
        if (previous.isValid())
            s.setValue(QString::fromLatin1(kDefaultWorkCodeKey), previous);
        else
            s.remove(QString::fromLatin1(kDefaultWorkCodeKey));
    }
};

} // namespace

// The series registry puts its own pages on these nodes. The property marks a neutral page, so
// false means the series page was the one built.
TEST(SeriesOnlyPages, RegisteredInPlaceOfTheNeutralPage)
{
    OnlyPagesFixture t;
    t.show(NodeKind::RequestCodes);
    EXPECT_EQ(t.dispatcher->currentPageName(), "zapros");
    EXPECT_FALSE(t.dispatcher->page("zapros")->property(kSeriesNeutralPageProperty).toBool());
    t.show(NodeKind::AudioSettings);
    EXPECT_EQ(t.dispatcher->currentPageName(), "audioset");
    EXPECT_FALSE(t.dispatcher->page("audioset")->property(kSeriesNeutralPageProperty).toBool());
}

// Each case stores its work code before the fixture is made, and the ASSERT checks what the
// settings reader returns before any page is shown. The page is shown twice to prove that
// refilling changes neither the record nor the modified flag, and that UpdatingFlag is off again
// after each fill.
TEST(SeriesOnlyPages, RequestPageShowsFixedTextsAndTheWorkCodeSetting)
{
    struct Case {
        QVariant setting;
        QString shown;
    };
    // absent: the built-in default; a valid code: that code; an invalid one: the default
    for (const Case& c : {Case{QVariant(), QStringLiteral("8062")}, Case{QStringLiteral("1234"), QStringLiteral("1234")},
                          Case{QStringLiteral("12345678901234567"), QStringLiteral("8062")}}) {
        WorkCodeSetting setting(c.setting);
        ASSERT_EQ(DefaultWorkCodeFromSettings(), c.shown);
        OnlyPagesFixture t;
        const TProjectInfo before = t.project.Info;
        t.show(NodeKind::RequestCodes);
        t.show(NodeKind::RequestCodes);
        EXPECT_EQ(t.child<QPlainTextEdit>("zapros", "Memo14")->toPlainText(), c.shown);
        EXPECT_EQ(t.child<QPlainTextEdit>("zapros", "Memo15")->toPlainText(), "5717");
        EXPECT_EQ(t.child<QPlainTextEdit>("zapros", "Memo16")->toPlainText(), "Armed\nAlarm: 0010\nInput: 0000");
        for (const char* memo : {"Memo14", "Memo15", "Memo16"})
            EXPECT_TRUE(t.child<QPlainTextEdit>("zapros", memo)->isReadOnly()) << memo;
        EXPECT_TRUE(t.project.Info == before);
        EXPECT_FALSE(t.project.ModifiedFlag);
        EXPECT_FALSE(t.project.UpdatingFlag);
    }
}

// Captions are taken from the text table at every fill, so changing the Lblrequest slot and
// showing the page again replaces the LBzapros caption.
TEST(SeriesOnlyPages, RequestPageCaptionsComeFromTheSeriesTable)
{
    OnlyPagesFixture t;
    t.show(NodeKind::RequestCodes);
    const std::pair<const char*, const char*> rows[] = {
        {"LBzapros", "Запрос состояния"},      {"LBzap1", "Текст SMS для запроса"},
        {"LBzap2", "состояния"},               {"LBzapoch1", "Текст SMS для очистки"},
        {"LBzapoch2", "памяти событий"},       {"LBotvzap1", "Пример SMS ответа на"},
        {"LBotvzap2", "запрос состояния"}};
    for (auto [name, text] : rows)
        EXPECT_EQ(t.child<QLabel>("zapros", name)->text(), QString::fromUtf8(text)) << name;
    // a changed table reaches the page on the next fill
    t.texts.set(t.texts.slotOf(QStringLiteral("Lblrequest")), QStringLiteral("Запрос"));
    t.show(NodeKind::RequestCodes);
    EXPECT_EQ(t.child<QLabel>("zapros", "LBzapros")->text(), "Запрос");
}

// The fill only reads the record. AudioZonesNotReady 1 checks Cbnegot, AudioV110 0 leaves Cbv110
// unchecked, and Cbrus follows CyrillicSms of the arming record.
TEST(SeriesOnlyPages, AudioPageShowsTheRecordWithoutChangingIt)
{
    OnlyPagesFixture t;
    TProjectInfo& r = t.project.Info;
    r.AudioTxPga = 2;
    r.AudioRxPga = 7;
    r.AudioCycles = 9;
    r.AudioTimeout = 11;
    r.AudioV110 = 0;
    r.AudioZonesNotReady = 1;
    r.input(kArmingRecord).CyrillicSms = 0;
    r.input(1).EventText = "typed";
    const TProjectInfo before = r;
    t.show(NodeKind::AudioSettings);
    t.show(NodeKind::AudioSettings);
    EXPECT_EQ(t.child<TEditLetNum>("audioset", "EditLetNum1")->number(), 2);
    EXPECT_EQ(t.child<QSpinBox>("audioset", "UpDown1")->value(), 2);
    EXPECT_EQ(t.child<TEditLetNum>("audioset", "EditLetNum3")->number(), 9);
    EXPECT_EQ(t.child<QSpinBox>("audioset", "UpDown3")->value(), 9);
    EXPECT_FALSE(t.child<QCheckBox>("audioset", "Cbv110")->isChecked());
    EXPECT_TRUE(t.child<QCheckBox>("audioset", "Cbnegot")->isChecked());
    EXPECT_FALSE(t.child<QCheckBox>("audioset", "Cbrus")->isChecked());
    EXPECT_EQ(t.child<QCheckBox>("audioset", "Cbrus")->text(), "Включить");
    EXPECT_EQ(t.child<QCheckBox>("audioset", "Cbnegot")->text(), "Включить");
    // the loader repairs nothing, not even a value out of the page's range
    r.AudioCycles = 15;
    const TProjectInfo outOfRange = r;
    t.show(NodeKind::AudioSettings);
    EXPECT_EQ(t.child<TEditLetNum>("audioset", "EditLetNum3")->number(), 10);
    EXPECT_TRUE(r == outOfRange);
    r.AudioCycles = 9;
    EXPECT_TRUE(r == before);
    EXPECT_FALSE(t.project.ModifiedFlag);
    EXPECT_FALSE(t.project.UpdatingFlag);
}

// Each user change must set ModifiedFlag, so the flag is cleared before the next step. The image
// packs two values per byte. TxPga goes high and RxPga low, so 4 and 3 give 0x43; attempts go high
// and timeout low, so 10 and 2 give 0xA2. The next byte holds the two flags, both set giving 0x03.
TEST(SeriesOnlyPages, AudioEditsReachImageBytes842To844)
{
    OnlyPagesFixture t;
    TProjectInfo& r = t.project.Info;
    r.AudioTxPga = 1;
    r.AudioRxPga = 3;
    r.AudioCycles = 5;
    r.AudioTimeout = 2;
    r.AudioV110 = 0;
    r.AudioZonesNotReady = 0;
    t.show(NodeKind::AudioSettings);
    ASSERT_FALSE(t.project.ModifiedFlag);

    t.child<TEditLetNum>("audioset", "EditLetNum1")->SetNumber(4);
    EXPECT_TRUE(t.project.ModifiedFlag);
    t.project.ModifiedFlag = false;
    // Moving the up-down also updates its paired edit, so both controls show the same count.
    t.child<QSpinBox>("audioset", "UpDown3")->setValue(10);
    EXPECT_TRUE(t.project.ModifiedFlag);
    EXPECT_EQ(t.child<TEditLetNum>("audioset", "EditLetNum3")->number(), 10);
    t.project.ModifiedFlag = false;
    t.child<QCheckBox>("audioset", "Cbv110")->click();
    EXPECT_TRUE(t.project.ModifiedFlag);
    t.project.ModifiedFlag = false;
    t.child<QCheckBox>("audioset", "Cbnegot")->click();
    EXPECT_TRUE(t.project.ModifiedFlag);

    const QByteArray img = t.image();
    EXPECT_EQ(quint8(img[842]), 0x43); // gain 4, RxPGA 3 kept
    EXPECT_EQ(quint8(img[843]), 0xA2); // attempts 10, timeout 2 kept
    EXPECT_EQ(quint8(img[844]), 0x03); // zones-not-ready and v.110
    const TProjectInfo back = t.throughImage();
    EXPECT_EQ(back.AudioTxPga, 4);
    EXPECT_EQ(back.AudioRxPga, 3);
    EXPECT_EQ(back.AudioCycles, 10);
    EXPECT_EQ(back.AudioTimeout, 2);
    EXPECT_EQ(back.AudioV110, 1);
    EXPECT_EQ(back.AudioZonesNotReady, 1);

    // unchecking clears them again
    t.child<QCheckBox>("audioset", "Cbv110")->click();
    t.child<QCheckBox>("audioset", "Cbnegot")->click();
    EXPECT_EQ(quint8(t.image()[844]), 0x00);
}

// Each case starts a fresh fixture with gain 1 and attempts 5, so a case changes only its own
// value. Entered values are clamped, gain to 0..4 and attempts to 1..10, before they reach the
// record. Attempts take a nibble of their byte, which holds 0..15, so 16 stored unclamped would
// come back as 0.
TEST(SeriesOnlyPages, AudioValuesStayInTheirRanges)
{
    // what the user enters -> what the record and the image keep
    struct Case {
        const char* control;
        int entered;
        int gain;
        int attempts;
    };
    const Case cases[] = {
        {"EditLetNum1", 9, 4, 5}, {"EditLetNum1", 0, 0, 5},   {"EditLetNum3", 16, 1, 10},
        {"EditLetNum3", 0, 1, 1}, {"EditLetNum3", 99, 1, 10}, {"EditLetNum3", 1, 1, 1},
    };
    for (const Case& c : cases) {
        OnlyPagesFixture t;
        t.project.Info.AudioTxPga = 1;
        t.project.Info.AudioCycles = 5;
        t.show(NodeKind::AudioSettings);
        auto* edit = t.child<TEditLetNum>("audioset", c.control);
        // Focus and selection stand in for a user replacing the edit's whole content before the
        // number is set.
        edit->setFocus();
        edit->selectAll();
        edit->SetNumber(c.entered);
        EXPECT_EQ(t.project.Info.AudioTxPga, c.gain) << c.control << " " << c.entered;
        EXPECT_EQ(t.project.Info.AudioCycles, c.attempts) << c.control << " " << c.entered;
        const TProjectInfo back = t.throughImage();
        EXPECT_EQ(back.AudioCycles, c.attempts) << "16 attempts must never come back as 0";
        EXPECT_EQ(back.AudioTxPga, c.gain);
        // The edit is set back to the kept value, so the clamp is visible on the page.
        const bool gainEdit = QByteArray(c.control) == "EditLetNum1";
        EXPECT_EQ(edit->number(), gainEdit ? c.gain : c.attempts) << "the edit shows what is kept";
    }
    // the up-downs cannot leave their ranges either
    OnlyPagesFixture t;
    t.show(NodeKind::AudioSettings);
    auto* gainUpDown = t.child<QSpinBox>("audioset", "UpDown1");
    auto* attemptsUpDown = t.child<QSpinBox>("audioset", "UpDown3");
    EXPECT_EQ(gainUpDown->minimum(), 0);
    EXPECT_EQ(gainUpDown->maximum(), 4);
    EXPECT_EQ(attemptsUpDown->minimum(), 1);
    EXPECT_EQ(attemptsUpDown->maximum(), 10);
}

// Checking Cbrus sets CyrillicSms of the arming record to 1. Unchecking sets it to 0 and rewrites
// the SMS texts to their defaults: input 2 loses its typed text, and the arming record gets ARMED
// and DISARMED. Each click counts as a change.
TEST(SeriesOnlyPages, CyrillicSwitchRewritesTheSmsTextsAndIsModified)
{
    OnlyPagesFixture t;
    TProjectInfo& r = t.project.Info;
    r.input(kArmingRecord).CyrillicSms = 0;
    r.input(2).EventText = "typed";
    t.show(NodeKind::AudioSettings);
    auto* box = t.child<QCheckBox>("audioset", "Cbrus");
    box->click();
    EXPECT_TRUE(t.project.ModifiedFlag);
    EXPECT_EQ(r.input(kArmingRecord).CyrillicSms, 1);
    EXPECT_TRUE(box->isChecked());
    t.project.ModifiedFlag = false;
    box->click();
    EXPECT_TRUE(t.project.ModifiedFlag);
    EXPECT_EQ(r.input(kArmingRecord).CyrillicSms, 0);
    EXPECT_EQ(r.input(2).EventText, "ALARM INPUT 2");
    EXPECT_EQ(r.input(2).RestoreText, "RESTORE INPUT 2");
    EXPECT_EQ(r.input(kArmingRecord).EventText, "ARMED");
    EXPECT_EQ(r.input(kArmingRecord).RestoreText, "DISARMED");
    EXPECT_FALSE(t.project.UpdatingFlag);
}

// ---- PIN page ----

TEST(SeriesOnlyPages, PinEditReachesTheImageAndIsFocusedSelected)
{
    // Filling the PIN page selects the whole PIN in the focused edit, yet is no change to the
    // project.
    OnlyPagesFixture t;
    t.project.Info.SimPin.assign("8157");
    t.show(NodeKind::Pin);
    EXPECT_EQ(t.dispatcher->currentPageName(), "Pin");
    auto* pin = t.child<TEditLetCh>("Pin", "EditPin");
    EXPECT_EQ(pin->text(), "8157");
    EXPECT_FALSE(pin->isReadOnly());
    EXPECT_EQ(pin->selectedText(), "8157") << "the page focuses the PIN with its text selected";
    EXPECT_EQ(t.child<QLabel>("Pin", "Label2")->text(), "PIN код SIM карты");
    EXPECT_FALSE(t.project.ModifiedFlag);

    // a short PIN is filled up with "0"
    pin->setText("12");
    EXPECT_EQ(t.project.Info.SimPin.bytes(), "1200");
    EXPECT_TRUE(t.project.ModifiedFlag);
    const QByteArray img = t.image();
    EXPECT_EQ(quint8(img[840]), 0x12);
    EXPECT_EQ(quint8(img[841]), 0x00);
    EXPECT_EQ(t.throughImage().SimPin.bytes(), "1200");
    pin->setText("4321");
    EXPECT_EQ(t.throughImage().SimPin.bytes(), "4321");
    EXPECT_FALSE(t.project.UpdatingFlag);
}

// The 8.2x edition has a fixed PIN. The edit shows it read-only and without the focus step, and
// the record's own PIN is neither shown nor changed.
TEST(SeriesOnlyPages, FixedPinOf82xIsShownAndNeverStored)
{
    OnlyPagesFixture t(Series82Edition());
    t.project.Info.SimPin.assign("1234"); // another PIN in the record
    const TProjectInfo before = t.project.Info;
    const QByteArray imageBefore = t.image();
    t.show(NodeKind::Pin);
    auto* pin = t.child<TEditLetCh>("Pin", "EditPin");
    EXPECT_EQ(pin->text(), "2938");
    EXPECT_TRUE(pin->isReadOnly());
    EXPECT_TRUE(pin->selectedText().isEmpty()) << "no focus step for the fixed PIN";
    EXPECT_EQ(t.child<TExtensionList>("Pin", "ListBox8")->lines(),
              (QStringList{"Установите PIN код 2938 или отключите запрос", "PIN кода для используемой SIM карты"}));

    // whatever reaches the edit, it shows the fixed PIN again and stores nothing
    for (const char* typed : {"1", "5555", ""}) {
        pin->setText(QString::fromLatin1(typed));
        EXPECT_EQ(pin->text(), "2938") << typed;
    }
    EXPECT_TRUE(t.project.Info == before);
    EXPECT_EQ(t.image(), imageBefore);
    EXPECT_FALSE(t.project.ModifiedFlag);
}

// ---- CROW adapter page ----

namespace {

// Items and current index of the three phone boxes, read from the page by crowView.
struct CrowView {
    QStringList items[3];
    int selected[3];
};

CrowView crowView(OnlyPagesFixture& t)
{
    CrowView v;
    const char* names[3] = {"CrowPhonCB", "CrowPhonCB2", "CrowPhonCB3"};
    for (int i = 0; i < 3; ++i) {
        auto* box = t.child<QComboBox>("CROW Adapter", names[i]);
        for (int k = 0; k < box->count(); ++k)
            v.items[i] << box->itemText(k);
        v.selected[i] = box->currentIndex();
    }
    return v;
}

} // namespace

// Showing the page repairs the three phone references without setting ModifiedFlag. Phone 1 lists
// only the used entries, and the other two add "нет" at index 0. A phone 1 reference that is not
// listed becomes the first used entry. A reference to an unused entry, or held by a phone switched
// off, becomes 0. In "all listed", with entries 2, 4 and 7, phone 1 at 4 selects index 1, phone 2
// at 7 index 3, and phone 3 at 2 index 1.
TEST(SeriesOnlyPages, CrowLoaderRepairsItsReferences)
{
    struct Case {
        const char* what;
        std::vector<int> used;       // used phone-book entries
        std::array<PhoneRef, 3> refs; // before
        bool on2, on3;
        std::array<PhoneRef, 3> after;
        bool after2, after3;
        std::array<int, 3> selected;
        bool panel;
    };
    const Case cases[] = {
        {"no used entry", {}, {3, 4, 5}, true, true, {0, 0, 0}, false, false, {0, 0, 0}, false},
        {"all listed", {2, 4, 7}, {4, 7, 2}, true, true, {4, 7, 2}, true, true, {1, 3, 1}, true},
        {"phone 1 not listed", {2, 4}, {9, 0, 0}, false, false, {2, 0, 0}, false, false, {0, 0, 0}, false},
        {"phone 2 names an emptied entry", {2, 4}, {2, 5, 4}, true, true, {2, 0, 4}, false, true, {0, 0, 2}, true},
        {"a reference not in use", {2, 4}, {4, 2, 4}, false, false, {4, 0, 0}, false, false, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        OnlyPagesFixture t;
        for (int e : c.used)
            t.usePhone(e, QByteArray("8900").append(QByteArray::number(e)).constData());
        TProjectInfo& r = t.project.Info;
        r.CrowPhones = c.refs;
        r.CrowPhone2On = c.on2;
        r.CrowPhone3On = c.on3;
        t.show(NodeKind::Crow);
        t.show(NodeKind::Crow);
        EXPECT_EQ(r.CrowPhones, c.after) << c.what;
        EXPECT_EQ(r.CrowPhone2On, c.after2) << c.what;
        EXPECT_EQ(r.CrowPhone3On, c.after3) << c.what;
        const CrowView v = crowView(t);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v.selected[i], c.selected[std::size_t(i)]) << c.what << " box " << i;
        // With no used entry every list holds only "нет", the one for phone 1 included.
        if (c.used.empty()) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(v.items[i], QStringList{"нет"}) << c.what;
        } else {
            EXPECT_EQ(v.items[1].front(), "нет");
            EXPECT_EQ(v.items[0].size() + 1, v.items[1].size()) << "phone 1 has no \"нет\"";
        }
        // In every case here Panel80 is enabled exactly when phone 3 is still on after the repair.
        EXPECT_EQ(t.child<QWidget>("CROW Adapter", "Panel80")->isEnabled(), c.panel) << c.what;
        EXPECT_FALSE(t.project.ModifiedFlag) << "a repair is no edit";
    }
}

// With entries 3 and 6 used, phone 1 lists 3 and 6 while phone 3 lists нет, 3 and 6. So index 1
// picks 6 for phone 1 and 3 for phone 3. Choosing an entry for phone 3 switches it on and enables
// the condition panel.
TEST(SeriesOnlyPages, CrowPageEditsReachTheImage)
{
    OnlyPagesFixture t;
    t.usePhone(3, "89001112233");
    t.usePhone(6, "89004445566");
    TProjectInfo& r = t.project.Info;
    r.CrowPhones = {3, 0, 0};
    t.show(NodeKind::Crow);
    EXPECT_EQ(t.child<QLabel>("CROW Adapter", "CrowPhLabel2")->text(), "Номер телефона 2");
    EXPECT_EQ(t.child<QLabel>("CROW Adapter", "Label74")->text(), "Номер объекта");
    EXPECT_EQ(t.child<QLabel>("CROW Adapter", "HeadCrowLabel")->text(), "Настройки для внешней контрольной панели");
    EXPECT_EQ(t.dispatcher->page("CROW Adapter")->findChild<QLabel*>("Label75"), nullptr);
    auto* panel = t.child<QWidget>("CROW Adapter", "Panel80");
    ASSERT_FALSE(panel->isEnabled());

    // phone 1: the second listed entry
    t.child<QComboBox>("CROW Adapter", "CrowPhonCB")->setCurrentIndex(1);
    EXPECT_EQ(r.CrowPhones[0], 6);
    EXPECT_TRUE(t.project.ModifiedFlag);
    // phone 3 on: the condition can be chosen
    t.child<QComboBox>("CROW Adapter", "CrowPhonCB3")->setCurrentIndex(1);
    EXPECT_EQ(r.CrowPhones[2], 3);
    EXPECT_TRUE(r.CrowPhone3On);
    EXPECT_TRUE(panel->isEnabled());
    t.child<QRadioButton>("CROW Adapter", "CRRadioButtonAND")->click();
    EXPECT_EQ(r.CrowMode, 0);
    // the object number, digit by digit, the focus moving on
    // typed: a letter is upper-cased, one the digit set lacks is refused
    auto* obj1 = t.child<TEditLetCh>("CROW Adapter", "CRObj1");
    // A refused letter leaves the object number at its "0000" default, and an accepted one is
    // shown upper-cased. Each edit holds one of the four characters, so setting the last one keeps
    // the zeros between.
    QTest::keyClicks(obj1, "x");
    EXPECT_EQ(r.CrowObject.bytes(), "0000");
    QTest::keyClicks(obj1, "b");
    EXPECT_EQ(obj1->text(), "B");
    t.child<TEditLetCh>("CROW Adapter", "CRObj4")->setText("7");
    EXPECT_EQ(r.CrowObject.bytes(), "B007");

    // Phone 2 was never switched on, so it stays 0 and off through the image.
    TProjectInfo back = t.throughImage();
    EXPECT_EQ(back.CrowPhones, (std::array<PhoneRef, 3>{6, 0, 3}));
    EXPECT_FALSE(back.CrowPhone2On);
    EXPECT_TRUE(back.CrowPhone3On);
    EXPECT_EQ(back.CrowMode, 0);
    EXPECT_EQ(back.CrowObject.bytes(), "B007");

    // phone 3 back to "нет": off, and the condition with it
    t.child<QComboBox>("CROW Adapter", "CrowPhonCB3")->setCurrentIndex(0);
    EXPECT_FALSE(r.CrowPhone3On);
    EXPECT_EQ(r.CrowPhones[2], 0);
    EXPECT_FALSE(panel->isEnabled());
    back = t.throughImage();
    EXPECT_FALSE(back.CrowPhone3On);
    EXPECT_EQ(back.CrowPhones[0], 6);
    EXPECT_FALSE(t.project.UpdatingFlag);
}

// The DATA and SMS channels have no place in the image: their boxes show the
// record's channels without offering them, and the phone rows follow them.
TEST(SeriesOnlyPages, CrowChannelBoxesShowTheChannelsAndTheirPhones)
{
    // The channel boxes are disabled and only show the record's flags. With DATA on the phone rows
    // stay enabled, while the SMS row is greyed and its first box is empty. The 7.2x page has no
    // CRCode1 edit.
    OnlyPagesFixture t;
    t.usePhone(2, "89001112233");
    t.usePhone(5, "89004445566");
    TProjectInfo& r = t.project.Info;
    r.CrowPhones = {5, 0, 0};
    r.CrowDataOn = true;
    r.CrowSmsOn = false;
    t.show(NodeKind::Crow);
    auto* data = t.child<QCheckBox>("CROW Adapter", "Cbcrdata");
    auto* sms = t.child<QCheckBox>("CROW Adapter", "Cbcrsms");
    auto* phone1 = t.child<QComboBox>("CROW Adapter", "CrowPhonCB");
    EXPECT_EQ(data->text(), "DATA");
    EXPECT_EQ(sms->text(), "SMS");
    EXPECT_TRUE(data->isChecked());
    EXPECT_FALSE(sms->isChecked());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(sms->isEnabled());
    EXPECT_EQ(phone1->currentIndex(), 1);
    EXPECT_TRUE(phone1->isEnabled());
    for (const char* name : {"Crowphoncb4", "crowphoncb5", "crowphoncb6", "Crowphlabel4"})
        EXPECT_FALSE(t.child<QWidget>("CROW Adapter", name)->isEnabled()) << name;
    EXPECT_EQ(t.child<QComboBox>("CROW Adapter", "Crowphoncb4")->count(), 0);
    EXPECT_EQ(t.dispatcher->page("CROW Adapter")->findChild<TEditLetCh*>("CRCode1"), nullptr);
    // the channel flags are not part of the image
    const QByteArray imageBefore = t.image();
    r.CrowDataOn = false;
    r.CrowSmsOn = true;
    EXPECT_EQ(t.image(), imageBefore);

    // a record with DATA off and SMS on: the phones grey, the SMS row alive
    t.show(NodeKind::Crow);
    EXPECT_FALSE(data->isChecked());
    EXPECT_TRUE(sms->isChecked());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(sms->isEnabled());
    for (const char* name : {"CrowPhonCB", "CrowPhonCB2", "CrowPhonCB3", "CrowPhLabel", "CrowPhLabel3"})
        EXPECT_FALSE(t.child<QWidget>("CROW Adapter", name)->isEnabled()) << name;
    for (const char* name : {"Crowphoncb4", "crowphoncb5", "crowphoncb6", "Crowphlabel6"})
        EXPECT_TRUE(t.child<QWidget>("CROW Adapter", name)->isEnabled()) << name;
    EXPECT_EQ(r.CrowPhones[0], 5);
    EXPECT_FALSE(t.project.ModifiedFlag);
}

TEST(SeriesOnlyPages, CidDtmfOf82xIsTheSecondWayOfTheDataChannel)
{
    // The record is first put through an image, so the page sees it as a read image gives it, and
    // then DATA is set on as well. With CID DTMF on, the page shows DATA unchecked. Phone 2 gives
    // a first phone byte of 0x82 with CID DTMF and 0x02 with DATA, a difference of 0x80 between
    // the two ways.
    OnlyPagesFixture t(Series82Edition());
    t.usePhone(2, "89001112233");
    TProjectInfo& r = t.project.Info;
    r.CrowPhones = {2, 0, 0};
    r.CrowDataOn = true;
    r.CrowCidDtmf = true;
    // as a read image gives it
    const TProjectInfo read = t.throughImage();
    ASSERT_TRUE(read.CrowCidDtmf);
    r = read;
    r.CrowDataOn = true;
    t.show(NodeKind::Crow);
    auto* data = t.child<QCheckBox>("CROW Adapter", "Cbcrdata");
    auto* dtmf = t.child<QCheckBox>("CROW Adapter", "Cbcrdtmf");
    EXPECT_EQ(dtmf->text(), "CID DTMF");
    EXPECT_TRUE(dtmf->isChecked());
    EXPECT_FALSE(data->isChecked());
    EXPECT_FALSE(dtmf->isEnabled()) << "nothing in the program offers CID DTMF";
    EXPECT_FALSE(t.child<QCheckBox>("CROW Adapter", "Cbcrsms")->isEnabled());
    const int phones = Series82Edition().sectionOffset(S82CrowPhones);
    EXPECT_EQ(quint8(t.image()[phones]), 0x82);

    // DATA chosen: CID DTMF is given up, and the image says so; unchecking
    // DATA would have no place in the image, so the box is then only shown
    EXPECT_TRUE(data->isEnabled());
    // Clicking DATA clears CID DTMF and then disables DATA, since unchecking it has no place in
    // the image.
    data->click();
    EXPECT_TRUE(data->isChecked());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(dtmf->isChecked());
    EXPECT_TRUE(r.CrowDataOn);
    EXPECT_FALSE(r.CrowCidDtmf);
    EXPECT_TRUE(t.project.ModifiedFlag);
    EXPECT_EQ(quint8(t.image()[phones]), 0x02);

    // the CID DTMF rules, as its box would run them
    t.project.ModifiedFlag = false;
    // The handler is called directly because its box is disabled; an empty result means the click
    // may do nothing.
    ASSERT_TRUE(CbcrdtmfClick(t.project, true).has_value());
    EXPECT_TRUE(r.CrowDataOn);
    EXPECT_TRUE(r.CrowCidDtmf);
    EXPECT_TRUE(t.project.ModifiedFlag);
    EXPECT_EQ(quint8(t.image()[phones]), 0x82);
    // Unchecking turns DATA off but keeps CrowCidDtmf. The result asks for phone 1's box to go to
    // item 0, with every channel part off.
    const auto off = CbcrdtmfClick(t.project, false);
    ASSERT_TRUE(off.has_value());
    EXPECT_FALSE(r.CrowDataOn);
    EXPECT_TRUE(r.CrowCidDtmf) << "unchecked, the flag keeps its value";
    EXPECT_TRUE(off->firstPhoneToItem0);
    EXPECT_FALSE(off->channels.data || off->channels.cidDtmf || off->channels.dataPhones);
    // while a page is filled, nothing happens
    {
        // While the guard is held, as during a fill, both handlers return empty and change
        // nothing, so CrowDataOn is still off afterwards.
        UpdatingGuard guard(t.project);
        EXPECT_FALSE(CbcrdtmfClick(t.project, true).has_value());
        EXPECT_FALSE(CbcrdataClick(t.project, true).has_value());
    }
    EXPECT_FALSE(r.CrowDataOn);
    // the 7.2x page has no CID DTMF
    OnlyPagesFixture ref;
    // The 7.2x project gets no result from the CID DTMF handler.
    EXPECT_FALSE(CbcrdtmfClick(ref.project, true).has_value());
}

TEST(SeriesOnlyPages, CrowPageOf503HasTheContactIdRowAndNoChannels)
{
    // The 503 page has no channel boxes, so its phones stay enabled whatever CrowDataOn holds. It
    // shows a Contact ID row whose fixed fields read "*" and cannot be edited. While phone 2 is on
    // the condition caption is drawn normally; switching it off sets the caption's greyText
    // property.
    OnlyPagesFixture t(Series503Edition());
    t.usePhone(1, "89001112233");
    t.usePhone(4, "89004445566");
    TProjectInfo& r = t.project.Info;
    r.CrowPhones = {1, 4, 0};
    r.CrowPhone2On = true;
    r.CrowDataOn = false; // no box: the phones stay enabled whatever this holds
    t.show(NodeKind::Crow);
    QWidget* page = t.dispatcher->page("CROW Adapter");
    for (const char* absent : {"Cbcrdata", "Cbcrsms", "Cbcrdtmf", "Crowphoncb4", "Crowphlabel4"})
        EXPECT_EQ(page->findChild<QWidget*>(absent), nullptr) << absent;
    const std::pair<const char*, const char*> captions[] = {
        {"Label74", "Объект"}, {"Label75", "Код события"}, {"Label76", "Зона"}, {"Label77", "Раздел"},
        {"CRAndOrMLabel", "Условие "}, {"CrowPhLabel", "Номер телефона 1"}};
    for (auto [name, text] : captions)
        EXPECT_EQ(t.child<QLabel>("CROW Adapter", name)->text(), QString::fromUtf8(text)) << name;
    for (const char* name : {"CRCode1", "CRCode3", "CRZone2", "CRPart2"}) {
        auto* e = t.child<TEditLetCh>("CROW Adapter", name);
        EXPECT_EQ(e->text(), "*") << name;
        EXPECT_TRUE(e->isReadOnly()) << name;
    }
    EXPECT_TRUE(t.child<QComboBox>("CROW Adapter", "CrowPhonCB")->isEnabled());
    EXPECT_TRUE(t.child<QWidget>("CROW Adapter", "Panel80")->isEnabled());
    EXPECT_FALSE(t.child<QLabel>("CROW Adapter", "CRAndOrMLabel")->property("greyText").toBool());

    // phone 2 off: the condition with its caption greys
    t.child<QComboBox>("CROW Adapter", "CrowPhonCB2")->setCurrentIndex(0);
    EXPECT_FALSE(r.CrowPhone2On);
    EXPECT_TRUE(t.child<QLabel>("CROW Adapter", "CRAndOrMLabel")->property("greyText").toBool());
    // '#' is accepted as an object character and survives the image.
    t.child<TEditLetCh>("CROW Adapter", "CRObj2")->setText("#");
    EXPECT_EQ(r.CrowObject[1], '#');
    EXPECT_TRUE(t.project.ModifiedFlag);
    const TProjectInfo back = t.throughImage();
    EXPECT_EQ(back.CrowObject[1], '#');
    EXPECT_FALSE(back.CrowPhone2On);
    EXPECT_EQ(back.CrowPhones[0], 1);
}

// ---- 8.2x audio page ----

TEST(SeriesOnlyPages, AudioPageOf82xEditsTheSecondAndThirdParameters)
{
    // The 8.2x page has no TxPga controls; its gain edit changes RxPga with the same clamps, 9
    // becoming 4 and 16 attempts becoming 10. The cases run on one fixture, each changing only its
    // own value.
    OnlyPagesFixture t(Series82Edition());
    TProjectInfo& r = t.project.Info;
    r.AudioTxPga = 3;
    r.AudioRxPga = 2;
    r.AudioCycles = 5;
    r.AudioTimeout = 7;
    t.show(NodeKind::AudioSettings);
    QWidget* page = t.dispatcher->page("audioset");
    for (const char* absent : {"EditLetNum1", "UpDown1", "UpDown4"})
        EXPECT_EQ(page->findChild<QWidget*>(absent), nullptr) << absent;
    auto* gain = t.child<TEditLetNum>("audioset", "EditLetNum2");
    EXPECT_EQ(gain->number(), 2);
    EXPECT_EQ(t.child<QSpinBox>("audioset", "UpDown2")->value(), 2);
    EXPECT_EQ(t.child<QLabel>("audioset", "Label75")->text(), "Усиление на прием: ");
    EXPECT_EQ(t.child<QLabel>("audioset", "Label107")->text(), "Кириллица в текстах SMS:");

    struct Case {
        const char* control;
        int entered;
        int rx;
        int attempts;
    };
    for (const Case& c : {Case{"EditLetNum2", 9, 4, 5}, Case{"EditLetNum2", 0, 0, 5},
                          Case{"EditLetNum3", 16, 0, 10}, Case{"EditLetNum3", 0, 0, 1}}) {
        t.child<TEditLetNum>("audioset", c.control)->SetNumber(c.entered);
        EXPECT_EQ(r.AudioRxPga, c.rx) << c.control << " " << c.entered;
        EXPECT_EQ(r.AudioCycles, c.attempts) << c.control << " " << c.entered;
    }
    // The up-downs write as the edits do, while TxPga and the timeout keep their values in the
    // packed bytes. TxPga 3 and RxPga 3 give 0x33, and attempts 8 with timeout 7 give 0x87.
    t.child<QSpinBox>("audioset", "UpDown2")->setValue(3);
    t.child<QSpinBox>("audioset", "UpDown3")->setValue(8);
    EXPECT_TRUE(t.project.ModifiedFlag);
    const int audio = Series82Edition().sectionOffset(S82Audio);
    const QByteArray img = t.image();
    EXPECT_EQ(quint8(img[audio]), 0x33);     // TxPGA 3 kept, RxPGA 3
    EXPECT_EQ(quint8(img[audio + 1]), 0x87); // attempts 8, timeout 7 kept
    const TProjectInfo back = t.throughImage();
    EXPECT_EQ(back.AudioTxPga, 3);
    EXPECT_EQ(back.AudioRxPga, 3);
    EXPECT_EQ(back.AudioCycles, 8);
    EXPECT_EQ(back.AudioTimeout, 7);
}

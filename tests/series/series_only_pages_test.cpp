// The request-code and audio pages of the 7.2x program through a page
// dispatcher with the series tree and pages: what a fill shows, what a
// user's change writes to the 950-byte image, the ranges the controls keep,
// the modified flag, and that showing a page twice leaves the record as once.
#include "components/edit_let_num.h"
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "language/text_bindings.h"
#include "series/pages/series_only_pages.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_record.h"
#include "series/series_tree_layout.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>

#include <memory>

namespace {

const Edition& Ed72() { return Series72Edition(); }

struct OnlyPagesFixture {
    Project project{Ed72()};
    TLanguageText texts{Ed72().textTableSize};
    TLanguageMenu menu{Ed72().menuTableSize};
    PageEnvironment env;
    std::unique_ptr<PageDispatcher> dispatcher;

    OnlyPagesFixture()
    {
        SetDefaultTexts(texts, Ed72());
        SetDefaultMenuTexts(menu, Ed72());
        ResetProject(project.Info, Ed72());
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &Ed72();
        PageRegistry registry;
        RegisterSeriesPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, TreeLayoutFor(Ed72()), env);
        TextBindingRegistry::global().apply(texts, menu);
        project.ModifiedFlag = false;
    }
    ~OnlyPagesFixture() { delete dispatcher->stack(); }

    void show(NodeKind kind) { dispatcher->ShowPageForNode(TreeNodeData{kind, 0, 0}); }
    template <class W>
    W* child(const char* page, const char* name) const
    {
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        W* w = p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << page << "/" << name;
        return w;
    }
    QByteArray image() const
    {
        const QByteArray img = Ed72().codec->encode(project.Info, Ed72());
        EXPECT_EQ(img.size(), 950);
        return img;
    }
    TProjectInfo throughImage() const
    {
        TProjectInfo back;
        ResetProject(back, Ed72());
        Ed72().codec->decode(image(), back, Ed72());
        return back;
    }
};

// Sets [Device] DefaultWorkCode for one test and restores what was there.
struct WorkCodeSetting {
    QVariant previous;
    explicit WorkCodeSetting(const QVariant& value)
    {
        QSettings s;
        s.beginGroup(QStringLiteral("Device"));
        previous = s.value(QString::fromLatin1(kDefaultWorkCodeKey));
        if (value.isValid())
            s.setValue(QString::fromLatin1(kDefaultWorkCodeKey), value);
        else
            s.remove(QString::fromLatin1(kDefaultWorkCodeKey));
    }
    ~WorkCodeSetting()
    {
        QSettings s;
        s.beginGroup(QStringLiteral("Device"));
        if (previous.isValid())
            s.setValue(QString::fromLatin1(kDefaultWorkCodeKey), previous);
        else
            s.remove(QString::fromLatin1(kDefaultWorkCodeKey));
    }
};

} // namespace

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
        edit->setFocus();
        edit->selectAll();
        edit->SetNumber(c.entered);
        EXPECT_EQ(t.project.Info.AudioTxPga, c.gain) << c.control << " " << c.entered;
        EXPECT_EQ(t.project.Info.AudioCycles, c.attempts) << c.control << " " << c.entered;
        const TProjectInfo back = t.throughImage();
        EXPECT_EQ(back.AudioCycles, c.attempts) << "16 attempts must never come back as 0";
        EXPECT_EQ(back.AudioTxPga, c.gain);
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

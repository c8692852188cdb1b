// The 7.2x phone book: the shared service run with the series edition's
// parameters (single references over entries 1..9, inputs 1..4, no CROW
// re-link) on the five-input series record.
#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/phone_grids.h"
#include "core/text_table.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/pages/series_input_states.h"
#include "series/series_decoder.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "support/fake_phone_services.h"
#include "support/phone_book_commands.h"
#include "tree/test_pages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SeriesBook {
    const Edition& ed = Series72Edition();
    TProjectInfo info;
    TLanguageText texts;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    PhoneBook book{info, ed, texts, &dialog, &clipboard};

    explicit SeriesBook(std::initializer_list<int> used)
    {
        SetDefaultTexts(texts, ed);
        ResetProject(info, ed);
        for (auto& in : info.Inputs) {
            in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
            in.Clip = ClipSettings{};
        }
        for (auto& o : info.Outputs)
            o.ControlPhones = o.AnswerPhones = {0, 0, 0};
        info.GsmSmsPhones = info.GsmDataPhones = info.PerSmsPhones = info.PerDataPhones = info.CrowPhones = {0, 0, 0};
        info.GsmClip = info.PerClip = ClipSettings{};
        for (int n : used) {
            info.phoneEntry(n, 40)->Empty = 0;
            info.phoneEntry(n, 40)->Number = "8900" + QByteArray::number(n);
        }
    }
};

} // namespace

// Single references (output control and answer phones, the periodic test's
// first phones) move only among entries 1..9 in the series.
TEST(SeriesPhoneBook, DeleteMovesSingleReferencesWithinEntriesOneToNine)
{
    struct Case {
        std::vector<int> used;
        int deleted;
        int expected;
    } cases[] = {
        {{2, 5, 7}, 5, 2},   // largest used entry below
        {{5, 7}, 5, 7},      // none below: smallest used
        {{5, 12, 20}, 5, 0}, // entries above 9 never take a single reference
        {{5, 9, 10}, 5, 9},
        {{1, 5}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        SeriesBook f({});
        for (int n : c.used) {
            f.info.phoneEntry(n, 40)->Empty = 0;
            f.info.phoneEntry(n, 40)->Number = "1" + QByteArray::number(n);
        }
        for (auto& o : f.info.Outputs)
            o.ControlPhones[0] = o.AnswerPhones[0] = PhoneRef(c.deleted);
        f.info.PerSmsPhones[0] = f.info.PerDataPhones[0] = PhoneRef(c.deleted);
        f.book.ActPhDeleteExecute(c.deleted);
        for (int m = 1; m <= 3; ++m) {
            EXPECT_EQ(f.info.output(m).ControlPhones[0], c.expected) << "output " << m;
            EXPECT_EQ(f.info.output(m).AnswerPhones[0], c.expected) << "output " << m;
        }
        EXPECT_EQ(f.info.PerSmsPhones[0], c.expected);
        EXPECT_EQ(f.info.PerDataPhones[0], c.expected);
        // The placeholder text of the series table and the reset name.
        EXPECT_EQ(f.info.phoneEntry(c.deleted, 40)->Empty, 1);
        EXPECT_EQ(f.info.phoneEntry(c.deleted, 40)->Name, "NAME" + QByteArray::number(c.deleted));
        EXPECT_EQ(PhoneDisplayText(f.info, f.ed, f.texts, c.deleted),
                  QStringLiteral("Телефон %1 - нет").arg(c.deleted));
    }
}

// Three-reference groups of inputs 1..4 move over the whole book.
TEST(SeriesPhoneBook, InputGroupsOfInputsOneToFourMoveOverTheWholeBook)
{
    SeriesBook f({12, 20, 30});
    for (int n = 1; n <= 4; ++n) {
        f.info.input(n).SmsPhones = {30, 12, 0};
        f.info.input(n).AlarmPhones = {30, 0, 0};
        f.info.input(n).Clip = ClipSettings{30, 0, false, 0, 0, false, false};
    }
    f.book.ActPhDeleteExecute(30);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f.info.input(n).SmsPhones, (std::array<PhoneRef, 3>{20, 12, 0}));
        EXPECT_EQ(f.info.input(n).AlarmPhones[0], 20);
        // A lone event call has no other phone of its block to fall back on:
        // the report calls the first used entry.
        EXPECT_EQ(f.info.input(n).Clip.Ev1Phone, 12);
    }
}

// A new number goes to the still-empty first SMS phones of inputs 1..4 and to
// the outputs' phones; the arming record is not given defaults.
TEST(SeriesPhoneBook, DefaultsReachInputsOneToFourOnly)
{
    SeriesBook f({});
    f.dialog.answers = {QStringLiteral("+79001234567")};
    f.book.EditPhoneNumber(14, true);
    EXPECT_EQ(f.info.phoneEntry(14, 40)->Empty, 0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(f.info.input(n).SmsPhones[0], 14) << n;
    EXPECT_EQ(f.info.input(5).SmsPhones[0], 0);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(f.info.output(m).ControlPhones[0], 14);
        EXPECT_EQ(f.info.output(m).AnswerPhones[0], 14);
    }
}

// The series keeps the CROW adapter's phone where it is; the multilingual
// book moves it.
TEST(SeriesPhoneBook, CrowPhoneIsNotRelinked)
{
    SeriesBook f({3, 6});
    f.info.CrowPhones[0] = 6;
    f.info.phoneEntry(6, 40)->Empty = 1;
    f.book.RelinkCrowPhone();
    EXPECT_EQ(f.info.CrowPhones[0], 6);

    TProjectInfo ml = f.info;
    TLanguageText mlTexts;
    SetDefaultTexts(mlTexts, MultilingualEdition());
    PhoneBook multilingual(ml, MultilingualEdition(), mlTexts);
    multilingual.RelinkCrowPhone();
    EXPECT_EQ(ml.CrowPhones[0], 3);
}

// The "Use" strip of the phone-book grid: ALARM first in the series, over
// inputs 1..4 only (a phone of the arming record alone shows nothing).
TEST(SeriesPhoneBook, UseStripOrderAndInputs)
{
    SeriesBook f({4, 6});
    f.info.input(2).ReportKinds = RkAlarm | RkSms | RkClip | RkData;
    f.info.input(2).AlarmPhones[0] = 4;
    f.info.input(2).SmsPhones[0] = 4;
    f.info.input(2).Clip.Ev1Phone = 4;
    f.info.input(2).DataPhones[0] = 4;
    const PhoneUse use = PhoneUseFlags(f.info, f.ed, 4);
    EXPECT_EQ(PhoneUseStrip(use, f.ed), (std::vector<quint8>{RkAlarm, RkSms, RkClip, RkData}));
    EXPECT_EQ(PhoneUseStrip(use, MultilingualEdition()), (std::vector<quint8>{RkSms, RkAlarm, RkClip, RkData}));

    f.info.input(5).ReportKinds = RkAlarm | RkSms;
    f.info.input(5).AlarmPhones[0] = 6;
    f.info.input(5).SmsPhones[0] = 6;
    EXPECT_EQ(PhoneUseFlags(f.info, f.ed, 6).count(), 0);
}

namespace {

// Every reference of every record of the series record (the arming record
// included) that names an entry the book holds as empty.
std::vector<std::string> seriesReferencesToEmpty(const TProjectInfo& r, const Edition& ed)
{
    std::vector<std::string> bad;
    auto check = [&](const std::string& name, int ref) {
        if (ref != 0 && r.isPhoneEmpty(ref, ed.phoneBookSize))
            bad.push_back(name + "=" + std::to_string(ref));
    };
    auto list = [&](const std::string& name, const std::array<PhoneRef, 3>& s) {
        for (int k = 0; k < 3; ++k)
            check(name + std::to_string(k + 1), s[std::size_t(k)]);
    };
    auto clip = [&](const std::string& name, const ClipSettings& c) {
        check(name + ".Ev1", c.Ev1Phone);
        check(name + ".Ev2", c.Ev2Phone);
        check(name + ".Res1", c.Res1Phone);
        check(name + ".Res2", c.Res2Phone);
    };
    for (int i = 1; i <= ed.inputCount; ++i) {
        const std::string in = "Input" + std::to_string(i);
        list(in + ".Sms", r.input(i).SmsPhones);
        list(in + ".Alarm", r.input(i).AlarmPhones);
        list(in + ".Data", r.input(i).DataPhones);
        clip(in + ".Clip", r.input(i).Clip);
    }
    for (int o = 1; o <= ed.outputCount; ++o) {
        list("Output" + std::to_string(o) + ".Control", r.output(o).ControlPhones);
        list("Output" + std::to_string(o) + ".Answer", r.output(o).AnswerPhones);
    }
    list("GsmSms", r.GsmSmsPhones);
    list("GsmData", r.GsmDataPhones);
    clip("GsmClip", r.GsmClip);
    list("PerSms", r.PerSmsPhones);
    list("PerData", r.PerDataPhones);
    clip("PerClip", r.PerClip);
    list("Crow", r.CrowPhones);
    return bad;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v)
        s += x + " ";
    return s;
}

} // namespace

// No emptying path leaves a report on the emptied entry, in the record or in
// the 950-byte image read back: the arming record's reports, which the
// re-links and defaults do not visit, included.
TEST(SeriesPhoneBook, NoEmptyingPathLeavesAReferenceOnTheEntry)
{
    enum Path { Delete, PasteWithoutDigits, EditToEmpty, StrictPlusSigns };
    for (Path path : {Delete, PasteWithoutDigits, EditToEmpty, StrictPlusSigns}) {
        SCOPED_TRACE(int(path));
        SeriesBook f({3, 5, 12});
        const quint8 all = RkAlarm | RkSms | RkClip | RkData;
        for (int i = 1; i <= 5; ++i) {
            InputRecord& in = f.info.input(i);
            in.Enabled = true;
            in.ReportKinds = all;
            in.SmsPhones = {5, 12, 5};
            in.AlarmPhones = {5, 3, 0};
            in.DataPhones = {5, 5, 12};
            in.Clip = {5, 12, true, 3, 5, true, true};
        }
        for (auto& o : f.info.Outputs)
            o.ControlPhones[0] = o.AnswerPhones[0] = 5;
        f.info.GsmSmsPhones = f.info.PerSmsPhones = f.info.PerDataPhones = f.info.GsmDataPhones = {5, 0, 0};
        f.info.GsmClip = {5, 3, true, 0, 0, false, false};
        f.info.PerClip = {5, 0, false, 0, 0, false, false};
        f.info.CrowPhones = {5, 0, 0};

        switch (path) {
        case Delete: f.book.ActPhDeleteExecute(5); break;
        case PasteWithoutDigits:
            f.clipboard.content = QStringLiteral("none");
            f.book.ActPhPasteExecute(5);
            break;
        case EditToEmpty:
            f.dialog.answers.push_back(QString());
            f.book.ActPhEditExecute(5);
            break;
        case StrictPlusSigns:
            f.dialog.answers.push_back(QStringLiteral("+1"));
            f.book.EditPhoneNumber(5, true);
            break;
        }
        ASSERT_FALSE(f.book.isUsed(5));
        EXPECT_EQ(joined(seriesReferencesToEmpty(f.info, f.ed)), "");
        TProjectInfo read;
        ResetProject(read, f.ed);
        DecodeSeries72Image(EncodeSeries72Image(f.info, f.ed), read, f.ed);
        EXPECT_EQ(joined(seriesReferencesToEmpty(read, f.ed)), "");
        // The arming record's first references still name a receiver.
        EXPECT_NE(f.info.input(5).SmsPhones[0], 0);
        EXPECT_NE(f.info.input(5).AlarmPhones[0], 0);
        EXPECT_NE(f.info.input(5).DataPhones[0], 0);
        EXPECT_EQ(f.info.input(5).SmsPhones[1], 12);
    }
}

// Entry numbers outside 1..40 reach no entry and no reference, and open no dialog.
TEST(SeriesPhoneBook, CommandsCheckTheirEntry)
{
    SeriesBook f({1, 40});
    f.info.input(1).SmsPhones = {1, 40, 0};
    f.clipboard.content = QStringLiteral("123456");
    const TProjectInfo before = f.info;
    for (int e : {-1, 0, 41, 255}) {
        SCOPED_TRACE(e);
        f.dialog.answers = {QStringLiteral("777")};
        f.book.ActPhEditExecute(e);
        f.book.EditPhoneNumber(e, true);
        f.book.ActPhPasteExecute(e);
        f.book.ActPhDeleteExecute(e);
        f.book.ClearPhoneEntry(e);
        f.book.ActPhCopyExecute(e);
        EXPECT_EQ(f.info, before);
        EXPECT_TRUE(f.dialog.calls.empty());
        EXPECT_EQ(f.clipboard.content, QStringLiteral("123456"));
    }
}

namespace {

// The CLIP boxes of the report pages (inputs with the arming record, GSM
// test, periodic test) as their builders tick them.
std::string pageClipTicks(const TProjectInfo& record, const TLanguageText& texts, const Edition& ed)
{
    TProjectInfo r = record; // the builders repair what they show
    std::string s;
    for (int n = 1; n <= ed.inputCount; ++n)
        if (BuildSeriesInReportPage(r, texts, ed, n).report.clipChecked)
            s += "Input" + std::to_string(n) + " ";
    if (BuildGsmReportsPage(r, texts, ed).clipChecked)
        s += "Gsm ";
    if (BuildPerReportsPage(r, texts, ed).clipChecked)
        s += "Periodic ";
    return s;
}

// The CLIP reports of the edition's image read back.
std::string imageClipReports(const TProjectInfo& record, const Edition& ed)
{
    TProjectInfo r;
    ResetProject(r, ed);
    DecodeDeviceImage(EncodeDeviceImage(record, ed), r, ed);
    std::string s;
    for (int n = 1; n <= ed.inputCount; ++n)
        if (r.input(n).ReportKinds & RkClip)
            s += "Input" + std::to_string(n) + " ";
    if (r.GsmReportKinds & RkClip)
        s += "Gsm ";
    if (r.PerReportKinds & RkClip)
        s += "Periodic ";
    return s;
}

} // namespace

// In every series program, after any sequence of phone-book commands the
// CLIP boxes the report pages tick are the CLIP reports the device receives.
TEST(SeriesPhoneBook, RandomCommandsKeepTheTickedClipReportsInTheImage)
{
    for (const Edition* ed : {&Series72Edition(), &Series61Edition(), &Series503Edition(), &Series82Edition()}) {
        SCOPED_TRACE(ed->id.toStdString());
        std::mt19937 rng(20260815);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto coin = [&] { return pick(0, 1) == 1; };
        TLanguageText texts;
        SetDefaultTexts(texts, *ed);
        const int book = ed->phoneBookSize;

        for (int round = 0; round < 30; ++round) {
            TProjectInfo info;
            ResetProject(info, *ed);
            FakePhoneDialog dialog;
            FakePhoneClipboard clipboard;
            PhoneBook phones(info, *ed, texts, &dialog, &clipboard);
            const int density = pick(1, 4);
            std::vector<int> used;
            for (int n = 1; n <= book; ++n) {
                TPhoneInfo& p = *info.phoneEntry(n, book);
                p.Empty = pick(0, 4) < density ? 0 : 1;
                p.Number = "8900" + QByteArray::number(n);
                if (p.Empty == 0)
                    used.push_back(n);
            }
            auto ref = [&]() -> PhoneRef {
                if (used.empty() || pick(0, 3) == 0)
                    return 0;
                return PhoneRef(used[std::size_t(pick(0, int(used.size()) - 1))]);
            };
            // Every CLIP report on and, as the pages leave it, calling a used
            // entry from each call that is switched on.
            auto clip = [&] {
                ClipSettings c{ref(), ref(), coin(), ref(), ref(), coin(), coin()};
                if (c.Ev1Phone == 0 && !used.empty())
                    c.Ev1Phone = PhoneRef(used.front());
                c.Res1On = c.Res1On && c.Res1Phone != 0;
                c.Clip2On = c.Clip2On && c.Ev2Phone != 0;
                c.Res2On = c.Clip2On && c.Res2On && c.Res2Phone != 0;
                return c;
            };
            const quint8 kinds = used.empty() ? quint8(RkSms) : quint8(RkClip | RkSms);
            for (int n = 1; n <= ed->inputCount; ++n) {
                InputRecord& in = info.input(n);
                in.Enabled = true;
                in.ReportKinds = kinds;
                in.Clip = clip();
                in.SmsPhones = {ref(), ref(), ref()};
            }
            info.GsmTestOn = info.PerTestOn = true;
            info.GsmReportKinds = kinds;
            info.GsmClip = clip();
            info.PerReportKinds = kinds & RkClip;
            info.PerClip = clip();
            ASSERT_EQ(pageClipTicks(info, texts, *ed), imageClipReports(info, *ed));

            std::ostringstream trail;
            for (int step = 0; step < 20; ++step) {
                RunRandomPhoneBookCommand(rng, phones, dialog, clipboard, trail);
                ASSERT_EQ(pageClipTicks(info, texts, *ed), imageClipReports(info, *ed))
                    << "round " << round << ": " << trail.str();
            }
        }
    }
}

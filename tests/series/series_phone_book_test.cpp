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
#include "support/report_channels.h"
#include "pages/input_pages.h"
#include "pages/test_pages.h"
#include "pages/voltage_pages.h"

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

// Where an input's or test's on byte follows its report kinds, the last
// phone going switches off, with its last kind, what it reported for, as
// unticking that kind on its page does: the page and the image agree. Input 1
// arming the panel stays on; an input that had no kind keeps its switch.
TEST(SeriesPhoneBook, LastKindGoingSwitchesItsInputOrTestOff)
{
    const struct Case {
        const char* what;
        const Edition& (*edition)();
        quint8 workMode;
        quint8 armingMethod; // the arming record's signal type: 0 by input 1
        bool input1On;
    } cases[] = {
        {"7.2x own mode", &Series72Edition, 0, 0, false},
        {"7.2x control panel armed by input 1", &Series72Edition, 1, 0, true},
        {"7.2x control panel armed otherwise", &Series72Edition, 1, 1, false},
        {"6.1x own mode", &Series61Edition, 0, 0, false},
        {"5.03 control panel", &Series503Edition, 1, 0, true},
        {"5.03 own mode", &Series503Edition, 0, 0, false},
        {"8.2x control panel armed by input 1", &Series82Edition, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Edition& ed = c.edition();
        TLanguageText texts;
        SetDefaultTexts(texts, ed);
        TProjectInfo info;
        ResetProject(info, ed);
        FakePhoneDialog dialog;
        FakePhoneClipboard clipboard;
        PhoneBook book(info, ed, texts, &dialog, &clipboard);
        info.phoneEntry(7, ed.phoneBookSize)->Empty = 0;
        info.phoneEntry(7, ed.phoneBookSize)->Number = "89007";
        info.WorkMode = c.workMode;
        if (ed.inputCount > 4)
            info.input(5).SignalType = c.armingMethod;
        for (int n = 1; n <= 3; ++n)
            info.input(n).Enabled = true;
        info.input(1).ReportKinds = RkSms | RkAlarm;
        info.input(1).SmsPhones = info.input(1).AlarmPhones = {7, 0, 0};
        info.input(2).ReportKinds = RkClip;
        info.input(2).Clip = ClipSettings{7, 0, false, 0, 0, false, false};
        info.input(3).ReportKinds = 0;
        info.GsmTestOn = info.PerTestOn = info.VoltAcTestOn = info.VoltDcTestOn = true;
        info.GsmReportKinds = RkSms;
        info.GsmSmsPhones = {7, 0, 0};
        info.PerReportKinds = RkClip;
        info.PerClip = ClipSettings{7, 0, false, 0, 0, false, false};
        info.VoltReportKinds = RkData;
        info.VoltDataPhones = {7, 0, 0};

        book.ActPhDeleteExecute(7);
        TProjectInfo read;
        ResetProject(read, ed);
        DecodeDeviceImage(EncodeDeviceImage(info, ed), read, ed);
        for (const TProjectInfo* r : {&info, &read}) {
            SCOPED_TRACE(r == &info ? "record" : "image read back");
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(r->input(n).ReportKinds, 0) << n;
            EXPECT_EQ(r->input(1).Enabled, c.input1On);
            EXPECT_FALSE(r->input(2).Enabled);
            EXPECT_TRUE(r->input(3).Enabled);
            EXPECT_EQ(r->GsmReportKinds | r->PerReportKinds | r->VoltReportKinds, 0);
            EXPECT_FALSE(r->GsmTestOn);
            EXPECT_FALSE(r->PerTestOn);
            EXPECT_FALSE(r->VoltDcTestOn);
        }
        EXPECT_FALSE(info.VoltAcTestOn);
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

// The report-kind boxes the report pages of a program tick (input pages, the
// series arming record's included, the GSM, periodic and power-supply test
// pages), as their builders fill them from `r` and repair it.
struct ReportPages {
    const char* program;
    const Edition& (*edition)();
    InReportPageState (*inReport)(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n);
    // Fills input n's SMS, ALARM and DATA phone pages (repairing their lists).
    void (*phonePages)(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n);
};

InReportPageState multilingualInReport(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n)
{
    return BuildInReportPage(r, texts, ed, n);
}

InReportPageState seriesInReport(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n)
{
    return BuildSeriesInReportPage(r, texts, ed, n).report;
}

void multilingualPhonePages(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n)
{
    BuildSmsTextPage(r, texts, ed, n);
    BuildAlarmSetPage(r, texts, ed, n);
    BuildDataSetPage(r, texts, ed, n);
}

void seriesPhonePages(TProjectInfo& r, const TLanguageText& texts, const Edition& ed, int n)
{
    BuildSeriesSmsTextPage(r, texts, ed, n);
    BuildSeriesAlarmSetPage(r, texts, ed, n);
    BuildSeriesDataSetPage(r, texts, ed, n);
}

// Every page with phone combos shown once, as a technician walking the tree
// does: their repairs stay in `r`.
void showPhonePages(TProjectInfo& r, const TLanguageText& texts, const ReportPages& pages)
{
    const Edition& ed = pages.edition();
    for (int n = 1; n <= ed.inputCount; ++n)
        pages.phonePages(r, texts, ed, n);
    BuildGsmSmsTextPage(r, texts, ed);
    BuildPerSmsTextPage(r, texts, ed);
    BuildPerDataSetPage(r, texts, ed);
    BuildVoltageSmsPage(r, texts, ed);
    BuildVoltageDataPage(r, texts, ed);
}

const ReportPages kReportPages[] = {
    {"TARVelon_Pro_3470", &MultilingualEdition, &multilingualInReport, &multilingualPhonePages},
    {"TARVelonPro7_2x", &Series72Edition, &seriesInReport, &seriesPhonePages},
    {"TARVelonPro6_1x", &Series61Edition, &seriesInReport, &seriesPhonePages},
    {"qxpro5_03", &Series503Edition, &seriesInReport, &seriesPhonePages},
    {"QXPro8_2x", &Series82Edition, &seriesInReport, &seriesPhonePages},
};

quint8 ticked(bool sms, bool alarm, bool clip, bool data)
{
    return quint8((sms ? RkSms : 0) | (alarm ? RkAlarm : 0) | (clip ? RkClip : 0) | (data ? RkData : 0));
}

ReportTicks pageTicks(TProjectInfo& r, const TLanguageText& texts, const ReportPages& pages)
{
    const Edition& ed = pages.edition();
    ReportTicks t;
    for (int n = 1; n <= ed.inputCount; ++n) {
        const InReportPageState s = pages.inReport(r, texts, ed, n);
        t.inputs[std::size_t(n - 1)] =
            ticked(s.smsChecked, s.alarmChecked, s.clipChecked, s.dataChecked || s.dtmfChecked);
    }
    const GsmReportsPageState gsm = BuildGsmReportsPage(r, texts, ed);
    t.gsm = ticked(gsm.smsChecked, false, gsm.clipChecked, gsm.dataChecked || gsm.dtmfChecked);
    const PerReportsPageState per = BuildPerReportsPage(r, texts, ed);
    t.periodic = ticked(per.smsChecked, false, per.clipChecked, per.dataChecked);
    const VoltageRepPageState power = BuildVoltageRepPage(r, texts, ed);
    t.power = ticked(power.smsChecked, false, power.clipChecked, power.dataChecked);
    return t;
}

} // namespace

// In every program, after any sequence of phone-book commands the report
// boxes the pages tick are the reports the device receives: a report whose
// last phone went is switched off on its page and in the image together; and
// no list, in the record or on a page, names one entry twice.
TEST(PhoneBookReports, RandomCommandsKeepTheTickedReportsInTheImage)
{
    for (const ReportPages& pages : kReportPages) {
        const Edition& ed = pages.edition();
        SCOPED_TRACE(pages.program);
        std::mt19937 rng(20260815);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto coin = [&] { return pick(0, 1) == 1; };
        TLanguageText texts;
        SetDefaultTexts(texts, ed);
        const int book = ed.phoneBookSize;

        for (int round = 0; round < 30; ++round) {
            TProjectInfo info;
            ResetProject(info, ed);
            FakePhoneDialog dialog;
            FakePhoneClipboard clipboard;
            PhoneBook phones(info, ed, texts, &dialog, &clipboard);
            // Every other round a book of a few entries that the commands
            // aim at, so that its last entry goes too.
            const bool few = round % 2 == 0;
            const int density = pick(1, 4);
            std::vector<int> used;
            for (int n = 1; n <= book; ++n) {
                TPhoneInfo& p = *info.phoneEntry(n, book);
                p.Empty = (few ? n <= 3 && coin() : pick(0, 4) < density) ? 0 : 1;
                p.Number = "8900" + QByteArray::number(n);
                if (p.Empty == 0)
                    used.push_back(n);
            }
            auto ref = [&]() -> PhoneRef {
                if (used.empty() || pick(0, 3) == 0)
                    return 0;
                return PhoneRef(used[std::size_t(pick(0, int(used.size()) - 1))]);
            };
            auto refs = [&](int count) {
                std::array<PhoneRef, 3> r{};
                for (int s = 0; s < count; ++s)
                    r[std::size_t(s)] = ref();
                return r;
            };
            // Calls switched on name a phone, as the CLIP grids leave them.
            auto clip = [&] {
                ClipSettings c{ref(), ref(), coin(), ref(), ref(), coin(), coin()};
                c.Res1On = c.Res1On && c.Res1Phone != 0;
                c.Clip2On = c.Clip2On && c.Ev2Phone != 0;
                c.Res2On = c.Clip2On && c.Res2On && c.Res2Phone != 0;
                return c;
            };
            // Kinds as the boxes leave them: a ticked kind has a first phone
            // (the box asks for one), an unticked one none (the series clear
            // the phones of a kind they untick).
            auto kind = [&](quint8& kinds, quint8 k, PhoneRef& first, bool wanted) {
                if (wanted && !used.empty()) {
                    kinds |= k;
                    if (first == 0)
                        first = PhoneRef(used.front());
                }
            };
            for (int n = 1; n <= ed.inputCount; ++n) {
                InputRecord& in = info.input(n);
                in.Enabled = true;
                in.ReportKinds = 0;
                in.SmsPhones = refs(3);
                in.AlarmPhones = refs(3);
                in.DataPhones = refs(2);
                in.Clip = clip();
                kind(in.ReportKinds, RkSms, in.SmsPhones[0], coin());
                kind(in.ReportKinds, RkAlarm, in.AlarmPhones[0], coin());
                kind(in.ReportKinds, RkClip, in.Clip.Ev1Phone, coin());
                kind(in.ReportKinds, RkData, in.DataPhones[0], coin() || in.ReportKinds == 0);
                if (!(in.ReportKinds & RkSms))
                    in.SmsPhones = {0, 0, 0};
                if (!(in.ReportKinds & RkAlarm))
                    in.AlarmPhones = {0, 0, 0};
                if (!(in.ReportKinds & RkData))
                    in.DataPhones = {0, 0, 0};
                if (!(in.ReportKinds & RkClip))
                    in.Clip = ClipSettings{};
            }
            info.GsmTestOn = info.PerTestOn = info.VoltDcTestOn = true;
            info.GsmClip = clip();
            info.GsmSmsPhones = refs(2);
            info.GsmReportKinds = 0;
            const bool gsmClip = coin();
            kind(info.GsmReportKinds, RkClip, info.GsmClip.Ev1Phone, gsmClip);
            kind(info.GsmReportKinds, RkSms, info.GsmSmsPhones[0], !gsmClip);
            info.PerClip = clip();
            info.PerDataPhones = refs(2);
            info.PerReportKinds = 0;
            const bool perClip = coin();
            kind(info.PerReportKinds, RkClip, info.PerClip.Ev1Phone, perClip);
            kind(info.PerReportKinds, RkData, info.PerDataPhones[0], !perClip);
            info.VoltSmsPhones = refs(2);
            info.VoltDataPhones = refs(2);
            info.VoltReportKinds = 0;
            kind(info.VoltReportKinds, RkSms, info.VoltSmsPhones[0], coin());
            kind(info.VoltReportKinds, RkData, info.VoltDataPhones[0], true);
            MakePhoneListsDistinct(info);
            // The pages repair what they show: the image is the repaired one's.
            TProjectInfo shown = info;
            std::string ticks = pageTicks(shown, texts, pages).text(ed);
            ASSERT_EQ(ticks, ImageReports(shown, ed).text(ed));

            std::ostringstream trail;
            for (int step = 0; step < 20; ++step) {
                RunRandomPhoneBookCommand(rng, phones, dialog, clipboard, trail, few ? 5 : 0);
                shown = info;
                ticks = pageTicks(shown, texts, pages).text(ed);
                ASSERT_EQ(ticks, ImageReports(shown, ed).text(ed)) << "round " << round << ": " << trail.str();
                // Neither the command nor a page repair names one entry twice in a list.
                ASSERT_EQ(RepeatedPhoneLists(info), "") << "round " << round << ": " << trail.str();
                ASSERT_EQ(RepeatedPhoneLists(shown), "") << "report pages, round " << round << ": " << trail.str();
                TProjectInfo walked = info;
                showPhonePages(walked, texts, pages);
                ASSERT_EQ(RepeatedPhoneLists(walked), "") << "phone pages, round " << round << ": " << trail.str();
            }
        }
    }
}

// No phone-book command may leave a report pointing at an empty entry: the
// image written to the device (and saved in the project) must name only used
// entries, and every report the record ticks must reach the image. Nor may a
// command make a list name one entry twice (the device would report twice).
// Checked over random books, references and command sequences, and on the
// cases a technician met.

#include "core/edition.h"
#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/phone_grids.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "support/fake_phone_services.h"
#include "support/phone_book_commands.h"
#include "support/report_channels.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

TLanguageText bookTexts()
{
    TLanguageText t(5);
    t.setKeys({"U3_PHONE", "PRINF_Z_PHONENUM", "F7_EPHON_CAPTION", "F7_EPHON_ENT_PHON", "F7_EPHON_EDT_PHON"});
    t.set(0, "Pnone ");
    t.set(1, "Not Present");
    t.set(2, "Phone");
    t.set(3, "Enter Phone Number");
    t.set(4, "Edit Phone Number");
    return t;
}

void clearReferences(TProjectInfo& info)
{
    for (auto& in : info.Inputs) {
        in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
        in.Clip = ClipSettings{};
    }
    for (auto& o : info.Outputs)
        o.ControlPhones = o.AnswerPhones = {0, 0, 0};
    info.GsmSmsPhones = info.GsmDataPhones = info.PerSmsPhones = info.PerDataPhones = {0, 0, 0};
    info.VoltSmsPhones = info.VoltDataPhones = info.CrowPhones = {0, 0, 0};
    info.GsmClip = info.PerClip = ClipSettings{};
}

// Every reference of a record that names an entry the record's book holds as
// empty, by field name.
std::vector<std::string> referencesToEmpty(const TProjectInfo& r, const Edition& ed)
{
    std::vector<std::string> bad;
    auto check = [&](const std::string& name, int ref) {
        if (ref != 0 && r.isPhoneEmpty(ref, ed.phoneBookSize))
            bad.push_back(name + "=" + std::to_string(ref));
    };
    auto list = [&](const std::string& name, const std::array<PhoneRef, 3>& s) {
        for (int k = 0; k < 3; ++k)
            check(name + "[" + std::to_string(k + 1) + "]", s[std::size_t(k)]);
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
    list("VoltSms", r.VoltSmsPhones);
    list("VoltData", r.VoltDataPhones);
    list("Crow", r.CrowPhones);
    return bad;
}

// The references as the device receives them: encode, then read the image back.
std::vector<std::string> encodedReferencesToEmpty(const TProjectInfo& info, const Edition& ed)
{
    TProjectInfo decoded;
    ResetProject(decoded, ed);
    clearReferences(decoded);
    DecodeDeviceImage(EncodeDeviceImage(info, ed), decoded, ed);
    return referencesToEmpty(decoded, ed);
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v)
        s += x + " ";
    return s;
}

struct Book {
    const Edition& ed = MultilingualEdition();
    TProjectInfo info;
    TLanguageText texts = bookTexts();
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    PhoneBook book{info, ed, texts, &dialog, &clipboard};

    Book()
    {
        ResetProject(info, ed);
        clearReferences(info);
    }
    void use(int n)
    {
        TPhoneInfo& p = info.Phones[std::size_t(n - 1)];
        p.Empty = 0;
        p.Number = "100" + QByteArray::number(n);
    }
};

// Every report kind on, so that every reference reaches the image.
void allReportsOn(TProjectInfo& info)
{
    const quint8 all = RkAlarm | RkSms | RkClip | RkData;
    for (auto& in : info.Inputs)
        in.ReportKinds = all;
    info.GsmReportKinds = info.PerReportKinds = all;
    info.VoltReportKinds = RkSms | RkData;
    info.CrowPhone2On = info.CrowPhone3On = true;
}

} // namespace

TEST(PhoneBookReferences, EmptyingEntryFiveOfThreeFiveNine)
{
    // A new project with entries 3, 5 and 9 used and every report on entry 5.
    enum Path { Delete, PasteWithoutDigits, EditToEmpty, StrictPlusSigns };
    for (Path path : {Delete, PasteWithoutDigits, EditToEmpty, StrictPlusSigns}) {
        Book b;
        b.use(3);
        b.use(5);
        b.use(9);
        allReportsOn(b.info);
        for (int i = 1; i <= 4; ++i) {
            auto& in = b.info.input(i);
            in.SmsPhones = {5, 5, 9};
            in.AlarmPhones = {5, 3, 5};
            in.DataPhones = {5, 5, 3};
            in.Clip = {3, 9, true, 5, 5, true, true};
        }
        b.info.input(1).Clip = {5, 9, true, 3, 5, true, true};
        for (auto& o : b.info.Outputs)
            o.ControlPhones = o.AnswerPhones = {5, 5, 5};
        b.info.GsmSmsPhones = b.info.GsmDataPhones = b.info.PerSmsPhones = b.info.PerDataPhones = {5, 5, 0};
        b.info.VoltSmsPhones = b.info.VoltDataPhones = {5, 5, 0};
        b.info.CrowPhones = {5, 5, 5};
        b.info.GsmClip = {5, 3, true, 0, 0, false, false};
        b.info.PerClip = {5, 0, false, 9, 0, false, true};

        switch (path) {
        case Delete: b.book.ActPhDeleteExecute(5); break;
        case PasteWithoutDigits:
            b.clipboard.content = QStringLiteral("none");
            b.book.ActPhPasteExecute(5);
            break;
        case EditToEmpty:
            b.dialog.answers.push_back(QString());
            b.book.ActPhEditExecute(5);
            break;
        case StrictPlusSigns:
            b.dialog.answers.push_back(QStringLiteral("+++"));
            b.book.EditPhoneNumber(5, true);
            break;
        }
        ASSERT_FALSE(b.book.isUsed(5)) << path;
        EXPECT_EQ(joined(encodedReferencesToEmpty(b.info, b.ed)), "") << "path " << path;
        EXPECT_EQ(joined(referencesToEmpty(b.info, b.ed)), "") << "path " << path;
        // Mandatory first references still name a receiver.
        EXPECT_NE(b.info.input(2).SmsPhones[0], 0) << path;
        EXPECT_NE(b.info.input(2).AlarmPhones[0], 0) << path;
        EXPECT_NE(b.info.input(2).DataPhones[0], 0) << path;
        EXPECT_NE(b.info.CrowPhones[0], 0) << path;
    }
}

TEST(PhoneBookReferences, CancelOnAnEmptyRowThenANumberInTheNext)
{
    // New project: double click row 1, Cancel, then a number in row 2.
    Book b;
    const TProjectInfo fresh = b.info;
    b.book.ActPhEditExecute(1);
    EXPECT_EQ(b.info, fresh);
    b.dialog.answers.push_back(QStringLiteral("0123456"));
    b.book.ActPhEditExecute(2);
    allReportsOn(b.info);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(b.info.input(i).AlarmPhones[0], 2) << i;
        EXPECT_EQ(b.info.input(i).SmsPhones[0], 2) << i;
    }
    EXPECT_EQ(b.info.CrowPhones[0], 2);
    EXPECT_EQ(joined(encodedReferencesToEmpty(b.info, b.ed)), "");
}

TEST(PhoneBookReferences, PeriodicEventAcceptsTheEntryAfterDelete)
{
    // Delete moves the periodic event to entry 3 and the hidden restore copy
    // along with it; the restore call is off, so the event cell still takes 3.
    Book b;
    b.use(3);
    b.use(5);
    b.use(9);
    b.info.PerClip = {5, 0, false, 0, 0, false, false};
    b.book.ActPhDeleteExecute(5);
    ASSERT_EQ(b.info.PerClip.Ev1Phone, 3);
    ASSERT_EQ(b.info.PerClip.Res1Phone, 3);
    ClipCellAction(b.book, b.info.PerClip, ClipGridKind::PeriodicClip, 9, ColEv1, nullptr);
    EXPECT_EQ(b.info.PerClip.Ev1Phone, 9);
    ClipCellAction(b.book, b.info.PerClip, ClipGridKind::PeriodicClip, 3, ColEv1, nullptr);
    EXPECT_EQ(b.info.PerClip.Ev1Phone, 3);
}

TEST(PhoneBookReferences, RandomBooksAndCommandsNeverPointAtAnEmptyEntryNorTwiceAtOne)
{
    std::mt19937 rng(20261214);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto coin = [&] { return pick(0, 1) == 1; };

    for (int round = 0; round < 80; ++round) {
        Book b;
        const int book = b.ed.phoneBookSize;
        // Every third round a book of a few entries that the commands aim
        // at, so that its last entry goes too.
        const bool few = round % 3 == 0;
        const int density = pick(0, 4);
        for (int n = 1; n <= book; ++n)
            if (few ? n <= 4 && coin() : pick(0, 4) < density)
                b.use(n);
        std::vector<int> used;
        for (int n = 1; n <= book; ++n)
            if (b.book.isUsed(n))
                used.push_back(n);
        auto ref = [&]() -> PhoneRef {
            if (used.empty() || pick(0, 3) == 0)
                return 0;
            return PhoneRef(used[std::size_t(pick(0, int(used.size()) - 1))]);
        };
        auto threeRefs = [&] { return std::array<PhoneRef, 3>{ref(), ref(), ref()}; };
        // Calls switched on name a phone, as the CLIP grids leave them.
        auto clip = [&] {
            ClipSettings c{ref(), ref(), coin(), ref(), ref(), coin(), coin()};
            c.Res1On = c.Res1On && c.Res1Phone != 0;
            c.Clip2On = c.Clip2On && c.Ev2Phone != 0;
            c.Res2On = c.Res2On && c.Res2Phone != 0;
            return c;
        };
        for (auto& in : b.info.Inputs) {
            in.SmsPhones = threeRefs();
            in.AlarmPhones = threeRefs();
            in.DataPhones = threeRefs();
            in.Clip = clip();
        }
        for (auto& o : b.info.Outputs) {
            o.ControlPhones = threeRefs();
            o.AnswerPhones = threeRefs();
        }
        b.info.GsmSmsPhones = threeRefs();
        b.info.GsmDataPhones = threeRefs();
        b.info.PerSmsPhones = threeRefs();
        b.info.PerDataPhones = threeRefs();
        b.info.VoltSmsPhones = threeRefs();
        b.info.VoltDataPhones = threeRefs();
        b.info.CrowPhones = threeRefs();
        b.info.CrowPhone2On = b.info.CrowPhone3On = true;
        b.info.GsmClip = clip();
        b.info.PerClip = clip();
        // Report kinds as the pages tick them (the GSM and the periodic test
        // one kind at a time), each with a receiver, as the boxes leave a
        // kind they tick: the first phone names a used entry.
        auto kinds = [&](std::initializer_list<quint8> offered, bool one) {
            quint8 k = 0;
            for (quint8 kind : offered)
                if (coin() && !(one && k != 0))
                    k |= kind;
            return k;
        };
        auto receiver = [&](quint8& ticked, quint8 kind, PhoneRef& first) {
            if (!(ticked & kind) || (first != 0 && b.book.isUsed(first)))
                return;
            if (used.empty())
                ticked &= quint8(~kind);
            else
                first = PhoneRef(used[std::size_t(round) % used.size()]);
        };
        for (int i = 1; i <= b.ed.inputCount; ++i) {
            InputRecord& in = b.info.input(i);
            in.Enabled = coin();
            in.ReportKinds = kinds({RkSms, RkAlarm, RkClip, RkData}, false);
            receiver(in.ReportKinds, RkSms, in.SmsPhones[0]);
            receiver(in.ReportKinds, RkAlarm, in.AlarmPhones[0]);
            receiver(in.ReportKinds, RkClip, in.Clip.Ev1Phone);
            receiver(in.ReportKinds, RkData, in.DataPhones[0]);
        }
        b.info.GsmTestOn = b.info.PerTestOn = b.info.VoltDcTestOn = true;
        b.info.GsmReportKinds = kinds({RkClip, RkSms}, true);
        receiver(b.info.GsmReportKinds, RkClip, b.info.GsmClip.Ev1Phone);
        receiver(b.info.GsmReportKinds, RkSms, b.info.GsmSmsPhones[0]);
        b.info.PerReportKinds = kinds({RkClip, RkData}, true);
        receiver(b.info.PerReportKinds, RkClip, b.info.PerClip.Ev1Phone);
        receiver(b.info.PerReportKinds, RkData, b.info.PerDataPhones[0]);
        b.info.VoltReportKinds = kinds({RkSms, RkData}, false);
        receiver(b.info.VoltReportKinds, RkSms, b.info.VoltSmsPhones[0]);
        receiver(b.info.VoltReportKinds, RkData, b.info.VoltDataPhones[0]);
        MakePhoneListsDistinct(b.info);
        ASSERT_EQ(joined(referencesToEmpty(b.info, b.ed)), "");
        ASSERT_EQ(RecordReportTicks(b.info).text(b.ed), ImageReports(b.info, b.ed).text(b.ed));

        std::ostringstream trail;
        for (int step = 0; step < 20; ++step) {
            RunRandomPhoneBookCommand(rng, b.book, b.dialog, b.clipboard, trail, few ? 6 : 0);
            ASSERT_EQ(joined(encodedReferencesToEmpty(b.info, b.ed)), "")
                << "round " << round << ": " << trail.str();
            // Every report ticked reaches the device, and only those.
            ASSERT_EQ(RecordReportTicks(b.info).text(b.ed), ImageReports(b.info, b.ed).text(b.ed))
                << "round " << round << ": " << trail.str();
            // No re-link or assignment makes a list name one entry twice.
            ASSERT_EQ(RepeatedPhoneLists(b.info), "") << "round " << round << ": " << trail.str();
        }
    }
}

#pragma once
// Random phone-book commands as a technician may give them in the phone list
// and the CLIP grids, in any order and with any answer to the phone dialog:
// Delete, Paste, Edit, the number entry of the editors, CLIP cell clicks and
// CLIP header double clicks.

#include "core/edition.h"
#include "core/phone_book.h"
#include "core/phone_grids.h"
#include "core/project_info.h"
#include "support/fake_phone_services.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

// Runs one command on a random entry of the book (of entries 1..lastEntry
// when it is given) and writes what it did to `trail`.
inline void RunRandomPhoneBookCommand(std::mt19937& rng, PhoneBook& book, FakePhoneDialog& dialog,
                                      FakePhoneClipboard& clipboard, std::ostream& trail, int lastEntry = 0)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto coin = [&] { return pick(0, 1) == 1; };
    static const QString answers[] = {QString(), QStringLiteral("+"), QStringLiteral("+1"), QStringLiteral("+++"),
                                      QStringLiteral("7"), QStringLiteral("+49301234"), QStringLiteral("abc")};
    TProjectInfo& info = book.info();
    const Edition& ed = book.edition();

    const int n = pick(1, lastEntry > 0 ? std::min(lastEntry, book.bookSize()) : book.bookSize());
    dialog.answers.clear();
    const int a = pick(0, int(std::size(answers))); // the last index stands for Cancel
    if (a < int(std::size(answers)))
        dialog.answers.push_back(answers[a]);
    switch (pick(0, 5)) {
    case 0:
        trail << "Delete " << n << "; ";
        book.ActPhDeleteExecute(n);
        break;
    case 1:
        clipboard.content = coin() ? QStringLiteral("no digits") : QStringLiteral("555 12");
        trail << "Paste " << n << "; ";
        book.ActPhPasteExecute(n);
        break;
    case 2:
        trail << "Edit " << n << " answer " << a << "; ";
        book.ActPhEditExecute(n);
        break;
    case 3: {
        const bool strict = coin();
        trail << "EditPhoneNumber " << n << (strict ? " strict" : "") << " answer " << a << "; ";
        book.EditPhoneNumber(n, strict);
        break;
    }
    case 4: {
        const int column = pick(ColNumber, ColRes2);
        const int which = pick(0, 2);
        ClipSettings& c = which == 0 ? info.input(pick(1, 4)).Clip : (which == 1 ? info.GsmClip : info.PerClip);
        const auto kind = which == 0 ? ClipGridKind::InputClip
                                     : (which == 1 ? ClipGridKind::GsmClip : ClipGridKind::PeriodicClip);
        trail << "ClipCell " << which << " row " << n << " col " << column << " answer " << a << "; ";
        ClipCellAction(book, c, kind, n, column, nullptr, which == 1 && ed.sheets.gsmClipCycleEveryHolder);
        break;
    }
    default: {
        const int column = coin() ? ColRes1 : ColRes2;
        const bool gsm = !coin();
        ClipSettings& c = gsm ? info.GsmClip : info.input(pick(1, 4)).Clip;
        trail << "ClipHeader " << column << " answer " << a << "; ";
        ClipHeaderDoubleClick(book, c, column, gsm && ed.sheets.gsmClipHeaderKeepsUsedRestore);
        break;
    }
    }
}

// Every phone list of a record (inputs, outputs, tests, power supply, CROW),
// with its name, for checks over all of them.
template <typename Record, typename F>
void ForEachPhoneList(Record& r, F&& f)
{
    for (int i = 1; i <= kMaxInputs; ++i) {
        const std::string in = "Input" + std::to_string(i);
        f(in + ".Sms", r.input(i).SmsPhones);
        f(in + ".Alarm", r.input(i).AlarmPhones);
        f(in + ".Data", r.input(i).DataPhones);
    }
    for (int o = 1; o <= kMaxOutputs; ++o) {
        f("Output" + std::to_string(o) + ".Control", r.output(o).ControlPhones);
        f("Output" + std::to_string(o) + ".Answer", r.output(o).AnswerPhones);
    }
    f(std::string("GsmSms"), r.GsmSmsPhones);
    f(std::string("GsmData"), r.GsmDataPhones);
    f(std::string("PerSms"), r.PerSmsPhones);
    f(std::string("PerData"), r.PerDataPhones);
    f(std::string("VoltSms"), r.VoltSmsPhones);
    f(std::string("VoltData"), r.VoltDataPhones);
    f(std::string("Crow"), r.CrowPhones);
}

// The lists that name one entry in two slots, as "Input1.Sms=2,2,0 "; empty
// when none does.
inline std::string RepeatedPhoneLists(const TProjectInfo& r)
{
    std::string bad;
    ForEachPhoneList(r, [&](const std::string& name, const std::array<PhoneRef, 3>& s) {
        if ((s[1] != 0 && (s[1] == s[0] || s[1] == s[2])) || (s[2] != 0 && s[2] == s[0]))
            bad += name + "=" + std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + " ";
    });
    return bad;
}

// A record as the pages let a technician leave it: no list names one entry
// twice (a later repeat becomes "Not Present").
inline void MakePhoneListsDistinct(TProjectInfo& r)
{
    ForEachPhoneList(r, [](const std::string&, std::array<PhoneRef, 3>& s) {
        if (s[1] == s[0])
            s[1] = 0;
        if (s[2] == s[0] || s[2] == s[1])
            s[2] = 0;
    });
}

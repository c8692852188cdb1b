#pragma once
// The reports of a record by owner and kind ("Input2 SMS", "Gsm CLIP",
// "Power DATA"): as the record (or the pages showing it) ticks them, and as
// the device image carries them. A report the image carries has its kind and
// a phone of that kind naming a used entry of the image's own phone book.

#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project_info.h"

#include <array>
#include <string>
#include <utility>

struct ReportTicks {
    std::array<quint8, kMaxInputs> inputs{}; // inputs[0] is input 1
    quint8 gsm = 0;
    quint8 periodic = 0;
    quint8 power = 0;

    // "Input1 SMS Input1 CLIP Gsm SMS ..." over the edition's inputs.
    std::string text(const Edition& ed) const
    {
        std::string s;
        auto add = [&](const std::string& owner, quint8 kinds) {
            static const std::pair<quint8, const char*> kKinds[] = {
                {RkSms, "SMS"}, {RkAlarm, "ALARM"}, {RkClip, "CLIP"}, {RkData, "DATA"}};
            for (const auto& [kind, name] : kKinds)
                if (kinds & kind)
                    s += owner + " " + name + " ";
        };
        for (int i = 1; i <= ed.inputCount && i <= kMaxInputs; ++i)
            add("Input" + std::to_string(i), inputs[std::size_t(i - 1)]);
        add("Gsm", gsm);
        add("Periodic", periodic);
        add("Power", power);
        return s;
    }
};

// The report kinds the record holds.
inline ReportTicks RecordReportTicks(const TProjectInfo& r)
{
    ReportTicks t;
    for (int i = 1; i <= kMaxInputs; ++i)
        t.inputs[std::size_t(i - 1)] = r.input(i).ReportKinds;
    t.gsm = r.GsmReportKinds;
    t.periodic = r.PerReportKinds;
    t.power = r.VoltReportKinds;
    return t;
}

// The reports the device image of the record carries: the record encoded
// and read back into a record without phone references.
inline ReportTicks ImageReports(const TProjectInfo& record, const Edition& ed)
{
    TProjectInfo r;
    ResetProject(r, ed);
    for (auto& in : r.Inputs) {
        in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
        in.Clip = ClipSettings{};
    }
    r.GsmSmsPhones = r.GsmDataPhones = r.PerSmsPhones = r.PerDataPhones = {0, 0, 0};
    r.VoltSmsPhones = r.VoltDataPhones = {0, 0, 0};
    r.GsmClip = r.PerClip = ClipSettings{};
    DecodeDeviceImage(EncodeDeviceImage(record, ed), r, ed);

    const int book = ed.phoneBookSize;
    auto used = [&](int ref) { return ref != 0 && !r.isPhoneEmpty(ref, book); };
    auto anyUsed = [&](const std::array<PhoneRef, 3>& refs, int count) {
        for (int s = 0; s < count; ++s)
            if (used(refs[std::size_t(s)]))
                return true;
        return false;
    };
    auto clipUsed = [&](const ClipSettings& c) { return used(c.Ev1Phone) || (c.Clip2On && used(c.Ev2Phone)); };
    // The kinds of `kinds` that have a receiver.
    auto held = [&](quint8 kinds, bool sms, bool alarm, bool clip, bool data) {
        quint8 k = 0;
        if ((kinds & RkSms) && sms)
            k |= RkSms;
        if ((kinds & RkAlarm) && alarm)
            k |= RkAlarm;
        if ((kinds & RkClip) && clip)
            k |= RkClip;
        if ((kinds & RkData) && data)
            k |= RkData;
        return k;
    };

    ReportTicks t;
    for (int i = 1; i <= ed.inputCount && i <= kMaxInputs; ++i) {
        const InputRecord& in = r.input(i);
        t.inputs[std::size_t(i - 1)] = held(in.ReportKinds, anyUsed(in.SmsPhones, 3), anyUsed(in.AlarmPhones, 3),
                                            clipUsed(in.Clip), anyUsed(in.DataPhones, 2));
    }
    t.gsm = held(r.GsmReportKinds, anyUsed(r.GsmSmsPhones, 2), false, clipUsed(r.GsmClip),
                 anyUsed(r.GsmDataPhones, 2));
    t.periodic = held(r.PerReportKinds, anyUsed(r.PerSmsPhones, 1), false, clipUsed(r.PerClip),
                      anyUsed(r.PerDataPhones, 2));
    t.power = held(r.VoltReportKinds, anyUsed(r.VoltSmsPhones, 2), false, false, anyUsed(r.VoltDataPhones, 2));
    return t;
}

/*
 * Builds the factory-default configuration record. ResetProject passes the work to the edition's
 * resetProject hook when it has one and otherwise to ResetProjectBase, which zeroes the record and
 * then sets the shared defaults for the edition's inputs, its outputs and every phone-book slot.
 */
#include "core/project_info.h"

#include "core/edition.h"

namespace {

// Goes through FixedChars::assign, so a shorter text is padded with '0' and a longer one is cut at
// the field width.
void setFixed(auto& f, const char* text)
{
    f.assign(QByteArray(text));
}

} // namespace

void ResetProject(TProjectInfo& p, const Edition& edition)
{
    // The hook receives nullptr for the text table here; that is the only difference from the
    // overload that takes a table.
    if (edition.resetProject)
        edition.resetProject(p, edition, nullptr);
    else
        ResetProjectBase(p, edition);
}

void ResetProject(TProjectInfo& p, const Edition& edition, const TLanguageText& texts)
{
    if (edition.resetProject)
        edition.resetProject(p, edition, &texts);
    else
        ResetProjectBase(p, edition);
}

void ResetProjectBase(TProjectInfo& p, const Edition& edition)
{
    // Start from a zeroed record: the defaults below are complete, and a field
    // the list does not name must not carry the previous project to the device.
    p = TProjectInfo{};

    p.InputTime = 3;
    p.OutputTime = 12;
    p.SirenOn = true;
    p.SirenMinutes = 1;
    p.SirenSeconds = 30;
    p.WorkMode = 0;
    p.InputAsOutput = 0;
    p.AudioTxPga = 1;
    p.AudioRxPga = 1;
    p.AudioCycles = 5;
    p.AudioTimeout = 2;
    p.SmsCentre.clear();
    setFixed(p.SimPin, "8157");

    // Zone types of inputs 1 to 5 in order. The loop stops at kMaxInputs, which equals this
    // table's length, so i - 1 stays in range.
    static const quint8 zoneTypes[] = {3, 0, 2, 1, 0};
    for (int i = 1; i <= edition.inputCount && i <= kMaxInputs; ++i) {
        InputRecord& in = p.input(i);
        in.ZoneType = zoneTypes[i - 1];
        in.UsedAsOutput = false;
        in.SwingerCount = 5;
        in.Number = i;
        in.Enabled = false;
        in.ReportKinds = RkAlarm;
        in.SignalType = 1;
        in.ResponseTime = 11;
        in.RestoreTime = 13;
        in.LockoutTime = 15;
        in.Clip = ClipSettings{0, 0, true, 0, 0, true, false};
        in.DataPhones = {0, 0, 0};
        in.DataDtmf = false;
        setFixed(in.ContactId.ObjectNo, "0000");
        setFixed(in.ContactId.EventCode, "000");
        setFixed(in.ContactId.Zone, "000");
        setFixed(in.ContactId.Partition, "00");
        in.DataMode = 1;
        in.DataRestoreBlocked = false;
        in.ClipMode = 1;
        in.Priorities = {2, 1, 3, 4};
        in.OutputsUsed = {false, false, false};
    }

    setFixed(p.CrowObject, "0000");

    for (int j = 1; j <= edition.outputCount && j <= kMaxOutputs; ++j) {
        OutputRecord& out = p.output(j);
        out.Number = j;
        out.StartState = 1;
        // Outputs 1 and 2 default to type 3 (System) and output 3 to Monostable. Output 2 switches
        // for 2 half seconds (1 second) and the others for 10 (5 seconds).
        out.OutputType = j <= 2 ? 3 : 0;
        out.SwitchTime = j == 2 ? 2 : 10;
    }

    setFixed(p.TestObject, "0000");
    p.PerTestOn = false;
    p.PerReportKinds = RkData;
    p.PerDays = 0;
    p.PerHours = 0;
    p.PerTenMinutes = 1;
    p.PerDataMode = 1;
    p.PerContactId.ObjectNo.assign("0000");
    setFixed(p.PerContactId.EventCode, "602");
    setFixed(p.PerContactId.Zone, "000");
    setFixed(p.PerContactId.Partition, "00");

    setFixed(p.VoltAcEventCode, "301");
    p.VoltReportKinds = RkData;
    // Copies TestObject, so this line must stay after TestObject is set above. If it ran earlier,
    // it would copy the zeroed field.
    p.VoltDcContactId.ObjectNo = p.TestObject;
    setFixed(p.VoltDcContactId.EventCode, "302");
    setFixed(p.VoltDcContactId.Zone, "000");
    setFixed(p.VoltDcContactId.Partition, "00");

    p.GsmTestOn = false;
    p.GsmReportKinds = RkSms;
    p.GsmSignalLevel = 1;
    p.GsmReactionTime = 2;
    p.GsmLockoutTime = 6;
    p.GsmClip.Res1On = true;

    // Covers every slot up to kMaxPhones, not just the edition's book size, so unused slots are
    // also marked empty and named NAME1 to NAME40.
    for (int n = 1; n <= kMaxPhones; ++n) {
        TPhoneInfo& e = p.Phones[std::size_t(n - 1)];
        e.Empty = 1;
        e.Number.clear();
        e.Name = "NAME" + QByteArray::number(n);
    }
}

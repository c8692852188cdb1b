#pragma once
// Node kinds of the navigation tree and the record each node carries.
//
// NodeKind is semantic: it names what a node stands for, whatever number an
// edition gives it. The values are the multilingual edition's kind bytes, so
// there CurrentNodeKind holds the same number the help contexts use; kinds
// only a series edition has get values of their own, and an edition's
// TreeLayout (tree_layout.h) maps a kind to the byte that edition uses.

#include <QtGlobal>

enum class NodeKind : quint8 {
    Info = 0,               // "Info"
    WorkMode = 1,           // "CPanel_Mode"
    Input = 2,              // "Input"            index1 = input
    Output = 3,             // "Output"           index2 = output
    TestBlock = 4,          // "TestBlockInfo"
    InputTime = 5,          // "Time"             index1 = input
    OutputTable = 6,        // "OutputTable"      (no node in the multilingual tree)
    InputReport = 7,        // "InReport"         index1 = input
    Pin = 8,                // "Pin"
    Phones = 9,             // "Phone"
    InputSms = 10,          // "SMS_Text"
    InputAlarm = 11,        // "ALARM_Set"
    InputDopParam = 12,     // "DopParam234"
    InputClip = 13,         // "CLIP_Set"
    InputData = 14,         // "DATA_Set"
    InputSignal = 15,       // "Signal"
    TestObject = 16,        // "Test_Object"      indexes 18, 18
    GsmTest = 17,           // "TestInformation"  indexes 1, 1
    PeriodicTest = 18,      // "TestInformation"  indexes 2, 2
    PeriodicTime = 19,      // "TestTime"
    PeriodicSms = 20,       // "PerSMSText"
    PeriodicClip = 21,      // "PerCLIPSet"
    PeriodicData = 22,      // "PerDATASet"
    GsmLevel = 23,          // "GSMSignal"
    GsmReports = 24,        // "GSM_Reports"
    GsmSms = 25,            // "GSMSMS_Text"
    GsmClip = 26,           // "GSM_CLIP"
    GsmData = 27,           // no page of its own: a neutral page shows
    SpecialOutputTable = 28,// "OutputTable"      (no node)
    GsmTime = 29,           // "GSMNet_Time"
    VoltageTest = 35,       // "TestBlockInfo"    indexes 3, 3
    VoltageReports = 36,    // "VoltageRep"
    VoltageSettings = 37,   // "VoltageAC_DC_Set"
    VoltageClip = 38,       // no page of its own: a neutral page shows
    VoltageData = 39,       // "VoltDATA"
    VoltageSms = 40,        // "VoltSMS"
    SmsCentre = 43,         // "SMSCentre"
    PrintInfo = 44,         // "PrintInfo_Rep"
    PrintSerialNo = 45,     // "PrintInfoSNum"
    PrintPowerSupply = 46,  // "PrintInfoPwSuppl"
    PrintComment = 47,      // "PrintInfoComment"
    PrintSimPhone = 48,     // "PrintInfoSIMPh"
    PrintRegNo = 49,        // "PrintInfoRegNum"
    PrintFirmware = 50,     // "PrintFWareVersion"
    OutputType = 51,        // "OutputType"       indexes m, m (output 3)
    OutputControlSms = 52,  // "OutSMSControl"
    OutputAnswerSms = 53,   // "OutSMSAnswer"
    OutputStart = 54,       // "OutStart"
    OutputTime = 55,        // "OUT_TIME"
    PeriodicReports = 56,   // "PerReports"
    Crow = 57,              // "CROW Adapter" (the series' external control panel too)
    // series only
    AudioSettings = 58,     // "audioset"
    RequestCodes = 59,      // "zapros" (the series tree numbers it 57)
};

// One node's record: its kind and two indexes (input number, output number;
// the test branches carry 1, 2 or 3 in both and the test object 18).
struct TreeNodeData {
    NodeKind kind = NodeKind::Info;
    qint32 index1 = 0;
    qint32 index2 = 0;

    bool operator==(const TreeNodeData&) const = default;
};

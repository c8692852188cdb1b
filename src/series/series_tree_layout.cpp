#include "series/series_tree_layout.h"

#include <algorithm>

#include "core/edition.h"
#include "series/series_edition.h"
#include "series/series_texts.h"

namespace {

using K = NodeKind;

TreeNodeSpec node(int depth, K kind, int i1 = 0, int i2 = 0)
{
    return TreeNodeSpec{TreeNodeData{kind, i1, i2}, depth};
}

// Whether an input gets its child at `position` (1 signal, 2 times,
// 3 additional parameters, 4 report): inputs 1 to 4, every child.
bool IsInputChildShown(int input, int /*position*/)
{
    return input >= 1 && input <= 4;
}

void addReportChannels(std::vector<TreeNodeSpec>& n, int depth, int input)
{
    for (K k : {K::InputClip, K::InputData, K::InputAlarm, K::InputSms})
        n.push_back(node(depth, k, input));
}

KindPage row(NodeKind kind, const QString& page, FocusStep step = FocusStep::None,
             const QString& focusControl = QString(), bool showBeforeFill = false)
{
    return KindPage{kind, page, step, focusControl, showBeforeFill};
}

TreeLayout makeSeries72(const Edition* edition = &Series72Edition())
{
    TreeLayout l;
    l.nodes = Series72TreeNodes();
    l.pageNames = SeriesPageNames();
    l.kindPages = SeriesKindPages();
    l.initialPage = QStringLiteral("SMSCentre");
    l.caption = [edition](const TreeNodeData& d, const TLanguageText& texts, const TProjectInfo& r) {
        return SeriesNodeCaption(d, texts, r, *edition);
    };
    l.icon = &SeriesNodeIcon;
    l.kindCode = &SeriesKindCode;
    l.iconCount = kSeriesTreeIconCount;
    l.inputSwitchFromTree = false;
    l.outputNodeDisabled = &SeriesOutputNodeDisabled;
    l.armingRecord = true;
    l.startUpRefreshesAll = true;
    return l;
}

} // namespace

std::vector<TreeNodeSpec> Series72TreeNodes()
{
    std::vector<TreeNodeSpec> n;
    n.push_back(node(0, K::Info));
    n.push_back(node(0, K::PrintInfo));
    for (K k : {K::PrintSerialNo, K::PrintRegNo, K::PrintSimPhone, K::PrintFirmware, K::PrintComment})
        n.push_back(node(1, k));
    // the working mode carries the arming record's report branch
    n.push_back(node(0, K::WorkMode));
    n.push_back(node(1, K::InputReport, 5));
    addReportChannels(n, 2, 5);
    for (int i = 1; i <= 4; ++i) {
        n.push_back(node(0, K::Input, i));
        const K children[] = {K::InputSignal, K::InputTime, K::InputDopParam, K::InputReport};
        for (int pos = 1; pos <= 4; ++pos) {
            if (!IsInputChildShown(i, pos))
                continue;
            n.push_back(node(1, children[pos - 1], i));
            if (children[pos - 1] == K::InputReport)
                addReportChannels(n, 2, i);
        }
    }
    for (int o = 1; o <= 3; ++o) {
        n.push_back(node(0, K::Output, 0, o));
        for (K k : {K::OutputStart, K::OutputType, K::OutputTime, K::OutputControlSms, K::OutputAnswerSms})
            n.push_back(node(1, k, o, o));
    }
    n.push_back(node(0, K::TestBlock));
    n.push_back(node(1, K::VoltageTest, 3, 3));
    n.push_back(node(2, K::VoltageSettings, 3, 3));
    n.push_back(node(2, K::VoltageReports, 3, 3));
    for (K k : {K::VoltageClip, K::VoltageData, K::VoltageSms})
        n.push_back(node(3, k, 3, 3));
    n.push_back(node(1, K::GsmTest, 1, 1));
    for (K k : {K::GsmLevel, K::GsmTime, K::GsmReports})
        n.push_back(node(2, k, 1, 1));
    for (K k : {K::GsmClip, K::GsmData, K::GsmSms})
        n.push_back(node(3, k, 1, 1));
    n.push_back(node(1, K::PeriodicTest, 2, 2));
    n.push_back(node(2, K::PeriodicTime, 2, 2));
    n.push_back(node(2, K::PeriodicReports, 2, 2));
    for (K k : {K::PeriodicClip, K::PeriodicData, K::PeriodicSms})
        n.push_back(node(3, k, 2, 2));
    for (K k : {K::Crow, K::Phones, K::SmsCentre, K::Pin, K::RequestCodes, K::AudioSettings})
        n.push_back(node(0, k));
    return n;
}

QStringList SeriesPageNames()
{
    return {
        QStringLiteral("Info"), QStringLiteral("Input"), QStringLiteral("Signal"), QStringLiteral("Time"),
        QStringLiteral("SMS_Text"), QStringLiteral("Phone"), QStringLiteral("Pin"), QStringLiteral("TestTime"),
        QStringLiteral("TestBlockInfo"), QStringLiteral("TestInformation"), QStringLiteral("SMSCentre"),
        QStringLiteral("PrintInfoSNum"), QStringLiteral("PrintInfo_Rep"), QStringLiteral("PrintInfoPwSuppl"),
        QStringLiteral("PrintInfoRegNum"), QStringLiteral("PrintInfoSIMPh"), QStringLiteral("PrintInfoComment"),
        QStringLiteral("PrintFWareVersion"), QStringLiteral("OutputTable"), QStringLiteral("Output"),
        QStringLiteral("GSMSignal"), QStringLiteral("OutputType"), QStringLiteral("OutSMSControl"),
        QStringLiteral("OutSMSAnswer"), QStringLiteral("OutStart"), QStringLiteral("InReport"),
        QStringLiteral("ALARM_Set"), QStringLiteral("CLIP_Set"), QStringLiteral("OUT_TIME"),
        QStringLiteral("GSMNet_Time"), QStringLiteral("GSMSMS_Text"), QStringLiteral("DATA_Set"),
        QStringLiteral("PerReports"), QStringLiteral("PerSMSText"), QStringLiteral("PerCLIPSet"),
        QStringLiteral("PerDATASet"), QStringLiteral("CROW Adapter"), QStringLiteral("GSM_Reports"),
        QStringLiteral("GSM_CLIP"), QStringLiteral("Test_Object"), QStringLiteral("VoltageAC_DC_Set"),
        QStringLiteral("VoltageRep"), QStringLiteral("VoltDATA"), QStringLiteral("VoltSMS"),
        QStringLiteral("CPanel_Mode"), QStringLiteral("DopParam234"), QStringLiteral("zapros"),
        QStringLiteral("audioset"), QStringLiteral("vnesms"), QStringLiteral("Vneust"),
        QStringLiteral("postanovka"),
    };
}

std::vector<KindPage> SeriesKindPages()
{
    return {
        row(K::Info, QStringLiteral("Info")),
        row(K::WorkMode, QStringLiteral("CPanel_Mode")),
        row(K::Input, QStringLiteral("Input")),
        row(K::Output, QStringLiteral("Output")),
        row(K::TestBlock, QStringLiteral("TestBlockInfo")),
        row(K::InputTime, QStringLiteral("Time")),
        row(K::OutputTable, QStringLiteral("OutputTable")),
        row(K::InputReport, QStringLiteral("InReport")),
        row(K::Pin, QStringLiteral("Pin"), FocusStep::FocusPin),
        row(K::Phones, QStringLiteral("Phone"), FocusStep::RepaintPhoneGrid),
        // no focus step for the SMS text page in the series
        row(K::InputSms, QStringLiteral("SMS_Text")),
        row(K::InputAlarm, QStringLiteral("ALARM_Set")),
        row(K::InputDopParam, QStringLiteral("DopParam234")),
        row(K::InputClip, QStringLiteral("CLIP_Set")),
        row(K::InputData, QStringLiteral("DATA_Set")),
        row(K::InputSignal, QStringLiteral("Signal"), FocusStep::FocusSignal),
        row(K::GsmTest, QStringLiteral("TestInformation")),
        row(K::PeriodicTest, QStringLiteral("TestInformation")),
        row(K::PeriodicTime, QStringLiteral("TestTime")),
        row(K::PeriodicSms, QStringLiteral("PerSMSText")),
        row(K::PeriodicClip, QStringLiteral("PerCLIPSet")),
        row(K::PeriodicData, QStringLiteral("PerDATASet")),
        row(K::GsmLevel, QStringLiteral("GSMSignal")),
        row(K::GsmReports, QStringLiteral("GSM_Reports")),
        row(K::GsmSms, QStringLiteral("GSMSMS_Text")),
        row(K::GsmClip, QStringLiteral("GSM_CLIP")),
        // Without a loader of their own (GSM DATA) or a row at all (power
        // supply CLIP) these nodes would leave another node's editors live:
        // they show the neutral page.
        row(K::GsmData, kNeutralPageName),
        row(K::GsmTime, QStringLiteral("GSMNet_Time")),
        row(K::VoltageTest, QStringLiteral("TestBlockInfo")),
        row(K::VoltageReports, QStringLiteral("VoltageRep")),
        row(K::VoltageSettings, QStringLiteral("VoltageAC_DC_Set")),
        row(K::VoltageClip, kNeutralPageName),
        row(K::VoltageData, QStringLiteral("VoltDATA")),
        row(K::VoltageSms, QStringLiteral("VoltSMS")),
        row(K::SmsCentre, QStringLiteral("SMSCentre"), FocusStep::FocusEdit, QStringLiteral("EditSMSCentre")),
        // the print-information sheet is written once its page is in front
        row(K::PrintInfo, QStringLiteral("PrintInfo_Rep"), FocusStep::None, QString(), true),
        row(K::PrintSerialNo, QStringLiteral("PrintInfoSNum"), FocusStep::FocusEdit, QStringLiteral("Edit2")),
        row(K::PrintComment, QStringLiteral("PrintInfoComment"), FocusStep::FocusEdit, QStringLiteral("Memo4")),
        row(K::PrintSimPhone, QStringLiteral("PrintInfoSIMPh"), FocusStep::FocusEdit, QStringLiteral("EditLetCh1")),
        row(K::PrintRegNo, QStringLiteral("PrintInfoRegNum"), FocusStep::FocusEdit, QStringLiteral("Edit4")),
        row(K::PrintFirmware, QStringLiteral("PrintFWareVersion"), FocusStep::FocusEdit, QStringLiteral("EditLetCh2")),
        row(K::OutputType, QStringLiteral("OutputType")),
        row(K::OutputControlSms, QStringLiteral("OutSMSControl")),
        row(K::OutputAnswerSms, QStringLiteral("OutSMSAnswer")),
        row(K::OutputStart, QStringLiteral("OutStart")),
        row(K::OutputTime, QStringLiteral("OUT_TIME")),
        row(K::PeriodicReports, QStringLiteral("PerReports")),
        // the page is named "zapros"; the table asks for it as "Zapros"
        row(K::RequestCodes, QStringLiteral("Zapros")),
        row(K::AudioSettings, QStringLiteral("audioset")),
        row(K::Crow, QStringLiteral("CROW Adapter")),
    };
}

QString SeriesNodeCaption(const TreeNodeData& node, const TLanguageText& texts, const TProjectInfo& record,
                          const Edition& edition)
{
    // the arming record's report channels carry fixed texts
    if (node.index1 == 5) {
        switch (node.kind) {
        case K::InputSms:
            return SeriesText(texts, edition, SeriesFixedSlot::SmsTextPrefix);
        case K::InputAlarm:
            return SeriesText(texts, edition, SeriesFixedSlot::AlarmPrefix);
        case K::InputClip:
            return SeriesText(texts, edition, SeriesFixedSlot::ClipPrefix);
        case K::InputData:
            return SeriesText(texts, edition, SeriesFixedSlot::DataPrefix);
        default:
            break;
        }
    }
    switch (node.kind) {
    case K::RequestCodes:
        return texts.t("TREEZAP");
    case K::AudioSettings:
        return texts.t("TREEAUDIO");
    case K::Crow:
        return QStringLiteral("Внешняя КП");
    default:
        return MultilingualNodeCaption(node, texts, record);
    }
}

TreeIcon SeriesNodeIcon(const TreeNodeData& node, const TProjectInfo& record)
{
    switch (node.kind) {
    case K::Input:
        if (node.index1 == 1 && record.input(1).Enabled && ArmedByInput1(record))
            return TreeIcon::InpDd;
        break;
    case K::RequestCodes:
        return TreeIcon::Zap;
    case K::AudioSettings:
        return TreeIcon::Aud;
    default:
        break;
    }
    return MultilingualNodeIcon(node, record);
}

std::optional<bool> SeriesOutputNodeDisabled(NodeKind child, int outputType)
{
    switch (child) {
    case K::OutputTime:
        return outputType == 1 || outputType == 3;
    case K::OutputControlSms:
    case K::OutputAnswerSms:
    case K::OutputStart:
        return outputType == 3;
    default:
        return std::nullopt;
    }
}

quint8 SeriesKindCode(NodeKind kind)
{
    switch (kind) {
    case K::Crow:
        return 61;
    case K::RequestCodes:
        return 57;
    case K::AudioSettings:
        return 58;
    default:
        return quint8(kind);
    }
}

const TreeLayout& Series72TreeLayout()
{
    static const TreeLayout l = makeSeries72();
    return l;
}

TreeLayout SeriesTreeLayoutFor(const Edition& edition, const std::function<bool(const TreeNodeSpec&)>& drop)
{
    TreeLayout l = makeSeries72(&edition);
    if (drop)
        l.nodes.erase(std::remove_if(l.nodes.begin(), l.nodes.end(), drop), l.nodes.end());
    l.armingRecord = edition.inputCount > 4;
    // a read-only SMS-centre number takes no focus
    if (edition.sheets.smsCentreSimHint)
        for (KindPage& k : l.kindPages)
            if (k.kind == NodeKind::SmsCentre)
                k = KindPage{k.kind, k.page};
    return l;
}

void RegisterSeriesTreeLayouts()
{
    RegisterTreeLayout(Series72Edition().id, &Series72TreeLayout());
}

/*
 * Describes the multilingual navigation tree as data: an ordered list of nodes with depths and
 * indices, a table from node kind to page, the list of page names, and function pointers that give
 * each node its caption, icon, code and output-disabled state. Builders such as AppendInputNodes
 * and AppendTestBlockNodes append whole subtrees. TreeLayoutFor returns the layout registered
 * under an edition's id and falls back to the multilingual one. ComputeNodeDisabledStates walks a
 * layout's nodes once and derives each node's disabled flag from the project record, the layout's
 * hooks and the edition's rules.
 */
#include "tree/tree_layout.h"

#include "core/edition.h"
#include "core/safe_format.h"

#include <QHash>

namespace {

using K = NodeKind;

// Whether an input gets its child at `position` (1 signal, 2 times,
// 3 additional parameters, 4 report).
bool IsInputChildShown(int input, int /*position*/)
{
    // The position is not consulted. Inputs 1 to 4 get all four children; any other input number
    // gets only its Input node.
    return input >= 1 && input <= 4;
}

std::vector<TreeNodeSpec> multilingualNodes()
{
    // The vector order is the tree order, and each depth places a node under the nearest earlier
    // node one level up.
    std::vector<TreeNodeSpec> n;
    n.push_back(TreeNode(0, K::Info));
    n.push_back(TreeNode(0, K::WorkMode));
    n.push_back(TreeNode(0, K::PrintInfo));
    // The print items hang one level under PrintInfo.
    for (K k : {K::PrintSerialNo, K::PrintRegNo, K::PrintSimPhone, K::PrintPowerSupply, K::PrintFirmware,
                K::PrintComment})
        n.push_back(TreeNode(1, k));
    for (int i = 1; i <= 4; ++i)
        AppendInputNodes(n, i);
    // Output nodes carry their number in index2, with index1 left at 0. Only output 3 gets child
    // nodes.
    for (int m = 1; m <= 3; ++m) {
        n.push_back(TreeNode(0, K::Output, 0, m));
        if (m == 3)
            AppendOutputChildren(n, 3);
    }
    AppendTestBlockNodes(n, true);
    for (K k : {K::Crow, K::Phones, K::SmsCentre, K::Pin})
        n.push_back(TreeNode(0, k));
    return n;
}

// Builds one row of the kind-to-page table. The trailing fields default to no focus step, no focus
// control and not showing the page before it is filled.
KindPage row(NodeKind kind, const QString& page, FocusStep step = FocusStep::None,
             const QString& focusControl = QString(), bool showBeforeFill = false)
{
    KindPage k{kind, page, step, focusControl, showBeforeFill};
    return k;
}

std::vector<KindPage> multilingualKindPages()
{
    // pageFor scans this table from the top and returns the first row of a kind, so a duplicated
    // kind only ever uses its first row. Several kinds share a page: GsmTest and PeriodicTest both
    // use TestInformation, and OutputTable and SpecialOutputTable both use OutputTable. Kinds with
    // no row here, such as AudioSettings and RequestCodes, have no page in this layout.
    std::vector<KindPage> t = {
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
        row(K::InputSms, QStringLiteral("SMS_Text"), FocusStep::FocusSmsMemo),
        row(K::InputAlarm, QStringLiteral("ALARM_Set")),
        row(K::InputDopParam, QStringLiteral("DopParam234")),
        row(K::InputClip, QStringLiteral("CLIP_Set")),
        row(K::InputData, QStringLiteral("DATA_Set")),
        row(K::InputSignal, QStringLiteral("Signal"), FocusStep::FocusSignal),
        row(K::TestObject, QStringLiteral("Test_Object")),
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
        // No page of its own: the neutral page, never a page whose editors
        // belong to another node.
        row(K::GsmData, kNeutralPageName),
        row(K::SpecialOutputTable, QStringLiteral("OutputTable")),
        row(K::GsmTime, QStringLiteral("GSMNet_Time")),
        row(K::VoltageTest, QStringLiteral("TestBlockInfo")),
        row(K::VoltageReports, QStringLiteral("VoltageRep")),
        row(K::VoltageSettings, QStringLiteral("VoltageAC_DC_Set")),
        row(K::VoltageClip, kNeutralPageName),
        row(K::VoltageData, QStringLiteral("VoltDATA")),
        row(K::VoltageSms, QStringLiteral("VoltSMS")),
        row(K::SmsCentre, QStringLiteral("SMSCentre"), FocusStep::FocusEdit, QStringLiteral("EditSMSCentre")),
        row(K::PrintInfo, QStringLiteral("PrintInfo_Rep"), FocusStep::None, QString(), true),
        row(K::PrintSerialNo, QStringLiteral("PrintInfoSNum"), FocusStep::FocusEdit, QStringLiteral("Edit2")),
        row(K::PrintPowerSupply, QStringLiteral("PrintInfoPwSuppl"), FocusStep::FocusPowerSupply, QStringLiteral("Edit3")),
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
        row(K::Crow, QStringLiteral("CROW Adapter")),
    };
    return t;
}

QStringList multilingualPageNames()
{
    // hasPage matches these names without regard to case.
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
        QStringLiteral("CPanel_Mode"), QStringLiteral("DopParam234"),
    };
}

quint8 multilingualKindCode(NodeKind kind)
{
    // The kind code is the enumeration value itself.
    return quint8(kind);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TreeLayout makeMultilingual()
{
    TreeLayout l;
    l.nodes = multilingualNodes();
    l.pageNames = multilingualPageNames();
    l.kindPages = multilingualKindPages();
    // The page shown before any node is chosen.
    l.initialPage = QStringLiteral("SMSCentre");
    l.caption = &MultilingualNodeCaption;
    l.icon = &MultilingualNodeIcon;
    l.kindCode = &multilingualKindCode;
    l.outputNodeDisabled = &MultilingualOutputNodeDisabled;
    return l;
}

QHash<QString, const TreeLayout*>& registeredLayouts()
{
    // A function-local static is built on first use, so registrations made during start-up from
    // other files find it ready. The hash stores pointers only, so each registered layout must
    // outlive every later lookup.
    static QHash<QString, const TreeLayout*> layouts;
    return layouts;
}

// "A with B": the text A used as a template for the text B, B itself a
// template for the number n.
QString withNumber(const TLanguageText& texts, const char* outer, const char* inner, int n)
{
    // n is formatted into the inner text first, and that whole result into the outer text. For
    // example, withNumber(texts, "TREETIME", "CAPTIONPAGESMSTEXTEx1", 2) formats 2 into the Ex1
    // text and passes the result as the one argument of the TREETIME text.
    return SafeFormat(texts.t(outer), {SafeFormat(texts.t(inner), {QString::number(n)})});
}

QString withText(const TLanguageText& texts, const char* outer, const char* inner)
{
    return SafeFormat(texts.t(outer), {texts.t(inner)});
}

bool has(quint8 mask, quint8 bit)
{
    return (mask & bit) != 0;
}

const InputRecord* inputOf(const TProjectInfo& r, int n)
{
    // Out-of-range numbers give nullptr instead of a record. Callers read a missing record as an
    // empty mask or a default icon.
    return n >= 1 && n <= kMaxInputs ? &r.input(n) : nullptr;
}

const OutputRecord* outputOf(const TProjectInfo& r, int m)
{
    return m >= 1 && m <= kMaxOutputs ? &r.output(m) : nullptr;
}

// Any bit other than alarm, SMS and CLIP is treated as the data channel.
TreeIcon channelIcon(quint8 mask, quint8 bit)
{
    const bool on = has(mask, bit);
    switch (bit) {
    case RkAlarm:
        return on ? TreeIcon::Alarm : TreeIcon::AlarmDisabled;
    case RkSms:
        return on ? TreeIcon::Sms : TreeIcon::SmsDisabled;
    case RkClip:
        return on ? TreeIcon::Clip : TreeIcon::ClipDisabled;
    default:
        return on ? TreeIcon::Data : TreeIcon::DataDisabled;
    }
}

} // namespace

TreeNodeSpec TreeNode(int depth, NodeKind kind, int index1, int index2)
{
    return TreeNodeSpec{TreeNodeData{kind, index1, index2}, depth};
}

void AppendInputReportChannels(std::vector<TreeNodeSpec>& nodes, int depth, int input)
{
    // The four channels are appended in this order, and each carries the input number in index1.
    for (K k : {K::InputClip, K::InputData, K::InputAlarm, K::InputSms})
        nodes.push_back(TreeNode(depth, k, input));
}

void AppendInputNodes(std::vector<TreeNodeSpec>& nodes, int input)
{
    nodes.push_back(TreeNode(0, K::Input, input));
    const K children[] = {K::InputSignal, K::InputTime, K::InputDopParam, K::InputReport};
    // Positions 1 to 4 pick from children in order. The report node is followed straight away by
    // its channel nodes one level deeper, which makes them its children.
    for (int pos = 1; pos <= 4; ++pos) {
        if (!IsInputChildShown(input, pos))
            continue;
        nodes.push_back(TreeNode(1, children[pos - 1], input));
        if (children[pos - 1] == K::InputReport)
            AppendInputReportChannels(nodes, 2, input);
    }
}

void AppendOutputChildren(std::vector<TreeNodeSpec>& nodes, int output)
{
    // Output children carry the output number in both indices at depth 1, under the output node
    // appended just before them.
    for (K k : {K::OutputStart, K::OutputType, K::OutputTime, K::OutputControlSms, K::OutputAnswerSms})
        nodes.push_back(TreeNode(1, k, output, output));
}

void AppendTestBlockNodes(std::vector<TreeNodeSpec>& nodes, bool withTestObject)
{
    // The index pairs tag each subtree: 18 for the test object, 3 for voltage, 1 for GSM and 2 for
    // periodic. In every pair here both indices agree, which the summary fillers require for GSM
    // and periodic nodes.
    nodes.push_back(TreeNode(0, K::TestBlock));
    if (withTestObject)
        nodes.push_back(TreeNode(1, K::TestObject, 18, 18));
    nodes.push_back(TreeNode(1, K::VoltageTest, 3, 3));
    nodes.push_back(TreeNode(2, K::VoltageSettings, 3, 3));
    nodes.push_back(TreeNode(2, K::VoltageReports, 3, 3));
    // Channel nodes sit at depth 3, under the reports node at depth 2.
    for (K k : {K::VoltageClip, K::VoltageData, K::VoltageSms})
        nodes.push_back(TreeNode(3, k, 3, 3));
    nodes.push_back(TreeNode(1, K::GsmTest, 1, 1));
    for (K k : {K::GsmLevel, K::GsmTime, K::GsmReports})
        nodes.push_back(TreeNode(2, k, 1, 1));
    for (K k : {K::GsmClip, K::GsmData, K::GsmSms})
        nodes.push_back(TreeNode(3, k, 1, 1));
    nodes.push_back(TreeNode(1, K::PeriodicTest, 2, 2));
    nodes.push_back(TreeNode(2, K::PeriodicTime, 2, 2));
    nodes.push_back(TreeNode(2, K::PeriodicReports, 2, 2));
    for (K k : {K::PeriodicClip, K::PeriodicData, K::PeriodicSms})
        nodes.push_back(TreeNode(3, k, 2, 2));
}

const KindPage* TreeLayout::pageFor(NodeKind kind) const
{
    // Returns a pointer into kindPages that stays valid while the layout lives, or nullptr when
    // the kind has no row.
    for (const KindPage& k : kindPages)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

bool TreeLayout::hasPage(const QString& pageName) const
{
    for (const QString& p : pageNames)
        if (sameName(p, pageName))
            return true;
    // The neutral page counts as present in every layout, even though it is not in pageNames.
    return sameName(pageName, kNeutralPageName);
}

const TreeLayout& MultilingualTreeLayout()
{
    // Built once, on the first call.
    static const TreeLayout l = makeMultilingual();
    return l;
}

const TreeLayout& TreeLayoutFor(const Edition& edition)
{
    // An unknown edition id, or one registered with a null pointer, falls back to the multilingual
    // layout.
    if (const TreeLayout* l = registeredLayouts().value(edition.id, nullptr))
        return *l;
    return MultilingualTreeLayout();
}

void RegisterTreeLayout(const QString& editionId, const TreeLayout* layout)
{
    // A second registration under the same id replaces the first.
    registeredLayouts().insert(editionId, layout);
}

QString MultilingualNodeCaption(const TreeNodeData& node, const TLanguageText& texts, const TProjectInfo& /*record*/)
{
    // Input-based nodes read their number from index1, output-based ones from index2.
    const QString n = QString::number(node.index1);
    const QString m = QString::number(node.index2);
    switch (node.kind) {
    case K::Info:
        return texts.t("TREEINFO");
    case K::WorkMode:
        return texts.t("TREEWORK_MODE");
    case K::Input:
        // The number is appended straight after the text with no space, unlike the
        // additional-parameters caption below.
        return texts.t("TREEINPUT") + n;
    case K::Output:
        return texts.t("TREEOUTPUT") + m;
    case K::TestBlock:
        return texts.t("TREETEST");
    case K::InputTime:
        return withNumber(texts, "TREETIME", "CAPTIONPAGESMSTEXTEx1", node.index1);
    case K::OutputTable:
        return withNumber(texts, "TREEOTE", "CAPTIONPAGESMSTEXTEx4", node.index1);
    case K::InputReport:
        return withNumber(texts, "TREEREPORT", "CAPTIONPAGESMSTEXTEx1", node.index1);
    case K::Pin:
        return texts.t("TREEPIN");
    case K::Phones:
        return texts.t("TREEPHONE");
    case K::InputSms:
        return withNumber(texts, "TREESMSTEXT", "CAPTIONPAGESMSTEXTEx4", node.index1);
    case K::InputAlarm:
        return withNumber(texts, "TREEALARMTEXT", "CAPTIONPAGESMSTEXTEx4", node.index1);
    case K::InputDopParam:
        return texts.t("TREEDOP_PARAM") + QLatin1Char(' ') + n;
    case K::InputClip:
        return withNumber(texts, "TREECLIPTEXT", "CAPTIONPAGESMSTEXTEx4", node.index1);
    case K::InputData:
        return withNumber(texts, "TREEDATATEXT", "CAPTIONPAGESMSTEXTEx4", node.index1);
    case K::InputSignal:
        return texts.t("TREESIGNAL") + n;
    case K::TestObject:
        return texts.t("TREETESTOB");
    case K::GsmTest:
        // The GSM and CROW captions are fixed and not looked up in the texts.
        return QStringLiteral("GSM");
    case K::PeriodicTest:
        return texts.t("TREEPERTEST");
    case K::PeriodicTime:
        return withText(texts, "TREETIME", "CAPTIONPAGESMSTEXTEx2");
    case K::PeriodicSms:
        return withText(texts, "TREESMSTEXT", "CAPTIONPAGESMSTEXTEx2");
    case K::PeriodicClip:
        return withText(texts, "TREECLIPTEXT", "CAPTIONPAGESMSTEXTEx2");
    case K::PeriodicData:
        return withText(texts, "TREEDATATEXT", "CAPTIONPAGESMSTEXTEx2");
    case K::GsmLevel:
        return texts.t("TREEGSMLEVEL");
    case K::GsmReports:
        return texts.t("TREEREPGSMTST");
    case K::GsmSms:
        return texts.t("TREEGSM_SMS");
    case K::GsmClip:
        return texts.t("TREEGSM_CLIP");
    case K::GsmData:
        return texts.t("TREEGSM_DATA");
    case K::GsmTime:
        return texts.t("TREEGSMTIME");
    case K::VoltageTest:
        return texts.t("TREEVOLTAGETST");
    case K::VoltageReports:
        return texts.t("TREEVL_TST_REP");
    case K::VoltageSettings:
        return texts.t("TREEVL_TST_SET");
    case K::VoltageClip:
        return withText(texts, "TREECLIPTEXT", "CAPTIONPAGESMSTEXTEx5");
    case K::VoltageData:
        return withText(texts, "TREEDATATEXT", "CAPTIONPAGESMSTEXTEx5");
    case K::VoltageSms:
        return withText(texts, "TREESMSTEXT", "CAPTIONPAGESMSTEXTEx5");
    case K::SmsCentre:
        return texts.t("TREESMSCENTRE");
    case K::PrintInfo:
        return texts.t("TREEPRNTINFO");
    case K::PrintSerialNo:
        return texts.t("TREEPRNTSNUM");
    case K::PrintPowerSupply:
        return texts.t("TREEPRNPOWSUP");
    case K::PrintComment:
        return texts.t("TREEPRNCOMMEN");
    case K::PrintSimPhone:
        return texts.t("TREEPRNSIMPH");
    case K::PrintRegNo:
        return texts.t("TREEPRNTRNUM");
    case K::PrintFirmware:
        return texts.t("TREEFWAREVERS");
    case K::OutputType:
        return texts.t("TREEOUTTYPE") + m;
    case K::OutputControlSms:
        return texts.t("TREECONTRSMS") + m;
    case K::OutputAnswerSms:
        return texts.t("TREEANSWSMS") + m;
    case K::OutputStart:
        return texts.t("TREEOUTSMODE") + m;
    case K::OutputTime:
        return texts.t("TREEOUTTIME") + m;
    case K::PeriodicReports:
        return texts.t("TREEREPPERTST");
    case K::Crow:
        return QStringLiteral("CROW");
    case K::SpecialOutputTable:
    case K::AudioSettings:
    case K::RequestCodes:
        // Kinds this layout does not use get an empty caption.
        break;
    }
    return QString();
}

TreeIcon MultilingualNodeIcon(const TreeNodeData& node, const TProjectInfo& r)
{
    // Both records are looked up for every node. A node whose index is 0 or out of range gets
    // nullptr, and input channel nodes then see a mask of 0, so they show their disabled icon.
    const InputRecord* in = inputOf(r, node.index1);
    const OutputRecord* out = outputOf(r, node.index2);
    const quint8 inMask = in ? in->ReportKinds : 0;
    switch (node.kind) {
    case K::Info:
        return TreeIcon::PrInf;
    case K::WorkMode:
        return TreeIcon::MWork;
    case K::Input:
        return in && in->Enabled ? TreeIcon::Input : TreeIcon::DInp;
    case K::Output:
        return TreeIcon::Output;
    case K::TestBlock:
        return TreeIcon::Input;
    case K::InputTime:
    case K::PeriodicTime:
        return TreeIcon::Time;
    case K::OutputTable:
        // On when the input uses any of the first three outputs.
        return in && (in->OutputsUsed[0] || in->OutputsUsed[1] || in->OutputsUsed[2]) ? TreeIcon::InOutOn
                                                                                    : TreeIcon::InOutOff;
    case K::InputReport:
    case K::GsmReports:
    case K::VoltageReports:
    case K::PeriodicReports:
        return TreeIcon::Report;
    case K::Pin:
        return TreeIcon::Pin;
    case K::Phones:
    case K::SmsCentre:
    case K::PrintSimPhone:
        return TreeIcon::Phone;
    case K::InputSms:
        return channelIcon(inMask, RkSms);
    case K::InputAlarm:
        return channelIcon(inMask, RkAlarm);
    case K::InputDopParam:
        // This icon depends only on the work mode: 1 gives the normal picture, anything else the
        // disabled one.
        return r.WorkMode == 1 ? TreeIcon::Cid : TreeIcon::CidDisabled;
    case K::InputClip:
        return channelIcon(inMask, RkClip);
    case K::InputData:
        return channelIcon(inMask, RkData);
    case K::InputSignal:
        return TreeIcon::Signal;
    case K::TestObject:
    case K::VoltageSettings:
        return TreeIcon::Cid;
    case K::GsmTest:
        return r.GsmTestOn ? TreeIcon::Input : TreeIcon::DInp;
    case K::PeriodicTest:
        return r.PerTestOn ? TreeIcon::Input : TreeIcon::DInp;
    case K::PeriodicSms:
        // Periodic, GSM and voltage channels take their masks from the record itself, not from an
        // input.
        return channelIcon(r.PerReportKinds, RkSms);
    case K::PeriodicClip:
        return channelIcon(r.PerReportKinds, RkClip);
    case K::PeriodicData:
        return channelIcon(r.PerReportKinds, RkData);
    case K::GsmLevel:
        return TreeIcon::Gsm;
    case K::GsmSms:
        return channelIcon(r.GsmReportKinds, RkSms);
    case K::GsmClip:
        return channelIcon(r.GsmReportKinds, RkClip);
    case K::GsmData:
        return channelIcon(r.GsmReportKinds, RkData);
    case K::GsmTime:
        return TreeIcon::OutTime;
    case K::VoltageTest:
        return r.VoltAcTestOn || r.VoltDcTestOn ? TreeIcon::Input : TreeIcon::DInp;
    case K::VoltageClip:
        return channelIcon(r.VoltReportKinds, RkClip);
    case K::VoltageData:
        return channelIcon(r.VoltReportKinds, RkData);
    case K::VoltageSms:
        return channelIcon(r.VoltReportKinds, RkSms);
    case K::PrintInfo:
        return TreeIcon::PrintI;
    case K::PrintSerialNo:
        return TreeIcon::SerN;
    case K::PrintPowerSupply:
        return TreeIcon::Accum;
    case K::PrintComment:
        return TreeIcon::Comme;
    case K::PrintRegNo:
        return TreeIcon::RegN;
    case K::PrintFirmware:
        return TreeIcon::FwVer;
    case K::OutputType:
        return TreeIcon::OutType;
    case K::OutputControlSms:
    case K::OutputAnswerSms:
        return TreeIcon::Sms;
    case K::OutputStart:
        // A non-zero start state shows the off switch; a missing record shows the on switch.
        return out && out->StartState != 0 ? TreeIcon::InOutOff : TreeIcon::InOutOn;
    case K::OutputTime:
        // Output type 1 shows the disabled timer, the same case MultilingualOutputNodeDisabled
        // marks as disabled.
        return out && out->OutputType == 1 ? TreeIcon::OutTimeDisabled : TreeIcon::OutTime;
    case K::Crow:
        return TreeIcon::Crow;
    case K::SpecialOutputTable:
    case K::AudioSettings:
    case K::RequestCodes:
        break;
    }
    // Kinds not handled here get no bitmap.
    return TreeIcon::None;
}

std::optional<quint8> ReportChannelBit(NodeKind child)
{
    // Maps each report channel node to its bit in a report-kind mask; nullopt marks kinds that are
    // not channels.
    switch (child) {
    case K::InputAlarm:
        return RkAlarm;
    case K::InputSms:
    case K::PeriodicSms:
    case K::GsmSms:
    case K::VoltageSms:
        return RkSms;
    case K::InputClip:
    case K::PeriodicClip:
    case K::GsmClip:
    case K::VoltageClip:
        return RkClip;
    case K::InputData:
    case K::PeriodicData:
    case K::GsmData:
    case K::VoltageData:
        return RkData;
    default:
        return std::nullopt;
    }
}

std::optional<bool> ReportNodeDisabled(NodeKind child, quint8 mask)
{
    const std::optional<quint8> bit = ReportChannelBit(child);
    if (!bit)
        return std::nullopt;
    // Disabled when the channel's bit is clear. For example, with mask RkSms | RkClip, GsmData
    // gives true and GsmSms gives false. Non-channel kinds stay nullopt.
    return !has(mask, *bit);
}

std::optional<bool> MultilingualOutputNodeDisabled(NodeKind child, int outputType)
{
    // Only the output time node is affected, and it is disabled for output type 1. Other kinds
    // return nullopt, so the caller leaves them as they are.
    if (child == K::OutputTime)
        return outputType == 1;
    return std::nullopt;
}

bool ArmedByInput1(const TProjectInfo& r)
{
    // Input 1 counts as arming only in work mode 1, and only when the fifth record's SignalType is
    // 0.
    return r.WorkMode == 1 && r.input(5).SignalType == 0;
}

// The arming record of the series, kept as a fifth input.
constexpr int kArmingInput = 5;

bool FoundNodeDisabled(const Edition& edition, const TProjectInfo& r, bool flag)
{
    // Editions with treeNodesByFlagAlone use the flag as given; others disable the node only when
    // the work mode is also 1.
    return edition.treeNodesByFlagAlone ? flag : r.WorkMode == 1 && flag;
}

bool ArmingServiceVisits(const Edition& edition, const TProjectInfo& r, NodeKind kind)
{
    // Only the additional-parameters node can be passed over, and only when the edition does not
    // go by flag alone and the work mode is not 1.
    return kind != K::InputDopParam || edition.treeNodesByFlagAlone || r.WorkMode == 1;
}

std::vector<bool> ComputeNodeDisabledStates(const TreeLayout& layout, const TProjectInfo& r, const Edition* edition)
{
    // One entry per node, in node order. Kinds not handled below stay enabled.
    std::vector<bool> disabled(layout.nodes.size(), false);
    // armed needs both a layout with an arming record and ArmedByInput1. With a null edition,
    // armingReportOff is false, because the test reads edition before using it.
    const bool armed = layout.armingRecord && ArmedByInput1(r);
    // the arming record's report node: disabled in own mode where the tree
    // services follow their flag alone (as at start and after the own-mode
    // preset)
    const bool armingReportOff =
        layout.armingRecord && edition && edition->treeNodesByFlagAlone && r.WorkMode != 1;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        const TreeNodeData& d = layout.nodes[i].data;
        switch (d.kind) {
        case K::InputSms:
        case K::InputAlarm:
        case K::InputClip:
        case K::InputData:
            // An input number out of range leaves the entry enabled.
            if (const InputRecord* in = inputOf(r, d.index1))
                disabled[i] = *ReportNodeDisabled(d.kind, in->ReportKinds);
            break;
        case K::PeriodicSms:
        case K::PeriodicClip:
        case K::PeriodicData:
            disabled[i] = *ReportNodeDisabled(d.kind, r.PerReportKinds);
            break;
        case K::GsmSms:
        case K::GsmClip:
        case K::GsmData:
            disabled[i] = *ReportNodeDisabled(d.kind, r.GsmReportKinds);
            break;
        case K::VoltageSms:
        case K::VoltageClip:
        case K::VoltageData:
            disabled[i] = *ReportNodeDisabled(d.kind, r.VoltReportKinds);
            break;
        case K::InputDopParam:
            // Disabled outside work mode 1, and also for input 1 when armed is set.
            disabled[i] = r.WorkMode != 1 || (armed && d.index1 == 1);
            break;
        case K::Input:
        case K::InputReport:
        case K::InputTime:
        case K::InputSignal:
            // With armed set, the Input, InputReport, InputTime and InputSignal nodes of input 1
            // are all disabled. With armingReportOff set, only the report node of input 5 is.
            disabled[i] = (armed && d.index1 == 1)
                          || (armingReportOff && d.kind == K::InputReport && d.index1 == kArmingInput);
            break;
        case K::OutputTime:
        case K::OutputStart:
        case K::OutputControlSms:
        case K::OutputAnswerSms:
        case K::OutputType:
            // Needs both the output record and the layout's hook; a hook returning nullopt leaves
            // the entry enabled. In the multilingual layout only OutputTime changes, and only for
            // output type 1.
            if (const OutputRecord* out = outputOf(r, d.index2); out && layout.outputNodeDisabled)
                if (const std::optional<bool> off = layout.outputNodeDisabled(d.kind, out->OutputType))
                    disabled[i] = *off;
            break;
        default:
            break;
        }
    }
    return disabled;
}

bool ToggledInputEnabled(bool enabled)
{
    // Returns the opposite state.
    return !enabled;
}

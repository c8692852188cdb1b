#include "series/series_tree_layout.h"

#include <algorithm>

#include "core/edition.h"
#include "series/series_edition.h"
#include "series/series_texts.h"

namespace {

using K = NodeKind;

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
    n.push_back(TreeNode(0, K::Info));
    n.push_back(TreeNode(0, K::PrintInfo));
    for (K k : {K::PrintSerialNo, K::PrintRegNo, K::PrintSimPhone, K::PrintFirmware, K::PrintComment})
        n.push_back(TreeNode(1, k));
    // the working mode carries the arming record's report branch
    n.push_back(TreeNode(0, K::WorkMode));
    n.push_back(TreeNode(1, K::InputReport, 5));
    AppendInputReportChannels(n, 2, 5);
    for (int i = 1; i <= 4; ++i)
        AppendInputNodes(n, i);
    for (int o = 1; o <= 3; ++o) {
        n.push_back(TreeNode(0, K::Output, 0, o));
        AppendOutputChildren(n, o);
    }
    AppendTestBlockNodes(n, false);
    for (K k : {K::Crow, K::Phones, K::SmsCentre, K::Pin, K::RequestCodes, K::AudioSettings})
        n.push_back(TreeNode(0, k));
    return n;
}

QStringList SeriesPageNames()
{
    // the multilingual notebook, then the series-only pages
    QStringList names = MultilingualTreeLayout().pageNames;
    names << QStringLiteral("zapros") << QStringLiteral("audioset") << QStringLiteral("vnesms")
          << QStringLiteral("Vneust") << QStringLiteral("postanovka");
    return names;
}

std::vector<KindPage> SeriesKindPages()
{
    // The multilingual table without the test object, power-supply and
    // special output table rows, with no focus step for the SMS text page. The neutral page stands for
    // the nodes without a loader of their own (GSM DATA) or a row at all
    // (power supply CLIP), so that another node's editors never stay live;
    // the print-information sheet is written once its page is in front.
    std::vector<KindPage> rows;
    for (KindPage r : MultilingualTreeLayout().kindPages) {
        if (r.kind == K::TestObject || r.kind == K::PrintPowerSupply || r.kind == K::SpecialOutputTable)
            continue;
        if (r.kind == K::InputSms)
            r.step = FocusStep::None;
        if (r.kind == K::Crow) {
            // the page is named "zapros"; the table asks for it as "Zapros"
            rows.push_back(KindPage{.kind = K::RequestCodes, .page = QStringLiteral("Zapros")});
            rows.push_back(KindPage{.kind = K::AudioSettings, .page = QStringLiteral("audioset")});
        }
        rows.push_back(r);
    }
    return rows;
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
                k = KindPage{.kind = k.kind, .page = k.page};
    return l;
}

void RegisterSeriesTreeLayouts()
{
    RegisterTreeLayout(Series72Edition().id, &Series72TreeLayout());
}

#include "series/editions/fw503/series503_tree.h"

#include "series/editions/fw503/series503_edition.h"
#include "series/series_tree_layout.h"

#include <algorithm>

namespace {

using K = NodeKind;

// The series kind table without the audio page, with the test object's page
// and the caret put into the event SMS memo of an SMS text node.
std::vector<KindPage> kindPages()
{
    std::vector<KindPage> rows = SeriesKindPages();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const KindPage& r) { return r.kind == K::AudioSettings || r.kind == K::TestObject; }),
               rows.end());
    for (KindPage& r : rows)
        if (r.kind == K::InputSms)
            r.step = FocusStep::FocusSmsMemo;
    rows.push_back(KindPage{.kind = K::TestObject, .page = QStringLiteral("Test_Object")});
    return rows;
}

// Node bitmaps: an input is INPUT or DINP by its enabled byte alone (there is
// no arming through input 1 to show); the request codes keep ZAP.
TreeIcon nodeIcon(const TreeNodeData& d, const TProjectInfo& record)
{
    if (d.kind == K::RequestCodes)
        return TreeIcon::Zap;
    return MultilingualNodeIcon(d, record);
}

// The kind bytes of this edition: the CROW adapter is 58, the request codes 57.
quint8 kindCode(NodeKind kind)
{
    switch (kind) {
    case K::Crow:
        return 58;
    case K::RequestCodes:
        return 57;
    default:
        return quint8(kind);
    }
}

TreeLayout makeLayout()
{
    const Edition& edition = Series503Edition();
    TreeLayout l = SeriesTreeLayoutFor(edition, nullptr);
    l.nodes = Series503TreeNodes();
    l.kindPages = kindPages();
    // no audio page and none of the arming record's pages
    for (const char* name : {"audioset", "vnesms", "Vneust", "postanovka"})
        l.pageNames.removeAll(QString::fromLatin1(name));
    l.caption = [&edition](const TreeNodeData& d, const TLanguageText& texts, const TProjectInfo& r) {
        if (d.kind == K::Crow)
            return MultilingualNodeCaption(d, texts, r);
        return SeriesNodeCaption(d, texts, r, edition);
    };
    l.icon = &nodeIcon;
    l.kindCode = &kindCode;
    l.armingRecord = false;
    // Every node state follows the record at start-up, the power-supply
    // report nodes included.
    l.startUpRefreshesAll = true;
    return l;
}

} // namespace

std::vector<TreeNodeSpec> Series503TreeNodes()
{
    std::vector<TreeNodeSpec> n;
    n.push_back(TreeNode(0, K::Info));
    n.push_back(TreeNode(0, K::WorkMode));
    n.push_back(TreeNode(0, K::PrintInfo));
    for (K k : {K::PrintSerialNo, K::PrintRegNo, K::PrintSimPhone, K::PrintFirmware, K::PrintComment})
        n.push_back(TreeNode(1, k));
    for (int i = 1; i <= 4; ++i)
        AppendInputNodes(n, i);
    for (int o = 1; o <= 3; ++o) {
        n.push_back(TreeNode(0, K::Output, 0, o));
        AppendOutputChildren(n, o);
    }
    AppendTestBlockNodes(n, true);
    for (K k : {K::Crow, K::Phones, K::SmsCentre, K::Pin, K::RequestCodes})
        n.push_back(TreeNode(0, k));
    return n;
}

const TreeLayout& Series503TreeLayout()
{
    static const TreeLayout l = makeLayout();
    return l;
}

void RegisterSeries503TreeLayout()
{
    RegisterTreeLayout(Series503Edition().id, &Series503TreeLayout());
}

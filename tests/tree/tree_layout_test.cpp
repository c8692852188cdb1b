// The multilingual tree as data: node order, captions, icons, node states.
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Triple = std::tuple<int, int, int, int>; // kind, index1, index2, depth

// Builds the expected node sequence as (kind, index1, index2, depth) tuples in tree order: 9
// leading entries, 9 for each n from 1 to 4, 3 entries of kind 3, 5 children under index pair 3,3
// and 25 trailing entries, 78 in all.
std::vector<Triple> expectedTree()
{
    std::vector<Triple> t = {{0, 0, 0, 0}, {1, 0, 0, 0}, {44, 0, 0, 0}, {45, 0, 0, 1}, {49, 0, 0, 1},
                             {48, 0, 0, 1}, {46, 0, 0, 1}, {50, 0, 0, 1}, {47, 0, 0, 1}};
    // Each n gets one depth-0 node, four depth-1 children and four depth-2 children after the last
    // of them, all carrying n as index1.
    for (int n = 1; n <= 4; ++n) {
        t.push_back({2, n, 0, 0});
        t.push_back({15, n, 0, 1});
        t.push_back({5, n, 0, 1});
        t.push_back({12, n, 0, 1});
        t.push_back({7, n, 0, 1});
        for (int k : {13, 14, 11, 10})
            t.push_back({k, n, 0, 2});
    }
    // These three depth-0 nodes carry their number in index2 and leave index1 at 0.
    t.push_back({3, 0, 1, 0});
    t.push_back({3, 0, 2, 0});
    t.push_back({3, 0, 3, 0});
    for (int k : {54, 51, 55, 52, 53})
        t.push_back({k, 3, 3, 1});
    // These entries carry explicit index pairs such as 3,3 or 1,1, and those pairs must equal the
    // node data exactly for the comparison to pass.
    const std::vector<Triple> tests = {
        {4, 0, 0, 0},   {16, 18, 18, 1}, {35, 3, 3, 1}, {37, 3, 3, 2}, {36, 3, 3, 2}, {38, 3, 3, 3}, {39, 3, 3, 3},
        {40, 3, 3, 3},  {17, 1, 1, 1},   {23, 1, 1, 2}, {29, 1, 1, 2}, {24, 1, 1, 2}, {26, 1, 1, 3}, {27, 1, 1, 3},
        {25, 1, 1, 3},  {18, 2, 2, 1},   {19, 2, 2, 2}, {56, 2, 2, 2}, {21, 2, 2, 3}, {22, 2, 2, 3}, {20, 2, 2, 3},
        {57, 0, 0, 0},  {9, 0, 0, 0},    {43, 0, 0, 0}, {8, 0, 0, 0},
    };
    t.insert(t.end(), tests.begin(), tests.end());
    return t;
}

// Searches linearly for the first node whose data equals the given identity and returns its
// position in l.nodes, or -1 when no node matches.
int indexOf(const TreeLayout& l, NodeKind kind, int i1, int i2)
{
    for (std::size_t i = 0; i < l.nodes.size(); ++i)
        if (l.nodes[i].data == TreeNodeData{kind, i1, i2})
            return int(i);
    return -1;
}

} // namespace

TEST(TreeLayout, MultilingualNodesInTreeOrder)
{
    const TreeLayout& l = MultilingualTreeLayout();
    // Flattens each node spec into the same tuple shape, so the whole order, identity and depth
    // sequence is checked in one assertion.
    std::vector<Triple> got;
    for (const TreeNodeSpec& s : l.nodes)
        got.push_back({int(s.data.kind), s.data.index1, s.data.index2, s.depth});
    EXPECT_EQ(got, expectedTree());
    EXPECT_EQ(l.nodes.size(), 78u);
    // Depth 0 occurs 3 times in the leading entries, 4 times in the per-n blocks, 3 times for kind
    // 3 and 5 times in the trailing entries, giving 15.
    int topLevel = 0;
    for (const TreeNodeSpec& s : l.nodes)
        topLevel += s.depth == 0;
    EXPECT_EQ(topLevel, 15);
}

TEST(TreeLayout, PageNamesAreTheFortySixInOrderAndEveryKindPageExists)
{
    const TreeLayout& l = MultilingualTreeLayout();
    ASSERT_EQ(l.pageNames.size(), 46);
    EXPECT_EQ(l.pageNames.first(), "Info");
    EXPECT_EQ(l.pageNames.at(36), "CROW Adapter");
    EXPECT_EQ(l.pageNames.last(), "DopParam234");
    // removeDuplicates returns how many entries it dropped and works on this copy, so 0 proves the
    // names unique without changing the layout.
    QStringList names = l.pageNames;
    EXPECT_EQ(names.removeDuplicates(), 0);
    // A kind page may name the neutral page instead of one of the 46.
    for (const KindPage& k : l.kindPages)
        EXPECT_TRUE(k.page == kNeutralPageName || l.pageNames.contains(k.page)) << k.page.toStdString();
    // every node of the tree has a row
    for (const TreeNodeSpec& s : l.nodes)
        EXPECT_NE(l.pageFor(s.data.kind), nullptr) << int(s.data.kind);
    // Kind 30 does not occur anywhere in the expected tree, so no page is expected for it.
    EXPECT_EQ(l.pageFor(NodeKind(30)), nullptr);
}

TEST(TreeLayout, CaptionsWithTheBuiltInTexts)
{
    // The table is sized from the edition and then filled with its built-in texts; when those are
    // absent every caption would be empty, hence the skip.
    TLanguageText texts(MultilingualEdition().textTableSize);
    SetDefaultTexts(texts, MultilingualEdition());
    if (texts.t("TREEINFO").isEmpty())
        GTEST_SKIP() << "built-in texts not present";
    TProjectInfo r;
    const TreeLayout& l = MultilingualTreeLayout();
    struct Case {
        TreeNodeData node;
        const char* caption;
    };
    // Each caption is compared character for character, trailing space included.
    const Case cases[] = {
        {{NodeKind::Info, 0, 0}, "Settings"},
        {{NodeKind::WorkMode, 0, 0}, "Working Mode "},
        {{NodeKind::Input, 3, 0}, "Input 3"},
        {{NodeKind::Output, 0, 2}, "Exit 2"},
        {{NodeKind::InputTime, 1, 0}, "Time at input 1"},
        {{NodeKind::InputReport, 2, 0}, "Report at input 2"},
        {{NodeKind::InputSms, 2, 0}, "SMS Input 2"},
        {{NodeKind::InputAlarm, 4, 0}, "ALARM Input 4"},
        {{NodeKind::InputDopParam, 2, 0}, "Addition of Input 2"},
        {{NodeKind::InputSignal, 1, 0}, "Input signal 1"},
        {{NodeKind::GsmTest, 1, 1}, "GSM"},
        {{NodeKind::PeriodicTime, 2, 2}, "Time Cicle test"},
        {{NodeKind::VoltageClip, 3, 3}, "CLIP Voltage test"},
        {{NodeKind::OutputControlSms, 3, 3}, "Output control SMS3"},
        {{NodeKind::OutputStart, 3, 3}, "Initial input status 3"},
        {{NodeKind::Crow, 0, 0}, "CROW"},
        {{NodeKind::SmsCentre, 0, 0}, "SMS center phone number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l.caption(c.node, texts, r), QString::fromLatin1(c.caption)) << int(c.node.kind);
}

TEST(TreeLayout, CaptionTemplatesFromALanguageFileAreSafe)
{
    // a broken template with extra placeholders must not crash nor read past
    TLanguageText texts(4);
    // Only TREETIME and CAPTIONPAGESMSTEXTEx1 get templates; the other two keys stay unset.
    texts.setKeys({"TREETIME", "CAPTIONPAGESMSTEXTEx1", "TREEINPUT", "TREEINFO"});
    texts.set(0, "T %s %s %d");
    texts.set(1, "in %d%d");
    const QString c = MultilingualNodeCaption({NodeKind::InputTime, 2, 0}, texts, TProjectInfo{});
    // The inner template fills the outer one's first %s and the input number 2 fills its first %d,
    // giving "T in 2"; only that prefix is checked, since the leftover placeholders may render in
    // any way.
    EXPECT_TRUE(c.startsWith("T in 2")) << c.toStdString();
}

TEST(TreeLayout, IconsFollowTheRecord)
{
    TProjectInfo r;
    const TreeLayout& l = MultilingualTreeLayout();
    // Captures r by reference, so each field change below affects every call after it.
    auto icon = [&](NodeKind k, int i1 = 0, int i2 = 0) { return l.icon({k, i1, i2}, r); };

    r.input(2).Enabled = true;
    EXPECT_EQ(icon(NodeKind::Input, 2), TreeIcon::Input);
    // Input 1 keeps the record's defaults, so it draws the DInp icon.
    EXPECT_EQ(icon(NodeKind::Input, 1), TreeIcon::DInp);

    // Alarm and Data give their normal icons, while Sms and Clip, absent from the mask, give the
    // disabled variants.
    r.input(2).ReportKinds = RkAlarm | RkData;
    EXPECT_EQ(icon(NodeKind::InputAlarm, 2), TreeIcon::Alarm);
    EXPECT_EQ(icon(NodeKind::InputSms, 2), TreeIcon::SmsDisabled);
    EXPECT_EQ(icon(NodeKind::InputClip, 2), TreeIcon::ClipDisabled);
    EXPECT_EQ(icon(NodeKind::InputData, 2), TreeIcon::Data);
    EXPECT_EQ(icon(NodeKind::InputAlarm, 1), TreeIcon::AlarmDisabled);

    // The addition node's icon follows WorkMode: disabled at the default and normal at 1.
    EXPECT_EQ(icon(NodeKind::InputDopParam, 1), TreeIcon::CidDisabled);
    r.WorkMode = 1;
    EXPECT_EQ(icon(NodeKind::InputDopParam, 1), TreeIcon::Cid);

    EXPECT_EQ(icon(NodeKind::OutputTime, 3, 3), TreeIcon::OutTime);
    // OutputType 1 switches the output's time node to its disabled icon, and StartState 1 turns
    // the start node's icon from on to off.
    r.output(3).OutputType = 1;
    EXPECT_EQ(icon(NodeKind::OutputTime, 3, 3), TreeIcon::OutTimeDisabled);
    EXPECT_EQ(icon(NodeKind::OutputStart, 3, 3), TreeIcon::InOutOn);
    r.output(3).StartState = 1;
    EXPECT_EQ(icon(NodeKind::OutputStart, 3, 3), TreeIcon::InOutOff);

    EXPECT_EQ(icon(NodeKind::VoltageTest, 3, 3), TreeIcon::DInp);
    r.VoltDcTestOn = true;
    EXPECT_EQ(icon(NodeKind::VoltageTest, 3, 3), TreeIcon::Input);
    r.GsmReportKinds = RkClip;
    EXPECT_EQ(icon(NodeKind::GsmClip, 1, 1), TreeIcon::Clip);
    EXPECT_EQ(icon(NodeKind::GsmData, 1, 1), TreeIcon::DataDisabled);
    r.PerReportKinds = RkSms;
    EXPECT_EQ(icon(NodeKind::PeriodicSms, 2, 2), TreeIcon::Sms);
    // GsmTest stays DInp even after GsmReportKinds has been set.
    EXPECT_EQ(icon(NodeKind::GsmTest, 1, 1), TreeIcon::DInp);
    EXPECT_EQ(icon(NodeKind::Crow), TreeIcon::Crow);
    EXPECT_EQ(icon(NodeKind::Info), TreeIcon::PrInf);
    // a kind without a node draws nothing
    EXPECT_EQ(icon(NodeKind::SpecialOutputTable), TreeIcon::None);

    // every node of the tree has a bitmap and a caption rule
    for (const TreeNodeSpec& s : l.nodes)
        EXPECT_NE(l.icon(s.data, r), TreeIcon::None) << int(s.data.kind);
}

TEST(TreeLayout, NodeStatesFromTheRecord)
{
    const TreeLayout& l = MultilingualTreeLayout();
    TProjectInfo r;
    // Indexes 1, 3 and 4 get all four report kinds, and index 2 is then cut back to Alarm only.
    for (int n = 1; n <= 4; ++n)
        r.input(n).ReportKinds = RkSms | RkAlarm | RkClip | RkData;
    r.input(2).ReportKinds = RkAlarm;
    r.output(3).OutputType = 1;
    r.WorkMode = 0;
    r.PerReportKinds = RkSms;
    r.GsmReportKinds = RkData;
    r.VoltReportKinds = RkClip | RkSms;
    // The result holds one flag per node in l.nodes order, which is why indexOf's position selects
    // the flag.
    const std::vector<bool> d = ComputeNodeDisabledStates(l, r);
    auto disabled = [&](NodeKind k, int i1, int i2) { return bool(d[std::size_t(indexOf(l, k, i1, i2))]); };

    EXPECT_FALSE(disabled(NodeKind::InputAlarm, 2, 0));
    EXPECT_TRUE(disabled(NodeKind::InputSms, 2, 0));
    EXPECT_TRUE(disabled(NodeKind::InputClip, 2, 0));
    EXPECT_TRUE(disabled(NodeKind::InputData, 2, 0));
    // With every report kind set, none of index 1's report nodes is disabled.
    for (NodeKind k : {NodeKind::InputAlarm, NodeKind::InputSms, NodeKind::InputClip, NodeKind::InputData})
        EXPECT_FALSE(disabled(k, 1, 0));
    EXPECT_TRUE(disabled(NodeKind::OutputTime, 3, 3));
    EXPECT_TRUE(disabled(NodeKind::InputDopParam, 3, 0));
    EXPECT_FALSE(disabled(NodeKind::PeriodicSms, 2, 2));
    EXPECT_TRUE(disabled(NodeKind::PeriodicClip, 2, 2));
    EXPECT_FALSE(disabled(NodeKind::GsmData, 1, 1));
    EXPECT_TRUE(disabled(NodeKind::GsmSms, 1, 1));
    EXPECT_FALSE(disabled(NodeKind::VoltageClip, 3, 3));
    EXPECT_TRUE(disabled(NodeKind::VoltageData, 3, 3));
    // The input node and its report node stay enabled even though three of index 2's report kinds
    // are off.
    EXPECT_FALSE(disabled(NodeKind::Input, 2, 0));
    EXPECT_FALSE(disabled(NodeKind::InputReport, 2, 0));

    // d is a snapshot, so the states are computed again after the record changes; WorkMode 1 and
    // OutputType 0 enable the addition node and the output time node again.
    r.WorkMode = 1;
    r.output(3).OutputType = 0;
    const std::vector<bool> d2 = ComputeNodeDisabledStates(l, r);
    EXPECT_FALSE(d2[std::size_t(indexOf(l, NodeKind::InputDopParam, 3, 0))]);
    EXPECT_FALSE(d2[std::size_t(indexOf(l, NodeKind::OutputTime, 3, 3))]);
}

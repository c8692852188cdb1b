#include <gtest/gtest.h>

#include "components/markup_interpreter.h"

namespace {

// Every character is 5 pixels wide at 8 points (size * 5 / 8), one more when
// bold; the text height is the size plus 5.
class FixedMetrics : public MarkupFontMetrics {
public:
    int textWidth(const QString& text, const MarkupFont& font) const override
    {
        return int(text.size()) * (5 * font.size / 8 + (font.bold ? 1 : 0));
    }
    int textHeight(const MarkupFont& font) const override { return font.size + 5; }
};

const FixedMetrics kMetrics;
const QRect kItem(0, 0, 400, 20); // bottom edge 20, bottom row 19

MarkupBase Base()
{
    MarkupBase b;
    b.font.size = 8;
    b.colour = QColor(0, 0, 0);
    return b;
}

MarkupLayout Layout(const QString& line, const QColor& pen = QColor(Qt::black), const QRect& rect = kItem)
{
    return LayoutMarkupLine(line, rect, Base(), pen, kMetrics);
}

struct Piece {
    QString text;
    int x;
    int y;
};

std::vector<Piece> Texts(const MarkupLayout& l)
{
    std::vector<Piece> out;
    for (const MarkupOp& op : l.ops)
        if (op.kind == MarkupOp::Text)
            out.push_back({op.text, op.x, op.y});
    return out;
}

std::vector<std::pair<QPoint, QPoint>> Lines(const MarkupLayout& l)
{
    std::vector<std::pair<QPoint, QPoint>> out;
    for (const MarkupOp& op : l.ops)
        if (op.kind == MarkupOp::Line)
            out.emplace_back(op.from, op.to);
    return out;
}

std::string Render(const std::vector<Piece>& pieces)
{
    std::string s;
    for (const Piece& p : pieces)
        s += "[" + p.text.toStdString() + "@" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    return s;
}

} // namespace

TEST(MarkupInterpreter, TableCellOfTheSheetBuilders)
{
    const MarkupLayout l = Layout("/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al" "Text");
    EXPECT_TRUE(l.frameLineFlag);
    using L = std::pair<QPoint, QPoint>;
    const std::vector<L> expected = {
        // rectangle 20..150: top, bottom, X, R
        {QPoint(20, 0), QPoint(150, 0)},  {QPoint(20, 19), QPoint(150, 19)},
        {QPoint(20, 0), QPoint(20, 19)},  {QPoint(150, 0), QPoint(150, 19)},
        // rectangle 21..150 (double left edge)
        {QPoint(21, 0), QPoint(150, 0)},  {QPoint(21, 19), QPoint(150, 19)},
        {QPoint(21, 0), QPoint(21, 19)},  {QPoint(150, 0), QPoint(150, 19)},
    };
    EXPECT_EQ(Lines(l), expected);
    // text left in the cell at 21 + 2, one pixel up for the frame line
    EXPECT_EQ(Render(Texts(l)), "[Text@23,6]");
}

TEST(MarkupInterpreter, PositionTags)
{
    // /i1/n5/p0 sets X to 150; /ic/i0/n2/p0 then R to 150 and X to 20: a
    // top line from X to R shows both.
    EXPECT_EQ(Lines(Layout("/i1/n5/p0/ic/i0/n2/p0/pt")),
              (std::vector<std::pair<QPoint, QPoint>>{{QPoint(20, 0), QPoint(150, 0)}}));
    // /IX swaps, /IR resets X, /I- can go below zero (digits truncate to zero)
    EXPECT_EQ(Lines(Layout("/p7/ic/ir/ix/pl")),
              (std::vector<std::pair<QPoint, QPoint>>{{QPoint(7, 0), QPoint(7, 19)}}));
    EXPECT_EQ(Lines(Layout("/i-/i-/p3/pl")),
              (std::vector<std::pair<QPoint, QPoint>>{{QPoint(3, 0), QPoint(3, 19)}}));
    EXPECT_EQ(Lines(Layout("/I2/N3/P4/I+/PL")),
              (std::vector<std::pair<QPoint, QPoint>>{{QPoint(235, 0), QPoint(235, 19)}}));
}

TEST(MarkupInterpreter, FrameLettersDrawTheirLines)
{
    // X = 10, R = 50; t = top, b = bottom, x / r = verticals
    const QPoint t1(10, 0), t2(50, 0), b1(10, 19), b2(50, 19), x1(10, 0), x2(10, 19), r1(50, 0), r2(50, 19);
    using V = std::vector<std::pair<QPoint, QPoint>>;
    const V top{{t1, t2}}, bottom{{b1, b2}}, atX{{x1, x2}}, atR{{r1, r2}};
    auto cat = [](std::initializer_list<V> parts) {
        V out;
        for (const V& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<std::pair<const char*, V>> table = {
        {"A", cat({atX, atR, bottom})}, {"B", bottom},
        {"C", cat({bottom, atR, top})}, {"D", cat({atX, top, atR})},
        {"E", cat({bottom, atX, top})}, {"F", cat({bottom, atR})},
        {"G", cat({atX, top})},         {"H", cat({top, atR})},
        {"I", cat({top, atX})},         {"J", cat({top, bottom})},
        {"K", cat({atX, atR})},         {"L", atX},
        {"M", {}},                      {"P", atR},
        {"R", cat({top, bottom, atX, atR})}, {"T", top},
    };
    for (const auto& [letter, lines] : table) {
        const MarkupLayout l = Layout(QStringLiteral("/n5/ic/n1/p") + letter);
        EXPECT_EQ(Lines(l), lines) << letter;
        EXPECT_TRUE(l.frameLineFlag) << letter;
    }
    // /PN, /PO, /PQ and /PS are no tags
    EXPECT_TRUE(Lines(Layout("/n5/ic/n1/pn/po/pq/ps")).empty());
    EXPECT_FALSE(Layout("/pn").frameLineFlag);
}

TEST(MarkupInterpreter, TextPiecesAndSlashes)
{
    const std::vector<std::pair<QString, std::string>> table = {
        {"Arm//Disarm", "[Arm@0,7][/@15,7][Disarm@20,7]"},
        {"abc/", "[abc@0,7]"},          // a trailing slash is dropped
        {"abc/x", "[abc@0,7]"},         // so are a slash and one character
        {"abc//", "[abc@0,7][/@15,7]"}, // "//" at the end is a slash
        {"a / b", "[a @0,7]"},          // "/ b" is no tag and vanishes
        {"a/qqb", "[a@0,7][b@5,7]"},    // unknown tags are consumed
        {"///", "[/@0,7]"},
        {"", ""},
    };
    for (const auto& [line, expected] : table)
        EXPECT_EQ(Render(Texts(Layout(line))), expected) << line.toStdString();
    EXPECT_EQ(MarkupPlainText("Arm//Disarm/sb!/x"), "Arm/Disarm!");
}

TEST(MarkupInterpreter, AlignmentTags)
{
    const std::vector<std::pair<QString, std::string>> table = {
        // /AC and /AR at line start use the whole line's width (4 chars = 20)
        {"/acabcd", "[abcd@189,7]"},  // 0 + (400 - 20) / 2 - 1
        {"/arab/sbcd", "[ab@377,7][cd@387,7]"}, // width 10 + 12 = 22: 400 - 22 - 1
        // after a text piece they do nothing; a literal slash keeps line start
        {"ab/accd", "[ab@0,7][cd@10,7]"},
        {"///acab", "[/@0,7][ab@191,7]"},   // (400 - 15) / 2 - 1
        // cell alignment needs cell mode
        {"/p5/ic/p1/aeab", "[ab@0,6]"},
        {"/n5/ic/n1/p0/ie/aeab", "[ab@25,6]"},   // 10 + (40 - 10) / 2, frame flag from /P0
        {"/n5/ic/n1/p0/ie/aiab", "[ab@38,6]"},   // 50 - 10 - 2
        {"/n5/ic/n1/p0/ie/alab", "[ab@12,6]"},   // 10 + 2
        {"/n5/ic/n1/p0/ieab", "[ab@12,6]"},      // /IE moves the pen alone
        {"/n5/ic/n1/p0/ie/al/idab", "[ab@12,6]"}, // /ID drops the alignment, pen stays
        {"/n1/p0/ic/n5/ie/aiab", "[ab@38,6]"},   // edges in either order
        // a cell aligns text with literal slashes as one run
        {"/n5/ic/n1/p0/ie/aeab//cd", "[ab@17,6][/@27,6][cd@32,6]"},
        {"/n5/ic/n1/p0/ie/aiab//cd", "[ab@23,6][/@33,6][cd@38,6]"},
    };
    for (const auto& [line, expected] : table)
        EXPECT_EQ(Render(Texts(Layout(line))), expected) << line.toStdString();
    // the item rectangle's left edge moves everything
    EXPECT_EQ(Render(Texts(Layout("/n1/p0/ic/ie/alab", Qt::black, QRect(100, 40, 400, 20)))), "[ab@112,46]");
}

TEST(MarkupInterpreter, FontTags)
{
    const MarkupLayout l = Layout("a/sbb/sic/SUd/ssE/sn/z2f/d4g/zn/CRh/nci/cbj/cnk");
    std::vector<MarkupOp> t;
    for (const MarkupOp& op : l.ops)
        t.push_back(op);
    ASSERT_EQ(t.size(), 11u);
    EXPECT_FALSE(t[0].font.bold);
    EXPECT_TRUE(t[1].font.bold);
    EXPECT_TRUE(t[2].font.bold && t[2].font.italic);
    EXPECT_TRUE(t[3].font.underline);
    EXPECT_FALSE(t[4].font.bold);
    EXPECT_TRUE(t[4].font.italic);
    EXPECT_EQ(t[5].font, (MarkupFont{10, false, false, false}));
    EXPECT_EQ(t[5].y, 20 - 15); // bottom-aligned in its own height
    EXPECT_EQ(t[6].font.size, 6);
    EXPECT_EQ(t[7].font.size, 8);
    EXPECT_EQ(t[7].colour, QColor(255, 0, 0));
    EXPECT_EQ(t[8].colour, QColor(0, 0, 0));
    EXPECT_EQ(t[9].colour, QColor(0, 0, 255));
    EXPECT_EQ(t[10].colour, QColor(0, 0, 0));
    // pieces follow each other at their own widths: a(5) b(6)
    EXPECT_EQ(t[1].x, 5);
    EXPECT_EQ(t[2].x, 11);
    // the line width sums the pieces in their fonts
    EXPECT_EQ(l.lineWidth, MeasureMarkupLine("a/sbb/sic/SUd/ssE/sn/z2f/d4g/zn/CRh/nci/cbj/cnk", Base().font, kMetrics));
    EXPECT_EQ(MeasureMarkupLine("ab/sbcd/z8e", Base().font, kMetrics), 10 + 12 + 11);
}

TEST(MarkupInterpreter, ColourTable)
{
    const std::vector<std::pair<char, QColor>> table = {
        {'A', {0, 255, 255}}, {'B', {0, 0, 255}},     {'C', {0, 0, 0}},       {'D', {128, 128, 128}},
        {'E', {255, 255, 255}}, {'F', {255, 0, 255}}, {'G', {0, 128, 0}},     {'H', {0, 0, 128}},
        {'I', {192, 192, 192}}, {'J', {255, 255, 0}}, {'K', {128, 128, 128}}, {'L', {0, 255, 0}},
        {'M', {128, 0, 0}},   {'O', {128, 128, 0}},   {'P', {128, 0, 128}},   {'Q', {0, 128, 128}},
        {'R', {255, 0, 0}},   {'S', {192, 192, 192}},
    };
    for (const auto& [letter, colour] : table) {
        const MarkupLayout l = Layout(QStringLiteral("/c") + QChar(letter) + "x");
        ASSERT_EQ(l.ops.size(), 1);
        EXPECT_EQ(l.ops[0].colour, colour) << letter;
    }
}

TEST(MarkupInterpreter, PenColourComesFromCtAndCarriesOver)
{
    // the pen starts as given and changes only at /CT
    MarkupLayout l = Layout("/n5/ic/pt/cr/pb/ct/pb/cn/pt", QColor(0, 0, 255));
    std::vector<QColor> pens;
    for (const MarkupOp& op : l.ops)
        pens.push_back(op.pen);
    EXPECT_EQ(pens, (std::vector<QColor>{QColor(0, 0, 255), QColor(0, 0, 255), QColor(255, 0, 0), QColor(255, 0, 0)}));
    EXPECT_EQ(l.penAfter, QColor(255, 0, 0));
    EXPECT_EQ(MarkupPenAfter("/n5/ic/pt/cr/pb/ct/pb/cn/pt", QColor(0, 0, 0), QColor(0, 0, 255)), QColor(255, 0, 0));
    EXPECT_EQ(MarkupPenAfter("/cg/nc/ct", QColor(1, 2, 3), QColor(0, 0, 255)), QColor(1, 2, 3));
    EXPECT_EQ(MarkupPenAfter("plain", QColor(1, 2, 3), QColor(0, 0, 255)), QColor(0, 0, 255));
}

TEST(MarkupInterpreter, ItemHeights)
{
    const std::vector<std::pair<QString, int>> table = {
        {"text", 16},
        {"te/p5xt", 16},        // /P0../P9: one pixel up, not taller
        {"te/prxt", 18},        // frame tags add 2
        {"/pm", 18},
        {"/d3text", 13},        // smaller before the text
        {"/z3text", 19},        // larger before the text
        {"te/z2xt/d3", 18},     // after text: the largest running change
        {"te/d3xt", 16},        // a smaller font after text keeps the height
        {"/z+/z+/zntext", 16},  // /ZN before text resets the rise
        {"/z5/nztext", 21},     // /NZ resets only the running change
        {"/z0text", 16},
        {"/z5/d2text", 19},
        {"///d3text", 16},      // a literal slash counts as text
        {"//", 16},
        {"/z9/z9/z9/pr", 45},
        {"/d9/d9/d9text", 1},   // never below one pixel
    };
    for (const auto& [line, height] : table)
        EXPECT_EQ(MarkupItemHeight(line, 16), height) << line.toStdString();
}

TEST(MarkupInterpreter, TagsAreCaseFree)
{
    EXPECT_EQ(Layout("/ic/i0/n2/p0/PT").ops, Layout("/IC/I0/N2/P0/pt").ops);
    EXPECT_EQ(MarkupTagCode("/ic").kind, MarkupTagKind::CopyXToR);
    EXPECT_EQ(MarkupTagCode("/d0").kind, MarkupTagKind::None);
    EXPECT_EQ(MarkupTagCode("//x").kind, MarkupTagKind::Slash);
    EXPECT_EQ(MarkupTagCode("/z-").arg, -1);
}

TEST(MarkupInterpreter, TextWiderThanItsCellShrinksToFit)
{
    // cell 10..50 leaves 36 pixels; eight characters take 40 at size 8, 32 at size 7
    const MarkupLayout l = Layout("/n5/ic/n1/p0/ie/aeabcdefgh/idnext");
    ASSERT_EQ(l.ops.size(), 2u);
    EXPECT_EQ(l.ops[0].font.size, 7);
    EXPECT_EQ(Render(Texts(l)), "[abcdefgh@14,7][next@46,6]"); // centred at 7; the next run keeps size 8
    EXPECT_EQ(l.ops[1].font.size, 8);
    // a text that fits keeps its size
    const MarkupLayout fits = Layout("/n5/ic/n1/p0/ie/aeabcdefg");
    ASSERT_EQ(fits.ops.size(), 1u);
    EXPECT_EQ(fits.ops[0].font.size, 8);
}

/*
 * Interprets a one-line markup in which a slash starts a three-character tag and a doubled slash
 * stands for a literal slash. TokenizeMarkup splits a line into text, literal-slash and tag
 * tokens, with MarkupTagCode turning each tag's two letters into a kind and an argument, and every
 * other function walks those tokens. LayoutMarkupLine turns a line into text and frame-line
 * operations within an item rect, tracking columns x and r, cell alignment, font, text colour and
 * frame pen colour. The helpers for width, extent, item height, pen after a line and plain text
 * each replay only the tags they need, so their tag handling must stay in step with the layout.
 */
#include "components/markup_interpreter.h"

#include <optional>

#include <algorithm>

namespace {

// Smallest size a cell's text shrinks to.
constexpr int kSmallestCellFont = 5;

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Frame tags that raise the item by 2 pixels.
bool IsFrameLetter(QChar c)
{
    return (c >= u'A' && c <= u'M') || c == u'P' || c == u'R' || c == u'T';
}

QColor TagColour(QChar c)
{
    // Each letter from A to S except N maps to a fixed RGB value, and any other letter gives an
    // invalid QColor. N never gets here, because /CN is read as the list colour first.
    switch (c.unicode()) {
    case 'A': return Rgb(0, 255, 255);
    case 'B': return Rgb(0, 0, 255);
    case 'C': return Rgb(0, 0, 0);
    case 'D': return Rgb(128, 128, 128);
    case 'E': return Rgb(255, 255, 255);
    case 'F': return Rgb(255, 0, 255);
    case 'G': return Rgb(0, 128, 0);
    case 'H': return Rgb(0, 0, 128);
    case 'I': return Rgb(192, 192, 192);
    case 'J': return Rgb(255, 255, 0);
    case 'K': return Rgb(128, 128, 128);
    case 'L': return Rgb(0, 255, 0);
    case 'M': return Rgb(128, 0, 0);
    case 'O': return Rgb(128, 128, 0);
    case 'P': return Rgb(128, 0, 128);
    case 'Q': return Rgb(0, 128, 128);
    case 'R': return Rgb(255, 0, 0);
    case 'S': return Rgb(192, 192, 192);
    default: return QColor();
    }
}

MarkupTag Tag(MarkupTagKind kind, int arg = 0)
{
    MarkupTag t;
    t.kind = kind;
    t.arg = arg;
    return t;
}

MarkupFont Applied(MarkupFont f, const MarkupTag& tag, const MarkupFont& base)
{
    switch (tag.kind) {
    case MarkupTagKind::StyleOn:
    case MarkupTagKind::StyleOff: {
        const bool on = tag.kind == MarkupTagKind::StyleOn;
        if (tag.arg == 'B')
            f.bold = on;
        else if (tag.arg == 'I')
            f.italic = on;
        else
            f.underline = on;
        break;
    }
    case MarkupTagKind::StyleReset:
        f.bold = base.bold;
        f.italic = base.italic;
        f.underline = base.underline;
        break;
    case MarkupTagKind::SizeChange:
        f.size += tag.arg;
        break;
    case MarkupTagKind::SizeReset:
    case MarkupTagKind::SizeResetNZ:
        f.size = base.size;
        break;
    default:
        break;
    }
    return f;
}

} // namespace

MarkupTag MarkupTagCode(const QString& threeChars)
{
    // A tag needs a leading slash. A second slash makes a literal slash whatever follows it, so
    // only two characters are needed for that case.
    if (threeChars.size() < 2 || threeChars[0] != u'/')
        return {};
    if (threeChars[1] == u'/')
        return Tag(MarkupTagKind::Slash);
    if (threeChars.size() < 3)
        return {};
    // Both letters are upper-cased, so /zn and /ZN are the same tag; d is the digit value of the
    // second letter, or -1 if it is not a digit.
    const QChar a = threeChars[1].toUpper();
    const QChar b = threeChars[2].toUpper();
    const int d = IsDigit(b) ? b.unicode() - '0' : -1;
    switch (a.unicode()) {
    case 'I':
        if (b == u'+') return Tag(MarkupTagKind::XPlus);
        if (b == u'-') return Tag(MarkupTagKind::XMinus);
        if (d >= 0) return Tag(MarkupTagKind::XHundreds, d);
        if (b == u'C') return Tag(MarkupTagKind::CopyXToR);
        if (b == u'X') return Tag(MarkupTagKind::SwapXR);
        if (b == u'R') return Tag(MarkupTagKind::ResetX);
        if (b == u'E') return Tag(MarkupTagKind::CellOn);
        if (b == u'D') return Tag(MarkupTagKind::CellOff);
        break;
    case 'N':
        // /N5 sets the tens digit, turning 123 into 153. /NZ resets the size like /ZN, but the
        // item height treats it differently.
        if (d >= 0) return Tag(MarkupTagKind::XTens, d);
        if (b == u'C') return Tag(MarkupTagKind::ListColour);
        if (b == u'S') return Tag(MarkupTagKind::StyleReset);
        if (b == u'Z') return Tag(MarkupTagKind::SizeResetNZ);
        break;
    case 'P':
        // A units digit or a frame letter also makes the layout lift this line's text by one
        // pixel.
        if (d >= 0) return Tag(MarkupTagKind::XUnits, d);
        if (IsFrameLetter(b)) return Tag(MarkupTagKind::Frame, b.unicode());
        break;
    case 'A':
        // The arguments 1, 2 and 3 are left, centre and right alignment in the layout.
        if (b == u'L') return Tag(MarkupTagKind::CellAlign, 1);
        if (b == u'E') return Tag(MarkupTagKind::CellAlign, 2);
        if (b == u'I') return Tag(MarkupTagKind::CellAlign, 3);
        if (b == u'C') return Tag(MarkupTagKind::LineCentre);
        if (b == u'R') return Tag(MarkupTagKind::LineRight);
        break;
    case 'C':
        if (b == u'N') return Tag(MarkupTagKind::ListColour);
        if (b == u'T') return Tag(MarkupTagKind::PenColour);
        if (b >= u'A' && b <= u'S') {
            MarkupTag t = Tag(MarkupTagKind::Colour);
            t.colour = TagColour(b);
            return t;
        }
        break;
    case 'S':
        if (b == u'B' || b == u'I' || b == u'U') return Tag(MarkupTagKind::StyleOn, b.unicode());
        if (b == u'S') return Tag(MarkupTagKind::StyleOff, 'B');
        if (b == u'V') return Tag(MarkupTagKind::StyleOff, 'I');
        if (b == u'L') return Tag(MarkupTagKind::StyleOff, 'U');
        if (b == u'N') return Tag(MarkupTagKind::StyleReset);
        break;
    case 'Z':
        // /Z+ and /Z- step the size by one and /Z0 to /Z9 add the digit; /D1 to /D9 subtract it,
        // while /D0 matches no tag.
        if (b == u'+') return Tag(MarkupTagKind::SizeChange, 1);
        if (b == u'-') return Tag(MarkupTagKind::SizeChange, -1);
        if (d >= 0) return Tag(MarkupTagKind::SizeChange, d);
        if (b == u'N') return Tag(MarkupTagKind::SizeReset);
        break;
    case 'D':
        if (d >= 1) return Tag(MarkupTagKind::SizeChange, -d);
        break;
    default:
        break;
    }
    return {};
}

QVector<MarkupToken> TokenizeMarkup(const QString& line)
{
    QVector<MarkupToken> tokens;
    const qsizetype n = line.size();
    qsizetype start = 0;
    qsizetype i = 0;
    // flush emits the characters since the last tag or slash as one text token, and nothing when
    // there are none.
    auto flush = [&](qsizetype end) {
        if (end > start) {
            MarkupToken t;
            t.text = line.mid(start, end - start);
            tokens.append(t);
        }
    };
    while (i < n) {
        if (line[i] != u'/') {
            ++i;
            continue;
        }
        flush(i);
        // For example, "Arm//Disarm" gives the text "Arm", a literal slash token holding "/", then
        // "Disarm".
        if (i + 1 < n && line[i + 1] == u'/') {
            MarkupToken t;
            t.text = QStringLiteral("/");
            t.isSlash = true;
            tokens.append(t);
            i += 2;
        } else if (i + 2 < n) {
            MarkupToken t;
            t.type = MarkupToken::Tag;
            t.tag = MarkupTagCode(line.mid(i, 3));
            tokens.append(t);
            i += 3;
        } else {
            i = n; // a slash too close to the end goes with what follows it
        }
        // Text resumes after the tag or slash. After a slash near the end, start equals n and the
        // final flush emits nothing, so "ab/c" yields only "ab".
        start = i;
    }
    flush(n);
    return tokens;
}

// Sums the widths of the text and literal-slash tokens, each in the font the tags have reached by
// then; positioning tags move nothing here. The flag reports any units-digit or frame tag, which
// lifts text by one pixel in the layout.
int MeasureMarkupLine(const QString& line, const MarkupFont& start, const MarkupFontMetrics& metrics,
                      bool* frameLineFlag)
{
    MarkupFont font = start;
    int width = 0;
    bool flag = false;
    for (const MarkupToken& t : TokenizeMarkup(line)) {
        if (t.type == MarkupToken::Text) {
            width += metrics.textWidth(t.text, font);
            continue;
        }
        if (t.tag.kind == MarkupTagKind::XUnits || t.tag.kind == MarkupTagKind::Frame)
            flag = true;
        // Size tags move from the start size; style tags from the start style.
        font = Applied(font, t.tag, start);
    }
    if (frameLineFlag)
        *frameLineFlag = flag;
    return width;
}

MarkupLayout LayoutMarkupLine(const QString& line, const QRect& itemRect, const MarkupBase& base,
                              const QColor& pen, const MarkupFontMetrics& metrics)
{
    MarkupLayout out;
    // The line width is measured before layout because centred and right-aligned lines place their
    // first text from it.
    out.lineWidth = MeasureMarkupLine(line, base.font, metrics, &out.frameLineFlag);

    const int left = itemRect.left();
    const int right = itemRect.left() + itemRect.width(); // exclusive
    const int top = itemRect.top();
    const int bottomEdge = itemRect.top() + itemRect.height(); // exclusive
    const int bottomRow = bottomEdge - 1;

    // penX is the absolute x where the next text goes, while x and r are columns relative to left,
    // set by the digit tags and used for cells and frame edges.
    int penX = left;
    int x = 0;
    int r = 0;
    bool cellMode = false;
    int cellAlign = 0; // 0 none, 1 left, 2 centre, 3 right
    bool lineStart = true;
    MarkupFont font = base.font;
    QColor colour = base.colour;
    QColor penColour = pen;
    // The font of an aligned run that had to shrink to fit its cell.
    std::optional<MarkupFont> fitFont;

    // hline spans columns x to r on one row; vline draws a full-height edge at one column, from
    // the top row to the bottom row inclusive.
    auto hline = [&](int y) {
        MarkupOp op;
        op.kind = MarkupOp::Line;
        op.from = QPoint(left + x, y);
        op.to = QPoint(left + r, y);
        op.pen = penColour;
        out.ops.append(op);
    };
    auto vline = [&](int edge) {
        MarkupOp op;
        op.kind = MarkupOp::Line;
        op.from = QPoint(left + edge, top);
        op.to = QPoint(left + edge, bottomRow);
        op.pen = penColour;
        out.ops.append(op);
    };
    // Each frame letter draws a fixed set of the edges of the box between columns x and r. M draws
    // none but still counts as a frame, for the item height and the text lift.
    auto frame = [&](int letter) {
        const auto top_ = [&] { hline(top); };
        const auto bottom = [&] { hline(bottomRow); };
        const auto atX = [&] { vline(x); };
        const auto atR = [&] { vline(r); };
        switch (letter) {
        case 'A': atX(); atR(); bottom(); break;
        case 'B': bottom(); break;
        case 'C': bottom(); atR(); top_(); break;
        case 'D': atX(); top_(); atR(); break;
        case 'E': bottom(); atX(); top_(); break;
        case 'F': bottom(); atR(); break;
        case 'G': atX(); top_(); break;
        case 'H': top_(); atR(); break;
        case 'I': top_(); atX(); break;
        case 'J': top_(); bottom(); break;
        case 'K': atX(); atR(); break;
        case 'L': atX(); break;
        case 'M': break;
        case 'P': atR(); break;
        case 'R': top_(); bottom(); atX(); atR(); break;
        case 'T': top_(); break;
        default: break;
        }
    };

    const QVector<MarkupToken> tokens = TokenizeMarkup(line);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const MarkupToken& t = tokens[i];
        if (t.type == MarkupToken::Text) {
            if (!t.isSlash)
                lineStart = false;
            int px = penX;
            // A cell aligns a run of text and literal slashes as one piece, so
            // "Arm//Disarm" stays one word; the pieces after the first of a
            // run follow at the pen.
            const bool runStart = i == 0 || tokens[i - 1].type != MarkupToken::Text;
            if (cellAlign != 0 && runStart) {
                // Cell alignment measures in the list font's size.
                MarkupFont measureFont = font;
                measureFont.size = base.font.size;
                auto runWidth = [&](const MarkupFont& f) {
                    int width = 0;
                    for (qsizetype j = i; j < tokens.size() && tokens[j].type == MarkupToken::Text; ++j)
                        width += metrics.textWidth(tokens[j].text, f);
                    return width;
                };
                int w = runWidth(measureFont);
                const int lo = std::min(x, r);
                const int hi = std::max(x, r);
                // A text wider than its cell (a long caption of a language
                // file, a large system font) is drawn smaller until it fits.
                const int room = hi - lo - 4;
                fitFont.reset();
                // Shrinking starts from the current font, not the measuring one, and steps one
                // size down until the run fits or reaches 5; it is skipped when the cell has no
                // room. fitFont serves the later pieces of the run until the next tag or run.
                if (w > room && room > 0) {
                    MarkupFont smaller = font;
                    while (smaller.size > kSmallestCellFont && runWidth(smaller) > room)
                        --smaller.size;
                    fitFont = smaller;
                    w = runWidth(smaller);
                }
                // With lo 100, hi 160 and w 40, the text starts at left+102 when left-aligned,
                // left+110 when centred and left+118 otherwise.
                if (cellAlign == 1)
                    px = left + lo + 2;
                else if (cellAlign == 2)
                    px = left + lo + (hi - lo - w) / 2;
                else
                    px = left + hi - w - 2;
            }
            const MarkupFont& runFont = fitFont ? *fitFont : font;
            MarkupOp op;
            op.kind = MarkupOp::Text;
            op.x = px;
            // Text sits on the bottom of the item, one pixel higher when the line has units-digit
            // or frame tags. A bottom edge of 20 and a text height of 16 give y 4, or 3 with the
            // lift.
            op.y = bottomEdge - metrics.textHeight(runFont) - (out.frameLineFlag ? 1 : 0);
            op.text = t.text;
            op.font = runFont;
            op.colour = colour;
            out.ops.append(op);
            // The next piece of a run, and any text after it, follows from here.
            penX = px + metrics.textWidth(t.text, runFont);
            continue;
        }
        // Any tag ends the shrunk font of a run.
        fitFont.reset();
        const MarkupTag& tag = t.tag;
        switch (tag.kind) {
        case MarkupTagKind::XPlus: x += 1; break;
        case MarkupTagKind::XMinus: x -= 1; break;
        // x is built digit by digit, and each tag keeps the other digits; /I1/N2/P5 from 0 gives
        // 100, then 120, then 125.
        case MarkupTagKind::XHundreds: x = (x % 100) + 100 * tag.arg; break;
        case MarkupTagKind::XTens: x = (x / 100) * 100 + 10 * tag.arg + (x % 10); break;
        case MarkupTagKind::XUnits: x = (x / 10) * 10 + tag.arg; break;
        case MarkupTagKind::CopyXToR: r = x; break;
        case MarkupTagKind::SwapXR: std::swap(x, r); break;
        case MarkupTagKind::ResetX: x = 0; break;
        case MarkupTagKind::CellOn:
            cellMode = true;
            // Opening a cell puts the pen two pixels right of the cell's left column, whichever of
            // x and r is smaller.
            penX = left + std::min(x, r) + 2;
            break;
        case MarkupTagKind::CellOff:
            cellMode = false;
            cellAlign = 0;
            break;
        case MarkupTagKind::CellAlign:
            // Alignment is ignored outside a cell; closing a cell clears it.
            if (cellMode)
                cellAlign = tag.arg;
            break;
        case MarkupTagKind::LineCentre:
            // This works only before any non-slash text, and centres the whole line width in the
            // rect; a width of 200 with a line width of 100 puts the pen at left+49.
            if (lineStart)
                penX = left + (right - left - out.lineWidth) / 2 - 1;
            break;
        case MarkupTagKind::LineRight:
            if (lineStart)
                penX = right - out.lineWidth - 1;
            break;
        case MarkupTagKind::Frame: frame(tag.arg); break;
        case MarkupTagKind::Colour: colour = tag.colour; break;
        case MarkupTagKind::ListColour: colour = base.colour; break;
        // The frame pen takes the current text colour, so a colour tag followed by /CT colours
        // later frame lines; lines before that use the pen passed in.
        case MarkupTagKind::PenColour: penColour = colour; break;
        // Resets go back to the list font passed in base, not to the font in force before the tag.
        default: font = Applied(font, tag, base.font); break;
        }
    }
    out.penAfter = penColour;
    return out;
}

int MarkupLineExtent(const QString& line, const MarkupBase& base, const MarkupFontMetrics& metrics)
{
    const int textWidth = MeasureMarkupLine(line, base.font, metrics);
    const int height = std::max(1, metrics.textHeight(base.font));
    // The line is laid out in a rect exactly as wide as its text, and the result is one past the
    // rightmost pixel any text or frame line reaches, so frames and columns beyond the text widen
    // it.
    const MarkupLayout layout = LayoutMarkupLine(line, QRect(0, 0, textWidth, height), base, Qt::black, metrics);
    int right = textWidth;
    for (const MarkupOp& op : layout.ops) {
        if (op.kind == MarkupOp::Text)
            right = std::max(right, op.x + metrics.textWidth(op.text, op.font));
        else
            right = std::max({right, op.from.x() + 1, op.to.x() + 1});
    }
    return right;
}

QColor MarkupPenAfter(const QString& line, const QColor& baseColour, const QColor& pen)
{
    // A line without a slash has no tags, so the pen passes through unchanged.
    if (!line.contains(u'/'))
        return pen;
    // Only the colour tags are replayed, starting from the base colour as the layout does, so the
    // result equals the layout's penAfter for the same line, base colour and starting pen.
    QColor colour = baseColour;
    QColor penColour = pen;
    for (const MarkupToken& t : TokenizeMarkup(line)) {
        if (t.type != MarkupToken::Tag)
            continue;
        if (t.tag.kind == MarkupTagKind::Colour)
            colour = t.tag.colour;
        else if (t.tag.kind == MarkupTagKind::ListColour)
            colour = baseColour;
        else if (t.tag.kind == MarkupTagKind::PenColour)
            penColour = colour;
    }
    return penColour;
}

int MarkupItemHeight(const QString& line, int itemHeight)
{
    // rise collects the size changes made before any text and never ends below the net change
    // reached after a tag. Text counts as seen at the next tag, a literal slash at once; /NZ
    // resets only the net change. In "/Z2Big/ZNsmall", /Z2 gives rise 2, and /ZN after the text
    // brings the change to 0 but keeps rise at 2.
    int change = 0;
    int rise = 0;
    bool textSeen = false;
    bool frame = false;
    bool pendingText = false; // characters since the end of the previous tag
    for (const MarkupToken& t : TokenizeMarkup(line)) {
        if (t.type == MarkupToken::Text) {
            if (t.isSlash)
                textSeen = true;
            else
                pendingText = true;
            continue;
        }
        if (pendingText)
            textSeen = true;
        pendingText = false;
        const MarkupTag& tag = t.tag;
        if (tag.kind == MarkupTagKind::SizeChange) {
            change += tag.arg;
            if (!textSeen)
                rise += tag.arg;
        } else if (tag.kind == MarkupTagKind::SizeReset) {
            change = 0;
            if (!textSeen)
                rise = 0;
        } else if (tag.kind == MarkupTagKind::SizeResetNZ) {
            change = 0;
        } else if (tag.kind == MarkupTagKind::Frame) {
            frame = true;
        }
        rise = std::max(rise, change);
    }
    // Size steps are added straight to the pixel height, plus 2 for any frame; "/D3abc" makes the
    // item 3 lower, but never below 1.
    return std::max(1, itemHeight + rise + (frame ? 2 : 0));
}

QString MarkupPlainText(const QString& line)
{
    QString out;
    // Text and literal slashes are kept and every tag is dropped, so "Arm//Disarm/CBx" gives
    // "Arm/Disarmx".
    for (const MarkupToken& t : TokenizeMarkup(line))
        if (t.type == MarkupToken::Text)
            out += t.text;
    return out;
}

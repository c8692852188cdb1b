#pragma once
// The summary markup: lines of text with embedded tags of a slash and two
// characters that set font style, size and colour, align text and draw table
// cells and frame lines ("//" is a literal slash). This interpreter turns one
// line into drawing operations; it measures text through an injected
// font-metrics provider, so it runs without a display. The list widget
// (TExtensionList) only paints the operations.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

// Font of a text piece: the size in the list font's unit (points, or pixels
// for a pixel-sized font) and the three style flags.
struct MarkupFont {
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const MarkupFont&) const = default;
};

class MarkupFontMetrics {
public:
    virtual ~MarkupFontMetrics() = default;
    virtual int textWidth(const QString& text, const MarkupFont& font) const = 0;
    virtual int textHeight(const MarkupFont& font) const = 0;
};

// What one tag does.
enum class MarkupTagKind {
    None,        // consumed, no effect
    Slash,       // "//": a literal slash
    XPlus,       // /I+
    XMinus,      // /I-
    XHundreds,   // /I0../I9 (arg = digit)
    XTens,       // /N0../N9
    XUnits,      // /P0../P9
    CopyXToR,    // /IC
    SwapXR,      // /IX
    ResetX,      // /IR
    CellOn,      // /IE
    CellOff,     // /ID
    CellAlign,   // /AL /AE /AI (arg = 1 left, 2 centre, 3 right)
    LineCentre,  // /AC
    LineRight,   // /AR
    Frame,       // /PA../PM, /PP, /PR, /PT (arg = the letter)
    Colour,      // /CA../CS except /CN and /CT (colour)
    ListColour,  // /CN, /NC
    PenColour,   // /CT
    StyleOn,     // /SB /SI /SU (arg = 'B', 'I', 'U')
    StyleOff,    // /SS /SV /SL (arg = 'B', 'I', 'U')
    StyleReset,  // /SN, /NS
    SizeChange,  // /Z+ /Z- /Z0../Z9 /D1../D9 (arg = signed change)
    SizeReset,   // /ZN
    SizeResetNZ, // /NZ (same drawing effect; differs in the item height)
};

struct MarkupTag {
    MarkupTagKind kind = MarkupTagKind::None;
    int arg = 0;
    QColor colour;
};

// The tag named by a slash and two characters (case-free); a second slash
// gives the literal slash whatever follows.
MarkupTag MarkupTagCode(const QString& threeChars);

struct MarkupToken {
    enum Type { Text, Tag } type = Text;
    QString text;   // Text: the piece; a literal slash is a Text token "/" with isSlash
    bool isSlash = false;
    MarkupTag tag;
};

// Splits a line into text pieces, literal slashes and tags (unknown tags
// included, as None). A slash with fewer than two characters after it at the
// end of the line is dropped with them.
QVector<MarkupToken> TokenizeMarkup(const QString& line);

// One drawing operation, in the coordinates of the item rectangle given.
struct MarkupOp {
    enum Kind { Text, Line } kind = Text;
    // Text: top-left corner of the text cell
    int x = 0;
    int y = 0;
    QString text;
    MarkupFont font;
    QColor colour;
    // Line: both end pixels included
    QPoint from;
    QPoint to;
    QColor pen;
    bool operator==(const MarkupOp&) const = default;
};

struct MarkupLayout {
    QVector<MarkupOp> ops;
    int lineWidth = 0;
    bool frameLineFlag = false; // any of /P0../P9, /PA../PM, /PP, /PR, /PT
    QColor penAfter;            // the frame pen colour after this line
};

// Base look of every line: the list font and its colour.
struct MarkupBase {
    MarkupFont font;
    QColor colour = Qt::black;
};

// Width of the line's text (style and size tags applied) and the frame flag.
int MeasureMarkupLine(const QString& line, const MarkupFont& start, const MarkupFontMetrics& metrics,
                      bool* frameLineFlag = nullptr);

// How far right a line paints when its item is just as wide as its text:
// the room the line needs to be seen whole (frame lines and cells included).
int MarkupLineExtent(const QString& line, const MarkupBase& base, const MarkupFontMetrics& metrics);

// Interprets a line inside the item rectangle. pen is the frame pen colour in
// force before the line.
MarkupLayout LayoutMarkupLine(const QString& line, const QRect& itemRect, const MarkupBase& base,
                              const QColor& pen, const MarkupFontMetrics& metrics);

// Frame pen colour after the line, without laying it out.
QColor MarkupPenAfter(const QString& line, const QColor& baseColour, const QColor& pen);

// Height of the line's item: the base item height plus the size rise, plus 2
// for a frame tag /PA../PM, /PP, /PR or /PT. Never below 1.
int MarkupItemHeight(const QString& line, int itemHeight);

// The line's text without tags ("//" gives "/"), for accessibility.
QString MarkupPlainText(const QString& line);

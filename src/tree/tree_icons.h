#pragma once
// The node bitmaps of the navigation tree (16 x 16), drawn by the program
// itself: 42 shared by every edition, and four more the series trees use
// (INP_DD, ZAP, AUD, POST). The tree uses the normal and disabled variants; the highlight
// variants (drawn on the highlight colour) and PREPSEL serve the report-kind
// images of the pages and grids. Temperature is drawn but shown nowhere.

#include <QPixmap>
#include <QString>

enum class TreeIcon : quint8 {
    Time, Input, Output, DInp, Report, Signal, Gsm, Cid, CidDisabled, Pin, Phone,
    Sms, SmsHighlight, SmsDisabled, Alarm, AlarmHighlight, AlarmDisabled,
    Clip, ClipHighlight, ClipDisabled, Data, DataHighlight, DataDisabled,
    PrInf, PrepSel, PrepSelHighlight, PrintI, SerN, RegN, Accum, Comme, FwVer,
    InOutOn, InOutOnHighlight, InOutOff, InOutOffHighlight, Temperature, OutType,
    OutTime, OutTimeDisabled, Crow, MWork,
    // series only
    InpDd, Zap, Aud, Post,
    None, // a node without a bitmap
};

inline constexpr int kTreeIconCount = 42;        // the shared bitmaps
inline constexpr int kSeriesTreeIconCount = 46;  // with the four series bitmaps
inline constexpr int kTreeIconSize = 16;

// Resource-style name of an icon's picture ("DATA_ICON", "DATA_D_ICON",
// "CID_DICON", "SMS_ICON" for the highlight copy too); empty for None.
QString TreeIconName(TreeIcon icon);
// True for the copies drawn on the highlight colour.
bool IsHighlightIcon(TreeIcon icon);

// The bitmaps of one edition (LoadTreeIcons), each drawn when it is first
// asked for and kept for the program's life: the first `count` icons
// (kTreeIconCount or kSeriesTreeIconCount); an icon beyond them has no
// bitmap. Needs a QGuiApplication.
class TreeIconSet {
public:
    explicit TreeIconSet(int count = kTreeIconCount);
    int count() const { return m_count; }
    const QPixmap& pixmap(TreeIcon icon) const;

private:
    mutable QPixmap m_pixmaps[kSeriesTreeIconCount];
    mutable bool m_drawn[kSeriesTreeIconCount] = {};
    int m_count = kTreeIconCount;
    QPixmap m_none;
};

// Draws one bitmap; the background is the window colour, or the highlight
// colour for the highlight copies.
QPixmap DrawTreeIcon(TreeIcon icon);

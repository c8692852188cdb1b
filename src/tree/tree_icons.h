#pragma once
// The 42 node bitmaps of the navigation tree (16 x 16), drawn by the program
// itself. The tree uses the normal and disabled variants; the highlight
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
    None, // a node without a bitmap
};

inline constexpr int kTreeIconCount = 42;
inline constexpr int kTreeIconSize = 16;

// Resource-style name of an icon's picture ("DATA_ICON", "DATA_D_ICON",
// "CID_DICON", "SMS_ICON" for the highlight copy too); empty for None.
QString TreeIconName(TreeIcon icon);
// True for the copies drawn on the highlight colour.
bool IsHighlightIcon(TreeIcon icon);

// The 42 bitmaps, drawn once (LoadTreeIcons) and kept for the program's life.
// Needs a QGuiApplication.
class TreeIconSet {
public:
    TreeIconSet();
    const QPixmap& pixmap(TreeIcon icon) const;

private:
    QPixmap m_pixmaps[kTreeIconCount];
    QPixmap m_none;
};

// Draws one bitmap; the background is the window colour, or the highlight
// colour for the highlight copies.
QPixmap DrawTreeIcon(TreeIcon icon);

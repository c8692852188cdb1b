/*
 * Tests TExtensionList, a list widget whose items hold raw markup lines. It checks how lines are
 * stored and shown, how row heights come from the markup, how the pen colour carries from row to
 * row, how frame lines are painted, and when the selection is highlighted. The painting tests
 * resize, show and wait for exposure before sampling pixels, because PixelAt reads the rendered
 * widget.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "components/extension_list.h"

namespace {

// Renders the whole widget into an image on every call. The point must be in the list's own
// coordinates, which is why callers map viewport points with mapTo first.
QColor PixelAt(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixelColor(p);
}

} // namespace

TEST(TExtensionList, KeepsRawLinesAsItemData)
{
    TExtensionList list;
    list.setLines({"/sbTitle", "a//b", "/i1/n5/p0/ic/i0/n2/p0/ie/pr/alCell"});
    list.addLine("/crRed");
    EXPECT_EQ(list.lineCount(), 4);
    EXPECT_EQ(list.line(1), "a//b");
    EXPECT_EQ(list.lines().last(), "/crRed");
    EXPECT_EQ(list.item(1)->data(Qt::DisplayRole).toString(), "a//b");
    // The display role keeps the raw line, while the accessible text carries the plain reading, in
    // which "//" stands for one slash.
    EXPECT_EQ(list.item(1)->data(Qt::AccessibleTextRole).toString(), "a/b");
    // An index past the end gives a null string rather than failing.
    EXPECT_EQ(list.line(99), QString());
    list.setLines({});
    EXPECT_EQ(list.lineCount(), 0);
}

TEST(TExtensionList, ItemHeightsFollowTheMarkup)
{
    TExtensionList list;
    list.resize(300, 200);
    list.setItemHeight(16);
    list.setLines({"plain", "/prframed", "/z3big", "/d3small"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Base height 16; "/pr" adds 2 for a frame, giving 18; "/z3" before the text gives 19; "/d3"
    // gives 13. Both the measuring call and the view's laid-out rectangle must agree, so the view
    // sizes rows by the measured height.
    const int heights[] = {16, 18, 19, 13};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list.MeasureMarkupItem(row), heights[row]);
        EXPECT_EQ(list.visualItemRect(list.item(row)).height(), heights[row]) << row;
    }
}

TEST(TExtensionList, PenColourIsThatOfATopToBottomPaint)
{
    TExtensionList list;
    // Row 1 sets red and makes it the pen with "/ct". Row 3 picks blue but has no "/ct", so the
    // pen stays red into row 4. Row 4's "/cb/ct" makes blue the pen from row 5 on. Row 5 is asked
    // first, before any row above it has been computed.
    list.setLines({"/n5/pt", "/cr/ct/n5/pt", "/n5/pt", "/cb/n5/pt", "/cb/ct/n5/pt", "/n5/pt"});
    // asked in any order, each row gets the colour the rows above it leave
    EXPECT_EQ(list.penColourBefore(5), QColor(0, 0, 255));
    EXPECT_EQ(list.penColourBefore(0), QColor(Qt::black));
    EXPECT_EQ(list.penColourBefore(3), QColor(255, 0, 0));
    EXPECT_EQ(list.penColourBefore(2), QColor(255, 0, 0));
    // replacing a line re-computes the rows below it
    list.item(1)->setText("/n5/pt");
    // With row 1 no longer setting the pen, rows 2 and 3 fall back to black. Row 5 stays blue
    // because row 4 still sets it.
    EXPECT_EQ(list.penColourBefore(3), QColor(Qt::black));
    EXPECT_EQ(list.penColourBefore(5), QColor(0, 0, 255));
}

TEST(TExtensionList, PaintsFramesWithTheirRowsPen)
{
    TExtensionList list;
    list.resize(300, 200);
    list.setItemHeight(16);
    // Row 0 makes red the pen. Rows 1 and 2 each draw a top frame line with that pen, and the test
    // finds it spanning columns 0 through 10 of the row.
    list.setLines({"/cr/ct", "/i0/n1/p0/ic/i0/n0/p0/pt", "/i0/n1/p0/ic/i0/n0/p0/pt"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // a partial repaint of the last row only draws the same red line
    list.viewport()->update(list.visualItemRect(list.item(2)));
    // Lets the event loop handle the queued update before the pixels are read.
    QTest::qWait(20);
    for (int row : {1, 2}) {
        const QRect r = list.visualItemRect(list.item(row));
        const QPoint p = list.viewport()->mapTo(&list, r.topLeft() + QPoint(5, 0));
        EXPECT_EQ(PixelAt(&list, p), QColor(255, 0, 0)) << row;
        // both end pixels belong to the line, and nothing beyond them
        const QPoint end = list.viewport()->mapTo(&list, r.topLeft() + QPoint(10, 0));
        EXPECT_EQ(PixelAt(&list, end), QColor(255, 0, 0)) << row;
        const QPoint after = list.viewport()->mapTo(&list, r.topLeft() + QPoint(11, 0));
        EXPECT_NE(PixelAt(&list, after), QColor(255, 0, 0)) << row;
    }
}

TEST(TExtensionList, SelectionShowsOnlyWithSelColorEn)
{
    TExtensionList list;
    list.resize(300, 200);
    list.setLines({"one", "two"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect r = list.visualItemRect(list.item(0));
    // Samples near the right edge at mid-height, away from the text, so that only the row
    // background shows.
    const QPoint p = list.viewport()->mapTo(&list, r.topLeft() + QPoint(r.width() - 3, r.height() / 2));
    const QColor base = list.palette().color(QPalette::Base);
    // The click selects row 0, yet the row keeps the Base colour while SetSelColorEn is off.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(PixelAt(&list, p), base);
    list.SetSelColorEn(true);
    EXPECT_TRUE(list.selColorEn());
    list.setCurrentRow(0);
    EXPECT_EQ(PixelAt(&list, p), list.palette().color(QPalette::Highlight));
}

/*
 * Exercises the phone grids that PhoneBookController builds, driving them with real mouse, key,
 * wheel and context-menu events through QTest. GridFixture owns a Project, its texts and a fake
 * dialog and clipboard, builds the controller, and keeps each grid's host window shown so geometry
 * and painting are real. Tests mark phone entries as used with use(), create grids with make(),
 * click cells found by cell(), and then check the project record, the dialog calls or the drawn
 * pixels. Entries and column codes are one-based in these helpers, while the model's rows and
 * columns are zero-based.
 */
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "support/fake_phone_services.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct GridFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> ctl;
    // Each grid is created with one of these windows as parent; keeping them here keeps every
    // window shown for the fixture's lifetime.
    std::vector<std::unique_ptr<QWidget>> hosts;

    GridFixture()
    {
        // The texts are set up for the project's edition before the controller is handed them.
        SetDefaultTexts(texts, project.edition());
        ctl = std::make_unique<PhoneBookController>(project, texts, &dialog, &clipboard);
    }
    // Marks one-based entry n as used; without a number it gets "100" followed by n, so entry 7
    // becomes "1007", which the copy test later expects on the clipboard.
    void use(int n, const QByteArray& number = {})
    {
        TPhoneInfo& p = project.Info.Phones[std::size_t(n - 1)];
        p.Empty = 0;
        p.Number = number.isEmpty() ? "100" + QByteArray::number(n) : number;
    }
    // Waits until the new window is exposed, so column widths, viewport height and painted pixels
    // are final when a test reads them.
    PhoneGridPanel* make(PhoneGridKind kind)
    {
        hosts.push_back(std::make_unique<QWidget>());
        PhoneGridPanel* p = ctl->createGrid(kind, hosts.back().get());
        hosts.back()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(hosts.back().get()));
        return p;
    }
    // Centre of cell (entry, column code) in viewport coordinates.
    static QPoint cell(PhoneGridView* v, int entry, int code)
    {
        // Both coordinates are one-based here, so cell(v, 5, ColEv1) takes model row 4 and column
        // ColEv1 - 1.
        const QRect r = v->visualRect(v->model()->index(entry - 1, code - 1));
        return r.center();
    }
};

} // namespace

// Each kind must have its own object names and column widths, a 40-row model, rows and header of
// 20 pixels, no scroll bars of its own, and a vertical side bar whose maximum is 30.
TEST(PhoneGrid, GeometryAndNames)
{
    GridFixture f;
    const struct {
        PhoneGridKind kind;
        const char* name;
        std::vector<int> widths;
        const char* firstButton;
        const char* bar;
    } cases[] = {
        {PhoneGridKind::PhoneBook, "VirtualDrawTree4", {300, 116}, "SpeedButton1", "ProgressBar1"},
        {PhoneGridKind::InputClip, "VirtualDrawTree3", {236, 45, 45, 45, 45}, "SpeedButton13", "ProgressBar4"},
        {PhoneGridKind::PeriodicClip, "VirtualDrawTree5", {236, 90, 90}, "SpeedButton9", "ProgressBar3"},
        {PhoneGridKind::GsmClip, "VirtualDrawTree6", {236, 45, 45, 45, 45}, "SpeedButton5", "ProgressBar2"},
    };
    for (const auto& c : cases) {
        PhoneGridPanel* p = f.make(c.kind);
        PhoneGridView* v = p->view();
        EXPECT_EQ(v->objectName(), c.name);
        EXPECT_EQ(p->button(0)->objectName(), c.firstButton);
        EXPECT_EQ(p->bar()->objectName(), c.bar);
        EXPECT_EQ(p->bar()->orientation(), Qt::Vertical);
        EXPECT_EQ(p->bar()->maximum(), 30);
        ASSERT_EQ(v->model()->columnCount(), int(c.widths.size()));
        for (int i = 0; i < int(c.widths.size()); ++i)
            if (!v->isColumnHidden(i)) {
                EXPECT_EQ(v->columnWidth(i), c.widths[std::size_t(i)]) << c.name << i;
            }
        EXPECT_EQ(v->model()->rowCount(), 40);
        EXPECT_EQ(v->rowHeight(0), 20);
        EXPECT_EQ(v->horizontalHeader()->height(), 20);
        EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(v->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Eight rows of 20 pixels fill the viewport exactly, so rows 0 to 32 are the possible top
        // rows of the 40.
        EXPECT_EQ(v->viewport()->height(), 8 * 20) << c.name;
        EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Phone Number");
    }
    EXPECT_TRUE(f.ctl->grid(PhoneGridKind::PeriodicClip)->view()->isColumnHidden(2));
    EXPECT_EQ(f.ctl->grid(PhoneGridKind::PhoneBook)->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Use");
}

TEST(PhoneGrid, ButtonsWheelAndBar)
{
    GridFixture f;
    PhoneGridPanel* p = f.make(PhoneGridKind::PhoneBook);
    PhoneGridView* v = p->view();
    // At the top, buttons 0 and 1 leave row 0 on top and the bar at its maximum of 30.
    p->button(0)->click();
    p->button(1)->click();
    EXPECT_EQ(v->topRow(), 0);
    EXPECT_EQ(p->bar()->value(), 30);
    // From the top, one click on button 3 puts row 2 on top; button 2 then moves one row further
    // down and button 1 one row back.
    p->button(3)->click();
    EXPECT_EQ(v->topRow(), 2);
    p->button(2)->click();
    EXPECT_EQ(v->topRow(), 3);
    EXPECT_EQ(v->rowAt(0), 3); // the view really shows row 4 on top
    p->button(1)->click();
    EXPECT_EQ(v->topRow(), 2);
    // In integer arithmetic 3 * 30 / 32 is 90 / 32 = 2, so the bar must read 28.
    EXPECT_EQ(p->bar()->value(), 30 - 3 * 30 / 32);

    // A wheel turn of three notches still moves one row.
    QWheelEvent down(QPointF(10, 10), v->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -360),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The delta of -360 is three notches of 120, yet the top row only goes from 2 to 3.
    QApplication::sendEvent(v->viewport(), &down);
    EXPECT_EQ(v->topRow(), 3);
    // Keys that scroll by a page move one row as well.
    v->verticalScrollBar()->setValue(20);
    // The jump of the view's own scroll bar to 20 becomes a single step, from row 3 to row 4.
    EXPECT_EQ(v->topRow(), 4);

    // Thirty clicks are more than the rows left; the top stops at 32 = 40 - 8, where the bar reads
    // 0 and the last pixel row of the viewport shows row 39.
    for (int i = 0; i < 30; ++i)
        p->button(3)->click();
    EXPECT_EQ(v->topRow(), 32);
    EXPECT_EQ(p->bar()->value(), 0);
    EXPECT_EQ(v->rowAt(v->viewport()->height() - 1), 39);

    v->selectEntry(5);
    // Showing the phone book grid again returns it to the top and leaves no entry selected, which
    // selectedEntry reports as 0.
    f.ctl->showPhoneBookGrid();
    EXPECT_EQ(v->topRow(), 0);
    EXPECT_EQ(p->bar()->value(), 30);
    EXPECT_EQ(v->selectedEntry(), 0);
}

TEST(PhoneGrid, InputClipActsOncePerClickAndDoubleClick)
{
    GridFixture f;
    for (int n : {3, 5})
        f.use(n);
    // The input clip grid here edits input(2).Clip, the input that CurrentIndex1 names.
    f.project.CurrentIndex1 = 2;
    f.project.Info.input(2).Clip = {3, 5, true, 0, 0, false, false};
    PhoneGridView* v = f.make(PhoneGridKind::InputClip)->view();

    // Entry 5 already holds Res1, so giving it Ev1 swaps the two references: {3, 5} becomes {5,
    // 3}, and the project is marked modified.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, GridFixture::cell(v, 5, ColEv1));
    EXPECT_EQ(f.project.Info.input(2).Clip, (ClipSettings{5, 3, true, 0, 0, false, false}));
    EXPECT_TRUE(f.project.ModifiedFlag);

    // A double click swaps once, not back and forth.
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, GridFixture::cell(v, 3, ColEv1));
    EXPECT_EQ(f.project.Info.input(2).Clip, (ClipSettings{3, 5, true, 0, 0, false, false}));

    // A click on an empty row opens the dialog once; Cancel assigns nothing.
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, GridFixture::cell(v, 9, ColRes1));
    // A double click still asks the dialog only once, and Res1 keeps entry 5.
    EXPECT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_EQ(f.project.Info.input(2).Clip.Res1Phone, 5);
}

TEST(PhoneGrid, TestGridsActOnDoubleClickAndHeaderSwitchesRestore)
{
    GridFixture f;
    for (int n : {2, 4, 6})
        f.use(n);
    f.project.Info.GsmClip = {6, 6, false, 0, 0, false, false};
    f.project.Info.PerClip = {2, 0, false, 0, 0, false, false};
    PhoneGridView* g = f.make(PhoneGridKind::GsmClip)->view();
    PhoneGridView* per = f.make(PhoneGridKind::PeriodicClip)->view();

    // On the periodic grid a single click changes nothing; only the double click below moves Ev1
    // from entry 2 to entry 4.
    QTest::mouseClick(per->viewport(), Qt::LeftButton, {}, GridFixture::cell(per, 4, ColEv1));
    EXPECT_EQ(f.project.Info.PerClip.Ev1Phone, 2);
    QTest::mouseDClick(per->viewport(), Qt::LeftButton, {}, GridFixture::cell(per, 4, ColEv1));
    EXPECT_EQ(f.project.Info.PerClip.Ev1Phone, 4);

    QHeaderView* h = g->horizontalHeader();
    // A point 10 pixels into the third header section, the Res1 column, half way down the header.
    const QPoint res1(h->sectionViewportPosition(2) + 10, h->height() / 2);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, res1);
    // The header double click turns the restore call on and sets its entry to 4, while the event
    // call keeps entry 6.
    EXPECT_EQ(f.project.Info.GsmClip, (ClipSettings{6, 4, true, 0, 0, false, false}));
}

TEST(PhoneGrid, PhoneListEditPasteDeleteAndPopup)
{
    GridFixture f;
    f.use(7);
    // Output 1 refers to entry 7, so the Delete step below can show how references to a deleted
    // entry are rewritten.
    f.project.Info.output(1).ControlPhones = {7, 0, 0};
    PhoneGridPanel* p = f.make(PhoneGridKind::PhoneBook);
    PhoneGridView* v = p->view();
    PhoneGridView* clip = f.make(PhoneGridKind::GsmClip)->view();

    // Double click edits the selected entry.
    f.dialog.answers.push_back(QStringLiteral("0301234"));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, GridFixture::cell(v, 2, ColNumber));
    ASSERT_EQ(f.dialog.calls.size(), 1u);
    EXPECT_EQ(f.project.Info.Phones[1].Number, "0301234");
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_EQ(v->model()->index(1, 0).data().toString(), "0301234");
    // The edit touches only row 2; row 3, which was never used, still shows its not-present text.
    EXPECT_EQ(v->model()->index(2, 0).data().toString(), "Pnone 3 - Not Present");

    // Copy is no change; paste of a used number is.
    f.project.setModified(false);
    v->selectEntry(7);
    f.ctl->copySelected();
    EXPECT_EQ(f.clipboard.content, QStringLiteral("1007"));
    EXPECT_FALSE(f.project.ModifiedFlag);
    v->selectEntry(9);
    f.ctl->pasteSelected();
    // Pasting into entry 9 stores the copied number at index 8 and marks the project modified.
    EXPECT_EQ(f.project.Info.Phones[8].Number, "1007");
    EXPECT_TRUE(f.project.ModifiedFlag);

    // The Delete key on the phone list deletes the selected entry.
    v->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v->window()));
    v->setFocus();
    v->selectEntry(7);
    ASSERT_TRUE(f.ctl->action(PhoneBookController::ActPhDelete)->isEnabled());
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_TRUE(f.project.Info.isPhoneEmpty(7, 40));
    // The deleted entry no longer appears in output 1: the first control reference now holds entry
    // 2, which is used.
    EXPECT_EQ(f.project.Info.output(1).ControlPhones[0], 2);

    // A popup command acts on the row of the grid it was opened from.
    v->selectEntry(2);
    // The context menu blocks inside sendEvent, so the delete is queued to fire from the menu's
    // own event loop, and closing the menu lets sendEvent return.
    QTimer::singleShot(0, [&] {
        f.ctl->action(PhoneBookController::ActPhDelete)->trigger();
        f.ctl->popupMenu()->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, GridFixture::cell(clip, 9, ColNumber),
                           clip->viewport()->mapToGlobal(GridFixture::cell(clip, 9, ColNumber)));
    QApplication::sendEvent(clip->viewport(), &menu);
    // The deleted entry is row 9 of the clip grid where the menu opened, not entry 2 that is
    // selected in the phone book grid.
    EXPECT_TRUE(f.project.Info.isPhoneEmpty(9, 40));
    EXPECT_FALSE(f.project.Info.isPhoneEmpty(2, 40));
}

namespace {

// Pixels of a cell that differ from the grid's base colour (grid lines left out).
int markedPixels(PhoneGridView* v, int entry, int code)
{
    const QImage img = v->viewport()->grab().toImage();
    // Shrinking the rectangle by one pixel on the top and left and two on the bottom and right
    // keeps grid lines out of the count.
    const QRect r = v->visualRect(v->model()->index(entry - 1, code - 1)).adjusted(1, 1, -2, -2);
    const QRgb base = v->palette().color(QPalette::Base).rgb();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x * img.width() / v->viewport()->width(), y * img.height() / v->viewport()->height())
                != base)
                ++n;
    return n;
}

} // namespace

TEST(PhoneGrid, CellsAreDrawnFromTheRecord)
{
    GridFixture f;
    f.use(1);
    f.use(2);
    f.project.Info.input(1).ReportKinds = RkSms | RkAlarm;
    f.project.Info.input(1).SmsPhones = {1, 2, 0}; // entry 2 only second: no mark
    f.project.Info.input(1).AlarmPhones = {1, 0, 0};
    f.project.CurrentIndex1 = 1;
    f.project.Info.input(1).Clip = {2, 0, false, 0, 0, false, false};
    PhoneGridView* book = f.make(PhoneGridKind::PhoneBook)->view();
    PhoneGridView* clip = f.make(PhoneGridKind::InputClip)->view();

    // "Use" strip: two marks for entry 1, none for entry 2.
    const int two = markedPixels(book, 1, 2);
    EXPECT_GT(two, 100);
    EXPECT_EQ(markedPixels(book, 2, 2), 0);
    f.project.Info.input(1).ReportKinds = RkSms;
    f.ctl->repaintGrids();
    // With only SMS reported, entry 1 keeps one mark, which must cover fewer pixels than the two
    // did.
    const int one = markedPixels(book, 1, 2);
    EXPECT_GT(one, 50);
    EXPECT_LT(one, two);

    // Receiver mark in "Ev1" of row 2; "Res1" (off) is grey in every row.
    EXPECT_GT(markedPixels(clip, 2, ColEv1), 50);
    EXPECT_EQ(markedPixels(clip, 1, ColEv1), 0);
    // Model row 4 is entry 5.
    const QRect res1 = clip->visualRect(clip->model()->index(4, ColRes1 - 1)).adjusted(1, 1, -2, -2);
    // While Res1 is off, every sampled pixel of the cell differs from the base colour.
    EXPECT_EQ(markedPixels(clip, 5, ColRes1), res1.width() * res1.height());
    f.project.Info.input(1).Clip.Res1On = true;
    f.ctl->repaintGrids();
    EXPECT_EQ(markedPixels(clip, 5, ColRes1), 0);
}

// Every page of the five programs in the window the program opens, at its
// opening size and at its smallest: no caption, box or list line is cut, no
// control is squeezed, and every control can be reached (on the page as it
// is shown, or by scrolling the page).
#include "support/delivered_program_window.h"

#include "components/extension_list.h"
#include "components/markup_interpreter.h"
#include "core/edition.h"
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QDialog>
#include <QDir>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// ---- what a technician sees of a page ----

QString Describe(const QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\" %4x%5")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(w->width())
        .arg(w->height());
}

using Program = DeliveredProgram;
constexpr const auto& kPrograms = kDeliveredPrograms;

// A box that would wait for the technician ends the walk with a fault; on
// guard before the window is built.
struct ModalWatchdog {
    QTimer watchdog;

    ModalWatchdog()
    {
        watchdog.setInterval(200);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal window came up: " << Describe(modal).toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        watchdog.start();
    }
};

struct ProgramWindow : ModalWatchdog, DeliveredProgramWindow {
    QString name;

    explicit ProgramWindow(const Program& program, const QStringList& args = {})
        : DeliveredProgramWindow(program, args), name(QString::fromLatin1(program.name))
    {
    }
    // Shows the window as the desktop brings it up: its activation puts the
    // texts of the language in force (menus, report-way and condition
    // captions), which the pages are then measured with. The pages the
    // program builds in idle time while its splash is up are built before
    // the technician's first step, as at a real start.
    bool showActive()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        if (window->activationCount() == 0)
            window->FormActivate();
        PageDispatcher* pages = tree().dispatcher();
        if (!QTest::qWaitFor([pages] { return pages->builtCount() == pages->stack()->count(); }, 20000))
            return false;
        settle();
        return window->activationCount() > 0;
    }
    // Lets the window lay itself out as it does before the technician looks.
    void settle() override
    {
        for (int round = 0; round < 4; ++round) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    void resize(const QSize& size)
    {
        window->resize(size);
        settle();
    }
    QString nodeName(int node)
    {
        return model().data(model().indexOfNode(node), Qt::DisplayRole).toString();
    }
    void chooseControlPanelMode()
    {
        QWidget* page = select(NodeKind::WorkMode);
        auto* button = page ? page->findChild<QRadioButton*>(QStringLiteral("CPModeRButton")) : nullptr;
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }
    // Switches on what a technician switches on to reach every page: each
    // input, every report way of each input and test, and the tests.
    void switchEverythingOn()
    {
        // numbers in the phone book, so that a report way needs no new one
        TProjectInfo& record = window->project().Info;
        for (int i = 0; i < window->project().edition().phoneBookSize; ++i) {
            record.Phones[std::size_t(i)].Empty = 0;
            record.Phones[std::size_t(i)].Number = "8900111223" + QByteArray::number(i % 10);
        }
        static const QSet<QString> switches = {
            "InputCheck",   "ReportCButton1", "ReportCButton3", "ReportCButton4", "ReportCButton5",
            "TestCheck",    "EnableDCTestCB", "EnableACTestCB", "AC_DC_CBox1",    "AC_DC_CBox2",
            "AC_DC_CBox4",  "CBoxRepGSM1",    "CBoxRepGSM4",    "RepPerCButton2", "RepPerCButton3",
        };
        for (int round = 0; round < 3; ++round) {
            for (int n = 0; n < model().nodeCount(); ++n) {
                if (model().isDisabled(n))
                    continue;
                QWidget* page = select(n);
                if (!page)
                    continue;
                for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
                    if (switches.contains(box->objectName()) && box->isVisibleTo(page) && box->isEnabled()
                        && !box->isChecked()) {
                        box->click();
                        settle();
                    }
                }
            }
        }
    }
};

bool IsInputControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

bool HasCaption(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return !g->title().isEmpty();
    return false;
}

// A widget that is part of another control (the edit inside a spin box, the
// viewport and scroll bars of a list) is that control's business.
bool InsideAControl(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// True when the whole of `w` can be brought into view: every parent up to
// the window shows it, or a scroll area on the way lets the technician
// scroll to it. `where` names the parent that hides a part of it.
bool Reachable(const QWidget* w, QString* where = nullptr)
{
    auto hiddenBy = [where](const QWidget* p, const QRect& r) {
        if (where)
            *where = QStringLiteral(" (hidden by %1 %2 %3x%4 at %5,%6 %7x%8)")
                         .arg(QString::fromLatin1(p->metaObject()->className()), p->objectName())
                         .arg(p->width())
                         .arg(p->height())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
        return false;
    };
    QRect r(QPoint(0, 0), w->size());
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r.translate(child->pos());
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget())) {
            if (area->viewport() == p) {
                // scrolled: the scroll range has to cover the part outside
                const bool fitsAcross = r.left() >= 0 && r.right() < p->width();
                const bool fitsDown = r.top() >= 0 && r.bottom() < p->height();
                const QScrollBar* across = area->horizontalScrollBar();
                const QScrollBar* down = area->verticalScrollBar();
                if ((!fitsAcross && across->maximum() == across->minimum())
                    || (!fitsDown && down->maximum() == down->minimum()))
                    return hiddenBy(area, r);
                r = QRect(QPoint(0, 0), area->size()).intersected(QRect(p->pos(), p->size()));
                child = area;
                p = area;
                continue;
            }
        }
        if (!QRect(QPoint(0, 0), p->size()).contains(r))
            return hiddenBy(p, r);
        child = p;
    }
    return true;
}

// Each markup line fits its list: the right end of every text and frame line
// the list paints lies inside the list's viewport.
QStringList CutListLines(const TCustomExtensionList* list)
{
    QStringList cut;
    const QtMarkupFontMetrics metrics(list->font());
    MarkupBase base;
    base.font = metrics.baseMarkupFont();
    const int width = list->viewport()->width();
    for (int row = 0; row < list->lineCount(); ++row) {
        const QString line = list->line(row);
        const MarkupLayout layout =
            LayoutMarkupLine(line, QRect(0, 0, width, list->MeasureMarkupItem(row)), base, Qt::black, metrics);
        int right = 0;
        for (const MarkupOp& op : layout.ops) {
            if (op.kind == MarkupOp::Text)
                right = std::max(right, op.x + metrics.textWidth(op.text, op.font));
            else
                right = std::max({right, op.from.x() + 1, op.to.x() + 1});
        }
        if (right > width)
            cut << QStringLiteral("%1: line \"%2\" needs %3 of %4")
                       .arg(list->objectName(), MarkupPlainText(line))
                       .arg(right)
                       .arg(width);
    }
    return cut;
}

// The page area around the shown page.
QAbstractScrollArea* PageArea(const QWidget* page)
{
    for (const QWidget* p = page->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return area;
    return nullptr;
}

QStringList PageFaults(QWidget* page, const NavigationTree& tree)
{
    QStringList faults;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || InsideAControl(w, page))
            continue;
        const QSize hint = w->minimumSizeHint();
        if (HasCaption(w) && (w->width() < hint.width() || w->height() < hint.height()))
            faults << QStringLiteral("cut (needs %1x%2): ").arg(hint.width()).arg(hint.height()) + Describe(w);
        if (IsInputControl(w) && w->isEnabled()) {
            const int lowest = std::min(hint.height(), w->fontMetrics().height());
            if (w->width() <= 0 || w->height() < lowest)
                faults << QStringLiteral("squeezed: ") + Describe(w);
        }
        QString where;
        if ((HasCaption(w) || IsInputControl(w)) && !Reachable(w, &where))
            faults << QStringLiteral("out of reach: ") + Describe(w) + where;
    }
    // A drop-down list shows its chosen entry whole (a phone number cut to
    // "890011122" reads as another number).
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(page) || box->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.currentText = box->currentText();
        option.rect = box->rect();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
        if (field.width() < needed)
            faults << QStringLiteral("entry cut (needs %1 of %2): ").arg(needed).arg(field.width()) + Describe(box) + " \""
                          + box->currentText() + "\"";
    }
    for (TCustomExtensionList* list : page->findChildren<TCustomExtensionList*>())
        if (list->isVisibleTo(page))
            faults << CutListLines(list);
    // A page is read across without scrolling sideways (a tall one may
    // scroll down), unless it needs more than the window leaves beside the
    // tree's names: the tree then stands no wider than they need.
    if (const QAbstractScrollArea* area = PageArea(page); area && area->horizontalScrollBar()->maximum() > 0
                                                          && tree.width() > tree.namesWidth())
        faults << QStringLiteral("the page scrolls sideways by %1 beside a tree of %2 whose names need %3")
                      .arg(area->horizontalScrollBar()->maximum())
                      .arg(tree.width())
                      .arg(tree.namesWidth());
    return faults;
}

// For a developer's look at the pages: with TARVELON_PAGE_SHOTS naming a
// folder, the walk saves the window as shown at every node there.
void SaveShot(ProgramWindow& w, const QSize& size, const char* state, int node, int visited)
{
    const QString folder = qEnvironmentVariable("TARVELON_PAGE_SHOTS");
    if (folder.isEmpty())
        return;
    const QString name = QStringLiteral("%1/%2-%3x%4-%5-%6.png")
                             .arg(folder, w.name)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(QString::fromLatin1(state).section(',', 0, 0).replace(' ', '_'))
                             .arg(visited, 3, 10, QLatin1Char('0'));
    QDir().mkpath(folder);
    EXPECT_TRUE(w.window->grab().save(name)) << name.toStdString() << " node " << node;
}

// Every node the technician can select, one after the other, at `size`.
void WalkEveryNode(ProgramWindow& w, const QSize& size, const char* state)
{
    w.resize(size);
    int visited = 0;
    for (int n = 0; n < w.model().nodeCount(); ++n) {
        if (w.model().isDisabled(n))
            continue;
        QWidget* page = w.select(n);
        ASSERT_NE(page, nullptr);
        ++visited;
        SaveShot(w, size, state, n, visited);
        const QStringList faults = PageFaults(page, w.tree());
        EXPECT_TRUE(faults.isEmpty()) << state << " at " << size.width() << "x" << size.height() << ", node \""
                                      << w.nodeName(n).toStdString() << "\" (page "
                                      << page->objectName().toStdString() << "):\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    EXPECT_GT(visited, 10);
}

class ProgramLayout : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override { ClearShellSettings(); }
    void TearDown() override { ClearShellSettings(); }
};

} // namespace

TEST_P(ProgramLayout, EveryPageFitsTheWindowItOpensWith)
{
    ProgramWindow w(GetParam());
    ASSERT_TRUE(w.showActive());
    const QSize opening = w.window->size();
    const QSize smallest = w.window->minimumSize();
    ASSERT_FALSE(smallest.isEmpty());
    const QSize large(1280, 1024);
    for (const QSize& size : {opening, smallest, large})
        WalkEveryNode(w, size, "new project");
    w.chooseControlPanelMode();
    w.switchEverythingOn();
    for (const QSize& size : {opening, smallest, large})
        WalkEveryNode(w, size, "control-panel mode, everything on");
}

namespace {

QRect PlaceOn(const QWidget* page, const QWidget* w)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// A heading stands plain on the page, not drawn inside a box of its own.
bool Framed(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w; p && p != page; p = p->parentWidget())
        if (auto* frame = qobject_cast<const QFrame*>(p); frame && frame->frameShape() != QFrame::NoFrame)
            return true;
    return false;
}

} // namespace

TEST_P(ProgramLayout, ReportPagesHeadTheirColumns)
{
    ProgramWindow w(GetParam());
    ASSERT_TRUE(w.showActive());
    w.resize(w.window->minimumSize());
    w.switchEverythingOn();

    // An input's report ways: "report way" over the boxes, "priority" over
    // the matrix, both on one line above the first row.
    QWidget* page = w.select(NodeKind::InputReport, 2);
    ASSERT_NE(page, nullptr);
    auto* way = page->findChild<QLabel*>(QStringLiteral("Label79"));
    auto* priority = page->findChild<QLabel*>(QStringLiteral("Label80"));
    auto* data = page->findChild<QCheckBox*>(QStringLiteral("ReportCButton1"));
    auto* first = page->findChild<QCheckBox*>(QStringLiteral("PRCheckBox11"));
    auto* last = page->findChild<QCheckBox*>(QStringLiteral("PRCheckBox14"));
    ASSERT_TRUE(way && priority && data && first && last);
    if (way->isVisibleTo(page) || priority->isVisibleTo(page)) {
        // the editions that caption the two halves
        EXPECT_TRUE(way->isVisibleTo(page) && priority->isVisibleTo(page));
        const QRect wayAt = PlaceOn(page, way), priorityAt = PlaceOn(page, priority);
        const QRect dataAt = PlaceOn(page, data), firstAt = PlaceOn(page, first), lastAt = PlaceOn(page, last);
        EXPECT_EQ(wayAt.top(), priorityAt.top());
        EXPECT_LE(wayAt.bottom(), dataAt.top());
        EXPECT_LE(priorityAt.bottom(), firstAt.top());
        EXPECT_TRUE(wayAt.left() <= dataAt.right() && wayAt.right() >= dataAt.left()) << "over the boxes";
        const int centre = priorityAt.center().x();
        EXPECT_TRUE(centre > firstAt.left() && centre < lastAt.right()) << "over the matrix";
        EXPECT_GT(priorityAt.left(), dataAt.right());
    }

    // The GSM and periodic test reports: "priority" beside "report", plain.
    const struct {
        NodeKind kind;
        int index;
        const char* report;
        const char* priority;
    } tests[] = {
        {NodeKind::GsmReports, 1, "Label93", "Label94"},
        {NodeKind::PeriodicReports, 2, "Label99", "Label100"},
    };
    for (const auto& t : tests) {
        QWidget* testPage = w.select(t.kind, t.index);
        ASSERT_NE(testPage, nullptr);
        auto* report = testPage->findChild<QLabel*>(QString::fromLatin1(t.report));
        auto* heading = testPage->findChild<QLabel*>(QString::fromLatin1(t.priority));
        ASSERT_TRUE(report && heading) << t.priority;
        EXPECT_TRUE(heading->isVisibleTo(testPage)) << t.priority;
        EXPECT_FALSE(heading->text().trimmed().isEmpty()) << t.priority;
        EXPECT_FALSE(Framed(heading, testPage)) << t.priority;
        const QRect reportAt = PlaceOn(testPage, report), headingAt = PlaceOn(testPage, heading);
        EXPECT_LE(std::abs(reportAt.center().y() - headingAt.center().y()), 2) << t.priority;
        EXPECT_GT(headingAt.left(), reportAt.left()) << t.priority;
    }
}

// The working mode in control-panel mode at the smallest window: the siren's
// minutes and seconds can be typed and stepped, and "siren" is said once.
TEST_P(ProgramLayout, SirenTimesUsableInTheSmallestWindow)
{
    ProgramWindow w(GetParam());
    ASSERT_TRUE(w.showActive());
    w.resize(w.window->minimumSize());
    w.chooseControlPanelMode();
    QWidget* page = w.select(NodeKind::WorkMode);
    ASSERT_NE(page, nullptr);
    for (const char* name : {"EditMinCP", "EditSecCP", "UpDownMinCP", "UpDownSecCP", "LabelMin", "LabelSec"}) {
        auto* c = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->isVisibleTo(page)) << name;
        EXPECT_GE(c->height(), c->minimumSizeHint().height()) << name;
        EXPECT_GT(c->width(), 0) << name;
        EXPECT_TRUE(Reachable(c)) << name;
    }
    TLanguageText texts;
    SetDefaultTexts(texts, w.window->project().edition());
    const QString siren = texts.t("CP_DOPPARAM_WMVAL9").trimmed();
    ASSERT_FALSE(siren.isEmpty());
    QStringList shown;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(page))
            continue;
        if (auto* l = qobject_cast<QLabel*>(c); l && l->text().trimmed() == siren)
            shown << Describe(c);
        if (auto* g = qobject_cast<QGroupBox*>(c); g && g->title().trimmed() == siren)
            shown << Describe(c);
    }
    EXPECT_EQ(shown.size(), 1) << shown.join(QStringLiteral("; ")).toStdString();
}

// The border between the tree and the pages stays where it was put, by the
// opening layout or by the technician's drag: a page whose lines get shorter
// (the Info sheet of a new project after one with everything on) gives no
// room back.
TEST_P(ProgramLayout, TheTreeBorderStaysWhereItWasPut)
{
    ProgramWindow w(GetParam());
    ASSERT_TRUE(w.showActive());
    QSplitter* splitter = w.window->navigationPane()->splitter();
    ASSERT_NE(splitter, nullptr);
    auto walk = [&w, splitter](const QList<int>& sizes, const char* state) {
        for (int n = 0; n < w.model().nodeCount(); ++n) {
            if (w.model().isDisabled(n))
                continue;
            w.select(n);
            EXPECT_EQ(splitter->sizes(), sizes) << state << ", node \"" << w.nodeName(n).toStdString() << "\"";
        }
    };
    auto newProject = [&w] {
        w.project().setModified(true);
        w.prompter.answers = {ShellPrompter::Answer::No};
        w.window->fileCommands().ActNewExecute();
        w.settle();
    };
    w.chooseControlPanelMode();
    w.switchEverythingOn();
    w.select(0);
    const QList<int> placed = splitter->sizes();
    ASSERT_EQ(placed.size(), 2);
    walk(placed, "everything on");
    newProject();
    walk(placed, "a new project after everything on");

    // the technician drags the border 40 pixels to the left
    QSplitterHandle* handle = splitter->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    const QPoint to = grip - QPoint(40, 0);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    w.settle();
    const QList<int> dragged = splitter->sizes();
    EXPECT_LT(dragged[0], placed[0]);
    w.chooseControlPanelMode();
    w.switchEverythingOn();
    walk(dragged, "dragged, everything on");
    newProject();
    walk(dragged, "dragged, a new project");
}

// A page that needs more room than the border leaves it takes that room for
// itself alone: the border moves left while it is shown, never past the
// width the tree's names need (past that the page scrolls sideways), and the
// next page that fits ("SIM card phone number") has the border back where it
// was and no sideways scroll bar. The Info sheet in control-panel mode with
// everything on is such a page in the smallest window of every program, and
// at the opening size in the series.
TEST_P(ProgramLayout, AWidePageTakesRoomForItselfAlone)
{
    ProgramWindow w(GetParam());
    ASSERT_TRUE(w.showActive());
    NavigationTree& tree = w.tree();
    QSplitter* splitter = w.window->navigationPane()->splitter();
    ASSERT_NE(splitter, nullptr);
    const int opened = splitter->sizes().value(0);
    w.chooseControlPanelMode();
    w.switchEverythingOn();
    const int sim = w.find(NodeKind::PrintSimPhone);
    ASSERT_GE(sim, 0);
    auto sideways = [](QWidget* page) { return PageArea(page)->horizontalScrollBar()->maximum(); };
    const QSize opening = w.window->size();
    const QSize smallest = w.window->minimumSize();
    for (const QSize& size : {opening, smallest}) {
        for (const bool expanded : {false, true}) {
            const std::string state = QStringLiteral("%1x%2, names %3")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(expanded ? "of every node" : "of the top nodes")
                                          .toStdString();
            w.resize(size);
            QWidget* narrow = w.select(sim);
            ASSERT_NE(narrow, nullptr);
            const QList<int> placed = splitter->sizes();
            ASSERT_EQ(placed.size(), 2);
            // where the opening layout put it, whatever was shown before
            EXPECT_EQ(placed[0], opened) << state;
            EXPECT_EQ(sideways(narrow), 0) << state;

            if (expanded)
                tree.expandAll();
            else
                tree.collapseAll();
            QWidget* wide = w.select(NodeKind::Info);
            ASSERT_NE(wide, nullptr);
            const int treeWidth = splitter->sizes().value(0);
            const int scroll = sideways(wide);
            EXPECT_LE(treeWidth, placed[0]) << state;
            if (treeWidth < placed[0]) {
                // pushed, but the tree still shows its names whole
                EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0) << state;
                EXPECT_GE(treeWidth, tree.namesWidth()) << state;
            }
            if (scroll > 0) {
                // no more room: the tree stands at its names' width (or where
                // it was put, when that is narrower), its names filling it
                // but for the vertical scroll bar's room
                EXPECT_EQ(treeWidth, std::min(placed[0], tree.namesWidth())) << state;
                EXPECT_GE(tree.header()->length(), tree.viewport()->width() - tree.verticalScrollBar()->sizeHint().width())
                    << state;
            } else if (treeWidth < placed[0]) {
                // pushed no further than the page needs
                EXPECT_EQ(PageArea(wide)->viewport()->width(), wide->minimumSizeHint().width()) << state;
            }
            if (size == smallest) {
                if (expanded) {
                    // the names need more than the tree has: it stays, the page scrolls
                    ASSERT_GT(tree.namesWidth(), placed[0]) << state;
                    EXPECT_EQ(treeWidth, placed[0]) << state;
                    EXPECT_GT(scroll, 0) << state;
                } else {
                    EXPECT_LT(treeWidth, placed[0]) << state;
                }
            }

            narrow = w.select(sim);
            EXPECT_EQ(splitter->sizes(), placed) << state;
            EXPECT_EQ(sideways(narrow), 0) << state;
        }
    }
}

// A wide page on screen while the window opens (the Info sheet of a project
// with everything on, named on the command line) pushes the border for
// itself only: the next page has it where a new project's window has it.
TEST_P(ProgramLayout, AProjectNamedAtTheStartLeavesTheOpeningBorderAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("full") + GetParam().edition().fileExtension);
    int opened = 0;
    {
        ProgramWindow w(GetParam());
        ASSERT_TRUE(w.showActive());
        opened = w.window->navigationPane()->splitter()->sizes().value(0);
        w.chooseControlPanelMode();
        w.switchEverythingOn();
        w.prompter.files.push_back(path);
        ASSERT_TRUE(w.window->fileCommands().ActSaveAsExecute());
    }
    ProgramWindow w(GetParam(), {path});
    ASSERT_TRUE(w.showActive());
    QSplitter* splitter = w.window->navigationPane()->splitter();
    ASSERT_EQ(w.currentPage()->objectName(), QStringLiteral("Info"));
    EXPECT_LE(splitter->sizes().value(0), opened);
    QWidget* narrow = w.select(NodeKind::PrintSimPhone);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(splitter->sizes().value(0), opened);
    EXPECT_EQ(PageArea(narrow)->horizontalScrollBar()->maximum(), 0);
}

INSTANTIATE_TEST_SUITE_P(FivePrograms, ProgramLayout, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });


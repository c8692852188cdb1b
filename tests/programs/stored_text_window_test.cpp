// The edits whose texts go into the device image or the project file, in the
// main window of each of the five programs: a character the program's code
// page (windows-1252 for the multilingual program, windows-1251 for the
// series) has no byte for is refused when it is typed, pasted or dropped; the
// rest is stored exactly as the edit shows it, never a "?" in its place.
#include "support/delivered_program_window.h"

#include "core/code_page.h"
#include "series/series_record.h"
#include "support/project_snapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

struct Program {
    DeliveredProgram program;
    // what "Ω€ü x" and "Рег№ 8970101 äΩ€" leave in an edit
    QString smsKept;
    QString regKept;
};

const Program kPrograms[] = {
    {kDeliveredPrograms[0], QStringLiteral("€ü x"), QStringLiteral(" 8970101 ä€")},
    {kDeliveredPrograms[1], QStringLiteral("€ x"), QStringLiteral("Рег№ 8970101 €")},
    {kDeliveredPrograms[2], QStringLiteral("€ x"), QStringLiteral("Рег№ 8970101 €")},
    {kDeliveredPrograms[3], QStringLiteral("€ x"), QStringLiteral("Рег№ 8970101 €")},
    {kDeliveredPrograms[4], QStringLiteral("€ x"), QStringLiteral("Рег№ 8970101 €")},
};

// Neither windows-1251 nor windows-1252 has the Greek capital omega.
const QString kOmega = QStringLiteral("Ω");

// The window on screen while the test types into it.
struct ProgramWindow : DeliveredProgramWindow {
    explicit ProgramWindow(const Program& program) : DeliveredProgramWindow(program.program) { window->show(); }
    ~ProgramWindow() override { window->hide(); }
    // What the project keeps of the text, in the program's code page.
    QByteArray stored(const QString& text) { return EncodeCodePage(text, project().edition().codePage); }
};

void clearSettings()
{
    for (const Program& p : kPrograms)
        ClearProgramSettings(p.program.edition());
}

// Types the text key by key, as a keyboard with the right layout sends it.
void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

void pasteWithCtrlV(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Drops a dragged text at the top left corner of the widget.
void drop(QWidget* target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(4, 4);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QApplication::processEvents();
}

class StoredTextWindowTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        clearSettings();
    }
};

} // namespace

// The restore and event SMS texts of input 1, the SIM registration number
// (with its 40-character limit) and the comment, each through the road a
// technician takes: keys, Ctrl+V, a drop.
TEST_F(StoredTextWindowTest, RefusedCharactersNeverReachTheRecord)
{
    const QString sms = QStringLiteral("Ω€ü x");
    const QString reg = QStringLiteral("Рег№ 8970101 äΩ€");
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.program.name);
        ProgramWindow w(program);
        // the series reference takes every character only with the Cyrillic switch on
        w.record().input(kArmingRecord).CyrillicSms = 1;
        InputRecord& in = w.record().input(1);
        in.Enabled = true;
        in.ReportKinds = quint8(in.ReportKinds | RkSms);
        w.tree().UpdateInputNodes(1, in.ReportKinds);

        QWidget* page = w.select(NodeKind::InputSms, 1);
        auto* restore = w.control<QPlainTextEdit>(page, "Memo2");
        auto* event = w.control<QPlainTextEdit>(page, "Memo1");
        ASSERT_TRUE(restore && event);
        restore->selectAll();
        type(restore, sms);
        EXPECT_EQ(restore->toPlainText(), program.smsKept);
        EXPECT_EQ(in.RestoreText, w.stored(program.smsKept));
        event->selectAll();
        pasteWithCtrlV(event, sms);
        EXPECT_EQ(event->toPlainText(), program.smsKept);
        EXPECT_EQ(in.EventText, w.stored(program.smsKept));

        page = w.select(NodeKind::PrintRegNo);
        auto* regNo = w.control<QLineEdit>(page, "Edit4");
        ASSERT_TRUE(regNo);
        regNo->selectAll();
        type(regNo, reg);
        EXPECT_EQ(regNo->text(), program.regKept);
        EXPECT_EQ(w.project().PrintInfo.SimRegNo, w.stored(program.regKept));
        // 38 characters, then a paste that has room for two storable ones:
        // the refused ones take no room; a 41st typed character is refused
        const QString full = QString(38, QLatin1Char('7'));
        regNo->selectAll();
        pasteWithCtrlV(regNo, full);
        pasteWithCtrlV(regNo, QStringLiteral("ΩaΩbc"));
        type(regNo, QStringLiteral("d"));
        EXPECT_EQ(regNo->text(), full + QStringLiteral("ab"));
        EXPECT_EQ(w.project().PrintInfo.SimRegNo, w.stored(full + QStringLiteral("ab")));

        page = w.select(NodeKind::PrintComment);
        auto* comment = w.control<QPlainTextEdit>(page, "Memo4");
        ASSERT_TRUE(comment);
        comment->clear();
        drop(comment->viewport(), sms);
        EXPECT_EQ(comment->toPlainText(), program.smsKept);
        EXPECT_EQ(w.project().PrintInfo.Comment, w.stored(program.smsKept) + '\r');

        EXPECT_FALSE(w.project().PrintInfo.SimRegNo.contains('?'));
        EXPECT_FALSE(in.EventText.contains('?'));
        EXPECT_FALSE(in.RestoreText.contains('?'));
        EXPECT_FALSE(w.project().PrintInfo.Comment.contains('?'));
    }
}

// Every edit a page lets the user type into refuses a character that no
// code page of the programs has, typed or pasted: a text edit added to a
// page without the refusal shows here.
TEST_F(StoredTextWindowTest, EveryEditOfEveryPageRefusesWhatNoCodePageHas)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.program.name);
        ProgramWindow w(program);
        PageDispatcher* pages = w.tree().dispatcher();
        int edits = 0;
        for (const QString& name : pages->layout().pageNames) {
            QWidget* page = pages->page(name);
            ASSERT_NE(page, nullptr) << name.toStdString();
            SCOPED_TRACE(page->objectName().toStdString());
            QList<QWidget*> targets;
            for (QLineEdit* e : page->findChildren<QLineEdit*>())
                if (!e->isReadOnly() && e->isVisibleTo(page))
                    targets.append(e);
            for (QPlainTextEdit* m : page->findChildren<QPlainTextEdit*>())
                if (!m->isReadOnly() && m->isVisibleTo(page))
                    targets.append(m);
            for (QWidget* t : targets) {
                SCOPED_TRACE(t->objectName().toStdString());
                type(t, kOmega);
                pasteWithCtrlV(t, kOmega);
                QString text;
                if (auto* e = qobject_cast<QLineEdit*>(t))
                    text = e->text();
                else
                    text = static_cast<QPlainTextEdit*>(t)->toPlainText();
                EXPECT_FALSE(text.contains(kOmega));
                ++edits;
            }
        }
        EXPECT_GT(edits, 0);
    }
}

// Tab and Shift+Tab leave every memo of every page, typed into or not, and
// nothing of them reaches the memo or the record: "Zx" and Tab store "Zx".
TEST_F(StoredTextWindowTest, TabAndShiftTabLeaveEveryMemoAndStoreNothing)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.program.name);
        ProgramWindow w(program);
        w.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        w.record().input(kArmingRecord).CyrillicSms = 1;
        InputRecord& in = w.record().input(1);
        in.Enabled = true;
        in.ReportKinds = quint8(in.ReportKinds | RkSms);
        w.tree().UpdateInputNodes(1, in.ReportKinds);
        w.tree().expandAll();
        int memos = 0;
        int typed = 0;
        for (int node = 0; node < w.model().nodeCount(); ++node) {
            if (w.model().isDisabled(node))
                continue;
            QWidget* page = w.select(node);
            ASSERT_NE(page, nullptr);
            for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>()) {
                if (!memo->isVisible() || !memo->isEnabled())
                    continue;
                SCOPED_TRACE(memo->objectName().toStdString());
                ++memos;
                QString want = memo->toPlainText();
                if (!memo->isReadOnly()) {
                    memo->setFocus();
                    memo->selectAll();
                    type(memo, QStringLiteral("Zx"));
                    want = memo->toPlainText(); // what the memo's handler kept
                    ++typed;
                }
                const ProjectSnapshot before(w.project());
                for (const bool forward : {true, false}) {
                    memo->setFocus();
                    ASSERT_EQ(QApplication::focusWidget(), memo);
                    if (forward)
                        QTest::keyClick(memo, Qt::Key_Tab);
                    else
                        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
                    EXPECT_NE(QApplication::focusWidget(), memo) << (forward ? "Tab" : "Shift+Tab");
                    EXPECT_EQ(memo->toPlainText(), want);
                    EXPECT_TRUE(ProjectSnapshot(w.project()) == before);
                }
            }
        }
        EXPECT_GT(memos, 0);
        EXPECT_GT(typed, 0);
        // the case: the event SMS of input 1
        QWidget* page = w.select(NodeKind::InputSms, 1);
        auto* event = w.control<QPlainTextEdit>(page, "Memo1");
        ASSERT_TRUE(event);
        event->setFocus();
        event->selectAll();
        type(event, QStringLiteral("Zx"));
        QTest::keyClick(event, Qt::Key_Tab);
        EXPECT_EQ(event->toPlainText(), QStringLiteral("Zx"));
        EXPECT_EQ(in.EventText, QByteArray("Zx"));
    }
}

// A control character (a tab, an escape, a NUL) is refused, typed, pasted or
// dropped, in memos and one-line edits alike; a memo keeps the line breaks of
// a pasted text.
TEST_F(StoredTextWindowTest, ControlCharactersNeverReachTheRecord)
{
    const QString controls = QStringLiteral("Z\tx") + QChar(0x1B) + QChar(0) + QStringLiteral("y") + QChar(0x7F);
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.program.name);
        ProgramWindow w(program);
        InputRecord& in = w.record().input(1);
        in.Enabled = true;
        in.ReportKinds = quint8(in.ReportKinds | RkSms);
        w.tree().UpdateInputNodes(1, in.ReportKinds);

        QWidget* page = w.select(NodeKind::InputSms, 1);
        auto* event = w.control<QPlainTextEdit>(page, "Memo1");
        auto* restore = w.control<QPlainTextEdit>(page, "Memo2");
        ASSERT_TRUE(event && restore);
        event->selectAll();
        pasteWithCtrlV(event, controls);
        EXPECT_EQ(event->toPlainText(), QStringLiteral("Zxy"));
        EXPECT_EQ(in.EventText, QByteArray("Zxy"));
        restore->selectAll();
        type(restore, QStringLiteral("ab"));
        // Ctrl+Tab and a key whose text carries a tab
        QTest::keyClick(restore, Qt::Key_Tab, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, restore, Qt::Key_unknown, QStringLiteral("c\t"), Qt::NoModifier);
        EXPECT_EQ(restore->toPlainText(), QStringLiteral("ab"));
        EXPECT_EQ(in.RestoreText, QByteArray("ab"));

        page = w.select(NodeKind::PrintRegNo);
        auto* regNo = w.control<QLineEdit>(page, "Edit4");
        ASSERT_TRUE(regNo);
        regNo->selectAll();
        pasteWithCtrlV(regNo, controls);
        EXPECT_EQ(regNo->text(), QStringLiteral("Zxy"));
        EXPECT_EQ(w.project().PrintInfo.SimRegNo, QByteArray("Zxy"));

        page = w.select(NodeKind::PrintComment);
        auto* comment = w.control<QPlainTextEdit>(page, "Memo4");
        ASSERT_TRUE(comment);
        comment->clear();
        drop(comment->viewport(), QStringLiteral("a\tb\r\nc"));
        EXPECT_EQ(comment->toPlainText(), QStringLiteral("ab\nc"));
        for (const char c : w.project().PrintInfo.Comment)
            EXPECT_TRUE(c == '\r' || quint8(c) >= 0x20) << int(c);
    }
}

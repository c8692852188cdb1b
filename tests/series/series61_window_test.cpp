// The 6.1x configurator's main window as its program starts it: the shared
// window with the 6.1x edition, its tree and its pages, driven offscreen the
// way a technician uses it (tree selections, clicks, typing, the status bar).
#include "support/delivered_program_window.h"

#include "components/edit_let_num.h"
#include "core/code_page.h"
#include "core/project_file.h"
#include "core/text_table.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_tree.h"
#include "series/pages/series61_pages.h"
#include "series/series_edition.h"
#include "series/series_record.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"
#include "shell/audio_form.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

const Edition& ed() { return Series61Edition(); }

struct Shell61 : DeliveredProgramWindow {
    explicit Shell61(const QStringList& args = {}) : DeliveredProgramWindow(ed(), Series61WindowHooks(), args) {}
    // The SMS page of input n, its report by SMS switched on.
    QWidget* smsPage(int n)
    {
        InputRecord& in = record().input(n);
        in.Enabled = true;
        in.ReportKinds = quint8(in.ReportKinds | RkSms);
        tree().UpdateInputNodes(n, in.ReportKinds);
        return select(NodeKind::InputSms, n);
    }
    void doubleClickStatusBar()
    {
        QStatusBar* bar = window->statusBar();
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &click);
    }
};

class Series61WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearProgramSettings(ed()); }
    void TearDown() override { ClearProgramSettings(ed()); }
    QTemporaryDir dir;
};

QString caption(NavigationTreeModel& model, int node)
{
    return model.data(model.indexOfNode(node), Qt::DisplayRole).toString();
}

QString text(const QByteArray& stored) { return DecodeCodePage(stored, ed().codePage); }
QByteArray cp1251Of(const QString& s) { return EncodeCodePage(s, ed().codePage); }

} // namespace

// The reference tree less the audio node, in the reference order, each node
// captioned as the reference captions it (the 6.1x texts are one slot lower
// from the audio caption on: a caption read from the wrong slot shows here);
// the external control panel is "Внешняя КП" with kind byte 60.
TEST_F(Series61WindowTest, ReferenceTreeWithoutTheAudioNode)
{
    Shell61 shell;
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v6.1x"));
    NavigationTreeModel& m = shell.model();

    using K = NodeKind;
    std::vector<TreeNodeSpec> want = Series72TreeNodes();
    want.erase(std::remove_if(want.begin(), want.end(),
                              [](const TreeNodeSpec& n) { return n.data.kind == K::AudioSettings; }),
               want.end());
    ASSERT_EQ(want.size(), Series72TreeNodes().size() - 1) << "the reference tree has one audio node";
    ASSERT_EQ(m.nodeCount(), int(want.size()));

    TLanguageText texts72;
    SetDefaultTexts(texts72, Series72Edition());
    TProjectInfo record72;
    ResetProject(record72, Series72Edition());
    int topLevel = 0;
    for (int i = 0; i < m.nodeCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.node(i), want[std::size_t(i)].data);
        topLevel += m.parentOf(i) < 0 ? 1 : 0;
        EXPECT_EQ(caption(m, i), SeriesNodeCaption(m.node(i), texts72, record72, Series72Edition()));
    }
    EXPECT_EQ(topLevel, 16);
    EXPECT_EQ(caption(m, shell.find(K::Crow)), QStringLiteral("Внешняя КП"));
    EXPECT_EQ(Series61TreeLayout().kindCode(K::Crow), 60);
    EXPECT_EQ(Series61TreeLayout().kindCode(K::RequestCodes), 57);
    EXPECT_EQ(Series61TreeLayout().pageFor(K::AudioSettings), nullptr);
    EXPECT_EQ(shell.tree().dispatcher()->page(QStringLiteral("audioset")), nullptr);
    // the external control panel still shows its page
    QWidget* crow = shell.select(K::Crow);
    ASSERT_NE(crow, nullptr);
    EXPECT_EQ(shell.tree().dispatcher()->currentPageName(), QStringLiteral("CROW Adapter"));
}

// The audio values are a dialog on the status bar's double click: five
// values, OK stores them (a change marks the project), Cancel leaves them.
TEST_F(Series61WindowTest, StatusBarDoubleClickOpensTheAudioDialog)
{
    Shell61 shell;
    shell.window->show();
    TAudioForm* form = shell.window->audioForm();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->RadioButton1, nullptr) << "the DATA protocol row";
    TProjectInfo& r = shell.record();
    EXPECT_EQ(r.AudioCycles, 5);
    shell.project().setModified(false);

    QTimer::singleShot(0, form, [form] {
        form->edits[2]->setText("8");
        form->RadioButton1->click(); // v.32
        form->Button1->click();      // Cancel
    });
    shell.doubleClickStatusBar();
    EXPECT_EQ(r.AudioCycles, 5);
    EXPECT_EQ(r.AudioV110, 1);

    QTimer::singleShot(0, form, [form] {
        EXPECT_EQ(form->edits[2]->text(), "5") << "the dialog shows the record, not the last edit";
        form->edits[2]->setText("8");
        form->RadioButton1->click();
        form->Button2->click(); // OK
    });
    shell.doubleClickStatusBar();
    EXPECT_EQ(r.AudioCycles, 8);
    EXPECT_EQ(r.AudioV110, 0);
    EXPECT_TRUE(shell.project().ModifiedFlag);
    shell.window->hide();
}

// The arming record's SMS page carries the Cyrillic switch "Русский": it
// changes only the arm and disarm words; its memos cannot be edited. Input
// 3's SMS page hides the switch.
TEST_F(Series61WindowTest, CyrillicSwitchOnTheArmingRecordsSmsPage)
{
    Shell61 shell;
    shell.window->show();
    TProjectInfo& r = shell.record();
    r.input(2).EventText = "typed 2";
    r.input(3).RestoreText = "typed 3";
    r.input(kArmingRecord).CyrillicSms = 0;
    r.input(kArmingRecord).EventText = "ARMED";
    r.input(kArmingRecord).RestoreText = "DISARMED";

    QWidget* page = shell.smsPage(kArmingRecord);
    auto* cbrus = shell.control<QCheckBox>(page, "Cbrus");
    auto* memo1 = shell.control<QPlainTextEdit>(page, "Memo1");
    auto* memo2 = shell.control<QPlainTextEdit>(page, "Memo2");
    ASSERT_TRUE(cbrus && memo1 && memo2);
    EXPECT_TRUE(cbrus->isVisible());
    EXPECT_EQ(cbrus->text(), QStringLiteral("Русский"));
    EXPECT_FALSE(cbrus->isChecked());
    EXPECT_TRUE(memo1->isReadOnly());
    EXPECT_TRUE(memo2->isReadOnly());
    shell.project().setModified(false);

    cbrus->click();
    EXPECT_EQ(r.input(kArmingRecord).CyrillicSms, 1);
    EXPECT_EQ(text(r.input(kArmingRecord).EventText), QStringLiteral("Постановка"));
    EXPECT_EQ(text(r.input(kArmingRecord).RestoreText), QStringLiteral("Снятие"));
    EXPECT_EQ(r.input(2).EventText, "typed 2");
    EXPECT_EQ(r.input(3).RestoreText, "typed 3");
    EXPECT_EQ(r.input(1).EventText, cp1251Of(QStringLiteral("Тревога вход 1")));
    EXPECT_TRUE(shell.project().ModifiedFlag);
    // the page shows the new words
    EXPECT_EQ(memo1->toPlainText(), QStringLiteral("Постановка"));
    EXPECT_EQ(memo2->toPlainText(), QStringLiteral("Снятие"));
    EXPECT_TRUE(cbrus->isChecked());

    cbrus->click();
    EXPECT_EQ(r.input(kArmingRecord).CyrillicSms, 0);
    EXPECT_EQ(r.input(kArmingRecord).EventText, "ARMED");
    EXPECT_EQ(r.input(kArmingRecord).RestoreText, "DISARMED");
    EXPECT_EQ(r.input(2).EventText, "typed 2");

    page = shell.smsPage(3);
    cbrus = shell.control<QCheckBox>(page, "Cbrus");
    ASSERT_NE(cbrus, nullptr);
    EXPECT_FALSE(cbrus->isVisible());
    EXPECT_FALSE(shell.control<QPlainTextEdit>(page, "Memo1")->isReadOnly());
    EXPECT_FALSE(shell.control<QPlainTextEdit>(page, "Memo2")->isReadOnly());
    shell.window->hide();
}

// The SMS memos take every character windows-1251 stores, Cyrillic
// included whatever the switch says, and keep the first 20 of the joined
// lines; a character the code page lacks is dropped as it is typed.
TEST_F(Series61WindowTest, SmsMemosTakeEveryStorableCharacterUpToTwenty)
{
    Shell61 shell;
    shell.window->show();
    shell.record().input(kArmingRecord).CyrillicSms = 0;
    QWidget* page = shell.smsPage(3);
    auto* memo = shell.control<QPlainTextEdit>(page, "Memo1");
    auto* restore = shell.control<QPlainTextEdit>(page, "Memo2");
    ASSERT_TRUE(memo && restore);
    InputRecord& in = shell.record().input(3);
    shell.project().setModified(false);

    memo->selectAll();
    memo->insertPlainText(QStringLiteral("Зона 漢№3 €"));
    QTest::keyClicks(memo, QStringLiteral(" ABCDEFGHIJKLM"));
    QApplication::processEvents();
    const QString want = QStringLiteral("Зона №3 € ABCDEFGHIJ");
    ASSERT_EQ(want.size(), 20);
    EXPECT_EQ(memo->toPlainText(), want);
    EXPECT_EQ(text(in.EventText), want);
    EXPECT_FALSE(in.EventText.contains('?'));
    EXPECT_TRUE(shell.project().ModifiedFlag);

    // 22 characters on two lines: the first 20 of the joined lines
    restore->selectAll();
    restore->insertPlainText(QStringLiteral("Восстановление\nзоны 3 ок"));
    QApplication::processEvents();
    EXPECT_EQ(text(in.RestoreText), QStringLiteral("Восстановлениезоны 3"));
    EXPECT_EQ(restore->toPlainText(), QStringLiteral("Восстановление\nзоны 3"));
    shell.window->hide();
}

// A 6.1x project file whose stored image is longer than 900 bytes (a 7.2x
// file) is refused through Open with the format message; nothing changes.
TEST_F(Series61WindowTest, OpenRefusesALongerImage)
{
    Project other(Series72Edition());
    other.resetProject();
    other.Info.input(2).Enabled = true;
    const QString path = dir.filePath("seven.QX3470");
    ASSERT_EQ(SaveProjectFile(other, path), ProjectFileResult::Accepted);

    Shell61 shell;
    shell.record().input(4).EventText = "mine";
    shell.prompter.files.push_back(path);
    shell.window->fileCommands().ActOpenExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    TLanguageText texts;
    SetDefaultTexts(texts, ed());
    EXPECT_TRUE(shell.prompter.messages[0].text.contains(texts.t("MESSAGE_FALSE_FORMAT_F")))
        << shell.prompter.messages[0].text.toStdString();
    EXPECT_EQ(shell.record().input(4).EventText, "mine");
    EXPECT_FALSE(shell.record().input(2).Enabled);
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v6.1x"));
}

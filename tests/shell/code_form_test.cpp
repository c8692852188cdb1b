/*
 * Tests for TCodeForm, the access-code dialog. They check that its two password edits start each
 * showing with the default work code, which is taken from the Device/DefaultWorkCode setting when
 * that is present. They also check that WriteMode cannot be left without a code and that the three
 * check boxes follow fixed tick rules. whenShown runs test steps once exec() has made the dialog
 * visible. The fixture swaps in a message presenter that records each message's text in shown
 * instead of opening a box, so the expected messages can be compared as a list.
 */
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/text_table.h"
#include "shell/code_form.h"
#include "support/exchange_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the dialog once it is on screen, then lets exec() go on.
void whenShown(QDialog& dialog, std::function<void()> act)
{
    // The timer is parented to the dialog, so it is freed with the dialog even if it never fires.
    auto* poll = new QTimer(&dialog);
    poll->setInterval(5);
    // A 5 ms poll is used because exec() blocks; the act runs on the first tick after the dialog
    // is visible.
    QObject::connect(poll, &QTimer::timeout, &dialog, [poll, &dialog, act] {
        if (!dialog.isVisible())
            return;
        poll->stop();
        // deleteLater is used because the timer is still inside its own timeout slot here;
        // stopping it first makes the act run only once.
        poll->deleteLater();
        act();
    });
    poll->start();
}

struct CodeFormTest : ::testing::Test {
    void SetUp() override
    {
        // A real modal box would block the test, so only the message text is kept.
        form.setMessagePresenter([this](QWidget*, ExchangeIcon, const QString&, const QString& text) {
            shown.push_back(text);
        });
    }
    TCodeForm form;
    std::vector<QString> shown;
};

} // namespace

TEST_F(CodeFormTest, EditsAreBlindAndEveryShowingStartsWithTheDefaultCode)
{
    EXPECT_EQ(form.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.Edit2->echoMode(), QLineEdit::Password);
    form.CodeMode = TCodeForm::CodeChangeMode;
    whenShown(form, [&] {
        // With no setting, the dialog starts with the built-in default code.
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("8062"));
        form.Edit1->setText("1111");
        form.Edit2->setText("2222");
        form.Button2->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    whenShown(form, [&] {
        // The typed codes are not kept: the next showing resets Edit1 to the default and clears
        // Edit2.
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("8062"));
        EXPECT_TRUE(form.Edit2->text().isEmpty());
        form.Button2->click();
    });
    form.exec();

    QSettings().setValue(QStringLiteral("Device/DefaultWorkCode"), QStringLiteral("4711"));
    whenShown(form, [&] {
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("4711"));
        form.Button2->click();
    });
    form.exec();
    // Removing the whole Device group keeps the setting from leaking into other tests.
    QSettings().remove(QStringLiteral("Device"));
}

TEST_F(CodeFormTest, WriteModeNeedsACodeAndCannotBeEscaped)
{
    form.CodeMode = TCodeForm::WriteMode;
    // With Button2 disabled, Escape and close() are the only other ways out, and the test checks
    // that both leave the dialog open.
    form.Button2->setEnabled(false);
    whenShown(form, [&] {
        EXPECT_FALSE(form.CheckBox2->isVisible());
        EXPECT_FALSE(form.Edit2->isVisible());
        form.Edit1->clear();
        // An empty code shows NoWorkCodeText once and keeps the dialog open; a non-empty code then
        // accepts it.
        form.Button1->click();
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        form.close();
        EXPECT_TRUE(form.isVisible());
        form.Edit1->setText("9");
        form.Button1->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, (std::vector<QString>{TCodeForm::NoWorkCodeText()}));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("9"));
    form.Button2->setEnabled(true);
}

TEST_F(CodeFormTest, CodeModeBoxRulesAndNewCodeCheck)
{
    form.CodeMode = TCodeForm::CodeChangeMode;
    whenShown(form, [&] {
        EXPECT_TRUE(form.CheckBox1->isChecked());
        EXPECT_TRUE(form.CheckBox2->isChecked());
        EXPECT_FALSE(form.CheckBox3->isChecked());
        EXPECT_FALSE(form.CheckBox3->isEnabled());
        EXPECT_TRUE(form.Edit2->isEnabled());
        // clicking the ticked box leaves it ticked
        form.CheckBox2->click();
        EXPECT_TRUE(form.CheckBox2->isChecked());
        // re-ticking Master Code enables Change Master Code
        form.CheckBox1->click();
        EXPECT_FALSE(form.CheckBox3->isEnabled());
        form.CheckBox1->click();
        EXPECT_TRUE(form.CheckBox3->isEnabled());
        form.CheckBox3->click();
        EXPECT_TRUE(form.CheckBox3->isChecked());
        EXPECT_FALSE(form.CheckBox2->isChecked());
        EXPECT_TRUE(form.Edit2->isEnabled());
        // unticking Master Code moves the choice back to Change Code
        form.CheckBox1->click();
        EXPECT_FALSE(form.CheckBox3->isChecked());
        EXPECT_FALSE(form.CheckBox3->isEnabled());
        EXPECT_TRUE(form.CheckBox2->isChecked());
        // new code missing
        form.Button1->click();
        EXPECT_TRUE(form.isVisible());
        form.Edit2->setText("1234");
        form.Button1->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, (std::vector<QString>{TCodeForm::NoNewCodeText()}));
}

TEST(CodeFormCaption, ShownWholeAtItsWidth)
{
    TLanguageText texts;
    SetDefaultTexts(texts, MultilingualEdition());
    TCodeForm form;
    form.setTexts(texts);
    ASSERT_EQ(form.windowTitle(), texts.t("F21_CAPTION"));
    form.show();
    QCoreApplication::processEvents();
    // The dialog must be wider than the caption's pixel advance plus 100, so the translated title
    // is shown in full.
    EXPECT_GT(form.width(), QFontMetrics(QApplication::font()).horizontalAdvance(form.windowTitle()) + 100);
}

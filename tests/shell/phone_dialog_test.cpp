/*
 * Drives the phone-number dialog through its strict and normal modes and through its service
 * interface. ShowWith sets the text before the mode, then opens the dialog without blocking and
 * waits until it is shown so that key clicks reach it. In strict mode with no number, Escape,
 * close and Return are refused until the typed number is long enough; with a number given, the
 * dialog can be cancelled. Normal mode accepts any text, even an empty one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "components/edit_let_ch.h"
#include "shell/phone_dialog.h"

namespace {

void ShowWith(TPhoneDialog& d, const QString& number, bool strict)
{
    d.EditLetCh1->setText(number);
    d.setStrictMode(strict);
    d.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
}

} // namespace

TEST(TPhoneDialog, StrictWithoutNumberCannotBeLeftWithoutOne)
{
    TPhoneDialog d;
    ShowWith(d, QString(), true);
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    EXPECT_FALSE(d.BitBtn2->isEnabled());
    // In strict mode with no number, the frame also loses its close button and system menu.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);

    QTest::keyClick(d.EditLetCh1, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.EditLetCh1, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());

    // OK needs three characters, or two without "+"
    const struct {
        const char* text;
        bool ok;
    } table[] = {{"+", false}, {"+1", false}, {"+12", true}, {"1", false}, {"12", true}, {"", false}};
    for (const auto& c : table) {
        d.EditLetCh1->setText(c.text);
        EXPECT_EQ(d.BitBtn1->isEnabled(), c.ok) << c.text;
        QTest::keyClick(d.EditLetCh1, Qt::Key_Return);
        EXPECT_EQ(d.isVisible(), !c.ok) << c.text;
        if (!d.isVisible())
            break;
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.EditLetCh1->text(), "+12");
}

TEST(TPhoneDialog, StrictWithANumberMayBeCancelled)
{
    TPhoneDialog d;
    ShowWith(d, "+3805", true);
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    EXPECT_TRUE(d.BitBtn2->isEnabled());
    EXPECT_EQ(d.initialText(), "+3805");
    EXPECT_EQ(d.EditLetCh1->selectedText(), "+3805");
    QTest::keyClick(d.EditLetCh1, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(TPhoneDialog, StrictWithOneCharacterNeverKeepsAnEarlierOk)
{
    TPhoneDialog d;
    ShowWith(d, "5", false);
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    d.reject();
    // Setting the same text emits no change signal, so switching to strict mode must recheck the
    // length itself and disable OK for a single character.
    ShowWith(d, "5", true); // same text: no change event
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    EXPECT_TRUE(d.BitBtn2->isEnabled());
}

TEST(TPhoneDialog, NormalModeAlwaysLetsGo)
{
    TPhoneDialog d;
    ShowWith(d, QString(), false);
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    EXPECT_TRUE(d.BitBtn2->isEnabled());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClicks(d.EditLetCh1, "+");
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    d.EditLetCh1->setText("");
    QTest::keyClick(d.EditLetCh1, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(TPhoneDialog, ServiceInterface)
{
    TPhoneDialog d;
    PhoneDialogService& service = d;
    service.setDialogTexts("Phone", "Enter Phone Number");
    EXPECT_EQ(d.windowTitle(), "Phone");
    EXPECT_EQ(d.Label1->text(), "Enter Phone Number");

    // typed letters vanish; the number is returned on OK
    QTimer::singleShot(0, &d, [&d] {
        QTest::keyClicks(d.EditLetCh1, "0a67 1+");
        QTest::keyClick(d.EditLetCh1, Qt::Key_Return);
    });
    std::optional<QString> got = service.execPhoneDialog(QString(), true);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, "0671+");

    // Cancel makes the service return no value, even with a number given.
    QTimer::singleShot(0, &d, [&d] { d.BitBtn2->click(); });
    EXPECT_FALSE(service.execPhoneDialog("123", false).has_value());

    // at most 31 characters
    QTimer::singleShot(0, &d, [&d] { d.BitBtn1->click(); });
    // A 40-character number given in is cut to 31 characters by the time OK returns it.
    got = service.execPhoneDialog(QString(40, u'7'), false);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->size(), 31);
}

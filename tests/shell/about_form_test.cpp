/*
 * Checks the about box through what it exposes. Clicking the mail and web labels hands their URLs
 * to an injected opener rather than the system. The captions and window size are fixed. The
 * composed logo keeps the given background colour at its corner and has a drawing inside it.
 * Showing the form leaves the settings store as it was.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QTest>

#include "shell/about_form.h"

TEST(TAboutForm, LinksOpenMailAndWebAddresses)
{
    TAboutForm form;
    std::vector<QUrl> opened;
    form.setUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return false; // nothing registered: nothing else happens
    });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    QTest::mouseClick(form.Label8, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), TAboutForm::makerMailAddress());
    EXPECT_EQ(opened[1].toString(), TAboutForm::makerWebAddress());
    EXPECT_EQ(form.Label7->cursor().shape(), Qt::PointingHandCursor);
}

TEST(TAboutForm, ShowsNameVersionAndOurLogo)
{
    // The key list is taken before the form exists and compared after sync at the end, so a key
    // the form creates or writes would show up as a difference.
    QSettings settings;
    const QStringList before = settings.allKeys();
    TAboutForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.Label1->text(), "TARVelon PRO");
    EXPECT_EQ(form.Label2->text(), "Version 4.0.4");
    EXPECT_EQ(form.size(), QSize(389, 303));
    const QPixmap logo = TAboutForm::ComposeAboutLogo(Qt::lightGray);
    EXPECT_EQ(logo.size(), QSize(340, 116));
    const QImage img = logo.toImage();
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::lightGray));     // stands on the background
    EXPECT_NE(img.pixelColor(40, 70), QColor(Qt::lightGray));    // the drawing itself
    settings.sync();
    EXPECT_EQ(settings.allKeys(), before); // reads and writes nothing
}

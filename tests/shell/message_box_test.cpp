// Message boxes as the technician reads them: a line break of the text table
// is one break, and a long caption is shown whole.
#include "shell/device_messages.h"
#include "shell/shell_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageBox, TableLineBreaksAreOneBreak)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"one\n\rtwo", "one\ntwo"},         // "/A" of a language file
        {"one\n\r\n\rtwo", "one\n\ntwo"},   // two of them: one empty line
        {"one\r\ntwo", "one\ntwo"},
        {"one\ntwo", "one\ntwo"},
        {"one\rtwo", "one\ntwo"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(MessageBox, ShownBoxKeepsItsTitleAndBreaksOnce)
{
    const QString title = QStringLiteral("TARVelon PRO Configuration Error Report Of The Device");
    const QString text = QStringLiteral("First line\n\rSecond line");
    WidgetPrompter prompter;
    for (int round = 0; round < 2; ++round) {
        QString shownText;
        int width = 0;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownText = box->text();
                width = box->width();
                box->done(QMessageBox::Ok);
            }
        });
        if (round == 0)
            prompter.message(nullptr, ShellPrompter::Icon::Error, title, text);
        else
            prompter.ask(nullptr, ShellPrompter::Icon::Question, ShellPrompter::Buttons::YesNo, title, text);
        EXPECT_EQ(shownText, "First line\nSecond line") << round;
        EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(title)) << round;
    }
}

// The short exchange results ("Read - complite") keep room for their whole
// title whichever icon the box shows: the title bar puts its icon and three
// buttons beside the caption.
TEST(MessageBox, ExchangeResultKeepsRoomForItsTitle)
{
    const QString title = QStringLiteral("TARVelon PRO");
    const QFontMetrics titleBar(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = titleBar.horizontalAdvance(title) + 120;
    const struct {
        ExchangeIcon icon;
        const char* text;
    } cases[] = {
        {ExchangeIcon::Information, "Read - complite"},
        {ExchangeIcon::Error, "Data Read - Error "},
        {ExchangeIcon::Information, "Write Data - complete"},
        {ExchangeIcon::None, "OK"},
    };
    for (const auto& c : cases) {
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                shownTitle = box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        ShowDeviceMessageBox(nullptr, c.icon, title, QString::fromLatin1(c.text));
        EXPECT_EQ(shownTitle, title) << c.text;
        EXPECT_GE(width, needed) << c.text;
    }
}

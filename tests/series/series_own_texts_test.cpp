// The series programs' own texts, the ones no slot of the language table
// holds (port messages, the write-sentence notice, the about box, the splash,
// the help and settings failures): Russian in every series edition, English
// in the multilingual program, and what a technician meets on screen has no
// English beyond the fixed names the programs keep.
#include "support/delivered_program_window.h"

#include "core/edition.h"
#include "core/program_texts.h"
#include "core/text_table.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"
#include "shell/about_form.h"
#include "shell/device_commands.h"
#include "shell/port_settings.h"
#include "shell/splash_form.h"
#include "support/exchange_fixture.h" // readable texts in failures
#include "support/simulated_cpu_board.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

namespace {

bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

bool isEnglish(const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(latin) && !hasCyrillic(text);
}

QStringList englishKeys()
{
    QStringList keys;
    for (const BuiltinTextSlot& entry : BuiltinTexts(EnglishProgramTextResource()).entries)
        keys << entry.key;
    return keys;
}

// Every text of a dialog: its title, its labels and its buttons.
QStringList dialogTexts(QWidget* dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        texts << b->text();
    return texts;
}

void noEnglishBeyond(const QStringList& shown, const QStringList& keptEnglish)
{
    for (const QString& t : shown)
        EXPECT_TRUE(!isEnglish(t) || keptEnglish.contains(t)) << "English text \"" << t.toStdString() << "\"";
}

} // namespace

TEST(SeriesOwnTexts, EveryOwnTextIsRussianInTheSeriesWithTheSamePlaceholders)
{
    const QStringList keys = englishKeys();
    ASSERT_GE(keys.size(), 18);
    for (const Edition* e : {&Series72Edition(), &Series503Edition(), &Series61Edition(), &Series82Edition()}) {
        SCOPED_TRACE(e->id.toStdString());
        for (const QString& key : keys) {
            const QByteArray k = key.toLatin1();
            const QString english = ProgramText(k.constData());
            const QString russian = ProgramText(*e, k.constData());
            EXPECT_TRUE(hasCyrillic(russian)) << k.constData() << " \"" << russian.toStdString() << "\"";
            // the program fills the same things in, in the same order
            EXPECT_EQ(russian.count(QStringLiteral("%s")), english.count(QStringLiteral("%s"))) << k.constData();
            EXPECT_EQ(russian.count(QLatin1Char('\n')), english.count(QLatin1Char('\n'))) << k.constData();
        }
    }
    // the multilingual program keeps its English
    for (const QString& key : keys) {
        const QByteArray k = key.toLatin1();
        EXPECT_EQ(ProgramText(MultilingualEdition(), k.constData()), ProgramText(k.constData()));
        EXPECT_TRUE(isEnglish(ProgramText(k.constData()))) << k.constData();
    }
}

TEST(SeriesOwnTexts, TheAboutBoxSplashAndPortMessagesOfASeriesWindowAreRussian)
{
    // 7.2x and 5.03
    for (const DeliveredProgram& program : {kDeliveredPrograms[1], kDeliveredPrograms[3]}) {
        const Edition& ed = program.edition();
        SCOPED_TRACE(ed.id.toStdString());
        DeliveredProgramWindow shell(program);
        TApplicationForm& w = *shell.window;
        w.FormActivate();

        // the about box as the window sets it up: only the product name, the
        // version label, the mail caption, OK and the maker's addresses stay
        TAboutForm* about = w.aboutForm();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
        noEnglishBeyond(dialogTexts(about),
                        {QStringLiteral("TARVelon PRO"), ed.versionLabel, QStringLiteral("E- mail :"),
                         QStringLiteral("OK"), TAboutForm::makerMailAddress(), TAboutForm::makerWebAddress()});

        // the device commands of the Tools menu
        for (const char* name : {"ActRead", "ActWrite", "ActCode"}) {
            QAction* command = w.action(QString::fromLatin1(name));
            ASSERT_NE(command, nullptr) << name;
            noEnglishBeyond({command->text()}, {});
        }

        // the splash: the product name stays
        const TSplashForm splash(ed);
        EXPECT_EQ(splash.shownTexts().size(), 3);
        noEnglishBeyond(splash.shownTexts(), {ed.applicationTitle});

        // Read without a port, and with a port that is not there
        std::vector<QString> boxes;
        w.deviceCommands()->setMessagePresenter(
            [&boxes](QWidget*, ExchangeIcon, const QString&, const QString& text) { boxes.push_back(text); });
        SetChosenPortName(w.cpuPort(), QString());
        w.action(QStringLiteral("ActRead"))->trigger();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], QStringLiteral("Последовательный порт не выбран: выберите CPU порт (параметр "
                                           "\"CPUPort\") на странице \"COM порт\" окна настроек."));
        boxes.clear();
        const QString missing = MissingPortName();
        SetChosenPortName(w.cpuPort(), missing);
        w.action(QStringLiteral("ActRead"))->trigger();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], QStringLiteral("Не удается открыть порт %1: такого порта нет.").arg(missing));
    }
}

// The Open command's file dialog, as the window runs it: titled in the
// program's language.
TEST(SeriesOwnTexts, TheOpenDialogIsTitledInTheProgramsLanguage)
{
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        const Edition& ed = program.edition();
        SCOPED_TRACE(ed.id.toStdString());
        ClearProgramSettings(ed);
        ShellServices services; // the program's own file dialogs
        services.hooks = program.hooks();
        services.portLister = [] { return QStringList(); };
        TApplicationForm w(ed, {}, services);
        w.CreateDialogs();
        QString title;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        poll.start(20);
        w.fileCommands().ActOpenExecute();
        poll.stop();
        ASSERT_TRUE(seen);
        if (&ed == &MultilingualEdition())
            EXPECT_EQ(title, QStringLiteral("Open Project File"));
        else
            EXPECT_EQ(title, QStringLiteral("Открыть файл проекта"));
        ClearProgramSettings(ed);
    }
}

// The about box as the About command opens it, in each program: the logo's
// frame holds the whole picture, and no text of the box is cut.
TEST(SeriesOwnTexts, TheAboutBoxCutsNeitherItsLogoNorItsTexts)
{
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        const Edition& ed = program.edition();
        SCOPED_TRACE(ed.id.toStdString());
        DeliveredProgramWindow shell(program);
        TApplicationForm& w = *shell.window;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
            if (!about)
                return;
            seen = true;
            const QPixmap logo = about->Image1->pixmap();
            EXPECT_FALSE(logo.isNull());
            EXPECT_GE(about->Image1->width(), logo.width());
            EXPECT_GE(about->Image1->height(), logo.height());
            EXPECT_TRUE(about->Panel2->contentsRect().contains(about->Image1->geometry()))
                << about->Panel2->contentsRect().height() << " for " << about->Image1->height();
            for (QLabel* label : about->findChildren<QLabel*>()) {
                if (!label->isVisible() || label == about->Image1)
                    continue;
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_TRUE(about->rect().contains(label->geometry()));
                EXPECT_GE(label->height(), label->sizeHint().height());
            }
            EXPECT_GE(about->width(), 389);
            EXPECT_GE(about->height(), 303);
            about->accept();
        });
        poll.start(20);
        w.helpCommands().ActAboutExecute();
        poll.stop();
        EXPECT_TRUE(seen);
    }
}

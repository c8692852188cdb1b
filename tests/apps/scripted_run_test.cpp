// The scripted run of a delivered program (TARVELON_TEST_ACTIONS) meets a
// message box the program shows while its main window is still being made:
// a project named on the command line that is missing or refused. The box is
// written to standard error and answered like any other, and the run goes on
// to its actions (here Exit, which asks its question) and ends.
#include "program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(ScriptedRun, ABoxShownWhileTheWindowIsMadeIsWrittenAndAnswered)
{
    struct Case {
        const char* name;
        const char* file;     // named on the command line, in a fresh folder
        QByteArray bytes;     // its content; none: the file is not there
        QString message;      // the box, "%1" the file's path
    };
    const Case cases[] = {
        {"missing project", "absent.QX3470", QByteArray(), QStringLiteral("File %1\\nNot found.")},
        {"no project file", "notes.txt", QByteArray("plain text\n"),
         QStringLiteral("Selected file can not file of Project")},
    };
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program.name().toStdString() + ", " + c.name);
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(c.file));
            if (!c.bytes.isEmpty()) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(c.bytes), c.bytes.size());
            }
            ProgramRun run{{path}, dir.filePath(QStringLiteral("config")), QStringLiteral("ActExit")};
            run.waitMs = 30000;
            const Finished f = RunProgram(program, run);
            ASSERT_TRUE(f.ran) << "still running after 30 s: " << f.errors.toStdString();
            EXPECT_TRUE(f.normally()) << f.errors.toStdString();
            // the box, then Exit's question: the actions ran after it
            const QString box = c.message.contains(QLatin1String("%1"))
                                    ? c.message.arg(QDir::toNativeSeparators(path))
                                    : c.message;
            EXPECT_EQ(f.messages(), (QStringList{QStringLiteral("TARVELON_MESSAGE: ") + box,
                                                     QStringLiteral("TARVELON_MESSAGE: Application close?")}))
                << f.errors.toStdString();
        }
    }
}

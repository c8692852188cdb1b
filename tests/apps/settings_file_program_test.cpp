// The settings file as the programs meet it on a real disk: a save that would
// not fit, something other than a file in its place, a file the user may not
// write and a link that leads nowhere. Whatever happens, the old file (or
// whatever is there) stays as it was, the program goes on, and the message
// names the file and the system's reason.
#include "program_run.h"

#include "core/project.h"
#include "core/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A folder for one start of a program: its settings folder and a project of
// its edition to open from the command line (the program then has a recent
// file to save at exit).
struct Workplace {
    explicit Workplace(const Edition& edition)
    {
        project = dir.filePath(QStringLiteral("workshop") + edition.fileExtension);
        Project p(edition);
        p.resetProject();
        EXPECT_EQ(SaveProjectFile(p, project, nullptr), ProjectFileResult::Accepted);
        settings = config() + QLatin1Char('/') + edition.settingsOrganization + QLatin1Char('/')
                   + edition.settingsApplication + QStringLiteral(".conf");
        EXPECT_TRUE(QDir().mkpath(folder()));
    }
    QString config() const { return dir.filePath(QStringLiteral("config")); }
    QString folder() const { return QFileInfo(settings).absolutePath(); }
    QStringList filesInFolder() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    ProgramRun startAndExit() const { return {{project}, config(), QStringLiteral("ActExit")}; }
    // Qt's lock of the settings file, as a save of another program holds it.
    QString lock() const { return settings + QStringLiteral(".lock"); }

    QTemporaryDir dir;
    QString project;
    QString settings;
};

} // namespace

// Bytes that are not UTF-8 come back from QSettings as U+FFFD, three bytes
// each: the rewritten file is three times the old one. Under a file-size limit
// between the two sizes, the exit's save of the recent file fails; the file is
// the old one byte for byte (the value of another program and the device group
// included) and the program says so, with the system's reason.
TEST(ProgramSettingsFile, ASaveThatDoesNotFitKeepsTheFileByteForByte)
{
    const QByteArray text = "[General]\nLatin=" + QByteArray(20000, '\xE9') + "\nForeign1=keep\n[Device]\n"
                            "DigestA=3A9C51E7\n";
    ASSERT_EQ(text.size(), 20057);
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        SCOPED_TRACE(program.name().toStdString());
        const Workplace place(program.edition());
        writeFile(place.settings, text);
        ProgramRun run = place.startAndExit();
        run.fileSizeLimit = 24057;
        const Finished f = RunProgram(program, run);
        EXPECT_TRUE(f.normally()) << f.errors.toStdString();
        EXPECT_EQ(readFile(place.settings), text);
        EXPECT_TRUE(f.told(place.settings, reason(EFBIG))) << f.errors.toStdString();
        EXPECT_EQ(place.filesInFolder(), QStringList{QFileInfo(place.settings).fileName()})
            << "a draft or lock file was left";

        // without the limit the same save goes through and keeps the rest
        const Finished again = RunProgram(program, place.startAndExit());
        EXPECT_TRUE(again.normally()) << again.errors.toStdString();
        const QByteArray saved = readFile(place.settings);
        EXPECT_TRUE(saved.contains("Foreign1=keep") && saved.contains("DigestA=3A9C51E7")
                    && saved.contains(QFile::encodeName(place.project)))
            << saved.left(300).toStdString();
    }
}

// A FIFO, a folder or a device where the settings file belongs: the program
// does not wait on it, starts on its built-in settings, writes nothing there,
// and the save at exit names the file and why it cannot be used.
TEST(ProgramSettingsFile, NothingButAFileIsTakenForTheSettings)
{
    struct Kind {
        const char* name;
        bool (*make)(const QString& path);
        bool (*still)(const QString& path);
    };
    const Kind kinds[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         [](const QString& p) {
             struct stat st {};
             return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"folder", [](const QString& p) { return QDir().mkdir(p); },
         [](const QString& p) { return QFileInfo(p).isDir() && QDir(p).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }},
        {"device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/null"), p); },
         [](const QString& p) { return QFileInfo(p).symLinkTarget() == QStringLiteral("/dev/null"); }},
    };
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(program.name().toStdString() + ", " + kind.name);
            const Workplace place(program.edition());
            ASSERT_TRUE(kind.make(place.settings));
            ProgramRun run = place.startAndExit();
            run.waitMs = 30000;
            const Finished f = RunProgram(program, run);
            EXPECT_TRUE(f.ran) << "still running after 30 s";
            EXPECT_TRUE(f.normally()) << f.errors.toStdString();
            EXPECT_TRUE(kind.still(place.settings));
            EXPECT_TRUE(f.told(place.settings, QStringLiteral("it is not a file"))) << f.errors.toStdString();
        }
    }
}

// A settings file the user may not write, and a link to a folder that is not
// there: the save at exit names the file and the system's reason, and both
// stay as they were.
TEST(ProgramSettingsFile, AFileThatCannotBeWrittenIsNamedWithTheSystemsReason)
{
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        SCOPED_TRACE(program.name().toStdString());
        {
            SCOPED_TRACE("read-only file");
            const Workplace place(program.edition());
            const QByteArray text = "[General]\nFileCount=6\nWorkPath=/home/tech\n";
            writeFile(place.settings, text);
            // an ordinary user (root writes any file) who may use the folder
            ASSERT_TRUE(QFile::setPermissions(place.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                    | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                                    | QFileDevice::ExeOther));
            for (const QString& folder : {place.config(), QFileInfo(place.folder()).absolutePath(), place.folder()})
                ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(place.settings).constData(), 0444), 0);
            ProgramRun run = place.startAndExit();
            run.asOrdinaryUser = true;
            const Finished f = RunProgram(program, run);
            EXPECT_TRUE(f.normally()) << f.errors.toStdString();
            EXPECT_EQ(readFile(place.settings), text);
            EXPECT_TRUE(f.told(place.settings, reason(EACCES))) << f.errors.toStdString();
        }
        {
            SCOPED_TRACE("link to nothing");
            const Workplace place(program.edition());
            const QString target = place.dir.filePath(QStringLiteral("moved/settings.conf"));
            ASSERT_TRUE(QFile::link(target, place.settings));
            const Finished f = RunProgram(program, place.startAndExit());
            EXPECT_TRUE(f.normally()) << f.errors.toStdString();
            EXPECT_EQ(QFileInfo(place.settings).symLinkTarget(), target);
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_TRUE(f.told(place.settings, reason(ENOENT))) << f.errors.toStdString();
            EXPECT_TRUE(f.told(place.settings, target)) << f.errors.toStdString();
        }
    }
}

// Another program holds the settings file's lock (Qt's lock, with the
// process alive) all the while: the program comes up and closes about as fast
// as without it, where each of its saves used to wait 30 s for the lock (the
// window of the multilingual program a minute and a half). The technician is
// told once, with the lock named; the file keeps every value it held.
TEST(ProgramSettingsFile, ALockAnotherProgramHoldsNeverHoldsBackTheWindow)
{
    const QByteArray text = "[General]\nForeign1=keep\n";
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        SCOPED_TRACE(program.name().toStdString());
        QElapsedTimer clock;
        qint64 unlocked = 0;
        {
            const Workplace free(program.edition());
            writeFile(free.settings, text);
            clock.start();
            const Finished f = RunProgram(program, free.startAndExit());
            unlocked = clock.elapsed();
            ASSERT_TRUE(f.normally()) << f.errors.toStdString();
            ASSERT_NE(readFile(free.settings), text) << "the start-up and exit saves have values to write";
        }
        const Workplace place(program.edition());
        writeFile(place.settings, text);
        QLockFile held(place.lock());
        ASSERT_TRUE(held.tryLock(0));
        clock.start();
        const Finished f = RunProgram(program, place.startAndExit());
        const qint64 locked = clock.elapsed();
        EXPECT_TRUE(f.normally()) << f.errors.toStdString();
        EXPECT_LT(locked, unlocked + 10000) << "without the lock " << unlocked << " ms";
        EXPECT_EQ(readFile(place.settings), text);
        QStringList aboutTheLock;
        for (const QString& line : f.messages())
            if (line.contains(place.lock()))
                aboutTheLock.append(line);
        EXPECT_EQ(aboutTheLock.size(), 1) << f.errors.toStdString();
        EXPECT_TRUE(aboutTheLock.value(0).contains(place.settings)) << f.errors.toStdString();
    }
}

// A start whose settings file already holds every value the program would
// write locks nothing: with another program holding the lock, the program
// starts and closes without a word about it and the file stays as it was.
// (The first start stores no port, the second the first port listed, if the
// machine lists one; from then on a start changes nothing.)
TEST(ProgramSettingsFile, AStartThatChangesNothingTakesNoLock)
{
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        SCOPED_TRACE(program.name().toStdString());
        const Workplace place(program.edition());
        ASSERT_TRUE(RunProgram(program, place.startAndExit()).normally());
        ASSERT_TRUE(RunProgram(program, place.startAndExit()).normally());
        const QByteArray text = readFile(place.settings);
        ASSERT_TRUE(text.contains(QFile::encodeName(place.project)));
        QLockFile held(place.lock());
        ASSERT_TRUE(held.tryLock(0));
        const Finished f = RunProgram(program, place.startAndExit());
        EXPECT_TRUE(f.normally()) << f.errors.toStdString();
        EXPECT_FALSE(f.told(place.lock())) << f.errors.toStdString();
        EXPECT_EQ(readFile(place.settings), text);
        EXPECT_EQ(place.filesInFolder(),
                  QStringList({QFileInfo(place.settings).fileName(), QFileInfo(place.lock()).fileName()}));
    }
}

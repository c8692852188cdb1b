/*
 * Tests the series settings helpers. One checks the registry key path that sets an edition's
 * settings organization and application. Others check recent files and folders stored under that
 * key and the built-in Russian language entry. Further tests cover how a stored language name maps
 * back to a list index, the order of the serial port list, and CharNotInStr. Stored values of both
 * editions are cleared before and after the registry test, so runs do not see each other's data.
 */
#include "core/edition.h"
#include "core/settings_file.h"
#include "series/series_settings.h"
#include "series_test_edition.h"
#include "shell/app_settings.h"
#include "support/stored_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Removes every stored value of the edition and syncs, so the next read starts empty.
void clear(const Edition& e)
{
    auto s = StoredSettings(e);
    s->clear();
    s->sync();
}

// Creates a one-byte file so that the recent-file list sees it as existing. The EXPECT fails the
// test if the file cannot be opened.
QString touch(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return path;
}

// Index 0 is always the built-in language. Named entries follow at 1, 2 and so on, each with a
// made-up file path, and duplicate names are kept.
QList<TLanguageInfo> languages(const QStringList& names)
{
    QList<TLanguageInfo> list{SeriesBuiltInLanguageInfo()};
    for (const QString& n : names) {
        TLanguageInfo l;
        l.Name = n;
        l.FilePath = QStringLiteral("/lang/") + n + QStringLiteral(".ini");
        list << l;
    }
    return list;
}

} // namespace

TEST(SeriesSettings, RegistryKeyPath)
{
    EXPECT_EQ(SeriesRegistryKeyPath(SeriesTestEdition()), QStringLiteral("Software\\KELMARONT\\qxpro5_10"));

    Edition e = MultilingualEdition();
    // A valid path has exactly three parts, beginning with Software, and applying it overwrites
    // both names of the edition.
    ASSERT_TRUE(ApplySeriesRegistryKeyPath(e, QStringLiteral("Software\\KELMARONT\\qxpro5_03")));
    EXPECT_EQ(e.settingsOrganization, "KELMARONT");
    EXPECT_EQ(e.settingsApplication, "qxpro5_03");
    // Each rejected path is empty, has an empty part or a wrong first part, or has too few or too
    // many parts. After a rejection the edition must keep its original names.
    for (const char* bad : {"", "Software\\KELMARONT", "Software\\\\qxpro5_10", "Hardware\\KELMARONT\\qxpro5_10",
                            "Software\\KELMARONT\\qxpro5_10\\Language", "Software\\KELMARONT\\"}) {
        SCOPED_TRACE(bad);
        Edition x = MultilingualEdition();
        EXPECT_FALSE(ApplySeriesRegistryKeyPath(x, QString::fromUtf8(bad)));
        EXPECT_EQ(x.settingsOrganization, MultilingualEdition().settingsOrganization);
        EXPECT_EQ(x.settingsApplication, MultilingualEdition().settingsApplication);
    }
}

// The shared registry routines keep the series values under the series key:
// the multilingual edition sees none of them and the other way round.
TEST(SeriesSettings, RecentFilesAndFolderLiveUnderTheSeriesKey)
{
    const Edition& series = SeriesTestEdition();
    const Edition& multi = MultilingualEdition();
    clear(series);
    clear(multi);
    QTemporaryDir dir;
    // The gone file exists when the list is saved and is deleted before loading, so the load must
    // drop it.
    const QString a = touch(dir, "a.QX3470"), b = touch(dir, "b.QX3470"), gone = touch(dir, "gone.QX3470");
    {
        SettingsFile s(series);
        RecentFileList recent;
        recent.setMaxItems(6);
        recent.setItems({gone, a});
        RegistryState state;
        state.saveFolder = dir.path();
        // b is passed as the current file and becomes File1, ahead of the listed items.
        SaveRegistrySettings(s, recent, state, b);
        ASSERT_TRUE(s.commit()) << s.errorString().toStdString();
        auto m = StoredSettings(multi);
        // A value written for the multilingual edition, checked later to survive beside the series
        // values.
        m->setValue(QStringLiteral("WorkPath"), QStringLiteral("/multi"));
        m->sync();
    }
    QFile::remove(gone);

    auto s = StoredSettings(series);
    // FileCount holds the list's maximum size, 6, not the number of files saved.
    EXPECT_EQ(s->value("FileCount").toInt(), 6);
    EXPECT_EQ(s->value("File1").toString(), b);
    RecentFileList recent;
    RegistryState state;
    LoadRegistrySettings(*OpenSettings(series), recent, state);
    EXPECT_EQ(recent.maxItems(), 6);
    EXPECT_EQ(recent.items(), (QStringList{b, a})); // the deleted file is gone
    // The folder saved as saveFolder is read back as openFolder.
    EXPECT_EQ(state.openFolder, dir.path());

    auto m = StoredSettings(multi);
    EXPECT_FALSE(m->contains("File1"));
    EXPECT_EQ(m->value("WorkPath").toString(), "/multi");
    clear(series);
    clear(multi);
}

TEST(SeriesSettings, BuiltInLanguageIsStoredByItsNameAndSelectedAgain)
{
    const TLanguageInfo builtIn = SeriesBuiltInLanguageInfo();
    EXPECT_EQ(builtIn.Name, QStringLiteral("Русский "));
    EXPECT_TRUE(builtIn.BuiltIn);
    EXPECT_TRUE(builtIn.FilePath.isEmpty());
    EXPECT_EQ(builtIn.Suffix, "_");

    const TLanguageInfo fromEdition = BuiltInLanguageInfo(SeriesTestEdition());
    EXPECT_EQ(fromEdition.Name, builtIn.Name);
    EXPECT_TRUE(fromEdition.BuiltIn);
    EXPECT_EQ(BuiltInLanguageInfo(MultilingualEdition()).Name, "English (Default)");
    EXPECT_TRUE(SeriesTestEdition().storeBuiltInLanguageName);
    EXPECT_TRUE(SeriesTestEdition().chooseLanguageAdds);

    const QList<TLanguageInfo> list = languages({"English", "Deutsch", "English"});
    // Index 0 and an index out of range both store the built-in name, including its trailing
    // blank.
    EXPECT_EQ(SeriesSettingLanguageValue(list, 0), QStringLiteral("Русский "));
    EXPECT_EQ(SeriesSettingLanguageValue(list, 2), "Deutsch");
    EXPECT_EQ(SeriesSettingLanguageValue(list, -1), QStringLiteral("Русский "));

    struct Case {
        QString stored;
        int index;
    };
    // Lookup compares names exactly, so an unknown or empty name falls back to index 0.
    const std::vector<Case> cases = {
        {QStringLiteral("Русский "), 0},
        {QStringLiteral("Русский"), 0}, // without the trailing blank: no entry of that name
        {"Deutsch", 2},
        {"English", 3}, // the last entry of a name
        {"Français", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectedLanguageIndex(list, c.stored), c.index) << c.stored.toStdString();
    // Whatever is chosen comes back when the list is shown again.
    for (int i = 0; i < list.size(); ++i) {
        // Storing each index and selecting again must give an entry of the same name. The
        // duplicate English at index 1 comes back as 3, so names are compared rather than indexes.
        const int again = SelectedLanguageIndex(list, SeriesSettingLanguageValue(list, i));
        EXPECT_EQ(list[again].Name, list[i].Name);
    }
}

TEST(SeriesSettings, PortListPutsTheOpenPortFirst)
{
    struct Case {
        QString open;
        QStringList present;
        QStringList expected;
    };
    // The open port goes first even when the system no longer lists it. The rest follow in
    // ascending order, with duplicates and the open port itself removed.
    const std::vector<Case> cases = {
        {"ttyS3", {"ttyS5", "ttyS1", "ttyS3"}, {"ttyS3", "ttyS1", "ttyS5"}},
        {"", {"ttyS5", "ttyS1", "ttyS3"}, {"ttyS1", "ttyS3", "ttyS5"}},
        {"", {}, {}},
        {"ttyUSB0", {}, {"ttyUSB0"}},                           // open, no longer listed by the system
        {"ttyS2", {"ttyS10", "ttyS2", "ttyS1", "ttyS10"}, {"ttyS2", "ttyS1", "ttyS10"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeriesComPortList(c.open, c.present), c.expected) << c.open.toStdString();
}

TEST(SeriesSettings, CharNotInStr)
{
    struct Case {
        char c;
        QByteArray text;
        bool notIn;
    };
    // Empty text never contains the character. The last case builds its text with an explicit
    // length, so the embedded NUL is part of it and is found.
    const std::vector<Case> cases = {
        {'5', "0123456789", false}, {'A', "0123456789", true},  {'a', "ABCD", true},
        {'*', "1*#", false},        {'0', "", true},            {'\xC0', "\xC0\xC1", false},
        {'\0', QByteArray("1\0", 2), false},
    };
    // The character is printed as an unsigned number, so high bytes read clearly in a failure.
    for (const Case& c : cases)
        EXPECT_EQ(CharNotInStr(c.c, c.text), c.notIn) << int(quint8(c.c));
}

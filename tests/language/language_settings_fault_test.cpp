// The language switch when the settings can be neither read nor written.
#include "core/edition.h"
#include "core/text_table.h"
#include "language/language_switch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

// A folder sits at the settings file's path, so settings can be neither read nor written. The
// stored name reads empty, startUp still runs, and both a file language and the built-in one load,
// fill both tables and emit languageLoaded each time.
TEST(LanguageSettingsFault, UnwritableSettingsNeverStopTheSwitch)
{
    const Edition& ed = MultilingualEdition();
    TLanguageText texts;
    TLanguageMenu menu;
    LanguageSwitch sw(ed, texts, menu);

    // a folder where the settings file should be: nothing can be read or written
    const QString fileName = QSettings(ed.settingsOrganization, ed.settingsApplication).fileName();
    // Any existing settings file is removed first, so that mkpath can put a folder under the same
    // name.
    QFile::remove(fileName);
    ASSERT_TRUE(QDir().mkpath(fileName));
    EXPECT_EQ(StoredLanguageName(ed), QString());
    sw.startUp();

    QTemporaryDir dir;
    const QString path = dir.filePath("de.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nName=De\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\n");
    }
    TLanguageInfo de;
    de.Name = QStringLiteral("De");
    de.FilePath = path;

    QSignalSpy loaded(&sw, &LanguageSwitch::languageLoaded);
    EXPECT_EQ(sw.LoadLanguage(de), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Einstellungen"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("Datei"));
    EXPECT_EQ(sw.LoadLanguage(BuiltInLanguageInfo()), LanguageSwitch::Outcome::BuiltIn);
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("File"));
    // The folder is removed so that tests run later in this process find the settings path usable
    // again.
    QDir(fileName).removeRecursively();
}

// The settings dialog's language handlers in the form of the editions whose
// built-in entry has a name of its own that is stored when chosen, and whose
// language chooser adds the chosen file at once.
#include "shell_fakes.h"

#include "core/edition.h"
#include "shell/app_settings.h"
#include "shell/option_form.h"
#include "support/stored_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Builds the edition once, through a static initializer, as a copy of the multilingual one with
// its own settings application name and the three language options these tests use.
const Edition& variantEdition()
{
    static const Edition e = [] {
        Edition x = MultilingualEdition();
        x.settingsApplication = QStringLiteral("language_variant_test");
        // The trailing space is part of the name, and the test expects it to be stored and shown
        // exactly so.
        x.builtInLanguageName = QStringLiteral("Русский ");
        x.storeBuiltInLanguageName = true;
        x.chooseLanguageAdds = true;
        return x;
    }();
    return e;
}

class LanguageVariantTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Empties this edition's stored settings before and after each test, so a stored language or
    // added file from one test does not reach the next.
    static void clear()
    {
        auto s = StoredSettings(variantEdition());
        s->clear();
        s->sync();
    }
    // A fresh folder for the language files each test writes.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LanguageVariantTest, BuiltInEntryIsStoredByNameAndSelectedAgain)
{
    FakePrompter prompter;
    {
        TOptionForm form(variantEdition(), prompter);
        form.ShowLanguageList();
        ASSERT_FALSE(form.languageList().isEmpty());
        EXPECT_EQ(form.languageList()[0].Name, QStringLiteral("Русский "));
        EXPECT_TRUE(form.languageList()[0].BuiltIn);
        // Choosing entry 0, the built-in one, stores its name because storeBuiltInLanguageName is
        // set.
        form.LangComboBoxChange(0);
        EXPECT_EQ(StoredSettings(variantEdition())->value("SettingLanguage").toString(), QStringLiteral("Русский "));
    }
    // A second dialog, built after the first is destroyed, must read the stored name and select
    // the built-in entry again.
    TOptionForm again(variantEdition(), prompter);
    again.ShowLanguageList();
    EXPECT_EQ(again.findChild<QComboBox*>("LangComboBox")->currentIndex(), 0);
    EXPECT_TRUE(again.GetSelectedLanguage().BuiltIn);
}

TEST_F(LanguageVariantTest, ChoosingALanguageFileAddsItAtOnce)
{
    const QString good = dir.filePath("extra.ini");
    WriteFile(good, "[Main]\nName=Extra\n");
    const QString nameless = dir.filePath("nameless.ini");
    WriteFile(nameless, "[Main]\nName=\n");

    FakePrompter prompter;
    TOptionForm form(variantEdition(), prompter);
    form.ShowLanguageList();
    auto* add = form.findChild<QPushButton*>("Button5");
    ASSERT_NE(add, nullptr);

    // The fake prompter returns the queued path as the chosen file; with chooseLanguageAdds set,
    // Button4Click adds it and stores its name as LANGUAGE_NAME_1 without going through Button5.
    prompter.files.push_back(good);
    form.Button4Click();
    EXPECT_EQ(StoredSettings(variantEdition())->value("LANGUAGE_NAME_1").toString(), "Extra");
    ASSERT_EQ(form.languageList().size(), 2);
    EXPECT_EQ(form.languageList()[1].FilePath, good);
    // The add button stays disabled because the chooser has already added the file.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());

    // A file without a name: reported, nothing added.
    prompter.files.push_back(nameless);
    // The empty Name= entry counts as a format error, reported once with the error icon.
    form.Button4Click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Error of file format");
    EXPECT_EQ(prompter.messages[0].icon, ShellPrompter::Icon::Error);
    EXPECT_EQ(form.languageList().size(), 2);
    EXPECT_FALSE(add->isEnabled());

    // Cancelled: nothing happens.
    form.Button4Click();
    // With no path queued, the prompter returns nothing, which counts as a cancel: the list, the
    // messages and the add button stay as they were.
    EXPECT_EQ(form.languageList().size(), 2);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(add->isEnabled());
}

#pragma once
// The program's own messages and captions: the texts a program shows that
// have no slot in its language table (the port messages, the splash window,
// the about box's title and small print, the Open dialog's title, the help
// and settings failures).
// They are fixed texts of an edition, in the edition's language, read from a
// table file the edition names (Edition::programTextResource) in the format
// of the built-in text tables (core/text_table.h); a language file does not
// change them. Texts holding "%s" are SafeFormat templates.

#include <QString>

struct Edition;

// Keys of the program's own texts.
namespace ProgramTextKey {
inline constexpr const char* PortNotSelected = "PORT_NOT_SELECTED";
inline constexpr const char* PortOpenFailed = "PORT_OPEN_FAILED"; // "%s" the port, "%s" the reason
inline constexpr const char* PortReasonNotFound = "PORT_REASON_NOT_FOUND";
inline constexpr const char* PortReasonPermission = "PORT_REASON_PERMISSION";
inline constexpr const char* PortReasonAlreadyOpen = "PORT_REASON_ALREADY_OPEN";
inline constexpr const char* PortReasonLineSettings = "PORT_REASON_LINE_SETTINGS";
inline constexpr const char* PortReasonNotAvailable = "PORT_REASON_NOT_AVAILABLE";
inline constexpr const char* PortReasonOther = "PORT_REASON_OTHER";
inline constexpr const char* PortReasonNoName = "PORT_REASON_NO_NAME";
inline constexpr const char* SentenceRefused = "SENTENCE_REFUSED"; // "%s" the setting's name
inline constexpr const char* AboutCaption = "ABOUT_CAPTION";
inline constexpr const char* AboutRights = "ABOUT_RIGHTS";
inline constexpr const char* SplashSubtitle = "SPLASH_SUBTITLE";
inline constexpr const char* SplashLoading = "SPLASH_LOADING";
inline constexpr const char* HelpNotOpened = "HELP_NOT_OPENED";   // "%s" the file
inline constexpr const char* HelpNotNamed = "HELP_NOT_NAMED";     // "%s" the setting, "%s" the settings file
inline constexpr const char* HelpNotFound = "HELP_NOT_FOUND";     // file, where looked for, setting, settings file
inline constexpr const char* SettingsNotSaved = "SETTINGS_NOT_SAVED"; // "%s" the settings file, "%s" the reason
inline constexpr const char* SettingsLockHeld = "SETTINGS_LOCK_HELD"; // the reason: "%s" the lock file
inline constexpr const char* CodeCommand = "CODE_COMMAND"; // the access-code command's menu item
inline constexpr const char* OpenProjectCaption = "OPEN_PROJECT_CAPTION"; // the Open command's file dialog
} // namespace ProgramTextKey

// The built-in English table (the multilingual program's).
QString EnglishProgramTextResource();

// The edition's text of `key`; a key its table lacks gives the English text.
QString ProgramText(const Edition& edition, const char* key);
// The English text of `key`; empty for an unknown key.
QString ProgramText(const char* key);

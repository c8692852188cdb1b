#pragma once
// Settings of the series editions outside the project. They live where the
// multilingual edition keeps its own (shell/app_settings.h: QSettings, user
// scope, the edition's organisation and application), under the edition's
// key, with the same value names:
//
//   FileCount, File1 .. File16  recent files, newest first
//   WorkPath                    initial folder of the file dialogs
//   BaseHelpFile                replaces the application's help file
//   SettingLanguage             name of the selected language entry
//   the settings dialog's port, language and device-entry values
//
// LoadRegistrySettings and SaveRegistrySettings of shell/app_settings.h serve
// the series unchanged. What the series does differently is here: the key
// path, the built-in language entry "Русский " and how its choice is stored,
// the order of the port list, and the character test of the object-number
// edits. The series writes no exported text table.

#include "core/text_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct Edition;

// The registry key path of an edition: "Software\" + organisation + "\" +
// application ("Software\KELMARONT\qxpro5_10" for the 7.2x edition).
QString SeriesRegistryKeyPath(const Edition& edition);
// Sets the settings location from a key path of that form. Returns false,
// changing nothing, for a path that is not "Software\<organisation>\<name>".
bool ApplySeriesRegistryKeyPath(Edition& edition, const QString& keyPath);

// Name of the built-in language entry (entry 0 of the language list).
inline constexpr char kSeriesBuiltInLanguageName[] = "Русский ";
// Sets the settings-dialog part of a series edition descriptor: the built-in
// entry "Русский ", stored by its name when chosen, and a language chooser
// that adds the chosen file at once.
void ApplySeriesSettingsDialog(Edition& edition);
// The built-in language: built-in Russian texts, no file, suffix "_".
TLanguageInfo SeriesBuiltInLanguageInfo();

// The SettingLanguage value a choice in the language list stores: the
// chosen entry's name, the built-in entry's name included. An index outside
// the list stores the built-in entry's name.
QString SeriesSettingLanguageValue(const QList<TLanguageInfo>& languages, int index);
// The entry the language list selects for a stored SettingLanguage value:
// the last entry of that name, else entry 0.
int SelectedLanguageIndex(const QList<TLanguageInfo>& languages, const QString& stored);

// The series port list: the open port first (when there is one), then the
// other ports present in ascending order, each once.
QStringList SeriesComPortList(const QString& openPort, const QStringList& presentPorts);

// True when `c` occurs nowhere in `text` (exact byte compare).
bool CharNotInStr(char c, const QByteArray& text);

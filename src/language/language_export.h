#pragma once
// Export of the text table to the settings, group "Language" under the
// edition's settings path (values are kept for other programs; nothing here
// reads them back):
//  - with the built-in language in force: "1Main_LanguagName" (the language's
//    name) and "2Lang_" + key for every key before the modem-dialog texts,
//    except TREEOUTPUT and REP_CAPTGSMMEN (454 values);
//  - always: the 46 modem-dialog texts, named by their key without the
//    leading "F_"; the keyless slot among them is "PLQMessSMSPhNumEmp".
// The settings file is written as a whole or not at all (core/settings_file.h);
// a failed write never stops a switch: it is returned for the caller to report.

#include "core/text_table.h"

#include <QList>
#include <QPair>
#include <QString>

struct Edition;

struct LanguageExportValue {
    QString name;
    int slot = -1;
};

// The value names and the slots they come from.
QList<LanguageExportValue> LanguageTableExportValues(const TLanguageText& texts);
QList<LanguageExportValue> ModemDialogExportValues(const TLanguageText& texts);

// True when the settings file holds the export; false: the old file is kept
// and `errorText` (when given) says why, unless another program holds the
// file's lock (told by the window, once in a run: TakeUntoldSettingsLockText).
bool ExportLanguageToRegistry(const TLanguageInfo& current, const TLanguageText& texts, const Edition& edition,
                              QString* errorText = nullptr);

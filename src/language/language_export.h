#pragma once
// Export of the text table to the settings, group "Language" under the
// edition's settings path (values are kept for other programs; nothing here
// reads them back):
//  - with the built-in language in force: "1Main_LanguagName" (the language's
//    name) and "2Lang_" + key for every key before the modem-dialog texts,
//    except TREEOUTPUT and REP_CAPTGSMMEN (454 values);
//  - always: the 46 modem-dialog texts, named by their key without the
//    leading "F_"; the keyless slot among them is "PLQMessSMSPhNumEmp".
// A value the settings refuse is skipped; the export never stops a switch.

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

void ExportLanguageToRegistry(const TLanguageInfo& current, const TLanguageText& texts, const Edition& edition);

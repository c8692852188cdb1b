#pragma once
// The series text tables: 538 texts with built-in Russian texts in the
// 5.2x/6.2x/7.2x edition (517 in 5.03, 537 in 6.1x, 538 in 8.2x with a few
// other fixed texts) and the 105 menu texts (8.2x: slot 94 has neither key
// nor text). The data are table files compiled into this library; an edition
// descriptor names them, and the core text-table code (SetDefaultTexts,
// BuiltinTextTableOf, ...) reads them like any other edition's tables.
//
// Code of the series addresses the keyless (fixed) texts by the slot they
// have in the 5.2x/6.2x/7.2x table; SeriesTextSlot turns that slot into the
// slot of the edition in force.

#include "core/text_table.h"

#include <QString>
#include <QVector>

struct Edition;

enum class SeriesTextSet {
    Series72, // 5.2x/6.2x/7.2x: 538 texts
    Series503, // 5.03: 517 texts
    Series61, // 5.1x/6.1x/7.1x: 537 texts
    Series82, // 8.2x: 538 texts, other fixed texts, menu slot 94 empty
};

// Points the edition at the table files of `set` (and at the series
// programs' own texts) and sets its table sizes.
void UseSeriesTextTables(Edition& edition, SeriesTextSet set);

// Resource paths of the table files (for tests and tools).
QString SeriesTextTableResource(SeriesTextSet set);
QString SeriesMenuTableResource(SeriesTextSet set);
// The series programs' own texts (core/program_texts.h), alike in every edition.
QString SeriesProgramTextResource();
int SeriesTextTableSize(SeriesTextSet set);

// Slots of the 5.2x/6.2x/7.2x table that have no key: texts no language file
// can change.
namespace SeriesFixedSlot {
constexpr int ArmingReportCaption = 50;   // "Способ отправки отчета о постановке/снятии"
constexpr int ReportWay = 192;            // "Способ отправки"
constexpr int NeverSetFirst = 210;        // 210..213: never set, always empty
constexpr int NeverSetLast = 213;
constexpr int SmsCentreEmptyQuestion = 516;
constexpr int ArmingMethod = 521;         // group caption on the control-panel mode page
constexpr int ArmingInput1 = 522;         // first arming choice
constexpr int ArmingKey = 523;            // second arming choice
constexpr int SwitchOn = 524;             // 6.1x: caption of the Cyrillic switch
constexpr int AboutArming = 525;
constexpr int AboutArmDisarm = 526;
constexpr int AlarmPrefix = 527;
constexpr int DataPrefix = 528;
constexpr int SmsTextPrefix = 529;
constexpr int ClipPrefix = 530;
constexpr int AlarmWordLatin = 531;       // followed by the input number in SMS texts
constexpr int RestoreWordLatin = 532;
constexpr int AlarmWordCyrillic = 533;
constexpr int RestoreWordCyrillic = 534;
constexpr int ArmingConfirmation = 535;
} // namespace SeriesFixedSlot

// The 22 keyless slots of the 5.2x/6.2x/7.2x table, ascending.
const QVector<int>& SeriesFixedSlots();

// The slot that `referenceSlot` of the 5.2x/6.2x/7.2x table has in the
// edition's table; -1 when the edition has no such text. An edition whose
// table is not a series table gets -1 for every slot.
int SeriesTextSlot(const Edition& edition, int referenceSlot);
// The text of `referenceSlot` in the edition's table; empty when it lacks it.
QString SeriesText(const TLanguageText& texts, const Edition& edition, int referenceSlot);

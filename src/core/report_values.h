#pragma once
// Values of the printed device profile: the variables of the base report,
// its two row sources (inputs, phone entries 1..9) and the input-report
// variables. Pure functions of the record, the print information and the
// text table; the layout and painting live with the editors.

#include "core/project_info.h"
#include "core/text_table.h"

#include <QString>

struct Edition;

struct ReportContext {
    const TProjectInfo* info = nullptr;
    const TDopPrintInfo* printInfo = nullptr;
    const TLanguageText* texts = nullptr;
    const Edition* edition = nullptr;
    QString deviceName; // third string of the selected device entry; may be empty
    int inputRow = 0;   // current row of the inputs source (0-based)
    int phoneRow = 0;   // current row of the phone source (0-based)
};

// Rows of the base report's sources.
int BaseReportInputRows(const Edition& edition); // one per input
inline constexpr int kBaseReportPhoneRows = 9;   // phone entries 1..9

// PHSTATUS text of a use mask (CLIP 1, SMS 2, ALARM 4); `freeText` for 0
// and for masks of 8 or more.
QString PhoneStatusText(int mask, const QString& freeText);

// Value of a base-report variable (name compared after upper-casing);
// an unknown name gives the empty text.
QString BaseReportValue(const QString& name, const ReportContext& ctx);

// Value of a variable of input report n (1..9; name compared exactly).
// Unknown names and n outside 1..9 give a single blank; values that read an
// input the edition does not have are blank too.
QString InputReportValue(int n, const QString& name, const ReportContext& ctx);

// "5,5 second" style: a time in half seconds as seconds with its half.
QString HalfSecondsText(int halfSeconds);

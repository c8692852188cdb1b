#pragma once
// Summary sheets of the two tests (periodic test report and GSM net monitor
// test) and the texts and rows they share with the Info sheet: the period
// text, the phone, level and state texts, the three-column report rows of the
// GSM sheet and the CLIP row texts. Built without widgets from the record;
// the sheets also apply their repairs to the record they are given (an
// all-zero period becomes ten minutes, references to empty phone-book entries
// become 0). They never set the modified flag.
//
// The four-column rows of the periodic sheet are those of summary_rows.h.

#include "core/project_info.h"
#include "pages/summary_rows.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageText;

// Text of a day count 1..30 ("1 Day " .. "30 Days(4 Weeks 2 Days)"); "0 Day"
// for any other count.
QString DaysToText(const TLanguageText& texts, int days);
// Text of an hour count 0..23; empty for any other count.
QString HoursToText(const TLanguageText& texts, int hours);
// The period of the periodic test from days, hours and tens of minutes. An
// all-zero period reads "10 Minut" and sets `tenMinutes` to 1.
QString PeriodText(const TLanguageText& texts, quint8 days, quint8 hours, quint8& tenMinutes);

// Number of the entry a reference names, or the "Not Present" text for 0, an
// empty entry or a reference outside the book (escaped for markup).
QString PhoneTextOrNotPresent(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                              PhoneRef ref);
// "Level 1".."Level 4"; any other level reads "Level 1".
QString GsmLevelText(const TLanguageText& texts, int level);
// "Turning on" / "Turning off".
QString TestStateText(const TLanguageText& texts, bool on);

// The texts of the CLIP rows ("Event =", "Restore =", ...) by how many of the
// four references are set; empty when none is. `singleLeadingBlank` puts a
// blank before a lone "Event=" (the periodic sheet).
QStringList ClipRowTexts(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                         const ClipSettings& clip, bool singleLeadingBlank);

// Rows of the three-column report table (report number, type, phone).
enum class ThreeColumnKind { Data, Clip, Sms };
// One row. `rowsInBlock` tells DATA's rows of two from its rows of three;
// `notPresent` picks the variant of a row that names no phone (single rows of
// DATA and SMS, the first row of CLIP).
QString ThreeColumnReportRow(ThreeColumnKind kind, ReportRowShape shape, int rowsInBlock, bool notPresent,
                             const QString& caption, int number, const QString& text);
// The rows of a DATA or SMS block from its three (repaired) references.
QStringList ThreeColumnPhoneRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                 ThreeColumnKind kind, int number, const std::array<PhoneRef, 3>& refs);
// The rows of a CLIP block from its (repaired) settings.
QStringList ThreeColumnClipRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                int number, const ClipSettings& clip);
// The rows of a CLIP block in the four-column table of the periodic sheet.
QStringList FourColumnClipRows(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                               int number, const ClipSettings& clip);

// The test block sheet (both tests); repairs the all-zero period only.
QStringList ShowTestBlockSummary(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// A TestInformation sheet and the state of its TestCheck box.
struct TestInformationSheet {
    QStringList lines;
    QString testCheckCaption;
    bool testCheckChecked = false;
    bool testCheckSet = false; // false: the box keeps its state
    bool operator==(const TestInformationSheet&) const = default;
};
// The GSM monitor sheet; lines only when `index2` is 1.
TestInformationSheet ShowGsmMonitorSummary(TProjectInfo& record, const TLanguageText& texts,
                                           const Edition& edition, int index2);
// The periodic test sheet; lines only when `index2` is 2.
TestInformationSheet ShowPeriodicTestSummary(TProjectInfo& record, const TLanguageText& texts,
                                             const Edition& edition, int index2);

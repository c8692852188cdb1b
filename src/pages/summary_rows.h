#pragma once
// Shared builders of summary markup rows. The input summary, the Info sheet
// and the test sheets write the same tables; each builder returns finished
// markup lines (QStringList) or one line and takes the caption texts it needs
// from the text table, so every sheet renders a table the same way.
//
// Conventions:
// - user texts (SMS texts, phone numbers, Contact ID characters) are escaped
//   here with EscapeMarkup: a "/" shows as typed;
// - 8-bit device texts are converted for display with DeviceTextForDisplay;
// - repairs of phone references are separate functions (Repair...): a sheet
//   calls them on the record before it builds the rows.
//
// Report table (four columns: number, type, phone, mode):
//   ReportTableHeaderLines(texts)         the two lines that open the table
//   PhoneReportRows(...)                   rows of a DATA, ALARM or SMS kind
//   ClipReportRows(...)                    rows of a CLIP kind
//   ReportTableClosingLine()               the line that closes the table
//   ReportRowLine(shape, ...)              one row, for sheets with other texts
// Contact ID table: ContactIdTableLines(texts, code) (without its caption line).
// SMS text table:   SmsTextTableLines(texts, event, restore) (with its caption).

#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct Edition;
class TLanguageText;

// "12,5" for a byte of half seconds 25: whole seconds, a comma, 5 or 0.
QString HalfSecondText(quint8 halfSeconds);

// An 8-bit text of the record (device code page) as a person reads it.
QString DeviceTextForDisplay(const QByteArray& bytes, const Edition& edition);

// A phone number of the book as a sheet shows it (escaped).
QString PhoneNumberMarkup(const TProjectInfo& record, const Edition& edition, PhoneRef ref);

enum class ReportRowShape { Single, First, Middle, Last };

// One row of the four-column report table. `caption` is T(RER_REPVAL1),
// `number` the report number, `kind` "DATA", "CLIP", "ALARM" or "SMS",
// `phoneText` the (already escaped) phone cell. Middle and last rows carry no
// number and no kind.
QString ReportRowLine(ReportRowShape shape, const QString& caption, int number, const QString& kind,
                      const QString& phoneText);

// The rows of one kind with three phone cells: no phone gives one single row
// with `notPresent`, one phone a single row, two a first and a last row, three
// a first, a middle and a last row. Zero references are skipped.
QStringList PhoneReportRows(const TProjectInfo& record, const Edition& edition, const QString& caption,
                            int number, const QString& kind, const std::array<PhoneRef, 3>& refs,
                            const QString& notPresent);

// The rows of a CLIP kind. With no reference set the sheet shows one row of
// `emptyShape` with `notPresent` (the input summary: single; the Info sheet:
// first). A missing first event phone while other phones are set shows as an
// "Event =" row with `notPresent`.
QStringList ClipReportRows(const TProjectInfo& record, const Edition& edition, const QString& caption,
                           int number, const ClipSettings& clip, const QString& notPresent,
                           ReportRowShape emptyShape = ReportRowShape::Single);

QStringList ReportTableHeaderLines(const TLanguageText& texts);
QString ReportTableClosingLine();

// Repairs before the rows: a reference to an empty (or out-of-book) entry
// becomes 0.
void RepairPhoneRefs(std::array<PhoneRef, 3>& refs, const TProjectInfo& record, const Edition& edition);
// CLIP: Ev1Phone to an empty entry becomes 0; Res1Phone when Res1On is off or
// its entry is empty; with Clip2On the same for Ev2Phone/Res2Phone/Res2On,
// without it Ev2Phone, Res2Phone and Res2On become 0.
void RepairClipRefs(ClipSettings& clip, const TProjectInfo& record, const Edition& edition);

// Lines of the Contact ID table after its caption (header, four values, end).
QStringList ContactIdTableLines(const TLanguageText& texts, const ContactIdCode& code, const Edition& edition);

// Caption and lines of the SMS text table (event and restore message).
// Without `restoreColumn` the restore caption is left out of the header (the
// test sheets: their second column stays blank; pass an empty restoreText).
QStringList SmsTextTableLines(const TLanguageText& texts, const QByteArray& eventText,
                              const QByteArray& restoreText, const Edition& edition, bool restoreColumn = true);

// "  " + the timer caption used as a format, its "%s" replaced by the time.
QString TimerLine(const QString& captionTemplate, quint8 halfSeconds);

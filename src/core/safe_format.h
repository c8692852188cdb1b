#pragma once
// Fills the "%s" and "%d" placeholders of a text-table template in order.
// Templates come from language files (outside input), so they never reach
// printf-style formatting or QString::arg. The rules:
//   "%s", "%d" (either letter case)  the next argument, or nothing when the
//                                    arguments have run out
//   "%%"                             one "%"
//   any other "%" (also at the end)  kept as written, with what follows it
// Extra arguments are ignored. It never fails and never reads past the
// arguments.

#include <QString>
#include <QStringList>

QString SafeFormat(const QString& templ, const QStringList& args);

// Summary markup: a user's text shown in a markup line keeps its "/" as typed.
QString EscapeMarkup(const QString& text);

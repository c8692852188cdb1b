#pragma once
// Fills "%s" and "%d" placeholders of a text-table template in order. Templates
// come from language files (outside input): this never fails and never reads
// past the arguments.

#include <QString>
#include <QStringList>

QString SafeFormat(const QString& templ, const QStringList& args);

// Summary markup: a user's text shown in a markup line keeps its "/" as typed.
QString EscapeMarkup(const QString& text);

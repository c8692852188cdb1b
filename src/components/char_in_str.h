#pragma once
// Whether a character occurs in a string (the SMS text pages test typed
// characters against their table of allowed characters with it).

#include <QString>

inline bool CharInStr(QChar c, const QString& s)
{
    return s.contains(c);
}

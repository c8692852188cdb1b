#pragma once
// Records and texts the page and summary tests start from: the multilingual
// edition's defaults with a chosen set of used phone-book entries.

#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"

#include <initializer_list>

inline const Edition& Ed()
{
    return MultilingualEdition();
}

// The built-in English text table, loaded once.
inline const TLanguageText& English()
{
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, MultilingualEdition());
        return x;
    }();
    return t;
}

// Factory defaults with the listed entries used; entry e holds prefix + e.
inline TProjectInfo RecordWithPhones(std::initializer_list<int> usedEntries, const QByteArray& prefix)
{
    TProjectInfo p;
    ResetProject(p, Ed());
    for (int e : usedEntries) {
        TPhoneInfo* ph = p.phoneEntry(e, Ed().phoneBookSize);
        ph->Empty = 0;
        ph->Number = prefix + QByteArray::number(e);
    }
    return p;
}

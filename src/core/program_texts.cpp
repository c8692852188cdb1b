/*
 * Looks up the program's own texts by key in built-in text tables. The edition's table is tried
 * first, then the English table.
 */
#include "core/program_texts.h"

#include "core/edition.h"
#include "core/text_table.h"

namespace {

// The text of `key` in a table file; null when the table lacks the key.
QString textOf(const QString& resource, const char* key)
{
    // The first entry with text and a matching key wins; entries without text are skipped.
    const BuiltinTextTable& table = BuiltinTexts(resource);
    const QString wanted = QString::fromLatin1(key);
    for (const BuiltinTextSlot& entry : table.entries)
        if (entry.hasText && entry.key == wanted)
            return entry.text;
    return QString();
}

} // namespace

QString EnglishProgramTextResource()
{
    return QStringLiteral(":/texts/english_program.tsv");
}

QString ProgramText(const char* key)
{
    return textOf(EnglishProgramTextResource(), key);
}

QString ProgramText(const Edition& edition, const char* key)
{
    if (!edition.programTextResource.isEmpty()) {
        const QString text = textOf(edition.programTextResource, key);
        // Only a null result falls back to English; an empty text that is found is returned as is.
        if (!text.isNull())
            return text;
    }
    return ProgramText(key);
}

/*
 * Drops, in place, each memo line's characters that the code page cannot store, then cuts the
 * joined text to the limit.
 */
#include "series/series_sms_text.h"

#include "core/code_page.h"
#include "editors/output_editors.h"

QString KeepAnySmsText(QStringList& lines, int limit, const QByteArray& codePage)
{
    for (QString& line : lines)
        line = DropUnstorableCharacters(line, codePage);
    return CutSmsText(lines, limit);
}

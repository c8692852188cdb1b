#include "series/series_sms_text.h"

#include "core/code_page.h"
#include "editors/output_editors.h"

QString DropUnstorableCharacters(const QString& text, const QByteArray& codePage)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is a surrogate pair: it is one
        // character, and no 8-bit code page has it.
        if (text[i].isSurrogate())
            continue;
        bool ok = true;
        EncodeCodePage(QString(text[i]), codePage, &ok);
        if (ok)
            kept += text[i];
    }
    return kept;
}

QString KeepAnySmsText(QStringList& lines, int limit, const QByteArray& codePage)
{
    for (QString& line : lines)
        line = DropUnstorableCharacters(line, codePage);
    return CutSmsText(lines, limit);
}

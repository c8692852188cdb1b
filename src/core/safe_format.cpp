#include "core/safe_format.h"

QString SafeFormat(const QString& templ, const QStringList& args)
{
    // Placeholder implementation; the text-table work replaces it.
    QString out;
    int next = 0;
    for (int i = 0; i < templ.size(); ++i) {
        if (templ[i] == u'%' && i + 1 < templ.size() && (templ[i + 1] == u's' || templ[i + 1] == u'd')) {
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
        } else {
            out += templ[i];
        }
    }
    return out;
}

QString EscapeMarkup(const QString& text)
{
    QString out = text;
    out.replace(u'/', QStringLiteral("//"));
    return out;
}

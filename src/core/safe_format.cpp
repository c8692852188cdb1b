/*
 * Fills text templates from an argument list and doubles slashes for markup.
 */
#include "core/safe_format.h"

QString SafeFormat(const QString& templ, const QStringList& args)
{
    QString out;
    out.reserve(templ.size());
    qsizetype next = 0;
    const qsizetype n = templ.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = templ[i];
        // A lone trailing '%' is copied as text.
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar spec = templ[i + 1];
        if (spec == u'%') {
            out += u'%';
            ++i;
        } else if (spec == u's' || spec == u'S' || spec == u'd' || spec == u'D') {
            // Each placeholder takes the next argument in order, and placeholders past the list
            // print nothing. For example, "%d of %s" with {"3"} gives "3 of ".
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
        } else {
            out += c; // not a placeholder: the "%" stays, the rest follows as text
        }
    }
    return out;
}

QString EscapeMarkup(const QString& text)
{
    QString out = text;
    // "a/b" becomes "a//b".
    out.replace(u'/', QStringLiteral("//"));
    return out;
}

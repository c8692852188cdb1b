/*
 * Reads an INI-style language file into sections of key/value strings, matching section and key
 * names case-insensitively after trimming spaces and tabs. The bytes are decoded as UTF-8 when
 * they start with a UTF-8 byte-order mark, and otherwise in the given code page. parse keeps the
 * first value of each key and strips matching outer quotes. UnescapeLanguageText then turns a
 * stored value into display text.
 */
#include "language/language_file.h"

#include "core/code_page.h"

#include <QFile>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString fold(const QString& name) { return trimBlanks(name).toLower(); }

} // namespace

LanguageIniFile LanguageIniFile::fromBytes(const QByteArray& bytes, const QByteArray& codePage)
{
    LanguageIniFile f;
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(bom))
        f.parse(QString::fromUtf8(bytes.mid(bom.size())));
    else
        f.parse(DecodeCodePage(bytes, codePage));
    return f;
}

bool LanguageIniFile::readBytes(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte past the limit catches a file that grew after the size check.
    if (file.size() > MaxFileSize)
        return false;
    QByteArray read = file.read(MaxFileSize + 1);
    if (read.size() > MaxFileSize || file.error() != QFileDevice::NoError)
        return false;
    bytes = read;
    return true;
}

bool LanguageIniFile::load(const QString& path, const QByteArray& codePage)
{
    // Sections are cleared first, so a failed read leaves an empty file rather than old contents.
    m_sections.clear();
    QByteArray bytes;
    if (!readBytes(path, bytes))
        return false;
    *this = fromBytes(bytes, codePage);
    return true;
}

void LanguageIniFile::parse(const QString& text)
{
    QHash<QString, QString>* current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QString line = trimBlanks(text.mid(pos, end - pos));
        // A CR-LF pair ends the line at CR and then yields an empty line, which is skipped.
        pos = end + 1;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without ']' sets no section, so keys are ignored until the next valid
            // header. A repeated header reopens the same section.
            current = close < 0 ? nullptr : &m_sections[fold(line.mid(1, close - 1))];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || !current)
            continue;
        const QString key = fold(line.left(eq));
        // Only the first value of a key is kept, even across repeated sections.
        if (key.isEmpty() || current->contains(key))
            continue;
        QString value = trimBlanks(line.mid(eq + 1));
        // Matching outer quotes are removed: 'abc' gives abc, while a lone quote character is
        // kept.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        current->insert(key, value);
    }
}

QString LanguageIniFile::value(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.constEnd())
        return QString();
    return s->value(fold(key));
}

bool LanguageIniFile::contains(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(fold(section));
    return s != m_sections.constEnd() && s->contains(fold(key));
}

QString UnescapeLanguageText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        // A bare '#' is dropped, and "/#" or "//" yields a literal '#' or '/'.
        if (c == u'#')
            continue;
        // A trailing '/' with nothing after it is kept as it is.
        if (c != u'/' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = value[i + 1];
        if (next == u'#' || next == u'/') {
            out += next;
        } else if (next == u'A' || next == u'a') {
            out += u'\n';
            out += u'\r';
        } else {
            out += c;
            out += next;
        }
        ++i;
    }
    return out;
}

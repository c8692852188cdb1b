/*
 * Parses the built-in text tables compiled into the program, keeps each parsed table for the rest
 * of the run, and gives language text tables their keys and default texts. A table has one line
 * per slot: either the slot number alone, or number, key and text separated by tabs, with escapes.
 * Empty lines and "#" lines are skipped. BuiltinTexts parses each resource once under a mutex and
 * caches it. ensureKeys and setDefaults bring a TextTable to the built-in keys, or only to the
 * edition's size when the built-in table failed to parse.
 */
#include "core/text_table.h"

#include "core/edition.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <QtDebug>

#include <map>
#include <memory>

// Runs on each cache miss in BuiltinTexts, before the resource is looked up.
static void initTextResources()
{
    // The table files are compiled into this static library; make sure the
    // linker keeps them and Qt knows them.
    Q_INIT_RESOURCE(core_texts);
}

int TextTable::slotOf(const QString& key) const
{
    // The exact key is tried first, then the key without surrounding spaces; -1 when neither
    // matches. E.g. " Save " finds the slot whose key is "Save".
    const auto it = m_slotOfKey.constFind(key);
    if (it != m_slotOfKey.constEnd())
        return it.value();
    return m_slotOfTrimmedKey.value(key.trimmed(), -1);
}

void TextTable::setKeys(const QStringList& keys)
{
    // Resizing keeps the texts of slots that remain. Empty keys get no lookup, and a duplicate key
    // maps to its first slot in both maps.
    m_keys = QVector<QString>(keys.begin(), keys.end());
    m_texts.resize(m_keys.size());
    m_slotOfKey.clear();
    m_slotOfTrimmedKey.clear();
    for (int i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].isEmpty())
            continue;
        if (!m_slotOfKey.contains(m_keys[i]))
            m_slotOfKey.insert(m_keys[i], i);
        const QString trimmed = m_keys[i].trimmed();
        if (!m_slotOfTrimmedKey.contains(trimmed))
            m_slotOfTrimmedKey.insert(trimmed, i);
    }
}

void TextTable::clearTexts()
{
    for (QString& s : m_texts)
        s.clear();
}

TLanguageInfo BuiltInLanguageInfo()
{
    TLanguageInfo info;
    info.Name = QStringLiteral("English (Default)");
    info.BuiltIn = true;
    info.Suffix = QStringLiteral("_");
    return info;
}

TLanguageInfo BuiltInLanguageInfo(const Edition& edition)
{
    TLanguageInfo info = BuiltInLanguageInfo();
    if (!edition.builtInLanguageName.isEmpty())
        info.Name = edition.builtInLanguageName;
    return info;
}

QStringList BuiltinTextTable::keys() const
{
    QStringList out;
    out.reserve(entries.size());
    for (const BuiltinTextSlot& s : entries)
        out << s.key;
    return out;
}

namespace {

// A field of a table line, UTF-8, its escapes resolved.
bool unescapeField(QByteArrayView field, QString& out)
{
    if (!field.contains('\\')) {
        out = QString::fromUtf8(field);
        return true;
    }
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (i + 1 >= field.size())
            return false;
        const char e = field[++i];
        if (e == 'r')
            plain += '\r';
        else if (e == 'n')
            plain += '\n';
        else if (e == 't')
            plain += '\t';
        else if (e == '\\')
            plain += '\\';
        else
            return false;
    }
    out = QString::fromUtf8(plain);
    return true;
}

BuiltinTextTable failed(const QString& why)
{
    BuiltinTextTable t;
    t.error = why;
    return t;
}

} // namespace

BuiltinTextTable ParseBuiltinTextTable(const QByteArray& data)
{
    BuiltinTextTable table;
    table.entries.reserve(data.count('\n') + 1);
    int lineNo = 0;
    // Using "<=" reads a last line that has no line break. Data ending in "\n" yields one more,
    // empty line, which is skipped.
    for (qsizetype from = 0; from <= data.size();) {
        qsizetype to = data.indexOf('\n', from);
        if (to < 0)
            to = data.size();
        QByteArrayView line(data.constData() + from, to - from);
        from = to + 1;
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QByteArrayView fields[3];
        int count = 0;
        // Every field is counted but only the first three are kept, so a line with four fields
        // counts 4 and is refused below.
        for (qsizetype at = 0;;) {
            const qsizetype tab = line.indexOf('\t', at);
            const QByteArrayView field = line.sliced(at, (tab < 0 ? line.size() : tab) - at);
            if (count < 3)
                fields[count] = field;
            ++count;
            if (tab < 0)
                break;
            at = tab + 1;
        }
        bool ok = false;
        const int slot = fields[0].toInt(&ok);
        // Slots must run 0, 1, 2 and so on without a gap: each slot must equal the number of
        // entries read so far. A first field that is no number fails as well.
        if (!ok || slot != table.size())
            return failed(QStringLiteral("line %1: slot %2 out of order")
                              .arg(lineNo)
                              .arg(QString::fromUtf8(fields[0])));
        BuiltinTextSlot entry;
        // A line with one field makes a slot without text (hasText false), which setDefaults
        // leaves as it is.
        if (count == 3) {
            if (!unescapeField(fields[1], entry.key) || !unescapeField(fields[2], entry.text))
                return failed(QStringLiteral("line %1: bad escape").arg(lineNo));
            entry.hasText = true;
        } else if (count != 1) {
            return failed(QStringLiteral("line %1: expected 1 or 3 fields").arg(lineNo));
        }
        table.entries.append(std::move(entry));
    }
    return table;
}

const BuiltinTextTable& BuiltinTexts(const QString& resource)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<BuiltinTextTable>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(resource);
    // A failed table is cached too, so its warning is logged once per resource.
    if (it != cache.end())
        return *it->second;
    initTextResources();
    auto table = std::make_unique<BuiltinTextTable>();
    // a table stored plain in the program is read where it lies
    const QResource stored(resource);
    // An uncompressed resource is parsed in place through fromRawData, without a copy. A
    // compressed one is read through QFile, which gives its uncompressed bytes.
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression && stored.data()) {
        *table = ParseBuiltinTextTable(QByteArray::fromRawData(reinterpret_cast<const char*>(stored.data()),
                                                               qsizetype(stored.size())));
    } else {
        QFile f(resource);
        if (!f.open(QIODevice::ReadOnly))
            table->error = QStringLiteral("cannot open %1").arg(resource);
        else
            *table = ParseBuiltinTextTable(f.readAll());
    }
    if (!table->error.isEmpty())
        qWarning("Built-in text table %s: %s", qPrintable(resource), qPrintable(table->error));
    // The unique_ptr keeps each table at one address while the map grows, so references returned
    // earlier stay valid.
    return *cache.emplace(resource, std::move(table)).first->second;
}

const BuiltinTextTable& BuiltinTextTableOf(const Edition& edition)
{
    return BuiltinTexts(edition.textTableResource);
}

const BuiltinTextTable& BuiltinMenuTableOf(const Edition& edition)
{
    return BuiltinTexts(edition.menuTableResource);
}

namespace {

void ensureKeys(TextTable& table, const BuiltinTextTable& builtin, int editionSize)
{
    // Without a valid built-in table only the size is enforced: a table of another size is
    // replaced by a new TextTable of the edition's size.
    if (!builtin.isValid()) {
        if (table.size() != editionSize)
            table = TextTable(editionSize);
        return;
    }
    // Keys are set only when they differ, as setKeys rebuilds both lookup maps.
    if (table.size() != builtin.size() || table.keys() != builtin.keys())
        table.setKeys(builtin.keys());
}

void setDefaults(TextTable& table, const BuiltinTextTable& builtin, int editionSize)
{
    ensureKeys(table, builtin, editionSize);
    // Only slots that have text overwrite the table, so the texts of text-less slots are kept.
    for (int i = 0; i < builtin.size(); ++i)
        if (builtin.entries[i].hasText)
            table.set(i, builtin.entries[i].text);
}

} // namespace

void SetDefaultTexts(TLanguageText& texts, const Edition& edition)
{
    setDefaults(texts, BuiltinTextTableOf(edition), edition.textTableSize);
}

void SetDefaultMenuTexts(TLanguageMenu& menu, const Edition& edition)
{
    setDefaults(menu, BuiltinMenuTableOf(edition), edition.menuTableSize);
}

void EnsureTextKeys(TLanguageText& texts, const Edition& edition)
{
    ensureKeys(texts, BuiltinTextTableOf(edition), edition.textTableSize);
}

void EnsureMenuKeys(TLanguageMenu& menu, const Edition& edition)
{
    ensureKeys(menu, BuiltinMenuTableOf(edition), edition.menuTableSize);
}

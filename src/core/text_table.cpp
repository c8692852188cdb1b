#include "core/text_table.h"

#include "core/edition.h"

void TextTable::setKeys(const QStringList& keys)
{
    m_keys = QVector<QString>(keys.begin(), keys.end());
    m_texts.resize(m_keys.size());
    m_slotOfKey.clear();
    for (int i = 0; i < m_keys.size(); ++i)
        if (!m_keys[i].isEmpty() && !m_slotOfKey.contains(m_keys[i]))
            m_slotOfKey.insert(m_keys[i], i);
}

void TextTable::clearTexts()
{
    for (QString& s : m_texts)
        s.clear();
}

// Placeholder until the built-in tables land: sized, keyless, empty.
void SetDefaultTexts(TLanguageText& texts, const Edition& edition)
{
    texts = TLanguageText(edition.textTableSize);
}

void SetDefaultMenuTexts(TLanguageMenu& menu, const Edition& edition)
{
    menu = TLanguageMenu(edition.menuTableSize);
}

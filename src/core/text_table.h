#pragma once
// The two text tables every caption and message comes from: TLanguageText
// (506 slots in the multilingual edition) and TLanguageMenu (105 slots).
// Each slot has a key (a few have none); the built-in texts and keys are data
// of the edition, and a language file replaces the texts.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct Edition;

class TextTable {
public:
    TextTable() = default;
    explicit TextTable(int size) : m_texts(size), m_keys(size) {}

    int size() const { return int(m_texts.size()); }
    // Text of a slot; empty for a slot out of range.
    QString operator[](int slot) const { return slot >= 0 && slot < size() ? m_texts[slot] : QString(); }
    void set(int slot, const QString& text)
    {
        if (slot >= 0 && slot < size())
            m_texts[slot] = text;
    }
    // Key of a slot; empty for a keyless slot.
    QString key(int slot) const { return slot >= 0 && slot < size() ? m_keys[slot] : QString(); }
    // Slot of a key (exact spelling, trailing blanks included); -1 if none.
    int slotOf(const QString& key) const { return m_slotOfKey.value(key, -1); }
    // Text by key; empty for an unknown key.
    QString text(const QString& key) const { return (*this)[slotOf(key)]; }
    QString t(const char* key) const { return text(QString::fromLatin1(key)); }

    // Defines the slots and their keys (an empty key marks a keyless slot).
    void setKeys(const QStringList& keys);
    void clearTexts();

private:
    QVector<QString> m_texts;
    QVector<QString> m_keys;
    QHash<QString, int> m_slotOfKey;
};

class TLanguageText : public TextTable {
public:
    using TextTable::TextTable;
};

class TLanguageMenu : public TextTable {
public:
    using TextTable::TextTable;
};

// Fill the tables with the edition's keys and built-in texts.
void SetDefaultTexts(TLanguageText& texts, const Edition& edition);
void SetDefaultMenuTexts(TLanguageMenu& menu, const Edition& edition);

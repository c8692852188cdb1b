#pragma once
// The two text tables every caption and message comes from: TLanguageText
// (506 slots in the multilingual edition) and TLanguageMenu (105 slots).
// Each slot has a key (a few have none); the built-in texts and keys are data
// of the edition (a table file per edition, named by the edition's
// textTableResource and menuTableResource), and a language file replaces the
// texts.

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
    // Slot of a key; -1 if none. The exact spelling wins; a key given without
    // the trailing blank some menu keys carry ("LM_EDIT__" for "LM_EDIT__ ")
    // still finds its slot.
    int slotOf(const QString& key) const;
    // Text by key; empty for an unknown key.
    QString text(const QString& key) const { return (*this)[slotOf(key)]; }
    QString t(const char* key) const { return text(QString::fromLatin1(key)); }
    // Whether the slots and their keys are defined (SetDefaultTexts or setKeys ran).
    bool hasKeys() const { return !m_slotOfKey.isEmpty(); }

    // Defines the slots and their keys (an empty key marks a keyless slot).
    // Texts of slots that remain keep their value.
    void setKeys(const QStringList& keys);
    QStringList keys() const { return QStringList(m_keys.begin(), m_keys.end()); }
    void clearTexts();

    // Same slots, keys and texts.
    friend bool operator==(const TextTable& a, const TextTable& b)
    {
        return a.m_texts == b.m_texts && a.m_keys == b.m_keys;
    }

private:
    QVector<QString> m_texts;
    QVector<QString> m_keys;
    QHash<QString, int> m_slotOfKey;
    QHash<QString, int> m_slotOfTrimmedKey;
};

class TLanguageText : public TextTable {
public:
    using TextTable::TextTable;
};

class TLanguageMenu : public TextTable {
public:
    using TextTable::TextTable;
};

// One entry of the language list: the language in force or one offered by
// the settings dialog. Entry 0 is the built-in language.
struct TLanguageInfo {
    QString Name;
    QString FilePath;
    bool BuiltIn = false;
    QString Suffix;
    // The file as the language list read it to check its name: the start-up
    // switch takes these bytes instead of reading the file once more; a later
    // switch drops them and reads the file (empty: the file is read).
    QByteArray FileBytes;
};
// The built-in language: "English (Default)", no file, built-in flag set, suffix "_".
TLanguageInfo BuiltInLanguageInfo();
// The same under the edition's name for it (Edition::builtInLanguageName).
TLanguageInfo BuiltInLanguageInfo(const Edition& edition);

// One slot of a built-in table as the table file gives it.
struct BuiltinTextSlot {
    QString key;          // empty for a keyless slot
    QString text;         // built-in text
    bool hasText = false; // false: the slot is never set by the built-in texts
};

struct BuiltinTextTable {
    QVector<BuiltinTextSlot> entries; // indexed by slot
    QString error;                    // why the table file could not be read; empty when fine

    int size() const { return int(entries.size()); }
    bool isValid() const { return error.isEmpty() && !entries.isEmpty(); }
    QStringList keys() const;
};

// Parses a table file: UTF-8 lines "slot<TAB>key<TAB>text" in slot order,
// "slot" alone for a keyless slot without text; "#" lines are comments;
// escapes \r \n \t \\ in keys and texts. Never fails: a fault leaves `error`
// set and the table empty.
BuiltinTextTable ParseBuiltinTextTable(const QByteArray& data);
// The table file of a resource path, read once and kept. An unreadable
// resource gives an empty table with `error` set.
const BuiltinTextTable& BuiltinTexts(const QString& resource);
const BuiltinTextTable& BuiltinTextTableOf(const Edition& edition);
const BuiltinTextTable& BuiltinMenuTableOf(const Edition& edition);

// Define the table's slots and keys when needed and store every built-in
// text; slots without a built-in text are left alone.
void SetDefaultTexts(TLanguageText& texts, const Edition& edition);
void SetDefaultMenuTexts(TLanguageMenu& menu, const Edition& edition);
// Define the slots and keys without touching the texts of a table that
// already has them (readers that need keys before any text was set).
void EnsureTextKeys(TLanguageText& texts, const Edition& edition);
void EnsureMenuKeys(TLanguageMenu& menu, const Edition& edition);

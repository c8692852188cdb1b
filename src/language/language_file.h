#pragma once
// Language files: INI text with the sections [Main], [Language] and [Menu].
// Our own reader, so that nothing of the file is reinterpreted on the way
// (QSettings would split values at commas and decode escapes):
//  - section and key names match without regard to letter case and to blanks
//    around them (so a key asked for as "LM_EDIT__ " matches "LM_EDIT__");
//  - a value loses the blanks and tabs around it, then one pair of enclosing
//    quotes ("..." or '...');
//  - lines starting with ";" are comments; a line that is neither a section,
//    a comment nor "key=value" is skipped, and so are keys before the first
//    section and after a section line without its "]";
//  - the first of duplicate keys wins;
//  - bytes are decoded with the edition's code page; a file that starts with
//    a UTF-8 byte-order mark is read as UTF-8.
// Nothing in a file can make the reader fail: a file that cannot be read, or
// is larger than MaxFileSize, reads as empty.

#include <QByteArray>
#include <QHash>
#include <QString>

class LanguageIniFile {
public:
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

    LanguageIniFile() = default;
    static LanguageIniFile fromBytes(const QByteArray& bytes, const QByteArray& codePage);
    // The bytes of a language file; false (and no bytes) when it cannot be
    // read or is larger than MaxFileSize.
    static bool readBytes(const QString& path, QByteArray& bytes);
    // Reads the file; false (and an empty file) when it cannot be read.
    bool load(const QString& path, const QByteArray& codePage);

    // The value of a key; empty when the section or key is missing.
    QString value(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;

private:
    void parse(const QString& text);
    QHash<QString, QHash<QString, QString>> m_sections; // folded section -> folded key -> value
};

// Turns a value of the [Language] and [Menu] sections into its text, left to
// right: "#" gives nothing, "/#" gives "#", "//" gives "/", "/A" or "/a" gives
// a line feed followed by a carriage return, "/" before any other character
// and a "/" at the end stay as they are. Never fails.
QString UnescapeLanguageText(const QString& value);

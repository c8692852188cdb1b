#pragma once
// 8-bit code pages of device texts and language files. "windows-1252" and
// "windows-1251" are built in (bytes without a character of their own map
// to the control character of the same number, as Windows does); another
// name is tried with Qt's decoders and falls back to Latin-1.

#include <QByteArray>
#include <QString>

QString DecodeCodePage(const QByteArray& bytes, const QByteArray& codePage);
// Characters the code page lacks become '?' and clear *ok (when given).
QByteArray EncodeCodePage(const QString& text, const QByteArray& codePage, bool* ok = nullptr);

// Whether the code page has a byte of its own for `c` (half of a surrogate
// pair never has one).
bool CodePageHas(QChar c, const QByteArray& codePage);
// `text` without the characters the code page cannot store: what an edit of a
// stored text keeps of what is typed, pasted or dropped into it, so that no
// character is ever stored as a substitute.
QString DropUnstorableCharacters(const QString& text, const QByteArray& codePage);

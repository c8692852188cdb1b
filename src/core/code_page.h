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

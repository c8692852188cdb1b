#pragma once
// Device texts at the display boundary. The record and the image keep texts
// as the device holds them (8-bit bytes); widgets show QStrings. The
// conversion uses the edition's code page (windows-1252 for the multilingual
// configurator, see core/code_page.h).

#include <QByteArray>
#include <QString>

struct Edition;

QString DecodeDeviceText(const QByteArray& bytes, const Edition& edition);
// Characters outside the code page become '?'.
QByteArray EncodeDeviceText(const QString& text, const Edition& edition);

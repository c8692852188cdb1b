/*
 * Converts device texts between bytes and strings, leaving the work to the code-page functions
 * with the edition's code page.
 */
#include "core/device_text.h"

#include "core/code_page.h"
#include "core/edition.h"

QString DecodeDeviceText(const QByteArray& bytes, const Edition& edition)
{
    return DecodeCodePage(bytes, edition.codePage);
}

QByteArray EncodeDeviceText(const QString& text, const Edition& edition)
{
    return EncodeCodePage(text, edition.codePage);
}

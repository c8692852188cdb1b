/*
 * Accepts Backspace, rejects keys outside upper-case hex, and clears the text before an accepted
 * key.
 */
#include "series/editions/fw82x/series82_keys.h"

bool Series82EcidKeyPress(QString& text, QChar key)
{
    if (key == QChar(8))
        return true;
    if (key.isNull() || !QLatin1String(kSeries82EcidCharacters).contains(key))
        return false;
    text.clear();
    return true;
}

/*
 * Derives the 6.1x exchange from the 5.03 profile, changing only the dump tag, the version slice
 * of the dump answer and the object-number test.
 */
#include "series/editions/fw61x/exchange_61x.h"

#include "series/editions/fw503/exchange_503.h"
#include "series/series_exchange.h"

ExchangeProfile Exchange61xProfile()
{
    ExchangeProfile p = Exchange503Profile();
    p.dumpTag = QByteArrayLiteral("DUMP004");
    p.readVersionFrom = 8; // characters 9..20
    p.readVersionCount = 12;
    p.objectNumberTest = true;
    p.objectNumber = &SeriesObjectNumber;
    return p;
}

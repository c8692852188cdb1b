#include "series/editions/fw503/exchange_503.h"

#include "series/series_exchange.h"

ExchangeProfile Exchange503Profile()
{
    ExchangeProfile p = SeriesExchangeProfile();
    p.dumpTag = QByteArrayLiteral("DUMP003");
    p.frameEndSection = 20;
    p.frameImageEnd = 845; // after the audio parameters
    // read
    p.readWaitAfterHashes = 2000;
    p.readProgressSpan = 0;
    p.readWaitAfterTagRequest = 50;
    p.readVersionFrom = 0;
    p.readVersionCount = 0; // the version text is the firmware version
    // write
    p.writeWaitForTag = 100;
    p.objectNumberTest = false;
    p.objectNumber = nullptr;
    p.echoOkPollCount = 0;
    return p;
}

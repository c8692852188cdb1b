#pragma once
// The series exchange: the profile of the reference edition (firmware
// 5.2x/6.2x/7.2x) for the exchange engine, and the object number its write
// sends for the object-number test.
//
// Against the multilingual exchange the series adds, on a write: the
// confirmation question instead of the access-code dialog (the credential is
// the work code last typed in the code dialog), the dump-tag and
// object-number tests before the link test, up to 20 one-second polls for
// the device's "OK" between the data block and the echo request, and up to 20
// one-second polls for "OK" after the write, which alone make it a success.
// On a read: 3000 ms for the image answer, 100 ms for the dump tag, and the
// dump answer behind its tag as the firmware version (characters 9 to 20 of
// an answer with another tag).

#include "core/edition.h"
#include "core/exchange_engine.h"
#include "core/project_info.h"

#include <QByteArray>

// The reference edition's exchange profile.
ExchangeProfile SeriesExchangeProfile();

// The exchange dialog's texts before a table is applied: the shared ones with
// the series built-in texts of the steps and messages in their place.
ExchangeTexts SeriesTransferTexts();

// Keypad nibble of an object-number character: as DtmfDigitToNibble, and
// with `digitSet` holding "E" and "F" also "E"/"e" 14 and "F"/"f" 15.
quint8 ObjectDigitToNibble(char c, const QByteArray& digitSet);
// The 4 object characters as 2 bytes, two characters a byte, the first in
// the high nibble.
QByteArray PackObjectNumber(const FixedChars<4>& object, const QByteArray& digitSet);
// The object number of the object-number test: the periodic test's Contact ID
// object, packed with the edition's digit set.
QByteArray SeriesObjectNumber(const TProjectInfo& record, const Edition& edition);

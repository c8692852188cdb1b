#pragma once
// The exchange of the firmware 5.03 edition: the series frame over a 900-byte
// image (image bytes up to 844, 848 characters in all), the read of the
// multilingual edition (2000 ms and 50 ms, the whole version text as the
// firmware version) and the series write without the object-number test and
// without the "OK" polls before the echo request.

#include "core/edition.h"

ExchangeProfile Exchange503Profile();

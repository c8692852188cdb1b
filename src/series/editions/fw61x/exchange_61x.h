#pragma once
// The exchange of the firmware 6.1x edition: the 5.03 frame over a 900-byte
// image (image bytes up to 844), the read with 2000 ms and 50 ms and
// characters 9 to 20 of the dump answer as the firmware version, and the
// series write with the object-number test but without the "OK" polls before
// the echo request.

#include "core/edition.h"

ExchangeProfile Exchange61xProfile();

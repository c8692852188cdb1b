#pragma once
// The edition descriptors of the firmware-series configurators. The
// 5.2x/6.2x/7.2x configurator is the reference; the others are told as its
// differences (src/series/editions).

#include "core/edition.h"

// Firmware 5.2x/6.2x/7.2x: the 950-byte image, five input records.
const Edition& Series72Edition();

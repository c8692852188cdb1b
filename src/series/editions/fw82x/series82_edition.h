#pragma once
// Firmware 8.2x (QXPro8_2x, firmware 8.20 to 8.29): the 7.2x configurator
// with a 512-byte image on the wire kept in 900-byte buffers and project
// files, a 15-entry phone book, 13-character SMS texts, DTMF report channels,
// the object digits E and F and a SIM PIN fixed by the device.
//
// The SIM PIN "2938" and the write without a credential are what the device
// of this series speaks; they are kept as the device needs them.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

const Edition& Series82Edition();

// The SIM PIN the 8.2x device uses; the PIN page always shows it.
inline constexpr char kSeries82SimPin[] = "2938";

// The reference defaults with a 15-entry book (entries "NAME1".."NAME15")
// and, for each output o, the control SMS o + "001", the query SMS o + "002"
// and the answers "OUT" + o + " ON" and "OUT" + o + " OFF".
void ResetSeries82Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts);

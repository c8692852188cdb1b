#pragma once
// Firmware 5.03: the series configurator with four inputs and no arming
// record, the multilingual-shaped input blocks of a 900-byte image, the
// periodic test with all 12 Contact ID characters and the five audio bytes
// of the audio dialog.

#include "core/edition.h"
#include "core/project_info.h"
#include "series/series_image_variant.h"

#include <QByteArray>

const Edition& Series503Edition();

// The reference defaults on the four-input record: every object number
// "0000"; inputs with signal type 1, times 11, 13, 15, empty SMS texts,
// Contact ID "000" zone "000" and zone types 3, 0, 2, 1; audio 1, 1, 5, 2
// and DATA protocol 1; SIM PIN "8157"; no CROW report channels. Input
// record 5 stays empty: there is no arming record.
void ResetSeries503Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts);

SeriesImageVariant Series503ImageVariant();

// The 900-byte image: four input blocks without arming-record values, the
// periodic test's whole Contact ID, byte 844 the DATA protocol as stored;
// neither section 31 nor arm words.
QByteArray EncodeSeries503Image(const TProjectInfo& record, const Edition& edition);
// Its inverse; the arming record, input 1's zone type and swinger count keep
// their values; the DATA protocol is read as it stands.
void DecodeSeries503Image(const QByteArray& image, TProjectInfo& record, const Edition& edition);

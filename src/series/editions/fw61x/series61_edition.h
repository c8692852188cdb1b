#pragma once
// Firmware 5.1x/6.1x/7.1x: the 7.2x configurator with a 900-byte image
// without arm and disarm words and the five audio bytes of the audio dialog.

#include "core/edition.h"
#include "core/project_info.h"
#include "series/series_image_variant.h"

#include <QByteArray>

const Edition& Series61Edition();

// The reference defaults with the audio dialog's values: TxPGA 1, RxPGA 1,
// cycle count 5, timeout 2, DATA protocol 1 (v.110).
void ResetSeries61Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts);

// The reference image without arm words and with the DATA protocol byte.
SeriesImageVariant Series61ImageVariant();

// The 7.2x image up to the audio section; byte 844 is the DATA protocol byte
// (AudioV110) as stored; no arm and disarm words.
QByteArray EncodeSeries61Image(const TProjectInfo& record, const Edition& edition);
// The 7.2x decoding of that image: the DATA protocol reads as 1 for any byte
// but 0; the arm and disarm words keep their values.
void DecodeSeries61Image(const QByteArray& image, TProjectInfo& record, const Edition& edition);

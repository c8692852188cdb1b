#pragma once
// The series image encoder: the configuration record as the 950-byte image
// the device holds. Pure: reads the record, returns a fresh image.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

// All edition.imageSize bytes; every byte the format does not name is 0, the
// codes area (section 15) included.
QByteArray EncodeSeries72Image(const TProjectInfo& record, const Edition& edition);

// What the sister editions with the same input blocks do differently.
struct SeriesImageVariant {
    // Section 20 carries the arm and disarm words.
    bool armWords = true;
    // Byte 3 of the audio section: the DATA protocol byte as the record holds
    // it (AudioV110), in place of the zones-not-ready and v.110 flags.
    bool audioProtocolByte = false;
};
QByteArray EncodeSeriesImage(const TProjectInfo& record, const Edition& edition, const SeriesImageVariant& variant);

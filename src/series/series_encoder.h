#pragma once
// The series image encoder: the configuration record as the 950-byte image
// the device holds. Pure: reads the record, returns a fresh image.

#include "core/edition.h"
#include "core/project_info.h"
#include "series/series_image_variant.h"

#include <QByteArray>

// All edition.imageSize bytes; every byte the format does not name is 0, the
// codes area (section 15) included.
QByteArray EncodeSeries72Image(const TProjectInfo& record, const Edition& edition);

// The image of a sister edition: the reference image with `variant`'s
// differences.
QByteArray EncodeSeriesImage(const TProjectInfo& record, const Edition& edition, const SeriesImageVariant& variant);

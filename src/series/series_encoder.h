#pragma once
// The series image encoder: the configuration record as the 950-byte image
// the device holds. Pure: reads the record, returns a fresh image.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

// All edition.imageSize bytes; every byte the format does not name is 0, the
// codes area (section 15) included.
QByteArray EncodeSeries72Image(const TProjectInfo& record, const Edition& edition);

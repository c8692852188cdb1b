#pragma once
// The series image decoder: the 950-byte image the device or a project file
// gave back into the configuration record. It is the encoder's inverse with
// a few repairs of its own: report channels are rebuilt from the phones found,
// phones move forward into empty first places, a few values are clamped or
// defaulted, the periodic test's Contact ID event is fixed, and the System
// output mode comes back from the working mode. Every byte pattern decodes;
// record fields the image does not carry keep their values.
//
// A phone reference outside the edition's phone book (a garbled image) is read
// as no phone, so the record never names an entry that does not exist. The
// power-supply phones are reduced modulo the book size + 1 as the device
// does.

#include "core/edition.h"
#include "core/project_info.h"
#include "series/series_image_variant.h"

#include <QByteArray>

#include <array>
#include <vector>

class TreeUpdates;

// The tree nodes a decode affects; the caller refreshes them (or refreshes
// every node state at once).
struct SeriesDecodeRefresh {
    // UpdateInputNodes(n, inputMasks[n - 1]) for inputs 1..4 (the arming
    // record's nodes are the caller's business).
    std::array<quint8, 4> inputMasks{};
    // UpdatePeriodicReportNodes().
    bool periodicReportNodes = true;
    // SetNodeDisabledByIndex(output, mode), in this order.
    struct OutputNode {
        int output = 0;
        int mode = 0;
        bool operator==(const OutputNode&) const = default;
    };
    std::vector<OutputNode> outputNodes;
};

// Decodes `image` (edition.imageSize bytes; a shorter one reads as padded
// with 0 bytes) into `record` and says which nodes to refresh.
SeriesDecodeRefresh DecodeSeries72ImageWithRefresh(const QByteArray& image, TProjectInfo& record,
                                                   const Edition& edition);
// The image of a sister edition: the reference decoding with `variant`'s
// differences. Record fields the variant's image does not carry (the arming
// record without arm words or an arming record, the zones-not-ready flag
// beside a protocol byte) keep their values.
SeriesDecodeRefresh DecodeSeriesImageWithRefresh(const QByteArray& image, TProjectInfo& record, const Edition& edition,
                                                 const SeriesImageVariant& variant);
// The same for the edition's codec, whose callers refresh the whole tree.
void DecodeSeries72Image(const QByteArray& image, TProjectInfo& record, const Edition& edition);

// Runs the refreshes on the tree; a null tree does nothing.
void ApplySeriesDecodeRefresh(const SeriesDecodeRefresh& refresh, TreeUpdates* tree);

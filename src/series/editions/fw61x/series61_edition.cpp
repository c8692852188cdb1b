/*
 * Defines the 6.1x edition as the reference 7.2x edition with its own ids, help files, 900-byte
 * image map, text tables and exchange, plus the audio dialog. The edition stores the codec and
 * reset function by address. The encoder and decoder pass the 6.1x image variant to the shared
 * series code, so that variant decides how this image differs from the reference one.
 */
#include "series/editions/fw61x/series61_edition.h"

#include "core/image_codec.h"
#include "series/editions/fw61x/exchange_61x.h"
#include "series/editions/fw61x/series61_image_map.h"
#include "series/series_decoder.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "series/series_record.h"
#include "series/series_texts.h"

namespace {

// A function-local static, built on the first call, so the address the edition keeps stays valid
// for the rest of the program.
const DeviceImageCodec& series61Codec()
{
    static const DeviceImageCodec codec{&EncodeSeries61Image, &DecodeSeries61Image};
    return codec;
}

Edition makeSeries61()
{
    // The reference edition with the 6.1x constants.
    Edition e = Series72Edition();
    e.id = QStringLiteral("6.1x");
    e.versionTag = QStringLiteral("6.1x");
    e.captionTag = QStringLiteral("  v6.1x");
    e.versionLabel = QStringLiteral("Version 6.1x.04");
    e.firmwareNote = {QStringLiteral("Для версий 3470 5.10-5.19, 6.10-6.19, 7.10-7.19")};
    e.helpContentsFile = QStringLiteral("pom510_06.chm");
    e.whatsNewFile = QStringLiteral("his510_06.chm");
    e.imageSize = kSeries61ImageSize;
    e.projectImageSize = kSeries61ImageSize;
    e.sections = Series61Sections();
    e.defaultSectionOffset = kSeries61DefaultSectionOffset;
    e.codec = &series61Codec();
    e.resetProject = &ResetSeries61Project;
    // Its own 537-slot table (no TREEAUDIO): the reference table's texts
    // would each sit one slot off from slot 16 on.
    UseSeriesTextTables(e, SeriesTextSet::Series61);
    e.exchange = Exchange61xProfile();
    // the audio settings are a dialog on the status bar's double click
    e.audioDialog = true;
    e.audioDataProtocol = true;
    return e;
}

} // namespace

const Edition& Series61Edition()
{
    static const Edition e = makeSeries61();
    return e;
}

// The series reset runs first, so these audio values replace whatever it set.
void ResetSeries61Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts)
{
    ResetSeriesProject(p, edition, texts);
    p.AudioTxPga = 1;
    p.AudioRxPga = 1;
    p.AudioCycles = 5;
    p.AudioTimeout = 2;
    p.AudioV110 = 1;          // DATA protocol
    p.AudioZonesNotReady = 0; // not in this record
}

// Two flags differ from a default variant: arm words off, and the audio protocol byte on.
SeriesImageVariant Series61ImageVariant()
{
    SeriesImageVariant v;
    v.armWords = false;
    v.audioProtocolByte = true;
    return v;
}

QByteArray EncodeSeries61Image(const TProjectInfo& record, const Edition& edition)
{
    return EncodeSeriesImage(record, edition, Series61ImageVariant());
}

void DecodeSeries61Image(const QByteArray& image, TProjectInfo& record, const Edition& edition)
{
    DecodeSeriesImageWithRefresh(image, record, edition, Series61ImageVariant());
}

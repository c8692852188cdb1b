#include "series/editions/fw503/series503_edition.h"

#include "core/image_codec.h"
#include "series/editions/fw503/exchange_503.h"
#include "series/editions/fw503/series503_image_map.h"
#include "series/series_decoder.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "series/series_record.h"
#include "series/series_texts.h"

namespace {

const DeviceImageCodec& series503Codec()
{
    static const DeviceImageCodec codec{&EncodeSeries503Image, &DecodeSeries503Image};
    return codec;
}

// Without an arming record input 1 arms and disarms the panel in
// control-panel mode: it stays on when its last report kind goes.
bool inputOnWithoutReports(const TProjectInfo& record, int input)
{
    return input == 1 && record.WorkMode == 1;
}

Edition makeSeries503()
{
    // The reference edition with the 5.03 constants.
    Edition e = Series72Edition();
    e.id = QStringLiteral("5.03");
    e.versionTag = QStringLiteral("5.03");
    e.captionTag = QStringLiteral("  v5.03");
    e.versionLabel = QStringLiteral("Version 5.03.04");
    e.firmwareNote.clear();
    e.helpContentsFile = QStringLiteral("pom503_04.chm");
    e.whatsNewFile = QStringLiteral("his503_04.chm");
    e.settingsApplication = QStringLiteral("qxpro5_03");
    e.imageSize = kSeries503ImageSize;
    e.projectImageSize = kSeries503ImageSize;
    e.sections = Series503Sections();
    e.defaultSectionOffset = kSeries503DefaultSectionOffset;
    e.codec = &series503Codec();
    e.resetProject = &ResetSeries503Project;
    e.newProjectFirmwareVersion = QByteArrayLiteral("5.03");
    e.inputCount = 4; // no arming record
    e.inputOnWithoutReports = &inputOnWithoutReports;
    // The CROW adapter's phone follows an emptied entry over entries 1..9.
    e.relinkCrowPhone = true;
    e.phoneSingleSlotRange = 9;
    UseSeriesTextTables(e, SeriesTextSet::Series503);
    e.exchange = Exchange503Profile();
    // the audio settings are a dialog on the status bar's double click
    e.audioDialog = true;
    e.audioDataProtocol = true;
    // the CROW page has a Contact ID row and no channel boxes
    e.seriesPages.crowChannelBoxes = false;
    // Input 1 arms and disarms the panel in control-panel mode: its sheet
    // shows the delivery confirmation and the arm/disarm zone only.
    e.sheets.controlPanelPartOnEveryInput = false;
    return e;
}

void setZeroObject(FixedChars<4>& object)
{
    object.assign("0000");
}

} // namespace

const Edition& Series503Edition()
{
    static const Edition e = makeSeries503();
    return e;
}

void ResetSeries503Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts)
{
    ResetSeriesProject(p, edition, texts);

    // Every object number is "0000" of its own; none is copied from another.
    setZeroObject(p.TestObject);
    setZeroObject(p.PerContactId.ObjectNo);
    setZeroObject(p.VoltDcContactId.ObjectNo);

    static const quint8 zoneTypes[] = {3, 0, 2, 1};
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = p.input(n);
        in.SignalType = 1;
        in.ResponseTime = 11;
        in.RestoreTime = 13;
        in.LockoutTime = 15;
        in.EventText.clear();
        in.RestoreText.clear();
        setZeroObject(in.ContactId.ObjectNo);
        in.ContactId.EventCode.assign("000");
        in.ContactId.Zone.assign("000");
        in.ContactId.Partition.assign("00");
        in.ZoneType = zoneTypes[n - 1];
        in.ReportKinds = 0;
        in.SwingerCount = 5;
        in.Priorities = {2, 1, 3, 4};
    }
    p.input(5) = InputRecord{};

    p.AudioTxPga = 1;
    p.AudioRxPga = 1;
    p.AudioCycles = 5;
    p.AudioTimeout = 2;
    p.AudioV110 = 1;          // DATA protocol
    p.AudioZonesNotReady = 0; // not in this record

    p.SimPin.assign("8157");

    p.CrowPhones[0] = 0;
    p.CrowDataOn = false; // no report channels in this record
    p.CrowSmsOn = false;
    setZeroObject(p.CrowObject);
}

SeriesImageVariant Series503ImageVariant()
{
    SeriesImageVariant v;
    v.inputBlocks = SeriesInputBlocks::FourInputs;
    v.armWords = false;
    v.audioProtocolByte = true;
    v.protocolByteAsStored = true;
    v.periodicFullContactId = true;
    return v;
}

QByteArray EncodeSeries503Image(const TProjectInfo& record, const Edition& edition)
{
    return EncodeSeriesImage(record, edition, Series503ImageVariant());
}

void DecodeSeries503Image(const QByteArray& image, TProjectInfo& record, const Edition& edition)
{
    DecodeSeriesImageWithRefresh(image, record, edition, Series503ImageVariant());
}

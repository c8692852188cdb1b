#include "series/editions/fw82x/series82_edition.h"

#include "core/image_codec.h"
#include "series/editions/fw82x/exchange_82x.h"
#include "series/editions/fw82x/series82_codec.h"
#include "series/editions/fw82x/series82_image_map.h"
#include "series/series_edition.h"
#include "series/series_record.h"
#include "series/series_sheets.h"
#include "series/series_texts.h"

namespace {

const DeviceImageCodec& series82Codec()
{
    static const DeviceImageCodec codec{&EncodeSeries82Image, &DecodeSeries82Image};
    return codec;
}

Edition makeSeries82()
{
    // The reference edition with the 8.2x constants.
    Edition e = Series72Edition();
    e.id = QStringLiteral("8.2x");
    e.versionTag = QStringLiteral("8.2x");
    e.captionTag = QStringLiteral("  v8.2x");
    e.versionLabel = QStringLiteral("Version 8.2x.04");
    e.firmwareNote = {QStringLiteral("Данная версия программы работает"),
                      QStringLiteral("с передатчиками версий 8.20-8.29"),
                      QStringLiteral("(синяя плата без большого процессора)")};
    e.helpContentsFile = QStringLiteral("pom820_01.chm");
    e.whatsNewFile = QStringLiteral("his820_01.chm");
    e.settingsApplication = QStringLiteral("qxpro5_10");
    // 512 bytes travel; buffers and project files keep 900.
    e.imageSize = kSeries82ImageSize;
    e.projectImageSize = kSeries82BufferSize;
    e.sections = Series82Sections();
    e.defaultSectionOffset = kSeries82DefaultSectionOffset;
    e.codec = &series82Codec();
    e.resetProject = &ResetSeries82Project;
    e.phoneBookSize = kSeries82PhoneBookSize;
    // the ALARM list and the single-reference re-link keep entries 1..9
    e.phoneSingleSlotRange = 9;
    e.smsTextWidth = kSeries82SmsWidth;
    e.digitSet = QByteArrayLiteral("0123456789ABCD*#EF");
    // every character of an SMS memo is kept, up to 13
    e.smsCharacterCheck = false;
    // the object digits take E and F
    e.objectCharacters = QByteArrayLiteral("1234567890ABCDEF*#");
    e.ecidCharacters = QByteArrayLiteral("0123456789ABCDEF");
    // inputs report over DTMF Contact ID
    e.dtmfTakesDataPhone = true;
    // the tree services disable by their flag alone, in every working mode
    e.treeNodesByFlagAlone = true;
    UseSeriesTextTables(e, SeriesTextSet::Series82);
    e.exchange = Exchange82xProfile();
    // The device always uses the SIM PIN "2938"; the PIN page only shows it.
    e.seriesPages.fixedSimPin = QByteArrayLiteral("2938");
    // CROW: DATA goes as DATA or as DTMF Contact ID; the SMS channel is not
    // offered.
    e.seriesPages.crowCidDtmfBox = true;
    e.seriesPages.crowSmsBoxEnabled = false;
    // audio: the receive gain is the second parameter
    e.seriesPages.audioGainIsSecondParameter = true;
    ApplySeries82PageRules(e);
    return e;
}

} // namespace

const Edition& Series82Edition()
{
    static const Edition e = makeSeries82();
    return e;
}

void ResetSeries82Project(TProjectInfo& p, const Edition& edition, const TLanguageText* texts)
{
    ResetSeriesProject(p, edition, texts);
    for (int o = 1; o <= kMaxOutputs; ++o) {
        OutputRecord& out = p.output(o);
        const QByteArray n = QByteArray::number(o);
        out.ControlText = n + "001";
        out.QueryText = n + "002";
        out.EnabledAnswer = "OUT" + n + " ON";
        out.DisabledAnswer = "OUT" + n + " OFF";
    }
    p.PerDataDtmf = false;
    p.CrowCidDtmf = false;
}

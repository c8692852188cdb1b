#include "series/series_edition.h"

#include "core/image_codec.h"
#include "series/series_decoder.h"
#include "series/series_encoder.h"
#include "series/series_exchange.h"
#include "series/series_image_map.h"
#include "series/series_project_file.h"
#include "series/series_record.h"
#include "series/series_settings.h"
#include "series/series_sheets.h"
#include "series/series_texts.h"

namespace {

// The 950-byte image codec: the encoder here, the decoder in series_decoder.h.
const DeviceImageCodec& series72Codec()
{
    static const DeviceImageCodec codec{&EncodeSeries72Image, &DecodeSeries72Image};
    return codec;
}

Edition makeSeries72()
{
    Edition e;
    e.id = QStringLiteral("7.2x");
    // The window caption reads "TARVelon PRO [name]  v7.2x".
    e.applicationTitle = QStringLiteral("TARVelon PRO");
    e.processTitle = QStringLiteral("TARVelonPro");
    // Qt's own dialogs speak Russian too.
    e.qtTranslationLocale = QStringLiteral("ru");
    e.versionTag = QStringLiteral("7.2x");
    e.captionTag = QStringLiteral("  v7.2x");
    e.versionLabel = QStringLiteral("Version 7.2x.02");
    e.firmwareNote = {QStringLiteral("Для версий 3470 5.20-5.29, 6.20-6.29, 7.20-7.29")};
    e.helpContentsFile = QStringLiteral("pom720_01.chm");
    e.whatsNewFile = QStringLiteral("his720_01.chm");
    e.settingsOrganization = QStringLiteral("KELMARONT");
    e.settingsApplication = QStringLiteral("qxpro5_10");

    e.imageSize = kSeries72ImageSize;
    e.projectImageSize = kSeries72ImageSize;
    e.sections = Series72Sections();
    e.defaultSectionOffset = kSeries72DefaultSectionOffset;
    e.codec = &series72Codec();
    e.resetProject = &ResetSeriesProject;

    ApplySeriesProjectFileFormat(e);
    ApplySeriesSettingsDialog(e);
    e.phoneBookSize = 40;
    // The phone book re-links inputs 1..4 only (the arming record keeps its
    // references), single references move among entries 1..9, and the CROW
    // adapter's phone stays where it is.
    e.phoneSingleSlotRange = 9;
    e.relinkCrowPhone = false;
    e.phoneBookInputs = 4;
    e.phoneUseAlarmFirst = true;
    e.inputCount = 5; // inputs 1..4 and the arming record
    e.inputOnWithoutReports = &SeriesInputOnWithoutReports;
    e.outputCount = 3;
    ApplySeriesSheetRules(e);
    e.smsTextWidth = 20;
    e.digitSet = QByteArrayLiteral("0123456789ABCD*#");
    e.textTableSize = 538;
    e.menuTableSize = 105;
    e.codePage = QByteArrayLiteral("windows-1251");
    UseSeriesTextTables(e, SeriesTextSet::Series72);
    e.exchange = SeriesExchangeProfile();
    // main window: no Edit and View submenus, no audio dialog, no text
    // export; help files in the program's folder
    e.editAndViewMenus = false;
    e.audioDialog = false;
    e.exportLanguageTable = false;
    e.versionCaptionAfterReset = true;
    e.languageCommandCaptionsDialog = true;
    e.deviceEntryInWindow = false;
    // The configuration sheet: inputs 1..4, no power-supply line, the phone
    // table's status column from the reports that use each entry.
    e.report.defaultDeviceName = QStringLiteral("TARVelon 3470");
    e.report.model = QStringLiteral("3470");
    e.report.printsPowerSupply = false;
    e.report.inputRows = 4;
    e.report.phoneStatusFromUse = true;
    e.report.commentMarksModified = true;
    // The phone book and its grid look at inputs 1..4, not at the arming record.
    e.phoneBookInputs = 4;
    return e;
}

} // namespace

const Edition& Series72Edition()
{
    static const Edition e = makeSeries72();
    return e;
}

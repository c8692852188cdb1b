/*
 * Builds the multilingual Edition once and hands out a reference to it. Every field the rest of
 * the program reads from an edition is either set here or keeps the default declared in edition.h.
 */
#include "core/edition.h"

#include "core/image_codec.h"

namespace {

Edition makeMultilingual()
{
    Edition e;
    e.id = QStringLiteral("multilingual");
    e.applicationTitle = QStringLiteral("TARVelon PRO");
    e.processTitle = QStringLiteral("Tarvelon");
    e.captionTag = QStringLiteral("  V.4.0.4");
    e.versionLabel = QStringLiteral("Version 4.0.4");
    e.settingsOrganization = QStringLiteral("KELMARONT");
    e.settingsApplication = QStringLiteral("TARVELON640_347");
    e.imageSize = 700;
    e.projectImageSize = 700;
    // Sections lie end to end: each offset is the previous offset plus its length (0 + 67 = 67, 67
    // + 47 = 114). The last one, 668 + 32, ends at 700, which is imageSize.
    e.sections = {
        {1, 0, 67},    {2, 67, 47},   {3, 114, 47},  {4, 161, 48},  {5, 209, 3},
        {6, 212, 3},   {7, 215, 3},   {8, 218, 60},  {9, 278, 8},   {10, 286, 14},
        {11, 300, 6},  {12, 306, 6},  {13, 312, 24}, {14, 336, 320}, {15, 656, 8},  {16, 664, 2},  {17, 666, 2},
        {18, 668, 32},
    };
    // sectionOffset answers this value for a section number missing from the table above.
    e.defaultSectionOffset = 0;
    e.codec = &MultilingualImageCodec();
    e.fileSignature = QByteArrayLiteral("QX3X5CR");
    e.fileExtension = QStringLiteral(".QX3470");
    e.rawImageFileSize = 224;
    e.phoneBookSize = 40;
    e.phoneSingleSlotRange = 40;
    e.relinkCrowPhone = true;
    e.phoneBookInputs = 4;
    e.inputCount = 4;
    e.outputCount = 3;
    e.smsTextWidth = 20;
    e.digitSet = QByteArrayLiteral("0123456789ABCD*#");
    e.textTableSize = 506;
    e.menuTableSize = 105;
    e.codePage = QByteArrayLiteral("windows-1252");
    e.textTableResource = QStringLiteral(":/texts/english_texts.tsv");
    e.menuTableResource = QStringLiteral(":/texts/english_menu.tsv");
    e.exchange.dumpTag = QByteArrayLiteral("DUMP003");
    e.exchange.frameMarker = QByteArrayLiteral("?????");
    e.exchange.frameTerminator = QByteArrayLiteral(">>>>");
    e.exchange.readWaitAfterHashes = 2000;
    e.exchange.readWaitAfterTagRequest = 50;
    e.exchange.writeWaitForTag = 100;
    e.exchange.writeCheckWait = 9000;
    return e;
}

} // namespace

const Edition& MultilingualEdition()
{
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. Later calls return the same object, so callers may keep the reference.
    static const Edition e = makeMultilingual();
    return e;
}

/*
 * Names the compiled-in series table files for each text set and sets an edition's table sizes and
 * resources. It maps slots of the 538-entry reference table onto the 537-entry 6.1x and 517-entry
 * 5.03 tables. The mapping recognises a table by its size and needs a series resource path, so it
 * depends on UseSeriesTextTables having set both. SeriesFixedSlots lists the keyless reference
 * slots.
 */
#include "series/series_texts.h"

#include "core/edition.h"

static void initSeriesTextResources()
{
    // The table files are compiled into this static library; make sure the
    // linker keeps them and Qt knows them before the core reads them.
    Q_INIT_RESOURCE(series_texts);
}

namespace {

constexpr int kReferenceSize = 538;
constexpr int k503Size = 517;
constexpr int k61Size = 537;
constexpr int kMenuSize = 105;

} // namespace

QString SeriesTextTableResource(SeriesTextSet set)
{
    switch (set) {
    case SeriesTextSet::Series503:
        return QStringLiteral(":/series_texts/series503_texts.tsv");
    case SeriesTextSet::Series61:
        return QStringLiteral(":/series_texts/series61_texts.tsv");
    case SeriesTextSet::Series82:
        return QStringLiteral(":/series_texts/series82_texts.tsv");
    case SeriesTextSet::Series72:
        break;
    }
    // Series72, and any value outside the enum, gets the 7.2x table.
    return QStringLiteral(":/series_texts/series72_texts.tsv");
}

QString SeriesMenuTableResource(SeriesTextSet set)
{
    return set == SeriesTextSet::Series82 ? QStringLiteral(":/series_texts/series82_menu.tsv")
                                          : QStringLiteral(":/series_texts/series_menu.tsv");
}

QString SeriesProgramTextResource()
{
    return QStringLiteral(":/series_texts/series_program.tsv");
}

int SeriesTextTableSize(SeriesTextSet set)
{
    switch (set) {
    case SeriesTextSet::Series503:
        return k503Size;
    case SeriesTextSet::Series61:
        return k61Size;
    case SeriesTextSet::Series72:
    case SeriesTextSet::Series82:
        break;
    }
    // Series82 shares the 538 reference size with Series72.
    return kReferenceSize;
}

void UseSeriesTextTables(Edition& edition, SeriesTextSet set)
{
    // Runs first so the table files are registered before the core opens the paths stored below.
    initSeriesTextResources();
    edition.textTableSize = SeriesTextTableSize(set);
    edition.menuTableSize = kMenuSize;
    edition.textTableResource = SeriesTextTableResource(set);
    edition.menuTableResource = SeriesMenuTableResource(set);
    edition.programTextResource = SeriesProgramTextResource();
}

const QVector<int>& SeriesFixedSlots()
{
    static const QVector<int> fixed = [] {
        // The build order gives an ascending list: 50, 192, 210 to 213, 516 and 521 to 535, which
        // is 22 slots.
        QVector<int> s{SeriesFixedSlot::ArmingReportCaption, SeriesFixedSlot::ReportWay};
        for (int i = SeriesFixedSlot::NeverSetFirst; i <= SeriesFixedSlot::NeverSetLast; ++i)
            s << i;
        s << SeriesFixedSlot::SmsCentreEmptyQuestion;
        for (int i = SeriesFixedSlot::ArmingMethod; i <= SeriesFixedSlot::ArmingConfirmation; ++i)
            s << i;
        return s;
    }();
    return fixed;
}

int SeriesTextSlot(const Edition& edition, int referenceSlot)
{
    if (referenceSlot < 0 || referenceSlot >= kReferenceSize)
        return -1;
    // An edition whose text resource lies outside the series folder gets -1 for every slot.
    const bool seriesTable = edition.textTableResource.startsWith(QLatin1String(":/series_texts/"));
    if (!seriesTable)
        return -1;
    // 8.2x also has 538 texts, so it takes the identity case just as 7.2x does.
    switch (edition.textTableSize) {
    case kReferenceSize:
        return referenceSlot;
    case k61Size:
        // without TREEAUDIO (slot 15)
        if (referenceSlot == 15)
            return -1;
        return referenceSlot > 15 ? referenceSlot - 1 : referenceSlot;
    case k503Size:
        // without TREEAUDIO, TREEPOSTAN, the arming report caption,
        // REP_CIDVAL5P and everything from slot 521 on
        if (referenceSlot == 15 || referenceSlot == 16 || referenceSlot == 50 || referenceSlot == 78 ||
            referenceSlot >= 521)
            return -1;
        // The checks run from the highest gap down, so each range subtracts the number of removed
        // slots below it. Example: reference 60 maps to 57 and reference 100 maps to 96.
        if (referenceSlot > 78)
            return referenceSlot - 4;
        if (referenceSlot > 50)
            return referenceSlot - 3;
        if (referenceSlot > 16)
            return referenceSlot - 2;
        return referenceSlot;
    default:
        return -1;
    }
}

QString SeriesText(const TLanguageText& texts, const Edition& edition, int referenceSlot)
{
    const int slot = SeriesTextSlot(edition, referenceSlot);
    // A text the edition lacks comes back empty rather than being taken from a neighbouring slot.
    return slot < 0 ? QString() : texts[slot];
}

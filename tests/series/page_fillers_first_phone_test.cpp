// The first-phone repair of every page filler with phone combos, in every
// program whose tree shows the page: a first phone naming an empty entry takes
// the first listed entry and the later slots naming that entry go; a list whose
// first phone was fine keeps the equal phones the technician picked.
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/device_pages.h"
#include "pages/input_pages.h"
#include "pages/test_pages.h"
#include "pages/voltage_pages.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/pages/series_input_states.h"
#include "series/pages/series_only_states.h"
#include "series/series_edition.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Refs = std::array<PhoneRef, 3>;

enum class Programs { Multilingual, Series, All };

struct ProgramEdition {
    const Edition& (*edition)();
    bool series;
};

const ProgramEdition kPrograms[] = {
    {&MultilingualEdition, false}, {&Series72Edition, true}, {&Series61Edition, true},
    {&Series503Edition, true},     {&Series82Edition, true},
};

using Filler = void (*)(TProjectInfo& r, const TLanguageText& texts, const Edition& ed);

struct FillerRow {
    const char* page;
    Programs programs;
    Filler fill;
    Refs& (*list)(TProjectInfo& r);
};

const FillerRow kFillers[] = {
    {"input SMS", Programs::Multilingual,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildSmsTextPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).SmsPhones; }},
    {"input ALARM", Programs::Multilingual,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildAlarmSetPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).AlarmPhones; }},
    {"input DATA", Programs::Multilingual,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildDataSetPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).DataPhones; }},
    {"CROW", Programs::Multilingual,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildCrowPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.CrowPhones; }},
    {"series input SMS", Programs::Series,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildSeriesSmsTextPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).SmsPhones; }},
    {"series input ALARM", Programs::Series,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildSeriesAlarmSetPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).AlarmPhones; }},
    {"series input DATA", Programs::Series,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildSeriesDataSetPage(r, t, e, 1); },
     [](TProjectInfo& r) -> Refs& { return r.input(1).DataPhones; }},
    {"series CROW", Programs::Series,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildSeriesCrowPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.CrowPhones; }},
    {"periodic SMS", Programs::All,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildPerSmsTextPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.PerSmsPhones; }},
    {"periodic DATA", Programs::All,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildPerDataSetPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.PerDataPhones; }},
    {"GSM SMS", Programs::All,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildGsmSmsTextPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.GsmSmsPhones; }},
    {"power-supply SMS", Programs::All,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildVoltageSmsPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.VoltSmsPhones; }},
    {"power-supply DATA", Programs::All,
     [](TProjectInfo& r, const TLanguageText& t, const Edition& e) { BuildVoltageDataPage(r, t, e); },
     [](TProjectInfo& r) -> Refs& { return r.VoltDataPhones; }},
};

bool Shows(const FillerRow& row, const ProgramEdition& program)
{
    return row.programs == Programs::All || (row.programs == Programs::Series) == program.series;
}

// The edition's defaults with entries 3 and 5 used (every list of every
// program offers both, the 1..9 lists included), 7 empty, and the CROW
// adapter's later phones switched on so that its page looks at them.
TProjectInfo Record(const Edition& ed)
{
    TProjectInfo r;
    ResetProject(r, ed);
    for (int e = 1; e <= ed.phoneBookSize; ++e)
        r.phoneEntry(e, ed.phoneBookSize)->Empty = 1;
    for (int e : {3, 5}) {
        TPhoneInfo* ph = r.phoneEntry(e, ed.phoneBookSize);
        ph->Empty = 0;
        ph->Number = "5550" + QByteArray::number(e);
    }
    r.CrowPhone2On = r.CrowPhone3On = true;
    return r;
}

} // namespace

TEST(PageFillers, RepairedFirstPhoneClearsItsRepeatsAndAPickedListStays)
{
    int rows = 0;
    for (const ProgramEdition& program : kPrograms) {
        const Edition& ed = program.edition();
        TLanguageText texts;
        SetDefaultTexts(texts, ed);
        for (const FillerRow& row : kFillers) {
            if (!Shows(row, program))
                continue;
            SCOPED_TRACE(ed.id.toStdString() + ", " + row.page);
            ++rows;

            // Entry 7 is empty: the first phone takes entry 3, which both
            // later slots name already (the third also where the page shows
            // two combos or one): they go.
            TProjectInfo repaired = Record(ed);
            row.list(repaired) = {7, 3, 3};
            row.fill(repaired, texts, ed);
            EXPECT_EQ(row.list(repaired), (Refs{3, 0, 0}));

            // A first phone on a used entry is no repair: the technician's
            // equal phones stay as picked, shown or not.
            TProjectInfo picked = Record(ed);
            row.list(picked) = {5, 5, 5};
            row.fill(picked, texts, ed);
            EXPECT_EQ(row.list(picked), (Refs{5, 5, 5}));
        }
    }
    // 4 multilingual-only and 4 series-only fillers, 5 shared by all five programs
    EXPECT_EQ(rows, 4 + 4 * 4 + 5 * 5);
}

// The configuration sheet of the series editions: its variables from the
// series record, print information and Russian texts, and the sheet printed
// to PDF as Print Preview prints it.

#include "core/code_page.h"
#include "core/report_values.h"
#include "core/text_table.h"
#include "editors/report_layout.h"
#include "series/series_edition.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a reset project, the default series texts and a ReportContext pointing at the
// fixture's own members. A test therefore changes info, print or ctx and then reads a variable
// through base().
struct SeriesReportFixture : ::testing::Test {
    const Edition& e = Series72Edition();
    TProjectInfo info;
    TDopPrintInfo print;
    TLanguageText texts;
    ReportContext ctx;

    void SetUp() override
    {
        // The reset runs through the edition's hook with no text table. The texts are filled only
        // after it.
        e.resetProject(info, e, nullptr);
        SetDefaultTexts(texts, e);
        ctx.info = &info;
        ctx.printInfo = &print;
        ctx.texts = &texts;
        ctx.edition = &e;
    }
    QString base(const char* name) const { return BaseReportValue(QString::fromLatin1(name), ctx); }
    // Takes a 1-based phone entry and sets the 0-based phoneRow that PHSTATUS reads.
    QString phoneStatus(int row)
    {
        ctx.phoneRow = row - 1;
        return base("PHSTATUS");
    }
    // Empty = 0 marks the entry as used. The number is stored as given.
    void usePhone(int entry, const char* number)
    {
        info.Phones[std::size_t(entry - 1)].Empty = 0;
        info.Phones[std::size_t(entry - 1)].Number = number;
    }
    // Zeroes the input, periodic and GSM report masks, so a phone status reflects only what the
    // test sets afterwards.
    void clearReports()
    {
        for (int i = 1; i <= e.inputCount; ++i)
            info.input(i).ReportKinds = 0;
        info.PerReportKinds = 0;
        info.GsmReportKinds = 0;
    }
};

} // namespace

TEST_F(SeriesReportFixture, VariablesOfANewProject)
{
    // With all inputs off, INCON reads input 1 as off and the page count stays at its minimum of
    // 2/2.
    for (int i = 1; i <= e.inputCount; ++i)
        info.input(i).Enabled = false;
    // Fifty-four underscores form the blank line printed for print values that are not set.
    // BASECOM stacks four of them.
    const QString line54(54, u'_');
    const struct {
        const char* name;
        QString value;
    } rows[] = {
        {"SIMPHONECAP", "Телефонный номер SIM карты"},
        {"SIMREGNCAP", "Регистрационный номер SIM карты"},
        {"SIMPHONEVAR", line54},
        {"SIMREGNVAL", line54},
        {"PSUPPLY", ""}, // the series sheet has no power-supply line
        {"LISTNUM", "2/2"},
        {"FVERSION", "Версия устройства : " + QString(11, u'_')},
        {"BCAPTION", "Настройки\rTARVelon 3470"},
        {"TRVMODEL", "Общие настройки устройства TARVELON 3470"},
        {"SERIAL", "Серийный номер : "},
        {"COMMENT", "Комментарии : "},
        {"BASECOM", line54 + "\r" + line54 + "\r" + line54 + "\r" + line54},
        {"BASECAPINP", "Входы"},
        {"BASEINTAB1", "Номер входа"},
        {"BASEINTAB2", "Вкл/выкл"},
        {"INNUMBER", "Вход 1"},
        {"INCON", "выключен"},
        {"BASECAPPIN", "PIN код SIM карты : "},
        {"BASEPHONTAB1", "Номер телефона"},
        {"BASEPHONTAB2", "Номер пользователя"},
        {"PHONE", "нет"},
        {"SMSCENTPH", "нет"},
        {"unknown", ""},
    };
    // Each variable is read by its Latin-1 name, and a failure names it. A name the sheet does not
    // know yields an empty string.
    for (const auto& r : rows)
        EXPECT_EQ(base(r.name), r.value) << r.name;
}

TEST_F(SeriesReportFixture, PrintInformationAndDeviceName)
{
    print.SimPhone = "   "; // blank counts as empty
    print.SimRegNo = "89370000000";
    print.FirmwareVersion = "7.25";
    ctx.deviceName = QStringLiteral("Склад 2");
    // The blank SIM phone prints the underscore line, while the registration number, firmware
    // version and device name replace their defaults.
    EXPECT_EQ(base("SIMPHONEVAR"), QString(54, u'_'));
    EXPECT_EQ(base("SIMREGNVAL"), "89370000000");
    EXPECT_EQ(base("FVERSION"), "Версия устройства : 7.25");
    EXPECT_EQ(base("BCAPTION"), "Настройки\rСклад 2");
}

TEST_F(SeriesReportFixture, PageCountCountsInputsOneToFourOnly)
{
    const struct {
        bool on[5];
        const char* listnum;
    } cases[] = {
        {{false, false, false, false, false}, "2/2"},
        {{false, false, false, false, true}, "2/2"}, // the arming record is no input of the sheet
        {{true, false, true, false, false}, "2/4"},
        {{true, true, true, true, true}, "2/6"},
    };
    // LISTNUM is 2 plus one page per enabled input among 1 to 4. Two enabled inputs give 2/4 and
    // all four give 2/6; the fifth flag never counts.
    for (const auto& c : cases) {
        for (int i = 1; i <= 5; ++i)
            info.input(i).Enabled = c.on[i - 1];
        EXPECT_EQ(base("LISTNUM"), c.listnum);
    }
    // BaseReportInputRows agrees that the sheet has four input rows for this edition.
    EXPECT_EQ(BaseReportInputRows(e), 4);
}

TEST_F(SeriesReportFixture, PhoneRowsAndTheirStatus)
{
    clearReports();
    usePhone(1, "+79001112233");
    usePhone(2, "89002223344");
    usePhone(4, "89004445566");
    // entry 3 stays empty
    ctx.phoneRow = 2;
    EXPECT_EQ(base("PHONE"), "нет");
    ctx.phoneRow = 0;
    EXPECT_EQ(base("PHONE"), "+79001112233");

    InputRecord& in1 = info.input(1);
    in1.ReportKinds = RkClip | RkSms;
    in1.Clip.Ev1Phone = 1;
    in1.SmsPhones[0] = 1;
    InputRecord& in2 = info.input(2);
    in2.ReportKinds = RkAlarm | RkData;
    in2.AlarmPhones[0] = 2;
    in2.DataPhones[0] = 4; // DATA alone has no status of its own
    info.PerReportKinds = RkSms;
    // The periodic test's SMS also refers to entry 2.
    info.PerSmsPhones[0] = 2;

    // Entry 2 collects SMS from the periodic report and ALARM from input 2, and the names always
    // come in CLIP, SMS, ALARM order. Entry 4 is only a DATA phone and stays Free.
    EXPECT_EQ(phoneStatus(1), "CLIP & SMS");
    EXPECT_EQ(phoneStatus(2), "SMS & ALARM");
    EXPECT_EQ(phoneStatus(3), "Free");
    EXPECT_EQ(phoneStatus(4), "Free");

    // The arming record's phones are not shown as used.
    info.input(5).ReportKinds = RkAlarm;
    info.input(5).AlarmPhones[0] = 4;
    EXPECT_EQ(phoneStatus(4), "Free");

    // A channel that is off does not use its phone.
    in1.ReportKinds = RkSms;
    // Input 1's CLIP reference stays set but no longer counts once the CLIP bit is cleared from
    // its mask.
    EXPECT_EQ(phoneStatus(1), "SMS");
}

TEST(SeriesReportStatus, EveryMask)
{
    const char* expected[] = {"Free", "CLIP", "SMS", "CLIP & SMS", "ALARM", "CLIP & ALARM", "SMS & ALARM",
                              "CLIP & SMS & ALARM", "Free", "Free"};
    // The mask is a bit set with CLIP as 1, SMS as 2 and ALARM as 4. Masks 8 and 9 fall outside
    // these bits and show the free text.
    for (int mask = 0; mask < 10; ++mask)
        EXPECT_EQ(PhoneStatusText(mask, QStringLiteral("Free")), QString::fromLatin1(expected[mask])) << mask;
}

TEST_F(SeriesReportFixture, PrintedSheetHoldsTheSeriesTexts)
{
    // The sheet is read back as text. Without pdftotext on the PATH the test fails instead of
    // skipping.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed to read the printed sheet";
    for (int i = 1; i <= e.inputCount; ++i)
        info.input(i).Enabled = false;
    info.input(1).Enabled = true;
    usePhone(1, "+79001112233");
    // Serial number and comment are stored as code-page bytes, so they are encoded here and
    // decoded again when the sheet is laid out.
    print.SerialNo = EncodeCodePage(QStringLiteral("ЗАВ-0042"), e.codePage);
    print.Comment = EncodeCodePage(QStringLiteral("Склад у ворот"), e.codePage);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    {
        // The writer lives in its own block, so the PDF is finished when it is destroyed and
        // before pdftotext reads the file.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        PaintReport(writer, LayoutBaseReport(ctx));
    }
    QProcess p;
    // -layout keeps table cells on their lines, and "-" sends the text to standard output.
    p.start(pdftotext, {"-layout", pdf, "-"});
    // Waits up to 30 seconds for the conversion to end.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // With only input 1 enabled, the page count reads 2/3. Both включен and выключен appear
    // because inputs 2 to 4 stay off.
    for (const QString& expected :
         {QStringLiteral("Настройки"), QStringLiteral("TARVelon 3470"), QStringLiteral("Серийный номер : ЗАВ-0042"),
          QStringLiteral("Склад у ворот"), QStringLiteral("Версия устройства :"), QStringLiteral("+79001112233"),
          QStringLiteral("нет"), QStringLiteral("включен"), QStringLiteral("выключен"), QStringLiteral("2/3")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The series sheet has no power-supply line, so its English caption must not appear anywhere
    // in the text.
    EXPECT_FALSE(text.contains(QStringLiteral("Power supply"))) << text.toStdString();
}

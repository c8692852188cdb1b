/*
 * Checks LayoutBaseReport, which places the report's values as items on pages, and PaintReport,
 * which draws such a document through a QPdfWriter. The fixture resets a project record for the
 * multilingual edition, fills default texts and points a ReportContext at the record, the print
 * data and the texts; each test changes print or info before laying out. expectSoundLayout checks
 * the geometry of any layout, and the PDF tests read the printed file back with the poppler tools
 * pdftotext and pdfinfo to confirm the values are really printed.
 */
#include "core/edition.h"
#include "editors/report_layout.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ReportLayoutFixture : ::testing::Test {
    const Edition& e = MultilingualEdition();
    TProjectInfo info;
    TDopPrintInfo print;
    TLanguageText texts;
    ReportContext ctx;

    // ctx keeps the addresses of the fixture's own members, so anything a test writes into info or
    // print after SetUp is seen by the next layout.
    void SetUp() override
    {
        ResetProject(info, e);
        SetDefaultTexts(texts, e);
        ctx.info = &info;
        ctx.printInfo = &print;
        ctx.texts = &texts;
        ctx.edition = &e;
    }
};

// Checks for exactly two pages, each item on one of them and inside the page rectangle, and no two
// items on the same page covering each other.
void expectSoundLayout(const ReportDocument& doc)
{
    const QRectF page(0, 0, ReportDocument::kPageWidth, ReportDocument::kPageHeight);
    ASSERT_EQ(doc.pageCount, 2);
    for (int i = 0; i < doc.items.size(); ++i) {
        const ReportItem& a = doc.items[i];
        EXPECT_TRUE(a.page >= 0 && a.page < doc.pageCount);
        EXPECT_TRUE(page.contains(a.rect)) << a.variable.toStdString();
        for (int j = i + 1; j < doc.items.size(); ++j) {
            const ReportItem& b = doc.items[j];
            if (a.page != b.page)
                continue;
            // Neighbouring cells share an edge; nothing may cover another item.
            const QRectF overlap = a.rect.intersected(b.rect);
            // Cells that only touch give an intersection of zero width or height; the 0.5 margin
            // absorbs rounding, so only an overlap in both directions fails.
            EXPECT_TRUE(overlap.width() < 0.5 || overlap.height() < 0.5)
                << a.variable.toStdString() << " overlaps " << b.variable.toStdString();
        }
    }
}

} // namespace

TEST_F(ReportLayoutFixture, EveryValueOnTwoPagesWithoutOverlap)
{
    const ReportDocument doc = LayoutBaseReport(ctx);
    expectSoundLayout(doc);
    QSet<QString> shown;
    for (const ReportItem& it : doc.items)
        shown.insert(it.variable);
    for (const char* v : {"SIMPHONECAP", "SIMREGNCAP", "SIMPHONEVAR", "SIMREGNVAL", "PSUPPLY", "DSP_VAR", "LISTNUM",
                          "FVERSION", "BCAPTION", "PINCODE", "TRVMODEL", "SERIAL", "COMMENT", "BASECOM", "BASECAPINP",
                          "BASEINTAB1", "BASEINTAB2", "INNUMBER", "INCON", "BASECAPPIN", "BASECAPPHON", "BASEPHONTAB1",
                          "BASEPHONTAB2", "PHONE", "PHLINE", "SMSCENCAPPH", "SMSCENTPH", "PHSTATUS"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(v))) << v;
    // PHONE and INNUMBER are emitted once per table row, so their counts give the rows of the
    // phone and input tables.
    int phoneRows = 0, inputRows = 0;
    for (const ReportItem& it : doc.items) {
        phoneRows += it.variable == u"PHONE";
        inputRows += it.variable == u"INNUMBER";
    }
    EXPECT_EQ(phoneRows, 9);
    EXPECT_EQ(inputRows, 4);
}

TEST_F(ReportLayoutFixture, LongTextsWrapInsideTheirBoxes)
{
    QByteArray comment;
    for (int i = 0; i < 60; ++i)
        comment += "A long comment about the installation site and wiring. ";
    // About 3,400 characters of wrapping text, with a CR LF pair before a final line.
    print.Comment = comment + "\r\nLast line";
    print.SimRegNo = QByteArray(300, 'X');
    const ReportDocument doc = LayoutBaseReport(ctx);
    expectSoundLayout(doc);
    for (const ReportItem& it : doc.items)
        if (it.variable == u"BASECOM") {
            // The CR of the CR LF pair is dropped, while the line break itself survives as a plain
            // newline.
            EXPECT_FALSE(it.text.contains(u'\r'));
            EXPECT_TRUE(it.text.contains(QStringLiteral("\nLast line")));
            // A text this long only fits by wrapping into a tall box.
            EXPECT_GT(it.rect.height(), 400);
        }
}

TEST_F(ReportLayoutFixture, PdfHoldsTheValues)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipped, not failed, on machines without the tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    info.input(2).Enabled = true;
    info.Phones[0].Empty = 0;
    info.Phones[0].Number = "+37061234567";
    print.SerialNo = "SN-004711";
    print.FirmwareVersion = "7.25";
    print.Comment = "Installed in the hall";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        PaintReport(writer, LayoutBaseReport(ctx));
    }
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QProcess info2;
    info2.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    info2.waitForFinished(30000);
    // pdfinfo reports the page count, which must match the two pages of the layout.
    EXPECT_TRUE(QString::fromUtf8(info2.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2")));
    for (const char* expected : {"Device Profile of", "TARVelon 373", "Serial Number : SN-004711",
                                 "Firmware version : 7.25", "Installed in the hall", "For official use",
                                 "+37061234567", "Not Present", "Turning on", "Turning off", "8157", "2/3"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
}

// A comment typed as one long line without blanks (a 250-character code, a
// URL) wraps inside its frame: every character is printed, none beyond the
// frame's right edge.
TEST_F(ReportLayoutFixture, CommentWithoutBlanksWrapsInsideItsFrame)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Unlike the test above, a missing tool fails this test instead of skipping it.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed to read the printed sheet";
    QByteArray comment;
    // Twenty-five copies of the ten digits give a 250-character word with no blank to break at.
    while (comment.size() < 250)
        comment += "0123456789";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"one word", comment},
        {"words and one long word", "Wiring: " + comment + " end"},
    };
    for (const auto& c : cases) {
        print.Comment = c.text;
        const ReportDocument doc = LayoutBaseReport(ctx);
        QRectF frame;
        for (const ReportItem& it : doc.items)
            if (it.variable == u"BASECOM")
                frame = it.rect;
        ASSERT_FALSE(frame.isEmpty());
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            PaintReport(writer, doc);
        }
        QProcess p;
        p.start(pdftotext, {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // the page in points: A4 is 595.28 wide; the layout counts tenths of a millimetre
        const double scale = 595.28 / ReportDocument::kPageWidth;
        // A one-point margin on each side absorbs rounding between layout units and PDF
        // coordinates.
        const double left = frame.left() * scale - 1, right = frame.right() * scale + 1;
        const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
        QString digits;
        for (auto m = word.globalMatch(html); m.hasNext();) {
            const QRegularExpressionMatch w = m.next();
            const QString text = w.captured(3);
            // Only the pieces of the digit string are checked; words such as "Wiring:" and "end"
            // are skipped.
            if (!text.contains(QStringLiteral("0123")) && !text.contains(QStringLiteral("6789")))
                continue;
            digits += text;
            EXPECT_GE(w.captured(1).toDouble(), left) << c.what << ": " << text.toStdString();
            EXPECT_LE(w.captured(2).toDouble(), right) << c.what << ": " << text.toStdString();
        }
        // Joining the pieces in order must give back the whole code, so no character was lost in
        // wrapping.
        EXPECT_TRUE(digits.contains(QString::fromLatin1(comment))) << c.what << ": " << digits.toStdString();
    }
}

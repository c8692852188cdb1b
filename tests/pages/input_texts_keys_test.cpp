/*
 * Loads the built-in multilingual text table and checks a fixed list of input-sheet keys against
 * it, both by slot lookup and by non-empty text.
 */
#include "core/edition.h"
#include "core/text_table.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every text key the input sheets and pages ask for exists in the built-in
// table, so no caption silently shows empty.
TEST(InputTexts, EveryKeyUsedExistsInTheBuiltInTable)
{
    TLanguageText texts;
    SetDefaultTexts(texts, MultilingualEdition());
    const QStringList keys = {
        "CAPTIONPAGEALARMSET", "CAPTIONPAGECLIPSET", "CAPTIONPAGEDATASET", "CAPTIONPAGESMSTEXT",
        "CAPTIONPAGESMSTEXTEx4", "CP_DOPPARAM_CAPT", "CP_DOPPARAM_WMVAL10", "CP_DOPPARAM_WMVAL11",
        "CP_DOPPARAM_WMVAL12", "CP_DOPPARAM_WMVAL13", "CP_DOPPARAM_WMVAL14", "CP_DOPPARAM_WMVAL15",
        "CP_DOPPARAM_WMVAL6", "CP_DOPPARAM_WMVAL9", "LIST_CAPT_ENPOSTAN", "LIST_CAPT_REPTYPE", "LIST_CAPT_TIME",
        "LIST_REPORT_VAL1", "LIST_TIME_VAL1", "LIST_TIME_VAL2", "LIST_TIME_VAL3", "LIST_TIME_VAL4",
        "PRINF_Z_PHONENUM", "REP_BLTAB1", "REP_BLTAB2", "REP_BVAL4", "REP_BVAL5", "REP_CAPINSMSTEXT",
        "REP_CAPOFCIDTAB", "REP_CAPOFREPTAB", "REP_CAPOFTABBL", "REP_CIDTAB1", "REP_CIDTAB2", "REP_CIDVAL1",
        "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4", "REP_CIDVAL5", "REP_REPTAB1", "REP_REPTAB2", "REP_REPTAB3",
        "REP_REPTAB4", "REP_SIGNAL", "REP_SIGNAL1", "REP_SIGNAL2", "REP_SIGNAL3", "REP_SIGNAL4", "REP_SIGNAL5",
        "REP_TIME", "REP_TLOCKOUT", "REP_TRESPONCE", "REP_TRESTORE", "RER_REPVAL1", "SMS_REP_EVEN",
        "SMS_REP_PHON", "SMS_REP_REST", "TREEINPUT", "TREEOUTPUT", "TREESIGNAL",
    };
    for (const QString& k : keys) {
        // A negative slot means the key is missing from the table.
        EXPECT_GE(texts.slotOf(k), 0) << k.toStdString();
        EXPECT_FALSE(texts.text(k).isEmpty()) << k.toStdString();
    }
    // The template keeps its "%s" placeholder and its spelling exactly as stored; the summary's
    // timer lines are built from it.
    EXPECT_EQ(texts.t("REP_TRESPONCE"), "Responce : %s second");
    EXPECT_EQ(texts.t("PRINF_Z_PHONENUM"), "Not Present");
}

} // namespace

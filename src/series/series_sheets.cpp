/*
 * Sets the series switches that the shared summary sheets and captions read from the edition
 * descriptor: the role keys of the condition, AND, OR and priority texts, and the sheet flags.
 * ApplySeries82PageRules sets only its own four fields, so it can follow ApplySeriesSheetRules
 * without undoing it.
 */
#include "series/series_sheets.h"

#include "core/edition.h"
#include "series/series_record.h"

void ApplySeriesSheetRules(Edition& edition)
{
    edition.textRoles.condition = "LblCondition";
    edition.textRoles.condition2 = "LblCondition2";
    edition.textRoles.andWord = "LblAnd";
    edition.textRoles.orWord = "LblOr";
    edition.textRoles.priority = "LblPriority";
    // the arming record after the four inputs is on no sheet
    edition.sheets.sheetInputs = kArmingRecord - 1;
    edition.sheets.controlPanelPartOnEveryInput = true;
    edition.sheets.clipWithoutPhoneAsFirstRow = true;
    edition.sheets.wholeOutputSheets = true;
    edition.sheets.powerSupplyTestRow = true;
    edition.sheets.systemOutputButton = true;
    edition.sheets.testSwitchClearsReports = true;
    edition.sheets.reportKindsSwitchTest = true;
    // Both GSM signal texts are 23 characters long; the low one is padded with trailing blanks.
    edition.sheets.gsmLowSignalText = "LOW SIGNAL GSM LEVEL   ";
    edition.sheets.gsmNormalSignalText = "NORMAL SIGNAL GSM LEVEL";
    edition.sheets.dataPageModeCaptions = true;
    edition.sheets.phoneNumberMark = " ";
    edition.sheets.gsmClipTitleKey = "TREEGSM_CLIP";
    edition.sheets.gsmClipHeaderKeepsUsedRestore = true;
    edition.sheets.gsmClipCycleEveryHolder = true;
    edition.sheets.printEditsMarkModified = true;
}

void ApplySeries82PageRules(Edition& edition)
{
    edition.sheets.powerSupplyAcShown = false;
    edition.sheets.smsCentreSimHint = "Телефонный номер SMS центра должен быть прописан в SIM карте";
    edition.sheets.periodicDtmf = true;
    edition.sheets.gsmDtmfBoxHidden = true;
}

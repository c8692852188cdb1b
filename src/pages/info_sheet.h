#pragma once
// The Info sheet: the whole configuration on one page of markup lines (SIM
// PIN, working mode, the inputs, the outputs, the tests and the CROW
// adapter). Built without widgets from the record; while it builds, it
// applies the repairs the sheet needs to the record it is given (phone
// references to empty entries cleared, switched-off second CLIP calls
// cleared, an all-zero test period made ten minutes). It never sets the
// modified flag.

#include "core/project_info.h"

#include <QString>
#include <QStringList>

struct Edition;
class TLanguageText;

QStringList BuildInfoSheet(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// Its parts.
QStringList InfoHeaderLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);
QStringList AddInputSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);
QStringList InfoOutputLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);
QStringList InfoTestTableLines(const TProjectInfo& record, const TLanguageText& texts);
QStringList AddGsmMonitorSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, bool on);
QStringList InfoPeriodicLines(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);
QStringList AddPeriodicTestSection(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, bool on);
QStringList InfoCrowLines(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

#pragma once
// The input summary sheet: a read-only description of one input as markup
// lines for the markup list, plus the states of the page's two check boxes.
// Built without widgets; the Input page only shows the result.

#include "core/project_info.h"

#include <QString>
#include <QStringList>

struct Edition;
class TLanguageText;

struct CheckBoxState {
    bool enabled = false;
    bool checked = false;
    QString caption;
    bool operator==(const CheckBoxState&) const = default;
};

struct InputSummary {
    bool valid = false; // false: input out of range, nothing to show
    QStringList lines;
    CheckBoxState inputCheck;  // InputCheck: the input is enabled
    CheckBoxState setOutCheck; // SetOutCBox: the mode-dependent extra switch
    bool operator==(const InputSummary&) const = default;
};

// The states of InputCheck and SetOutCBox for input n (captions included).
void InputSummaryCheckBoxes(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n,
                            InputSummary& out);

// Builds the sheet of input n (1..SummaryInputCount) and repairs the input's phone references
// in `record` (references to empty entries are cleared; CLIP references of
// switched-off calls too). Out of range n returns an invalid summary and
// leaves the record alone.
InputSummary ShowInputSummary(TProjectInfo& record, const TLanguageText& texts, const Edition& edition, int n);

// Number of inputs the summary and the input pages serve in this edition.
int SummaryInputCount(const Edition& edition);

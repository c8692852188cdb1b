#pragma once
// The output summary sheet and the states of the five output settings pages
// (start state, work type, switching time, control SMS, answer SMS) and of
// the special output table page, computed from the record without widgets.
// The pages only show these states.

#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <array>

struct Edition;
class TLanguageText;

struct OutputSummary {
    bool valid = false; // false: no such output, nothing to show
    QStringList lines;
    bool operator==(const OutputSummary&) const = default;
};

// Output numbers the sheets and pages serve: 1..3 (and the edition's count).
bool IsPageOutput(const Edition& edition, int n);

// Sheet of output n (1..3); any other n gives an invalid summary.
OutputSummary ShowOutputSummary(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                int n);

// "10,5" for 21 half seconds: whole seconds, a comma, 5 or 0.
QString SwitchTimeText(qint16 halfSeconds);

struct OutStartPageState {
    QString title;                 // Label48
    std::array<QString, 2> captions; // RButtonState1, RButtonState2
    int checkedButton = 0;         // 0 RButtonState1, 1 RButtonState2
    bool operator==(const OutStartPageState&) const = default;
};
OutStartPageState BuildOutStartPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                    int n);

struct OutputTypePageState {
    QString title;                   // Label47
    std::array<QString, 3> captions; // RButtonType1..3
    int checkedButton = 0;           // 0..2 (3: RButtonType4); unknown types show Monostable
    // RButtonType4, editions with the system mode: its caption for outputs 1
    // and 2 (empty: keep the last one given), and which buttons show: in mode
    // 3 the fourth alone, otherwise the first three.
    bool hasSystemButton = false;
    QString systemCaption;
    bool systemOnly = false;
    int outputType = 0;              // for the tree: the OUT_TIME node is off for 1
    bool operator==(const OutputTypePageState&) const = default;
};
OutputTypePageState BuildOutputTypePage(const TProjectInfo& record, const TLanguageText& texts,
                                        const Edition& edition, int n);

struct OutTimePageState {
    QString unit;         // Label57
    QString title;        // Label54
    QString caption;      // Label55
    QString wholeSeconds; // EditOutTime1
    QString halfSecond;   // EditOutTime2: "5" or "0"
    bool operator==(const OutTimePageState&) const = default;
};
OutTimePageState BuildOutTimePage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition,
                                  int n);

struct OutSmsPageState {
    QString phoneCaption;  // BaseSMSLabelPh / Label46
    QString title;         // Label19 / Label43
    QString firstCaption;  // Label20 / Label44
    QString secondCaption; // Label21 / Label45
    QStringList phoneItems; // BaseSMSCBox / AnswerCBox: "All" alone, selected
    QString firstText;     // Memo3 / Memo6
    QString secondText;    // Memo5 / Memo7
    bool operator==(const OutSmsPageState&) const = default;
};
// Control page: control and query texts. Answer page: the two answers.
OutSmsPageState BuildOutSmsControlPage(const TProjectInfo& record, const TLanguageText& texts,
                                       const Edition& edition, int n);
OutSmsPageState BuildOutSmsAnswerPage(const TProjectInfo& record, const TLanguageText& texts,
                                      const Edition& edition, int n);

// Loading the control (answerPage false) or answer page leaves each of its two
// texts as the memo stores it: line breaks removed and cut to 10 (control,
// query) or 20 (answers) characters. Writes a text only where that differs
// and returns true when it wrote; a load repair, not a user edit.
bool CutOutputSmsTexts(TProjectInfo& record, const Edition& edition, int n, bool answerPage);

struct SpecialOutputTablePageState {
    QString title;                 // Label6: the fixed text "GSM Output"
    std::array<QString, 2> header; // VirtualDrawTree2 columns
    QString buttonCaption;         // BitBtn1 (disabled)
    bool operator==(const SpecialOutputTablePageState&) const = default;
};
SpecialOutputTablePageState BuildSpecialOutputTablePage(const TLanguageText& texts);

#pragma once
// Change handlers of the output pages (OutStart, OutputType, OUT_TIME,
// OutSMSControl, OutSMSAnswer) and of the power-supply test pages
// (VoltageAC_DC_Set, VoltageRep, VoltDATA, VoltSMS). They write the user's
// changes back into the record; the output handlers work on the output of the
// current node (CurrentIndex2). Every handler returns at once while the
// project's UpdatingFlag is set and holds the flag itself while it works.
// Changes to what is saved or written to the device set ModifiedFlag.

#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <functional>

class Project;
class PhoneBook;

struct OutputEditorHooks {
    std::function<void()> repaintTree;
    // The OUT_TIME node of an output follows its type (off for Bistable).
    std::function<void(int output, int outputType)> setNodeDisabledByIndex;
    std::function<void()> updateVoltageReportNodes;
};

// The stored part of an SMS memo: its lines joined, cut to `limit`
// characters. `lines` is changed to what the memo must show afterwards.
QString CutSmsText(QStringList& lines, int limit);

class OutputEditors {
public:
    OutputEditors(Project& project, PhoneBook* phoneBook = nullptr, OutputEditorHooks hooks = {});
    void setHooks(OutputEditorHooks hooks) { m_hooks = std::move(hooks); }

    // The output the handlers edit: CurrentIndex2 when it names one, else 0.
    int currentOutput() const;

    // ---- outputs ----
    void StartStateClick(quint8 state);      // RButtonState1Click (0), RButtonState2Click (1)
    void OutputTypeClick(quint8 type);       // RButtonType1..3Click (0..2)
    // UpDown5: +1 or -1 half second within 1..255. Returns the edits' texts
    // (whole seconds, half digit) or nothing while the flag was set.
    bool StepSwitchTime(int direction, QString* whole = nullptr, QString* half = nullptr);
    // EditOutTime1 / EditOutTime2. Return true when the time had to become
    // 0,5 s: the half-second edit must then show "5".
    bool WholeSecondsChanged(int seconds);
    bool HalfSecondChanged(const QString& text);
    // Memo3/Memo5 (limit 10), Memo6/Memo7 (limit 20); lines as the memo must show.
    enum class OutputText { Control, Query, Enabled, Disabled };
    QStringList OutputTextChanged(OutputText which, const QStringList& lines);

    // ---- power-supply test ----
    void EnableTestClick(bool dc, bool checked); // EnableDCTestCBClick / EnableACTestCBClick
    // AC_DC_CBox4Click (SMS) / AC_DC_CBox2Click (DATA). Returns the box's
    // state afterwards (the last kind cannot be unchecked).
    bool VoltReportKindClick(quint8 kind, bool checked);
    void VoltRestoreOffClick(bool data, bool ac, bool checked);
    // VT_DATACBox1/2Change, VoltSMSCBox1/2Change: slot 1 or 2, combo item.
    void VoltPhoneChanged(bool data, int slot, const PhoneChoiceList& list, int item);

private:
    template <typename F>
    void edit(F&& f);
    void completeVoltPhones(std::array<PhoneRef, 3>& refs, bool clearThird);
    bool used(int entry) const;

    Project& m_project;
    PhoneBook* m_phoneBook;
    OutputEditorHooks m_hooks;
};

#pragma once
// Change handlers of the power-supply (AC/DC) test pages under the names the
// pages bind them to: "VoltageAC_DC_Set" (the two test switches),
// "VoltageRep" (the SMS and DATA report kinds), "VoltDATA" and "VoltSMS"
// (receiving phones and restore-message switches). The record changes are
// those of OutputEditors' power-supply handlers; this class adds what the
// pages need around them: the tree updaters, the report bitmaps after a kind
// click and the move to the phone book when an empty phone list is entered.
// Every handler returns at once while UpdatingFlag is set; every user change
// of the record sets ModifiedFlag.

#include "core/phone_choices.h"
#include "editors/output_editors.h"

#include <functional>

class Project;
class PhoneBook;

struct VoltageEditorHooks {
    std::function<void()> repaintTree;
    std::function<void()> updateVoltageReportNodes;
    // Selects the phone-book node (a phone combo entered with no phone to offer).
    std::function<void()> selectPhoneBookNode;
};

class VoltageEditors {
public:
    VoltageEditors(Project& project, PhoneBook* phoneBook = nullptr, VoltageEditorHooks hooks = {});
    void setHooks(VoltageEditorHooks hooks);

    // "VoltageAC_DC_Set": the test switches; with a test on, the phones of
    // the chosen kinds are completed.
    void EnableDCTestCBClick(bool checked);
    void EnableACTestCBClick(bool checked);

    // "VoltageRep": AC_DC_CBox4 (SMS) and AC_DC_CBox2 (DATA). Return the
    // box's state afterwards: unchecking the only kind is refused.
    bool AC_DC_CBox4Click(bool checked);
    bool AC_DC_CBox2Click(bool checked);

    // Restore-message switches: set = no restore message.
    void VDATA_RDAC_CBoxClick(bool checked);
    void VDATA_RDDC_CBoxClick(bool checked);
    void VoltSMS_RMAC_CBoxClick(bool checked);
    void VoltSMS_RMDC_CBoxClick(bool checked);

    // Phone combos: item of box 1 (no "Not Present") or box 2 ("Not Present"
    // first), mapped through the list the page filler built.
    void VT_DATACBox1Change(const PhoneChoiceList& list, int item);
    void VT_DATACBox2Change(const PhoneChoiceList& list, int item);
    void VoltSMSCBox1Change(const PhoneChoiceList& list, int item);
    void VoltSMSCBox2Change(const PhoneChoiceList& list, int item);

    // A phone combo was entered: with an empty list the phone-book node is
    // selected instead. Returns whether that happened.
    bool PhoneComboEnter(const PhoneChoiceList& list);

private:
    Project& m_project;
    VoltageEditorHooks m_hooks;
    OutputEditors m_out;
};

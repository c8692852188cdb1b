/*
 * Power-supply page handlers that forward every record change to an OutputEditors member built on
 * the same project and phone book. Each handler only fixes the DC/AC or SMS/DATA flags and the
 * slot passed on. setHooks wraps this class's hooks into OutputEditors hooks, so tree repaints and
 * report-node updates requested there reach the view. Only the empty-list phone-book jump is
 * handled here directly.
 */
#include "editors/voltage_editors.h"

#include "core/project.h"

VoltageEditors::VoltageEditors(Project& project, PhoneBook* phoneBook, VoltageEditorHooks hooks)
    : m_project(project), m_out(project, phoneBook)
{
    setHooks(std::move(hooks));
}

void VoltageEditors::setHooks(VoltageEditorHooks hooks)
{
    m_hooks = std::move(hooks);
    OutputEditorHooks out;
    // The forwarders capture this and read m_hooks when called, so they reach whatever hooks are
    // current and skip empty ones.
    out.repaintTree = [this] {
        if (m_hooks.repaintTree)
            m_hooks.repaintTree();
    };
    out.updateVoltageReportNodes = [this] {
        if (m_hooks.updateVoltageReportNodes)
            m_hooks.updateVoltageReportNodes();
    };
    m_out.setHooks(std::move(out));
}

void VoltageEditors::EnableDCTestCBClick(bool checked)
{
    // The first argument picks DC (true) or AC (false).
    m_out.EnableTestClick(true, checked);
}

void VoltageEditors::EnableACTestCBClick(bool checked)
{
    m_out.EnableTestClick(false, checked);
}

bool VoltageEditors::AC_DC_CBox4Click(bool checked)
{
    return m_out.VoltReportKindClick(RkSms, checked);
}

bool VoltageEditors::AC_DC_CBox2Click(bool checked)
{
    return m_out.VoltReportKindClick(RkData, checked);
}

void VoltageEditors::VDATA_RDAC_CBoxClick(bool checked)
{
    // The first flag picks DATA (true) or SMS (false), and the second picks AC (true) or DC
    // (false).
    m_out.VoltRestoreOffClick(true, true, checked);
}

void VoltageEditors::VDATA_RDDC_CBoxClick(bool checked)
{
    m_out.VoltRestoreOffClick(true, false, checked);
}

void VoltageEditors::VoltSMS_RMAC_CBoxClick(bool checked)
{
    m_out.VoltRestoreOffClick(false, true, checked);
}

void VoltageEditors::VoltSMS_RMDC_CBoxClick(bool checked)
{
    m_out.VoltRestoreOffClick(false, false, checked);
}

void VoltageEditors::VT_DATACBox1Change(const PhoneChoiceList& list, int item)
{
    // true selects the DATA phones, and 1 is the first combo's slot.
    m_out.VoltPhoneChanged(true, 1, list, item);
}

void VoltageEditors::VT_DATACBox2Change(const PhoneChoiceList& list, int item)
{
    m_out.VoltPhoneChanged(true, 2, list, item);
}

void VoltageEditors::VoltSMSCBox1Change(const PhoneChoiceList& list, int item)
{
    m_out.VoltPhoneChanged(false, 1, list, item);
}

void VoltageEditors::VoltSMSCBox2Change(const PhoneChoiceList& list, int item)
{
    m_out.VoltPhoneChanged(false, 2, list, item);
}

bool VoltageEditors::PhoneComboEnter(const PhoneChoiceList& list)
{
    // Returns false while updating or when the list has phones to offer.
    if (!list.isEmpty() || m_project.UpdatingFlag)
        return false;
    if (m_hooks.selectPhoneBookNode)
        m_hooks.selectPhoneBookNode();
    return true;
}

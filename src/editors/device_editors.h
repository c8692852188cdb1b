#pragma once
// Change handlers of the device pages: working mode with its control-panel
// times and tone warning, SIM PIN, SMS-centre number, CROW adapter and the
// print information. Each writes what the user did back into the record (or
// into the print information) and returns what the page must show after it.
//
// Every handler returns at once while the project's UpdatingFlag is set (a
// page is being filled) and holds the flag while it works, so that controls
// changed from code do not write back. Edits of what is saved or written to
// the device (PIN, SMS centre, working mode and times, CROW adapter) set
// ModifiedFlag when they change the record; the print information is neither
// saved nor written, so its edits leave the flag alone.

#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

class Project;
class TreeUpdates;
struct Edition;

// Longest serial number, other power-supply text and registration number.
inline constexpr int kPrintFieldLimit = 40;
// Longest comment, counted over all its lines.
inline constexpr int kPrintCommentLimit = 300;

// Control-panel mode presets: every input is no output and gets one second
// for its three times; input 1 is enabled and becomes a normally closed
// contact. Nothing else of the inputs changes.
void PresetControlPanelInputs(TProjectInfo& record, const Edition& edition);

// The SMS-centre number as it is stored: a text of fewer than 2 characters
// unchanged, else its first character and the digits of the rest.
QString CleanSmsCentre(const QString& text);

// The first `limit` characters of a print-information text.
QString LimitPrintText(const QString& text, int limit = kPrintFieldLimit);
// Memo lines cut so that all of them hold at most `limit` characters.
QStringList LimitCommentLines(const QStringList& lines, int limit = kPrintCommentLimit);
// The comment lines of the record (each stored line ends in a carriage
// return; text after the last one is a line too).
QStringList CommentLines(const QString& comment);

// Siren edits: what the two up-downs (and the seconds edit) show afterwards.
struct SirenTime {
    int minutes = 0;
    int seconds = 0;
    bool operator==(const SirenTime&) const = default;
};

class DeviceEditors {
public:
    explicit DeviceEditors(Project& project, TreeUpdates* tree = nullptr);
    void setTree(TreeUpdates* tree) { m_tree = tree; }

    // ---- Pin ----
    void EditPinChanged(const QString& text);

    // ---- SMSCentre ----
    void EditSMSCentreChanged(const QString& text);

    // ---- print information ----
    // Each returns the text its edit must show (the first 40 characters).
    QString Edit2Change(const QString& text); // SerialNo, trimmed
    QString Edit3Change(const QString& text); // OtherText of the power supply
    QString Edit4Change(const QString& text); // SimRegNo
    // RadioButton1..3: kind 0..2. Returns the text Edit3 shows (OtherText for
    // kind 2, else empty).
    QString PowerSupplyClick(int kind);
    void EditLetCh1Changed(const QString& text); // SimPhone
    void EditLetCh2Changed(const QString& text); // FirmwareVersion
    // Returns the lines the memo must show (cut to 300 characters in all).
    QStringList Memo4Change(const QStringList& lines);

    // ---- CROW Adapter ----
    // Object character 0..3. Returns the index of the edit that takes the
    // focus next, or -1.
    int CRObjChanged(int index, const QString& text);
    // The lists are the page's CROW phone list; an item the list does not
    // hold changes nothing.
    void CrowPhonCBChange(const PhoneChoiceList& list, int item);
    // Phone 2 or 3 (slot 2 or 3). Returns whether the AND/OR panel is enabled
    // afterwards (it follows the list just changed).
    bool CrowPhoneLaterChange(int slot, const PhoneChoiceList& list, int item);
    void CrowModeClick(bool orMode);

    // ---- CPanel_Mode ----
    void TRVModeRButtonClick();
    void CPModeRButtonClick();
    void ENUmInTimeChanged(int number);
    void ENUmOutTimeChanged(int number);
    SirenTime EditMinCPChanged(int number);
    SirenTime EditSecCPChanged(int number);
    void STimeCBoxClick(bool checked);

private:
    template <typename F>
    void edit(F&& f);
    template <typename F>
    void editPrint(F&& f);

    Project& m_project;
    TreeUpdates* m_tree;
};

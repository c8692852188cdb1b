#pragma once
// Change handlers of the GSM monitor test pages that need the phone book or
// the navigation tree: the report-kind boxes of "GSM_Reports", the phone
// combos, restore box and texts of "GSMSMS_Text" and the CLIP2 box of
// "GSM_CLIP". The signal level and the two times go through TestEditors.
//
// Every handler returns at once while UpdatingFlag is set (except the event
// text, see below) and holds the flag itself while it writes. Handlers marked
// index-checked act only on the GSM test's own nodes (CurrentIndex1 ==
// CurrentIndex2 == 1). A handler that changed the record sets ModifiedFlag.

#include "core/phone_choices.h"
#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <functional>

class PhoneBook;
class Project;
class TreeUpdates;

struct GsmEditorHooks {
    // The navigation tree's updaters and repaint; may be null.
    TreeUpdates* tree = nullptr;
    // Selects, focuses and shows the phone-book node.
    std::function<void()> selectPhoneBookNode;
    // Repaints the GSM_CLIP grid.
    std::function<void()> repaintClipGrid;
};

class GsmEditors {
public:
    // `phoneBook` creates missing phone-book entries through the phone
    // dialog; without it the references are still set.
    GsmEditors(Project& project, PhoneBook* phoneBook = nullptr, GsmEditorHooks hooks = {});

    void setHooks(GsmEditorHooks hooks) { m_hooks = std::move(hooks); }

    // ---- GSM_Reports: each returns whether its box ends checked ----
    // CBoxRepGSM1Click ("CLIP"): checking makes CLIP the only kind (mask 4).
    bool ClipBoxClick(bool checked);
    // CBoxRepGSM4Click ("SMS"): checking makes SMS the only kind (mask 2).
    bool SmsBoxClick(bool checked);
    // CBoxRepGSM2Click ("DATA") and CBoxRepGSM3Click ("DTMF"): adds or
    // removes DATA (8); GsmDataDtmf is left as it is.
    bool DataBoxClick(bool checked);

    // ---- GSMSMS_Text ----
    // GSMSMSComboBox1Change / GSMSMSComboBox2Change (slot 1, 2), index-checked.
    void SmsPhoneChanged(int slot, const PhoneChoiceList& list, int item);
    // SMSCheckBoxClick, index-checked.
    void RestoreMessageClick(bool checked);
    // Memo8Change: stores the first 20 characters as the event text. Runs
    // while a page is filled too (the page's fixed text); only a change made
    // outside filling marks the project modified.
    void EventTextChanged(const QString& text);
    // Memo9Change, index-checked: stores the filtered text; returns the lines
    // as the memo must show them.
    QStringList RestoreTextChanged(const QStringList& lines);
    // GSMSMSComboBox1Enter: an empty choice list jumps to the phone book.
    // Returns whether it jumped.
    bool PhoneComboEnter(const PhoneChoiceList& list);

    // ---- GSM_CLIP ----
    // SetCLIP_CBClick ("CLIP2").
    void Clip2Click(bool checked);

private:
    template <typename F>
    void edit(F&& f);
    bool isGsmNode() const;
    int bookSize() const;
    bool used(int entry) const;
    int firstUsed() const;
    void createEntry(int entry);
    void afterReportChange();

    Project& m_project;
    PhoneBook* m_phoneBook;
    GsmEditorHooks m_hooks;
};

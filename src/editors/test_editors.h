#pragma once
// Change handlers of the test pages: the GSM character filter of the test SMS
// texts, the period, the test object, the GSM signal level and times, the
// test switch of the TestInformation page and the periodic test's report
// kinds, phones, Contact ID and second CLIP call. Each returns at once while
// UpdatingFlag is set and sets ModifiedFlag when it changed the record. What
// a view must do afterwards (repaint the tree, show the page again, update
// the report nodes) goes through TestEditorHooks.

#include "core/project_info.h"

#include <QString>
#include <QStringList>

#include <functional>

class PhoneBook;
class PhoneChoiceList;
class Project;

struct TestEditorHooks {
    std::function<void()> repaintTree;
    std::function<void()> showSelectedNodePage;
    std::function<void()> updatePeriodicReportNodes;
    std::function<void()> updateGsmReportNodes;
    // Selects, focuses and shows the phone-book node.
    std::function<void()> selectPhoneBookNode;
};

// Keeps the characters of the GSM default alphabet that have an ASCII form
// (and "{"), at most 20 in all; `lines` becomes what the memo must show.
QString GsmFilterText(QStringList& lines, int limit = 20);

class TestEditors {
public:
    // `phoneBook` creates missing phone-book entries through the phone
    // dialog; without it the references are still set.
    explicit TestEditors(Project& project, PhoneBook* phoneBook = nullptr, TestEditorHooks hooks = {})
        : m_project(project), m_phoneBook(phoneBook), m_hooks(std::move(hooks))
    {
    }
    void setHooks(TestEditorHooks hooks) { m_hooks = std::move(hooks); }
    void setPhoneBook(PhoneBook* phoneBook) { m_phoneBook = phoneBook; }

    // TestCheckClick (TestInformation page): switches the shown test (index
    // 1 GSM monitor, 2 periodic) on or off; switching on completes the phones
    // of its report kinds, creating entries where the book has none (in an
    // edition whose switch clears the kinds: no kind is left chosen and the
    // report nodes follow). Then the page is shown again and the tree
    // repainted.
    void TestCheckClick(bool checked);

    // TestComboBox1..3Change: field 0 days, 1 hours, 2 tens of minutes.
    void PeriodChanged(int field, int item);
    // ECTOObject1..4Changed (index 0..3). Returns the edit to focus next (or -1).
    int TestObjectChanged(int index, const QString& text);
    // GSMSignRButton1..4Click (level 1..4), index-checked for the GSM test.
    void GsmSignalClick(int level);
    // GSMComboBox1Change / GSMComboBox2Change.
    void GsmReactionChanged(int item);
    void GsmLockoutChanged(int item);
    // PerSMSMemoChange / Memo9Change: stores the filtered text.
    QStringList PerSmsTextChanged(const QStringList& lines);

    // ---- PerReports page ----
    // RepPerCButton2Click / RepPerCButton3Click: checking a kind makes it the
    // only one; unchecking the last kind is refused. Returns whether the box
    // ends checked.
    bool PerClipKindClick(bool checked);
    bool PerDataKindClick(bool checked);

    // ---- PerSMSText / PerDATASet pages ----
    // PerSMSPhCBox (a first combo of `list`).
    void PerSmsPhoneChanged(const PhoneChoiceList& list, int item);
    // PerDATAPhCBox (slot 1) and PerDATAPhCBox2 (slot 2, "Not Present" first).
    void PerDataPhoneChanged(int slot, const PhoneChoiceList& list, int item);
    // Contact ID character `index` 0..11 (object 4, code 3, zone 3,
    // partition 2) := the text's first character upper-cased, "0" when empty.
    void PerContactIdChanged(int index, const QString& text);
    // Entering a phone combo whose list is empty jumps to the phone book.
    bool PhoneComboEnter(const PhoneChoiceList& list);

    // ---- PerCLIPSet page: PerCLIP_CB ----
    void PerClip2Click(bool checked);

private:
    template <typename F>
    void edit(F&& f);
    bool isTest(int index) const;
    bool used(int entry) const;
    int firstUsed() const;
    void createEntry(int entry);
    void afterKindClick();

    Project& m_project;
    PhoneBook* m_phoneBook = nullptr;
    TestEditorHooks m_hooks;
};

#pragma once
// Change handlers of the test pages that need no phone book: the GSM
// character filter of the test SMS texts, the period, the test object, the
// GSM signal level and times. Each returns at once while UpdatingFlag is set
// and sets ModifiedFlag when it changed the record.

#include <QString>
#include <QStringList>

class Project;

// Keeps the characters of the GSM default alphabet that have an ASCII form
// (and "{"), at most 20 in all; `lines` becomes what the memo must show.
QString GsmFilterText(QStringList& lines, int limit = 20);

class TestEditors {
public:
    explicit TestEditors(Project& project) : m_project(project) {}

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

private:
    template <typename F>
    void edit(F&& f);
    bool isTest(int index) const;

    Project& m_project;
};

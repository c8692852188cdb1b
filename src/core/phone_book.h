#pragma once
// The phone book and the references to it. Every report names its receivers
// by their entry number (PhoneRef); the operations here change entries and keep
// those references pointing at used entries. Nothing here needs a display: the
// phone number dialog and the clipboard sit behind two small interfaces.

#include "core/project_info.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct Edition;
class TLanguageText;

// The phone number dialog as the phone book sees it.
class PhoneDialogService {
public:
    virtual ~PhoneDialogService() = default;
    // Caption and prompt label of the dialog.
    virtual void setDialogTexts(const QString& caption, const QString& prompt) = 0;
    // Shows the dialog modally with its edit preset to `number`. In strict mode
    // the user must leave a usable number. Returns the text on OK, nothing on
    // Cancel.
    virtual std::optional<QString> execPhoneDialog(const QString& number, bool strict) = 0;
};

// Plain-text clipboard.
class PhoneClipboard {
public:
    virtual ~PhoneClipboard() = default;
    virtual bool hasText() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// Longest number the phone dialog and Paste keep.
inline constexpr int kMaxPhoneNumberLength = 31;

// Keeps the first character when it is "+" or a digit and every later digit.
QString CleanPhoneNumber(const QString& text);

// "Pnone 7 - Not Present": what an empty entry shows and what Delete stores.
QString PhoneNotPresentText(const TLanguageText& texts, int entry);

// The text a grid shows for entry k: its number, or the not-present text for
// an empty entry or a used one without a number.
QString PhoneDisplayText(const TProjectInfo& info, const Edition& edition, const TLanguageText& texts,
                         int entry);

// Which kind of re-link a trigger asks for on a CLIP set.
enum class ClipSide { Event, Restore };

// ---- Re-linking shapes (pure; called after an entry became empty) ----------
// A reference "names a used entry" when it is 1..book size and not Empty.

// Used entries 1..range (range clipped to the book) in ascending order.
std::vector<int> UsedPhoneEntries(const TProjectInfo& info, int bookSize, int range);

// The slot moves to the largest used entry of 1..range below it, else to the
// smallest used one; 0 when none is used.
void RelinkSingleSlot(const TProjectInfo& info, int bookSize, int range, PhoneRef& slot);

// Slot 1 keeps a used entry or moves as a single slot over the whole book;
// slots 2 and 3 are cleared unless they name a used entry. With zeroHeld an
// empty slot 1 stays empty while the book is not full.
void RelinkThreeSlots(const TProjectInfo& info, int bookSize, std::array<PhoneRef, 3>& refs,
                      bool zeroHeld = false);

// Re-points the event or restore receivers of a CLIP set and switches off the
// calls that can no longer be made. While any entry is used the first event
// phone names one.
void RelinkClip(const TProjectInfo& info, int bookSize, ClipSettings& clip, ClipSide side);

// A later slot that names the entry an earlier slot already names is cleared
// (0): a list never names one receiver twice, or the device would report to it
// twice. Returns whether it changed the list.
bool ClearRepeatedPhones(std::array<PhoneRef, 3>& refs);

// Whether one of the first `count` references names a used entry: the report
// they serve has a receiver.
bool NamesUsedPhone(const TProjectInfo& info, int bookSize, const std::array<PhoneRef, 3>& refs, int count = 3);

// ---- The phone book service ------------------------------------------------

// The report-kind sets a phone-book command changed (a report switched off
// when its last phone went): the views showing them must follow.
struct ReportKindsChange {
    std::array<bool, kMaxInputs> inputs{}; // inputs[0] is input 1
    bool gsm = false;
    bool periodic = false;
    bool power = false;
    bool any() const
    {
        for (bool b : inputs)
            if (b)
                return true;
        return gsm || periodic || power;
    }
};

class PhoneBook {
public:
    PhoneBook(TProjectInfo& info, const Edition& edition, const TLanguageText& texts,
              PhoneDialogService* dialog = nullptr, PhoneClipboard* clipboard = nullptr);

    // Called once after a user command changed the record (sets the modified flag).
    void setOnUserChange(std::function<void()> f) { m_onUserChange = std::move(f); }
    // Called after that when the command also changed report kinds.
    void setOnReportKindsChange(std::function<void(const ReportKindsChange&)> f)
    {
        m_onReportKindsChange = std::move(f);
    }
    void setDialog(PhoneDialogService* d) { m_dialog = d; }
    void setClipboard(PhoneClipboard* c) { m_clipboard = c; }
    PhoneDialogService* dialog() const { return m_dialog; }
    PhoneClipboard* clipboard() const { return m_clipboard; }

    TProjectInfo& info() { return *m_info; }
    const Edition& edition() const { return *m_edition; }
    const TLanguageText& texts() const { return *m_texts; }
    int bookSize() const;
    bool isUsed(int entry) const;
    int usedCount() const;

    // Runs `f` and reports a user change when the record differs afterwards.
    // Returns whether it changed.
    bool userChange(const std::function<void()>& f);

    // Number entry for entry n through the dialog (grids and editors). Nothing
    // outside 1..book size. Reports a user change.
    void EditPhoneNumber(int entry, bool strict);
    // Marks entry n empty (texts kept) and re-links first SMS slots and output phones.
    void ClearPhoneEntry(int entry);
    // Caption "Phone"; prompt "Enter Phone Number" (enter) or "Edit Phone Number".
    void SetPhoneDialogTexts(bool enter);
    // Slot s (1..3) of input i's SMS phones := n; other slots change nothing.
    void SetInputPhoneRef(int input, int slot, PhoneRef entry);

    // Commands of the phone list and its popup menu, on entry n (the selected
    // row; entry 1 with no selection, Delete: nothing). They report a user change.
    void ActPhEditExecute(int entry);
    void ActPhInfoExecute(int entry);
    void ActPhCutExecute(int entry);
    void ActPhCopyExecute(int entry);
    void ActPhPasteExecute(int entry);
    void ActPhDeleteExecute(int entry);

    // Assignment of entry n to references that are still 0.
    void SmallAssignmentStep(int entry);
    void WideAssignmentStep(int entry);

    // Trigger tables after entry n became empty.
    void RelinkAfterEditToEmpty(int entry);
    void RelinkAfterDelete(int entry);
    // Clears or moves every reference still naming an empty entry, as the page
    // showing it would: the emptying commands end with it, so no report is
    // ever written towards an empty entry. Every ticked report kind (of an
    // input, the GSM, periodic and power-supply tests) keeps a receiver: its
    // first phone (a CLIP report's first event phone) moves to the first used
    // entry; with no entry used the kind is switched off, and an input or
    // test left without a kind is switched off as well.
    void RepairReferencesToEmpty();

    // The re-link operations by name (input 1.., output 1.., side).
    void RelinkInputSmsPhone(int input);
    void RelinkInputAlarmPhone(int input);
    void RelinkInputDataPhone(int input);
    void RelinkInputClipPhones(int input, ClipSide side);
    void RelinkOutputControlPhone(int output);
    void RelinkOutputAnswerPhone(int output);
    void RelinkGsmTestSmsPhone();
    void RelinkGsmTestDataPhone();
    void RelinkGsmTestClipPhones(ClipSide side);
    void RelinkPeriodicTestSmsPhone();
    void RelinkPeriodicTestDataPhone();
    void RelinkPeriodicTestClipPhones(ClipSide side);
    void RelinkPeriodicTestFirstSmsPhone();
    void RelinkPeriodicTestFirstDataPhone();
    void RelinkPeriodicTestFirstClipPhone();
    void RelinkCrowPhone();

private:
    int inputCount() const;
    int outputCount() const;
    int singleRange() const;
    QString numberText(int entry) const;
    QByteArray deviceText(const QString& s) const;
    void storeNumber(int entry, const QString& cleaned);
    void markNotPresent(int entry);
    void editPhoneNumber(int entry, bool strict);
    bool isStale(int ref) const;
    void repairList(std::array<PhoneRef, 3>& refs, int firstRange);
    void repairClip(ClipSettings& clip);
    int firstUsedEntry(int range) const;
    void keepListReport(quint8& kinds, quint8 kind, std::array<PhoneRef, 3>& refs, int firstRange);
    void keepClipReport(quint8& kinds, ClipSettings& clip);
    void keepReceivers();
    void assignClip(ClipSettings& clip, int entry, int used);
    void clearRepeatsInChangedLists(const TProjectInfo& before);

    TProjectInfo* m_info;
    const Edition* m_edition;
    const TLanguageText* m_texts;
    PhoneDialogService* m_dialog;
    PhoneClipboard* m_clipboard;
    std::function<void()> m_onUserChange;
    std::function<void(const ReportKindsChange&)> m_onReportKindsChange;
    int m_changeDepth = 0;
    // SetPhoneDialogTexts ran since the dialog was last shown.
    bool m_dialogTextsSet = false;
};

#pragma once
// The widgets of the input pages: Input (summary), Signal, Time, OutputTable,
// InReport, SMS_Text, ALARM_Set, CLIP_Set, DATA_Set and DopParam234. Each
// shows the page state its builder computes (input_pages.h, input_summary.h)
// and turns what the user does into InputEditors calls. Controls carry their
// names as objectName; pages carry their page names.

#include "core/phone_choices.h"
#include "editors/input_editors.h"
#include "pages/input_pages.h"
#include "tree/page_dispatcher.h"

#include <QSpinBox>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TEditLetCh;
class TEditLetNum;
class TExtensionList;

// Registers the ten input pages and the fillers of their node kinds.
void RegisterInputPages(PageRegistry& registry);

// An up-down: only its arrows matter; each click is one step.
class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);
    void stepBy(int steps) override;
signals:
    void stepped(int steps);
};

// What every input page shares: the environment, the editors, the node shown.
class InputPageBase : public QWidget {
    Q_OBJECT
public:
    InputPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

    // Fills the page again for the node it last showed.
    virtual void refill() = 0;

protected:
    Project& project() const { return *m_env.project; }
    const TLanguageText& texts() const { return *m_env.texts; }
    const Edition& edition() const { return *m_env.edition; }
    int input() const { return m_node.index1; }
    void remember(const PageContext& ctx) { m_node = ctx.node; }
    PageContext context() const { return PageContext{m_env, m_node}; }
    QLabel* titleLabel(const char* name);
    void repaintTree();

    const PageEnvironment& m_env;
    InputEditors m_editors;
    TreeNodeData m_node;
};

class InputSummaryPage : public InputPageBase {
    Q_OBJECT
public:
    explicit InputSummaryPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showInputSummary(const PageContext& ctx);
    void refill() override { showInputSummary(context()); }

protected:
    // Edition hooks: the handlers of the two boxes under the sheet.
    virtual void inputCheckClicked(bool checked);
    virtual void setOutClicked(bool checked);

    TExtensionList* m_list;
    QCheckBox* m_inputCheck;
    QCheckBox* m_setOut;
};

class SignalPage : public InputPageBase {
    Q_OBJECT
public:
    explicit SignalPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showSignalPage(const PageContext& ctx);
    void refill() override { showSignalPage(context()); }

protected:
    // The page state of an edition (the series keeps Panel5 live).
    virtual SignalPageState buildSignalState(const PageContext& ctx);

private:
    QWidget* m_panel;
    QLabel* m_title;
    QButtonGroup* m_group;
    std::array<QRadioButton*, 5> m_buttons{};
};

class TimePage : public InputPageBase {
    Q_OBJECT
public:
    explicit TimePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showTimePage(const PageContext& ctx);
    void refill() override { showTimePage(context()); }

protected:
    virtual TimePageState buildTimeState(const PageContext& ctx);

private:
    QWidget* m_panel;
    QLabel* m_title;
    std::array<QLabel*, 3> m_captions{};
    std::array<QLabel*, 3> m_units{};
    std::array<TEditLetNum*, 3> m_whole{};
    std::array<TEditLetCh*, 3> m_half{};
    std::array<TUpDown*, 3> m_upDowns{};
};

class OutputTablePage : public InputPageBase {
    Q_OBJECT
public:
    explicit OutputTablePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showOutputTablePage(const PageContext& ctx);
    void refill() override { showOutputTablePage(context()); }

private:
    void drawRows();
    void showButtonFor(int row);
    QLabel* m_title;
    QTableWidget* m_grid;
    QPushButton* m_button;
    QString m_used, m_notUsed;
};

class InReportPage : public InputPageBase {
    Q_OBJECT
public:
    explicit InReportPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showInReportPage(const PageContext& ctx);
    void refill() override { showInReportPage(context()); }

protected:
    // Edition hooks: the fill after the loader's checks and the handlers of
    // the boxes. The delivery confirmation box Cbconf and the captions
    // Label79/Label80 are hidden unless an edition shows them.
    virtual void fillInReport(const PageContext& ctx);
    virtual void reportBoxClicked(ReportBox box, bool checked);
    virtual void reportModeClicked(bool orMode);
    virtual void priorityClicked(int row, int priority);
    virtual void confirmClicked(bool checked);
    // Controls from a page state (shared by the editions' fills).
    void showReportState(const InReportPageState& s);

    QLabel* m_title;
    QLabel* m_wayLabel;      // Label79
    QLabel* m_priorityLabel; // Label80
    QCheckBox* m_confirm;    // Cbconf
    std::array<QCheckBox*, 5> m_kinds{}; // ReportCButton1..5
    std::array<QLabel*, 4> m_images{};   // RepImage1..4
    QWidget* m_andOrPanel;
    QLabel* m_andOrLabel;
    QRadioButton* m_or;
    QRadioButton* m_and;
    std::array<std::array<QCheckBox*, 4>, 4> m_matrix{};
};

class SmsTextPage : public InputPageBase {
    Q_OBJECT
public:
    explicit SmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showSMSTextPage(const PageContext& ctx);
    void refill() override { showSMSTextPage(context()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Edition hooks: the fill and the handlers of the memos, the restore box
    // and the phone combos.
    virtual void fillSmsText(const PageContext& ctx);
    virtual QStringList smsTextChanged(bool restore, const QStringList& lines);
    virtual void blockClicked(bool checked);
    virtual void smsComboChanged(int slot, int item);
    // Controls from a page state (shared by the editions' fills).
    void showSmsState(const SmsTextPageState& s);

    void memoChanged(bool restore);
    QLabel* m_title;
    QLabel* m_eventCaption;
    QLabel* m_restoreCaption;
    QLabel* m_phoneCaption;
    // UserPhoneLabel2, UserPhoneLabel3: hidden unless an edition captions each box.
    std::array<QLabel*, 2> m_morePhoneCaptions{};
    QPlainTextEdit* m_memo1;
    QPlainTextEdit* m_memo2;
    QCheckBox* m_block;
    std::array<QComboBox*, 3> m_combos{};
    PhoneChoiceList m_choices;
};

class AlarmSetPage : public InputPageBase {
    Q_OBJECT
public:
    explicit AlarmSetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showALARMSetPage(const PageContext& ctx);
    void refill() override { showALARMSetPage(context()); }
    void EnableAlarmModeControls(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Edition hooks: the page state and the handlers.
    virtual AlarmSetPageState buildAlarmState(const PageContext& ctx);
    virtual bool alarmComboChanged(int slot, int item); // AND/OR live afterwards
    virtual void alarmModeClicked(bool orMode);

    QLabel* m_title;
    QLabel* m_phoneCaption;
    // Label86, Label87: hidden unless an edition captions each box.
    std::array<QLabel*, 2> m_morePhoneCaptions{};
    std::array<QComboBox*, 3> m_combos{};
    QWidget* m_modePanel;
    QLabel* m_modeLabel;
    QRadioButton* m_or;
    QRadioButton* m_and;
    PhoneChoiceList m_choices;
};

class ClipSetPage : public InputPageBase {
    Q_OBJECT
public:
    explicit ClipSetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showClipPageHeader(const PageContext& ctx);
    void refill() override { showClipPageHeader(context()); }
    // Where the CLIP phone grid goes.
    QWidget* gridHost() const { return m_gridHost; }

protected:
    // Edition hooks: the page state and the CLIP2 box.
    virtual ClipSetPageState buildClipState(const PageContext& ctx);
    virtual void clip2Clicked(bool checked);

    QLabel* m_title;
    QLabel* m_header;
    QCheckBox* m_clip2;
    QWidget* m_gridHost;
};

class DataSetPage : public InputPageBase {
    Q_OBJECT
public:
    explicit DataSetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showDATASetPage(const PageContext& ctx);
    void refill() override { showDATASetPage(context()); }
    void EnableDataModeControls(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Edition hooks: the page state and the handlers.
    virtual DataSetPageState buildDataState(const PageContext& ctx);
    virtual void dataComboChanged(int slot, int item);
    virtual int contactIdChanged(int index, const QString& text);
    virtual void dataBlockClicked(bool checked);

    QLabel* m_title;
    std::array<QLabel*, 4> m_fieldCaptions{};
    std::array<QLabel*, 3> m_phoneCaptions{};
    QCheckBox* m_block;
    std::array<QComboBox*, 3> m_combos{};
    QWidget* m_modePanel;
    QLabel* m_modeLabel;
    QRadioButton* m_or;
    QRadioButton* m_and;
    std::array<TEditLetCh*, 12> m_contactId{};
    PhoneChoiceList m_choices;
};

class DopParamPage : public InputPageBase {
    Q_OBJECT
public:
    explicit DopParamPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showDopParamPage(const PageContext& ctx);
    void refill() override { showDopParamPage(context()); }

protected:
    // Edition hooks: the fill and the handlers of the zone buttons and the
    // swinger count.
    virtual void fillDopParam(const PageContext& ctx);
    virtual void zoneClicked(int button);
    virtual void swingerChanged(int count);

    QLabel* m_title;
    QGroupBox* m_zoneGroup;
    QButtonGroup* m_zoneButtons;
    std::array<QRadioButton*, 4> m_zones{};
    QLabel* m_swingerLabel;
    TEditLetNum* m_swinger;
    QSpinBox* m_swingerUpDown;
};

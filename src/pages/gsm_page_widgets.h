#pragma once
// The widgets of the GSM monitor test pages: GSMSignal, GSMNet_Time,
// GSM_Reports, GSMSMS_Text and GSM_CLIP. Each shows the page state its
// builder computes (test_pages.h) and turns what the user does into
// TestEditors and GsmEditors calls. Controls carry their names as
// objectName; pages carry their page names.

#include "core/phone_choices.h"
#include "editors/gsm_editors.h"
#include "editors/test_editors.h"
#include "tree/page_dispatcher.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class PhoneGridPanel;

// Registers the five GSM monitor test pages and the fillers of their kinds.
void RegisterGsmPages(PageRegistry& registry);

// What every GSM page shares: the environment, the editors, the node shown.
class GsmPageBase : public QWidget {
    Q_OBJECT
public:
    GsmPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

    // Fills the page again for the node it last showed.
    virtual void refill() = 0;

protected:
    Project& project() const { return *m_env.project; }
    PageContext context() const { return PageContext{m_env, m_node}; }
    // Remembers the node; true when the controls may be loaded (the updating
    // flag is clear and the node is one of the GSM test's own).
    bool beginFill(const PageContext& ctx);
    QLabel* titleLabel(QWidget* parent, const char* name, const char* key);

    const PageEnvironment& m_env;
    TestEditors m_testEditors;
    GsmEditors m_editors;
    TreeNodeData m_node;
};

class GsmSignalPage : public GsmPageBase {
    Q_OBJECT
public:
    explicit GsmSignalPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showGSMSignalPage(const PageContext& ctx);
    void refill() override { showGSMSignalPage(context()); }

private:
    QLabel* m_title;
    QButtonGroup* m_group;
    std::array<QRadioButton*, 4> m_buttons{};
};

class GsmNetTimePage : public GsmPageBase {
    Q_OBJECT
public:
    explicit GsmNetTimePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showGSMNetTimePage(const PageContext& ctx);
    void refill() override { showGSMNetTimePage(context()); }

private:
    QLabel* m_title;
    QLabel* m_reactionCaption;
    QLabel* m_lockoutCaption;
    QComboBox* m_reaction;
    QComboBox* m_lockout;
};

class GsmReportsPage : public GsmPageBase {
    Q_OBJECT
public:
    explicit GsmReportsPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showGSMReportsPage(const PageContext& ctx);
    void refill() override { showGSMReportsPage(context()); }

private:
    QLabel* m_title;
    QLabel* m_reportCaption;
    QLabel* m_priorityCaption;
    QLabel* m_modeCaption;
    QRadioButton* m_or;
    QRadioButton* m_and;
    QCheckBox* m_clip; // CBoxRepGSM1
    QCheckBox* m_data; // CBoxRepGSM2
    QCheckBox* m_dtmf; // CBoxRepGSM3
    QCheckBox* m_sms;  // CBoxRepGSM4
    std::array<QLabel*, 3> m_images{}; // RepGSMImage1 (CLIP), 2 (DATA), 3 (SMS)
};

class GsmSmsTextPage : public GsmPageBase {
    Q_OBJECT
public:
    explicit GsmSmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showGSMSMSTextPage(const PageContext& ctx);
    void refill() override { showGSMSMSTextPage(context()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreMemoChanged();
    // The TestInformation page's sheet and enable box (siblings in the notebook).
    QWidget* testInformationPage() const;

    QLabel* m_title;
    QLabel* m_eventCaption;
    QLabel* m_restoreCaption;
    std::array<QLabel*, 2> m_phoneCaptions{};
    QPlainTextEdit* m_eventMemo;   // Memo8
    QPlainTextEdit* m_restoreMemo; // Memo9
    std::array<QComboBox*, 2> m_combos{};
    QCheckBox* m_restoreCheck;     // SMSCheckBox
    PhoneChoiceList m_choices;
};

class GsmClipPage : public GsmPageBase {
    Q_OBJECT
public:
    explicit GsmClipPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showGSMCLIPPage(const PageContext& ctx);
    void refill() override { showGSMCLIPPage(context()); }
    PhoneGridPanel* grid() const { return m_grid; }

private:
    QCheckBox* m_clip2; // SetCLIP_CB
    QLabel* m_title = nullptr; // Label106, where the edition titles the page
    PhoneGridPanel* m_grid = nullptr;
};

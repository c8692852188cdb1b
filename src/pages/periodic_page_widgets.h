#pragma once
// The widgets of the test object page and the periodic test pages:
// Test_Object, TestTime, PerReports, PerSMSText, PerCLIPSet and PerDATASet.
// Each shows the page state its builder computes (test_pages.h) and turns
// what the user does into TestEditors calls. Controls carry their names as
// objectName; pages carry their page names.

#include "core/phone_choices.h"
#include "editors/test_editors.h"
#include "tree/page_dispatcher.h"

#include <QWidget>

#include <array>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TEditLetCh;
struct PerDataSetPageState;

// Registers the six pages and the fillers of their node kinds.
void RegisterPeriodicPages(PageRegistry& registry);

// What the periodic pages share: the environment, the editors, the node shown.
class PeriodicPageBase : public QWidget {
    Q_OBJECT
public:
    PeriodicPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

    // Fills the page again for the node it last showed.
    virtual void refill() = 0;

protected:
    Project& project() const { return *m_env.project; }
    const TLanguageText& texts() const { return *m_env.texts; }
    const Edition& edition() const { return *m_env.edition; }
    void remember(const PageContext& ctx) { m_node = ctx.node; }
    PageContext context() const { return PageContext{m_env, m_node}; }
    // A centred, bold title in a panel of its own (added to `layout`).
    QLabel* titleInPanel(const char* panelName, const char* labelName, QBoxLayout* layout);
    // The filling protocol's test: not while updating, only for the page's own test.
    static bool mayLoad(const PageContext& ctx);

    const PageEnvironment& m_env;
    TestEditors m_editors;
    TreeNodeData m_node;
};

class TestObjectPage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit TestObjectPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showTestObjectPage(const PageContext& ctx);
    void refill() override { showTestObjectPage(context()); }

private:
    QLabel* m_title;
    std::array<QLabel*, 4> m_captions{};
    std::array<TEditLetCh*, 4> m_object{};
    std::array<TEditLetCh*, 3> m_code{};
    std::array<TEditLetCh*, 3> m_zone{};
    std::array<TEditLetCh*, 2> m_partition{};
};

class TestTimePage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit TestTimePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showTestTimePage(const PageContext& ctx);
    void refill() override { showTestTimePage(context()); }

private:
    QLabel* m_title;
    std::array<QLabel*, 3> m_captions{};
    std::array<QComboBox*, 3> m_boxes{};
};

class PerReportsPage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit PerReportsPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPerReportsPage(const PageContext& ctx);
    void refill() override { showPerReportsPage(context()); }

private:
    void showKinds();
    QLabel* m_title;
    QLabel* m_reportCaption;
    QLabel* m_priorityCaption;
    QLabel* m_modeCaption;
    QRadioButton* m_or;
    QRadioButton* m_and;
    std::array<QCheckBox*, 3> m_kinds{}; // RepPerCButton1..3: SMS, CLIP, DATA
    QCheckBox* m_dataDtmf = nullptr;     // RepPerCbutton4, where DATA may go as DTMF
    std::array<QLabel*, 3> m_images{};   // PerRepImage1..3
    QCheckBox* m_dtmf;
};

class PerSmsTextPage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit PerSmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPerSMSTextPage(const PageContext& ctx);
    void refill() override { showPerSMSTextPage(context()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memoChanged();
    QLabel* m_title;
    QLabel* m_eventCaption;
    QLabel* m_phoneCaption;
    QComboBox* m_phone;
    QPlainTextEdit* m_memo;
    PhoneChoiceList m_choices;
};

class PerClipSetPage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit PerClipSetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPerCLIPSetPage(const PageContext& ctx);
    void refill() override { showPerCLIPSetPage(context()); }

private:
    QLabel* m_title;
    QLabel* m_header;
    QWidget* m_gridHost;
    QCheckBox* m_clip2;
};

class PerDataSetPage : public PeriodicPageBase {
    Q_OBJECT
public:
    explicit PerDataSetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPerDATASetPage(const PageContext& ctx);
    void refill() override { showPerDATASetPage(context()); }

private:
    void showCaptions(const PerDataSetPageState& s);
    QLabel* m_title;
    QLabel* m_phoneCaption;
    QLabel* m_phoneCaption2 = nullptr; // Label89, where the edition captions the second phone
    QLabel* m_modeCaption = nullptr;   // Label105, likewise for the AND/OR row
    std::array<QLabel*, 4> m_fieldCaptions{};
    std::array<QComboBox*, 2> m_phones{};
    QRadioButton* m_or;
    QRadioButton* m_and;
    std::array<TEditLetCh*, 12> m_contactId{};
    PhoneChoiceList m_choices;
};

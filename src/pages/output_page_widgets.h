#pragma once
// The widgets of the output settings pages: "OutStart", "OutputType",
// "OUT_TIME", "OutSMSControl" and "OutSMSAnswer", and the filler of the
// special output table (node kind 28 on the "OutputTable" page). Each shows
// the page state its builder computes (output_pages.h) and turns what the
// user does into OutputEditors calls. Controls carry their names as
// objectName; pages carry their page names.

#include "editors/output_editors.h"
#include "tree/page_dispatcher.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TEditLetCh;
class TEditLetNum;
class TUpDown;

// Registers the five output pages, their fillers and the special table filler.
void RegisterOutputPages(PageRegistry& registry);

// Node kind 28: the output table with the fixed title "GSM Output"; `page`
// is the "OutputTable" page.
void ShowSpecialOutputTablePage(QWidget* page, const PageContext& ctx);

// What every output page shares: the environment, the editors, the node shown.
class OutputPageBase : public QWidget {
    Q_OBJECT
public:
    OutputPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

    // Fills the page again for the node it last showed.
    virtual void refill() = 0;

protected:
    Project& project() const { return *m_env.project; }
    void remember(const PageContext& ctx) { m_node = ctx.node; }
    PageContext context() const { return PageContext{m_env, m_node}; }
    // A bold title label inside a panel that centres it; both named.
    QLabel* titlePanel(const char* panelName, const char* labelName, QWidget** panel);

    const PageEnvironment& m_env;
    OutputEditors m_editors;
    TreeNodeData m_node;
};

// "OutStart": the start state of the output (node kind 54).
class OutStartPage : public OutputPageBase {
    Q_OBJECT
public:
    explicit OutStartPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showOutStartPage(const PageContext& ctx);
    void refill() override { showOutStartPage(context()); }

private:
    QLabel* m_title;
    QButtonGroup* m_group;
    std::array<QRadioButton*, 2> m_buttons{};
};

// "OutputType": Monostable, Bistable or Flash (node kind 51).
class OutputTypePage : public OutputPageBase {
    Q_OBJECT
public:
    explicit OutputTypePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showOutputTypePage(const PageContext& ctx);
    void refill() override { showOutputTypePage(context()); }

private:
    QLabel* m_title;
    QButtonGroup* m_group;
    std::array<QRadioButton*, 3> m_buttons{};
    QRadioButton* m_system = nullptr; // RButtonType4: editions with the system mode
};

// "OUT_TIME": the switching time in half seconds (node kind 55).
class OutTimePage : public OutputPageBase {
    Q_OBJECT
public:
    explicit OutTimePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showOutTimePage(const PageContext& ctx);
    void refill() override { showOutTimePage(context()); }

private:
    void showHalf(const QString& text);
    QLabel* m_title;
    QLabel* m_caption;
    QLabel* m_unit;
    TEditLetNum* m_whole;
    TEditLetCh* m_half;
    TUpDown* m_upDown;
};

// "OutSMSControl" (control and query texts, kind 52) and "OutSMSAnswer" (the
// answers when switched on and off, kind 53): two memos and a phone box that
// offers only "All" and stays disabled.
class OutSmsPage : public OutputPageBase {
    Q_OBJECT
public:
    OutSmsPage(const PageEnvironment& env, bool answer, QWidget* parent = nullptr);
    void showOutSMSControlPage(const PageContext& ctx);
    void showOutSMSAnswerPage(const PageContext& ctx);
    void refill() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memoChanged(int memo);
    bool m_answer;
    QLabel* m_title;
    QLabel* m_phoneCaption;
    std::array<QLabel*, 2> m_captions{};
    std::array<QPlainTextEdit*, 2> m_memos{};
    QComboBox* m_phones;
};

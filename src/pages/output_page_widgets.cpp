/*
 * Builds the widgets of the output settings pages and links them to each page's OutputEditors.
 * Each show method first records the node so refill can repeat it, then asks an output_pages
 * builder for the page state and writes the captions. Only when the project is not already
 * updating does it fill values under an UpdatingGuard, which handlers such as memoChanged check
 * through UpdatingFlag. User actions go the other way: radio clicks, the up-down, the number edits
 * and the memos call m_editors, whose hooks reach back to the tree to repaint or disable nodes.
 * RegisterOutputPages binds each page name and node kind to its constructor and filler.
 */
#include "pages/output_page_widgets.h"

#include "core/sms_limits.h"
#include "pages/page_widget_kit.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "editors/input_editors.h"
#include "editors/phone_book_controller.h"
#include "language/text_bindings.h"
#include "pages/input_page_widgets.h"
#include "pages/output_pages.h"

#include <algorithm>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The memos of output n's SMS page are offered where the image keeps their
// texts (the 8.2x image has none of them).
void OfferOutputMemos(const std::array<QPlainTextEdit*, 2>& memos, const PageContext& ctx, int n, bool answer)
{
    using Text = QByteArray OutputRecord::*;
    // Row 0 holds the control page's fields (control and query) and row 1 the answer page's
    // (enabled and disabled answers). texts[answer][i] picks the field behind memo i.
    const Text texts[2][2] = {{&OutputRecord::ControlText, &OutputRecord::QueryText},
                              {&OutputRecord::EnabledAnswer, &OutputRecord::DisabledAnswer}};
    // This range check must come before record.output(n) is reached inside the lambda.
    if (n < 1 || n > kMaxOutputs)
        return;
    for (std::size_t i = 0; i < 2; ++i) {
        const Text text = texts[answer][i];
        // ImageKeeps receives a change that rewrites the field to a value unlike its current one:
        // "2" when it starts with '1', otherwise "1". The memo becomes read-only whenever
        // ImageKeeps returns false for that change.
        memos[i]->setReadOnly(!ImageKeeps(ctx.project().Info, ctx.edition(), [n, text](TProjectInfo& r) {
            QByteArray& t = r.output(n).*text;
            t = t.startsWith('1') ? QByteArrayLiteral("2") : QByteArrayLiteral("1");
        }));
    }
}

// Shows `text` in a memo without running its handler's store.
void SetMemo(Project& project, QPlainTextEdit* memo, const QString& text)
{
    // The guard spans setPlainText, so the textChanged it fires reaches memoChanged while the
    // project is updating. memoChanged then returns early instead of storing the text again.
    UpdatingGuard guard(project);
    memo->setPlainText(text);
    // After the text is replaced the cursor moves to the end, so typing continues after the shown
    // text.
    memo->moveCursor(QTextCursor::End);
}

} // namespace

// ---- base ----

OutputPageBase::OutputPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_editors(*env.project, env.phoneBook ? &env.phoneBook->book() : nullptr)
{
    // The hooks let the editors reach the tree. Each one does nothing when the environment has no
    // tree. The editors get the phone book only when the environment has one.
    setObjectName(pageName);
    OutputEditorHooks hooks;
    hooks.repaintTree = [this] {
        if (m_env.tree)
            m_env.tree->RepaintTree();
    };
    hooks.setNodeDisabledByIndex = [this](int output, int outputType) {
        if (m_env.tree)
            m_env.tree->SetNodeDisabledByIndex(output, outputType);
    };
    hooks.updateVoltageReportNodes = [this] {
        if (m_env.tree)
            m_env.tree->UpdateVoltageReportNodes();
    };
    m_editors.setHooks(hooks);
}

// The label is a child of the panel, and the panel is handed back through the out parameter so the
// caller can place it in its own layout.
QLabel* OutputPageBase::titlePanel(const char* panelName, const char* labelName, QWidget** panel)
{
    *panel = Named(new QWidget(this), panelName);
    auto* pl = new QHBoxLayout(*panel);
    auto* l = Named(new QLabel(*panel), labelName);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    pl->addWidget(l);
    return l;
}

// ---- OutStart ----

OutStartPage::OutStartPage(const PageEnvironment& env, QWidget* parent)
    : OutputPageBase(env, QStringLiteral("OutStart"), parent)
{
    auto* lay = new QVBoxLayout(this);
    QWidget* panel = nullptr;
    m_title = titlePanel("Panel51", "Label48", &panel);
    lay->addWidget(panel);
    m_group = new QButtonGroup(this);
    static const char* const kNames[2] = {"RButtonState1", "RButtonState2"};
    static const char* const kKeys[2] = {"LIST_SS_OUT_VAL1", "LIST_SS_OUT_VAL2"};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = Named(new QRadioButton(this), kNames[i]);
        BindText(b, kKeys[i]);
        m_buttons[std::size_t(i)] = b;
        m_group->addButton(b, i);
        lay->addWidget(b);
        // The button id equals the start state passed to StartStateClick: 0 for the first button,
        // 1 for the second.
        connect(b, &QRadioButton::clicked, this, [this, i] { m_editors.StartStateClick(quint8(i)); });
    }
    lay->addStretch(1);
}

void OutStartPage::showOutStartPage(const PageContext& ctx)
{
    remember(ctx);
    const OutStartPageState s = BuildOutStartPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2);
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 2; ++i)
        m_buttons[i]->setText(s.captions[i]);
    // Captions are refreshed even during an update. The checked button is set from the record only
    // outside one, under a guard.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_buttons[std::size_t(s.checkedButton)]->setChecked(true);
}

// ---- OutputType ----

OutputTypePage::OutputTypePage(const PageEnvironment& env, QWidget* parent)
    : OutputPageBase(env, QStringLiteral("OutputType"), parent)
{
    auto* lay = new QVBoxLayout(this);
    QWidget* panel = nullptr;
    m_title = titlePanel("Panel49", "Label47", &panel);
    lay->addWidget(panel);
    m_group = new QButtonGroup(this);
    static const char* const kNames[3] = {"RButtonType1", "RButtonType2", "RButtonType3"};
    static const char* const kKeys[3] = {"LIST_MODEOUT_VAL1", "LIST_MODEOUT_VAL2", "LIST_MODEOUT_VAL3"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* b = Named(new QRadioButton(this), kNames[i]);
        BindText(b, kKeys[i]);
        m_buttons[std::size_t(i)] = b;
        m_group->addButton(b, i);
        lay->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] { m_editors.OutputTypeClick(quint8(i)); });
    }
    // The fourth button exists only in editions with systemOutputButton. It starts hidden, has id
    // 3, and sends 3 to OutputTypeClick.
    if (env.edition && env.edition->sheets.systemOutputButton) {
        m_system = Named(new QRadioButton(this), "RButtonType4");
        m_system->setVisible(false);
        m_group->addButton(m_system, 3);
        lay->addWidget(m_system);
        connect(m_system, &QRadioButton::clicked, this, [this] { m_editors.OutputTypeClick(3); });
    }
    lay->addStretch(1);
}

void OutputTypePage::showOutputTypePage(const PageContext& ctx)
{
    remember(ctx);
    // Unlike OutStart, this page returns before touching even its captions while the project is
    // updating.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    const int n = ctx.node.index2;
    const OutputTypePageState s = BuildOutputTypePage(ctx.project().Info, ctx.texts(), ctx.edition(), n);
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 3; ++i) {
        m_buttons[i]->setText(s.captions[i]);
        // With a system button, the three ordinary buttons are hidden exactly when the system
        // button is shown. An output then offers either the system mode alone or the three
        // ordinary types.
        if (m_system)
            m_buttons[i]->setVisible(!s.systemOnly);
    }
    if (m_system) {
        if (!s.systemCaption.isEmpty())
            m_system->setText(s.systemCaption);
        m_system->setVisible(s.systemOnly);
    }
    // A checkedButton of 3 with no system button falls to min(3, 2), the third ordinary button.
    if (s.checkedButton == 3 && m_system)
        m_system->setChecked(true);
    else
        m_buttons[std::size_t(std::min(s.checkedButton, 2))]->setChecked(true);
    // Tree nodes are disabled by output type only for outputs the edition's pages serve.
    if (IsPageOutput(ctx.edition(), n) && ctx.env.tree)
        ctx.env.tree->SetNodeDisabledByIndex(n, s.outputType);
}

// ---- OUT_TIME ----

OutTimePage::OutTimePage(const PageEnvironment& env, QWidget* parent)
    : OutputPageBase(env, QStringLiteral("OUT_TIME"), parent)
{
    auto* lay = new QVBoxLayout(this);
    QWidget* panel = nullptr;
    m_title = titlePanel("Panel59", "Label54", &panel);
    lay->addWidget(panel);
    auto* row = new QHBoxLayout;
    m_caption = Named(new QLabel(this), "Label55");
    BindText(m_caption, "LIST_TIMEOUT_VAL");
    m_whole = Named(new TEditLetNum(this), "EditOutTime1");
    // Whole seconds run 0..127 in at most three digits, and the half edit takes one character from
    // "05". At most this gives 127 × 2 + 1 = 255 half seconds.
    m_whole->SetNumberCount(3);
    m_whole->setMinNumber(0);
    m_whole->setMaxNumber(127);
    m_whole->setMinMaxEnable(true);
    m_whole->setMaximumWidth(48);
    auto* comma = Named(new QLabel(QStringLiteral(","), this), "Label56");
    m_half = Named(new TEditLetCh(this), "EditOutTime2");
    m_half->SetCharString(QStringLiteral("05"));
    m_half->SetCharCount(1);
    m_half->setMaximumWidth(24);
    m_upDown = Named(new TUpDown(this), "UpDown5");
    m_unit = Named(new QLabel(this), "Label57");
    BindText(m_unit, "LIST_TIME_VAL4");
    row->addWidget(m_caption);
    row->addWidget(m_whole);
    row->addWidget(comma);
    row->addWidget(m_half);
    row->addWidget(m_upDown);
    row->addWidget(m_unit);
    row->addStretch(1);
    lay->addLayout(row);
    lay->addStretch(1);

    // Each stepped signal moves one step in its direction, whatever its size; zero steps do
    // nothing. The editors return the new whole and half texts, which are written under a guard.
    connect(m_upDown, &TUpDown::stepped, this, [this](int steps) {
        QString whole, half;
        if (steps == 0 || !m_editors.StepSwitchTime(steps > 0 ? +1 : -1, &whole, &half))
            return;
        UpdatingGuard guard(project());
        m_whole->setText(whole);
        m_half->setText(half);
    });
    // When WholeSecondsChanged returns true, the half edit is rewritten to "5" under a guard
    // through showHalf. HalfSecondChanged below is handled the same way.
    connect(m_whole, &TEditLetNum::changed, this, [this](qint32 number) {
        if (m_editors.WholeSecondsChanged(number))
            showHalf(QStringLiteral("5"));
    });
    connect(m_half, &TEditLetCh::changed, this, [this](const QString& text) {
        if (m_editors.HalfSecondChanged(text))
            showHalf(QStringLiteral("5"));
    });
    // The whole text is selected when the edit gains or loses the focus.
    connect(m_whole, &TEditLetNum::focused, m_whole, &QLineEdit::selectAll);
}

void OutTimePage::showHalf(const QString& text)
{
    UpdatingGuard guard(project());
    m_half->setText(text);
}

void OutTimePage::showOutTimePage(const PageContext& ctx)
{
    remember(ctx);
    const OutTimePageState s = BuildOutTimePage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2);
    m_unit->setText(s.unit);
    m_title->setText(s.title);
    m_caption->setText(s.caption);
    // The unit, title and caption are always refreshed. The two edits are filled only outside an
    // update: half second first, then whole seconds.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_half->setText(s.halfSecond);
    m_whole->setText(s.wholeSeconds);
}

// ---- OutSMSControl / OutSMSAnswer ----

OutSmsPage::OutSmsPage(const PageEnvironment& env, bool answer, QWidget* parent)
    : OutputPageBase(env, answer ? QStringLiteral("OutSMSAnswer") : QStringLiteral("OutSMSControl"), parent),
      m_answer(answer)
{
    auto* lay = new QVBoxLayout(this);
    QWidget* panel = nullptr;
    // One class serves both pages; answer chooses the control names, so each page carries its own
    // objectNames.
    m_title = answer ? titlePanel("Panel47", "Label43", &panel) : titlePanel("Panel45", "Label19", &panel);
    lay->addWidget(panel);
    auto* grid = new QGridLayout;
    static const char* const kCaptions[2][2] = {{"Label20", "Label21"}, {"Label44", "Label45"}};
    static const char* const kKeys[2][2] = {{"LIST_CONSMS_VAL1", "LIST_CONSMS_VAL2"},
                                           {"LIST_ANSSMS_VAL1", "LIST_ANSSMS_VAL2"}};
    static const char* const kMemos[2][2] = {{"Memo3", "Memo5"}, {"Memo6", "Memo7"}};
    for (int i = 0; i < 2; ++i) {
        const std::size_t k = std::size_t(i);
        m_captions[k] = Named(new QLabel(this), kCaptions[answer][i]);
        BindText(m_captions[k], kKeys[answer][i]);
        m_memos[k] = TextMemo(this, kMemos[answer][i], env);
        m_memos[k]->setTabChangesFocus(true);
        // The page filters the memos' key presses to enforce the text length limits in
        // eventFilter.
        m_memos[k]->installEventFilter(this);
        grid->addWidget(m_captions[k], 0, i);
        grid->addWidget(m_memos[k], 1, i);
        connect(m_memos[k], &QPlainTextEdit::textChanged, this, [this, i] { memoChanged(i); });
    }
    lay->addLayout(grid);
    m_phoneCaption = Named(new QLabel(this), answer ? "Label46" : "BaseSMSLabelPh");
    BindText(m_phoneCaption, "SMS_REP_PHON");
    lay->addWidget(m_phoneCaption);
    // No phone choice here: the box offers "All" alone and stays disabled.
    m_phones = Named(new QComboBox(this), answer ? "AnswerCBox" : "BaseSMSCBox");
    m_phones->setEnabled(false);
    lay->addWidget(m_phones, 0, Qt::AlignLeft);
    lay->addStretch(1);
}

void OutSmsPage::refill()
{
    // refill calls the filler that matches the mode the page was constructed with.
    if (m_answer)
        showOutSMSAnswerPage(context());
    else
        showOutSMSControlPage(context());
}

void OutSmsPage::memoChanged(int memo)
{
    // Writes made by the page itself, during fills or SetMemo, are skipped here, so only user
    // edits reach the editors.
    if (project().UpdatingFlag)
        return;
    using T = OutputEditors::OutputText;
    static const T kWhich[2][2] = {{T::Control, T::Query}, {T::Enabled, T::Disabled}};
    QPlainTextEdit* edit = m_memos[std::size_t(memo)];
    const QStringList lines = MemoLines(edit);
    // OutputTextChanged returns the lines to display. When they differ from what was typed, the
    // memo is rewritten through SetMemo, whose guard keeps this handler from running again.
    const QStringList shown = m_editors.OutputTextChanged(kWhich[m_answer][memo], lines);
    if (shown != lines)
        SetMemo(project(), edit, shown.join(QLatin1Char('\n')));
}

bool OutSmsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only printable key presses on the two memos are checked; other keys and other objects pass
    // through to the base filter.
    if (event->type() == QEvent::KeyPress && (watched == m_memos[0] || watched == m_memos[1])) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            auto* memo = static_cast<QPlainTextEdit*>(watched);
            // The count covers the memo's characters across all lines, without the line breaks,
            // minus the selection the key would replace. For example, 10 characters with 3
            // selected gives 7.
            const int chars = int(MemoLines(memo).join(QString()).size())
                - int(memo->textCursor().selectedText().size());
            // Answer memos use the edition's SMS limit for the enabled-output memo. Control memos
            // use 10, the same limit CutOutputSmsTexts applies to the control page. Returning true
            // swallows the key.
            const bool allowed = m_answer ? InputEditors::SmsKeyAllowed(chars, text.at(0), SmsMemoLimit(project().edition(), SmsMemo::OutputEnabled))
                                          : InputEditors::ControlTextKeyAllowed(chars, text.at(0), 10);
            if (!allowed)
                return true;
        }
    }
    return OutputPageBase::eventFilter(watched, event);
}

void OutSmsPage::showOutSMSControlPage(const PageContext& ctx)
{
    remember(ctx);
    Project& p = ctx.project();
    const int n = ctx.node.index2;
    // The phone caption is set before the update check, so it is refreshed even during an update.
    m_phoneCaption->setText(ctx.texts().t("SMS_REP_PHON"));
    if (p.UpdatingFlag)
        return;
    UpdatingGuard guard(p);
    // Stored texts are cut to the page limit before they are read, so the memos show exactly what
    // the record keeps. This call writes the record.
    CutOutputSmsTexts(p.Info, ctx.edition(), n, false);
    const OutSmsPageState s = BuildOutSmsControlPage(p.Info, ctx.texts(), ctx.edition(), n);
    m_title->setText(s.title);
    m_captions[0]->setText(s.firstCaption);
    m_captions[1]->setText(s.secondCaption);
    m_phones->clear();
    m_phones->addItems(s.phoneItems);
    m_phones->setCurrentIndex(0);
    m_memos[0]->setPlainText(s.firstText);
    m_memos[1]->setPlainText(s.secondText);
    // Read-only states are decided after the texts are set, from the record as just cut.
    OfferOutputMemos(m_memos, ctx, n, false);
}

void OutSmsPage::showOutSMSAnswerPage(const PageContext& ctx)
{
    remember(ctx);
    Project& p = ctx.project();
    const int n = ctx.node.index2;
    // The state is built twice: once for the captions, which are refreshed even during an update,
    // and again after CutOutputSmsTexts so the texts reflect the cut record.
    const OutSmsPageState captions = BuildOutSmsAnswerPage(p.Info, ctx.texts(), ctx.edition(), n);
    m_phoneCaption->setText(captions.phoneCaption);
    m_captions[0]->setText(captions.firstCaption);
    m_captions[1]->setText(captions.secondCaption);
    if (p.UpdatingFlag)
        return;
    UpdatingGuard guard(p);
    CutOutputSmsTexts(p.Info, ctx.edition(), n, true);
    const OutSmsPageState s = BuildOutSmsAnswerPage(p.Info, ctx.texts(), ctx.edition(), n);
    m_title->setText(s.title);
    m_phones->clear();
    m_phones->addItems(s.phoneItems);
    m_phones->setCurrentIndex(0);
    m_memos[0]->setPlainText(s.firstText);
    m_memos[1]->setPlainText(s.secondText);
    OfferOutputMemos(m_memos, ctx, n, true);
}

// ---- special output table (node kind 28) ----

void ShowSpecialOutputTablePage(QWidget* page, const PageContext& ctx)
{
    // The filler only acts on an OutputTablePage; any other widget is left untouched.
    auto* table = qobject_cast<OutputTablePage*>(page);
    if (!table)
        return;
    // The output table's own filler draws the rows of the node's flags with
    // nothing selected; this node only has a fixed title of its own.
    table->showOutputTablePage(ctx);
    const SpecialOutputTablePageState s = BuildSpecialOutputTablePage(ctx.texts());
    // Each control is looked up by objectName, and a missing control is skipped. The button is
    // always disabled on this node.
    if (auto* title = page->findChild<QLabel*>(QStringLiteral("Label6")))
        title->setText(s.title);
    if (auto* grid = page->findChild<QTableWidget*>(QStringLiteral("VirtualDrawTree2")))
        grid->setHorizontalHeaderLabels({s.header[0], s.header[1]});
    if (auto* button = page->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
        button->setText(s.buttonCaption);
        button->setEnabled(false);
    }
}

// ---- registration ----

void RegisterOutputPages(PageRegistry& r)
{
    // Pages with the plain constructor register through addPage<T>. The two SMS pages need the
    // answer flag, so they register through factory lambdas.
    r.addPage<OutStartPage>(QStringLiteral("OutStart"));
    r.addFiller<OutStartPage>(NodeKind::OutputStart, &OutStartPage::showOutStartPage);
    r.addPage<OutputTypePage>(QStringLiteral("OutputType"));
    r.addFiller<OutputTypePage>(NodeKind::OutputType, &OutputTypePage::showOutputTypePage);
    r.addPage<OutTimePage>(QStringLiteral("OUT_TIME"));
    r.addFiller<OutTimePage>(NodeKind::OutputTime, &OutTimePage::showOutTimePage);
    r.addPage(QStringLiteral("OutSMSControl"),
              [](const PageEnvironment& env) -> QWidget* { return new OutSmsPage(env, false); });
    r.addFiller<OutSmsPage>(NodeKind::OutputControlSms, &OutSmsPage::showOutSMSControlPage);
    r.addPage(QStringLiteral("OutSMSAnswer"),
              [](const PageEnvironment& env) -> QWidget* { return new OutSmsPage(env, true); });
    r.addFiller<OutSmsPage>(NodeKind::OutputAnswerSms, &OutSmsPage::showOutSMSAnswerPage);
    r.addFiller(NodeKind::SpecialOutputTable, &ShowSpecialOutputTablePage);
}

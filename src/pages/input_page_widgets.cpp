/*
 * Builds the widgets of the input test pages and registers them: Input, Signal, Time, OutputTable,
 * InReport, SMS_Text, ALARM_Set, CLIP_Set, DATA_Set and DopParam234. Each constructor creates
 * named controls and wires their signals to InputEditors calls on m_editors. Each show method
 * first remembers the page context, then builds a page state from the Build functions of the input
 * pages and loads the controls from it. Loading runs under an UpdatingGuard on the project, and
 * the handlers that change the record test the project's UpdatingFlag and return at once while it
 * is set. The hooks set in InputPageBase let the editors repaint the tree, reshow the selected
 * page and select the phone book node.
 */
#include "pages/input_page_widgets.h"

#include "core/sms_limits.h"
#include "pages/page_widget_kit.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "language/text_bindings.h"
#include "pages/input_pages.h"
#include "pages/input_summary.h"
#include "tree/tree_icons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Binds the given property of obj, text by default, to the language text of key in the global
// registry.
void Bind(QObject* obj, const char* key, const char* property = "text")
{
    TextBindingRegistry::global().bindProperty(obj, property, TextRef::text(QString::fromLatin1(key)));
}

void FillCombo(QComboBox* combo, const PhoneCombo& state)
{
    // Clearing and refilling the combo can raise index changes. An empty item list leaves no item
    // current (-1) instead of applying the stored selection.
    combo->clear();
    combo->addItems(state.items);
    combo->setCurrentIndex(state.items.isEmpty() ? -1 : state.selected);
}

// Grey or window-text captions of a group that follows an enabled state.
void SetGroupEnabled(std::initializer_list<QWidget*> widgets, bool on)
{
    // Null entries are skipped, so a group may list controls an edition never created.
    for (QWidget* w : widgets)
        if (w)
            w->setEnabled(on);
}

} // namespace

// ---- TUpDown ----

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent)
{
    // The spin box serves only as a pair of arrows: narrow, with the range -256..256, and never
    // focused.
    setRange(-256, 256);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(18);
    setFocusPolicy(Qt::NoFocus);
}

void TUpDown::stepBy(int steps)
{
    // The base stepBy is not called, so the value never moves. Each arrow press only reports its
    // step count through stepped: +1 for up, -1 for down.
    emit stepped(steps);
}

// ---- base ----

InputPageBase::InputPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_editors(*env.project, env.phoneBook ? &env.phoneBook->book() : nullptr)
{
    // The object name is the same page name that RegisterInputPages gives the registry.
    setObjectName(pageName);
    // The hooks let InputEditors reach the tree and the page without knowing the widgets. Each
    // hook checks that m_env.tree or the phone-book callback exists and does nothing without it.
    InputEditorHooks hooks;
    hooks.repaintTree = [this] { repaintTree(); };
    // Without a tree, the page refills itself, so an edit still reaches the controls.
    hooks.showSelectedNodePage = [this] {
        if (m_env.tree)
            m_env.tree->ShowSelectedNodePage();
        else
            refill();
    };
    hooks.updateInputNodes = [this](int n, quint8 kinds) {
        if (m_env.tree)
            m_env.tree->UpdateInputNodes(n, kinds);
    };
    hooks.selectPhoneBookNode = [this] {
        if (m_env.selectPhoneBookNode)
            m_env.selectPhoneBookNode();
    };
    hooks.setInputPopup = [this](bool on) {
        if (m_env.tree)
            m_env.tree->setPopupForInput(on);
    };
    m_editors.setHooks(hooks);
}

QLabel* InputPageBase::titleLabel(const char* name)
{
    // A bold label centred both ways, named name, with the page as parent.
    auto* l = Named(new QLabel(this), name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void InputPageBase::repaintTree()
{
    if (m_env.tree)
        m_env.tree->RepaintTree();
}

// ---- Input (summary) ----

InputSummaryPage::InputSummaryPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("Input"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_list = Named(new TExtensionList(this), "ExtensionList2");
    m_inputCheck = Named(new QCheckBox(this), "InputCheck");
    m_setOut = Named(new QCheckBox(this), "SetOutCBox");
    // The input box caption is bound as a menu text, unlike the page texts that Bind attaches.
    TextBindingRegistry::global().bindProperty(m_inputCheck, "text", TextRef::menu(QStringLiteral("LIST_DESCR_INPUT")));
    lay->addWidget(m_list, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_inputCheck);
    boxes->addWidget(m_setOut);
    boxes->addStretch(1);
    lay->addLayout(boxes);
    connect(m_inputCheck, &QCheckBox::clicked, this, [this](bool on) { inputCheckClicked(on); });
    connect(m_setOut, &QCheckBox::clicked, this, [this](bool on) { setOutClicked(on); });
}

void InputSummaryPage::inputCheckClicked(bool checked)
{
    // Writes the input's on state through the editors, which reach the tree through the hooks.
    m_editors.InputCheckClick(checked);
}

void InputSummaryPage::setOutClicked(bool checked)
{
    m_editors.SetOutCBoxClick(checked);
}

void InputSummaryPage::showInputSummary(const PageContext& ctx)
{
    // The context is remembered first, so refill can reshow this node even when this fill is
    // skipped because the project is updating or the summary is invalid.
    remember(ctx);
    if (ctx.project().UpdatingFlag)
        return;
    const InputSummary s = ShowInputSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    if (!s.valid)
        return;
    // The controls are set under the guard. The set-out box takes its caption, enabled state and
    // check from the summary.
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    m_inputCheck->setEnabled(s.inputCheck.enabled);
    m_inputCheck->setChecked(s.inputCheck.checked);
    m_setOut->setText(s.setOutCheck.caption);
    m_setOut->setEnabled(s.setOutCheck.enabled);
    m_setOut->setChecked(s.setOutCheck.checked);
    m_list->setLines(s.lines);
}

// ---- Signal ----

SignalPage::SignalPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("Signal"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("SignalLabel");
    lay->addWidget(m_title);
    m_panel = Named(new QWidget(this), "Panel5");
    auto* pl = new QVBoxLayout(m_panel);
    // The buttons get ids 0..4 in the order of the signal texts.
    m_group = new QButtonGroup(this);
    static const char* const kNames[5] = {"RButtonSignal1", "RButtonSignal2", "RButtonSignal3", "RButtonSignal4",
                                          "RButtonSignal5"};
    static const char* const kKeys[5] = {"REP_SIGNAL1", "REP_SIGNAL2", "REP_SIGNAL3", "REP_SIGNAL4", "REP_SIGNAL5"};
    for (int i = 0; i < 5; ++i) {
        m_buttons[std::size_t(i)] = Named(new QRadioButton(m_panel), kNames[i]);
        Bind(m_buttons[std::size_t(i)], kKeys[i]);
        m_group->addButton(m_buttons[std::size_t(i)], i);
        pl->addWidget(m_buttons[std::size_t(i)]);
        // toggled fires for the button turned off as well as for the one turned on, so
        // RButtonSignalClick is called for both, each with its new state.
        connect(m_buttons[std::size_t(i)], &QRadioButton::toggled, this,
                [this, i](bool on) { m_editors.RButtonSignalClick(i, on); });
    }
    lay->addWidget(m_panel);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox1", "LIST_DESCR_SIGNAL", env.texts, env.menu));
}

SignalPageState SignalPage::buildSignalState(const PageContext& ctx)
{
    // The state comes from the record, the texts, the edition and the node's input number.
    return BuildSignalPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

void SignalPage::showSignalPage(const PageContext& ctx)
{
    remember(ctx);
    const SignalPageState s = buildSignalState(ctx);
    // The title and captions are set before the validity check, so an invalid node still shows its
    // texts.
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 5; ++i)
        m_buttons[i]->setText(s.captions[i]);
    if (!s.valid)
        return;
    UpdatingGuard guard(ctx.project());
    m_panel->setEnabled(s.panelEnabled);
    ctx.env.DisableClipboardActions();
    // Exclusivity is lifted while the buttons are set, because an exclusive group does not let its
    // checked button be unchecked. This allows a state that checks no button, such as
    // checkedButton -1.
    m_group->setExclusive(false);
    for (std::size_t i = 0; i < 5; ++i)
        m_buttons[i]->setChecked(int(i) == s.checkedButton);
    m_group->setExclusive(true);
}

// ---- Time ----

TimePage::TimePage(const PageEnvironment& env, QWidget* parent) : InputPageBase(env, QStringLiteral("Time"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("InputTimeLabel");
    lay->addWidget(m_title);
    m_panel = Named(new QWidget(this), "Panel8");
    auto* grid = new QGridLayout(m_panel);
    static const char* const kCaption[3] = {"Label10", "Label13", "Label16"};
    static const char* const kSep[3] = {"Label11", "Label14", "Label17"};
    static const char* const kUnit[3] = {"Label12", "Label15", "Label18"};
    static const char* const kWhole[3] = {"EditReactinTime1", "EditReturnTime1", "EditLockoutTime1"};
    static const char* const kHalf[3] = {"EditReactinTime2", "EditReturnTime2", "EditLockoutTime2"};
    static const char* const kUpDown[3] = {"UpDownReaction", "UpDownReturn", "UpDownLockout"};
    static const char* const kKeys[3] = {"LIST_TIME_VAL1", "LIST_TIME_VAL2", "LIST_TIME_VAL3"};
    for (int r = 0; r < 3; ++r) {
        const std::size_t i = std::size_t(r);
        m_captions[i] = Named(new QLabel(m_panel), kCaption[r]);
        Bind(m_captions[i], kKeys[r]);
        // The whole seconds take up to three digits, limited to 0..127.
        m_whole[i] = Named(new TEditLetNum(m_panel), kWhole[r]);
        m_whole[i]->SetNumberCount(3);
        m_whole[i]->setMaxNumber(127); // 0..127 whole seconds, as the byte holds half seconds
        m_whole[i]->setMinMaxEnable(true);
        auto* sep = Named(new QLabel(QStringLiteral(","), m_panel), kSep[r]);
        m_half[i] = Named(new TEditLetCh(m_panel), kHalf[r]);
        // The half-second field takes one character, 0 or 5.
        m_half[i]->SetCharString(QStringLiteral("05"));
        m_half[i]->SetCharCount(1);
        m_upDowns[i] = Named(new TUpDown(m_panel), kUpDown[r]);
        m_units[i] = Named(new QLabel(m_panel), kUnit[r]);
        Bind(m_units[i], "LIST_TIME_VAL4");
        grid->addWidget(m_captions[i], r, 0);
        grid->addWidget(m_whole[i], r, 1);
        grid->addWidget(sep, r, 2);
        grid->addWidget(m_half[i], r, 3);
        grid->addWidget(m_upDowns[i], r, 4);
        grid->addWidget(m_units[i], r, 5);

        // The arrow is mapped to its time field by its object name. Unknown names, and steps that
        // arrive while the project is updating, are ignored. After the step, the page is refilled
        // so both fields show the new value.
        connect(m_upDowns[i], &TUpDown::stepped, this, [this, r](int steps) {
            TimeField field;
            if (!InputEditors::TimeFieldOfUpDown(m_upDowns[std::size_t(r)]->objectName(), field))
                return;
            if (project().UpdatingFlag)
                return;
            m_editors.UpDownChanging(field, steps > 0 ? StepDirection::Up : StepDirection::Down);
            refill();
        });
        // Row r is used directly as the TimeField; the rows run reaction, return, lockout. When
        // WholeSecondsChanged returns true, the half field is set to 5 under the guard.
        connect(m_whole[i], &TEditLetNum::changed, this, [this, r](qint32 number) {
            if (m_editors.WholeSecondsChanged(TimeField(r), number)) {
                UpdatingGuard guard(project());
                m_half[std::size_t(r)]->setText(QStringLiteral("5"));
            }
        });
        // A typed half-second character goes the same way. A true answer resets the field to 5
        // under the guard.
        connect(m_half[i], &TEditLetCh::changed, this, [this, r](const QString& text) {
            if (m_editors.HalfSecondChanged(TimeField(r), text)) {
                UpdatingGuard guard(project());
                m_half[std::size_t(r)]->setText(QStringLiteral("5"));
            }
        });
    }
    // Column 6 takes the spare width, so the fields keep their size.
    grid->setColumnStretch(6, 1);
    lay->addWidget(m_panel);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox2", "LIST_DESCR_TIME", env.texts, env.menu));
}

TimePageState TimePage::buildTimeState(const PageContext& ctx)
{
    // The same builder inputs as the other pages: record, texts, edition and the node's input
    // number.
    return BuildTimePage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

void TimePage::showTimePage(const PageContext& ctx)
{
    remember(ctx);
    const TimePageState s = buildTimeState(ctx);
    // An invalid state leaves every control as it was, the title included.
    if (!s.valid)
        return;
    UpdatingGuard guard(ctx.project());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 3; ++i) {
        m_captions[i]->setText(s.rows[i].caption);
        m_units[i]->setText(s.unit);
        m_whole[i]->setText(s.rows[i].wholeSeconds);
        m_half[i]->setText(s.rows[i].halfSecond);
    }
    m_panel->setEnabled(s.panelEnabled);
}

// ---- OutputTable ----

OutputTablePage::OutputTablePage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("OutputTable"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label6");
    lay->addWidget(m_title);
    // Three rows, one for each output, and two columns. The grid is read-only, with single
    // whole-row selection.
    m_grid = Named(new QTableWidget(3, 2, this), "VirtualDrawTree2");
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(m_grid, 1);
    m_button = Named(new QPushButton(this), "BitBtn1");
    // The button stays disabled until a row becomes current.
    m_button->setEnabled(false);
    lay->addWidget(m_button, 0, Qt::AlignLeft);
    // currentCellChanged passes the new row as its first argument, which is all showButtonFor
    // needs.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { showButtonFor(row); });
    connect(m_button, &QPushButton::clicked, this, [this] {
        const int row = m_grid->currentRow();
        if (row < 0)
            return;
        // Rows are 0-based and outputs 1-based, so row 1 toggles output 2. Then the rows are
        // redrawn and the button is relabelled from the new used flag.
        m_editors.ToggleOutputUsed(row + 1);
        drawRows();
        showButtonFor(row);
    });
}

void OutputTablePage::showButtonFor(int row)
{
    m_button->setEnabled(false);
    // Only rows 0..2 enable the button. Row -1, meaning no current cell, leaves it disabled.
    if (row < 0 || row > 2)
        return;
    m_button->setEnabled(true);
    // The button's text and icon show the output's used state as the editors hold it now.
    const bool used = m_editors.outputRows()[std::size_t(row)];
    m_button->setText(used ? m_used : m_notUsed);
    m_button->setIcon(NodeIcon(used ? TreeIcon::InOutOn : TreeIcon::InOutOff));
}

void OutputTablePage::drawRows()
{
    // Each row gets new items: the caption from the page state, and the used text and icon from
    // the editors' rows.
    const auto rows = m_editors.outputRows();
    const OutputTablePageState s = BuildOutputTablePage(project().Info, texts(), edition(), input());
    for (int r = 0; r < 3; ++r) {
        auto* c0 = new QTableWidgetItem(s.rowCaptions[std::size_t(r)]);
        const bool used = rows[std::size_t(r)];
        auto* c1 = new QTableWidgetItem(QIcon(NodeIcon(used ? TreeIcon::InOutOn : TreeIcon::InOutOff)),
                                        used ? m_used : m_notUsed);
        m_grid->setItem(r, 0, c0);
        m_grid->setItem(r, 1, c1);
    }
}

void OutputTablePage::showOutputTablePage(const PageContext& ctx)
{
    remember(ctx);
    const OutputTablePageState s = BuildOutputTablePage(ctx.project().Info, ctx.texts(), ctx.edition(),
                                                        ctx.node.index1);
    m_title->setText(s.title);
    m_grid->setHorizontalHeaderLabels({s.header[0], s.header[1]});
    m_button->setText(s.buttonCaption);
    m_button->setEnabled(false);
    // The used and unused texts are cached before drawRows, which reads them.
    m_used = s.usedText;
    m_notUsed = s.notUsedText;
    UpdatingGuard guard(ctx.project());
    m_grid->clearSelection();
    // Clearing the current cell makes showButtonFor see row -1, so the button stays disabled until
    // the user picks a row.
    m_grid->setCurrentCell(-1, -1);
    drawRows();
}

// ---- InReport ----

InReportPage::InReportPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("InReport"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label49");
    lay->addWidget(m_title);
    auto* grid = new QGridLayout;
    static const char* const kBoxes[5] = {"ReportCButton1", "ReportCButton2", "ReportCButton3", "ReportCButton4",
                                          "ReportCButton5"};
    static const char* const kTexts[5] = {"DATA", "DTMF", "CLIP", "ALARM", "SMS"};
    static const char* const kImages[4] = {"RepImage1", "RepImage2", "RepImage3", "RepImage4"};
    for (int i = 0; i < 5; ++i) {
        m_kinds[std::size_t(i)] = Named(new QCheckBox(QString::fromLatin1(kTexts[i]), this), kBoxes[i]);
    }
    for (int i = 0; i < 4; ++i)
        m_images[std::size_t(i)] = Named(new QLabel(this), kImages[i]);
    m_kinds[1]->setEnabled(false); // DTMF is shown, not chosen
    // Headings over the two halves (shown by the editions that caption them):
    // the report ways over the boxes, the priority over the matrix.
    m_wayLabel = Named(new QLabel(this), "Label79");
    m_priorityLabel = Named(new QLabel(this), "Label80");
    m_wayLabel->hide();
    m_priorityLabel->hide();
    grid->addWidget(m_wayLabel, 0, 0, 1, 3);
    grid->addWidget(m_priorityLabel, 0, 3, 1, 4, Qt::AlignHCenter);
    // Rows: DATA (with DTMF), CLIP, ALARM, SMS; each beside its priority row.
    const int boxOfRow[4] = {0, 2, 3, 4};
    const int imageOfRow[4] = {0, 1, 2, 3};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(m_images[std::size_t(imageOfRow[r])], r + 1, 0);
        grid->addWidget(m_kinds[std::size_t(boxOfRow[r])], r + 1, 1);
        if (r == 0)
            grid->addWidget(m_kinds[1], r + 1, 2);
        for (int c = 0; c < 4; ++c) {
            // The matrix boxes are named PRCheckBox followed by the 1-based row and column.
            // PRCheckBox23 is the CLIP row at priority 3.
            const QByteArray name = "PRCheckBox" + QByteArray::number(r + 1) + QByteArray::number(c + 1);
            QCheckBox* box = Named(new QCheckBox(this), name.constData());
            box->setEnabled(false); // the matrix shows the priorities
            m_matrix[std::size_t(r)][std::size_t(c)] = box;
            grid->addWidget(box, r + 1, 3 + c, Qt::AlignHCenter);
            // A click passes the 1-based row and priority, then refills the page so the matrix
            // shows what the editors kept.
            connect(box, &QCheckBox::clicked, this, [this, r, c] {
                if (project().UpdatingFlag)
                    return;
                priorityClicked(r + 1, c + 1);
                refill();
            });
        }
    }
    lay->addLayout(grid);
    const ReportBox kinds[5] = {ReportBox::Data, ReportBox::Dtmf, ReportBox::Clip, ReportBox::Alarm, ReportBox::Sms};
    for (int i = 0; i < 5; ++i) {
        // Each kind box carries its ReportBox. A click is dropped while the project is updating.
        // Otherwise it is written and the page is refilled.
        connect(m_kinds[std::size_t(i)], &QCheckBox::clicked, this, [this, kind = kinds[i]](bool on) {
            if (project().UpdatingFlag)
                return;
            reportBoxClicked(kind, on);
            refill();
        });
    }
    m_andOrPanel = Named(new QWidget(this), "Panel81");
    auto* pl = new QHBoxLayout(m_andOrPanel);
    m_andOrLabel = Named(new QLabel(QStringLiteral("CLIP / DATA"), m_andOrPanel), "Label78");
    m_or = Named(new QRadioButton(QStringLiteral("OR"), m_andOrPanel), "RButtonORInput");
    m_and = Named(new QRadioButton(QStringLiteral("AND"), m_andOrPanel), "RButtonANDInput");
    pl->addWidget(m_andOrLabel);
    pl->addWidget(m_or);
    pl->addWidget(m_and);
    pl->addStretch(1);
    lay->addWidget(m_andOrPanel);
    lay->addStretch(1);
    m_confirm = Named(new QCheckBox(this), "Cbconf");
    m_confirm->hide();
    // The confirm box goes in ahead of the final stretch, whose index is count() - 1.
    lay->insertWidget(lay->count() - 1, m_confirm);
    // setChecked does not raise clicked, so these handlers run only on user clicks or click() and
    // need no updating check.
    connect(m_or, &QRadioButton::clicked, this, [this] { reportModeClicked(true); });
    connect(m_and, &QRadioButton::clicked, this, [this] { reportModeClicked(false); });
    connect(m_confirm, &QCheckBox::clicked, this, [this](bool on) {
        if (!project().UpdatingFlag)
            confirmClicked(on);
    });
}

void InReportPage::reportBoxClicked(ReportBox box, bool checked)
{
    // The kind is written through the editors. The caller refills the page afterwards.
    m_editors.ReportBoxClick(box, checked);
}

void InReportPage::reportModeClicked(bool orMode)
{
    m_editors.ClipModeClick(orMode);
}

void InReportPage::priorityClicked(int row, int priority)
{
    m_editors.PriorityBoxClick(row, priority);
}

void InReportPage::confirmClicked(bool)
{
}

void InReportPage::showInReportPage(const PageContext& ctx)
{
    remember(ctx);
    // Nothing is loaded while the project is updating, but the context is already remembered for
    // refill.
    if (ctx.project().UpdatingFlag)
        return;
    fillInReport(ctx);
}

void InReportPage::fillInReport(const PageContext& ctx)
{
    const InReportPageState s = BuildInReportPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_title->setText(s.title);
    // The title is set even for an invalid node. The boxes are left as they were.
    if (!s.valid)
        return;
    UpdatingGuard guard(ctx.project());
    showReportState(s);
}

void InReportPage::showReportState(const InReportPageState& s)
{
    // DTMF, which is box 1, is left disabled.
    for (std::size_t i : {0u, 2u, 3u, 4u})
        m_kinds[i]->setEnabled(s.kindBoxesEnabled);
    m_or->setChecked(s.orChecked);
    m_and->setChecked(!s.orChecked);
    m_kinds[0]->setChecked(s.dataChecked);
    m_kinds[1]->setChecked(s.dtmfChecked);
    m_kinds[2]->setChecked(s.clipChecked);
    m_kinds[3]->setChecked(s.alarmChecked);
    m_kinds[4]->setChecked(s.smsChecked);
    // The DATA image lights for DATA or DTMF. The other images follow their own box.
    const bool data = s.dataChecked || s.dtmfChecked;
    m_images[0]->setPixmap(NodeIcon(data ? TreeIcon::Data : TreeIcon::DataDisabled));
    m_images[1]->setPixmap(NodeIcon(s.clipChecked ? TreeIcon::Clip : TreeIcon::ClipDisabled));
    m_images[2]->setPixmap(NodeIcon(s.alarmChecked ? TreeIcon::Alarm : TreeIcon::AlarmDisabled));
    m_images[3]->setPixmap(NodeIcon(s.smsChecked ? TreeIcon::Sms : TreeIcon::SmsDisabled));
    SetGroupEnabled({m_andOrPanel, m_andOrLabel, m_or, m_and}, s.andOrEnabled);
    // Matrix rows follow the grid rows: DATA, CLIP, ALARM, SMS.
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            m_matrix[r][c]->setChecked(s.priorities[r][c]);
}

// ---- SMS_Text ----

SmsTextPage::SmsTextPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("SMS_Text"), parent)
{
    auto* lay = new QVBoxLayout(this);
    auto* titlePanel = Named(new QWidget(this), "PanelSMSText");
    auto* tl = new QHBoxLayout(titlePanel);
    m_title = titleLabel("SMSTextLabel");
    // The title label is moved into the title panel after titleLabel has parented it to the page.
    m_title->setParent(titlePanel);
    tl->addWidget(m_title);
    lay->addWidget(titlePanel);
    auto* memos = new QGridLayout;
    m_eventCaption = Named(new QLabel(this), "LabelEMessage");
    m_restoreCaption = Named(new QLabel(this), "LabelRmessage");
    m_memo1 = TextMemo(this, "Memo1", env);
    m_memo2 = TextMemo(this, "Memo2", env);
    Bind(m_eventCaption, "SMS_REP_EVEN");
    memos->addWidget(m_eventCaption, 0, 0);
    memos->addWidget(m_restoreCaption, 0, 1);
    memos->addWidget(m_memo1, 1, 0);
    memos->addWidget(m_memo2, 1, 1);
    lay->addLayout(memos);
    m_block = Named(new QCheckBox(QString::fromUtf8("Блокировка отчета по восстановлению"), this), "SMSCBox");
    lay->addWidget(m_block);
    m_phoneCaption = Named(new QLabel(this), "UserPhoneLabel1");
    Bind(m_phoneCaption, "SMS_REP_PHON");
    auto* captions = new QHBoxLayout;
    captions->addWidget(m_phoneCaption, 1);
    static const char* const kMoreCaptions[2] = {"UserPhoneLabel2", "UserPhoneLabel3"};
    // The second and third phone captions start hidden.
    for (std::size_t i = 0; i < 2; ++i) {
        m_morePhoneCaptions[i] = Named(new QLabel(this), kMoreCaptions[i]);
        m_morePhoneCaptions[i]->hide();
        captions->addWidget(m_morePhoneCaptions[i], 1);
    }
    lay->addLayout(captions);
    static const char* const kCombos[3] = {"SMSComboBox1", "SMSComboBox2", "SMSComboBox3"};
    auto* combos = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_combos[std::size_t(i)] = Named(new QComboBox(this), kCombos[i]);
        combos->addWidget(m_combos[std::size_t(i)]);
        // Slots are 1-based, so SMSComboBox2 reports slot 2.
        connect(m_combos[std::size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, i](int item) { smsComboChanged(i + 1, item); });
    }
    lay->addLayout(combos);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox6", "LIST_DESCR_SMS_TEXT", env.texts, env.menu));
    // Only the first combo and the two memos are watched by eventFilter.
    m_combos[0]->installEventFilter(this);
    m_memo1->installEventFilter(this);
    m_memo2->installEventFilter(this);
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this] { memoChanged(false); });
    connect(m_memo2, &QPlainTextEdit::textChanged, this, [this] { memoChanged(true); });
    connect(m_block, &QCheckBox::clicked, this, [this](bool on) { blockClicked(on); });
}

QStringList SmsTextPage::smsTextChanged(bool restore, const QStringList& lines)
{
    return m_editors.SmsTextChanged(restore, lines);
}

void SmsTextPage::blockClicked(bool checked)
{
    m_editors.SMSCBoxClick(checked);
}

void SmsTextPage::smsComboChanged(int slot, int item)
{
    // The editors resolve item against m_choices, the list the combos were filled from.
    m_editors.SmsComboChanged(slot, m_choices, item);
}

void SmsTextPage::memoChanged(bool restore)
{
    if (project().UpdatingFlag)
        return;
    // The restore memo is m_memo2. The editors get the lines as typed and return the lines to
    // show, and ShowKeptLines is given both.
    QPlainTextEdit* memo = restore ? m_memo2 : m_memo1;
    const QStringList lines = MemoLines(memo);
    const QStringList shown = smsTextChanged(restore, lines);
    ShowKeptLines(project(), memo, lines, shown);
}

bool SmsTextPage::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a phone box (those an edition watches) with no listed phone.
    if (event->type() == QEvent::FocusIn && std::find(m_combos.begin(), m_combos.end(), watched) != m_combos.end())
        m_editors.PhoneComboEnter(m_choices);
    // A printable key in either memo is checked against the edition's length limit for that memo.
    if ((watched == m_memo1 || watched == m_memo2) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            auto* memo = static_cast<QPlainTextEdit*>(watched);
            // The count joins the lines without separators, so line breaks are not counted.
            const int chars = int(MemoLines(memo).join(QString()).size());
            const int width = SmsMemoLimit(edition(), watched == m_memo1 ? SmsMemo::InputEvent : SmsMemo::InputRestore);
            // Selected text is replaced by the key, so its length is subtracted: 70 characters
            // with 5 selected count as 65. Returning true swallows the key. Keys with no printable
            // text, such as Backspace, always pass.
            if (!InputEditors::SmsKeyAllowed(chars - int(memo->textCursor().selectedText().size()), text.at(0), width))
                return true;
        }
    }
    return InputPageBase::eventFilter(watched, event);
}

void SmsTextPage::showSMSTextPage(const PageContext& ctx)
{
    remember(ctx);
    // Unlike the Input and InReport pages, this fill does not test UpdatingFlag before loading.
    fillSmsText(ctx);
}

void SmsTextPage::fillSmsText(const PageContext& ctx)
{
    const SmsTextPageState s = BuildSmsTextPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    showSmsState(s);
    // Clipboard actions are disabled only for a valid state.
    if (s.valid)
        ctx.env.DisableClipboardActions();
}

void SmsTextPage::showSmsState(const SmsTextPageState& s)
{
    // The restore memo's visibility and the captions are set before the guard and before the
    // validity check.
    m_memo2->setVisible(s.restoreMemoVisible);
    m_eventCaption->setText(s.eventCaption);
    m_restoreCaption->setText(s.restoreCaption);
    m_phoneCaption->setText(s.phoneCaption);
    UpdatingGuard guard(project());
    // The block box is cleared first, so an invalid state leaves it off and disabled.
    m_block->setEnabled(false);
    m_block->setChecked(false);
    if (!s.valid)
        return;
    m_block->setEnabled(s.blockEnabled);
    m_block->setChecked(s.blockChecked);
    // The choice list is replaced before the combos are refilled, so any index change the refill
    // raises is read against the new list.
    m_choices = s.choices;
    for (std::size_t i = 0; i < 3; ++i)
        FillCombo(m_combos[i], s.combos[i]);
    m_title->setText(s.title);
    m_memo1->setPlainText(s.eventText);
    m_memo2->setPlainText(s.restoreText);
}

// ---- ALARM_Set ----

AlarmSetPage::AlarmSetPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("ALARM_Set"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("ALARMOutLabel");
    lay->addWidget(m_title);
    m_phoneCaption = Named(new QLabel(this), "ALARMUPhoneLabel");
    Bind(m_phoneCaption, "SMS_REP_PHON");
    auto* captions = new QHBoxLayout;
    captions->addWidget(m_phoneCaption, 1);
    static const char* const kMoreCaptions[2] = {"Label86", "Label87"};
    for (std::size_t i = 0; i < 2; ++i) {
        m_morePhoneCaptions[i] = Named(new QLabel(this), kMoreCaptions[i]);
        m_morePhoneCaptions[i]->hide();
        captions->addWidget(m_morePhoneCaptions[i], 1);
    }
    lay->addLayout(captions);
    static const char* const kCombos[3] = {"ALARMComboBox", "ALARMComboBox2", "ALARMComboBox3"};
    auto* combos = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_combos[std::size_t(i)] = Named(new QComboBox(this), kCombos[i]);
        combos->addWidget(m_combos[std::size_t(i)]);
        // Slots are 1-based. For slots 2 and 3, the editors' answer enables or disables the AND/OR
        // group.
        connect(m_combos[std::size_t(i)], &QComboBox::currentIndexChanged, this, [this, i](int item) {
            if (project().UpdatingFlag)
                return;
            const bool on = alarmComboChanged(i + 1, item);
            if (i > 0)
                EnableAlarmModeControls(on);
        });
    }
    lay->addLayout(combos);
    m_modePanel = Named(new QWidget(this), "PanelAL_AND_OR");
    auto* pl = new QHBoxLayout(m_modePanel);
    m_modeLabel = Named(new QLabel(QStringLiteral("ALARM"), m_modePanel), "Label88");
    m_or = Named(new QRadioButton(QStringLiteral("OR"), m_modePanel), "RBInALARM_OR");
    m_and = Named(new QRadioButton(QStringLiteral("AND"), m_modePanel), "RBInALARM_AND");
    pl->addWidget(m_modeLabel);
    pl->addWidget(m_or);
    pl->addWidget(m_and);
    pl->addStretch(1);
    lay->addWidget(m_modePanel);
    lay->addStretch(1);
    // Only the first combo is watched for focus.
    m_combos[0]->installEventFilter(this);
    connect(m_or, &QRadioButton::clicked, this, [this] { alarmModeClicked(true); });
    connect(m_and, &QRadioButton::clicked, this, [this] { alarmModeClicked(false); });
}

void AlarmSetPage::EnableAlarmModeControls(bool on)
{
    SetGroupEnabled({m_modePanel, m_modeLabel, m_or, m_and}, on);
}

bool AlarmSetPage::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a phone box (those an edition watches) with no listed phone.
    if (event->type() == QEvent::FocusIn && std::find(m_combos.begin(), m_combos.end(), watched) != m_combos.end())
        m_editors.PhoneComboEnter(m_choices);
    return InputPageBase::eventFilter(watched, event);
}

AlarmSetPageState AlarmSetPage::buildAlarmState(const PageContext& ctx)
{
    return BuildAlarmSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

bool AlarmSetPage::alarmComboChanged(int slot, int item)
{
    // Returns the editors' answer, which the combo handler uses to switch the mode group.
    return m_editors.AlarmComboChanged(slot, m_choices, item);
}

void AlarmSetPage::alarmModeClicked(bool orMode)
{
    m_editors.AlarmModeClick(orMode);
}

void AlarmSetPage::showALARMSetPage(const PageContext& ctx)
{
    remember(ctx);
    const AlarmSetPageState s = buildAlarmState(ctx);
    // An invalid state leaves every control as it was.
    if (!s.valid)
        return;
    UpdatingGuard guard(ctx.project());
    m_title->setText(s.title);
    m_phoneCaption->setText(s.phoneCaption);
    ctx.env.DisableClipboardActions();
    m_or->setChecked(s.orChecked);
    m_and->setChecked(!s.orChecked);
    m_choices = s.choices;
    for (std::size_t i = 0; i < 3; ++i)
        FillCombo(m_combos[i], s.combos[i]);
    // The mode group's enabled state comes from the page state.
    EnableAlarmModeControls(s.modeControlsEnabled);
}

// ---- CLIP_Set ----

ClipSetPage::ClipSetPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("CLIP_Set"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label51");
    lay->addWidget(m_title);
    m_header = Named(new QLabel(this), "ClipGridHeader");
    // With a phone book, the grid's own header shows the caption, so this label is shown only
    // without one.
    m_header->setVisible(env.phoneBook == nullptr); // the grid shows it in its header
    lay->addWidget(m_header);
    m_gridHost = Named(new QWidget(this), "ClipGridHost");
    auto* hostLayout = new QVBoxLayout(m_gridHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // The grid is created by the phone book controller with the host as its parent argument.
    // Without a phone book, the host stays empty.
    if (env.phoneBook)
        hostLayout->addWidget(env.phoneBook->createGrid(PhoneGridKind::InputClip, m_gridHost));
    // The grid sits under the caption, the CLIP2 box right under the grid.
    lay->addWidget(m_gridHost, 0, Qt::AlignLeft);
    m_clip2 = Named(new QCheckBox(QStringLiteral("CLIP2"), this), "CheckBox1");
    lay->addWidget(m_clip2);
    lay->addStretch(1);
    connect(m_clip2, &QCheckBox::clicked, this, [this](bool on) {
        clip2Clicked(on);
        // After the editors have written CLIP2, every phone grid is repainted.
        if (m_env.phoneBook)
            m_env.phoneBook->repaintGrids();
    });
}

ClipSetPageState ClipSetPage::buildClipState(const PageContext& ctx)
{
    return BuildClipSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

void ClipSetPage::clip2Clicked(bool checked)
{
    m_editors.Clip2Click(checked);
}

void ClipSetPage::showClipPageHeader(const PageContext& ctx)
{
    remember(ctx);
    const ClipSetPageState s = buildClipState(ctx);
    // There is no validity check here. The title, header and CLIP2 box are loaded from whatever
    // the state holds.
    m_title->setText(s.title);
    m_header->setText(s.header);
    UpdatingGuard guard(ctx.project());
    m_clip2->setChecked(s.clip2Checked);
    if (m_env.phoneBook) {
        // When the grid and its view exist, the grid's column 0 header takes the page header and
        // its selection is cleared.
        if (PhoneGridPanel* grid = m_env.phoneBook->grid(PhoneGridKind::InputClip); grid && grid->view()) {
            grid->model()->setHeaderText(0, s.header);
            grid->view()->clearSelection();
        }
        m_env.phoneBook->repaintGrids();
    }
}

// ---- DATA_Set ----

DataSetPage::DataSetPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("DATA_Set"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("DATAOutLabel");
    lay->addWidget(m_title);

    auto* phones = new QGridLayout;
    static const char* const kPhoneLabels[3] = {"DATAPhoneLabel", "DATAPhoneLabel2", "DATAPhoneLabel3"};
    static const char* const kCombos[3] = {"DATAComboBox", "DATAComboBox2", "DATAComboBox3"};
    for (int i = 0; i < 3; ++i) {
        m_phoneCaptions[std::size_t(i)] = Named(new QLabel(this), kPhoneLabels[i]);
        m_combos[std::size_t(i)] = Named(new QComboBox(this), kCombos[i]);
        phones->addWidget(m_phoneCaptions[std::size_t(i)], 0, i);
        phones->addWidget(m_combos[std::size_t(i)], 1, i);
    }
    m_combos[2]->setEnabled(false); // the third DATA phone is shown, not edited
    // Only the first two combos write the record, as slots 1 and 2.
    connect(m_combos[0], &QComboBox::currentIndexChanged, this,
            [this](int item) { dataComboChanged(1, item); });
    connect(m_combos[1], &QComboBox::currentIndexChanged, this,
            [this](int item) { dataComboChanged(2, item); });
    m_combos[0]->installEventFilter(this);
    lay->addLayout(phones);

    m_modePanel = Named(new QWidget(this), "Panel88");
    auto* pl = new QHBoxLayout(m_modePanel);
    m_modeLabel = Named(new QLabel(QStringLiteral("DATA"), m_modePanel), "Label85");
    m_or = Named(new QRadioButton(QStringLiteral("OR"), m_modePanel), "RButton_DAT_OR");
    m_and = Named(new QRadioButton(QStringLiteral("AND"), m_modePanel), "RButton_DAT_AND");
    pl->addWidget(m_modeLabel);
    pl->addWidget(m_or);
    pl->addWidget(m_and);
    pl->addStretch(1);
    lay->addWidget(m_modePanel);

    auto* cid = new QGridLayout;
    static const char* const kFieldLabels[4] = {"Label59", "Label60", "Label62", "Label63"};
    static const char* const kFieldKeys[4] = {"REP_CIDVAL1", "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4"};
    static const char* const kEdits[12] = {"DATAObj1", "DATAObj2", "DATAObj3", "DATAObj4", "DATACode1",
                                           "DATACode2", "DATACode3", "DATAZone1", "DATAZone2", "DATAZone3",
                                           "DATAPart1", "DATAPart2"};
    // Boundaries of the four Contact ID fields within the 12 cells: DATAObj cells 0..3, DATACode
    // 4..6, DATAZone 7..9, DATAPart 10..11.
    const int firstOfField[5] = {0, 4, 7, 10, 12};
    for (int f = 0; f < 4; ++f) {
        m_fieldCaptions[std::size_t(f)] = Named(new QLabel(this), kFieldLabels[f]);
        Bind(m_fieldCaptions[std::size_t(f)], kFieldKeys[f]);
        cid->addWidget(m_fieldCaptions[std::size_t(f)], 0, f);
        auto* row = new QHBoxLayout;
        for (int i = firstOfField[f]; i < firstOfField[f + 1]; ++i) {
            TEditLetCh* e = Named(new TEditLetCh(this), kEdits[i]);
            // Each cell takes one character: a digit, A..D in either case, * or #.
            e->SetCharString(QStringLiteral("0123456789ABCDabcd*#"));
            e->SetCharCount(1);
            e->setMaximumWidth(28);
            m_contactId[std::size_t(i)] = e;
            row->addWidget(e);
            connect(e, &TEditLetCh::changed, this, [this, i](const QString& text) {
                // ContactIdChanged returns the cell to focus next. A value in 0..11 moves the
                // focus: a character in cell 3 that returns 4 jumps to DATACode1. Any other value
                // leaves the focus where it is.
                const int next = contactIdChanged(i, text);
                if (next >= 0 && next < 12)
                    m_contactId[std::size_t(next)]->setFocus();
            });
        }
        row->addStretch(1);
        cid->addLayout(row, 1, f);
    }
    lay->addLayout(cid);
    m_block = Named(new QCheckBox(this), "InpDATACBox");
    Bind(m_block, "REP_CIDVAL5");
    lay->addWidget(m_block);
    lay->addStretch(1);
    connect(m_block, &QCheckBox::clicked, this, [this](bool on) { dataBlockClicked(on); });
}

void DataSetPage::EnableDataModeControls(bool on)
{
    SetGroupEnabled({m_modePanel, m_modeLabel, m_or, m_and}, on);
}

bool DataSetPage::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a phone box (those an edition watches) with no listed phone.
    if (event->type() == QEvent::FocusIn && std::find(m_combos.begin(), m_combos.end(), watched) != m_combos.end())
        m_editors.PhoneComboEnter(m_choices);
    return InputPageBase::eventFilter(watched, event);
}

DataSetPageState DataSetPage::buildDataState(const PageContext& ctx)
{
    return BuildDataSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

void DataSetPage::dataComboChanged(int slot, int item)
{
    m_editors.DataComboChanged(slot, m_choices, item);
}

int DataSetPage::contactIdChanged(int index, const QString& text)
{
    return m_editors.ContactIdChanged(index, text);
}

void DataSetPage::dataBlockClicked(bool checked)
{
    m_editors.InpDATACBoxClick(checked);
}

void DataSetPage::showDATASetPage(const PageContext& ctx)
{
    remember(ctx);
    const DataSetPageState s = buildDataState(ctx);
    // The field captions, block caption, title and phone captions are set even for an invalid
    // state.
    for (std::size_t i = 0; i < 4; ++i)
        m_fieldCaptions[i]->setText(s.fieldCaptions[i]);
    m_block->setText(s.blockCaption);
    // The DATA mode group is disabled on every fill. This method does not turn it back on.
    EnableDataModeControls(false);
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 3; ++i)
        m_phoneCaptions[i]->setText(s.phoneCaptions[i]);
    if (!s.valid)
        return;
    UpdatingGuard guard(ctx.project());
    m_block->setChecked(s.blockChecked);
    ctx.env.DisableClipboardActions();
    m_choices = s.choices;
    for (std::size_t i = 0; i < 3; ++i)
        FillCombo(m_combos[i], s.combos[i]);
    m_or->setChecked(s.orChecked);
    m_and->setChecked(!s.orChecked);
    // A cell the image has no place for (the arming record's Contact ID of
    // the series) is shown, not offered.
    const int n = ctx.node.index1;
    // ContactIdCellKept gets the cell index and an accessor to this input's Contact ID. A cell it
    // does not keep is made read-only but still shows its text.
    auto contactId = [n](TProjectInfo& r) -> ContactIdCode& { return r.input(n).ContactId; };
    for (std::size_t i = 0; i < 12; ++i) {
        m_contactId[i]->setText(s.contactId[i]);
        m_contactId[i]->setReadOnly(!ContactIdCellKept(ctx.project().Info, ctx.edition(), int(i), contactId));
    }
}

// ---- DopParam234 ----

DopParamPage::DopParamPage(const PageEnvironment& env, QWidget* parent)
    : InputPageBase(env, QStringLiteral("DopParam234"), parent)
{
    auto* lay = new QVBoxLayout(this);
    auto* titlePanel = Named(new QWidget(this), "Panel145");
    auto* tl = new QHBoxLayout(titlePanel);
    m_title = titleLabel("CaptDopLabel");
    m_title->setParent(titlePanel);
    tl->addWidget(m_title);
    lay->addWidget(titlePanel);
    m_zoneGroup = Named(new QGroupBox(this), "RGroupZoneType");
    auto* gl = new QVBoxLayout(m_zoneGroup);
    m_zoneButtons = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // The zone buttons get ids 0..3, and idClicked passes that id to ZoneTypeClick.
        m_zones[std::size_t(i)] = new QRadioButton(m_zoneGroup);
        m_zoneButtons->addButton(m_zones[std::size_t(i)], i);
        gl->addWidget(m_zones[std::size_t(i)]);
    }
    lay->addWidget(m_zoneGroup);
    auto* sw = new QHBoxLayout;
    m_swingerLabel = Named(new QLabel(this), "SwingerLabel");
    m_swinger = Named(new TEditLetNum(this), "ENumSwinger");
    m_swinger->SetNumberCount(3);
    // The swinger count is held within 1..255, both in the edit and in its arrows.
    m_swinger->setMinNumber(1);
    m_swinger->setMaxNumber(255);
    m_swinger->setMinMaxEnable(true);
    m_swingerUpDown = Named(new QSpinBox(this), "UpDownSwinger");
    m_swingerUpDown->setRange(1, 255);
    m_swingerUpDown->setFixedWidth(18);
    sw->addWidget(m_swingerLabel);
    sw->addWidget(m_swinger);
    sw->addWidget(m_swingerUpDown);
    sw->addStretch(1);
    lay->addLayout(sw);
    lay->addStretch(1);
    connect(m_zoneButtons, &QButtonGroup::idClicked, this, [this](int id) { zoneClicked(id); });
    // A typed count is written first, then copied into the arrows under the guard, so the arrows'
    // own handler returns on the updating flag instead of writing again.
    connect(m_swinger, &TEditLetNum::changed, this, [this](qint32 number) {
        if (project().UpdatingFlag)
            return;
        swingerChanged(number);
        UpdatingGuard guard(project());
        m_swingerUpDown->setValue(std::clamp(int(number), 1, 255));
    });
    // The arrows push their value into the edit. The spin range already holds it within 1..255.
    connect(m_swingerUpDown, &QSpinBox::valueChanged, this, [this](int value) {
        if (project().UpdatingFlag)
            return;
        m_swinger->SetNumber(value); // its changed() writes the record
    });
}

void DopParamPage::zoneClicked(int button)
{
    m_editors.ZoneTypeClick(button);
}

void DopParamPage::swingerChanged(int count)
{
    m_editors.SwingerChanged(count);
}

void DopParamPage::showDopParamPage(const PageContext& ctx)
{
    remember(ctx);
    fillDopParam(ctx);
}

void DopParamPage::fillDopParam(const PageContext& ctx)
{
    const DopParamPageState s = BuildDopParamPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_title->setText(s.title);
    m_zoneGroup->setTitle(s.groupCaption);
    m_swingerLabel->setText(s.swingerCaption);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = m_zones[std::size_t(i)];
        // Buttons beyond the edition's zone items are hidden. The others take the item texts.
        b->setVisible(i < s.zoneItems.size());
        if (i < s.zoneItems.size())
            b->setText(s.zoneItems[i]);
    }
    // The captions are loaded even when the state is invalid or an update is running. The rest is
    // not.
    if (!s.valid || ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_swingerLabel->setVisible(s.swingerVisible);
    m_swinger->setVisible(s.swingerVisible);
    m_swingerUpDown->setVisible(s.swingerVisible);
    // The zone group is always disabled here, and the palette decides how it looks. Its disabled
    // text takes the disabled colour when groupGrey is set, and the active colour otherwise.
    m_zoneGroup->setEnabled(false);
    QPalette pal = m_zoneGroup->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText,
                 s.groupGrey ? palette().color(QPalette::Disabled, QPalette::WindowText)
                             : palette().color(QPalette::Active, QPalette::WindowText));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, pal.color(QPalette::Disabled, QPalette::WindowText));
    m_zoneGroup->setPalette(pal);
    // A negative zoneSelected leaves the buttons as they were.
    if (s.zoneSelected >= 0)
        m_zones[std::size_t(s.zoneSelected)]->setChecked(true);
    // The count is clamped to 1..255, so 0 shows as 1 and 300 as 255. The arrows are set before
    // the edit.
    m_swingerUpDown->setValue(std::clamp(s.swinger, 1, 255));
    m_swinger->SetNumber(std::clamp(s.swinger, 1, 255));
}

// ---- registration ----

void RegisterInputPages(PageRegistry& r)
{
    // Each page is registered under the same name its constructor gives as objectName, and its
    // filler under the tree node kind the page shows.
    r.addPage<InputSummaryPage>(QStringLiteral("Input"));
    r.addFiller<InputSummaryPage>(NodeKind::Input, &InputSummaryPage::showInputSummary);
    r.addPage<SignalPage>(QStringLiteral("Signal"));
    r.addFiller<SignalPage>(NodeKind::InputSignal, &SignalPage::showSignalPage);
    r.addPage<TimePage>(QStringLiteral("Time"));
    r.addFiller<TimePage>(NodeKind::InputTime, &TimePage::showTimePage);
    r.addPage<OutputTablePage>(QStringLiteral("OutputTable"));
    r.addFiller<OutputTablePage>(NodeKind::OutputTable, &OutputTablePage::showOutputTablePage);
    r.addPage<InReportPage>(QStringLiteral("InReport"));
    r.addFiller<InReportPage>(NodeKind::InputReport, &InReportPage::showInReportPage);
    r.addPage<SmsTextPage>(QStringLiteral("SMS_Text"));
    r.addFiller<SmsTextPage>(NodeKind::InputSms, &SmsTextPage::showSMSTextPage);
    r.addPage<AlarmSetPage>(QStringLiteral("ALARM_Set"));
    r.addFiller<AlarmSetPage>(NodeKind::InputAlarm, &AlarmSetPage::showALARMSetPage);
    r.addPage<ClipSetPage>(QStringLiteral("CLIP_Set"));
    r.addFiller<ClipSetPage>(NodeKind::InputClip, &ClipSetPage::showClipPageHeader);
    r.addPage<DataSetPage>(QStringLiteral("DATA_Set"));
    r.addFiller<DataSetPage>(NodeKind::InputData, &DataSetPage::showDATASetPage);
    r.addPage<DopParamPage>(QStringLiteral("DopParam234"));
    r.addFiller<DopParamPage>(NodeKind::InputDopParam, &DopParamPage::showDopParamPage);
}

/*
 * Builds the Qt widgets of the GSM test pages (signal level, network times, reports, SMS texts and
 * CLIP) and registers each page together with the filler that shows it for its tree node kind.
 * Every page derives from GsmPageBase, which owns the test and GSM editors, wires editor hooks to
 * the tree and phone book, and decides whether a fill applies. A filler computes a page state from
 * the project record through the matching Build function, then writes it into the widgets while an
 * UpdatingGuard is held. Widget signals pass edits to the editors, and several handlers return
 * early while the project's UpdatingFlag is set, so a fill is not fed back into the record.
 */
#include "pages/gsm_page_widgets.h"
#include "pages/page_widget_kit.h"

#include "components/extension_list.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/sms_limits.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "language/text_bindings.h"
#include "pages/test_pages.h"
#include "tree/tree_icons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// beginFill accepts only nodes whose two indices are equal to each other and to this value.
constexpr int kGsmTest = 1;

// Replaces every item. An empty list forces index -1, so no stale selection remains. Clearing and
// setting the index can emit currentIndexChanged to the connected handlers.
void FillCombo(QComboBox* combo, const QStringList& items, int selected)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : selected);
}

// A panel holding one centred title label.
QWidget* TitlePanel(QWidget* parent, const char* panelName, QLabel* title)
{
    // The title label is reparented into the new panel and laid out inside it.
    auto* panel = Named(new QWidget(parent), panelName);
    auto* l = new QHBoxLayout(panel);
    title->setParent(panel);
    l->addWidget(title);
    return panel;
}

} // namespace

// ---- base ----

GsmPageBase::GsmPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_testEditors(*env.project),
      m_editors(*env.project, env.phoneBook ? &env.phoneBook->book() : nullptr)
{
    setObjectName(pageName);
    // The hooks capture this and read m_env when they run, so a missing selectPhoneBookNode
    // callback or phone book makes the matching hook do nothing.
    GsmEditorHooks hooks;
    hooks.tree = env.tree;
    hooks.selectPhoneBookNode = [this] {
        if (m_env.selectPhoneBookNode)
            m_env.selectPhoneBookNode();
    };
    hooks.repaintClipGrid = [this] {
        if (m_env.phoneBook)
            m_env.phoneBook->repaintGrids();
    };
    m_editors.setHooks(std::move(hooks));
}

bool GsmPageBase::beginFill(const PageContext& ctx)
{
    // The node is stored before the checks, so m_node follows the context even when the fill is
    // refused. The fill is refused while the project is updating or when the node is not the GSM
    // test node.
    m_node = ctx.node;
    return !ctx.project().UpdatingFlag && ctx.node.index1 == ctx.node.index2 && ctx.node.index1 == kGsmTest;
}

// Makes a bold, centred label whose text is bound to a language key.
QLabel* GsmPageBase::titleLabel(QWidget* parent, const char* name, const char* key)
{
    auto* l = Named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    BindText(l, key);
    return l;
}

// ---- GSMSignal ----

GsmSignalPage::GsmSignalPage(const PageEnvironment& env, QWidget* parent)
    : GsmPageBase(env, QStringLiteral("GSMSignal"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel(this, "Label37", "LIST_CAPT_GSMLEVEL");
    lay->addWidget(TitlePanel(this, "Panel40", m_title));
    m_group = new QButtonGroup(this);
    static const char* const kNames[4] = {"GSMSignRButton1", "GSMSignRButton2", "GSMSignRButton3",
                                          "GSMSignRButton4"};
    static const char* const kKeys[4] = {"LIST_GSMLEVEL_VAL1", "LIST_GSMLEVEL_VAL2", "LIST_GSMLEVEL_VAL3",
                                         "LIST_GSMLEVEL_VAL4"};
    // The button id equals its index. Only the button being switched on reports, with a 1-based
    // level, so the third button calls GsmSignalClick(3).
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = Named(new QRadioButton(this), kNames[i]);
        BindText(b, kKeys[i]);
        m_buttons[std::size_t(i)] = b;
        m_group->addButton(b, i);
        lay->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_testEditors.GsmSignalClick(i + 1);
        });
    }
    lay->addStretch(1);
}

void GsmSignalPage::showGSMSignalPage(const PageContext& ctx)
{
    if (!beginFill(ctx))
        return;
    UpdatingGuard guard(ctx.project());
    const GsmSignalPageState s = BuildGsmSignalPage(ctx.project().Info, ctx.texts());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 4; ++i)
        m_buttons[i]->setText(s.captions[i]);
    // Checking the state's button unchecks the others through the exclusive button group.
    m_buttons[std::size_t(s.checkedButton)]->setChecked(true);
}

// ---- GSMNet_Time ----

GsmNetTimePage::GsmNetTimePage(const PageEnvironment& env, QWidget* parent)
    : GsmPageBase(env, QStringLiteral("GSMNet_Time"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel(this, "Label22", "LIST_CAPT_GSMTIME");
    lay->addWidget(TitlePanel(this, "Panel61", m_title));
    auto* grid = new QGridLayout;
    m_reactionCaption = Named(new QLabel(this), "Label50");
    m_lockoutCaption = Named(new QLabel(this), "Label52");
    BindText(m_reactionCaption, "LIST_TIME_VAL1");
    BindText(m_lockoutCaption, "LIST_TIME_VAL3");
    m_reaction = Named(new QComboBox(this), "GSMComboBox1");
    m_lockout = Named(new QComboBox(this), "GSMComboBox2");
    grid->addWidget(m_reactionCaption, 0, 0);
    grid->addWidget(m_reaction, 0, 1);
    grid->addWidget(m_lockoutCaption, 1, 0);
    grid->addWidget(m_lockout, 1, 1);
    grid->setColumnStretch(2, 1);
    lay->addLayout(grid);
    lay->addStretch(1);
    // The combo's item index is passed to the editors unchanged.
    connect(m_reaction, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_testEditors.GsmReactionChanged(item); });
    connect(m_lockout, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_testEditors.GsmLockoutChanged(item); });
}

void GsmNetTimePage::showGSMNetTimePage(const PageContext& ctx)
{
    if (!beginFill(ctx))
        return;
    UpdatingGuard guard(ctx.project());
    const GsmNetTimePageState s = BuildGsmNetTimePage(ctx.project().Info, ctx.texts());
    FillCombo(m_reaction, s.reactionItems, s.reactionSelected);
    FillCombo(m_lockout, s.lockoutItems, s.lockoutSelected);
    m_title->setText(s.title);
    m_reactionCaption->setText(s.reactionCaption);
    m_lockoutCaption->setText(s.lockoutCaption);
}

// ---- GSM_Reports ----

GsmReportsPage::GsmReportsPage(const PageEnvironment& env, QWidget* parent)
    : GsmPageBase(env, QStringLiteral("GSM_Reports"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel(this, "Label91", "TREEREPGSMTST");
    lay->addWidget(TitlePanel(this, "Panel99", m_title));

    auto* grid = new QGridLayout;
    m_reportCaption = Named(new QLabel(this), "Label93");
    BindText(m_reportCaption, "RER_REPVAL1");
    // the two column headings: the report ways and, beside them, the priority
    m_priorityCaption = Named(new QLabel(this), "Label94");
    m_priorityCaption->setAlignment(Qt::AlignHCenter);
    // The priority heading's key depends on the edition, through RoleKey.
    BindText(m_priorityCaption, RoleKey(env, &TextRoleKeys::priority));
    grid->addWidget(m_reportCaption, 0, 1, 1, 2);
    grid->addWidget(m_priorityCaption, 0, 3, Qt::AlignHCenter);

    m_clip = Named(new QCheckBox(QStringLiteral("CLIP"), this), "CBoxRepGSM1");
    m_data = Named(new QCheckBox(QStringLiteral("DATA"), this), "CBoxRepGSM2");
    m_dtmf = Named(new QCheckBox(QStringLiteral("DTMF"), this), "CBoxRepGSM3");
    m_sms = Named(new QCheckBox(QStringLiteral("SMS"), this), "CBoxRepGSM4");
    // DATA and DTMF are shown, not chosen, on this page.
    m_data->setEnabled(false);
    m_dtmf->setEnabled(false);
    // Some editions hide the DTMF box entirely, in addition to disabling it.
    if (env.edition && env.edition->sheets.gsmDtmfBoxHidden)
        m_dtmf->setVisible(false);
    static const char* const kImages[3] = {"RepGSMImage1", "RepGSMImage2", "RepGSMImage3"};
    for (int i = 0; i < 3; ++i)
        m_images[std::size_t(i)] = Named(new QLabel(this), kImages[i]);
    // Rows: DATA (with DTMF), CLIP, SMS.
    grid->addWidget(m_images[1], 1, 0);
    grid->addWidget(m_data, 1, 1);
    grid->addWidget(m_dtmf, 1, 2);
    // Image 0 belongs to CLIP, 1 to DATA and 2 to SMS, matching the icons the filler sets.
    grid->addWidget(m_images[0], 2, 0);
    grid->addWidget(m_clip, 2, 1);
    grid->addWidget(m_images[2], 3, 0);
    grid->addWidget(m_sms, 3, 1);
    grid->setColumnStretch(4, 1);
    lay->addLayout(grid);

    auto* modePanel = Named(new QWidget(this), "Panel101");
    auto* ml = new QHBoxLayout(modePanel);
    m_modeCaption = Named(new QLabel(modePanel), "Label92");
    BindText(m_modeCaption, RoleKey(env, &TextRoleKeys::condition));
    m_or = Named(new QRadioButton(modePanel), "RButtonOrGSM");
    m_and = Named(new QRadioButton(modePanel), "RButtonANDGSM");
    BindText(m_or, RoleKey(env, &TextRoleKeys::orWord));
    BindText(m_and, RoleKey(env, &TextRoleKeys::andWord));
    // The mode buttons are neither loaded nor edited here.
    m_or->setEnabled(false);
    m_and->setEnabled(false);
    ml->addWidget(m_modeCaption);
    ml->addWidget(m_or);
    ml->addWidget(m_and);
    ml->addStretch(1);
    lay->addWidget(modePanel);
    lay->addStretch(1);

    // Each box shows the record's kinds afterwards: checking one kind drops
    // the others, and the last kind cannot be removed.
    connect(m_clip, &QCheckBox::clicked, this, [this](bool on) {
        // clicked reports only user clicks, not setChecked. The flag check also skips clicks that
        // arrive during a fill.
        if (project().UpdatingFlag)
            return;
        m_editors.ClipBoxClick(on);
        refill();
    });
    connect(m_sms, &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        m_editors.SmsBoxClick(on);
        refill();
    });
    // DATA and DTMF both report to the same DataBoxClick editor.
    for (QCheckBox* box : {m_data, m_dtmf}) {
        connect(box, &QCheckBox::clicked, this, [this](bool on) {
            if (project().UpdatingFlag)
                return;
            m_editors.DataBoxClick(on);
            refill();
        });
    }
}

void GsmReportsPage::showGSMReportsPage(const PageContext& ctx)
{
    // Captions are set before beginFill, so they refresh even when the fill is refused and the
    // checked states, images and tree nodes stay as they were.
    const GsmReportsPageState s = BuildGsmReportsPage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    m_reportCaption->setText(s.reportCaption);
    m_priorityCaption->setText(s.priorityCaption);
    m_modeCaption->setText(s.modeCaption);
    m_or->setText(s.orCaption);
    m_and->setText(s.andCaption);
    if (!beginFill(ctx))
        return;
    UpdatingGuard guard(ctx.project());
    m_clip->setChecked(s.clipChecked);
    m_data->setChecked(s.dataChecked);
    m_dtmf->setChecked(s.dtmfChecked);
    m_sms->setChecked(s.smsChecked);
    // Each image shows the disabled icon variant when the state marks its kind off.
    m_images[0]->setPixmap(NodeIcon(s.images.clip ? TreeIcon::Clip : TreeIcon::ClipDisabled));
    m_images[1]->setPixmap(NodeIcon(s.images.data ? TreeIcon::Data : TreeIcon::DataDisabled));
    m_images[2]->setPixmap(NodeIcon(s.images.sms ? TreeIcon::Sms : TreeIcon::SmsDisabled));
    // The tree's GSM report nodes are updated only when the environment has a tree.
    if (ctx.env.tree)
        ctx.env.tree->UpdateGsmReportNodes();
}

// ---- GSMSMS_Text ----

GsmSmsTextPage::GsmSmsTextPage(const PageEnvironment& env, QWidget* parent)
    : GsmPageBase(env, QStringLiteral("GSMSMS_Text"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel(this, "Label53", "LIST_CAPT_GSMSMS");
    lay->addWidget(TitlePanel(this, "Panel64", m_title));

    auto* memos = new QGridLayout;
    m_eventCaption = Named(new QLabel(this), "GSMSMSEventLabel");
    m_restoreCaption = Named(new QLabel(this), "GSMSMSRestLabel");
    BindText(m_eventCaption, "SMS_REP_EVEN");
    BindText(m_restoreCaption, "SMS_REP_REST");
    m_eventMemo = TextMemo(this, "Memo8", env);
    m_restoreMemo = TextMemo(this, "Memo9", env);
    // The GSM test reports fixed texts: the memos show them.
    m_eventMemo->setReadOnly(true);
    m_restoreMemo->setReadOnly(true);
    memos->addWidget(m_eventCaption, 0, 0);
    memos->addWidget(m_restoreCaption, 0, 1);
    memos->addWidget(m_eventMemo, 1, 0);
    memos->addWidget(m_restoreMemo, 1, 1);
    lay->addLayout(memos);

    m_restoreCheck = Named(new QCheckBox(this), "SMSCheckBox");
    BindText(m_restoreCheck, "LIST_GSMSMS_VAL1");
    lay->addWidget(m_restoreCheck);

    auto* phones = new QGridLayout;
    static const char* const kLabels[2] = {"UserPhGSMLabel1", "UserPhGSMLabel2"};
    static const char* const kCombos[2] = {"GSMSMSComboBox1", "GSMSMSComboBox2"};
    // The rules are copied so the caption lambda can capture them by value. Default SheetRules are
    // used when there is no edition.
    const SheetRules rules = env.edition ? env.edition->sheets : SheetRules();
    for (int i = 0; i < 2; ++i) {
        const std::size_t k = std::size_t(i);
        m_phoneCaptions[k] = Named(new QLabel(this), kLabels[i]);
        // The bound caption passes through numberedPhone with the 1-based phone number.
        BindText(m_phoneCaptions[k], "SMS_REP_PHON",
                 [rules, i](const QString& t) { return rules.numberedPhone(t, i + 1); });
        m_combos[k] = Named(new QComboBox(this), kCombos[i]);
        phones->addWidget(m_phoneCaptions[k], 0, i);
        phones->addWidget(m_combos[k], 1, i);
        // The filter lets focus entering either combo call PhoneComboEnter.
        m_combos[k]->installEventFilter(this);
        connect(m_combos[k], &QComboBox::currentIndexChanged, this,
                [this, i](int item) { m_editors.SmsPhoneChanged(i + 1, m_choices, item); });
    }
    lay->addLayout(phones);
    lay->addStretch(1);

    connect(m_restoreCheck, &QCheckBox::clicked, this, [this](bool on) { m_editors.RestoreMessageClick(on); });
    connect(m_eventMemo, &QPlainTextEdit::textChanged, this,
            [this] { m_editors.EventTextChanged(m_eventMemo->toPlainText()); });
    connect(m_restoreMemo, &QPlainTextEdit::textChanged, this, [this] { restoreMemoChanged(); });
}

void GsmSmsTextPage::restoreMemoChanged()
{
    // The filler's setPlainText would otherwise store the restore text back through the editors.
    if (project().UpdatingFlag)
        return;
    // The memo is split into lines, the editors return the lines they kept, and ShowKeptLines
    // shows the result back in the memo.
    const QStringList lines = m_restoreMemo->toPlainText().split(QLatin1Char('\n'));
    const QStringList shown = m_editors.RestoreTextChanged(lines);
    ShowKeptLines(project(), m_restoreMemo, lines, shown);
}

bool GsmSmsTextPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_combos[0] || watched == m_combos[1]))
        m_editors.PhoneComboEnter(m_choices);
    // Passes every event on to the base filter, so normal filtering still applies.
    return GsmPageBase::eventFilter(watched, event);
}

QWidget* GsmSmsTextPage::testInformationPage() const
{
    // the notebook builds it if it was not shown yet
    if (m_env.pageByName)
        return m_env.pageByName(QStringLiteral("TestInformation"));
    // Without a pageByName callback, each ancestor is searched for a child named TestInformation.
    // The result is nullptr when none is found.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* page = w->findChild<QWidget*>(QStringLiteral("TestInformation")))
            return page;
    return nullptr;
}

void GsmSmsTextPage::showGSMSMSTextPage(const PageContext& ctx)
{
    if (!beginFill(ctx))
        return;
    UpdatingGuard guard(ctx.project());
    const GsmSmsTextPageState s = BuildGsmSmsTextPage(ctx.project().Info, ctx.texts(), ctx.edition());
    // The TestInformation page's sheet is emptied and its TestCheck box is set from the state.
    // Either child may be absent, and then it is skipped.
    QWidget* info = testInformationPage();
    if (info) {
        if (auto* sheet = info->findChild<TCustomExtensionList*>(QStringLiteral("ExtensionList8")))
            sheet->setLines({});
        if (auto* check = info->findChild<QCheckBox*>(QStringLiteral("TestCheck")))
            check->setChecked(s.testChecked);
    }
    m_eventCaption->setText(s.eventCaption);
    m_restoreCaption->setText(s.restoreCaption);
    m_phoneCaptions[0]->setText(s.phoneCaptions[0]);
    m_phoneCaptions[1]->setText(s.phoneCaptions[1]);
    m_title->setText(s.title);
    m_restoreCheck->setText(s.restoreCheckCaption);
    ctx.env.DisableClipboardActions();
    // The choice list is stored before the combos are filled, so any currentIndexChanged emitted
    // by FillCombo maps against the new list.
    m_choices = s.choices;
    for (std::size_t i = 0; i < 2; ++i)
        FillCombo(m_combos[i], s.combos[i].items, s.combos[i].selected);
    m_restoreCheck->setChecked(s.restoreChecked);
    // The image's restore bit may belong to a CLIP restore instead (the
    // periodic test's, or this test's own): then the box only shows.
    m_restoreCheck->setEnabled(ImageKeeps(ctx.project().Info, ctx.edition(),
                                          [](TProjectInfo& r) { r.GsmRestoreMessage = !r.GsmRestoreMessage; }));
    m_eventMemo->setPlainText(s.eventText);
    // the memo shows what its handler kept of the fixed text
    const int eventLimit = SmsMemoLimit(ctx.edition(), SmsMemo::GsmEvent);
    // When the fixed text exceeds the limit, only its first eventLimit characters are shown. With
    // a limit of 70 and an 80-character text, the memo shows 70 characters.
    if (s.eventText.size() > eventLimit)
        m_eventMemo->setPlainText(s.eventText.left(eventLimit));
    m_restoreMemo->setPlainText(s.restoreText);
}

// ---- GSM_CLIP ----

GsmClipPage::GsmClipPage(const PageEnvironment& env, QWidget* parent)
    : GsmPageBase(env, QStringLiteral("GSM_CLIP"), parent)
{
    auto* lay = new QVBoxLayout(this);
    // The title exists only when the edition gives a title key. The filler checks m_title before
    // setting its text.
    if (env.edition && env.edition->sheets.gsmClipTitleKey) {
        m_title = titleLabel(this, "Label106", env.edition->sheets.gsmClipTitleKey);
        lay->addWidget(TitlePanel(this, "Panel106", m_title));
    }
    auto* host = Named(new QWidget(this), "GsmClipGridHost");
    auto* hl = new QVBoxLayout(host);
    hl->setContentsMargins(0, 0, 0, 0);
    // The CLIP grid is created only when a phone book is available. The filler checks m_grid
    // before using it.
    if (env.phoneBook) {
        m_grid = env.phoneBook->createGrid(PhoneGridKind::GsmClip, host);
        hl->addWidget(m_grid);
    }
    lay->addWidget(host, 0, Qt::AlignLeft);
    m_clip2 = Named(new QCheckBox(QStringLiteral("CLIP2"), this), "SetCLIP_CB");
    lay->addWidget(m_clip2);
    lay->addStretch(1);
    connect(m_clip2, &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        m_editors.Clip2Click(on);
        // After the editor has run, the box is reset from the record's Clip2On under a guard, so
        // it shows what the editor kept.
        UpdatingGuard guard(project());
        m_clip2->setChecked(project().Info.GsmClip.Clip2On);
    });
}

void GsmClipPage::showGSMCLIPPage(const PageContext& ctx)
{
    if (!beginFill(ctx))
        return;
    UpdatingGuard guard(ctx.project());
    const ClipGridPageState s = BuildGsmClipPage(ctx.project().Info);
    if (m_title)
        m_title->setText(ctx.texts().t(ctx.edition().sheets.gsmClipTitleKey));
    if (m_grid) {
        // The grid's position is reset and its model is refreshed on every accepted fill.
        m_grid->resetPosition();
        m_grid->model()->refresh();
    }
    m_clip2->setChecked(s.clip2Checked);
}

// ---- registration ----

void RegisterGsmPages(PageRegistry& r)
{
    // Each page is registered under its object name, then its filler is bound to the tree node
    // kind that shows it.
    r.addPage<GsmSignalPage>(QStringLiteral("GSMSignal"));
    r.addFiller<GsmSignalPage>(NodeKind::GsmLevel, &GsmSignalPage::showGSMSignalPage);
    r.addPage<GsmNetTimePage>(QStringLiteral("GSMNet_Time"));
    r.addFiller<GsmNetTimePage>(NodeKind::GsmTime, &GsmNetTimePage::showGSMNetTimePage);
    r.addPage<GsmReportsPage>(QStringLiteral("GSM_Reports"));
    r.addFiller<GsmReportsPage>(NodeKind::GsmReports, &GsmReportsPage::showGSMReportsPage);
    r.addPage<GsmSmsTextPage>(QStringLiteral("GSMSMS_Text"));
    r.addFiller<GsmSmsTextPage>(NodeKind::GsmSms, &GsmSmsTextPage::showGSMSMSTextPage);
    r.addPage<GsmClipPage>(QStringLiteral("GSM_CLIP"));
    r.addFiller<GsmClipPage>(NodeKind::GsmClip, &GsmClipPage::showGSMCLIPPage);
}

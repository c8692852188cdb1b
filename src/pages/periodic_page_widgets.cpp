/*
 * Builds and fills the six pages of the periodic test: test object, test time, periodic report
 * kinds, periodic SMS text, CLIP set and DATA set. Every page derives from PeriodicPageBase, which
 * holds the page environment and an editors object wired to the tree through hooks. Constructors
 * build the named widgets once and bind their captions to the text table. Each filler calls
 * remember, takes a state from a Build…Page function and writes it into the widgets under an
 * UpdatingGuard. Change handlers return early while the project's UpdatingFlag is set and
 * otherwise hand the edit to m_editors. RegisterPeriodicPages ties each page name and tree node
 * kind to its filler.
 */
#include "pages/periodic_page_widgets.h"
#include "pages/page_widget_kit.h"

#include "components/edit_let_ch.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "editors/input_editors.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "language/text_bindings.h"
#include "pages/test_pages.h"
#include "tree/tree_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A caption that is a template filled with the "Cicle test" text of the
// live table (the one the language switch fills).
void BindCycleTemplate(QLabel* label, const char* key, const TLanguageText* texts)
{
    // The text of the key is a template, and its one argument is the live table's
    // "CAPTIONPAGESMSTEXTEx2" text. The table pointer is read when each switch applies, not when
    // the binding is made; with no table the argument is an empty string.
    BindText(label, key, [texts](const QString& templ) {
        return SafeFormat(templ, {texts ? texts->t("CAPTIONPAGESMSTEXTEx2") : QString()});
    });
}

// Puts the items in (only when they differ: a box may be refilled from its
// own change signal) and selects one.
void FillBox(QComboBox* box, const QStringList& items, int selected)
{
    // Reads the current items first, so a refill called from the box's own change signal does not
    // clear the list while that signal is running.
    QStringList now;
    for (int i = 0; i < box->count(); ++i)
        now << box->itemText(i);
    if (now != items) {
        box->clear();
        box->addItems(items);
    }
    // The index is clamped into the list: 5 with three items selects 2, and -1 selects 0; an empty
    // list leaves no selection at all (-1).
    box->setCurrentIndex(items.isEmpty() ? -1 : std::clamp(selected, 0, int(items.size()) - 1));
}

void FillCombo(QComboBox* box, const PhoneCombo& state)
{
    FillBox(box, state.items, state.selected);
}

// The sixteen characters a code, zone or partition cell accepts.
const QString kCodeCharacters = QStringLiteral("0123456789ABCD*#");

// The characters of an object-number cell: the edition's (8.2x takes E and
// F), else those of the code cells.
QString ObjectCharacters(const PageEnvironment& env)
{
    // With no edition, or an edition that gives no object characters, object cells take the code
    // characters.
    return env.edition && !env.edition->objectCharacters.isEmpty() ? QString::fromLatin1(env.edition->objectCharacters)
                                                                   : kCodeCharacters;
}

// One-character cells with upper-case input; unlike the kit's CharEdit, this takes a read-only
// flag and fixes the count at 1.
TEditLetCh* CharEdit(QWidget* parent, const char* name, bool readOnly, const QString& chars = kCodeCharacters)
{
    auto* e = Named(new TEditLetCh(parent), name);
    e->SetCharString(chars);
    e->SetCharCount(1);
    e->SetInputUpperCase(true);
    e->setMaximumWidth(28);
    e->setReadOnly(readOnly);
    return e;
}

// The AND/OR buttons show the record's mode; nothing stores a choice made on
// them, so they take no clicks and no focus.
QRadioButton* ModeButton(QWidget* parent, const char* name, const char* key)
{
    auto* b = Named(new QRadioButton(parent), name);
    BindText(b, key);
    // Clicks pass through to the widget beneath, so the user cannot check either button; only the
    // fillers set them.
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setFocusPolicy(Qt::NoFocus);
    // Without auto-exclusion, the fillers' setChecked(false) on the button that is now checked
    // takes effect; an auto-exclusive radio button would ignore it.
    b->setAutoExclusive(false);
    return b;
}

// Window-text or grey-text colour of a caption or a button.
void SetGreyButtonText(QWidget* w, bool grey)
{
    // The colour comes from the parent's palette, not the widget's own, so greying twice cannot
    // feed the grey colour back in. With no parent, the default palette is used. ButtonText is set
    // where the kit's SetGreyText sets Text.
    QPalette pal = w->palette();
    const QPalette base = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
    const QColor colour = grey ? base.color(QPalette::Disabled, QPalette::WindowText)
                               : base.color(QPalette::Active, QPalette::WindowText);
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    w->setPalette(pal);
    w->setProperty("greyText", grey);
}

// Twelve contact-id cell names in field order: four object cells, then three code, three zone and
// two partition cells, matching firstOfField in the DATA page.
const std::array<const char*, 12> kContactIdNames{"PerDATAObj1",  "PerDATAObj2",  "PerDATAObj3", "PerDATAObj4",
                                                  "PerDATACod1",  "PerDATACod2",  "PerDATACod3", "PerDATAZone1",
                                                  "PerDATAZone2", "PerDATAZone3", "PerDATAPrt1", "PerDATAPrt2"};

} // namespace

// ---- base ----

PeriodicPageBase::PeriodicPageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_editors(*env.project, env.phoneBook ? &env.phoneBook->book() : nullptr)
{
    // The object name is the one RegisterPeriodicPages registers the page under.
    setObjectName(pageName);
    TestEditorHooks hooks;
    // The hooks let the editors reach the tree after an edit. Without a tree, each hook does
    // nothing, except that showing the selected node's page refills this page.
    hooks.repaintTree = [this] {
        if (m_env.tree)
            m_env.tree->RepaintTree();
    };
    hooks.showSelectedNodePage = [this] {
        if (m_env.tree)
            m_env.tree->ShowSelectedNodePage();
        else
            refill();
    };
    hooks.updatePeriodicReportNodes = [this] {
        if (m_env.tree)
            m_env.tree->UpdatePeriodicReportNodes();
    };
    hooks.selectPhoneBookNode = [this] {
        if (m_env.selectPhoneBookNode)
            m_env.selectPhoneBookNode();
    };
    m_editors.setHooks(hooks);
}

// Puts a bold, centred label alone in a named panel, appends the panel to the layout and returns
// the label so the filler can set its text.
QLabel* PeriodicPageBase::titleInPanel(const char* panelName, const char* labelName, QBoxLayout* layout)
{
    auto* panel = Named(new QWidget(this), panelName);
    auto* pl = new QHBoxLayout(panel);
    auto* l = Named(new QLabel(panel), labelName);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    pl->addWidget(l);
    layout->addWidget(panel);
    return l;
}

bool PeriodicPageBase::mayLoad(const PageContext& ctx)
{
    // A page loads record values only while no update is running and only when both node indices
    // are equal; 3,3 loads, while 3,4 refreshes captions alone.
    return !ctx.project().UpdatingFlag && ctx.node.index1 == ctx.node.index2;
}

// ---- Test_Object ----

TestObjectPage::TestObjectPage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("Test_Object"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel119", "TestObjLabel", lay);
    BindText(m_title, "TREETESTOB");
    auto* grid = new QGridLayout;
    static const char* const kCaptions[4] = {"TOObjectLabel", "TOCodeLabel", "TOZoneLabel", "TOPartionLabel"};
    static const char* const kKeys[4] = {"REP_CIDVAL1", "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4"};
    for (int f = 0; f < 4; ++f) {
        m_captions[std::size_t(f)] = Named(new QLabel(this), kCaptions[f]);
        BindText(m_captions[std::size_t(f)], kKeys[f]);
        grid->addWidget(m_captions[std::size_t(f)], 0, f);
    }
    static const char* const kObject[4] = {"ECTOObject1", "ECTOObject2", "ECTOObject3", "ECTOObject4"};
    static const char* const kCode[3] = {"ECTOCode1", "ECTOCode2", "ECTOCode3"};
    static const char* const kZone[3] = {"ECTOZone1", "ECTOZone2", "ECTOZone3"};
    static const char* const kPartition[2] = {"ECTOPartion1", "ECTOPartion2"};
    // One row of cells for each field column, placed under its caption in grid row 1; the stretch
    // keeps the cells packed to the left.
    auto row = [&](int column, auto& edits, const char* const* names, bool readOnly, const QString& chars) {
        auto* h = new QHBoxLayout;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            edits[i] = CharEdit(this, names[i], readOnly, chars);
            h->addWidget(edits[i]);
        }
        h->addStretch(1);
        grid->addLayout(h, 1, column);
    };
    // Only the object cells can be edited, and they take the edition's object characters; code,
    // zone and partition cells are read-only.
    row(0, m_object, kObject, false, ObjectCharacters(env));
    row(1, m_code, kCode, true, kCodeCharacters);
    row(2, m_zone, kZone, true, kCodeCharacters);
    row(3, m_partition, kPartition, true, kCodeCharacters);
    lay->addLayout(grid);
    lay->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        // After a cell changes, the editors return the next cell to edit. Focus moves only forward
        // and only within the four cells: typing in cell 1 with 2 returned focuses cell 2, while 1
        // or 4 leaves focus in place.
        connect(m_object[std::size_t(i)], &TEditLetCh::changed, this, [this, i](const QString& text) {
            const int next = m_editors.TestObjectChanged(i, text);
            if (next > i && next < 4)
                m_object[std::size_t(next)]->setFocus();
        });
    }
}

void TestObjectPage::showTestObjectPage(const PageContext& ctx)
{
    remember(ctx);
    const TestObjectPageState s = BuildTestObjectPage(ctx.project().Info, ctx.texts(), ctx.edition());
    // Captions are set before the mayLoad check, so a language switch reaches them even when the
    // values are not loaded.
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 4; ++i)
        m_captions[i]->setText(s.fieldCaptions[i]);
    if (!mayLoad(ctx))
        return;
    // The guard keeps these setText calls from reaching the handlers as user edits.
    UpdatingGuard guard(ctx.project());
    // Code, zone and partition show the fixed values "*", "0" and "0", not values from the state;
    // only the object cells come from the record.
    for (TEditLetCh* e : m_code)
        e->setText(QStringLiteral("*"));
    for (TEditLetCh* e : m_zone)
        e->setText(QStringLiteral("0"));
    for (TEditLetCh* e : m_partition)
        e->setText(QStringLiteral("0"));
    for (std::size_t i = 0; i < 4; ++i)
        m_object[i]->setText(s.object[i]);
}

// ---- TestTime ----

TestTimePage::TestTimePage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("TestTime"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel24", "Label23", lay);
    BindCycleTemplate(m_title, "TREETIME", env.texts);
    auto* grid = new QGridLayout;
    static const char* const kCaptions[3] = {"Label24", "Label25", "Label26"};
    static const char* const kKeys[3] = {"REP_INP_TS_DPRM1", "REP_INP_TS_DPRM2", "REP_INP_TS_DPRM3"};
    static const char* const kBoxes[3] = {"TestComboBox1", "TestComboBox2", "TestComboBox3"};
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        m_captions[k] = Named(new QLabel(this), kCaptions[i]);
        BindText(m_captions[k], kKeys[i]);
        m_boxes[k] = Named(new QComboBox(this), kBoxes[i]);
        grid->addWidget(m_captions[k], 0, i);
        grid->addWidget(m_boxes[k], 1, i);
        // Each of the three boxes reports its own index i with the chosen item. The refill
        // afterwards shows whatever the editors changed in the record, including values of the
        // other boxes.
        connect(m_boxes[k], &QComboBox::currentIndexChanged, this, [this, i](int item) {
            if (project().UpdatingFlag)
                return;
            m_editors.PeriodChanged(i, item);
            refill(); // shows the all-zero repair
        });
    }
    // The stretch after the third column keeps the three boxes at the left.
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox9", "LIST_DESCR_TEST_TIME", env.texts, env.menu));
}

void TestTimePage::showTestTimePage(const PageContext& ctx)
{
    remember(ctx);
    // This page loads even while the flag is set.
    UpdatingGuard guard(ctx.project());
    const TestTimePageState s = BuildTestTimePage(ctx.project().Info, ctx.texts());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 3; ++i) {
        m_captions[i]->setText(s.captions[i]);
        FillBox(m_boxes[i], s.items[i], s.selected[i]);
        // One flag from the state enables or disables all three boxes together.
        m_boxes[i]->setEnabled(s.boxesEnabled);
    }
    // The filler runs under its own guard, so filling the boxes never reaches PeriodChanged.
    ctx.env.DisableClipboardActions();
}

// ---- PerReports ----

PerReportsPage::PerReportsPage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("PerReports"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel68", "Label58", lay);
    BindText(m_title, "TREEREPPERTST");
    auto* grid = new QGridLayout;
    m_reportCaption = Named(new QLabel(this), "Label99");
    BindText(m_reportCaption, "RER_REPVAL1");
    // the two column headings: the report ways and, beside them, the priority
    m_priorityCaption = Named(new QLabel(this), "Label100");
    m_priorityCaption->setAlignment(Qt::AlignHCenter);
    BindText(m_priorityCaption, RoleKey(env, &TextRoleKeys::priority));
    grid->addWidget(m_reportCaption, 0, 0, 1, 2);
    grid->addWidget(m_priorityCaption, 0, 3, Qt::AlignHCenter);
    static const char* const kBoxes[3] = {"RepPerCButton1", "RepPerCButton2", "RepPerCButton3"};
    static const char* const kTexts[3] = {"SMS", "CLIP", "DATA"};
    static const char* const kImages[3] = {"PerRepImage1", "PerRepImage2", "PerRepImage3"};
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        m_images[k] = Named(new QLabel(this), kImages[i]);
        // The way names SMS, CLIP and DATA are fixed check-box texts, not bound to the text table.
        m_kinds[k] = Named(new QCheckBox(QString::fromLatin1(kTexts[i]), this), kBoxes[i]);
        grid->addWidget(m_images[k], i + 1, 0);
        grid->addWidget(m_kinds[k], i + 1, 1);
    }
    m_dtmf = Named(new QCheckBox(QStringLiteral("DTMF"), this), "CheckBox2");
    m_dtmf->setEnabled(false); // shown, never chosen
    grid->addWidget(m_dtmf, 3, 2);
    // Only editions with the periodic DTMF sheet get the DATA-DTMF box; elsewhere m_dataDtmf stays
    // unset and showKinds skips it.
    if (env.edition && env.edition->sheets.periodicDtmf) {
        // The DTMF way of the DATA reports: shown by the record, never chosen here.
        m_dataDtmf = Named(new QCheckBox(QStringLiteral("DTMF"), this), "RepPerCbutton4");
        m_dataDtmf->setEnabled(false);
        m_dataDtmf->setVisible(false);
        grid->addWidget(m_dataDtmf, 4, 1);
    }
    grid->setColumnStretch(4, 1);
    lay->addLayout(grid);

    auto* modePanel = Named(new QWidget(this), "Panel95");
    auto* ml = new QHBoxLayout(modePanel);
    m_modeCaption = Named(new QLabel(modePanel), "Label90");
    BindText(m_modeCaption, RoleKey(env, &TextRoleKeys::condition));
    m_or = ModeButton(modePanel, "PerRBOrCheck", RoleKey(env, &TextRoleKeys::orWord));
    m_and = ModeButton(modePanel, "PerRBAndCheck", RoleKey(env, &TextRoleKeys::andWord));
    ml->addWidget(m_modeCaption);
    ml->addWidget(m_or);
    ml->addWidget(m_and);
    ml->addStretch(1);
    lay->addWidget(modePanel);
    lay->addStretch(1);

    // Only the CLIP and DATA boxes have handlers; the SMS box is always disabled by the filler.
    // After each click, showKinds shows what the editors left in the record, which may differ from
    // the click.
    connect(m_kinds[1], &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        m_editors.PerClipKindClick(on);
        showKinds();
    });
    connect(m_kinds[2], &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        m_editors.PerDataKindClick(on);
        showKinds();
    });
}

// The boxes, icons and mode captions as the record says now.
void PerReportsPage::showKinds()
{
    UpdatingGuard guard(project());
    // PerReportKinds is a bit set of the RkSms, RkClip and RkData ways.
    const quint8 k = project().Info.PerReportKinds;
    m_kinds[0]->setChecked(k & RkSms);
    m_kinds[1]->setChecked(k & RkClip);
    m_kinds[2]->setChecked(k & RkData);
    if (m_dataDtmf) {
        // a set DATA bit goes one of two ways: DATA or DTMF
        const bool dtmf = (k & RkData) && project().Info.PerDataDtmf;
        m_dataDtmf->setChecked(dtmf);
        if (dtmf)
            m_kinds[2]->setChecked(false);
    }
    // The icons follow the bits, not the boxes, so the DATA icon stays lit when the DTMF way hides
    // the DATA check.
    m_images[0]->setPixmap(NodeIcon(k & RkSms ? TreeIcon::Sms : TreeIcon::SmsDisabled));
    m_images[1]->setPixmap(NodeIcon(k & RkClip ? TreeIcon::Clip : TreeIcon::ClipDisabled));
    m_images[2]->setPixmap(NodeIcon(k & RkData ? TreeIcon::Data : TreeIcon::DataDisabled));
    // The mode joins CLIP and DATA; with one of them alone it does not apply.
    const bool grey = (k & (RkClip | RkData)) != (RkClip | RkData);
    for (QWidget* w : {static_cast<QWidget*>(m_modeCaption), static_cast<QWidget*>(m_or),
                       static_cast<QWidget*>(m_and)})
        SetGreyButtonText(w, grey);
}

void PerReportsPage::showPerReportsPage(const PageContext& ctx)
{
    remember(ctx);
    // Captions follow the text table on every fill.
    TProjectInfo captionsOnly = ctx.project().Info;
    const PerReportsPageState captions = BuildPerReportsPage(captionsOnly, ctx.texts(), ctx.edition());
    m_title->setText(captions.title);
    m_reportCaption->setText(captions.reportCaption);
    m_priorityCaption->setText(captions.priorityCaption);
    m_modeCaption->setText(captions.modeCaption);
    m_or->setText(captions.orCaption);
    m_and->setText(captions.andCaption);
    if (mayLoad(ctx)) {
        UpdatingGuard guard(ctx.project());
        const PerReportsPageState s = BuildPerReportsPage(ctx.project().Info, ctx.texts(), ctx.edition());
        // showKinds reads the record directly, while the AND/OR buttons come from the built state.
        // The tree's periodic report nodes are then updated to match.
        showKinds();
        m_or->setChecked(s.orChecked);
        m_and->setChecked(!s.orChecked);
        if (ctx.env.tree)
            ctx.env.tree->UpdatePeriodicReportNodes();
    }
    // CLIP and DATA can be toggled while the periodic test is on, or in editions whose sheets let
    // report kinds switch the test. SMS is never offered. This enabling runs even when the values
    // were not loaded.
    const bool on = ctx.project().Info.PerTestOn || ctx.edition().sheets.reportKindsSwitchTest;
    m_kinds[0]->setEnabled(false);
    m_kinds[1]->setEnabled(on);
    m_kinds[2]->setEnabled(on);
}

// ---- PerSMSText ----

PerSmsTextPage::PerSmsTextPage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("PerSMSText"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel70", "RepSMSCapt", lay);
    BindCycleTemplate(m_title, "CAPTIONPAGESMSTEXT", env.texts);
    m_eventCaption = Named(new QLabel(this), "Label64");
    BindText(m_eventCaption, "SMS_REP_EVEN");
    // The memo refuses characters the storage code page cannot hold.
    m_memo = TextMemo(this, "PerSMSMemo", env);
    m_phoneCaption = Named(new QLabel(this), "Label66");
    BindText(m_phoneCaption, "SMS_REP_PHON");
    m_phone = Named(new QComboBox(this), "PerSMSPhCBox");
    lay->addWidget(m_eventCaption);
    lay->addWidget(m_memo);
    lay->addWidget(m_phoneCaption);
    lay->addWidget(m_phone, 0, Qt::AlignLeft);
    lay->addStretch(1);
    // The page filters the box's focus-in, so the editors can act before the list is opened.
    m_phone->installEventFilter(this);
    connect(m_phone, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (project().UpdatingFlag)
            return;
        // The index is read against the choices kept from the last fill, so m_choices must match
        // the box's items.
        m_editors.PerSmsPhoneChanged(m_choices, item);
    });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { memoChanged(); });
}

void PerSmsTextPage::memoChanged()
{
    if (project().UpdatingFlag)
        return;
    // The editors get the typed lines and return the lines they kept. ShowKeptLines rewrites the
    // memo only when these differ, without calling this handler again.
    const QStringList lines = m_memo->toPlainText().split(QLatin1Char('\n'));
    const QStringList shown = m_editors.PerSmsTextChanged(lines);
    ShowKeptLines(project(), m_memo, lines, shown);
}

bool PerSmsTextPage::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the phone box hands the kept choices to the editors. The event is not consumed; the
    // base filter still decides its result.
    if (watched == m_phone && event->type() == QEvent::FocusIn)
        m_editors.PhoneComboEnter(m_choices);
    return PeriodicPageBase::eventFilter(watched, event);
}

void PerSmsTextPage::showPerSMSTextPage(const PageContext& ctx)
{
    remember(ctx);
    // While an update runs, only the three captions are refreshed; the memo, the box and m_choices
    // keep their contents.
    if (ctx.project().UpdatingFlag) {
        TProjectInfo captionsOnly = ctx.project().Info;
        const PerSmsTextPageState c = BuildPerSmsTextPage(captionsOnly, ctx.texts(), ctx.edition());
        m_eventCaption->setText(c.eventCaption);
        m_title->setText(c.title);
        m_phoneCaption->setText(c.phoneCaption);
        return;
    }
    UpdatingGuard guard(ctx.project());
    const PerSmsTextPageState s = BuildPerSmsTextPage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_eventCaption->setText(s.eventCaption);
    m_title->setText(s.title);
    m_phoneCaption->setText(s.phoneCaption);
    ctx.env.DisableClipboardActions();
    // The choices are stored before the box is filled, so any later index refers to this list.
    m_choices = s.choices;
    FillCombo(m_phone, s.combo);
    m_memo->setVisible(true);
    m_memo->setPlainText(s.text);
    // The periodic SMS is shown, not offered, where the image has no place
    // for it.
    const TProjectInfo& r = ctx.project().Info;
    // The memo becomes writable only when ImageKeeps accepts a change that surely alters the text.
    // The lambda makes that change: "1abc" becomes "2", and "xyz" becomes "1".
    m_memo->setReadOnly(!ImageKeeps(r, ctx.edition(), [](TProjectInfo& x) {
        x.PerSmsText = x.PerSmsText.startsWith('1') ? QByteArrayLiteral("2") : QByteArrayLiteral("1");
    }));
    // The same test for the first periodic SMS phone: 1 becomes 2, and any other value becomes 1,
    // so the value always changes.
    m_phone->setEnabled(ImageKeeps(r, ctx.edition(), [](TProjectInfo& x) {
        x.PerSmsPhones[0] = x.PerSmsPhones[0] == 1 ? 2 : 1;
    }));
}

// ---- PerCLIPSet ----

PerClipSetPage::PerClipSetPage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("PerCLIPSet"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel72", "Label72", lay);
    BindCycleTemplate(m_title, "CAPTIONPAGECLIPSET", env.texts);
    m_header = Named(new QLabel(this), "PerClipGridHeader");
    BindText(m_header, "LIST_REPORT_VAL1");
    // With a phone book, the grid shows this caption in its own header, so the label is hidden.
    m_header->setVisible(env.phoneBook == nullptr); // the grid shows it in its header
    lay->addWidget(m_header);
    m_gridHost = Named(new QWidget(this), "PerClipGridHost");
    auto* hostLayout = new QVBoxLayout(m_gridHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // Without a phone book, the host stays empty and only the label and the CLIP 2 box are shown.
    if (env.phoneBook)
        hostLayout->addWidget(env.phoneBook->createGrid(PhoneGridKind::PeriodicClip, m_gridHost));
    lay->addWidget(m_gridHost, 0, Qt::AlignLeft);
    m_clip2 = Named(new QCheckBox(QStringLiteral("CLIP 2"), this), "PerCLIP_CB");
    lay->addWidget(m_clip2);
    lay->addStretch(1);
    // A CLIP 2 click goes to the editors, and the grids are repainted to show its effect.
    connect(m_clip2, &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        m_editors.PerClip2Click(on);
        if (m_env.phoneBook)
            m_env.phoneBook->repaintGrids();
    });
}

void PerClipSetPage::showPerCLIPSetPage(const PageContext& ctx)
{
    remember(ctx);
    const ClipGridPageState s = BuildPerClipSetPage(ctx.texts());
    m_title->setText(s.title);
    m_header->setText(s.header);
    if (m_env.phoneBook) {
        if (PhoneGridPanel* grid = m_env.phoneBook->grid(PhoneGridKind::PeriodicClip)) {
            // The caption of grid column 0 follows the text table, and the grid's position is
            // reset on every fill.
            grid->model()->setHeaderText(0, s.header);
            grid->resetPosition();
        }
        m_env.phoneBook->repaintGrids();
    }
    // The box shows whether the second call is on.
    UpdatingGuard guard(ctx.project());
    m_clip2->setChecked(ctx.project().Info.PerClip.Clip2On);
}

// ---- PerDATASet ----

PerDataSetPage::PerDataSetPage(const PageEnvironment& env, QWidget* parent)
    : PeriodicPageBase(env, QStringLiteral("PerDATASet"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleInPanel("Panel72", "Label65", lay);
    BindCycleTemplate(m_title, "CAPTIONPAGEDATASET", env.texts);
    // Editions with the numbered layout put a numbered caption over each phone box, for example "…
    // 1" and "… 2", and add a mode caption before the AND/OR buttons.
    const bool numbered = env.edition && env.edition->sheets.dataPageModeCaptions;
    m_phoneCaption = Named(new QLabel(this), "Label67");
    BindText(m_phoneCaption, "SMS_REP_PHON", numbered ? [](const QString& t) { return t + QStringLiteral(" 1"); }
                                                      : TextBindingRegistry::Transform{});
    m_phones[0] = Named(new QComboBox(this), "PerDATAPhCBox");
    m_phones[1] = Named(new QComboBox(this), "PerDATAPhCBox2");
    // The second box is kept disabled whatever its contents.
    m_phones[1]->setEnabled(false); // the second DATA phone is shown, not chosen
    // the lists are filled after the page was first laid out: they follow
    // their entries, so that a number is never cut
    for (QComboBox* box : m_phones)
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (numbered) {
        // a caption over each phone
        m_phoneCaption2 = Named(new QLabel(this), "Label89");
        BindText(m_phoneCaption2, "SMS_REP_PHON", [](const QString& t) { return t + QStringLiteral(" 2"); });
        auto* phones = new QGridLayout;
        phones->addWidget(m_phoneCaption, 0, 0);
        phones->addWidget(m_phoneCaption2, 0, 1);
        phones->addWidget(m_phones[0], 1, 0);
        phones->addWidget(m_phones[1], 1, 1);
        phones->setColumnStretch(2, 1);
        lay->addLayout(phones);
    } else {
        lay->addWidget(m_phoneCaption);
        auto* phones = new QHBoxLayout;
        phones->addWidget(m_phones[0]);
        phones->addWidget(m_phones[1]);
        phones->addStretch(1);
        lay->addLayout(phones);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        // Slots are passed as 1 and 2, together with the choices kept from the last fill.
        connect(m_phones[std::size_t(slot - 1)], &QComboBox::currentIndexChanged, this, [this, slot](int item) {
            if (project().UpdatingFlag)
                return;
            m_editors.PerDataPhoneChanged(slot, m_choices, item);
        });
    }
    auto* modes = new QHBoxLayout;
    if (numbered) {
        m_modeCaption = Named(new QLabel(this), "Label105");
        BindText(m_modeCaption, RoleKey(env, &TextRoleKeys::condition));
        modes->addWidget(m_modeCaption);
    }
    m_or = ModeButton(this, "PT_OR_RButton", RoleKey(env, &TextRoleKeys::orWord));
    m_and = ModeButton(this, "PT_AND_RButton", RoleKey(env, &TextRoleKeys::andWord));
    modes->addWidget(m_or);
    modes->addWidget(m_and);
    modes->addStretch(1);
    lay->addLayout(modes);

    auto* cid = new QGridLayout;
    static const char* const kFieldLabels[4] = {"Label68", "Label69", "Label70", "Label71"};
    static const char* const kFieldKeys[4] = {"REP_CIDVAL1", "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4"};
    // Field f covers cells firstOfField[f] to firstOfField[f+1]-1: object 0 to 3, code 4 to 6,
    // zone 7 to 9 and partition 10 to 11.
    const int firstOfField[5] = {0, 4, 7, 10, 12};
    for (int f = 0; f < 4; ++f) {
        m_fieldCaptions[std::size_t(f)] = Named(new QLabel(this), kFieldLabels[f]);
        BindText(m_fieldCaptions[std::size_t(f)], kFieldKeys[f]);
        cid->addWidget(m_fieldCaptions[std::size_t(f)], 0, f);
        auto* row = new QHBoxLayout;
        for (int i = firstOfField[f]; i < firstOfField[f + 1]; ++i) {
            // Only the event code is the user's to choose (where the image
            // keeps it: the page decides when it loads).
            TEditLetCh* e = CharEdit(this, kContactIdNames[std::size_t(i)], f != 1,
                                     f == 0 ? ObjectCharacters(env) : kCodeCharacters);
            m_contactId[std::size_t(i)] = e;
            row->addWidget(e);
            // These edits go to the editors without a check of UpdatingFlag here.
            connect(e, &TEditLetCh::changed, this,
                    [this, i](const QString& text) { m_editors.PerContactIdChanged(i, text); });
        }
        row->addStretch(1);
        cid->addLayout(row, 1, f);
    }
    lay->addLayout(cid);
    lay->addStretch(1);
}

// The second phone caption and the mode caption exist only in the numbered layout, so each is set
// only when it was created.
void PerDataSetPage::showCaptions(const PerDataSetPageState& s)
{
    m_phoneCaption->setText(s.phoneCaption);
    if (m_phoneCaption2)
        m_phoneCaption2->setText(s.phoneCaption2);
    if (m_modeCaption)
        m_modeCaption->setText(s.modeCaption);
}

void PerDataSetPage::showPerDATASetPage(const PageContext& ctx)
{
    remember(ctx);
    // During an update, only the captions are refreshed; the boxes, the mode buttons and the cells
    // are not touched.
    if (ctx.project().UpdatingFlag) {
        TProjectInfo captionsOnly = ctx.project().Info;
        const PerDataSetPageState c = BuildPerDataSetPage(captionsOnly, ctx.texts(), ctx.edition());
        for (std::size_t i = 0; i < 4; ++i)
            m_fieldCaptions[i]->setText(c.fieldCaptions[i]);
        m_title->setText(c.title);
        showCaptions(c);
        return;
    }
    UpdatingGuard guard(ctx.project());
    const PerDataSetPageState s = BuildPerDataSetPage(ctx.project().Info, ctx.texts(), ctx.edition());
    for (std::size_t i = 0; i < 4; ++i)
        m_fieldCaptions[i]->setText(s.fieldCaptions[i]);
    m_title->setText(s.title);
    showCaptions(s);
    m_choices = s.choices;
    FillCombo(m_phones[0], s.combos[0]);
    FillCombo(m_phones[1], s.combos[1]);
    m_or->setChecked(s.orChecked);
    m_and->setChecked(!s.orChecked);
    // The twelve cells take their text from the state in the order of kContactIdNames.
    for (std::size_t i = 0; i < 12; ++i)
        m_contactId[i]->setText(s.contactId[i]);
    // An image without the periodic event code (it sends its own) shows the
    // code without offering it.
    for (int i = 4; i < 7; ++i)
        m_contactId[std::size_t(i)]->setReadOnly(!ContactIdCellKept(
            ctx.project().Info, ctx.edition(), i, [](TProjectInfo& r) -> ContactIdCode& { return r.PerContactId; }));
}

// ---- registration ----

void RegisterPeriodicPages(PageRegistry& r)
{
    // Each page is registered under the object name its constructor sets, and its filler under the
    // tree node kind that shows it.
    r.addPage<TestObjectPage>(QStringLiteral("Test_Object"));
    r.addFiller<TestObjectPage>(NodeKind::TestObject, &TestObjectPage::showTestObjectPage);
    r.addPage<TestTimePage>(QStringLiteral("TestTime"));
    r.addFiller<TestTimePage>(NodeKind::PeriodicTime, &TestTimePage::showTestTimePage);
    r.addPage<PerReportsPage>(QStringLiteral("PerReports"));
    r.addFiller<PerReportsPage>(NodeKind::PeriodicReports, &PerReportsPage::showPerReportsPage);
    r.addPage<PerSmsTextPage>(QStringLiteral("PerSMSText"));
    r.addFiller<PerSmsTextPage>(NodeKind::PeriodicSms, &PerSmsTextPage::showPerSMSTextPage);
    r.addPage<PerClipSetPage>(QStringLiteral("PerCLIPSet"));
    r.addFiller<PerClipSetPage>(NodeKind::PeriodicClip, &PerClipSetPage::showPerCLIPSetPage);
    r.addPage<PerDataSetPage>(QStringLiteral("PerDATASet"));
    r.addFiller<PerDataSetPage>(NodeKind::PeriodicData, &PerDataSetPage::showPerDATASetPage);
}

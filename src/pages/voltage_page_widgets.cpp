/*
 * Builds the four Qt pages of the voltage test: settings, report kinds, DATA phones and SMS
 * phones. RegisterVoltagePages adds each page to the registry under its object name, with its show
 * method as the filler for one tree node kind. Each constructor lays out named, text-bound widgets
 * and sends user clicks and combo changes to m_editors, the editor object that VoltagePageBase
 * builds from the project and phone book. The hooks it gets let the editors repaint the tree,
 * refresh the report nodes and select the phone book node. Each show method builds a state struct
 * from the record and always sets the captions. Check boxes, combos and edits are loaded only when
 * UpdatingFlag is clear, and then inside an UpdatingGuard.
 */
#include "pages/voltage_page_widgets.h"
#include "pages/page_widget_kit.h"

#include "components/extension_list.h"
#include "core/project.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "language/text_bindings.h"
#include "tree/tree_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A display-only edit of a disabled panel.
QLineEdit* FixedEdit(QWidget* parent, const char* name, const QString& text, int width = 36)
{
    auto* e = Named(new QLineEdit(parent), name);
    e->setText(text);
    // Read-only, narrow and centred; every caller puts it on a disabled panel, so its text is
    // shown but never edited.
    e->setReadOnly(true);
    e->setMaximumWidth(width);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

void FillCombo(QComboBox* combo, const PhoneCombo& state)
{
    // clear and addItems both emit currentIndexChanged, which reaches the page's change handlers;
    // fillPhones, its only caller, runs inside an UpdatingGuard in the show methods.
    combo->clear();
    combo->addItems(state.items);
    // An empty list gets index -1, so nothing is shown as selected; otherwise the state's selected
    // index is used as given.
    combo->setCurrentIndex(state.items.isEmpty() ? -1 : state.selected);
}

// Whether the edition's form shows the AC test.
bool AcShown(const PageEnvironment& env)
{
    // With no edition the AC test is shown; with one, its sheet rules decide.
    return !env.edition || env.edition->sheets.powerSupplyAcShown;
}

void ShowIcon(QLabel* image, TreeIcon icon)
{
    // One icon set shared by all calls, created on the first call and never deleted here.
    static const TreeIconSet* set = new TreeIconSet();
    image->setPixmap(set->pixmap(icon));
    // The icon's name is stored next to its pixmap in the label's "bitmap" property.
    image->setProperty("bitmap", TreeIconName(icon));
}

} // namespace

// ---- base ----

VoltagePageBase::VoltagePageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_editors(*env.project, env.phoneBook ? &env.phoneBook->book() : nullptr)
{
    // This object name is the same string RegisterVoltagePages uses for the page.
    setObjectName(pageName);
    VoltageEditorHooks hooks;
    // The editors call back through these hooks; each one does nothing when the environment has no
    // tree or no node selector.
    hooks.repaintTree = [this] {
        if (m_env.tree)
            m_env.tree->RepaintTree();
    };
    hooks.updateVoltageReportNodes = [this] { updateReportNodes(); };
    hooks.selectPhoneBookNode = [this] {
        if (m_env.selectPhoneBookNode)
            m_env.selectPhoneBookNode();
    };
    // m_editors is a member, so the `this` captured by the hooks lives at least as long as they
    // do.
    m_editors.setHooks(std::move(hooks));
}

QLabel* VoltagePageBase::titleLabel(const char* name)
{
    // Bold and centred; callers bind its text and add it to their layout.
    auto* l = Named(new QLabel(this), name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void VoltagePageBase::updateReportNodes()
{
    // The tree is optional in the environment; without it, report nodes are not refreshed.
    if (m_env.tree)
        m_env.tree->UpdateVoltageReportNodes();
}

// ---- VoltageAC_DC_Set ----

VoltageSettingsPage::VoltageSettingsPage(const PageEnvironment& env, QWidget* parent)
    : VoltagePageBase(env, QStringLiteral("VoltageAC_DC_Set"), parent)
{
    // The page's layout is created first, because block and the later widgets are added to it in
    // screen order.
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label38");
    BindText(m_title, "TREEVL_TST_SET");
    lay->addWidget(m_title);

    // One block per test: caption and switch, then the panel of fixed values.
    auto block = [&](const char* captionName, const char* captionKey, const char* checkName, const char* panelName,
                     QLabel*& caption, QCheckBox*& check, QWidget*& panel) {
        // Builds a header row with the caption, a stretch and the enable box, then a disabled
        // panel below it. It returns a grid owned by that panel; caption, check and panel are
        // handed back through the reference parameters.
        auto* head = new QHBoxLayout;
        caption = Named(new QLabel(this), captionName);
        BindText(caption, captionKey);
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        check = Named(new QCheckBox(this), checkName);
        BindText(check, "LIST_CAPT_ENTEST");
        head->addWidget(caption);
        head->addStretch(1);
        head->addWidget(check);
        lay->addLayout(head);
        panel = Named(new QWidget(this), panelName);
        // Disabled, so every value in the panel is display only.
        panel->setEnabled(false);
        lay->addWidget(panel);
        return new QGridLayout(panel);
    };
    auto row = [](QGridLayout* grid, int r, QLabel* label, QLineEdit* edit, QLabel* unit) {
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(unit, r, 2);
        // The stretch in column 3 keeps label, edit and unit packed to the left.
        grid->setColumnStretch(3, 1);
    };

    // The DC block is built first, so its header and panel sit above the AC block's.
    QGridLayout* dc = block("DCCaptLabel", "VOLTAGE_DC_SETCAP", "EnableDCTestCB", "DCPanel", m_dcCaption, m_dcTest,
                            m_dcPanel);
    m_alarmVolt = Named(new QLabel(m_dcPanel), "ACAlarmVoltLabel");
    m_restoreVolt = Named(new QLabel(m_dcPanel), "ACRestVoltLabel");
    BindText(m_alarmVolt, "VOLT_ALARM_VOLTAG");
    BindText(m_restoreVolt, "VOLT_REST_VOLTAG");
    static const char* const kVoltUnits[2] = {"VoltUnitLabel1", "VoltUnitLabel2"};
    static const char* const kTimeUnits[4] = {"TimeUnitLabel1", "TimeUnitLabel2", "TimeUnitLabel3", "TimeUnitLabel4"};
    static const char* const kAlarmTimes[2] = {"DCAlarmTimeLabel", "ACAlarmTimeLabel"};
    static const char* const kRestoreTimes[2] = {"DCRestTimeLabel", "ACRestTimeLabel"};
    // Both voltage unit labels belong to the DC panel; the AC panel has only time rows.
    for (std::size_t i = 0; i < 2; ++i) {
        m_voltUnits[i] = Named(new QLabel(m_dcPanel), kVoltUnits[i]);
        BindText(m_voltUnits[i], "VOLT_VOLT_CR");
    }
    // DC grid rows 0 and 1 hold the alarm and restore voltages as fixed text.
    row(dc, 0, m_alarmVolt, FixedEdit(m_dcPanel, "EditLetCh5", QStringLiteral("10,5")), m_voltUnits[0]);
    row(dc, 1, m_restoreVolt, FixedEdit(m_dcPanel, "EditLetCh7", QStringLiteral("12,0")), m_voltUnits[1]);

    QGridLayout* ac = block("ACCaptLabel", "VOLTAGE_AC_SETCAP", "EnableACTestCB", "ACPanel", m_acCaption, m_acTest,
                            m_acPanel);
    // Time captions go on both panels: i = 0 is DC and i = 1 is AC. Units take index 2*i+k, so 0
    // and 1 are DC's and 2 and 3 are AC's, which matches the row calls below.
    for (std::size_t i = 0; i < 2; ++i) {
        QWidget* panel = i == 0 ? m_dcPanel : m_acPanel;
        m_alarmTimes[i] = Named(new QLabel(panel), kAlarmTimes[i]);
        m_restoreTimes[i] = Named(new QLabel(panel), kRestoreTimes[i]);
        BindText(m_alarmTimes[i], "VOLT_ALARM_TIME");
        BindText(m_restoreTimes[i], "VOLT_REST_TIME");
        for (std::size_t k = 0; k < 2; ++k) {
            m_timeUnits[2 * i + k] = Named(new QLabel(panel), kTimeUnits[2 * i + k]);
            BindText(m_timeUnits[2 * i + k], "VOLT_TIME_CR");
        }
    }
    // The DC time rows follow the voltages in rows 2 and 3; the AC grid uses rows 0 and 1.
    row(dc, 2, m_alarmTimes[0], FixedEdit(m_dcPanel, "Edit5", QStringLiteral("60")), m_timeUnits[0]);
    row(dc, 3, m_restoreTimes[0], FixedEdit(m_dcPanel, "Edit6", QStringLiteral("60")), m_timeUnits[1]);
    row(ac, 0, m_alarmTimes[1], FixedEdit(m_acPanel, "Edit7", QStringLiteral("600")), m_timeUnits[2]);
    row(ac, 1, m_restoreTimes[1], FixedEdit(m_acPanel, "Edit8", QStringLiteral("60")), m_timeUnits[3]);

    if (!AcShown(env)) {
        // DC only on screen; the AC test's record fields stay as they are.
        m_acCaption->setVisible(false);
        m_acTest->setVisible(false);
        m_acPanel->setVisible(false);
    }

    m_note = Named(new TExtensionList(this), "ExtensionList10");
    m_note->setMaximumHeight(60);
    TExtensionList* note = m_note;
    // The note gets its text through a setter, so a language change replaces its lines with the
    // single bound text. showVoltageACDCSetPage then sets them from the page state.
    TextBindingRegistry::global().bindSetter(m_note, QStringLiteral("lines"),
                                             TextRef::menu(QStringLiteral("LIST_DESCR_AC_DC_CPAGE")),
                                             [note](const QString& t) { note->setLines({t}); });
    lay->addWidget(m_note);
    lay->addStretch(1);

    // clicked fires only on user action, not on the setChecked calls in the show method, so
    // loading the page never reaches the editors.
    connect(m_dcTest, &QCheckBox::clicked, this, [this](bool on) { m_editors.EnableDCTestCBClick(on); });
    connect(m_acTest, &QCheckBox::clicked, this, [this](bool on) { m_editors.EnableACTestCBClick(on); });
}

void VoltageSettingsPage::showVoltageACDCSetPage(const PageContext& ctx)
{
    // Unlike the other show methods, this builds straight from the record with no copy.
    const VoltageSettingsPageState s = BuildVoltageSettingsPage(ctx.project().Info, ctx.texts(), ctx.menu());
    m_title->setText(s.title);
    m_dcCaption->setText(s.dcCaption);
    m_acCaption->setText(s.acCaption);
    m_alarmVolt->setText(s.alarmVoltCaption);
    m_restoreVolt->setText(s.restoreVoltCaption);
    // Both pairs of labels share one caption each from the state.
    for (QLabel* l : m_voltUnits)
        l->setText(s.voltUnit);
    for (QLabel* l : m_alarmTimes)
        l->setText(s.alarmTimeCaption);
    for (QLabel* l : m_restoreTimes)
        l->setText(s.restoreTimeCaption);
    for (QLabel* l : m_timeUnits)
        l->setText(s.timeUnit);
    m_dcTest->setText(s.enableCaption);
    m_acTest->setText(s.enableCaption);
    // While the project is already updating, only the captions change; the boxes and the note keep
    // what they show.
    if (ctx.project().UpdatingFlag)
        return;
    // The guard is held to the end of the method, around every state change below.
    UpdatingGuard guard(ctx.project());
    m_dcTest->setChecked(s.dcChecked);
    m_acTest->setChecked(s.acChecked);
    m_note->setLines(s.note);
}

// ---- VoltageRep ----

VoltageRepPage::VoltageRepPage(const PageEnvironment& env, QWidget* parent)
    : VoltagePageBase(env, QStringLiteral("VoltageRep"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("VTReportCLabel");
    BindText(m_title, "TREEVL_TST_REP");
    lay->addWidget(m_title);

    auto* grid = new QGridLayout;
    m_report = Named(new QLabel(this), "LabelVTR1");
    m_priority = Named(new QLabel(this), "LabelVTR2");
    m_mode = Named(new QLabel(this), "LabelVTR3");
    BindText(m_report, "RER_REPVAL1");
    // The priority and condition captions take their keys from the edition's text roles, not from
    // fixed keys.
    BindText(m_priority, RoleKey(env, &TextRoleKeys::priority));
    BindText(m_mode, RoleKey(env, &TextRoleKeys::condition));
    m_priority->setAlignment(Qt::AlignHCenter);
    m_mode->setAlignment(Qt::AlignHCenter);
    grid->addWidget(m_report, 0, 0, 1, 2);
    grid->addWidget(m_priority, 0, 2);

    // The kinds in the form's order; CLIP and DTMF are not offered.
    struct Kind {
        const char* box;
        const char* caption;
        const char* image;
    };
    // Index i places a kind in grid row i+1. DTMF has no image, so images[3] stays null;
    // showImages only uses the other three.
    static const Kind kKinds[4] = {{"AC_DC_CBox4", "SMS", "TVoltImage3"},
                                   {"AC_DC_CBox1", "CLIP", "TVoltImage1"},
                                   {"AC_DC_CBox2", "DATA", "TVoltImage2"},
                                   {"AC_DC_CBox3", "DTMF", nullptr}};
    static const char* const kPriorities[4] = {"VTRPriorCBox1", "VTRPriorCBox2", "VTRPriorCBox3", "VTRPriorCBox4"};
    // Zero-initialised, so the kind without an image keeps a null entry.
    QCheckBox* boxes[4] = {};
    QLabel* images[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (kKinds[i].image) {
            images[i] = Named(new QLabel(this), kKinds[i].image);
            // Sized a few pixels larger than a tree icon so the pixmap fits with a margin.
            images[i]->setFixedSize(kTreeIconSize + 4, kTreeIconSize + 4);
            grid->addWidget(images[i], i + 1, 0);
        }
        boxes[i] = Named(new QCheckBox(QString::fromLatin1(kKinds[i].caption), this), kKinds[i].box);
        grid->addWidget(boxes[i], i + 1, 1);
        m_priorities[std::size_t(i)] = Named(new QCheckBox(this), kPriorities[i]);
        // The priority boxes are never enabled or loaded in this file; they only fill the column.
        m_priorities[std::size_t(i)]->setEnabled(false);
        grid->addWidget(m_priorities[std::size_t(i)], i + 1, 2, Qt::AlignHCenter);
    }
    grid->setColumnStretch(3, 1);
    // The arrays are read back in kKinds order: 0 SMS, 1 CLIP, 2 DATA, 3 DTMF.
    m_sms = boxes[0];
    m_clip = boxes[1];
    m_data = boxes[2];
    m_dtmf = boxes[3];
    m_smsImage = images[0];
    m_clipImage = images[1];
    m_dataImage = images[2];
    // CLIP and DTMF stay disabled and have no click handler; only showVoltageRepPage changes what
    // CLIP shows.
    m_clip->setEnabled(false);
    m_dtmf->setEnabled(false);
    // On a DC-only form the DTMF row is hidden.
    if (!AcShown(env)) {
        // the whole DTMF row, its priority box with it
        m_dtmf->setVisible(false);
        m_priorities[3]->setVisible(false);
    }
    lay->addLayout(grid);

    auto* modeRow = new QHBoxLayout;
    m_or = Named(new QRadioButton(this), "RButtonVTR_OR");
    m_and = Named(new QRadioButton(this), "RButtonVTR_AND");
    BindText(m_or, RoleKey(env, &TextRoleKeys::orWord));
    BindText(m_and, RoleKey(env, &TextRoleKeys::andWord));
    // OR and AND are disabled; the show method sets only their captions, never a choice.
    m_or->setEnabled(false);
    m_and->setEnabled(false);
    modeRow->addWidget(m_mode);
    modeRow->addWidget(m_or);
    modeRow->addWidget(m_and);
    modeRow->addStretch(1);
    lay->addLayout(modeRow);
    lay->addStretch(1);

    // Only SMS and DATA are connected; the bool tells kindClicked which editor call to make.
    connect(m_sms, &QCheckBox::clicked, this, [this](bool on) { kindClicked(m_sms, true, on); });
    connect(m_data, &QCheckBox::clicked, this, [this](bool on) { kindClicked(m_data, false, on); });
}

void VoltageRepPage::showImages(bool sms, bool clip, bool data)
{
    // A kind that is not set shows the disabled variant of its icon.
    ShowIcon(m_smsImage, sms ? TreeIcon::Sms : TreeIcon::SmsDisabled);
    ShowIcon(m_clipImage, clip ? TreeIcon::Clip : TreeIcon::ClipDisabled);
    ShowIcon(m_dataImage, data ? TreeIcon::Data : TreeIcon::DataDisabled);
}

void VoltageRepPage::kindClicked(QCheckBox* box, bool sms, bool checked)
{
    // Returns early while an update is in progress, so a click during loading is not passed to the
    // editors.
    if (project().UpdatingFlag)
        return;
    // The editor returns the state it kept, which can differ from the click. If the click asked
    // for true and the editor returns false, the box is unchecked again below.
    const bool state = sms ? m_editors.AC_DC_CBox4Click(checked) : m_editors.AC_DC_CBox2Click(checked);
    UpdatingGuard guard(project());
    if (box->isChecked() != state)
        box->setChecked(state);
    // The images follow the record's VoltReportKinds bits after the edit, not the boxes. So CLIP's
    // image also reflects the record even though its box can't be clicked.
    const quint8 kinds = project().Info.VoltReportKinds;
    showImages(kinds & RkSms, kinds & RkClip, kinds & RkData);
}

void VoltageRepPage::showVoltageRepPage(const PageContext& ctx)
{
    // While another filler or editor is loading, only the captions change.
    const bool loading = !ctx.project().UpdatingFlag;
    // This default record is used only when the project is already updating. It then gets a copy,
    // so during another update the builder is never given the live record.
    TProjectInfo scratch;
    if (!loading)
        scratch = ctx.project().Info;
    const VoltageRepPageState s = BuildVoltageRepPage(loading ? ctx.project().Info : scratch, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    m_report->setText(s.reportCaption);
    m_priority->setText(s.priorityCaption);
    m_mode->setText(s.modeCaption);
    m_or->setText(s.orCaption);
    m_and->setText(s.andCaption);
    // The images are refreshed even while updating; only the boxes wait for a clear flag.
    showImages(s.images.sms, s.images.clip, s.images.data);
    if (!loading)
        return;
    UpdatingGuard guard(ctx.project());
    m_sms->setChecked(s.smsChecked);
    m_data->setChecked(s.dataChecked);
    m_clip->setChecked(s.clipChecked);
    // Once the boxes match the record, the tree's voltage report nodes are refreshed.
    updateReportNodes();
}

// ---- the two phone pages ----

VoltagePhonePage::VoltagePhonePage(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : VoltagePageBase(env, pageName, parent)
{
}

// Precondition: the subclass has already installed a QVBoxLayout on this page. layout() is cast to
// that type below without any check, so this must run after the layout is created.
void VoltagePhonePage::addPhoneCombos(const char* label1, const char* label2, const char* box1, const char* box2)
{
    auto* grid = new QGridLayout;
    const char* const labels[2] = {label1, label2};
    const char* const boxes[2] = {box1, box2};
    for (int i = 0; i < 2; ++i) {
        m_phoneLabels[std::size_t(i)] = Named(new QLabel(this), labels[i]);
        // The sheet rules are copied into the lambda; with no edition, default rules are used.
        const SheetRules rules = m_env.edition ? m_env.edition->sheets : SheetRules();
        // Both labels bind the same key, and numberedPhone gives them numbers 1 and 2.
        BindText(m_phoneLabels[std::size_t(i)], "SMS_REP_PHON",
                 [rules, i](const QString& t) { return rules.numberedPhone(t, i + 1); });
        m_combos[std::size_t(i)] = Named(new QComboBox(this), boxes[i]);
        m_combos[std::size_t(i)]->setMinimumWidth(160);
        // Focus events of both combos come to eventFilter.
        m_combos[std::size_t(i)]->installEventFilter(this);
        grid->addWidget(m_phoneLabels[std::size_t(i)], i, 0);
        grid->addWidget(m_combos[std::size_t(i)], i, 1);
    }
    grid->setColumnStretch(2, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

bool VoltagePhonePage::eventFilter(QObject* watched, QEvent* event)
{
    // When either combo gains focus, the editor receives the current choice list before the user
    // picks.
    if (event->type() == QEvent::FocusIn && (watched == m_combos[0] || watched == m_combos[1]))
        m_editors.PhoneComboEnter(m_choices);
    // The event is not consumed here; the base class's result is returned.
    return VoltagePageBase::eventFilter(watched, event);
}

void VoltagePhonePage::fillPhones(const VoltagePhoneCombos& phones)
{
    // The choices are stored before the combos are refilled, because the index-change signals that
    // FillCombo raises pass m_choices to the editor.
    m_choices = phones.choices;
    for (std::size_t i = 0; i < 2; ++i)
        FillCombo(m_combos[i], phones.combos[i]);
}

// ---- VoltDATA ----

VoltageDataPage::VoltageDataPage(const PageEnvironment& env, QWidget* parent)
    : VoltagePhonePage(env, QStringLiteral("VoltDATA"), parent)
{
    // The layout must exist before addPhoneCombos, which appends its grid to it.
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("VoltDATALabelCap");
    BindText(m_title, "VOLT_DATA_CAPT");
    lay->addWidget(m_title);
    addPhoneCombos("Label35", "Label36", "VT_DATACBox1", "VT_DATACBox2");
    if (env.edition && env.edition->sheets.dataPageModeCaptions) {
        // The AND/OR row of the form: captioned, never loaded or chosen.
        auto* modes = new QHBoxLayout;
        m_modeCaption = Named(new QLabel(this), "Label61");
        BindText(m_modeCaption, RoleKey(env, &TextRoleKeys::condition));
        m_or = Named(new QRadioButton(this), "RadioButton4");
        m_and = Named(new QRadioButton(this), "RadioButton5");
        BindText(m_or, RoleKey(env, &TextRoleKeys::orWord));
        BindText(m_and, RoleKey(env, &TextRoleKeys::andWord));
        for (QRadioButton* b : {m_or, m_and}) {
            // Transparent to the mouse, unable to take focus and not auto-exclusive, so the user
            // can't toggle them. Nothing in this file checks either one.
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoExclusive(false);
        }
        modes->addWidget(m_modeCaption);
        modes->addWidget(m_or);
        modes->addWidget(m_and);
        modes->addStretch(1);
        lay->addLayout(modes);
    }

    m_acRestore = Named(new QCheckBox(this), "VDATA_RDAC_CBox");
    m_dcRestore = Named(new QCheckBox(this), "VDATA_RDDC_CBox");
    BindText(m_acRestore, "VOLT_AC_DIS_RMES");
    BindText(m_dcRestore, "VOLT_DC_DIS_RMES");
    lay->addWidget(m_acRestore);
    lay->addWidget(m_dcRestore);

    // Contact ID of the two tests: display only.
    auto* panel = Named(new QWidget(this), "VoltCIDPanel");
    // Disabled, so the whole Contact ID grid is display only.
    panel->setEnabled(false);
    auto* grid = new QGridLayout(panel);
    // The labels fill rows 0 to 4 as object, zone, part, DC code and AC code; the edits sit to
    // their right from column 1.
    static const char* const kLabels[5] = {"VObjLabel", "VZoneLabel", "VPartLabel", "VDCCodeLabel", "VACCodeLabel"};
    static const char* const kKeys[5] = {"REP_CIDVAL1", "REP_CIDVAL3", "REP_CIDVAL4", "VOLT_CODE_DC_TST",
                                         "VOLT_CODE_AC_TST"};
    for (int i = 0; i < 5; ++i) {
        m_fieldLabels[std::size_t(i)] = Named(new QLabel(panel), kLabels[i]);
        BindText(m_fieldLabels[std::size_t(i)], kKeys[i]);
        grid->addWidget(m_fieldLabels[std::size_t(i)], i, 0);
    }
    static const char* const kObject[4] = {"VTstObject1", "VTstObject2", "VTstObject3", "VTstObject4"};
    static const char* const kAc[3] = {"VTstCodeAC1", "VTstCodeAC2", "VTstCodeAC3"};
    static const char* const kDc[3] = {"VTstCodeDC1", "VTstCodeDC2", "VTstCodeDC3"};
    static const char* const kZone[3] = {"VTstZone1", "VTstZone2", "VTstZone3"};
    static const char* const kPart[2] = {"VTstPart1", "VTstPart2"};
    for (int i = 0; i < 4; ++i) {
        // The four object edits start empty and are filled from the page state.
        m_object[std::size_t(i)] = FixedEdit(panel, kObject[i], QString(), 28);
        grid->addWidget(m_object[std::size_t(i)], 0, 1 + i);
    }
    // Zone and part edits show a fixed "0" and are never loaded from the state.
    for (int i = 0; i < 3; ++i)
        grid->addWidget(FixedEdit(panel, kZone[i], QStringLiteral("0"), 28), 1, 1 + i);
    for (int i = 0; i < 2; ++i)
        grid->addWidget(FixedEdit(panel, kPart[i], QStringLiteral("0"), 28), 2, 1 + i);
    const bool ac = AcShown(env);
    // DC code edits are always created. AC code edits are created only when the AC test is shown,
    // which showVoltDATAPage allows for by testing each entry.
    for (int i = 0; i < 3; ++i) {
        m_dcCode[std::size_t(i)] = FixedEdit(panel, kDc[i], QString(), 28);
        grid->addWidget(m_dcCode[std::size_t(i)], 3, 1 + i);
        // a DC-only form has no AC code edits
        if (ac) {
            m_acCode[std::size_t(i)] = FixedEdit(panel, kAc[i], QString(), 28);
            grid->addWidget(m_acCode[std::size_t(i)], 4, 1 + i);
        }
    }
    // Only the AC label and the AC restore box are hidden; the box stays connected to its editor
    // call.
    if (!ac) {
        m_fieldLabels[4]->setVisible(false);
        m_acRestore->setVisible(false);
    }
    grid->setColumnStretch(5, 1);
    lay->addWidget(panel);
    lay->addStretch(1);

    // This fires on user picks and also on the refills done by fillPhones.
    connect(m_combos[0], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.VT_DATACBox1Change(m_choices, item); });
    connect(m_combos[1], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.VT_DATACBox2Change(m_choices, item); });
    connect(m_acRestore, &QCheckBox::clicked, this, [this](bool on) { m_editors.VDATA_RDAC_CBoxClick(on); });
    connect(m_dcRestore, &QCheckBox::clicked, this, [this](bool on) { m_editors.VDATA_RDDC_CBoxClick(on); });
}

void VoltageDataPage::showVoltDATAPage(const PageContext& ctx)
{
    const bool loading = !ctx.project().UpdatingFlag;
    TProjectInfo scratch;
    if (!loading)
        scratch = ctx.project().Info;
    const VoltageDataPageState s =
        BuildVoltageDataPage(loading ? ctx.project().Info : scratch, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 5; ++i)
        m_fieldLabels[i]->setText(s.fieldCaptions[i]);
    for (std::size_t i = 0; i < 2; ++i)
        m_phoneLabels[i]->setText(s.phoneCaptions[i]);
    m_acRestore->setText(s.acRestoreCaption);
    m_dcRestore->setText(s.dcRestoreCaption);
    // m_modeCaption exists only when the edition has the mode row; its three texts come from the
    // edition's roles, not from the page state.
    if (m_modeCaption) {
        const Edition& e = ctx.edition();
        m_modeCaption->setText(e.roleText(ctx.texts(), &TextRoleKeys::condition));
        m_or->setText(e.roleText(ctx.texts(), &TextRoleKeys::orWord));
        m_and->setText(e.roleText(ctx.texts(), &TextRoleKeys::andWord));
    }
    if (!loading)
        return;
    UpdatingGuard guard(ctx.project());
    // The phones are filled inside the guard, so the index changes this causes happen while the
    // project is marked as updating.
    fillPhones(s.phones);
    m_acRestore->setChecked(s.acRestoreOff);
    m_dcRestore->setChecked(s.dcRestoreOff);
    for (std::size_t i = 0; i < 4; ++i)
        m_object[i]->setText(s.object[i]);
    for (std::size_t i = 0; i < 3; ++i) {
        // AC code edits are absent on a DC-only form, so each one is tested first.
        if (m_acCode[i])
            m_acCode[i]->setText(s.acCode[i]);
        m_dcCode[i]->setText(s.dcCode[i]);
    }
}

// ---- VoltSMS ----

VoltageSmsPage::VoltageSmsPage(const PageEnvironment& env, QWidget* parent)
    : VoltagePhonePage(env, QStringLiteral("VoltSMS"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("VoltSMSCaptLabel");
    BindText(m_title, "VOLT_SMS_CAPT");
    lay->addWidget(m_title);
    // The SMS page shares the phone rows with DATA, but with its own widget names.
    addPhoneCombos("Label110", "Label111", "VoltSMSCBox1", "VoltSMSCBox2");

    m_acRestore = Named(new QCheckBox(this), "VoltSMS_RMAC_CBox");
    m_dcRestore = Named(new QCheckBox(this), "VoltSMS_RMDC_CBox");
    BindText(m_acRestore, "VOLT_AC_DIS_RMES");
    BindText(m_dcRestore, "VOLT_DC_DIS_RMES");
    lay->addWidget(m_acRestore);
    lay->addWidget(m_dcRestore);

    // The message texts have no place in the record or the device image:
    // the memos show nothing and take no input.
    auto* memos = new QGridLayout;
    static const char* const kLabels[4] = {"VCLabel1", "VCLabel2", "VCLabel3", "VCLabel4"};
    static const char* const kKeys[4] = {"VOLT_EVMES_DC_C", "VOLT_RSMES_DC_C", "VOLT_EVMES_AC_C", "VOLT_RSMES_AC_C"};
    static const char* const kMemos[4] = {"Memo10", "Memo11", "Memo12", "Memo13"};
    for (int i = 0; i < 4; ++i) {
        m_messageLabels[std::size_t(i)] = Named(new QLabel(this), kLabels[i]);
        BindText(m_messageLabels[std::size_t(i)], kKeys[i]);
        m_memos[std::size_t(i)] = Named(new QPlainTextEdit(this), kMemos[i]);
        m_memos[std::size_t(i)]->setReadOnly(true);
        m_memos[std::size_t(i)]->setMaximumHeight(60);
        // Labels and memos alternate rows in two columns: for i = 3 the label goes to row 2,
        // column 1 and its memo to row 3, column 1.
        memos->addWidget(m_messageLabels[std::size_t(i)], (i / 2) * 2, i % 2);
        memos->addWidget(m_memos[std::size_t(i)], (i / 2) * 2 + 1, i % 2);
    }
    lay->addLayout(memos);
    lay->addStretch(1);
    // On a DC-only form the two AC messages (indices 2 and 3) and the AC restore box are hidden.
    if (!AcShown(env)) {
        for (std::size_t i = 2; i < 4; ++i) {
            m_messageLabels[i]->setVisible(false);
            m_memos[i]->setVisible(false);
        }
        m_acRestore->setVisible(false);
    }

    // Like the DATA page, both combos pass the stored choices and the new index to the editor.
    connect(m_combos[0], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.VoltSMSCBox1Change(m_choices, item); });
    connect(m_combos[1], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.VoltSMSCBox2Change(m_choices, item); });
    connect(m_acRestore, &QCheckBox::clicked, this, [this](bool on) { m_editors.VoltSMS_RMAC_CBoxClick(on); });
    connect(m_dcRestore, &QCheckBox::clicked, this, [this](bool on) { m_editors.VoltSMS_RMDC_CBoxClick(on); });
}

void VoltageSmsPage::showVoltSMSPage(const PageContext& ctx)
{
    // Same loading rule as the other pages: while an update runs, the state is built from a copy
    // and only the captions are applied.
    const bool loading = !ctx.project().UpdatingFlag;
    TProjectInfo scratch;
    if (!loading)
        scratch = ctx.project().Info;
    const VoltageSmsPageState s =
        BuildVoltageSmsPage(loading ? ctx.project().Info : scratch, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 2; ++i)
        m_phoneLabels[i]->setText(s.phoneCaptions[i]);
    m_acRestore->setText(s.acRestoreCaption);
    m_dcRestore->setText(s.dcRestoreCaption);
    for (std::size_t i = 0; i < 4; ++i)
        m_messageLabels[i]->setText(s.messageCaptions[i]);
    if (!loading)
        return;
    UpdatingGuard guard(ctx.project());
    // Here the restore boxes are set before the phones; both happen inside the same guard.
    m_acRestore->setChecked(s.acRestoreOff);
    m_dcRestore->setChecked(s.dcRestoreOff);
    fillPhones(s.phones);
}

// ---- registration ----

void RegisterVoltagePages(PageRegistry& registry)
{
    // Each page is added under its object name, then its show method is bound as the filler for
    // its node kind.
    registry.addPage<VoltageSettingsPage>(QStringLiteral("VoltageAC_DC_Set"));
    registry.addFiller<VoltageSettingsPage>(NodeKind::VoltageSettings, &VoltageSettingsPage::showVoltageACDCSetPage);
    registry.addPage<VoltageRepPage>(QStringLiteral("VoltageRep"));
    registry.addFiller<VoltageRepPage>(NodeKind::VoltageReports, &VoltageRepPage::showVoltageRepPage);
    registry.addPage<VoltageDataPage>(QStringLiteral("VoltDATA"));
    registry.addFiller<VoltageDataPage>(NodeKind::VoltageData, &VoltageDataPage::showVoltDATAPage);
    registry.addPage<VoltageSmsPage>(QStringLiteral("VoltSMS"));
    registry.addFiller<VoltageSmsPage>(NodeKind::VoltageSms, &VoltageSmsPage::showVoltSMSPage);
}

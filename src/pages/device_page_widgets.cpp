/*
 * Builds the device pages (information sheet, work mode, PIN, SMS centre, CROW adapter and the
 * print-info pages) and registers each page with its filler in a PageRegistry. Each constructor
 * lays out named controls, binds their captions to table keys through the global text registry,
 * and connects edits and clicks to m_editors. Most handlers return early while
 * project().UpdatingFlag is set. Each show method builds a page state from the project with a
 * Build function, sets captions directly and writes values while an UpdatingGuard on the project
 * is held. Up-down arrows and their number edits are paired by attach, and the arrows are moved
 * silently with setPosition.
 */
#include "pages/device_page_widgets.h"
#include "pages/page_widget_kit.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "language/text_bindings.h"
#include "pages/device_pages.h"
#include "pages/info_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Group boxes show their caption through "title", so they bind that property instead of "text".
void BindTitle(QObject* obj, const char* key, TextBindingRegistry::Transform transform = {})
{
    TextBindingRegistry::global().bindProperty(obj, "title", TextRef::text(QString::fromLatin1(key)),
                                               std::move(transform));
}

// Prefix("  ", "  ") turns "Siren" into "  Siren  ", and Prefix("- ") turns "Own" into "- Own".
TextBindingRegistry::Transform Prefix(const QString& before, const QString& after = QString())
{
    return [before, after](const QString& t) { return before + t + after; };
}

TEditLetNum* NumberEdit(QWidget* parent, const char* name, int digits, int min, int max)
{
    auto* e = Named(new TEditLetNum(parent), name);
    e->SetNumberCount(digits);
    // The bounds are passed as quint32, so callers give non-negative values (0 to 59 at most
    // here).
    e->setMinNumber(quint32(min));
    e->setMaxNumber(quint32(max));
    e->setMinMaxEnable(false);
    e->setMaximumWidth(48);
    return e;
}

void FillCombo(QComboBox* combo, const PhoneCombo& state)
{
    // Cleared first so a refill does not append to the old items; with no items the index is -1
    // whatever state.selected says.
    combo->clear();
    combo->addItems(state.items);
    combo->setCurrentIndex(state.items.isEmpty() ? -1 : state.selected);
}

// Base character set for CharEdit; pages extend it with "+", "." or "ABCD*#".
const QString kDigits = QStringLiteral("0123456789");

} // namespace

// ---- up-down ----

DeviceUpDown::DeviceUpDown(int min, int max, QWidget* parent) : QSpinBox(parent)
{
    setRange(min, max);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(18);
    // NoFocus keeps keyboard focus in the paired edit when the arrows are clicked.
    setFocusPolicy(Qt::NoFocus);
}

void DeviceUpDown::setPosition(int value)
{
    // Blocking valueChanged keeps attach's connection from writing the position back into the edit
    // that has just been set.
    const QSignalBlocker block(this);
    setValue(value);
}

// ---- base ----

DevicePageBase::DevicePageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_env(env), m_editors(*env.project, env.tree)
{
    // PrintFieldPage passes an empty name here and sets its own from its definition table.
    setObjectName(pageName);
}

QLabel* DevicePageBase::titleLabel(const char* name)
{
    auto* l = Named(new QLabel(this), name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Bold and centred, the look shared by every page title.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// ---- Info ----

InfoPage::InfoPage(const PageEnvironment& env, QWidget* parent) : DevicePageBase(env, QStringLiteral("Info"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_list = Named(new TExtensionList(this), "ExtensionList1");
    lay->addWidget(m_list);
}

void InfoPage::showInfoPage(const PageContext& ctx)
{
    // The guard is held while the sheet is built and shown.
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    m_list->setLines(BuildInfoSheet(ctx.project().Info, ctx.texts(), ctx.edition()));
}

// ---- CPanel_Mode ----

CPanelModePage::CPanelModePage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("CPanel_Mode"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("WorkModeCaptLabel");
    BindText(m_title, "TREEWORK_MODE");
    lay->addWidget(m_title);
    m_ownMode = Named(new QRadioButton(this), "TRVModeRButton");
    m_panelMode = Named(new QRadioButton(this), "CPModeRButton");
    BindText(m_ownMode, "CP_DOPPARAM_WMVAL1", Prefix(QStringLiteral("- ")));
    BindText(m_panelMode, "CP_DOPPARAM_WMVAL2", Prefix(QStringLiteral("- ")));
    lay->addWidget(m_ownMode);
    lay->addWidget(m_panelMode);

    m_group = Named(new QGroupBox(this), "CPModeGBox");
    // Two spaces on each side pad the group caption.
    BindTitle(m_group, "CP_DOPPARAM_CAPT2", Prefix(QStringLiteral("  "), QStringLiteral("  ")));
    auto* grid = new QGridLayout(m_group);
    m_modeGrid = grid;
    m_timeIn = Named(new QLabel(m_group), "LabelTimeIn");
    m_timeOut = Named(new QLabel(m_group), "LabelTimeOut");
    m_ti10 = Named(new QLabel(m_group), "LabelTI10");
    m_to10 = Named(new QLabel(m_group), "LabelTO10");
    BindText(m_timeIn, "CP_DOPPARAM_WMVAL3");
    BindText(m_timeOut, "CP_DOPPARAM_WMVAL4");
    BindText(m_ti10, "CP_DOPPARAM_WMVAL5");
    // Both unit labels show the same key's text.
    BindText(m_to10, "CP_DOPPARAM_WMVAL5");
    // Entry and exit times take three digits and range from 1 to 16, as do their arrows.
    m_inTime = NumberEdit(m_group, "ENUmInTime", 3, 1, 16);
    m_outTime = NumberEdit(m_group, "ENUmOutTime", 3, 1, 16);
    m_inUpDown = Named(new DeviceUpDown(1, 16, m_group), "UpDownInTime");
    m_outUpDown = Named(new DeviceUpDown(1, 16, m_group), "UpDownOutTime");
    grid->addWidget(m_timeIn, 0, 0);
    grid->addWidget(m_inTime, 0, 1);
    grid->addWidget(m_inUpDown, 0, 2);
    grid->addWidget(m_ti10, 0, 3);
    grid->addWidget(m_timeOut, 1, 0);
    grid->addWidget(m_outTime, 1, 1);
    grid->addWidget(m_outUpDown, 1, 2);
    grid->addWidget(m_to10, 1, 3);

    m_siren = Named(new QGroupBox(m_group), "GBoxSiren");
    BindTitle(m_siren, "CP_DOPPARAM_WMVAL9", Prefix(QStringLiteral("  "), QStringLiteral("  ")));
    auto* sirenLay = new QVBoxLayout(m_siren);
    m_sirenCheck = Named(new QCheckBox(m_siren), "STimeCBox");
    // This caption comes from the menu table, not from the text table like the rest of the page.
    TextBindingRegistry::global().bindProperty(m_sirenCheck, "text", TextRef::menu(QStringLiteral("SUB1_ENABLE")));
    sirenLay->addWidget(m_sirenCheck);
    m_sirenPanel = Named(new QWidget(m_siren), "Panel147");
    auto* sp = new QHBoxLayout(m_sirenPanel);
    sp->setContentsMargins(0, 0, 0, 0);
    m_labelMin = Named(new QLabel(m_sirenPanel), "LabelMin");
    m_labelSec = Named(new QLabel(m_sirenPanel), "LabelSec");
    BindText(m_labelMin, "CP_DOPPARAM_WMVAL7", Prefix(QString(), QStringLiteral("  ")));
    BindText(m_labelSec, "CP_DOPPARAM_WMVAL8", Prefix(QString(), QStringLiteral("  ")));
    m_minutes = NumberEdit(m_sirenPanel, "EditMinCP", 2, 0, 10);
    m_seconds = NumberEdit(m_sirenPanel, "EditSecCP", 2, 0, 59);
    m_minUpDown = Named(new DeviceUpDown(0, 10, m_sirenPanel), "UpDownMinCP");
    m_secUpDown = Named(new DeviceUpDown(0, 59, m_sirenPanel), "UpDownSecCP");
    sp->addWidget(m_labelMin);
    sp->addWidget(m_minutes);
    sp->addWidget(m_minUpDown);
    sp->addWidget(m_labelSec);
    sp->addWidget(m_seconds);
    sp->addWidget(m_secUpDown);
    sp->addStretch(1);
    sirenLay->addWidget(m_sirenPanel);
    // The siren group spans row 2, columns 0 to 4; column 4 stretches so the time cells stay at
    // the left.
    grid->addWidget(m_siren, 2, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    lay->addWidget(m_group);
    lay->addStretch(1);

    attach(m_inTime, m_inUpDown);
    attach(m_outTime, m_outUpDown);
    attach(m_minutes, m_minUpDown);
    attach(m_seconds, m_secUpDown);

    // Series controls, hidden unless an edition shows them.
    m_sirenLabel = Named(new QLabel(m_group), "Label42");
    m_sirenLabel->hide();
    m_armingGroup = Named(new QGroupBox(this), "Gbpostan");
    auto* al = new QVBoxLayout(m_armingGroup);
    m_armByInput1 = Named(new QRadioButton(m_armingGroup), "Rbpost1");
    m_armByKey = Named(new QRadioButton(m_armingGroup), "Rbpost2");
    al->addWidget(m_armByInput1);
    al->addWidget(m_armByKey);
    m_armingGroup->hide();
    // Inserted before the last item, so the trailing stretch added above stays at the bottom.
    lay->insertWidget(lay->count() - 1, m_armingGroup);
    m_objectPanel = Named(new QWidget(this), "PanelObject");
    auto* ol = new QHBoxLayout(m_objectPanel);
    m_objectLabel = Named(new QLabel(m_objectPanel), "LabelObject");
    ol->addWidget(m_objectLabel);
    // Four one-character edits, Ecid1 to Ecid4; each handler result from 1 to 4 moves focus to
    // that edit, and any other value leaves focus where it is.
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = "Ecid" + QByteArray::number(k + 1);
        auto* e = TextLineEdit(m_objectPanel, name.constData(), env, 1);
        e->setFixedWidth(24);
        m_objectDigits[std::size_t(k)] = e;
        ol->addWidget(e);
        connect(e, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            if (project().UpdatingFlag)
                return;
            const int next = objectDigitChanged(k + 1, text);
            if (next >= 1 && next <= 4)
                m_objectDigits[std::size_t(next - 1)]->setFocus(Qt::OtherFocusReason);
        });
    }
    ol->addStretch(1);
    m_objectPanel->hide();
    lay->insertWidget(lay->count() - 1, m_objectPanel);
    connect(m_armByInput1, &QRadioButton::clicked, this, [this] {
        if (!project().UpdatingFlag)
            armingMethodClicked(false);
    });
    connect(m_armByKey, &QRadioButton::clicked, this, [this] {
        if (!project().UpdatingFlag)
            armingMethodClicked(true);
    });

    // Only the control-panel mode shows the timing group; the own mode hides it.
    connect(m_ownMode, &QRadioButton::clicked, this, [this] {
        if (project().UpdatingFlag)
            return;
        modeClicked(false);
        m_group->setVisible(false);
    });
    connect(m_panelMode, &QRadioButton::clicked, this, [this] {
        if (project().UpdatingFlag)
            return;
        modeClicked(true);
        m_group->setVisible(true);
    });
    // The value is stored first, then the arrows follow without signalling back.
    connect(m_inTime, &TEditLetNum::changed, this, [this](qint32 n) {
        if (project().UpdatingFlag)
            return;
        entryTimeChanged(n);
        m_inUpDown->setPosition(n);
    });
    connect(m_outTime, &TEditLetNum::changed, this, [this](qint32 n) {
        if (project().UpdatingFlag)
            return;
        exitTimeChanged(n);
        m_outUpDown->setPosition(n);
    });
    connect(m_minutes, &TEditLetNum::changed, this, [this](qint32 n) {
        if (project().UpdatingFlag)
            return;
        // The editor returns the resulting siren time. The arrows and the seconds edit are updated
        // while the guard is held, so the seconds handler's UpdatingFlag test ends it early.
        const SirenTime t = minutesChanged(n);
        UpdatingGuard guard(project());
        m_minUpDown->setPosition(t.minutes);
        m_secUpDown->setPosition(t.seconds);
        m_seconds->SetNumber(t.seconds);
    });
    connect(m_seconds, &TEditLetNum::changed, this, [this](qint32 n) {
        if (project().UpdatingFlag)
            return;
        const SirenTime t = secondsChanged(n);
        UpdatingGuard guard(project());
        m_secUpDown->setPosition(t.seconds);
        // The edit is rewritten only when the editor's result differs from the number that was
        // typed.
        if (t.seconds != n)
            m_seconds->SetNumber(t.seconds);
    });
    connect(m_sirenCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (project().UpdatingFlag)
            return;
        // The panel and the grey colouring follow the box, so off disables the minute and second
        // edits and greys their texts.
        m_editors.STimeCBoxClick(on);
        m_sirenPanel->setEnabled(on);
        setSirenColours(on);
    });
}

void CPanelModePage::showSirenAsLabel()
{
    // The label takes the group's place in the times' grid: the minutes and
    // seconds stand on its row like the entry and exit times above them.
    m_modeGrid->removeWidget(m_siren);
    m_siren->hide();
    m_sirenCheck->hide();
    // The panel was a child of the siren group hidden just above, and a child of a hidden widget
    // stays hidden, so it moves into the mode group.
    m_sirenPanel->setParent(m_group);
    // The label sits at row 2, column 0, and the panel spans columns 1 to 4, beside the time rows
    // above.
    m_modeGrid->addWidget(m_sirenLabel, 2, 0);
    m_modeGrid->addWidget(m_sirenPanel, 2, 1, 1, 4);
    m_sirenLabel->show();
    m_sirenPanel->show();
}

void CPanelModePage::attach(TEditLetNum* edit, DeviceUpDown* upDown)
{
    // an arrow click shows the new position in the edit, whose handler stores it
    connect(upDown, &QSpinBox::valueChanged, edit, [edit](int v) { edit->SetNumber(v); });
}

void CPanelModePage::setSirenColours(bool on)
{
    // Greys the two edits and their unit labels when the siren is off.
    for (QWidget* w : {static_cast<QWidget*>(m_minutes), static_cast<QWidget*>(m_seconds),
                       static_cast<QWidget*>(m_labelMin), static_cast<QWidget*>(m_labelSec)})
        SetGreyText(w, !on);
}

void CPanelModePage::modeClicked(bool controlPanel)
{
    if (controlPanel)
        m_editors.CPModeRButtonClick();
    else
        m_editors.TRVModeRButtonClick();
}

void CPanelModePage::entryTimeChanged(int tens)
{
    m_editors.ENUmInTimeChanged(tens);
}

void CPanelModePage::exitTimeChanged(int tens)
{
    m_editors.ENUmOutTimeChanged(tens);
}

SirenTime CPanelModePage::minutesChanged(int minutes)
{
    return m_editors.EditMinCPChanged(minutes);
}

SirenTime CPanelModePage::secondsChanged(int seconds)
{
    return m_editors.EditSecCPChanged(seconds);
}

void CPanelModePage::armingMethodClicked(bool)
{
}

int CPanelModePage::objectDigitChanged(int, const QString&)
{
    return 0;
}

void CPanelModePage::showCPanelModePage(const PageContext& ctx)
{
    fillCPanelMode(ctx);
}

void CPanelModePage::fillCPanelMode(const PageContext& ctx)
{
    // The state is built from the project info with both tables, since the siren caption comes
    // from the menu table.
    const CPanelModePageState s = BuildCPanelModePage(ctx.project().Info, ctx.texts(), ctx.menu());
    const CPanelModeCaptions& c = s.captions;
    m_title->setText(c.title);
    m_ownMode->setText(c.ownMode);
    m_panelMode->setText(c.panelMode);
    m_group->setTitle(c.panelGroup);
    m_timeIn->setText(c.timeIn);
    m_timeOut->setText(c.timeOut);
    m_ti10->setText(c.tenSeconds);
    m_to10->setText(c.tenSeconds);
    m_siren->setTitle(c.sirenGroup);
    m_sirenCheck->setText(c.sirenEnable);
    m_labelMin->setText(c.minutes);
    m_labelSec->setText(c.seconds);
    // Captions are refreshed on every call, but values are written only when no update is already
    // in progress.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    // A checkedMode other than 0 or 1 leaves the radios and the group's visibility as they were.
    if (s.checkedMode == 0) {
        m_ownMode->setChecked(true);
        m_group->setVisible(false);
    } else if (s.checkedMode == 1) {
        m_panelMode->setChecked(true);
        m_group->setVisible(true);
    }
    m_inUpDown->setPosition(s.inputTime);
    m_inTime->SetNumber(s.inputTime);
    m_outUpDown->setPosition(s.outputTime);
    m_outTime->SetNumber(s.outputTime);
    m_sirenCheck->setChecked(s.sirenOn);
    // The state says when to grey, so it is inverted to setSirenColours' "on".
    setSirenColours(!s.sirenGrey);
    m_minUpDown->setPosition(s.sirenMinutes);
    m_minutes->SetNumber(s.sirenMinutes);
    m_secUpDown->setPosition(s.sirenSeconds);
    m_seconds->SetNumber(s.sirenSeconds);
}

// ---- Pin ----

PinPage::PinPage(const PageEnvironment& env, QWidget* parent) : DevicePageBase(env, QStringLiteral("Pin"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label5");
    BindText(m_title, "TREEPIN");
    lay->addWidget(m_title);
    m_panel = Named(new QWidget(this), "Panel20");
    // Without mouse tracking, MouseMove would reach the filter only while a button is held.
    m_panel->setMouseTracking(true);
    m_panel->installEventFilter(this);
    auto* pl = new QVBoxLayout(m_panel);
    m_caption = Named(new QLabel(m_panel), "Label2");
    m_caption->setAlignment(Qt::AlignHCenter);
    BindText(m_caption, "LIST_CAPT_PIN_C");
    m_pin = CharEdit(m_panel, "EditPin", kDigits, 4);
    m_pin->setMaximumWidth(80);
    pl->addWidget(m_caption);
    pl->addWidget(m_pin, 0, Qt::AlignHCenter);
    lay->addWidget(m_panel);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox8", "LIST_DESCR_PIN", env.texts, env.menu));
    connect(m_pin, &TEditLetCh::changed, this, [this](const QString& t) { m_editors.EditPinChanged(t); });
}

bool PinPage::eventFilter(QObject* watched, QEvent* event)
{
    // Panel20MouseMove, only while the page is shown
    if (watched == m_panel && event->type() == QEvent::MouseMove && isVisible()) {
        // Hovering over the panel selects the PIN and focuses it, so typing replaces it at once.
        m_pin->selectAll();
        m_pin->setFocus(Qt::MouseFocusReason);
    }
    // The event is never consumed; the base class decides as usual.
    return DevicePageBase::eventFilter(watched, event);
}

void PinPage::showPinPage(const PageContext& ctx)
{
    // Unlike the SMS centre page, the guard here covers the captions too.
    UpdatingGuard guard(ctx.project());
    const PinPageState s = BuildPinPage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    m_caption->setText(s.caption);
    ctx.env.DisableClipboardActions();
    m_pin->setText(s.pin);
}

// ---- SMSCentre ----

SmsCentrePage::SmsCentrePage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("SMSCentre"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label1");
    BindText(m_title, "LIST_CAPT_SMS_C");
    lay->addWidget(m_title);
    // Digits and "+", up to 32 characters.
    m_number = CharEdit(this, "EditSMSCentre", kDigits + u'+', 32);
    m_number->setMaximumWidth(260);
    lay->addWidget(m_number, 0, Qt::AlignHCenter);
    lay->addStretch(1);
    // A page built without an edition gets no hint and behaves like a writable page.
    const char* simHint = env.edition ? env.edition->sheets.smsCentreSimHint : nullptr;
    if (simHint) {
        // The number is the SIM card's: shown, never typed or stored here.
        m_number->setReadOnly(true);
        m_simHint = Named(new TExtensionList(this), "ListBox10");
        m_simHint->setMaximumHeight(140);
        m_simHint->setFocusPolicy(Qt::NoFocus);
        m_simHint->setLines({QString::fromUtf8(simHint)});
        lay->addWidget(m_simHint);
        // Returning here skips the description list and the change handler, so this page stores
        // nothing.
        return;
    }
    lay->addWidget(DescriptionList(this, "ListBox10", "LIST_DESCR_SMS_CENTR", env.texts, env.menu));
    connect(m_number, &TEditLetCh::changed, this, [this](const QString& t) { m_editors.EditSMSCentreChanged(t); });
}

void SmsCentrePage::showSMSCentrePage(const PageContext& ctx)
{
    // the stored number is cleaned here, as a repair (not an edit)
    const SmsCentrePageState s = BuildSmsCentrePage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    // The title is set before the guard; only the number is written under it.
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    m_number->setText(s.number);
    // the hint is the loader's, so a language's description list never replaces it
    if (m_simHint && ctx.edition().sheets.smsCentreSimHint)
        m_simHint->setLines({QString::fromUtf8(ctx.edition().sheets.smsCentreSimHint)});
}

// ---- CROW Adapter ----

CrowPage::CrowPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("CROW Adapter"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("HeadCrowLabel");
    BindText(m_title, "CAPTIONPAGECROWSET");
    lay->addWidget(m_title);

    auto* phones = new QGridLayout;
    static const char* const kLabels[3] = {"CrowPhLabel", "CrowPhLabel2", "CrowPhLabel3"};
    static const char* const kCombos[3] = {"CrowPhonCB", "CrowPhonCB2", "CrowPhonCB3"};
    for (int i = 0; i < 3; ++i) {
        m_phoneLabels[std::size_t(i)] = Named(new QLabel(this), kLabels[i]);
        // Every phone label shares one key plus its number: the first gets " #1", the third " #3".
        BindText(m_phoneLabels[std::size_t(i)], "SMS_REP_PHON", Prefix(QString(), QStringLiteral(" #%1").arg(i + 1)));
        m_combos[std::size_t(i)] = Named(new QComboBox(this), kCombos[i]);
        m_combos[std::size_t(i)]->setMinimumWidth(160);
        phones->addWidget(m_phoneLabels[std::size_t(i)], i, 0);
        phones->addWidget(m_combos[std::size_t(i)], i, 1);
    }
    phones->setColumnStretch(2, 1);
    lay->addLayout(phones);

    m_modePanel = Named(new QWidget(this), "Panel80");
    auto* mp = new QHBoxLayout(m_modePanel);
    m_modeLabel = Named(new QLabel(m_modePanel), "CRAndOrMLabel");
    m_and = Named(new QRadioButton(m_modePanel), "CRRadioButtonAND");
    m_or = Named(new QRadioButton(m_modePanel), "CRRadioButtonOR");
    BindText(m_modeLabel, RoleKey(env, &TextRoleKeys::condition));
    BindText(m_and, RoleKey(env, &TextRoleKeys::andWord));
    BindText(m_or, RoleKey(env, &TextRoleKeys::orWord));
    mp->addWidget(m_modeLabel);
    mp->addWidget(m_and);
    mp->addWidget(m_or);
    mp->addStretch(1);
    lay->addWidget(m_modePanel);

    auto* code = new QGridLayout;
    static const char* const kFieldLabels[4] = {"Label74", "Label75", "Label76", "Label77"};
    static const char* const kFieldKeys[4] = {"REP_CIDVAL1", "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4"};
    for (int i = 0; i < 4; ++i) {
        m_fieldLabels[std::size_t(i)] = Named(new QLabel(this), kFieldLabels[i]);
        BindText(m_fieldLabels[std::size_t(i)], kFieldKeys[i]);
        code->addWidget(m_fieldLabels[std::size_t(i)], i, 0);
    }
    static const char* const kObj[4] = {"CRObj1", "CRObj2", "CRObj3", "CRObj4"};
    for (int i = 0; i < 4; ++i) {
        // Each one-character code edit takes digits, A to D, "*" and "#", turned to upper case. A
        // handler result from 0 to 3 moves focus to that edit.
        auto* e = CharEdit(this, kObj[i], kDigits + QStringLiteral("ABCD*#"), 1);
        e->SetInputUpperCase(true);
        e->setMaximumWidth(28);
        m_object[std::size_t(i)] = e;
        code->addWidget(e, 0, 1 + i);
        connect(e, &TEditLetCh::changed, this, [this, i](const QString& t) {
            const int next = m_editors.CRObjChanged(i, t);
            if (next >= 0 && next < 4)
                m_object[std::size_t(next)]->setFocus(Qt::OtherFocusReason);
        });
    }
    // fixed placeholders of code, zone and partition
    static const char* const kFixed[3][3] = {
        {"CRCode1", "CRCode2", "CRCode3"}, {"CRZone1", "CRZone2", "CRZone3"}, {"CRPart1", "CRPart2", nullptr}};
    // The nullptr in the last row stops the inner loop, so the partition gets two cells and code
    // and zone get three, on grid rows 1 to 3, columns 1 to 3.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3 && kFixed[r][c]; ++c) {
            auto* e = CharEdit(this, kFixed[r][c], QStringLiteral("*"), 1);
            e->SetNotSpace(true);
            QFont f = e->font();
            f.setBold(true);
            e->setFont(f);
            e->setText(QStringLiteral("*"));
            e->setReadOnly(true);
            e->setMaximumWidth(28);
            code->addWidget(e, r + 1, 1 + c);
        }
    code->setColumnStretch(5, 1);
    lay->addLayout(code);
    lay->addStretch(1);

    // The first phone combo goes to its own editor call; the second and third (slots 2 and 3,
    // combos 1 and 2) go to CrowPhoneLaterChange, whose result enables or disables the AND/OR
    // panel.
    connect(m_combos[0], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.CrowPhonCBChange(m_choices, item); });
    for (int slot = 2; slot <= 3; ++slot)
        connect(m_combos[std::size_t(slot - 1)], &QComboBox::currentIndexChanged, this, [this, slot](int item) {
            if (project().UpdatingFlag)
                return;
            setModePanel(m_editors.CrowPhoneLaterChange(slot, m_choices, item));
        });
    connect(m_and, &QRadioButton::clicked, this, [this] { m_editors.CrowModeClick(false); });
    connect(m_or, &QRadioButton::clicked, this, [this] { m_editors.CrowModeClick(true); });
}

void CrowPage::setModePanel(bool on)
{
    // The panel's enabled state and the grey text of its three controls always change together.
    m_modePanel->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(m_modeLabel), static_cast<QWidget*>(m_and), static_cast<QWidget*>(m_or)})
        SetGreyText(w, !on);
}

void CrowPage::showCrowPage(const PageContext& ctx)
{
    UpdatingGuard guard(ctx.project());
    const CrowPageState s = BuildCrowPage(ctx.project().Info, ctx.texts(), ctx.edition());
    for (std::size_t i = 0; i < 4; ++i)
        m_fieldLabels[i]->setText(s.fieldCaptions[i]);
    m_title->setText(s.title);
    m_modeLabel->setText(s.modeCaption);
    m_and->setText(s.andCaption);
    m_or->setText(s.orCaption);
    for (std::size_t i = 0; i < 3; ++i)
        m_phoneLabels[i]->setText(s.phoneCaptions[i]);
    (s.orChecked ? m_or : m_and)->setChecked(true);
    // Assigned before the combos are filled, because their change handlers read m_choices.
    m_choices = s.choices;
    for (std::size_t i = 0; i < 3; ++i)
        FillCombo(m_combos[i], s.combos[i]);
    setModePanel(s.modePanelEnabled);
    for (std::size_t i = 0; i < 4; ++i)
        m_object[i]->setText(s.object[i]);
}

// ---- PrintInfo_Rep ----

PrintInfoSheetPage::PrintInfoSheetPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("PrintInfo_Rep"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_list = Named(new TExtensionList(this), "ExtensionList5");
    lay->addWidget(m_list);
}

void PrintInfoSheetPage::showPrintInfoPage(const PageContext& ctx)
{
    // No guard is taken here; the sheet has no editable control.
    m_list->setLines(PrintInfoSheetLines(ctx.project().PrintInfo, ctx.texts(), ctx.edition()));
}

// ---- the four one-field pages ----

PrintFieldPage::PrintFieldPage(const PageEnvironment& env, Field field, QWidget* parent)
    : DevicePageBase(env, QString(), parent), m_field(field)
{
    struct Def {
        const char* page;
        const char* title;
        const char* titleKey;
        const char* label;
        const char* labelKey;
        const char* edit;
        const char* list;
        const char* listKey;
    };
    static const Def kDefs[4] = {
        {"PrintInfoSNum", "Label4", "LIST_CAPT_SER_N", "Label7", "TREEPRNTSNUM", "Edit2", "ListBox11",
         "LIST_DESCR_PRN_SER_N"},
        {"PrintInfoRegNum", "Label27", "LIST_CAPT_REG_N", "Label30", "TREEPRNTRNUM", "Edit4", "ListBox13",
         "LIST_DESCR_PRN_REG_N"},
        {"PrintInfoSIMPh", "Label28", "LIST_CAPT_PHONE_N", "Label31", "TREEPRNSIMPH", "EditLetCh1", "ListBox14",
         "LIST_DESCR_PRN_SIM_P"},
        {"PrintFWareVersion", "Label32", "LIST_CAPT_FW_VER", "Label33", "TREEFWAREVERS", "EditLetCh2", "ListBox16",
         "LIST_DESCR_PRN_FW_V"},
    };
    // kDefs is indexed by int(field), so its rows follow the Field values in order: serial,
    // registration, SIM phone, firmware.
    const Def& d = kDefs[int(field)];
    setObjectName(QString::fromLatin1(d.page));
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel(d.title);
    BindText(m_title, d.titleKey);
    m_label = Named(new QLabel(this), d.label);
    BindText(m_label, d.labelKey);
    // The SIM phone takes digits and "+" (30 characters), the firmware takes digits and "." (15),
    // and the other two fields use the text edit.
    if (field == Field::SimPhone)
        m_edit = CharEdit(this, d.edit, kDigits + u'+', 30);
    else if (field == Field::Firmware)
        m_edit = CharEdit(this, d.edit, kDigits + u'.', 15);
    else
        m_edit = TextLineEdit(this, d.edit, env, kPrintFieldLimit); // refuses the 41st character
    m_edit->setMaximumWidth(320);
    lay->addWidget(m_title);
    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_edit, 1);
    lay->addLayout(row);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, d.list, d.listKey, env.texts, env.menu));

    // Only the SIM phone and firmware edits come from CharEdit, so the cast separates them from
    // the text line edits.
    if (auto* letCh = qobject_cast<TEditLetCh*>(m_edit)) {
        connect(letCh, &TEditLetCh::changed, this, [this](const QString& t) {
            if (m_field == Field::SimPhone)
                m_editors.EditLetCh1Changed(t);
            else
                m_editors.EditLetCh2Changed(t);
        });
    } else {
        connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (project().UpdatingFlag)
                return;
            // The editor returns the text to show. When it differs from what was typed, it is
            // written back under the guard so this handler does not run on it again.
            const QString shown = m_field == Field::SerialNo ? m_editors.Edit2Change(t) : m_editors.Edit4Change(t);
            if (shown != t) {
                UpdatingGuard guard(project());
                m_edit->setText(shown);
            }
        });
    }
}

void PrintFieldPage::showFieldPage(const PageContext& ctx)
{
    const TDopPrintInfo& info = ctx.project().PrintInfo;
    PrintFieldPageState s;
    switch (m_field) {
    case Field::SerialNo:
        s = BuildSerialNumberPage(info, ctx.texts(), ctx.edition());
        break;
    case Field::RegNo:
        s = BuildRegNumberPage(info, ctx.texts(), ctx.edition());
        break;
    case Field::SimPhone:
        s = BuildSimPhonePage(info, ctx.texts(), ctx.edition());
        break;
    case Field::Firmware:
        s = BuildFirmwareVersionPage(info, ctx.texts(), ctx.edition());
        break;
    }
    m_title->setText(s.title);
    m_label->setText(s.fieldLabel);
    // The guard is taken after the captions, just before the field's value is written.
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    m_edit->setText(s.text);
}

// ---- PrintInfoPwSuppl ----

PowerSupplyPage::PowerSupplyPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("PrintInfoPwSuppl"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label9");
    BindText(m_title, "LIST_CAPT_POW_S");
    lay->addWidget(m_title);
    static const char* const kNames[3] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    static const char* const kKeys[3] = {"LIST_POWER_VAL1", "LIST_POWER_VAL2", "LIST_POWER_VAL3"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[std::size_t(i)] = Named(new QRadioButton(this), kNames[i]);
        BindText(m_buttons[std::size_t(i)], kKeys[i]);
        lay->addWidget(m_buttons[std::size_t(i)]);
        // Button i passes kind i, so the third button is kind 2, the one that enables the free
        // text.
        connect(m_buttons[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { choose(i); });
    }
    m_other = TextLineEdit(this, "Edit3", env, kPrintFieldLimit);
    m_other->setMaximumWidth(320);
    lay->addWidget(m_other);
    lay->addStretch(1);
    lay->addWidget(DescriptionList(this, "ListBox12", "LIST_DESCR_PRN_P_SUP", env.texts, env.menu));
    connect(m_other, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (project().UpdatingFlag)
            return;
        const QString shown = m_editors.Edit3Change(t);
        if (shown != t) {
            UpdatingGuard guard(project());
            m_other->setText(shown);
        }
    });
}

void PowerSupplyPage::choose(int kind)
{
    if (project().UpdatingFlag)
        return;
    // The editor stores the choice and returns the text for the other edit; the guard keeps the
    // textChanged handler from storing it again.
    const QString other = m_editors.PowerSupplyClick(kind);
    UpdatingGuard guard(project());
    m_other->setEnabled(kind == 2);
    m_other->setText(other);
    if (kind == 2) {
        // Choosing the third kind selects and focuses the text so typing replaces it.
        m_other->selectAll();
        m_other->setFocus(Qt::OtherFocusReason);
    }
}

void PowerSupplyPage::showPowerSupplyPage(const PageContext& ctx)
{
    const PowerSupplyPageState s = BuildPowerSupplyPage(ctx.project().PrintInfo, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    for (std::size_t i = 0; i < 3; ++i)
        m_buttons[i]->setText(s.captions[i]);
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    // A negative checkedButton leaves the buttons and the other edit as they were.
    if (s.checkedButton >= 0) {
        m_buttons[std::size_t(s.checkedButton)]->setChecked(true);
        m_other->setEnabled(s.otherEnabled);
        m_other->setText(s.otherText);
    }
}

// ---- PrintInfoComment ----

CommentPage::CommentPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("PrintInfoComment"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label29");
    BindText(m_title, "LIST_CAPT_COMMENT");
    m_label = Named(new QLabel(this), "Label8");
    BindText(m_label, "TREEPRNCOMMEN");
    m_memo = TextMemo(this, "Memo4", env);
    lay->addWidget(m_title);
    lay->addWidget(m_label);
    lay->addWidget(m_memo, 1);
    lay->addWidget(DescriptionList(this, "ListBox15", "LIST_DESCR_PRN_COME", env.texts, env.menu));
    connect(m_memo, &QPlainTextEdit::textChanged, this, &CommentPage::memoChanged);
}

void CommentPage::memoChanged()
{
    if (project().UpdatingFlag)
        return;
    // An empty document gives no lines; splitting its empty text would give one empty line.
    const QStringList lines =
        m_memo->document()->isEmpty() ? QStringList() : m_memo->toPlainText().split(QLatin1Char('\n'));
    const QStringList kept = m_editors.Memo4Change(lines);
    ShowKeptLines(project(), m_memo, lines, kept);
}

void CommentPage::showCommentPage(const PageContext& ctx)
{
    const CommentPageState s = BuildCommentPage(ctx.project().PrintInfo, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    m_label->setText(s.fieldLabel);
    UpdatingGuard guard(ctx.project());
    ctx.env.DisableClipboardActions();
    // Joined with the same line feed that memoChanged splits on.
    m_memo->setPlainText(s.lines.join(QLatin1Char('\n')));
}

// ---- registration ----

void RegisterDevicePages(PageRegistry& registry)
{
    // Each page is added under its page name, and each filler ties a NodeKind to that page's show
    // method.
    RegisterInfoPage(registry);
    registry.addPage<CPanelModePage>(QStringLiteral("CPanel_Mode"));
    registry.addFiller<CPanelModePage>(NodeKind::WorkMode, &CPanelModePage::showCPanelModePage);
    registry.addPage<PinPage>(QStringLiteral("Pin"));
    registry.addFiller<PinPage>(NodeKind::Pin, &PinPage::showPinPage);
    RegisterSmsCentrePage(registry);
    registry.addPage<CrowPage>(QStringLiteral("CROW Adapter"));
    registry.addFiller<CrowPage>(NodeKind::Crow, &CrowPage::showCrowPage);
    RegisterPrintInfoPages(registry);
}

void RegisterInfoPage(PageRegistry& registry)
{
    registry.addPage<InfoPage>(QStringLiteral("Info"));
    registry.addFiller<InfoPage>(NodeKind::Info, &InfoPage::showInfoPage);
}

void RegisterSmsCentrePage(PageRegistry& registry)
{
    registry.addPage<SmsCentrePage>(QStringLiteral("SMSCentre"));
    registry.addFiller<SmsCentrePage>(NodeKind::SmsCentre, &SmsCentrePage::showSMSCentrePage);
}

void RegisterPrintInfoPages(PageRegistry& registry)
{
    registry.addPage<PrintInfoSheetPage>(QStringLiteral("PrintInfo_Rep"));
    registry.addFiller<PrintInfoSheetPage>(NodeKind::PrintInfo, &PrintInfoSheetPage::showPrintInfoPage);

    struct FieldPage {
        const char* page;
        NodeKind kind;
        PrintFieldPage::Field field;
    };
    static const FieldPage kFields[4] = {
        {"PrintInfoSNum", NodeKind::PrintSerialNo, PrintFieldPage::Field::SerialNo},
        {"PrintInfoRegNum", NodeKind::PrintRegNo, PrintFieldPage::Field::RegNo},
        {"PrintInfoSIMPh", NodeKind::PrintSimPhone, PrintFieldPage::Field::SimPhone},
        {"PrintFWareVersion", NodeKind::PrintFirmware, PrintFieldPage::Field::Firmware},
    };
    for (const FieldPage& f : kFields) {
        const PrintFieldPage::Field field = f.field;
        // These pages need their Field, so they are built by a lambda. All four share one filler,
        // which branches on m_field.
        registry.addPage(QString::fromLatin1(f.page),
                         [field](const PageEnvironment& env) -> QWidget* { return new PrintFieldPage(env, field); });
        registry.addFiller<PrintFieldPage>(f.kind, &PrintFieldPage::showFieldPage);
    }
    registry.addPage<PowerSupplyPage>(QStringLiteral("PrintInfoPwSuppl"));
    registry.addFiller<PowerSupplyPage>(NodeKind::PrintPowerSupply, &PowerSupplyPage::showPowerSupplyPage);
    registry.addPage<CommentPage>(QStringLiteral("PrintInfoComment"));
    registry.addFiller<CommentPage>(NodeKind::PrintComment, &CommentPage::showCommentPage);
}

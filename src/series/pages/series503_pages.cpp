/*
 * Builds the 5.03 versions of the working-mode, zone-type, signal, time, report, SMS-text and
 * test-object pages on top of the series page classes, and registers them. Each page that edits
 * the record owns a fw503::Series503Editors whose hooks refill that page after a change, and its
 * overrides pass widget changes to that editor. The fills read the project's Info record and write
 * the widgets under an UpdatingGuard, so the change signals those writes raise return at once in
 * the handlers. The signal and time pages only override their state builders, to lock their panels
 * for input 1 in control-panel mode.
 */
#include "series/pages/series503_pages.h"
#include "series/pages/series_input_pages.h"

#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "series/pages/series_input_states.h"
#include "series/series_pages.h"
#include "pages/device_pages.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

// A menu text; the built-in one while the menu table holds none (the series
// load the menu table only with a language file).
QString menuText(const PageContext& ctx, const char* key)
{
    // The menu table's own text wins; an empty result falls through to the built-in table.
    const QString t = ctx.menu().t(key);
    if (!t.isEmpty())
        return t;
    // A function-local static is initialised once, on the first miss, from that call's edition and
    // its menuTableSize; every later miss reads that same table.
    static const TLanguageMenu builtIn = [&ctx] {
        TLanguageMenu m(ctx.edition().menuTableSize);
        SetDefaultMenuTexts(m, ctx.edition());
        return m;
    }();
    return builtIn.t(key);
}

} // namespace

// Built anew on each call; the test-object page loads these lines into its hint list.
QStringList Series503TestObjectHints()
{
    return {
        QStringLiteral(" Введите номер объекта, который будет использован в тестовых"),
        QStringLiteral(" отчетах. Этот номер также будет необходим для программирования"),
        QStringLiteral(" с помощью переносного модуля. "),
    };
}

// ---- CPanel_Mode ----

Series503WorkModePage::Series503WorkModePage(const PageEnvironment& env, QWidget* parent)
    : CPanelModePage(env, parent), m_503(*env.project, *env.texts, bookOf(env))
{
    // The hook refills with a default TreeNodeData; fillCPanelMode reads only the project, texts,
    // edition and menu of its context, so the node it gets does not matter.
    m_503.setHooks(SeriesPageHooks(env, [this] { fillCPanelMode(PageContext{m_env, TreeNodeData{}}); }));
    m_title->setAlignment(Qt::AlignHCenter);
    // the siren group of the form; no arming method, no object number
    m_sirenLabel->hide();
    // The form's siren group takes the place of the series arming-method and object-number panels,
    // which stay hidden on this page.
    m_armingGroup->hide();
    m_objectPanel->hide();
    m_siren->show();
    m_sirenCheck->show();
    // the entry time shows 0 while input 2 is walk-through
    m_inTime->setMinNumber(0);
    // The range 0..16 matches EntryTimeChanged, which clamps the entry time to 0..16 tens;
    // ExitTimeChanged clamps the exit time to 1..16 instead.
    m_inUpDown->setRange(0, 16);
}

void Series503WorkModePage::fillCPanelMode(const PageContext& ctx)
{
    const TProjectInfo& r = ctx.project().Info;
    // Captions and values come from the shared page-state builder; only the siren check text comes
    // from the menu table, through menuText.
    const WorkModePageState s = BuildWorkModePage(r, ctx.texts(), ctx.edition());
    const CPanelModeCaptions c = BuildCPanelModeCaptions(ctx.texts(), ctx.menu());
    m_title->setText(s.title);
    m_ownMode->setText(s.ownCaption);
    m_panelMode->setText(s.panelCaption);
    m_group->setTitle(s.groupCaption);
    m_timeIn->setText(s.entryCaption);
    m_timeOut->setText(s.exitCaption);
    m_ti10->setText(s.tenSeconds);
    m_to10->setText(s.tenSeconds);
    m_siren->setTitle(c.sirenGroup);
    m_sirenCheck->setText(menuText(ctx, "SUB1_ENABLE"));
    m_labelMin->setText(s.minutesCaption);
    m_labelSec->setText(s.secondsCaption);
    // Captions are set on every fill; values are written only when no other update is running, and
    // the guard stops the change signals of these writes from editing the record again.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_ownMode->setChecked(!s.panelMode);
    m_panelMode->setChecked(s.panelMode);
    // The entry and exit times matter only in control-panel mode, so their group is shown only
    // there.
    m_group->setVisible(s.panelMode);
    m_inUpDown->setPosition(s.entryTime);
    m_inTime->SetNumber(s.entryTime);
    // The entry spin is enabled or not from the page state, which covers input 2 being
    // walk-through, when the entry time is held at 0.
    m_inUpDown->setEnabled(s.entryTimeEnabled);
    m_outUpDown->setPosition(s.exitTime);
    m_outTime->SetNumber(s.exitTime);
    // The panel follows the box at every fill: a ticked box never sits over
    // fields a former click left disabled.
    m_sirenCheck->setChecked(r.SirenOn);
    m_sirenPanel->setEnabled(r.SirenOn);
    // The siren fields are coloured by whether the tone warning is live in the state built above.
    setSirenColours(s.toneWarningLive);
    m_minUpDown->setPosition(s.minutes);
    m_minutes->SetNumber(s.minutes);
    m_secUpDown->setPosition(s.seconds);
    m_seconds->SetNumber(s.seconds);
}

void Series503WorkModePage::modeClicked(bool controlPanel)
{
    // The editor switches the mode with its input presets and runs the tree hooks; the page then
    // refills itself with the work-mode node so both radio buttons and the time group follow.
    if (controlPanel)
        m_503.CPModeRButtonClick();
    else
        m_503.TRVModeRButtonClick();
    fillCPanelMode(PageContext{m_env, TreeNodeData{NodeKind::WorkMode, 0, 0}});
}

void Series503WorkModePage::entryTimeChanged(int tens)
{
    // Passed on unchanged; the series editor clamps the tens to 0..16 and writes InputTime.
    m_503.series().EntryTimeChanged(tens);
}

void Series503WorkModePage::exitTimeChanged(int tens)
{
    m_503.series().ExitTimeChanged(tens);
}

SirenTime Series503WorkModePage::minutesChanged(int minutes)
{
    // MinutesChanged returns the seconds it kept: with 0 minutes and 0 seconds it has raised the
    // seconds to 1. The minutes are read back from the record, clamped to 0..10, so an entry of 12
    // comes back as 10.
    const int seconds = m_503.series().MinutesChanged(minutes);
    return SirenTime{project().Info.SirenMinutes, seconds};
}

SirenTime Series503WorkModePage::secondsChanged(int seconds)
{
    // The same pair for the seconds spin: 0 minutes with 0 seconds entered come back as 0 and 1,
    // and 75 seconds as 59.
    return SirenTime{project().Info.SirenMinutes, m_503.series().SecondsChanged(seconds)};
}

// ---- DopParam234 ----

Series503DopParamPage::Series503DopParamPage(const PageEnvironment& env, QWidget* parent)
    : SeriesDopParamPage(env, parent), m_503(*env.project, *env.texts, bookOf(env))
{
    // Zone clicks refill the page through this hook as well as in zoneClicked.
    m_503.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // An extra radio button for input 1, inserted at the top of the zone group when its layout is
    // a box layout.
    m_armDisarm = new QRadioButton(m_zoneGroup);
    m_armDisarm->setObjectName(QStringLiteral("RBtypez0"));
    if (auto* box = qobject_cast<QBoxLayout*>(m_zoneGroup->layout()))
        box->insertWidget(0, m_armDisarm);
    // in the zone buttons' group, so that it is exclusive with them; its id
    // names no zone type
    m_zoneButtons->addButton(m_armDisarm, 4);
    // Hidden until fillDopParam shows it for input 1.
    m_armDisarm->hide();
}

void Series503DopParamPage::fillDopParam(const PageContext& ctx)
{
    m_armDisarm->setText(QStringLiteral("- ") + ctx.texts().t("CP_DOPPARAM_WMVAL14"));
    // Any input other than 1: the extra button is unchecked and hidden, and the series page fills
    // the four zone buttons as usual.
    if (ctx.node.index1 != 1) {
        if (!ctx.project().UpdatingFlag) {
            UpdatingGuard guard(ctx.project());
            // An exclusive QButtonGroup ignores setChecked(false) on its checked button, so
            // exclusivity is lifted for the uncheck and restored after it.
            m_zoneButtons->setExclusive(false);
            m_armDisarm->setChecked(false);
            m_zoneButtons->setExclusive(true);
        }
        m_armDisarm->hide();
        m_armDisarm->setEnabled(false);
        SeriesDopParamPage::fillDopParam(ctx);
        return;
    }
    // Input 1 arms and disarms the panel: its one button, checked, and no
    // swinger count. Its zone type is neither shown nor changed.
    const SeriesZoneTypePageState s =
        BuildSeriesZoneTypePage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_title->setText(s.title);
    m_zoneGroup->setTitle(QString());
    m_swingerLabel->setText(s.swingerCaption);
    // An invalid state or a running update leaves the buttons as they were; the title and swinger
    // caption are already set.
    if (!s.valid || ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_zoneGroup->setEnabled(true);
    m_zoneGroup->setPalette(palette());
    // All four zone buttons are hidden and disabled, so input 1's stored ZoneType is neither shown
    // nor reachable by a click on typezoneclick.
    for (QRadioButton* b : m_zones) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    m_armDisarm->setVisible(true);
    m_armDisarm->setEnabled(true);
    m_armDisarm->setChecked(true);
    m_swingerLabel->setVisible(false);
    m_swinger->setVisible(false);
    m_swingerUpDown->setVisible(false);
    // The hidden spin still gets the stored count, clamped to the 1..255 range SwingerChanged
    // writes.
    m_swingerUpDown->setValue(std::clamp(s.swinger, 1, 255));
}

void Series503DopParamPage::zoneClicked(int button)
{
    // Refilled after the click because a choice for input 2 can also rewrite the zone types of
    // inputs 3 and 4 and the entry time.
    m_503.typezoneclick(button);
    refill();
}

// ---- Signal, Time ----

Series503SignalPage::Series503SignalPage(const PageEnvironment& env, QWidget* parent) : SeriesSignalPage(env, parent)
{
}

SignalPageState Series503SignalPage::buildSignalState(const PageContext& ctx)
{
    SignalPageState s = SeriesSignalPage::buildSignalState(ctx);
    // Starts from the series state and only locks the panel, for input 1 while the record is in
    // control-panel mode.
    s.panelEnabled = !fw503::InputPanelsLocked(ctx.project().Info, ctx.node.index1);
    return s;
}

Series503TimePage::Series503TimePage(const PageEnvironment& env, QWidget* parent) : SeriesTimePage(env, parent) {}

TimePageState Series503TimePage::buildTimeState(const PageContext& ctx)
{
    TimePageState s = SeriesTimePage::buildTimeState(ctx);
    // Same lock as the signal page, so both pages agree for input 1.
    s.panelEnabled = !fw503::InputPanelsLocked(ctx.project().Info, ctx.node.index1);
    return s;
}

// ---- InReport ----

Series503InReportPage::Series503InReportPage(const PageEnvironment& env, QWidget* parent)
    : SeriesInReportPage(env, parent), m_503(*env.project, *env.texts, bookOf(env))
{
    m_503.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // an empty hint list at the bottom in place of the arming confirmation
    auto* hints = new TExtensionList(this);
    // An empty TExtensionList named ExtensionList15, appended at the bottom when the page's layout
    // is a box layout.
    hints->setObjectName(QStringLiteral("ExtensionList15"));
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(hints);
}

void Series503InReportPage::reportBoxClicked(ReportBox box, bool checked)
{
    // The 5.03 handler keeps the phone references when a box is unchecked; the series
    // ReportBoxClick clears them.
    m_503.ReportCButtonClick(box, checked);
}

// ---- SMS_Text ----

Series503SmsTextPage::Series503SmsTextPage(const PageEnvironment& env, QWidget* parent)
    : SeriesSmsTextPage(env, parent), m_503(*env.project, *env.texts, bookOf(env))
{
    m_503.setHooks(SeriesPageHooks(env, [this] { refill(); }));
}

QStringList Series503SmsTextPage::smsTextChanged(bool restore, const QStringList& lines)
{
    // The 5.03 handler accepts any character the code page stores; the lines it returns replace
    // the memo's text.
    return m_503.MemoChange(restore, lines);
}

// ---- Test_Object ----

Series503TestObjectPage::Series503TestObjectPage(const PageEnvironment& env, QWidget* parent)
    : TestObjectPage(env, parent)
{
    // code, zone and partition are fixed: their panel is disabled
    for (const char* name : {"TOCodeLabel", "TOZoneLabel", "TOPartionLabel", "ECTOCode1", "ECTOCode2", "ECTOCode3",
                             "ECTOZone1", "ECTOZone2", "ECTOZone3", "ECTOPartion1", "ECTOPartion2"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(false);
    // The hint list goes below the test-object edits when the page's layout is a box layout.
    m_hints = new TExtensionList(this);
    m_hints->setObjectName(QStringLiteral("ExtensionList29"));
    m_hints->setLines(Series503TestObjectHints());
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(m_hints);
}

// ---- registration ----

void RegisterSeries503Pages(PageRegistry& r)
{
    // Called before the addPage calls below, so the 5.03 pages registered under the same names
    // take the place of the series ones.
    RegisterSeriesPages(r);
    r.addPage<Series503WorkModePage>(QStringLiteral("CPanel_Mode"));
    r.addPage<Series503DopParamPage>(QStringLiteral("DopParam234"));
    r.addPage<Series503SignalPage>(QStringLiteral("Signal"));
    r.addPage<Series503TimePage>(QStringLiteral("Time"));
    r.addPage<Series503InReportPage>(QStringLiteral("InReport"));
    r.addPage<Series503SmsTextPage>(QStringLiteral("SMS_Text"));
    r.addPage<Series503TestObjectPage>(QStringLiteral("Test_Object"));
    // The TestObject node is filled through the base page's showTestObjectPage.
    r.addFiller<TestObjectPage>(NodeKind::TestObject, &TestObjectPage::showTestObjectPage);
}

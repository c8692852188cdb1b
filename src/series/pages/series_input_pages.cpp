/*
 * Binds the series pages of the input and working-mode nodes to SeriesInputEditors. Each page
 * builds what it shows from a Build function over the project, the texts, the edition and the
 * node's index1, and passes each user change to the handler of the same name. Each editing page
 * holds its own SeriesInputEditors, whose tree hooks come from SeriesPageHooks and fall back to
 * refilling the page when there is no tree. Fill methods set the captions first and then the
 * values under an UpdatingGuard, so the widget signals a fill raises reach handlers that return at
 * once. RegisterSeriesInputPages ties each page to its page name and each node kind to the base
 * page's filler.
 */
#include "series/pages/series_input_pages.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "series/pages/series_input_states.h"
#include "pages/phone_page.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

// Returns the phone book behind the environment's phone-book controller, or nullptr when there is
// no controller; nullptr is also the editors' default book.
PhoneBook* bookOf(const PageEnvironment& env)
{
    return env.phoneBook ? &env.phoneBook->book() : nullptr;
}

// Builds the hooks a page gives its SeriesInputEditors. Each lambda forwards to the navigation
// tree and does nothing when the environment has no tree. repaintClipGrid stays empty here; only
// the CLIP_Set page fills it.
SeriesInputHooks SeriesPageHooks(const PageEnvironment& env, std::function<void()> refill)
{
    SeriesInputHooks h;
    // The lambdas keep the environment's address, not a copy, so each call reads the tree as it is
    // at that moment; the environment must outlive the editors that hold these hooks.
    const PageEnvironment* e = &env;
    h.updateInputNodes = [e](int n, quint8 kinds) {
        if (e->tree)
            e->tree->UpdateInputNodes(n, kinds);
    };
    h.findTreeNodeAndEnable = [e](int index1, int kind, bool flag) {
        if (e->tree)
            e->tree->FindTreeNodeAndEnable(index1, NodeKind(kind), flag);
    };
    h.updateArmingNodes = [e](bool armingByInput1) {
        if (e->tree)
            e->tree->UpdateArmingNodes(armingByInput1);
    };
    h.expandTreeForMode = [e](bool controlPanelMode) {
        if (e->tree)
            e->tree->ExpandTreeForMode(controlPanelMode);
    };
    h.updateModeNodes = [e](bool on) {
        if (e->tree)
            e->tree->UpdateModeNodes(on);
    };
    h.setNodeDisabledByIndex = [e](int output, int type) {
        if (e->tree)
            e->tree->SetNodeDisabledByIndex(output, type);
    };
    h.repaintTree = [e] {
        if (e->tree)
            e->tree->RepaintTree();
    };
    h.setInputPopup = [e](bool on) {
        if (e->tree)
            e->tree->setPopupForInput(on);
    };
    // Without a tree the selected node's page cannot be shown, so the page's own refill redraws
    // it; with an empty refill the call does nothing.
    h.showSelectedNodePage = [e, refill = std::move(refill)] {
        if (e->tree)
            e->tree->ShowSelectedNodePage();
        else if (refill)
            refill();
    };
    return h;
}

// ---- Input (summary) ----

SeriesInputSummaryPage::SeriesInputSummaryPage(const PageEnvironment& env, QWidget* parent)
    : InputSummaryPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    // refill is the fallback that showSelectedNodePage uses when the environment has no tree.
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
}

void SeriesInputSummaryPage::inputCheckClicked(bool checked)
{
    m_series.InputCheckClick(checked);
}

void SeriesInputSummaryPage::setOutClicked(bool checked)
{
    m_series.SetOutCBoxClick(checked);
    // In the own mode SetOutCBox can hand output 2 to the input, which changes what the page
    // shows, so the page is refilled at once.
    refill();
}

// ---- Signal, Time ----

SeriesSignalPage::SeriesSignalPage(const PageEnvironment& env, QWidget* parent) : SignalPage(env, parent) {}

SignalPageState SeriesSignalPage::buildSignalState(const PageContext& ctx)
{
    // The shared signal page draws whatever state this returns, built for the input of the shown
    // node (index1).
    return BuildSeriesSignalPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

SeriesTimePage::SeriesTimePage(const PageEnvironment& env, QWidget* parent) : TimePage(env, parent) {}

TimePageState SeriesTimePage::buildTimeState(const PageContext& ctx)
{
    return BuildSeriesTimePage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
}

// ---- InReport ----

SeriesInReportPage::SeriesInReportPage(const PageEnvironment& env, QWidget* parent)
    : InReportPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // The way and priority labels are shown once here; fillInReport only changes their text.
    m_wayLabel->show();
    m_priorityLabel->show();
}

void SeriesInReportPage::fillInReport(const PageContext& ctx)
{
    const SeriesInReportPageState s =
        BuildSeriesInReportPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_title->setText(s.report.title);
    m_andOrLabel->setText(s.conditionCaption);
    m_wayLabel->setText(s.wayCaption);
    m_priorityLabel->setText(s.priorityCaption);
    m_or->setText(s.orCaption);
    m_and->setText(s.andCaption);
    m_confirm->setText(s.confirmCaption);
    m_confirm->setVisible(s.confirmVisible);
    // An invalid report state gets only the captions; the report boxes and the confirm box keep
    // what they showed.
    if (!s.report.valid)
        return;
    // While the guard holds UpdatingFlag, the signals raised by setChecked reach handlers that
    // return at once, so filling the page writes nothing back and leaves ModifiedFlag alone.
    UpdatingGuard guard(ctx.project());
    m_confirm->setChecked(s.confirmChecked);
    m_confirm->setEnabled(s.confirmEnabled);
    showReportState(s.report);
}

void SeriesInReportPage::reportBoxClicked(ReportBox box, bool checked)
{
    m_series.ReportBoxClick(box, checked);
}

void SeriesInReportPage::reportModeClicked(bool orMode)
{
    m_series.ReportModeClick(orMode);
}

void SeriesInReportPage::priorityClicked(int row, int priority)
{
    m_series.PriorityBoxClick(row, priority);
}

void SeriesInReportPage::confirmClicked(bool checked)
{
    m_series.CbconfClick(checked);
}

// ---- SMS_Text ----

SeriesSmsTextPage::SeriesSmsTextPage(const PageEnvironment& env, QWidget* parent)
    : SmsTextPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // every phone box has its caption and leads to the phone book while no phone is listed
    for (QLabel* l : m_morePhoneCaptions)
        l->show();
    // Only the second and third phone combos send their events through this page's event filter.
    m_combos[1]->installEventFilter(this);
    m_combos[2]->installEventFilter(this);
}

void SeriesSmsTextPage::fillSmsText(const PageContext& ctx)
{
    const SeriesSmsTextPageState s =
        BuildSeriesSmsTextPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_block->setText(s.blockCaption);
    showSmsState(s.page);
    // State captions 1 and 2 go to the second and third phone boxes; the first box's caption is
    // not set here.
    m_morePhoneCaptions[0]->setText(s.phoneCaptions[1]);
    m_morePhoneCaptions[1]->setText(s.phoneCaptions[2]);
    // Only a valid SMS state turns off the window's clipboard actions; an invalid one leaves them
    // as they were.
    if (s.page.valid)
        ctx.env.DisableClipboardActions();
}

QStringList SeriesSmsTextPage::smsTextChanged(bool restore, const QStringList& lines)
{
    return m_series.SmsTextChanged(restore, lines);
}

void SeriesSmsTextPage::blockClicked(bool checked)
{
    m_series.SMSCBoxClick(checked);
}

void SeriesSmsTextPage::smsComboChanged(int slot, int item)
{
    // The handler reads item against m_choices, the phone list the page currently holds.
    m_series.SmsComboChanged(slot, m_choices, item);
}

// ---- ALARM_Set, CLIP_Set, DATA_Set ----

SeriesAlarmSetPage::SeriesAlarmSetPage(const PageEnvironment& env, QWidget* parent)
    : AlarmSetPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    for (QLabel* l : m_morePhoneCaptions)
        l->show();
    m_combos[1]->installEventFilter(this);
    m_combos[2]->installEventFilter(this);
}

AlarmSetPageState SeriesAlarmSetPage::buildAlarmState(const PageContext& ctx)
{
    const SeriesAlarmSetPageState s =
        BuildSeriesAlarmSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_modeLabel->setText(s.conditionCaption);
    m_or->setText(s.orCaption);
    m_and->setText(s.andCaption);
    m_morePhoneCaptions[0]->setText(s.phoneCaptions[1]);
    m_morePhoneCaptions[1]->setText(s.phoneCaptions[2]);
    // Only the condition and extra-phone captions are set here; the returned state carries
    // everything else the base page shows.
    return s.page;
}

bool SeriesAlarmSetPage::alarmComboChanged(int slot, int item)
{
    return m_series.AlarmComboChanged(slot, m_choices, item);
}

void SeriesAlarmSetPage::alarmModeClicked(bool orMode)
{
    m_series.AlarmModeClick(orMode);
}

SeriesClipSetPage::SeriesClipSetPage(const PageEnvironment& env, QWidget* parent)
    : ClipSetPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    SeriesInputHooks h = SeriesPageHooks(env, [this] { refill(); });
    // A clip change repaints the phone book's grids; with no phone-book controller nothing
    // happens.
    h.repaintClipGrid = [this] {
        if (m_env.phoneBook)
            m_env.phoneBook->repaintGrids();
    };
    m_series.setHooks(h);
}

ClipSetPageState SeriesClipSetPage::buildClipState(const PageContext& ctx)
{
    ClipSetPageState s = BuildClipSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    // Reuses the generic clip state, replacing its title with the series title.
    s.title = SeriesClipPageTitle(ctx.texts(), ctx.edition(), ctx.node.index1);
    // Clip2 shows as checked only on a node that IsSeriesReportPage accepts and whose input has
    // Clip2On; on any other node it shows unchecked, whatever the record holds.
    s.clip2Checked = IsSeriesReportPage(ctx.node.index1) && ctx.project().Info.input(ctx.node.index1).Clip.Clip2On;
    return s;
}

void SeriesClipSetPage::clip2Clicked(bool checked)
{
    m_series.Clip2Click(checked);
}

SeriesDataSetPage::SeriesDataSetPage(const PageEnvironment& env, QWidget* parent)
    : DataSetPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    m_combos[1]->installEventFilter(this);
    m_combos[2]->installEventFilter(this);
    // the object-number cells take the edition's object characters
    const QByteArray& objects = env.project->edition().objectCharacters;
    // With no object characters in the edition, the four contact-id cells keep the characters they
    // already accept.
    if (!objects.isEmpty())
        for (std::size_t i = 0; i < 4; ++i)
            m_contactId[i]->SetCharString(QString::fromLatin1(objects));
}

DataSetPageState SeriesDataSetPage::buildDataState(const PageContext& ctx)
{
    const SeriesDataSetPageState s =
        BuildSeriesDataSetPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_modeLabel->setText(s.conditionCaption);
    m_or->setText(s.orCaption);
    m_and->setText(s.andCaption);
    // Only the block box's enabled state comes from the series state; its other values come with
    // s.page.
    m_block->setEnabled(s.blockEnabled);
    return s.page;
}

void SeriesDataSetPage::dataComboChanged(int slot, int item)
{
    m_series.DataComboChanged(slot, m_choices, item);
}

int SeriesDataSetPage::contactIdChanged(int index, const QString& text)
{
    return m_series.ContactIdChanged(index, text);
}

void SeriesDataSetPage::dataBlockClicked(bool checked)
{
    m_series.InpDATACBoxClick(checked);
}

// ---- DopParam234 ----

SeriesDopParamPage::SeriesDopParamPage(const PageEnvironment& env, QWidget* parent)
    : DopParamPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // The four zone-type buttons get fixed object names in button order 0..3, the order
    // ZoneTypeClick counts them in.
    static const char* const kNames[4] = {"RBtypez1", "RBtypez2", "RBtypez3", "RBtypez4"};
    for (std::size_t i = 0; i < 4; ++i)
        m_zones[i]->setObjectName(QString::fromLatin1(kNames[i]));
}

void SeriesDopParamPage::fillDopParam(const PageContext& ctx)
{
    const SeriesZoneTypePageState s =
        BuildSeriesZoneTypePage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_title->setText(s.title);
    m_zoneGroup->setTitle(QString());
    m_swingerLabel->setText(s.swingerCaption);
    for (std::size_t i = 0; i < 4; ++i) {
        m_zones[i]->setVisible(true);
        m_zones[i]->setText(s.captions[i]);
    }
    // The fill also stops after the captions while a handler holds UpdatingFlag, so it never
    // overwrites values the handler is still changing.
    if (!s.valid || ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_zoneGroup->setEnabled(true);
    m_zoneGroup->setPalette(palette());
    m_swingerLabel->setVisible(true);
    m_swinger->setVisible(true);
    m_swingerUpDown->setVisible(true);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the four states are set. When s.checked matches no button, for example -1, all four
    // end up unchecked.
    m_zoneButtons->setExclusive(false);
    for (std::size_t i = 0; i < 4; ++i) {
        m_zones[i]->setEnabled(s.enabled[i]);
        m_zones[i]->setChecked(int(i) == s.checked);
    }
    m_zoneButtons->setExclusive(true);
    // The swinger count is shown within 1..255: a stored 0 shows as 1 and 300 as 255, and the
    // record itself is not changed here.
    m_swingerUpDown->setValue(std::clamp(s.swinger, 1, 255));
    m_swinger->SetNumber(std::clamp(s.swinger, 1, 255));
}

void SeriesDopParamPage::zoneClicked(int button)
{
    m_series.ZoneTypeClick(button);
    // The page is refilled after the zone type is stored, so the buttons show a state built from
    // the new record.
    refill();
}

void SeriesDopParamPage::swingerChanged(int count)
{
    m_series.SwingerChanged(count);
}

// ---- CPanel_Mode ----

SeriesWorkModePage::SeriesWorkModePage(const PageEnvironment& env, QWidget* parent)
    : CPanelModePage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    // Without a tree the page refills itself with an empty node, which is enough because
    // BuildWorkModePage takes no node index.
    m_series.setHooks(SeriesPageHooks(env, [this] { fillCPanelMode(PageContext{m_env, TreeNodeData{}}); }));
    showSirenAsLabel();
    m_armingGroup->show();
    m_objectPanel->show();
    // Entry time starts at 0 tens, matching EntryTimeChanged's range of 0..16; the exit time's
    // limits are not changed here.
    m_inTime->setMinNumber(0);
    m_inUpDown->setRange(0, 16);
    for (QLineEdit* e : m_objectDigits)
        e->installEventFilter(this);
}

// Filters key presses in the four object-digit edits; events for any other object go straight to
// the base page's filter.
bool SeriesWorkModePage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress
        && std::find(m_objectDigits.begin(), m_objectDigits.end(), edit) != m_objectDigits.end()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are checked, so backspace, arrows and other control keys
        // always pass.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // A character outside the edition's ecid characters is swallowed: returning true keeps
            // it out of the edit.
            if (!SeriesInputEditors::ObjectDigitKeyAllowed(text.at(0), m_env.project->edition().ecidCharacters))
                return true;
            // Clearing the edit before the key reaches it makes the typed character replace the
            // one shown rather than add to it; typing "3" and then "7" leaves "7".
            edit->clear(); // a digit replaces the one shown
        }
    }
    return CPanelModePage::eventFilter(watched, event);
}

void SeriesWorkModePage::fillCPanelMode(const PageContext& ctx)
{
    const WorkModePageState s = BuildWorkModePage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_title->setText(s.title);
    m_ownMode->setText(s.ownCaption);
    m_panelMode->setText(s.panelCaption);
    m_group->setTitle(s.groupCaption);
    m_timeIn->setText(s.entryCaption);
    m_timeOut->setText(s.exitCaption);
    m_ti10->setText(s.tenSeconds);
    m_to10->setText(s.tenSeconds);
    m_sirenLabel->setText(s.sirenCaption);
    m_labelMin->setText(s.minutesCaption);
    m_labelSec->setText(s.secondsCaption);
    m_armingGroup->setTitle(s.armingCaption);
    m_armByInput1->setText(s.armingInput1);
    m_armByKey->setText(s.armingKey);
    m_objectLabel->setText(ctx.texts().t("REP_CIDVAL1"));
    // The captions are always set; the values are only filled when no handler holds UpdatingFlag.
    if (ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_ownMode->setChecked(!s.panelMode);
    m_panelMode->setChecked(s.panelMode);
    // The entry, exit and siren group is visible only in control-panel mode.
    m_group->setVisible(s.panelMode);
    m_inUpDown->setPosition(s.entryTime);
    m_inTime->SetNumber(s.entryTime);
    m_inUpDown->setEnabled(s.entryTimeEnabled);
    m_outUpDown->setPosition(s.exitTime);
    m_outTime->SetNumber(s.exitTime);
    m_sirenPanel->setEnabled(true);
    setSirenColours(s.toneWarningLive);
    m_minUpDown->setPosition(s.minutes);
    m_minutes->SetNumber(s.minutes);
    m_secUpDown->setPosition(s.seconds);
    m_seconds->SetNumber(s.seconds);
    for (std::size_t k = 0; k < 4; ++k)
        m_objectDigits[k]->setText(s.objectDigits[k]);
    m_armByKey->setChecked(s.armingByKey);
    m_armByInput1->setChecked(!s.armingByKey);
}

void SeriesWorkModePage::modeClicked(bool controlPanel)
{
    if (controlPanel)
        m_series.ControlPanelModeClick();
    else
        m_series.OwnModeClick();
    // After a mode change the page is refilled as the WorkMode node with indexes 0, so the group
    // and the arming controls follow the new mode.
    fillCPanelMode(PageContext{m_env, TreeNodeData{NodeKind::WorkMode, 0, 0}});
}

void SeriesWorkModePage::entryTimeChanged(int tens)
{
    m_series.EntryTimeChanged(tens);
}

void SeriesWorkModePage::exitTimeChanged(int tens)
{
    m_series.ExitTimeChanged(tens);
}

SirenTime SeriesWorkModePage::minutesChanged(int minutes)
{
    const int seconds = m_series.MinutesChanged(minutes);
    // The handler may change the seconds so the warning never totals 0 s; the page then shows the
    // returned seconds and the minutes as stored in the project.
    return SirenTime{project().Info.SirenMinutes, seconds};
}

SirenTime SeriesWorkModePage::secondsChanged(int seconds)
{
    // The seconds come from the handler and the minutes from the project as stored.
    return SirenTime{project().Info.SirenMinutes, m_series.SecondsChanged(seconds)};
}

void SeriesWorkModePage::armingMethodClicked(bool byKey)
{
    m_series.ArmingMethodClick(byKey);
}

int SeriesWorkModePage::objectDigitChanged(int digit, const QString& text)
{
    // Returns the edit that takes the focus next, or 0 when the handler stored nothing.
    return m_series.ObjectDigitChanged(digit, text);
}

// ---- registration ----

void RegisterSeriesInputPages(PageRegistry& r)
{
    // Each page is registered by name together with a filler for its node kind; the fillers are
    // members of the base page classes.
    r.addPage<SeriesInputSummaryPage>(QStringLiteral("Input"));
    r.addFiller<InputSummaryPage>(NodeKind::Input, &InputSummaryPage::showInputSummary);
    r.addPage<SeriesSignalPage>(QStringLiteral("Signal"));
    r.addFiller<SignalPage>(NodeKind::InputSignal, &SignalPage::showSignalPage);
    r.addPage<SeriesTimePage>(QStringLiteral("Time"));
    r.addFiller<TimePage>(NodeKind::InputTime, &TimePage::showTimePage);
    r.addPage<SeriesInReportPage>(QStringLiteral("InReport"));
    r.addFiller<InReportPage>(NodeKind::InputReport, &InReportPage::showInReportPage);
    r.addPage<SeriesSmsTextPage>(QStringLiteral("SMS_Text"));
    r.addFiller<SmsTextPage>(NodeKind::InputSms, &SmsTextPage::showSMSTextPage);
    r.addPage<SeriesAlarmSetPage>(QStringLiteral("ALARM_Set"));
    r.addFiller<AlarmSetPage>(NodeKind::InputAlarm, &AlarmSetPage::showALARMSetPage);
    r.addPage<SeriesClipSetPage>(QStringLiteral("CLIP_Set"));
    r.addFiller<ClipSetPage>(NodeKind::InputClip, &ClipSetPage::showClipPageHeader);
    r.addPage<SeriesDataSetPage>(QStringLiteral("DATA_Set"));
    r.addFiller<DataSetPage>(NodeKind::InputData, &DataSetPage::showDATASetPage);
    r.addPage<SeriesWorkModePage>(QStringLiteral("CPanel_Mode"));
    r.addFiller<CPanelModePage>(NodeKind::WorkMode, &CPanelModePage::showCPanelModePage);
    r.addPage<SeriesDopParamPage>(QStringLiteral("DopParam234"));
    r.addFiller<DopParamPage>(NodeKind::InputDopParam, &DopParamPage::showDopParamPage);
    // the phone book page and its grid are shared; the edition gives the
    // book's size, re-link ranges and the order of the "Use" strip
    RegisterPhonePage(r);
}

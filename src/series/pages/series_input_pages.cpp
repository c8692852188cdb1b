#include "series/pages/series_input_pages.h"

#include "components/edit_let_num.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "series/pages/series_input_states.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {

PhoneBook* bookOf(const PageEnvironment& env)
{
    return env.phoneBook ? &env.phoneBook->book() : nullptr;
}

} // namespace

SeriesInputHooks SeriesPageHooks(const PageEnvironment& env, std::function<void()> refill)
{
    SeriesInputHooks h;
    const PageEnvironment* e = &env;
    h.updateInputNodes = [e](int n, quint8 kinds) {
        if (e->tree)
            e->tree->UpdateInputNodes(n, kinds);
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
    h.showSelectedNodePage = [e, refill = std::move(refill)] {
        if (e->tree)
            e->tree->ShowSelectedNodePage();
        else if (refill)
            refill();
    };
    return h;
}

// ---- Signal, Time ----

SeriesSignalPage::SeriesSignalPage(const PageEnvironment& env, QWidget* parent) : SignalPage(env, parent) {}

SignalPageState SeriesSignalPage::buildSignalState(const PageContext& ctx)
{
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
    if (!s.report.valid)
        return;
    UpdatingGuard guard(ctx.project());
    m_confirm->setChecked(s.confirmChecked);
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
}

void SeriesSmsTextPage::fillSmsText(const PageContext& ctx)
{
    const SeriesSmsTextPageState s =
        BuildSeriesSmsTextPage(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index1);
    m_block->setText(s.blockCaption);
    showSmsState(s.page);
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
    m_series.SmsComboChanged(slot, m_choices, item);
}

// ---- DopParam234 ----

SeriesDopParamPage::SeriesDopParamPage(const PageEnvironment& env, QWidget* parent)
    : DopParamPage(env, parent), m_series(*env.project, *env.texts, bookOf(env))
{
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));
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
    if (!s.valid || ctx.project().UpdatingFlag)
        return;
    UpdatingGuard guard(ctx.project());
    m_zoneGroup->setEnabled(true);
    m_zoneGroup->setPalette(palette());
    m_swingerLabel->setVisible(true);
    m_swinger->setVisible(true);
    m_swingerUpDown->setVisible(true);
    m_zoneButtons->setExclusive(false);
    for (std::size_t i = 0; i < 4; ++i) {
        m_zones[i]->setEnabled(s.enabled[i]);
        m_zones[i]->setChecked(int(i) == s.checked);
    }
    m_zoneButtons->setExclusive(true);
    m_swingerUpDown->setValue(std::clamp(s.swinger, 1, 255));
    m_swinger->SetNumber(std::clamp(s.swinger, 1, 255));
}

void SeriesDopParamPage::zoneClicked(int button)
{
    m_series.ZoneTypeClick(button);
    refill();
}

void SeriesDopParamPage::swingerChanged(int count)
{
    m_series.SwingerChanged(count);
}

// ---- registration ----

void RegisterSeriesInputPages(PageRegistry& r)
{
    r.addPage<SeriesSignalPage>(QStringLiteral("Signal"));
    r.addFiller<SignalPage>(NodeKind::InputSignal, &SignalPage::showSignalPage);
    r.addPage<SeriesTimePage>(QStringLiteral("Time"));
    r.addFiller<TimePage>(NodeKind::InputTime, &TimePage::showTimePage);
    r.addPage<SeriesInReportPage>(QStringLiteral("InReport"));
    r.addFiller<InReportPage>(NodeKind::InputReport, &InReportPage::showInReportPage);
    r.addPage<SeriesSmsTextPage>(QStringLiteral("SMS_Text"));
    r.addFiller<SmsTextPage>(NodeKind::InputSms, &SmsTextPage::showSMSTextPage);
    r.addPage<SeriesDopParamPage>(QStringLiteral("DopParam234"));
    r.addFiller<DopParamPage>(NodeKind::InputDopParam, &DopParamPage::showDopParamPage);
}

#pragma once
// The input pages of the series editions: the shared input pages with the
// series page states and handlers (arming record, delivery confirmation,
// report-kind rule, zone-type buttons). Registered under the shared page
// names, so the series tree layout's kind table finds them.

#include "series/pages/series_input_editors.h"
#include "pages/device_page_widgets.h"
#include "pages/input_page_widgets.h"

class QRadioButton;

// Registers the series Input, Signal, Time, InReport, SMS_Text, ALARM_Set,
// CLIP_Set, DATA_Set, DopParam234, CPanel_Mode and Phone pages and the
// fillers of their node kinds (replacing the shared registrations).
void RegisterSeriesInputPages(PageRegistry& registry);

// The editors of a series page wired to the environment's tree.
// The phone book the page environment holds, if any.
PhoneBook* bookOf(const PageEnvironment& env);

SeriesInputHooks SeriesPageHooks(const PageEnvironment& env, std::function<void()> refill);

// The input summary with the series boxes: the input switch and the siren
// mark or input-used-as-output box (which also sets output 2's mode).
class SeriesInputSummaryPage : public InputSummaryPage {
    Q_OBJECT
public:
    explicit SeriesInputSummaryPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void inputCheckClicked(bool checked) override;
    void setOutClicked(bool checked) override;

private:
    SeriesInputEditors m_series;
};

class SeriesSignalPage : public SignalPage {
    Q_OBJECT
public:
    explicit SeriesSignalPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    SignalPageState buildSignalState(const PageContext& ctx) override;
};

class SeriesTimePage : public TimePage {
    Q_OBJECT
public:
    explicit SeriesTimePage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    TimePageState buildTimeState(const PageContext& ctx) override;
};

class SeriesInReportPage : public InReportPage {
    Q_OBJECT
public:
    explicit SeriesInReportPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillInReport(const PageContext& ctx) override;
    void reportBoxClicked(ReportBox box, bool checked) override;
    void reportModeClicked(bool orMode) override;
    void priorityClicked(int row, int priority) override;
    void confirmClicked(bool checked) override;

private:
    SeriesInputEditors m_series;
};

class SeriesSmsTextPage : public SmsTextPage {
    Q_OBJECT
public:
    explicit SeriesSmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillSmsText(const PageContext& ctx) override;
    QStringList smsTextChanged(bool restore, const QStringList& lines) override;
    void blockClicked(bool checked) override;
    void smsComboChanged(int slot, int item) override;

private:
    SeriesInputEditors m_series;
};

class SeriesAlarmSetPage : public AlarmSetPage {
    Q_OBJECT
public:
    explicit SeriesAlarmSetPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    AlarmSetPageState buildAlarmState(const PageContext& ctx) override;
    bool alarmComboChanged(int slot, int item) override;
    void alarmModeClicked(bool orMode) override;

private:
    SeriesInputEditors m_series;
};

class SeriesClipSetPage : public ClipSetPage {
    Q_OBJECT
public:
    explicit SeriesClipSetPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    ClipSetPageState buildClipState(const PageContext& ctx) override;
    void clip2Clicked(bool checked) override;

private:
    SeriesInputEditors m_series;
};

class SeriesDataSetPage : public DataSetPage {
    Q_OBJECT
public:
    explicit SeriesDataSetPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    DataSetPageState buildDataState(const PageContext& ctx) override;
    void dataComboChanged(int slot, int item) override;
    int contactIdChanged(int index, const QString& text) override;
    void dataBlockClicked(bool checked) override;

private:
    SeriesInputEditors m_series;
};

class SeriesDopParamPage : public DopParamPage {
    Q_OBJECT
public:
    explicit SeriesDopParamPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillDopParam(const PageContext& ctx) override;
    void zoneClicked(int button) override;
    void swingerChanged(int count) override;

private:
    SeriesInputEditors m_series;
};

// The working-mode page: no siren group and no tone-warning box (the flag
// only colours the fields), the siren label, the arming method and the
// object number; the entry time 0..16, shown 0 while input 2 is walk-through.
class SeriesWorkModePage : public CPanelModePage {
    Q_OBJECT
public:
    explicit SeriesWorkModePage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fillCPanelMode(const PageContext& ctx) override;
    void modeClicked(bool controlPanel) override;
    void entryTimeChanged(int tens) override;
    void exitTimeChanged(int tens) override;
    SirenTime minutesChanged(int minutes) override;
    SirenTime secondsChanged(int seconds) override;
    void armingMethodClicked(bool byKey) override;
    int objectDigitChanged(int digit, const QString& text) override;

private:
    SeriesInputEditors m_series;
};

#pragma once
// The pages of the 5.03 configurator that differ from the series pages: the
// working mode with the siren group, the zone types with input 1 kept for
// arming and disarming, the signal and time pages locked for input 1 in
// control-panel mode, the report channels that keep their phones, the SMS
// memos of any character and the test-object page with its hint lines.
// RegisterSeries503Pages registers the series pages first and these after
// them, so that they replace the series pages of the same name.

#include "series/pages/series503_editors.h"
#include "series/pages/series_input_pages.h"
#include "pages/periodic_page_widgets.h"

class PageRegistry;
class QRadioButton;
class TExtensionList;

void RegisterSeries503Pages(PageRegistry& registry);

// The three hint lines under the test object's edits.
QStringList Series503TestObjectHints();

class Series503WorkModePage : public CPanelModePage {
    Q_OBJECT
public:
    explicit Series503WorkModePage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillCPanelMode(const PageContext& ctx) override;
    void modeClicked(bool controlPanel) override;
    void entryTimeChanged(int tens) override;
    void exitTimeChanged(int tens) override;
    SirenTime minutesChanged(int minutes) override;
    SirenTime secondsChanged(int seconds) override;

private:
    fw503::Series503Editors m_503;
};

class Series503DopParamPage : public SeriesDopParamPage {
    Q_OBJECT
public:
    explicit Series503DopParamPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillDopParam(const PageContext& ctx) override;
    void zoneClicked(int button) override;

private:
    QRadioButton* m_armDisarm; // RBtypez0
    fw503::Series503Editors m_503;
};

class Series503SignalPage : public SeriesSignalPage {
    Q_OBJECT
public:
    explicit Series503SignalPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    SignalPageState buildSignalState(const PageContext& ctx) override;
};

class Series503TimePage : public SeriesTimePage {
    Q_OBJECT
public:
    explicit Series503TimePage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    TimePageState buildTimeState(const PageContext& ctx) override;
};

class Series503InReportPage : public SeriesInReportPage {
    Q_OBJECT
public:
    explicit Series503InReportPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void reportBoxClicked(ReportBox box, bool checked) override;

private:
    fw503::Series503Editors m_503;
};

class Series503SmsTextPage : public SeriesSmsTextPage {
    Q_OBJECT
public:
    explicit Series503SmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    QStringList smsTextChanged(bool restore, const QStringList& lines) override;

private:
    fw503::Series503Editors m_503;
};

class Series503TestObjectPage : public TestObjectPage {
    Q_OBJECT
public:
    explicit Series503TestObjectPage(const PageEnvironment& env, QWidget* parent = nullptr);

private:
    TExtensionList* m_hints; // ExtensionList29
};

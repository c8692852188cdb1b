#pragma once
// Pages only the series programs have, or have in their own form: the
// state-request page ("zapros", fixed SMS texts and the work code), the audio
// settings page ("audioset": receive gain, dial attempts, DATA protocol,
// zones-not-ready sound, Cyrillic SMS texts), the SIM PIN page ("Pin") and
// the CROW adapter page ("CROW Adapter") with its DATA and SMS channels.
// The editions' differences come from Edition::seriesPages.

#include "core/phone_choices.h"
#include "series/pages/series_input_editors.h"
#include "series/pages/series_only_states.h"
#include "pages/device_page_widgets.h"

#include <QWidget>

#include <array>

class DeviceUpDown;
class PageRegistry;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TEditLetCh;
class TEditLetNum;
class TExtensionList;
struct PageContext;
struct PageEnvironment;

// "zapros": nothing on it is stored in the record.
class SeriesRequestPage : public QWidget {
    Q_OBJECT
public:
    explicit SeriesRequestPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showRequestPage(const PageContext& ctx);

    // The example answer: state, inputs that fired while armed, inputs now.
    static QStringList ExampleAnswer();

private:
    QPlainTextEdit* m_requestText;  // Memo14: the work code
    QPlainTextEdit* m_clearText;    // Memo15
    QPlainTextEdit* m_answerText;   // Memo16
};

// "audioset". Every value a user changes is kept within its range (gain
// 0..4, dial attempts 1..10) and sets the modified flag; RxPGA and the
// timeout have no control and keep their values.
class SeriesAudioPage : public QWidget {
    Q_OBJECT
public:
    explicit SeriesAudioPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showAudioPage(const PageContext& ctx);

    static constexpr int kMinGain = 0;
    static constexpr int kMaxGain = 4;
    static constexpr int kMinAttempts = 1;
    static constexpr int kMaxAttempts = 10;

    // The record field the gain controls edit (the first audio parameter,
    // or the second where the edition says so).
    quint8 TProjectInfo::*gainField() const;

private:
    void gainChanged(int value);
    void attemptsChanged(int value);
    void storeFlag(quint8 TProjectInfo::*field, bool on);
    void refill();

    const PageEnvironment& m_env;
    SeriesInputEditors m_series;
    TEditLetNum* m_gain;
    DeviceUpDown* m_gainUpDown;
    TEditLetNum* m_attempts;
    DeviceUpDown* m_attemptsUpDown;
    QCheckBox* m_v110;
    QCheckBox* m_notReady;
    QCheckBox* m_cyrillic;
};

// "Pin": the record's SIM PIN, or the edition's fixed PIN shown read-only.
class SeriesPinPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit SeriesPinPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPinPage(const PageContext& ctx);
    // After the page is shown: EditPin focused with its text selected (not
    // for a fixed PIN).
    void focusPin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pinChanged(const QString& text);
    bool fixedPin() const;

    QLabel* m_title;   // Label5
    QLabel* m_caption; // Label2
    QWidget* m_panel;  // Panel20
    TEditLetCh* m_pin; // EditPin
    TExtensionList* m_hints; // ListBox8 of a fixed PIN
    bool m_settingText = false;
};

// "CROW Adapter": DATA phones 1..3 (2 and 3 with their in-use flags), the
// AND/OR condition, the object number; the DATA and SMS channel boxes, or
// (without them) the Contact ID row.
class SeriesCrowPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit SeriesCrowPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showCrowPage(const PageContext& ctx);
    const PhoneChoiceList& choices() const { return m_choices; }

private:
    void setcrowdata(bool on);
    void setcrowsms(bool on);
    void setModePanel(bool on);
    void showChannels(const CrowChannelState& c);
    void channelClicked(const CrowChannelClick& result);

    bool m_channelBoxes;
    QLabel* m_title;                       // HeadCrowLabel
    QCheckBox* m_data = nullptr;           // Cbcrdata
    QCheckBox* m_dtmf = nullptr;           // Cbcrdtmf
    QCheckBox* m_sms = nullptr;            // Cbcrsms
    std::array<QLabel*, 3> m_phoneLabels{}; // CrowPhLabel, 2, 3
    std::array<QComboBox*, 3> m_combos{};   // CrowPhonCB, 2, 3
    std::array<QLabel*, 3> m_smsLabels{};   // Crowphlabel4..6
    std::array<QComboBox*, 3> m_smsCombos{}; // Crowphoncb4..6
    QWidget* m_modePanel;                  // Panel80
    QLabel* m_modeLabel;                   // CRAndOrMLabel
    QRadioButton* m_and;
    QRadioButton* m_or;
    std::array<QLabel*, 4> m_fieldLabels{}; // Label74..77
    std::array<TEditLetCh*, 4> m_object{};  // CRObj1..4
    PhoneChoiceList m_choices;
};

// Registers the series-only pages ("zapros", "audioset", "Pin",
// "CROW Adapter") with their fillers.
void RegisterSeriesOnlyPages(PageRegistry& registry);

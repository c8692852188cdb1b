#pragma once
// Pages only the series programs have: the state-request page ("zapros",
// fixed SMS texts and the work code) and the audio settings page
// ("audioset": receive gain, dial attempts, DATA protocol, zones-not-ready
// sound, Cyrillic SMS texts).

#include "series/pages/series_input_editors.h"

#include <QWidget>

class DeviceUpDown;
class PageRegistry;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TEditLetNum;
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

// Registers the "zapros" and "audioset" pages with their fillers.
void RegisterSeriesOnlyPages(PageRegistry& registry);

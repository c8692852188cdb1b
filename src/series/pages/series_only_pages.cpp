#include "series/pages/series_only_pages.h"

#include "components/edit_let_num.h"
#include "core/device_credential.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "series/pages/series_input_pages.h"
#include "series/series_record.h"
#include "tree/device_page_widgets.h"
#include "tree/page_dispatcher.h"
#include "tree/page_widget_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The SMS text that clears the event memory, as the device knows it.
const char* const kClearMemoryText = "5717";

QLabel* BoundLabel(QWidget* parent, const char* name, const char* key)
{
    auto* l = Named(new QLabel(parent), name);
    BindText(l, key);
    return l;
}

QPlainTextEdit* FixedMemo(QWidget* parent, const char* name, int lines)
{
    auto* m = Named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setMaximumHeight(m->fontMetrics().lineSpacing() * (lines + 1) + 12);
    return m;
}

TEditLetNum* RangeEdit(QWidget* parent, const char* name, int digits, int min, int max)
{
    auto* e = Named(new TEditLetNum(parent), name);
    e->SetNumberCount(digits);
    e->setMinNumber(quint32(min));
    e->setMaxNumber(quint32(max));
    e->setMinMaxEnable(true);
    e->setMaximumWidth(48);
    return e;
}

PhoneBook* bookOf(const PageEnvironment& env)
{
    return env.phoneBook ? &env.phoneBook->book() : nullptr;
}

} // namespace

// ---- zapros ----

SeriesRequestPage::SeriesRequestPage(const PageEnvironment& env, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zapros"));
    auto* lay = new QVBoxLayout(this);
    auto* title = BoundLabel(this, "LBzapros", "Lblrequest");
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);

    auto* grid = new QGridLayout;
    grid->addWidget(BoundLabel(this, "LBzap1", "Lbltzap1"), 0, 0);
    grid->addWidget(BoundLabel(this, "LBzap2", "Lbltzap2"), 1, 0);
    m_requestText = FixedMemo(this, "Memo14", 1);
    grid->addWidget(m_requestText, 0, 1, 2, 1);
    grid->addWidget(BoundLabel(this, "LBzapoch1", "Lbltoch1"), 2, 0);
    grid->addWidget(BoundLabel(this, "LBzapoch2", "Lbltoch2"), 3, 0);
    m_clearText = FixedMemo(this, "Memo15", 1);
    grid->addWidget(m_clearText, 2, 1, 2, 1);
    grid->addWidget(BoundLabel(this, "LBotvzap1", "Lbltotvzap1"), 4, 0);
    grid->addWidget(BoundLabel(this, "LBotvzap2", "Lbltotvzap2"), 5, 0);
    m_answerText = FixedMemo(this, "Memo16", 3);
    grid->addWidget(m_answerText, 4, 1, 2, 1);
    grid->setColumnStretch(2, 1);
    lay->addLayout(grid);

    auto* note = FixedMemo(this, "Memo17", 4);
    note->setPlainText(QStringLiteral("Armed / Disarmed - состояние охраны;\n"
                                      "Alarm - входы, сработавшие за последний период охраны;\n"
                                      "Input - текущее состояние входов 1..4 (0 - норма, 1 - нарушен)."));
    lay->addWidget(note);
    lay->addStretch(1);
    if (env.texts && env.menu)
        for (auto* l : findChildren<QLabel*>())
            TextBindingRegistry::global().applyTo(l, *env.texts, *env.menu);
}

QStringList SeriesRequestPage::ExampleAnswer()
{
    return {QStringLiteral("Armed"), QStringLiteral("Alarm: 0010"), QStringLiteral("Input: ") + QString(4, QLatin1Char('0'))};
}

void SeriesRequestPage::showRequestPage(const PageContext& ctx)
{
    UpdatingGuard guard(ctx.project());
    const TLanguageText& t = ctx.texts();
    for (auto [name, key] : {std::pair{"LBzapros", "Lblrequest"}, {"LBzap1", "Lbltzap1"}, {"LBzap2", "Lbltzap2"},
                             {"LBzapoch1", "Lbltoch1"}, {"LBzapoch2", "Lbltoch2"},
                             {"LBotvzap1", "Lbltotvzap1"}, {"LBotvzap2", "Lbltotvzap2"}})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setText(t.t(key));
    // The state request is the work code the device is set up with.
    m_requestText->setPlainText(DefaultWorkCodeFromSettings());
    m_clearText->setPlainText(QString::fromLatin1(kClearMemoryText));
    m_answerText->setPlainText(ExampleAnswer().join(QLatin1Char('\n')));
}

// ---- audioset ----

SeriesAudioPage::SeriesAudioPage(const PageEnvironment& env, QWidget* parent)
    : QWidget(parent), m_env(env), m_series(*env.project, *env.texts, bookOf(env))
{
    setObjectName(QStringLiteral("audioset"));
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(Named(new QLabel(QStringLiteral("Усиление на прием : "), this), "Label60"), row, 0);
    m_gain = RangeEdit(this, "EditLetNum1", 1, kMinGain, kMaxGain);
    m_gainUpDown = Named(new DeviceUpDown(kMinGain, kMaxGain, this), "UpDown1");
    grid->addWidget(m_gain, row, 1);
    grid->addWidget(m_gainUpDown, row, 2);
    ++row;
    grid->addWidget(Named(new QLabel(QStringLiteral("Количество попыток дозвона:"), this), "Label62"), row, 0);
    m_attempts = RangeEdit(this, "EditLetNum3", 2, kMinAttempts, kMaxAttempts);
    m_attemptsUpDown = Named(new DeviceUpDown(kMinAttempts, kMaxAttempts, this), "UpDown3");
    grid->addWidget(m_attempts, row, 1);
    grid->addWidget(m_attemptsUpDown, row, 2);
    ++row;
    grid->addWidget(Named(new QLabel(QStringLiteral("Протокол для DATA:"), this), "Label64"), row, 0);
    m_v110 = Named(new QCheckBox(QStringLiteral("v110"), this), "Cbv110");
    grid->addWidget(m_v110, row, 1, 1, 2);
    ++row;
    grid->addWidget(Named(new QLabel(QStringLiteral("Звук. опов. о неготовности зон:"), this), "Label65"), row, 0);
    m_notReady = Named(new QCheckBox(QStringLiteral("Включить"), this), "Cbnegot");
    grid->addWidget(m_notReady, row, 1, 1, 2);
    ++row;
    grid->addWidget(Named(new QLabel(QStringLiteral("Кириллица в текстах SMS:"), this), "Label66"), row, 0);
    m_cyrillic = Named(new QCheckBox(QStringLiteral("Включить"), this), "Cbrus");
    grid->addWidget(m_cyrillic, row, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row + 1, 1);

    connect(m_gain, &TEditLetNum::changed, this, [this](qint32 n) { gainChanged(n); });
    connect(m_gainUpDown, &QSpinBox::valueChanged, this, [this](int n) { gainChanged(n); });
    connect(m_attempts, &TEditLetNum::changed, this, [this](qint32 n) { attemptsChanged(n); });
    connect(m_attemptsUpDown, &QSpinBox::valueChanged, this, [this](int n) { attemptsChanged(n); });
    connect(m_v110, &QCheckBox::toggled, this,
            [this](bool on) { storeFlag(&TProjectInfo::AudioV110, on); });
    connect(m_notReady, &QCheckBox::toggled, this,
            [this](bool on) { storeFlag(&TProjectInfo::AudioZonesNotReady, on); });
    connect(m_cyrillic, &QCheckBox::toggled, this, [this](bool on) { m_series.CbrusClick(on); });
}

void SeriesAudioPage::showAudioPage(const PageContext& ctx)
{
    const TProjectInfo& r = ctx.project().Info;
    UpdatingGuard guard(ctx.project());
    // A value out of range (an old image) is shown at the nearest bound; the
    // record keeps it until the user changes it.
    const int gain = std::clamp(int(r.AudioTxPga), kMinGain, kMaxGain);
    const int attempts = std::clamp(int(r.AudioCycles), kMinAttempts, kMaxAttempts);
    m_gainUpDown->setPosition(gain);
    m_gain->SetNumber(gain);
    m_attemptsUpDown->setPosition(attempts);
    m_attempts->SetNumber(attempts);
    m_v110->setChecked(r.AudioV110 == 1);
    m_notReady->setChecked(r.AudioZonesNotReady == 1);
    m_cyrillic->setChecked(r.input(kArmingRecord).CyrillicSms == 1);
}

void SeriesAudioPage::refill()
{
    showAudioPage(PageContext{m_env, TreeNodeData{NodeKind::AudioSettings, 0, 0}});
}

void SeriesAudioPage::gainChanged(int value)
{
    Project& p = *m_env.project;
    if (p.UpdatingFlag)
        return;
    const int v = std::clamp(value, kMinGain, kMaxGain);
    {
        UpdatingGuard guard(p);
        m_gainUpDown->setPosition(v);
        if (m_gain->number() != v)
            m_gain->SetNumber(v);
    }
    if (p.Info.AudioTxPga != quint8(v)) {
        p.Info.AudioTxPga = quint8(v);
        p.setModified(true);
    }
}

void SeriesAudioPage::attemptsChanged(int value)
{
    Project& p = *m_env.project;
    if (p.UpdatingFlag)
        return;
    const int v = std::clamp(value, kMinAttempts, kMaxAttempts);
    {
        UpdatingGuard guard(p);
        m_attemptsUpDown->setPosition(v);
        if (m_attempts->number() != v)
            m_attempts->SetNumber(v);
    }
    if (p.Info.AudioCycles != quint8(v)) {
        p.Info.AudioCycles = quint8(v);
        p.setModified(true);
    }
}

void SeriesAudioPage::storeFlag(quint8 TProjectInfo::*field, bool on)
{
    Project& p = *m_env.project;
    if (p.UpdatingFlag)
        return;
    const quint8 v = on ? 1 : 0;
    if (p.Info.*field != v) {
        p.Info.*field = v;
        p.setModified(true);
    }
}

// ---- registration ----

void RegisterSeriesOnlyPages(PageRegistry& r)
{
    r.addPage<SeriesRequestPage>(QStringLiteral("zapros"));
    r.addFiller<SeriesRequestPage>(NodeKind::RequestCodes, &SeriesRequestPage::showRequestPage);
    r.addPage<SeriesAudioPage>(QStringLiteral("audioset"));
    r.addFiller<SeriesAudioPage>(NodeKind::AudioSettings, &SeriesAudioPage::showAudioPage);
}

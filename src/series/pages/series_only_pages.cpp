/*
 * Builds the series-only pages: the state-request help page, the audio settings page, the SIM PIN
 * page and the CROW adapter page. Each is registered under its object name with a filler for its
 * tree node kind. Each show method runs under an UpdatingGuard, so the widget updates it makes are
 * not taken as edits: the audio handlers, the PIN flag and the later CROW phone combos test for
 * this before writing the record. The record is marked modified only when a stored value actually
 * changes. Edition rules read at construction fix several layouts: which audio gain field is
 * edited, whether the PIN page has a hint list, and whether the CROW page has channel boxes.
 */
#include "series/pages/series_only_pages.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/code_page.h"
#include "core/device_credential.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "series/pages/series_input_pages.h"
#include "series/series_record.h"
#include "pages/device_page_widgets.h"
#include "tree/page_dispatcher.h"
#include "pages/page_widget_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The SMS text that clears the event memory, as the device knows it.
const char* const kClearMemoryText = "5717";

// Creates a label with an object name and binds its text to a text-table key.
QLabel* BoundLabel(QWidget* parent, const char* name, const char* key)
{
    auto* l = Named(new QLabel(parent), name);
    BindText(l, key);
    return l;
}

// Read-only, non-wrapping memo capped at the height of the given number of lines plus one spare
// line and 12 pixels. For example, lines = 3 with a 15-pixel line spacing gives at most 15 * 4 +
// 12 = 72 pixels.
QPlainTextEdit* FixedMemo(QWidget* parent, const char* name, int lines)
{
    auto* m = Named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setMaximumHeight(m->fontMetrics().lineSpacing() * (lines + 1) + 12);
    return m;
}

// Numeric edit limited to the given number of digits, with the edit itself enforcing min..max. The
// bounds are passed as unsigned, so both must be non-negative.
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

// Refills a combo from its state. An empty item list selects -1 (nothing) instead of the state's
// selected index.
void FillCombo(QComboBox* combo, const PhoneCombo& state)
{
    combo->clear();
    combo->addItems(state.items);
    combo->setCurrentIndex(state.items.isEmpty() ? -1 : state.selected);
}

// Characters allowed in an object-number digit: the edition's digitSet when there is an edition
// and the set is not empty, otherwise a built-in sixteen-character set.
QString ObjectDigits(const PageEnvironment& env)
{
    const QByteArray set = env.edition && !env.edition->digitSet.isEmpty() ? env.edition->digitSet
                                                                            : QByteArrayLiteral("0123456789ABCD*#");
    return QString::fromLatin1(set);
}

// Edition page rules, or one shared default-constructed set when the environment has no edition,
// so callers can read fields without a null check.
const SeriesPageRules& RulesOf(const PageEnvironment& env)
{
    static const SeriesPageRules none;
    return env.edition ? env.edition->seriesPages : none;
}

} // namespace

// ---- zapros ----

SeriesRequestPage::SeriesRequestPage(const PageEnvironment& env, QWidget* parent) : QWidget(parent)
{
    // The object name matches the name used for this page in RegisterSeriesOnlyPages.
    setObjectName(QStringLiteral("zapros"));
    auto* lay = new QVBoxLayout(this);
    auto* title = BoundLabel(this, "LBzapros", "Lblrequest");
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);

    // Each memo spans the two caption rows to its left: request rows 0-1, clear rows 2-3, answer
    // rows 4-5. Column 2 takes the stretch.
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
    // Bindings are applied to every label child, including those made by BoundLabel, only when the
    // environment has both a text table and a menu.
    if (env.texts && env.menu)
        for (auto* l : findChildren<QLabel*>())
            TextBindingRegistry::global().applyTo(l, *env.texts, *env.menu);
}

QStringList SeriesRequestPage::ExampleAnswer()
{
    // Sample reply for the answer memo, joined one entry per line by showRequestPage, ending with
    // four zeros for the inputs.
    return {QStringLiteral("Armed"), QStringLiteral("Alarm: 0010"), QStringLiteral("Input: ") + QString(4, QLatin1Char('0'))};
}

void SeriesRequestPage::showRequestPage(const PageContext& ctx)
{
    // Every caption is set again on each show, so the current text table is used. A label not
    // found by name is skipped.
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
    // m_series is built from *env.project and *env.texts in the initializer list, so the
    // environment must hold both. The refill callback handed to the hooks runs showAudioPage
    // again.
    setObjectName(QStringLiteral("audioset"));
    m_series.setHooks(SeriesPageHooks(env, [this] { refill(); }));

    // The 8.2x form edits the second parameter as the receive gain and has
    // its own control names and row order.
    const bool second = env.edition && env.edition->seriesPages.audioGainIsSecondParameter;
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Puts the caption in column 0 and either two widgets in columns 1 and 2 or one widget
    // spanning both, then advances row.
    auto addRow = [&](const char* labelName, const QString& caption, QWidget* a, QWidget* b = nullptr) {
        grid->addWidget(Named(new QLabel(caption, this), labelName), row, 0);
        if (b) {
            grid->addWidget(a, row, 1);
            grid->addWidget(b, row, 2);
        } else {
            grid->addWidget(a, row, 1, 1, 2);
        }
        ++row;
    };
    // In the second-parameter form the gain edit and spin box take other object names. Both are
    // limited to kMinGain..kMaxGain.
    m_gain = RangeEdit(this, second ? "EditLetNum2" : "EditLetNum1", 1, kMinGain, kMaxGain);
    m_gainUpDown = Named(new DeviceUpDown(kMinGain, kMaxGain, this), second ? "UpDown2" : "UpDown1");
    m_attempts = RangeEdit(this, "EditLetNum3", 2, kMinAttempts, kMaxAttempts);
    m_attemptsUpDown = Named(new DeviceUpDown(kMinAttempts, kMaxAttempts, this), "UpDown3");
    m_v110 = Named(new QCheckBox(QStringLiteral("v110"), this), "Cbv110");
    m_notReady = Named(new QCheckBox(QStringLiteral("Включить"), this), "Cbnegot");
    m_cyrillic = Named(new QCheckBox(QStringLiteral("Включить"), this), "Cbrus");
    // The two forms differ only in label names, caption spacing and the order of the last two
    // rows. The widgets and their connections are the same.
    if (second) {
        addRow("Label75", QStringLiteral("Усиление на прием: "), m_gain, m_gainUpDown);
        addRow("Label76", QStringLiteral("Количество попыток дозвона: "), m_attempts, m_attemptsUpDown);
        addRow("Label77", QStringLiteral("Протокол для DATA:"), m_v110);
        addRow("Label107", QStringLiteral("Кириллица в текстах SMS:"), m_cyrillic);
        addRow("Label108", QStringLiteral("Звук. опов. о неготовности зон:"), m_notReady);
    } else {
        addRow("Label60", QStringLiteral("Усиление на прием : "), m_gain, m_gainUpDown);
        addRow("Label62", QStringLiteral("Количество попыток дозвона:"), m_attempts, m_attemptsUpDown);
        addRow("Label64", QStringLiteral("Протокол для DATA:"), m_v110);
        addRow("Label65", QStringLiteral("Звук. опов. о неготовности зон:"), m_notReady);
        addRow("Label66", QStringLiteral("Кириллица в текстах SMS:"), m_cyrillic);
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    // The edit and the spin box feed the same handler, which clamps the value and mirrors it into
    // the other control.
    connect(m_gain, &TEditLetNum::changed, this, [this](qint32 n) { gainChanged(n); });
    connect(m_gainUpDown, &QSpinBox::valueChanged, this, [this](int n) { gainChanged(n); });
    connect(m_attempts, &TEditLetNum::changed, this, [this](qint32 n) { attemptsChanged(n); });
    connect(m_attemptsUpDown, &QSpinBox::valueChanged, this, [this](int n) { attemptsChanged(n); });
    connect(m_v110, &QCheckBox::toggled, this,
            [this](bool on) { storeFlag(&TProjectInfo::AudioV110, on); });
    connect(m_notReady, &QCheckBox::toggled, this,
            [this](bool on) { storeFlag(&TProjectInfo::AudioZonesNotReady, on); });
    // The Cyrillic box goes through the series editors, not storeFlag; showAudioPage reads its
    // value from the arming record's CyrillicSms.
    connect(m_cyrillic, &QCheckBox::toggled, this, [this](bool on) { m_series.CbrusClick(on); });
}

void SeriesAudioPage::showAudioPage(const PageContext& ctx)
{
    const TProjectInfo& r = ctx.project().Info;
    UpdatingGuard guard(ctx.project());
    // A value out of range (an old image) is shown at the nearest bound; the
    // record keeps it until the user changes it.
    const int gain = std::clamp(int(r.*gainField()), kMinGain, kMaxGain);
    const int attempts = std::clamp(int(r.AudioCycles), kMinAttempts, kMaxAttempts);
    // Set under the guard, so the change signals these calls raise reach gainChanged and
    // attemptsChanged while UpdatingFlag is set, and are ignored.
    m_gainUpDown->setPosition(gain);
    m_gain->SetNumber(gain);
    m_attemptsUpDown->setPosition(attempts);
    m_attempts->SetNumber(attempts);
    // Only the stored value 1 checks a box; any other value shows unchecked.
    m_v110->setChecked(r.AudioV110 == 1);
    m_notReady->setChecked(r.AudioZonesNotReady == 1);
    m_cyrillic->setChecked(r.input(kArmingRecord).CyrillicSms == 1);
}

// Returns a member pointer, so the show and change code read and write the same field: AudioRxPga
// in the second-parameter form, AudioTxPga otherwise. The rule is read from the edition on each
// call.
quint8 TProjectInfo::*SeriesAudioPage::gainField() const
{
    const bool second = m_env.edition && m_env.edition->seriesPages.audioGainIsSecondParameter;
    return second ? &TProjectInfo::AudioRxPga : &TProjectInfo::AudioTxPga;
}

void SeriesAudioPage::refill()
{
    // Shows the page again from its own environment with an AudioSettings node, since the filler's
    // context is not kept.
    showAudioPage(PageContext{m_env, TreeNodeData{NodeKind::AudioSettings, 0, 0}});
}

void SeriesAudioPage::gainChanged(int value)
{
    Project& p = *m_env.project;
    // Signals raised while the page is being filled are ignored.
    if (p.UpdatingFlag)
        return;
    // The controls are set back to the clamped value under a guard, so their echo signals do not
    // re-enter this handler. SetNumber is called only when the edit shows a different number.
    const int v = std::clamp(value, kMinGain, kMaxGain);
    {
        UpdatingGuard guard(p);
        m_gainUpDown->setPosition(v);
        if (m_gain->number() != v)
            m_gain->SetNumber(v);
    }
    // Writes through gainField, so the edited field follows the edition's form. Modified is set
    // only when the byte changes.
    quint8& field = p.Info.*gainField();
    if (field != quint8(v)) {
        field = quint8(v);
        p.setModified(true);
    }
}

void SeriesAudioPage::attemptsChanged(int value)
{
    Project& p = *m_env.project;
    if (p.UpdatingFlag)
        return;
    // Same clamp-and-mirror steps as gainChanged, applied to AudioCycles.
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

// Stores a box as 0 or 1 in the given byte field. It does nothing while filling and marks the
// project modified only when the byte changes.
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

// ---- Pin ----

SeriesPinPage::SeriesPinPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("Pin"), parent)
{
    auto* lay = new QVBoxLayout(this);
    m_title = titleLabel("Label5");
    BindText(m_title, "TREEPIN");
    lay->addWidget(m_title);
    m_panel = Named(new QWidget(this), "Panel20");
    // Mouse tracking lets the panel receive move events with no button pressed, which eventFilter
    // uses to select and focus the PIN edit.
    m_panel->setMouseTracking(true);
    m_panel->installEventFilter(this);
    auto* pl = new QVBoxLayout(m_panel);
    m_caption = Named(new QLabel(m_panel), "Label2");
    m_caption->setAlignment(Qt::AlignHCenter);
    BindText(m_caption, "LIST_CAPT_PIN_C");
    // The PIN edit accepts only digits, up to four characters.
    m_pin = CharEdit(m_panel, "EditPin", QStringLiteral("0123456789"), 4);
    m_pin->setMaximumWidth(80);
    pl->addWidget(m_caption);
    pl->addWidget(m_pin, 0, Qt::AlignHCenter);
    lay->addWidget(m_panel);
    lay->addStretch(1);
    // With a fixed PIN a hint list, filled by showPinPage, takes the place of the description
    // list. Otherwise m_hints is null, and showPinPage tests for that.
    if (fixedPin()) {
        m_hints = Named(new TExtensionList(this), "ListBox8");
        m_hints->setMaximumHeight(140);
        m_hints->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(m_hints);
    } else {
        m_hints = nullptr;
        lay->addWidget(DescriptionList(this, "ListBox8", "LIST_DESCR_PIN", env.texts, env.menu));
    }
    connect(m_pin, &TEditLetCh::changed, this, [this](const QString& t) { pinChanged(t); });
}

// The PIN counts as fixed when the edition's rules name a non-empty fixedSimPin.
bool SeriesPinPage::fixedPin() const
{
    return !RulesOf(m_env).fixedSimPin.isEmpty();
}

bool SeriesPinPage::eventFilter(QObject* watched, QEvent* event)
{
    // Panel20MouseMove, only while the page is shown; a fixed PIN has no use for it
    if (watched == m_panel && event->type() == QEvent::MouseMove && isVisible() && !fixedPin()) {
        m_pin->selectAll();
        m_pin->setFocus(Qt::MouseFocusReason);
    }
    // The event is always passed on to the base filter, whether or not it was used.
    return DevicePageBase::eventFilter(watched, event);
}

void SeriesPinPage::showPinPage(const PageContext& ctx)
{
    UpdatingGuard guard(ctx.project());
    const SeriesPinPageState s = BuildSeriesPinPage(ctx.project().Info, ctx.texts(), ctx.edition());
    m_title->setText(s.base.title);
    m_caption->setText(s.base.caption);
    ctx.env.DisableClipboardActions();
    // Whether the edit is read-only comes from the state builder.
    m_pin->setReadOnly(s.readOnly);
    if (m_hints)
        m_hints->setLines(s.hints);
    // m_settingText makes pinChanged ignore the change signal this setText raises while the stored
    // PIN is loaded.
    m_settingText = true;
    m_pin->setText(s.base.pin);
    m_settingText = false;
}

void SeriesPinPage::focusPin()
{
    // Runs after the page is shown (see the addAfterShown registration); a fixed PIN takes no
    // focus.
    if (fixedPin())
        return;
    m_pin->setFocus(Qt::OtherFocusReason);
    m_pin->selectAll();
}

void SeriesPinPage::pinChanged(const QString& text)
{
    // the fixed PIN is put back by setting the edit's text, which reports a
    // change of its own
    if (m_settingText)
        return;
    // An empty result leaves the typed text as it is. A value replaces it, under m_settingText for
    // the same reason as in showPinPage.
    if (const std::optional<QString> shown = SeriesPinChanged(project(), text)) {
        m_settingText = true;
        m_pin->setText(*shown);
        m_settingText = false;
    }
}

// ---- CROW Adapter ----

SeriesCrowPage::SeriesCrowPage(const PageEnvironment& env, QWidget* parent)
    : DevicePageBase(env, QStringLiteral("CROW Adapter"), parent), m_channelBoxes(RulesOf(env).crowChannelBoxes)
{
    // m_channelBoxes, taken from the rules in the initializer list, decides the whole layout:
    // either channel check boxes and a second (SMS) phone group, or a visible AND/OR caption and
    // the full Contact ID row.
    const SeriesPageRules& rules = RulesOf(env);
    auto* lay = new QVBoxLayout(this);
    auto* head = Named(new QWidget(this), "Panel77");
    auto* hl = new QVBoxLayout(head);
    m_title = titleLabel("HeadCrowLabel");
    BindText(m_title, "CAPTIONPAGECROWSET");
    hl->addWidget(m_title);
    lay->addWidget(head);

    // Builds three caption/combo rows from firstRow in columns 1 and 2. Each caption is the
    // SMS_REP_PHON text with " 1".." 3" appended by the binding's transform.
    auto phoneRows = [this](QGridLayout* grid, int firstRow, std::array<QLabel*, 3>& labels,
                            std::array<QComboBox*, 3>& combos, const char* const (&labelNames)[3],
                            const char* const (&comboNames)[3]) {
        for (int i = 0; i < 3; ++i) {
            labels[std::size_t(i)] = Named(new QLabel(this), labelNames[i]);
            BindText(labels[std::size_t(i)], "SMS_REP_PHON",
                     [i](const QString& t) { return t + QStringLiteral(" %1").arg(i + 1); });
            combos[std::size_t(i)] = Named(new QComboBox(this), comboNames[i]);
            combos[std::size_t(i)]->setMinimumWidth(180);
            grid->addWidget(labels[std::size_t(i)], firstRow + i, 1);
            grid->addWidget(combos[std::size_t(i)], firstRow + i, 2);
        }
    };
    static const char* const kLabels[3] = {"CrowPhLabel", "CrowPhLabel2", "CrowPhLabel3"};
    static const char* const kCombos[3] = {"CrowPhonCB", "CrowPhonCB2", "CrowPhonCB3"};
    static const char* const kSmsLabels[3] = {"Crowphlabel4", "Crowphlabel5", "Crowphlabel6"};
    static const char* const kSmsCombos[3] = {"Crowphoncb4", "crowphoncb5", "crowphoncb6"};

    auto* grid = new QGridLayout;
    int row = 0;
    // With channel boxes, the DATA box (plus CID DTMF when the rules ask for it) fills the first
    // row across three columns, and the phone rows start below it.
    if (m_channelBoxes) {
        m_data = Named(new QCheckBox(QStringLiteral("DATA"), this), "Cbcrdata");
        auto* boxes = new QHBoxLayout;
        boxes->addWidget(m_data);
        if (rules.crowCidDtmfBox) {
            m_dtmf = Named(new QCheckBox(QStringLiteral("CID DTMF"), this), "Cbcrdtmf");
            // nothing in the program offers it; a read image may check it
            m_dtmf->setEnabled(false);
            boxes->addWidget(m_dtmf);
        }
        boxes->addStretch(1);
        grid->addLayout(boxes, row++, 0, 1, 3);
    }
    phoneRows(grid, row, m_phoneLabels, m_combos, kLabels, kCombos);
    // phoneRows does not advance row, so the caller adds the three rows.
    row += 3;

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
    // With channel boxes the condition caption is hidden, leaving only the radio buttons.
    m_modeLabel->setVisible(!m_channelBoxes);
    grid->addWidget(m_modePanel, row++, 1, 1, 2);

    // The SMS box and its phone group are made only with channel boxes; setcrowsms, showCrowPage
    // and the connections below test for them.
    if (m_channelBoxes) {
        m_sms = Named(new QCheckBox(QStringLiteral("SMS"), this), "Cbcrsms");
        // The first enabled state comes from the rules; showChannels computes it again on each
        // show.
        m_sms->setEnabled(rules.crowSmsBoxEnabled);
        grid->addWidget(m_sms, row++, 0, 1, 3);
        phoneRows(grid, row, m_smsLabels, m_smsCombos, kSmsLabels, kSmsCombos);
        row += 3;
    }
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);

    // the object number; without channel boxes the whole Contact ID row
    auto* code = new QGridLayout;
    static const char* const kFieldLabels[4] = {"Label74", "Label75", "Label76", "Label77"};
    static const char* const kFieldKeys[4] = {"REP_CIDVAL1", "REP_CIDVAL2", "REP_CIDVAL3", "REP_CIDVAL4"};
    // With channel boxes only the object-number caption is made; showCrowPage skips the field
    // labels not created here.
    const int fields = m_channelBoxes ? 1 : 4;
    for (int i = 0; i < fields; ++i) {
        m_fieldLabels[std::size_t(i)] = Named(new QLabel(this), kFieldLabels[i]);
        BindText(m_fieldLabels[std::size_t(i)], kFieldKeys[i]);
        // Each caption spans the four columns of its field group, and field i starts at column 4 *
        // i.
        code->addWidget(m_fieldLabels[std::size_t(i)], 0, 4 * i, 1, 4);
    }
    static const char* const kObj[4] = {"CRObj1", "CRObj2", "CRObj3", "CRObj4"};
    for (int i = 0; i < 4; ++i) {
        // Each object digit is a one-character edit over the edition's digit set, forced to upper
        // case.
        auto* e = CharEdit(this, kObj[i], ObjectDigits(env), 1);
        e->SetInputUpperCase(true);
        e->setMaximumWidth(28);
        m_object[std::size_t(i)] = e;
        code->addWidget(e, 1, i);
        // CRObjChanged returns the index of the edit to focus next; any value outside 0..3 leaves
        // the focus where it is.
        connect(e, &TEditLetCh::changed, this, [this, i](const QString& t) {
            const int next = m_editors.CRObjChanged(i, t);
            if (next >= 0 && next < 4)
                m_object[std::size_t(next)]->setFocus(Qt::OtherFocusReason);
        });
    }
    if (!m_channelBoxes) {
        // code, zone and partition: fixed "*", no value of the record
        static const char* const kFixed[3][3] = {
            {"CRCode1", "CRCode2", "CRCode3"}, {"CRZone1", "CRZone2", "CRZone3"}, {"CRPart1", "CRPart2", nullptr}};
        // Three groups at column offsets 4, 8 and 12, with three, three and two read-only "*"
        // edits. The nullptr ends the partition row after two.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3 && kFixed[r][c]; ++c) {
                auto* e = CharEdit(this, kFixed[r][c], QStringLiteral("*"), 1);
                e->SetNotSpace(true);
                e->setText(QStringLiteral("*"));
                e->setReadOnly(true);
                e->setMaximumWidth(28);
                code->addWidget(e, 1, 4 * (r + 1) + c);
            }
    }
    // Column 16, right of the last group, takes the stretch.
    code->setColumnStretch(16, 1);
    lay->addLayout(code);
    lay->addStretch(1);

    // The first phone goes to CrowPhonCBChange with the page's current m_choices, which
    // showCrowPage sets.
    connect(m_combos[0], &QComboBox::currentIndexChanged, this,
            [this](int item) { m_editors.CrowPhonCBChange(m_choices, item); });
    // Phones 2 and 3 are ignored while filling. Otherwise the editor's answer decides whether the
    // AND/OR panel is enabled.
    for (int slot = 2; slot <= 3; ++slot)
        connect(m_combos[std::size_t(slot - 1)], &QComboBox::currentIndexChanged, this, [this, slot](int item) {
            if (project().UpdatingFlag)
                return;
            setModePanel(m_editors.CrowPhoneLaterChange(slot, m_choices, item));
        });
    connect(m_and, &QRadioButton::clicked, this, [this] { m_editors.CrowModeClick(false); });
    connect(m_or, &QRadioButton::clicked, this, [this] { m_editors.CrowModeClick(true); });
    // Each channel click returns an optional result, and only a result redraws the channels.
    if (m_data)
        connect(m_data, &QCheckBox::clicked, this, [this](bool on) {
            if (const auto r = CbcrdataClick(project(), on))
                channelClicked(*r);
        });
    if (m_dtmf)
        connect(m_dtmf, &QCheckBox::clicked, this, [this](bool on) {
            if (const auto r = CbcrdtmfClick(project(), on))
                channelClicked(*r);
        });
    if (m_sms)
        connect(m_sms, &QCheckBox::clicked, this, [this](bool on) {
            if (const auto r = CbcrsmsClick(project(), on))
                channelClicked(*r);
        });
}

void SeriesCrowPage::setcrowdata(bool on)
{
    // Enables or disables the three DATA phone combos and their captions together.
    for (std::size_t i = 0; i < 3; ++i) {
        m_combos[i]->setEnabled(on);
        m_phoneLabels[i]->setEnabled(on);
    }
}

void SeriesCrowPage::setcrowsms(bool on)
{
    // The SMS rows may not exist (no channel boxes), so each combo is tested first.
    for (std::size_t i = 0; i < 3; ++i)
        if (m_smsCombos[i]) {
            m_smsCombos[i]->setEnabled(on);
            m_smsLabels[i]->setEnabled(on);
        }
}

void SeriesCrowPage::setModePanel(bool on)
{
    // Besides disabling the panel, greys the text of the caption and both radio buttons.
    m_modePanel->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(m_modeLabel), static_cast<QWidget*>(m_and), static_cast<QWidget*>(m_or)})
        SetGreyText(w, !on);
}

void SeriesCrowPage::showChannels(const CrowChannelState& c)
{
    if (!m_channelBoxes)
        return; // the phone boxes stay enabled
    m_data->setChecked(c.data);
    if (m_dtmf)
        m_dtmf->setChecked(c.cidDtmf);
    // Enabling of the phone rows comes from c.dataPhones and c.smsPhones, not from the box states.
    setcrowdata(c.dataPhones);
    m_sms->setChecked(c.sms);
    setcrowsms(c.smsPhones);
    // A channel box is offered where the image keeps what its click does:
    // the channels themselves have no place in it; checking DATA also takes
    // the DATA way over CID DTMF, which has one.
    const Project& p = project();
    // The probe sets DATA to the opposite of its shown state and, when turning it on, also clears
    // CrowCidDtmf. The box is enabled only if ImageKeeps reports that change.
    m_data->setEnabled(ImageKeeps(p.Info, p.edition(), [data = c.data](TProjectInfo& x) {
        x.CrowDataOn = !data;
        if (!data)
            x.CrowCidDtmf = false;
    }));
    // The SMS box needs both the edition rule and a kept toggle of CrowSmsOn.
    m_sms->setEnabled(p.edition().seriesPages.crowSmsBoxEnabled
                      && ImageKeeps(p.Info, p.edition(), [](TProjectInfo& x) { x.CrowSmsOn = !x.CrowSmsOn; }));
}

void SeriesCrowPage::channelClicked(const CrowChannelClick& result)
{
    // Guarded because showChannels and setCurrentIndex raise widget signals of their own.
    UpdatingGuard guard(project());
    showChannels(result.channels);
    // The first phone is reset to item 0 only when the click asks for it and the combo has items.
    if (result.firstPhoneToItem0 && m_combos[0]->count() > 0)
        m_combos[0]->setCurrentIndex(0);
}

void SeriesCrowPage::showCrowPage(const PageContext& ctx)
{
    UpdatingGuard guard(ctx.project());
    const SeriesCrowPageState s = BuildSeriesCrowPage(ctx.project().Info, ctx.texts(), ctx.edition());
    // Only the field labels created in the constructor get captions.
    for (std::size_t i = 0; i < 4; ++i)
        if (m_fieldLabels[i])
            m_fieldLabels[i]->setText(s.base.fieldCaptions[i]);
    m_title->setText(s.base.title);
    m_modeLabel->setText(s.base.modeCaption);
    m_and->setText(s.base.andCaption);
    m_or->setText(s.base.orCaption);
    for (std::size_t i = 0; i < 3; ++i) {
        m_phoneLabels[i]->setText(s.base.phoneCaptions[i]);
        if (m_smsLabels[i])
            m_smsLabels[i]->setText(s.smsPhoneCaptions[i]);
    }
    (s.base.orChecked ? m_or : m_and)->setChecked(true);
    showChannels(s.channels);
    // m_choices is assigned before the combos are filled, so any index signal raised while filling
    // sees the new choices.
    m_choices = s.base.choices;
    for (std::size_t i = 0; i < 3; ++i)
        FillCombo(m_combos[i], s.base.combos[i]);
    // The AND/OR panel state is taken from the built state after the combos are filled.
    setModePanel(s.base.modePanelEnabled);
    for (std::size_t i = 0; i < 4; ++i)
        m_object[i]->setText(s.base.object[i]);
}

// ---- registration ----

void RegisterSeriesOnlyPages(PageRegistry& r)
{
    // Each page is registered under the object name its constructor sets, with a filler bound to
    // the node kind it shows.
    r.addPage<SeriesRequestPage>(QStringLiteral("zapros"));
    r.addFiller<SeriesRequestPage>(NodeKind::RequestCodes, &SeriesRequestPage::showRequestPage);
    r.addPage<SeriesAudioPage>(QStringLiteral("audioset"));
    r.addFiller<SeriesAudioPage>(NodeKind::AudioSettings, &SeriesAudioPage::showAudioPage);
    r.addPage<SeriesPinPage>(QStringLiteral("Pin"));
    r.addFiller<SeriesPinPage>(NodeKind::Pin, &SeriesPinPage::showPinPage);
    // After the Pin page is shown it focuses the PIN edit, unless the PIN is fixed. The cast
    // passes over any other widget.
    r.addAfterShown(NodeKind::Pin, [](QWidget* page, const PageContext&) {
        if (auto* pin = qobject_cast<SeriesPinPage*>(page))
            pin->focusPin();
    });
    r.addPage<SeriesCrowPage>(QStringLiteral("CROW Adapter"));
    r.addFiller<SeriesCrowPage>(NodeKind::Crow, &SeriesCrowPage::showCrowPage);
}

/*
 * Holds the settings dialog: working folder, recent-file list length, COM port and its line
 * settings, language entries and device entries, all kept in a `SettingsFile`. `m_updating` is set
 * around every programmatic change, so the change handlers count only user actions. Showing the
 * dialog fills the controls, reloads the device entries and the stored port settings, then takes a
 * snapshot. `done` restores that snapshot unless the result is Accepted, and saves in every case.
 * Language and device entries are stored as groups of keys that share a suffix, such as
 * `LANGUAGE_NAME_1` and `LANGUAGE_PATH_1`. An entry whose file is gone is removed from the
 * settings.
 */
#include "shell/option_form.h"

#include "core/edition.h"
#include "core/settings_file.h"
#include "language/language_file.h"
#include "shell/app_settings.h"
#include "shell/radio_group.h"
#include "shell/shell_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Returns an empty string for a path that is not a file, and also when the file has no Name value
// under Main. The text is decoded with the given code page.
QString LanguageFileName(const QString& path, const QByteArray& codePage)
{
    if (!QFileInfo(path).isFile())
        return QString();
    LanguageIniFile file;
    file.load(path, codePage);
    return file.value(QStringLiteral("Main"), QStringLiteral("Name"));
}

namespace {

// The order here is the order of `kParity` in `ApplyPortSettings`, because the combo's index picks
// the `QSerialPort` parity.
const QStringList kParityItems = {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd"),
                                  QStringLiteral("MARKER (1)"), QStringLiteral("SPACE (0)")};

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QString withoutTrailingSeparator(QString path)
{
    // Trailing slashes are stripped, but one character is always kept, so "/" stays "/" while
    // "/opt/app//" becomes "/opt/app".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

TOptionForm::TOptionForm(const Edition& edition, ShellPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_edition(edition), m_prompter(prompter)
{
    setObjectName(QStringLiteral("OptionForm"));
    // The device and language lists are loaded at construction. The port, folder and list length
    // wait for the first showing, which sets `m_portSettingsLoaded`.
    buildUi();
    LoadPluginList();
    ShowLanguageList();
}

TOptionForm::~TOptionForm()
{
    // A last save on destruction. The port, list length and folder are written only if they were
    // ever loaded.
    SavePortSettings();
}

void TOptionForm::buildUi()
{
    setWindowTitle(QStringLiteral("Settings ..."));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    m_pages = named(new QTabWidget(this), "PageControl1");
    root->addWidget(m_pages, 1);

    // General
    auto* general = named(new QWidget, "TabSheet1");
    auto* gl = new QVBoxLayout(general);
    auto* lenRow = new QHBoxLayout;
    lenRow->addWidget(label(QStringLiteral("Label4"), QStringLiteral("File List Length"), general));
    m_fileListLength = named(new QSpinBox(general), "EditLetNum1");
    // The recent-file list holds from 1 to 10 entries.
    m_fileListLength->setRange(1, 10);
    m_fileListLength->setValue(1);
    lenRow->addWidget(m_fileListLength);
    lenRow->addStretch(1);
    gl->addLayout(lenRow);
    auto* wd = named(new QGroupBox(QStringLiteral("Working Directory"), general), "GroupBox7");
    auto* wdl = new QGridLayout(wd);
    m_useProgramFolder = named(new QCheckBox(QStringLiteral("Use Programm Directory"), wd), "CheckBox4");
    m_workingFolderEdit = named(new QLineEdit(wd), "Edit3");
    m_workingFolderEdit->setReadOnly(true);
    m_browseFolder = named(new QPushButton(QStringLiteral("..."), wd), "Button3");
    // Sized to fit five dots plus 16 pixels of margin; the language chooser button copies this
    // width.
    m_browseFolder->setMaximumWidth(m_browseFolder->fontMetrics().horizontalAdvance(QStringLiteral("....."))
                                    + 16);
    wdl->addWidget(m_useProgramFolder, 0, 0, 1, 2);
    wdl->addWidget(m_workingFolderEdit, 1, 0);
    wdl->addWidget(m_browseFolder, 1, 1);
    gl->addWidget(wd);
    gl->addStretch(1);
    m_pages->addTab(general, QStringLiteral("General"));

    // COM port
    auto* ports = named(new QWidget, "TabSheet2");
    auto* pl = new QHBoxLayout(ports);
    pl->addWidget(label(QStringLiteral("Label7"), QStringLiteral("COM Port"), ports), 0, Qt::AlignTop);
    m_portCombo = named(new QComboBox(ports), "ComboBox7");
    // The listed ports, or any path typed in (a port the system does not
    // list: /dev/serial/by-id/..., an rfcomm port, a pseudo-terminal).
    m_portCombo->setEditable(true);
    // A typed path stays the current text without being added to the list, so the list keeps only
    // the names the system reported.
    m_portCombo->setInsertPolicy(QComboBox::NoInsert);
    m_portCombo->setMinimumContentsLength(24);
    pl->addWidget(m_portCombo, 0, Qt::AlignTop);
    pl->addStretch(1);
    m_pages->addTab(ports, QStringLiteral("COM Port"));

    // COM port settings
    auto* settings = named(new QWidget, "TabSheet3");
    auto* sl = new QHBoxLayout(settings);
    auto* base = named(new QGroupBox(QStringLiteral("Base Settings"), settings), "GroupBox1");
    auto* bl = new QGridLayout(base);
    bl->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Baud Rate"), base), 0, 0);
    m_baudCombo = named(new QComboBox(base), "ComboBox2");
    m_baudCombo->addItems(BaudRateItems());
    m_baudCombo->setCurrentIndex(-1); // no selection: the port keeps its rate until one is chosen
    bl->addWidget(m_baudCombo, 0, 1);
    m_dataBits = named(new RadioGroup(QStringLiteral("Data Bits"),
                                      {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                       QStringLiteral("8")},
                                      base),
                       "RadioGroup1");
    // Index 3 is "8" data bits.
    m_dataBits->setItemIndex(3);
    bl->addWidget(m_dataBits, 1, 0, 1, 2);
    bl->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Parity"), base), 2, 0);
    m_parityCombo = named(new QComboBox(base), "ComboBox3");
    m_parityCombo->addItems(kParityItems);
    m_parityCombo->setCurrentIndex(-1);
    bl->addWidget(m_parityCombo, 2, 1);
    m_stopBits = named(new RadioGroup(QStringLiteral("Stop Bits"),
                                      {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")}, base),
                       "RadioGroup2");
    m_stopBits->setItemIndex(0);
    bl->addWidget(m_stopBits, 3, 0, 1, 2);
    bl->setRowStretch(4, 1);
    sl->addWidget(base);

    auto* adv = named(new QGroupBox(QStringLiteral("Advanced Settings"), settings), "GroupBox2");
    auto* al = new QVBoxLayout(adv);
    m_deviceCheck = named(new QCheckBox(QStringLiteral("Device Check"), adv), "CheckBox1");
    m_deviceCheck->setChecked(true);
    al->addWidget(m_deviceCheck);
    auto* flow = named(new QGroupBox(QStringLiteral("Flow Control"), adv), "GroupBox5");
    auto* fl = new QGridLayout(flow);
    m_hwFlow = named(new RadioGroup(QStringLiteral("Hardvare flow"),
                                    {QStringLiteral("None"), QStringLiteral("None but RTS on"),
                                     QStringLiteral("RTS/CTS")},
                                    flow),
                     "RadioGroup3");
    // Index 2 is RTS/CTS, the default handshake.
    m_hwFlow->setItemIndex(2);
    m_swFlow = named(new RadioGroup(QStringLiteral("Software flow"),
                                    {QStringLiteral("None"), QStringLiteral("XON\\XOFF")}, flow),
                     "RadioGroup4");
    m_swFlow->setItemIndex(0);
    m_dtr = named(new RadioGroup(QStringLiteral("DTR Control"),
                                 {QStringLiteral("Standart"), QStringLiteral("Keep Off")}, flow),
                  "RadioGroup5");
    m_dtr->setItemIndex(0);
    fl->addWidget(m_hwFlow, 0, 0, 2, 1);
    fl->addWidget(m_swFlow, 0, 1);
    fl->addWidget(m_dtr, 1, 1);
    al->addWidget(flow, 1);
    sl->addWidget(adv, 1);
    m_pages->addTab(settings, QStringLiteral("COM Port Settings"));

    // Language
    auto* lang = named(new QWidget, "TabSheet5");
    auto* ll = new QVBoxLayout(lang);
    auto* lrow = new QHBoxLayout;
    lrow->addWidget(label(QStringLiteral("Label11"), QStringLiteral("Language"), lang));
    m_langCombo = named(new QComboBox(lang), "LangComboBox");
    m_langCombo->setMinimumContentsLength(20);
    lrow->addWidget(m_langCombo, 1);
    ll->addLayout(lrow);
    auto* ext = named(new QGroupBox(QStringLiteral("Extension Settings Language"), lang), "GroupBox9");
    auto* el = new QGridLayout(ext);
    el->addWidget(label(QStringLiteral("Label12"), QStringLiteral("Language"), ext), 0, 0);
    m_langNameEdit = named(new QLineEdit(ext), "Edit4");
    m_langNameEdit->setReadOnly(true);
    el->addWidget(m_langNameEdit, 0, 1, 1, 2);
    el->addWidget(label(QStringLiteral("Label13"), QStringLiteral("Module Path"), ext), 1, 0);
    m_langPathEdit = named(new QLineEdit(ext), "Edit5");
    m_langPathEdit->setReadOnly(true);
    el->addWidget(m_langPathEdit, 1, 1);
    auto* chooseLang = named(new QPushButton(QStringLiteral("..."), ext), "Button4");
    chooseLang->setMaximumWidth(m_browseFolder->maximumWidth());
    el->addWidget(chooseLang, 1, 2);
    m_addLanguage = named(new QPushButton(QStringLiteral("Add Language"), ext), "Button5");
    // Stays disabled until a file with a valid language name has been chosen.
    m_addLanguage->setEnabled(false);
    el->addWidget(m_addLanguage, 2, 1, 1, 2, Qt::AlignRight);
    ll->addWidget(ext);
    ll->addStretch(1);
    m_pages->addTab(lang, QStringLiteral("Language"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_useProgramFolder, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    connect(m_browseFolder, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(chooseLang, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(m_addLanguage, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(m_langCombo, &QComboBox::activated, this, [this](int i) { LangComboBoxChange(i); });
    // Index and text changes both record the user's port choice. Programmatic changes are skipped
    // through `m_updating`, so a list rebuild does not wipe the choice.
    connect(m_portCombo, &QComboBox::currentIndexChanged, this, [this](int i) { ComboBox7Change(i); });
    connect(m_portCombo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_updating)
            m_selectedPortName = text.trimmed();
    });
    // At least 432 by 355 pixels, or the layout's own size hint if that is larger.
    setMinimumSize(sizeHint().expandedTo(QSize(432, 355)));
}

QString TOptionForm::programFolder() const
{
    QString dir = QCoreApplication::applicationDirPath();
    // The returned folder always ends in '/'; comparisons strip it with
    // `withoutTrailingSeparator`.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void TOptionForm::setWorkingFolderShown(const QString& folder, bool programFolder)
{
    m_workingFolderEdit->setText(folder);
    QPalette pal = m_workingFolderEdit->palette();
    // The program folder is shown in the disabled text colour, a chosen folder in the normal one.
    // The field stays read-only either way.
    pal.setColor(QPalette::Text, programFolder ? palette().color(QPalette::Disabled, QPalette::Text)
                                               : palette().color(QPalette::Active, QPalette::Text));
    m_workingFolderEdit->setPalette(pal);
}

// --- port list ---------------------------------------------------------------

void TOptionForm::ClearComPortNames() { m_portNames.clear(); }

void TOptionForm::AddComPortName(const QString& name)
{
    // Empty and repeated names are ignored, so the list holds each port once.
    if (!name.isEmpty() && !m_portNames.contains(name))
        m_portNames.append(name);
}

int TOptionForm::portListState() const
{
    // a chosen port the system does not list counts as one more
    const QString chosen = selectedPortText();
    // Example: no listed ports but "/dev/rfcomm0" typed in gives n = 1, so the result is 1. Three
    // listed ports give 2. The result only distinguishes none, one and several.
    const qsizetype n = m_portNames.size() + (!chosen.isEmpty() && !m_portNames.contains(chosen) ? 1 : 0);
    return n == 0 ? 0 : (n == 1 ? 1 : 2);
}

QString TOptionForm::selectedPortText() const
{
    return m_portCombo->currentText().trimmed();
}

void TOptionForm::selectPortName(const QString& name)
{
    // Listed names come first; a name that is not listed is kept after them.
    int index = -1;
    if (!name.isEmpty()) {
        // Exact, case-sensitive match. An unlisted name is appended and selected; an empty name
        // selects nothing (index -1).
        index = m_portCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            m_portCombo->addItem(name);
            index = m_portCombo->count() - 1;
        }
    }
    m_portCombo->setCurrentIndex(index);
}

void TOptionForm::ShowComPortList()
{
    const bool was = m_updating;
    m_updating = true;
    // `clear()` fires the change signals; `m_updating` keeps them from overwriting
    // `m_selectedPortName` before it is selected again.
    m_portCombo->clear();
    m_portCombo->addItems(m_portNames);
    selectPortName(m_selectedPortName);
    m_updating = was;
}

void TOptionForm::ComboBox7Change(int index)
{
    if (m_updating)
        return;
    // Index -1 means typed text that matches no item, so the text itself is taken.
    m_selectedPortName = index >= 0 ? m_portCombo->itemText(index) : selectedPortText();
}

// --- settings store ----------------------------------------------------------

void TOptionForm::LoadPortSettings()
{
    const bool was = m_updating;
    m_updating = true;
    SettingsFile file(m_edition);
    SettingsFile* s = &file;
    int count = 0;
    // The list length is changed only when a FileCount value is stored and reads as a number.
    if (SettingsInt(*s, QStringLiteral("FileCount"), count))
        m_fileListLength->setValue(count);
    QString work;
    // A stored folder is used only if it names an existing directory; otherwise the program folder
    // takes its place.
    const bool haveWork = SettingsString(*s, QStringLiteral("WorkPath"), work) && !work.isEmpty()
                          && QFileInfo(work).isDir();
    if (haveWork) {
        m_workingFolder = work;
        // The comparison ignores trailing slashes, so "/opt/app" and "/opt/app/" both count as the
        // program folder and tick the box.
        const bool isProgram = withoutTrailingSeparator(work) == withoutTrailingSeparator(programFolder());
        m_useProgramFolder->setChecked(isProgram);
        setWorkingFolderShown(work, isProgram);
    } else {
        m_workingFolder = programFolder();
        m_useProgramFolder->setChecked(true);
        setWorkingFolderShown(m_workingFolder, true);
        // Written back, so the stored WorkPath names a folder that exists.
        s->setValue(QStringLiteral("WorkPath"), m_workingFolder);
    }
    QString port;
    const bool stored = SettingsString(*s, QStringLiteral("CPUPort"), port);
    port = port.trimmed();
    // Three cases. A non-empty stored port is selected, and appended if unlisted. A stored but
    // empty value selects the first listed port. No stored value leaves nothing selected.
    if (stored && !port.isEmpty())
        selectPortName(port); // kept also when the system does not list it
    else if (m_portCombo->count() > 0)
        m_portCombo->setCurrentIndex(stored ? 0 : -1);
    // Whatever the combo now shows is written back, including an empty text.
    s->setValue(QStringLiteral("CPUPort"), selectedPortText());
    m_selectedPortName = selectedPortText();
    m_updating = was;
    // From here on `SavePortSettings` also writes the port, the list length and the folder.
    m_portSettingsLoaded = true;
    commitSettings(file, false); // on showing: a failure shows when the dialog saves
}

bool TOptionForm::SavePortSettings(bool tell)
{
    SettingsFile file(m_edition);
    SettingsFile& s = file;
    // The chosen device type is written on every save, even before the port settings were loaded.
    s.setValue(QStringLiteral("SettingPlugin"), m_chosenDeviceType);
    // The port, list length and folder are loaded when the dialog shows or
    // the window is activated, and can be changed only after that: controls
    // that never held them have nothing to save.
    if (m_portSettingsLoaded) {
        s.setValue(QStringLiteral("CPUPort"), selectedPortText());
        s.setValue(QStringLiteral("FileCount"), fileListLength());
        s.setValue(QStringLiteral("WorkPath"), m_workingFolder);
    }
    return commitSettings(file, tell);
}

bool TOptionForm::commitSettings(SettingsFile& file, bool tell)
{
    // The dialog's own saves (when it loads, when the window comes up) never
    // keep the window waiting on another program's lock.
    if (file.commit(tell ? SettingsFile::LockWait::Full : SettingsFile::LockWait::Brief))
        return true;
    // A message appears only on a reporting save whose failure `SettingsFailureToTell` accepts.
    // Its text stays in `m_settingsError` until the next showing clears it.
    if (tell && SettingsFailureToTell(file)) {
        m_settingsError = SettingsNotSavedText(file, m_edition);
        m_prompter.message(this, ShellPrompter::Icon::Error, windowTitle(), m_settingsError);
    }
    return false;
}

int TOptionForm::fileListLength() const
{
    return m_fileListLength->value();
}

void TOptionForm::setFileListLength(int n)
{
    const bool was = m_updating;
    m_updating = true;
    m_fileListLength->setValue(n);
    m_updating = was;
}

// --- port settings -----------------------------------------------------------

void TOptionForm::SetPortSetting(int port, int valueIndex, const QVariant& value)
{
    // Only slots 0 and 1 exist; any other port number is ignored.
    if (port < 0 || port > 1)
        return;
    TOptSetComm& s = m_ports[port];
    // The value index picks the field, in this fixed order; an unknown index changes nothing.
    switch (valueIndex) {
    case 0: s.portName = value.toString(); break;
    case 1: s.baudText = value.toString(); break;
    case 2: s.dataBitsItem = value.toInt(); break;
    case 3: s.parityItem = value.toInt(); break;
    case 4: s.stopBitsItem = value.toInt(); break;
    case 5: s.deviceCheck = value.toBool(); break;
    case 6: s.swFlowItem = value.toInt(); break;
    case 7: s.hwFlowItem = value.toInt(); break;
    case 8: s.dtrItem = value.toInt(); break;
    default: break;
    }
}

void TOptionForm::setOptSetComm(int port, const TOptSetComm& s)
{
    if (port >= 0 && port <= 1)
        m_ports[port] = s;
}

TOptSetComm TOptionForm::optSetComm(int port) const
{
    // Any port number other than 1 reads slot 0.
    return port == 1 ? m_ports[1] : m_ports[0];
}

void TOptionForm::ShowPortSettings()
{
    const bool was = m_updating;
    m_updating = true;
    // Only slot 0 is shown; slot 1 is stored but never reaches the controls.
    const TOptSetComm& s = m_ports[0];
    // An empty name selects the first listed port, or nothing if the list is empty.
    if (!s.portName.trimmed().isEmpty())
        selectPortName(s.portName.trimmed());
    else
        m_portCombo->setCurrentIndex(m_portCombo->count() > 0 ? 0 : -1);
    int baud = m_baudCombo->findText(s.baudText, Qt::MatchExactly);
    // A rate text that is not in the list selects the first rate rather than leaving the combo
    // empty.
    m_baudCombo->setCurrentIndex(baud < 0 ? 0 : baud);
    // The parity index is clamped into the list. The radio groups get their indexes as stored.
    m_parityCombo->setCurrentIndex(qBound(0, s.parityItem, m_parityCombo->count() - 1));
    m_dataBits->setItemIndex(s.dataBitsItem);
    m_stopBits->setItemIndex(s.stopBitsItem);
    m_hwFlow->setItemIndex(s.hwFlowItem);
    m_swFlow->setItemIndex(s.swFlowItem);
    m_dtr->setItemIndex(s.dtrItem);
    m_deviceCheck->setChecked(s.deviceCheck);
    m_updating = was;
}

QString TOptionForm::GetSelectedPortName(const QSerialPort& current) const
{
    // The order is: the combo's text, then the port's current name, then the first listed port,
    // then an empty string.
    if (!selectedPortText().isEmpty())
        return selectedPortText();
    if (!ChosenPortName(current).isEmpty())
        return ChosenPortName(current);
    return m_portCombo->count() > 0 ? m_portCombo->itemText(0) : QString();
}

void TOptionForm::ApplyPortSettings(QSerialPort& port, int portNumber)
{
    // Only port 0 is configured from the controls; any other number returns at once.
    if (portNumber != 0)
        return;
    bool ok = false;
    const int baudIndex = m_baudCombo->currentIndex();
    // With no rate selected, or a text that is not a positive number, the port keeps its current
    // rate.
    if (baudIndex >= 0) {
        const int rate = m_baudCombo->currentText().toInt(&ok);
        if (ok && rate > 0)
            port.setBaudRate(rate);
    }
    static const QSerialPort::DataBits kBits[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7,
                                                  QSerialPort::Data8};
    // Each line setting is applied only when its control holds a valid index; otherwise the port
    // keeps its value.
    if (const int i = m_dataBits->itemIndex(); i >= 0 && i < 4)
        port.setDataBits(kBits[i]);
    static const QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                  QSerialPort::OddParity, QSerialPort::MarkParity,
                                                  QSerialPort::SpaceParity};
    if (const int i = m_parityCombo->currentIndex(); i >= 0 && i < 5)
        port.setParity(kParity[i]);
    static const QSerialPort::StopBits kStop[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    // A stop-bit choice that `StopBitsSupported` rejects is skipped, and the port keeps its
    // current stop bits.
    if (const int i = m_stopBits->itemIndex(); i >= 0 && i < 3 && StopBitsSupported(kStop[i]))
        port.setStopBits(kStop[i]);
    const int hw = m_hwFlow->itemIndex();
    const int sw = m_swFlow->itemIndex();
    // Flow control is changed only if at least one group has a selection. A group without one
    // takes the port's current setting, so hw 2 and sw 1 give hardware control, while hw 1 and sw
    // 0 give no flow control with RTS raised.
    if (hw >= 0 || sw >= 0) {
        // The port does one kind of flow control at a time; the handshake
        // lines win over XON/XOFF when both are chosen.
        const int hwNow = hw >= 0 ? hw : HwFlowFromIndex(port);
        const int swNow = sw >= 0 ? sw : SwFlowFromIndex(port);
        if (hwNow == 2)
            port.setFlowControl(QSerialPort::HardwareControl);
        else if (swNow == 1)
            port.setFlowControl(QSerialPort::SoftwareControl);
        else
            port.setFlowControl(QSerialPort::NoFlowControl);
        // The "RTS on" choice is recorded on the port in every case, so it can be applied at a
        // later open.
        SetRtsOnWithoutHandshake(port, hwNow == 1);
        // On an open port RTS is set now, unless RTS/CTS is in use, where the handshake drives the
        // line.
        if (port.isOpen() && hwNow != 2)
            port.setRequestToSend(hwNow == 1);
    }
    // `SetDtrOnOpen` gets true only for the first DTR item (Standart) and false for Keep Off.
    if (const int i = m_dtr->itemIndex(); i >= 0)
        SetDtrOnOpen(port, i == 0);
    SetCheckLineStatus(port, m_deviceCheck->isChecked());

    const QString name = GetSelectedPortName(port);
    // The port is reopened only when the chosen name differs from its current one. With the same
    // name, an open port stays open with the new line settings.
    if (!name.isEmpty() && ChosenPortName(port) != name) {
        if (port.isOpen())
            port.close();
        SetChosenPortName(port, name);
        OpenPortWithLineSettings(port);
    }
}

// --- snapshot ----------------------------------------------------------------

void TOptionForm::SaveDialogState()
{
    // Records the values `RestoreDialogState` puts back when the dialog ends without being
    // accepted.
    m_snapshot.workingFolder = m_workingFolder;
    m_snapshot.useProgramFolder = m_useProgramFolder->isChecked();
    m_snapshot.fileListLength = fileListLength();
    m_snapshot.portName = selectedPortText();
    m_snapshot.baudIndex = m_baudCombo->currentIndex();
    m_snapshot.dataBits = m_dataBits->itemIndex();
    m_snapshot.parity = m_parityCombo->currentIndex();
    m_snapshot.stopBits = m_stopBits->itemIndex();
    m_snapshot.deviceCheck = m_deviceCheck->isChecked();
    m_snapshot.hwFlow = m_hwFlow->itemIndex();
    m_snapshot.swFlow = m_swFlow->itemIndex();
    m_snapshot.dtr = m_dtr->itemIndex();
}

void TOptionForm::RestoreDialogState()
{
    const bool was = m_updating;
    // Set for the whole restore, so none of the change handlers react to the controls being reset.
    m_updating = true;
    m_workingFolder = m_snapshot.workingFolder;
    m_useProgramFolder->setChecked(m_snapshot.useProgramFolder);
    setWorkingFolderShown(m_workingFolder, m_snapshot.useProgramFolder);
    m_fileListLength->setValue(m_snapshot.fileListLength);
    selectPortName(m_snapshot.portName);
    // Set directly, because the guarded handlers do not record it during the restore.
    m_selectedPortName = m_snapshot.portName;
    m_baudCombo->setCurrentIndex(m_snapshot.baudIndex);
    m_dataBits->setItemIndex(m_snapshot.dataBits);
    m_parityCombo->setCurrentIndex(m_snapshot.parity);
    m_stopBits->setItemIndex(m_snapshot.stopBits);
    m_deviceCheck->setChecked(m_snapshot.deviceCheck);
    m_hwFlow->setItemIndex(m_snapshot.hwFlow);
    m_swFlow->setItemIndex(m_snapshot.swFlow);
    m_dtr->setItemIndex(m_snapshot.dtr);
    m_updating = was;
}

void TOptionForm::showEvent(QShowEvent* event)
{
    // showing: the stored port settings into the controls
    ShowPortSettings();
    {
        const bool was = m_updating;
        m_updating = true;
        if (!m_selectedPortName.isEmpty())
            selectPortName(m_selectedPortName);
        m_updating = was;
    }
    // activation: device list and stored settings, then the snapshot that
    // Cancel puts back (taken after loading, so that Cancel restores what the
    // dialog showed when it opened)
    m_settingsError.clear();
    LoadPluginList();
    LoadPortSettings();
    // The snapshot is taken after everything is loaded, so Cancel returns to what the dialog
    // showed when it opened.
    SaveDialogState();
    QDialog::showEvent(event);
}

void TOptionForm::done(int result)
{
    // Rejected and any other non-Accepted result restore the snapshot first. The device type is
    // not in the snapshot, so it is saved as it stands.
    if (result != QDialog::Accepted)
        RestoreDialogState();
    // Saved on every ending, with failures reported; after Cancel this writes the restored values.
    SavePortSettings(true);
    QDialog::done(result);
}

void TOptionForm::selectPage(int index)
{
    // An out-of-range page index is clamped to the first or last tab.
    m_pages->setCurrentIndex(qBound(0, index, m_pages->count() - 1));
}

// --- working folder ----------------------------------------------------------

QString TOptionForm::BrowseForFolder()
{
    // The folder chooser opens at the current working folder; callers treat an empty answer as no
    // choice.
    return m_prompter.folderName(this, QStringLiteral("Destination Directory"), m_workingFolder);
}

void TOptionForm::CheckBox4Click()
{
    if (m_updating)
        return;
    // Set so that the `setChecked` call below does not run this handler again.
    m_updating = true;
    const QString program = programFolder();
    // Ticking the box remembers the shown folder and switches to the program folder.
    if (m_useProgramFolder->isChecked()) {
        m_previousFolder = m_workingFolderEdit->text();
        m_workingFolder = program;
        setWorkingFolderShown(program, true);
    } else if (!m_previousFolder.isEmpty()
               && withoutTrailingSeparator(m_previousFolder) != withoutTrailingSeparator(program)) {
        m_workingFolder = m_previousFolder;
        setWorkingFolderShown(m_previousFolder, false);
    } else {
        const QString chosen = BrowseForFolder();
        if (!chosen.isEmpty() && withoutTrailingSeparator(chosen) != withoutTrailingSeparator(program)) {
            m_workingFolder = chosen;
            setWorkingFolderShown(chosen, false);
        } else {
            m_workingFolder = program;
            m_useProgramFolder->setChecked(true);
            setWorkingFolderShown(program, true);
        }
    }
    m_updating = false;
}

void TOptionForm::Button3Click()
{
    if (m_updating)
        return;
    const QString chosen = BrowseForFolder();
    if (chosen.isEmpty())
        return;
    m_updating = true;
    // Compared without regard to case and trailing slashes: picking the program folder here ticks
    // the box.
    const bool isProgram = withoutTrailingSeparator(chosen).compare(withoutTrailingSeparator(programFolder()),
                                                                    Qt::CaseInsensitive)
                           == 0;
    m_useProgramFolder->setChecked(isProgram);
    m_workingFolder = chosen;
    setWorkingFolderShown(chosen, isProgram);
    m_updating = false;
}

// --- languages ---------------------------------------------------------------

void TOptionForm::LoadLanguageList()
{
    m_languages.clear();
    // The built-in language is always entry 0, and the combo's indexes follow `m_languages`.
    m_languages.append(BuiltInLanguageInfo(m_edition));
    SettingsFile file(m_edition);
    SettingsFile* s = &file;
    const QStringList keys = s->childKeys();
    QStringList pathKeys;
    for (const QString& k : keys)
        if (k.startsWith(QLatin1String("LANGUAGE_PATH"), Qt::CaseInsensitive))
            pathKeys.append(k);
    for (const QString& k : keys) {
        if (!k.startsWith(QLatin1String("LANGUAGE_NAME"), Qt::CaseInsensitive))
            continue;
        // 13 is the length of both "LANGUAGE_NAME" and "LANGUAGE_PATH". "LANGUAGE_NAME_2" gives
        // "_2", which pairs with "language_path_2" in any case.
        const QString suffix = k.mid(13).toUpper();
        QString pathKey;
        for (const QString& p : pathKeys)
            if (p.mid(13).compare(suffix, Qt::CaseInsensitive) == 0) {
                pathKey = p;
                break;
            }
        QString name, path;
        // A name without a path key, or with a value that cannot be read, is skipped but kept in
        // the settings.
        if (pathKey.isEmpty() || !SettingsString(*s, k, name) || !SettingsString(*s, pathKey, path))
            continue;
        // Each file is read once: its name here, its texts from the same bytes.
        QByteArray bytes;
        const bool read = !path.trimmed().isEmpty() && QFileInfo(path).isFile()
                          && LanguageIniFile::readBytes(path, bytes);
        const QString fileName = read ? LanguageIniFile::fromBytes(bytes, m_edition.codePage)
                                            .value(QStringLiteral("Main"), QStringLiteral("Name"))
                                      : QString();
        // A missing or unreadable file, a file without a name, or a file whose name differs from
        // the stored one removes both keys.
        if (fileName.isEmpty() || fileName != name) {
            s->remove(k);
            s->remove(pathKey);
            continue;
        }
        TLanguageInfo info;
        info.Name = name;
        info.FilePath = path;
        info.BuiltIn = false;
        info.Suffix = suffix;
        // The file's bytes are kept with the entry, so its texts need no second read.
        info.FileBytes = bytes;
        m_languages.append(info);
    }
    commitSettings(file, false); // dropping stale entries may wait for the next save
}

void TOptionForm::ShowLanguageList()
{
    LoadLanguageList();
    const bool was = m_updating;
    m_updating = true;
    m_langCombo->clear();
    for (const TLanguageInfo& l : m_languages)
        m_langCombo->addItem(l.Name);
    QString stored;
    int index = 0;
    auto s = OpenSettings(m_edition);
    // The last entry whose name equals the stored one is selected; no match, or no stored name,
    // selects the built-in entry.
    if (SettingsString(*s, QStringLiteral("SettingLanguage"), stored) && !stored.isEmpty()) {
        for (int i = 0; i < m_languages.size(); ++i)
            if (m_languages[i].Name == stored)
                index = i;
    }
    m_langCombo->setCurrentIndex(index);
    m_updating = was;
}

TLanguageInfo TOptionForm::GetSelectedLanguage() const
{
    const int i = m_langCombo->currentIndex();
    // Index 0, or no valid index, returns a fresh built-in entry with suffix "_" rather than
    // `m_languages[0]`.
    if (i > 0 && i < m_languages.size())
        return m_languages[i];
    TLanguageInfo builtIn;
    builtIn.BuiltIn = true;
    builtIn.Suffix = QStringLiteral("_");
    return builtIn;
}

void TOptionForm::LangComboBoxChange(int index)
{
    if (m_updating)
        return;
    QString value;
    if (index > 0 && index < m_languages.size())
        value = m_languages[index].Name;
    else if (index == 0 && m_edition.storeBuiltInLanguageName && !m_languages.isEmpty())
        value = m_languages[0].Name;
    SettingsFile file(m_edition);
    file.setValue(QStringLiteral("SettingLanguage"), value);
    // A language choice is saved at once, and a failure is reported.
    commitSettings(file, true);
}

void TOptionForm::Button4Click()
{
    // The chooser starts in the program folder with the .ini filter selected.
    const QString path = m_prompter.openFileName(this, QString(), programFolder(),
                                                 {QStringLiteral("Module Files (*.ini)"),
                                                  QStringLiteral("All Files (*)")},
                                                 0);
    if (!path.isEmpty()) {
        const QString name = LanguageFileName(path, m_edition.codePage);
        if (!name.isEmpty()) {
            m_langNameEdit->setText(name);
            m_langPathEdit->setText(path);
            m_addLanguage->setEnabled(true);
        } else if (m_edition.chooseLanguageAdds) {
            m_prompter.message(this, ShellPrompter::Icon::Error, QString(), QStringLiteral("Error of file format"));
        }
    }
    // Editions whose chooser also adds: one click chooses and adds.
    if (m_edition.chooseLanguageAdds) {
        // In these editions the chosen file is added at once, and the Add button is disabled again
        // afterwards.
        if (m_addLanguage->isEnabled())
            Button5Click();
        m_addLanguage->setEnabled(false);
    }
}

void TOptionForm::Button5Click()
{
    const QString name = m_langNameEdit->text();
    const QString path = m_langPathEdit->text();
    if (!name.isEmpty() && !path.isEmpty()) {
        // The file is checked again when added. If it is gone or its name has changed, both fields
        // are cleared and nothing is stored.
        if (!QFileInfo(path).isFile() || LanguageFileName(path, m_edition.codePage) != name) {
            m_langNameEdit->clear();
            m_langPathEdit->clear();
        } else {
            QString suffix;
            // Takes the first suffix from "_1" to "_999" that no entry uses, ignoring case: with
            // "_1" and "_3" in use, "_2" is taken. If all are used, nothing is written.
            for (int n = 1; n <= 999 && suffix.isEmpty(); ++n) {
                const QString candidate = QStringLiteral("_%1").arg(n);
                bool used = false;
                for (const TLanguageInfo& l : m_languages)
                    used = used || l.Suffix.compare(candidate, Qt::CaseInsensitive) == 0;
                if (!used)
                    suffix = candidate;
            }
            if (!suffix.isEmpty()) {
                // Remembered because `ShowLanguageList` reselects the stored language; the
                // previous selection is put back afterwards.
                const int selected = m_langCombo->currentIndex();
                {
                    SettingsFile file(m_edition);
                    file.setValue(QStringLiteral("LANGUAGE_NAME") + suffix, name);
                    file.setValue(QStringLiteral("LANGUAGE_PATH") + suffix, path);
                    commitSettings(file, true);
                }
                ShowLanguageList();
                const bool was = m_updating;
                m_updating = true;
                m_langCombo->setCurrentIndex(selected >= 0 && selected < m_langCombo->count() ? selected : 0);
                m_updating = was;
            }
        }
    }
    // The Add button is disabled in every case until another file is chosen.
    m_addLanguage->setEnabled(false);
}

// --- device entries ----------------------------------------------------------

void TOptionForm::LoadPluginList()
{
    // Both the type and the list are cleared first, so an entry or type no longer stored does not
    // linger.
    m_chosenDeviceType.clear();
    m_plugins.clear();
    SettingsFile file(m_edition);
    SettingsFile* s = &file;
    QString type;
    if (SettingsString(*s, QStringLiteral("SettingPlugin"), type))
        m_chosenDeviceType = type;
    const QStringList keys = s->childKeys();
    // Finds the key with the given prefix whose remainder equals the suffix, ignoring case;
    // returns an empty string when there is none.
    auto findKey = [&keys](const QString& prefix, const QString& suffix) {
        for (const QString& k : keys)
            if (k.startsWith(prefix, Qt::CaseInsensitive) && k.mid(prefix.size()).compare(suffix, Qt::CaseInsensitive) == 0)
                return k;
        return QString();
    };
    for (const QString& k : keys) {
        if (!k.startsWith(QLatin1String("DEVICE_NAME"), Qt::CaseInsensitive))
            continue;
        // 11 is the length of "DEVICE_NAME"; the remainder is the suffix shared by the entry's
        // other keys.
        const QString suffix = k.mid(11).toUpper();
        const QString pathKey = findKey(QStringLiteral("DEVICE_PATH"), suffix);
        const QString typeKey = findKey(QStringLiteral("DEVICE_TYPE"), suffix);
        const QString extKey = findKey(QStringLiteral("DEVICE_EXTN"), suffix);
        TPluginInfo p;
        // An entry without its path or type key, or with a value that cannot be read, is skipped
        // but left in the settings.
        if (pathKey.isEmpty() || typeKey.isEmpty() || !SettingsString(*s, k, p.Name)
            || !SettingsString(*s, pathKey, p.FilePath) || !SettingsString(*s, typeKey, p.Type))
            continue;
        if (extKey.isEmpty() || !SettingsString(*s, extKey, p.Extension) || p.Extension.isEmpty())
            p.Extension = QStringLiteral(".q584");
        p.Suffix = suffix;
        // An entry whose file does not exist has all its keys removed, including the extension key
        // if present.
        if (!p.FilePath.isEmpty() && QFileInfo(p.FilePath).isFile()) {
            m_plugins.append(p);
        } else {
            s->remove(k);
            s->remove(pathKey);
            s->remove(typeKey);
            if (!extKey.isEmpty())
                s->remove(extKey);
        }
    }
    commitSettings(file, false);
}

bool TOptionForm::SelectPluginByExtension(const QString& extension)
{
    // The argument is upper-cased and compared exactly with each entry's stored extension. The
    // first match sets and stores the device type.
    const QString upper = extension.toUpper();
    for (const TPluginInfo& p : m_plugins) {
        if (p.Extension == upper) {
            m_chosenDeviceType = p.Type;
            SettingsFile file(m_edition);
            file.setValue(QStringLiteral("SettingPlugin"), m_chosenDeviceType);
            commitSettings(file, false); // kept in the dialog; saved again when it closes
            return true;
        }
    }
    return false;
}

int TOptionForm::PluginIndexOfExtension(const QString& extension) const
{
    // Unlike `SelectPluginByExtension`, the extension is compared as given, with no case change;
    // -1 means no match.
    for (int i = 0; i < m_plugins.size(); ++i)
        if (m_plugins[i].Extension == extension)
            return i;
    return -1;
}

TPluginInfo TOptionForm::GetPluginInfo() const
{
    // An empty chosen type, or no entry of that type, returns a default `TPluginInfo`; otherwise
    // the first matching entry is returned.
    for (const TPluginInfo& p : m_plugins)
        if (!m_chosenDeviceType.isEmpty() && p.Type == m_chosenDeviceType)
            return p;
    return TPluginInfo{};
}

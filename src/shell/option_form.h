#pragma once
// TOptionForm, the settings dialog: the recent-file list length, the working
// folder, the CPU port and its line settings, the language list and the
// device entries. It keeps these in the settings store of the edition and
// applies its port settings to the CPU port.

#include "core/text_table.h"
#include "shell/port_settings.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QGroupBox;
class QSerialPort;
class SettingsFile;
class RadioGroup;
class ShellPrompter;
struct Edition;

// A device entry of the settings. No module named by an entry is ever
// loaded: an entry only makes its file extension acceptable to Open.
struct TPluginInfo {
    QString Name;
    QString FilePath;
    QString Type;
    QString Extension;
    QString Suffix;
};

// The [Main] Name of a language file; empty when the file cannot be read.
QString LanguageFileName(const QString& path, const QByteArray& codePage);

class TOptionForm : public QDialog {
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, ComPortPage = 1, ComSettingsPage = 2, LanguagePage = 3 };

    TOptionForm(const Edition& edition, ShellPrompter& prompter, QWidget* parent = nullptr);
    // Saves the values it has loaded or that were changed since.
    ~TOptionForm() override;

    // port list (filled by the main window at its activation)
    void ClearComPortNames();
    void AddComPortName(const QString& name);
    void ShowComPortList();
    // 0 none, 1 one, 2 several: the listed ports and a chosen one not listed
    int portListState() const;
    QStringList comPortNames() const { return m_portNames; }

    // port settings
    void LoadPortSettings();
    // Writes the settings file (core/settings_file.h): the device type, and
    // the port, list length and working folder once LoadPortSettings has put
    // them into the controls. On failure the old file is kept and, with
    // `tell` (a save the technician asked for, which waits for other
    // programs' saves), the reason is shown and kept in settingsError(); a
    // lock another program holds is shown once in a run.
    bool SavePortSettings(bool tell = false);
    // Why the last save a user command made in the dialog failed (cleared
    // when the dialog shows); empty when every save went through.
    QString settingsError() const { return m_settingsError; }
    void SetPortSetting(int port, int valueIndex, const QVariant& value);
    void setOptSetComm(int port, const TOptSetComm& s);
    TOptSetComm optSetComm(int port) const;
    void ShowPortSettings();
    // Applies the dialog's controls to the port (port number 0 only). A line
    // setting this platform cannot do keeps the port's previous value.
    void ApplyPortSettings(QSerialPort& port, int portNumber);
    // The port name to use: the selected one, else the port's current one,
    // else the first listed; empty when there is none.
    QString GetSelectedPortName(const QSerialPort& current) const;

    // general page
    int fileListLength() const;
    void setFileListLength(int n);
    QString workingFolder() const { return m_workingFolder; }
    QString programFolder() const; // with its trailing separator

    // languages
    TLanguageInfo GetSelectedLanguage() const;
    const QList<TLanguageInfo>& languageList() const { return m_languages; }
    void ShowLanguageList();

    // device entries
    void LoadPluginList();
    bool SelectPluginByExtension(const QString& extension);
    int PluginIndexOfExtension(const QString& extension) const;
    TPluginInfo GetPluginInfo() const;
    const QList<TPluginInfo>& pluginList() const { return m_plugins; }

    void selectPage(int index);
    QTabWidget* pageControl() const { return m_pages; }

    // handlers (public for the tests)
    void CheckBox4Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void LangComboBoxChange(int index);
    void ComboBox7Change(int index);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Snapshot {
        QString workingFolder;
        bool useProgramFolder = true;
        int fileListLength = 1;
        QString portName;
        int baudIndex = -1, dataBits = -1, parity = -1, stopBits = -1;
        bool deviceCheck = true;
        int hwFlow = -1, swFlow = -1, dtr = -1;
    };
    void buildUi();
    void SaveDialogState();
    QString selectedPortText() const;
    void selectPortName(const QString& name);
    void RestoreDialogState();
    void LoadLanguageList();
    bool commitSettings(SettingsFile& file, bool tell);
    void setWorkingFolderShown(const QString& folder, bool programFolder);
    QString BrowseForFolder();

    const Edition& m_edition;
    ShellPrompter& m_prompter;
    QString m_settingsError;
    bool m_updating = false;
    bool m_portSettingsLoaded = false; // LoadPortSettings ran
    QString m_workingFolder;
    QString m_previousFolder;
    Snapshot m_snapshot;
    QList<TLanguageInfo> m_languages;
    QList<TPluginInfo> m_plugins;
    QString m_chosenDeviceType;
    QStringList m_portNames;
    QString m_selectedPortName; // listed or typed
    TOptSetComm m_ports[2];

    QTabWidget* m_pages = nullptr;
    QSpinBox* m_fileListLength = nullptr;
    QCheckBox* m_useProgramFolder = nullptr;
    QLineEdit* m_workingFolderEdit = nullptr;
    QPushButton* m_browseFolder = nullptr;
    QComboBox* m_portCombo = nullptr;
    QComboBox* m_baudCombo = nullptr;
    RadioGroup* m_dataBits = nullptr;
    QComboBox* m_parityCombo = nullptr;
    RadioGroup* m_stopBits = nullptr;
    QCheckBox* m_deviceCheck = nullptr;
    RadioGroup* m_hwFlow = nullptr;
    RadioGroup* m_swFlow = nullptr;
    RadioGroup* m_dtr = nullptr;
    QComboBox* m_langCombo = nullptr;
    QLineEdit* m_langNameEdit = nullptr;
    QLineEdit* m_langPathEdit = nullptr;
    QPushButton* m_addLanguage = nullptr;
};

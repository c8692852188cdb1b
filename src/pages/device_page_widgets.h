#pragma once
// The widgets of the device pages: "CPanel_Mode", "Pin", "SMSCentre",
// "CROW Adapter", the print-information sheet "PrintInfo_Rep" and its six
// edit pages. Each shows the page state its builder computes
// (device_pages.h) and turns what the user does into DeviceEditors calls.
// Controls carry their names as objectName; pages carry their page names.

#include "core/phone_choices.h"
#include "editors/device_editors.h"
#include "tree/page_dispatcher.h"

#include <QSpinBox>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TEditLetCh;
class TEditLetNum;
class TExtensionList;

// Registers the device pages and the fillers of their node kinds.
void RegisterDevicePages(PageRegistry& registry);
// Its parts an edition may take alone: "Info"; "SMSCentre"; "PrintInfo_Rep"
// with the six print-information edit pages.
void RegisterInfoPage(PageRegistry& registry);
void RegisterSmsCentrePage(PageRegistry& registry);
void RegisterPrintInfoPages(PageRegistry& registry);

// An up-down attached to a number edit: its arrows move a position within a
// range; the edit shows the position.
class DeviceUpDown : public QSpinBox {
    Q_OBJECT
public:
    DeviceUpDown(int min, int max, QWidget* parent = nullptr);
    // Moves the position without reporting it.
    void setPosition(int value);
};

class DevicePageBase : public QWidget {
    Q_OBJECT
public:
    DevicePageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

protected:
    Project& project() const { return *m_env.project; }
    QLabel* titleLabel(const char* name);

    const PageEnvironment& m_env;
    DeviceEditors m_editors;
};

// "Info": the whole configuration as one sheet (node kind 0, and at start-up).
class InfoPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit InfoPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showInfoPage(const PageContext& ctx);

private:
    TExtensionList* m_list;
};

class CPanelModePage : public DevicePageBase {
    Q_OBJECT
public:
    explicit CPanelModePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showCPanelModePage(const PageContext& ctx);

protected:
    // Edition hooks: the fill and the handlers. The siren label Label42, the
    // arming-method group Gbpostan (Rbpost1, Rbpost2) and the object number
    // edits Ecid1..Ecid4 are hidden unless an edition shows them.
    virtual void fillCPanelMode(const PageContext& ctx);
    virtual void modeClicked(bool controlPanel);
    virtual void entryTimeChanged(int tens);
    virtual void exitTimeChanged(int tens);
    virtual SirenTime minutesChanged(int minutes);
    virtual SirenTime secondsChanged(int seconds);
    virtual void armingMethodClicked(bool byKey);
    // Returns the edit (1..4) that takes the focus, 0 for none.
    virtual int objectDigitChanged(int digit, const QString& text);

    // The series form: the caption Label42 beside the minutes and seconds in
    // place of the siren group with its box.
    void showSirenAsLabel();
    void setSirenColours(bool on);
    void attach(TEditLetNum* edit, DeviceUpDown* upDown);

    QLabel* m_sirenLabel;          // Label42
    QGroupBox* m_armingGroup;      // Gbpostan
    QRadioButton* m_armByInput1;   // Rbpost1
    QRadioButton* m_armByKey;      // Rbpost2
    QWidget* m_objectPanel;
    QLabel* m_objectLabel;
    std::array<QLineEdit*, 4> m_objectDigits{}; // Ecid1..Ecid4
    QLabel* m_title;
    QRadioButton* m_ownMode;
    QRadioButton* m_panelMode;
    QGroupBox* m_group;
    class QGridLayout* m_modeGrid;
    QLabel* m_timeIn;
    QLabel* m_timeOut;
    QLabel* m_ti10;
    QLabel* m_to10;
    TEditLetNum* m_inTime;
    TEditLetNum* m_outTime;
    DeviceUpDown* m_inUpDown;
    DeviceUpDown* m_outUpDown;
    QGroupBox* m_siren;
    QCheckBox* m_sirenCheck;
    QWidget* m_sirenPanel;
    QLabel* m_labelMin;
    QLabel* m_labelSec;
    TEditLetNum* m_minutes;
    TEditLetNum* m_seconds;
    DeviceUpDown* m_minUpDown;
    DeviceUpDown* m_secUpDown;
};

class PinPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit PinPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPinPage(const PageContext& ctx);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_caption;
    QWidget* m_panel;
    TEditLetCh* m_pin;
};

class SmsCentrePage : public DevicePageBase {
    Q_OBJECT
public:
    explicit SmsCentrePage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showSMSCentrePage(const PageContext& ctx);

private:
    QLabel* m_title;
    TEditLetCh* m_number;
    class TExtensionList* m_simHint = nullptr; // the SIM-card hint, when the edition has one
};

class CrowPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit CrowPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showCrowPage(const PageContext& ctx);
    // The CROW phone list of the last fill.
    const PhoneChoiceList& choices() const { return m_choices; }

private:
    void setModePanel(bool on);

    QLabel* m_title;
    std::array<QLabel*, 4> m_fieldLabels{};
    std::array<QLabel*, 3> m_phoneLabels{};
    std::array<QComboBox*, 3> m_combos{};
    QWidget* m_modePanel;
    QLabel* m_modeLabel;
    QRadioButton* m_and;
    QRadioButton* m_or;
    std::array<TEditLetCh*, 4> m_object{};
    PhoneChoiceList m_choices;
};

class PrintInfoSheetPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit PrintInfoSheetPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPrintInfoPage(const PageContext& ctx);

private:
    TExtensionList* m_list;
};

// Serial number, registration number, SIM phone and firmware version: a
// title, a label and one edit.
class PrintFieldPage : public DevicePageBase {
    Q_OBJECT
public:
    enum class Field { SerialNo, RegNo, SimPhone, Firmware };
    PrintFieldPage(const PageEnvironment& env, Field field, QWidget* parent = nullptr);
    void showFieldPage(const PageContext& ctx);
    QLineEdit* edit() const { return m_edit; }

private:
    Field m_field;
    QLabel* m_title;
    QLabel* m_label;
    QLineEdit* m_edit;
};

class PowerSupplyPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit PowerSupplyPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showPowerSupplyPage(const PageContext& ctx);

private:
    void choose(int kind);

    QLabel* m_title;
    std::array<QRadioButton*, 3> m_buttons{};
    QLineEdit* m_other;
};

class CommentPage : public DevicePageBase {
    Q_OBJECT
public:
    explicit CommentPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showCommentPage(const PageContext& ctx);

private:
    void memoChanged();

    QLabel* m_title;
    QLabel* m_label;
    QPlainTextEdit* m_memo;
};

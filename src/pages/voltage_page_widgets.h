#pragma once
// The widgets of the power-supply (AC/DC) test pages: "VoltageAC_DC_Set"
// (test switches and the fixed voltages and times), "VoltageRep" (report
// kinds), "VoltDATA" and "VoltSMS" (receiving phones and restore-message
// switches). Each shows the page state its builder computes
// (voltage_pages.h) and turns what the user does into VoltageEditors calls.
// Controls carry their names as objectName; pages carry their page names.
// A filler sets the captions on every call and loads the record only while
// the updating flag is clear.

#include "core/phone_choices.h"
#include "editors/voltage_editors.h"
#include "tree/page_dispatcher.h"
#include "pages/voltage_pages.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TExtensionList;

// Registers the four pages and the fillers of node kinds 36, 37, 39 and 40.
void RegisterVoltagePages(PageRegistry& registry);

class VoltagePageBase : public QWidget {
    Q_OBJECT
public:
    VoltagePageBase(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);

protected:
    Project& project() const { return *m_env.project; }
    QLabel* titleLabel(const char* name);
    void updateReportNodes();

    const PageEnvironment& m_env;
    VoltageEditors m_editors;
};

// "VoltageAC_DC_Set" (kind 37).
class VoltageSettingsPage : public VoltagePageBase {
    Q_OBJECT
public:
    explicit VoltageSettingsPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showVoltageACDCSetPage(const PageContext& ctx);

private:
    QLabel* m_title;
    QLabel* m_dcCaption;
    QLabel* m_acCaption;
    QLabel* m_alarmVolt;
    QLabel* m_restoreVolt;
    std::array<QLabel*, 2> m_voltUnits{};
    std::array<QLabel*, 2> m_alarmTimes{};   // DC, AC
    std::array<QLabel*, 2> m_restoreTimes{}; // DC, AC
    std::array<QLabel*, 4> m_timeUnits{};
    QWidget* m_dcPanel;
    QWidget* m_acPanel;
    QCheckBox* m_dcTest;
    QCheckBox* m_acTest;
    TExtensionList* m_note;
};

// "VoltageRep" (kind 36).
class VoltageRepPage : public VoltagePageBase {
    Q_OBJECT
public:
    explicit VoltageRepPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showVoltageRepPage(const PageContext& ctx);

private:
    void showImages(bool sms, bool clip, bool data);
    void kindClicked(QCheckBox* box, bool sms, bool checked);

    QLabel* m_title;
    QLabel* m_report;
    QLabel* m_priority;
    QLabel* m_mode;
    QRadioButton* m_or;
    QRadioButton* m_and;
    QCheckBox* m_clip; // AC_DC_CBox1
    QCheckBox* m_data; // AC_DC_CBox2
    QCheckBox* m_dtmf; // AC_DC_CBox3
    QCheckBox* m_sms;  // AC_DC_CBox4
    std::array<QCheckBox*, 4> m_priorities{};
    QLabel* m_clipImage; // TVoltImage1
    QLabel* m_dataImage; // TVoltImage2
    QLabel* m_smsImage;  // TVoltImage3
};

// The two phone combos of "VoltDATA" and "VoltSMS" with their list.
class VoltagePhonePage : public VoltagePageBase {
    Q_OBJECT
public:
    VoltagePhonePage(const PageEnvironment& env, const QString& pageName, QWidget* parent = nullptr);
    // The phone list of the last fill.
    const PhoneChoiceList& choices() const { return m_choices; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void addPhoneCombos(const char* label1, const char* label2, const char* box1, const char* box2);
    void fillPhones(const VoltagePhoneCombos& phones);

    std::array<QLabel*, 2> m_phoneLabels{};
    std::array<QComboBox*, 2> m_combos{};
    PhoneChoiceList m_choices;
};

// "VoltDATA" (kind 39).
class VoltageDataPage : public VoltagePhonePage {
    Q_OBJECT
public:
    explicit VoltageDataPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showVoltDATAPage(const PageContext& ctx);

private:
    QLabel* m_title;
    std::array<QLabel*, 5> m_fieldLabels{};
    QCheckBox* m_acRestore; // VDATA_RDAC_CBox
    QCheckBox* m_dcRestore; // VDATA_RDDC_CBox
    // Label61, RadioButton4 (OR), RadioButton5 (AND), where the edition has them
    QLabel* m_modeCaption = nullptr;
    QRadioButton* m_or = nullptr;
    QRadioButton* m_and = nullptr;
    std::array<QLineEdit*, 4> m_object{};
    std::array<QLineEdit*, 3> m_acCode{}; // none on a DC-only form
    std::array<QLineEdit*, 3> m_dcCode{};
};

// "VoltSMS" (kind 40).
class VoltageSmsPage : public VoltagePhonePage {
    Q_OBJECT
public:
    explicit VoltageSmsPage(const PageEnvironment& env, QWidget* parent = nullptr);
    void showVoltSMSPage(const PageContext& ctx);

private:
    QLabel* m_title;
    QCheckBox* m_acRestore; // VoltSMS_RMAC_CBox
    QCheckBox* m_dcRestore; // VoltSMS_RMDC_CBox
    std::array<QLabel*, 4> m_messageLabels{};
    std::array<QPlainTextEdit*, 4> m_memos{};
};

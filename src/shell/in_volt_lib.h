#pragma once
// TInVoltLib: the input-voltage library. It is created with the other
// dialogs; no command shows it and nothing reads its values.

#include <QDialog>

class QPushButton;
class QRadioButton;

class TInVoltLib : public QDialog {
    Q_OBJECT
public:
    explicit TInVoltLib(QWidget* parent = nullptr);

    quint16 value1() const { return m_value1; }
    quint16 value2() const { return m_value2; }

    QRadioButton* Radio910 = nullptr;
    QRadioButton* Radio2k2 = nullptr;
    QRadioButton* Radio4k7 = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void ButtonOKClick();
    void ButtonCancelClick();

private:
    quint16 m_value1 = 0;
    quint16 m_value2 = 0;
};

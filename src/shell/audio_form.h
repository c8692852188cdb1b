#pragma once
// TAudioForm: the four audio parameters of the device (TxPGA, RxPGA, cycle
// count, timeout in tens of seconds), and in the series editions that have
// the dialog a fifth, the DATA protocol (0 v.32, 1 v.110; any other stored
// value shows as v.110 and is kept until a radio button is clicked). The
// owner copies the record's bytes in, shows the dialog and copies them back
// after OK; Cancel leaves the record.

#include <QDialog>
#include <QWidget>

#include <array>

struct TProjectInfo;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEditLetNum;

// A pair of arrows that steps the number of the digit edit it belongs to.
class TAudioUpDown : public QWidget {
    Q_OBJECT
public:
    TAudioUpDown(TEditLetNum* associate, int min, int max, QWidget* parent = nullptr);
    int position() const { return m_position; }
    void setPosition(int position);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void clicked(bool up); // after the associated edit took the new position

private:
    void step(int delta);

    TEditLetNum* m_associate;
    int m_min;
    int m_max;
    int m_position = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};

class TAudioForm : public QDialog {
    Q_OBJECT
public:
    // The audio parameters of the edition's record: the four of the
    // multilingual record, or with `dataProtocol` also the DATA protocol.
    enum class Values { Four, WithDataProtocol };
    explicit TAudioForm(QWidget* parent = nullptr, Values values = Values::Four);

    // The working copy, in the order TxPGA, RxPGA, cycle count, timeout and
    // (WithDataProtocol) DATA protocol.
    quint8 value(int i) const { return m_values.at(size_t(i)); }
    void setValue(int i, quint8 v) { m_values.at(size_t(i)) = v; }
    void loadFrom(const TProjectInfo& info);
    void storeTo(TProjectInfo& info) const;
    bool blocked() const { return m_blocked; }

    // The owner's whole protocol: copy in, show modally, copy back on OK.
    bool execFor(TProjectInfo& info);

    std::array<TEditLetNum*, 4> edits{};
    std::array<TAudioUpDown*, 4> upDowns{};
    // WithDataProtocol only: "DATA" with "v.32" and "v.110".
    QLabel* Label5 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // v.32
    QRadioButton* RadioButton2 = nullptr; // v.110
    QPushButton* Button2 = nullptr; // OK
    QPushButton* Button1 = nullptr; // Cancel

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadControls();

    std::array<quint8, 5> m_values{};
    bool m_dataProtocol = false;
    bool m_blocked = true;
};

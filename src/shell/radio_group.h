#pragma once
// A titled group of radio buttons chosen by item index, the settings
// dialog's radio groups.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int count() const;
    // -1 when no item is selected.
    int itemIndex() const;
    // An index beyond the last item selects the last; a negative one clears.
    void setItemIndex(int index);
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);
    QRadioButton* button(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
};

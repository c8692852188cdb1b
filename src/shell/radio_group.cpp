/*
 * Builds a group box with one radio button per item in a vertical layout. A QButtonGroup gives
 * each button its item index as its id, so reading, setting and the change signal all work in item
 * indices.
 */
#include "shell/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        m_layout->addWidget(b);
    }
    m_layout->addStretch(1);
    // Only the newly checked button emits, so changing the choice sends one signal, and clearing
    // sends none.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::count() const { return int(m_group->buttons().size()); }

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (count() == 0)
        return;
    if (index < 0) {
        // An exclusive group keeps its checked button checked, so exclusivity is lifted while
        // every button is unchecked.
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    // For example, with three items an index of 7 selects index 2.
    if (index >= count())
        index = count() - 1;
    m_group->button(index)->setChecked(true);
}

QString RadioGroup::itemText(int index) const
{
    QAbstractButton* b = m_group->button(index);
    return b ? b->text() : QString();
}

void RadioGroup::setItemText(int index, const QString& text)
{
    if (QAbstractButton* b = m_group->button(index))
        b->setText(text);
}

QRadioButton* RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

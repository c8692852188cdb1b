/*
 * Modal dialog with three resistor-loop choices and OK/Cancel. Only the middle choice can be
 * selected, and it starts checked. OK stores two fixed numbers, which `value1()` and `value2()`
 * return, and accepts. Cancel rejects and leaves the numbers as they were: zero until the first
 * OK.
 */
#include "shell/in_volt_lib.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TInVoltLib::TInVoltLib(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InVoltLib"));
    setWindowTitle(QStringLiteral("Библиотека входных напряжений"));
    setModal(true);
    Radio910 = new QRadioButton(QStringLiteral("Подключен шлейф с резистором 910 ом"), this);
    Radio2k2 = new QRadioButton(QStringLiteral("Подключен шлейф с резисторм 2,2 К."), this);
    Radio4k7 = new QRadioButton(QStringLiteral("Подключен шлейф с резисторм 4,7 К."), this);
    // The two outer choices are disabled, so the 2.2 k choice is always the checked one.
    Radio910->setEnabled(false);
    Radio4k7->setEnabled(false);
    Radio2k2->setChecked(true);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonOK, &QPushButton::clicked, this, &TInVoltLib::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TInVoltLib::ButtonCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Radio910);
    layout->addWidget(Radio2k2);
    layout->addWidget(Radio4k7);
    layout->addLayout(buttons);
}

void TInVoltLib::ButtonOKClick()
{
    // These values are stored whichever radio is checked.
    m_value1 = 101;
    m_value2 = 65;
    accept();
}

void TInVoltLib::ButtonCancelClick()
{
    // Leaves `m_value1` and `m_value2` unchanged.
    reject();
}

/*
 * Checks the input-voltage library dialog: only the middle loop choice is enabled and checked,
 * Cancel gives 0, and OK gives the fixed values.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "shell/in_volt_lib.h"

TEST(TInVoltLib, OnlyTheMiddleLoopAndFixedValues)
{
    TInVoltLib lib;
    EXPECT_EQ(lib.windowTitle(), QStringLiteral("Библиотека входных напряжений"));
    EXPECT_FALSE(lib.Radio910->isEnabled());
    EXPECT_TRUE(lib.Radio2k2->isEnabled() && lib.Radio2k2->isChecked());
    EXPECT_FALSE(lib.Radio4k7->isEnabled());
    lib.ButtonCancel->click();
    EXPECT_EQ(lib.result(), QDialog::Rejected);
    // After Cancel, value1 reads 0; the values 101 and 65 appear only once the dialog is accepted.
    EXPECT_EQ(lib.value1(), 0);
    lib.ButtonOK->click();
    EXPECT_EQ(lib.result(), QDialog::Accepted);
    EXPECT_EQ(lib.value1(), 101);
    EXPECT_EQ(lib.value2(), 65);
}

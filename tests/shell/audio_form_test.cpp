/*
 * Tests for TAudioForm, which copies the audio fields of a TProjectInfo into four edits with
 * up-down arrows (and, in the WithDataProtocol variant, a v.32/v.110 radio pair) and writes them
 * back from execFor only when Button2 is clicked. Each test queues a zero-delay QTimer::singleShot
 * before calling execFor, so the lambda runs once the modal loop has started and the dialog is
 * live. The lambda types or clicks, then closes the dialog with Button1 (cancel) or Button2 (OK).
 * Outside execFor the form is blocked, and its controls then neither change value() nor reach the
 * record.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "components/edit_let_num.h"
#include "core/project_info.h"
#include "shell/audio_form.h"

namespace {

// Value-initialising with {} zeroes every other field, so comparisons later in a test depend only
// on the four audio values set here.
TProjectInfo AudioRecord(quint8 tx, quint8 rx, quint8 cycles, quint8 timeout)
{
    TProjectInfo info{};
    info.AudioTxPga = tx;
    info.AudioRxPga = rx;
    info.AudioCycles = cycles;
    info.AudioTimeout = timeout;
    return info;
}

// With selectAll the keys replace the text. Otherwise the cursor moves to the end and the keys are
// appended, so "0" typed after "1" gives "10".
void TypeInto(TEditLetNum* e, const char* keys, bool selectAll)
{
    if (selectAll)
        e->selectAll();
    else
        e->end(false);
    QTest::keyClicks(e, keys);
}

} // namespace

TEST(TAudioForm, CancelLeavesTheRecordAndOkStoresIt)
{
    TAudioForm form;
    EXPECT_EQ(form.windowTitle(), "Audio Parametres");
    TProjectInfo info = AudioRecord(1, 1, 5, 2);
    // The form is the timer's context object, so the lambda is dropped if the form is destroyed
    // first.
    QTimer::singleShot(0, &form, [&form] {
        TypeInto(form.edits[0], "3", true);
        TypeInto(form.edits[3], "7", true);
        form.Button1->click();
    });
    // Button1 makes execFor return false and leaves every field of the record as it was, although
    // edits 0 and 3 were changed.
    EXPECT_FALSE(form.execFor(info));
    EXPECT_EQ(info.AudioTxPga, 1);
    EXPECT_EQ(info.AudioTimeout, 2);
    // Once execFor has returned, the form counts as blocked until it is shown again.
    EXPECT_TRUE(form.blocked());

    QTimer::singleShot(0, &form, [&form] {
        // the controls show the record again, not the cancelled values
        EXPECT_EQ(form.edits[0]->text(), "1");
        TypeInto(form.edits[0], "3", true);
        // A typed 9 cannot exceed the Rx range, so 4 is stored.
        TypeInto(form.edits[1], "9", true); // above 4: the bound
        TypeInto(form.edits[2], "0", true); // selected count, 0: lower bound
        TypeInto(form.edits[3], "7", true);
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioTxPga, 3);
    EXPECT_EQ(info.AudioRxPga, 4);
    EXPECT_EQ(info.AudioCycles, 1);
    EXPECT_EQ(info.AudioTimeout, 7);
}

TEST(TAudioForm, CycleCountTakesTen)
{
    TAudioForm form;
    TProjectInfo info = AudioRecord(0, 0, 6, 1);
    QTimer::singleShot(0, &form, [&form] {
        // Appending to the shown 6 gives "60", and the form stores the upper bound of 10.
        TypeInto(form.edits[2], "0", false);
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioCycles, 10);
}

TEST(TAudioForm, ArrowsStepWithinTheirRanges)
{
    TAudioForm form;
    TProjectInfo info = AudioRecord(4, 0, 10, 8);
    QTimer::singleShot(0, &form, [&form] {
        // Each arrow stops at its bound and never wraps: Tx and Rx lie in 0..4, cycles reach 10
        // and the timeout stops at 9.
        form.upDowns[0]->upButton()->click();   // 4 stays 4
        form.upDowns[1]->downButton()->click(); // 0 stays 0
        form.upDowns[2]->upButton()->click();   // 10 stays 10
        form.upDowns[3]->upButton()->click();   // 8 -> 9
        form.upDowns[3]->upButton()->click();   // stops at 9, no wrap to 1
        EXPECT_EQ(form.edits[3]->text(), "9");
        TypeInto(form.edits[1], "2", true);
        // The arrow steps from the value currently in the edit, so the typed 2 becomes 3.
        form.upDowns[1]->upButton()->click();   // steps from the typed 2
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioTxPga, 4);
    EXPECT_EQ(info.AudioRxPga, 3);
    EXPECT_EQ(info.AudioCycles, 10);
    EXPECT_EQ(info.AudioTimeout, 9);
}

TEST(TAudioForm, BlockedOutsideItsActivePeriod)
{
    TAudioForm form;
    // While blocked, setText on an edit leaves value(0) at the 2 set through setValue.
    form.setValue(0, 2);
    form.edits[0]->setText("4");
    EXPECT_EQ(form.value(0), 2);
    // The window has no close button, so the dialog can only be left through its own buttons.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

namespace {

// Adds AudioV110, the field that holds the data protocol, to the four audio values.
TProjectInfo AudioRecord5(quint8 tx, quint8 rx, quint8 cycles, quint8 timeout, quint8 protocol)
{
    TProjectInfo info = AudioRecord(tx, rx, cycles, timeout);
    info.AudioV110 = protocol;
    return info;
}

} // namespace

TEST(TAudioForm, FourValueFormHasNoProtocolAndLeavesItAlone)
{
    TAudioForm form;
    // Without WithDataProtocol no radio buttons are created, and execFor leaves AudioV110 as it
    // found it (7 here).
    EXPECT_EQ(form.RadioButton1, nullptr);
    EXPECT_EQ(form.RadioButton2, nullptr);
    TProjectInfo info = AudioRecord5(1, 1, 5, 2, 7);
    QTimer::singleShot(0, &form, [&form] { form.Button2->click(); });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioV110, 7);
}

TEST(TAudioForm, DataProtocolShownAndStoredOnlyByAClick)
{
    // In this variant the protocol is shown as v.32 and v.110 under a DATA label, and its value is
    // value(4).
    TAudioForm form(nullptr, TAudioForm::Values::WithDataProtocol);
    ASSERT_NE(form.RadioButton1, nullptr);
    EXPECT_EQ(form.RadioButton1->text(), "v.32");
    EXPECT_EQ(form.RadioButton2->text(), "v.110");
    EXPECT_EQ(form.Label5->text(), "DATA");

    // a stored 2 shows v.110 and comes back as 2 when nothing is clicked
    TProjectInfo info = AudioRecord5(1, 1, 5, 2, 2);
    QTimer::singleShot(0, &form, [&form] {
        // A stored 2 checks v.110, and with no click the 2 is written back unchanged.
        EXPECT_TRUE(form.RadioButton2->isChecked());
        EXPECT_FALSE(form.RadioButton1->isChecked());
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioV110, 2);

    QTimer::singleShot(0, &form, [&form] {
        // Clicking v.32 sets value(4) to 0. That 0 then checks v.32 on the next showing, and
        // clicking v.110 stores 1.
        form.RadioButton1->click();
        EXPECT_EQ(form.value(4), 0);
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioV110, 0);

    // v.32 in the record checks v.32; clicking v.110 gives 1
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_TRUE(form.RadioButton1->isChecked());
        form.RadioButton2->click();
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioV110, 1);
}

TEST(TAudioForm, DataProtocolFormCancelKeepsAllFiveAndClosingStoresNothing)
{
    TAudioForm form(nullptr, TAudioForm::Values::WithDataProtocol);
    TProjectInfo info = AudioRecord5(1, 2, 5, 2, 1);
    QTimer::singleShot(0, &form, [&form] {
        TypeInto(form.edits[0], "3", true);
        TypeInto(form.edits[2], "9", true);
        form.RadioButton1->click();
        // Cancel keeps all five fields, including the protocol that the radio click had changed.
        form.Button1->click();
    });
    EXPECT_FALSE(form.execFor(info));
    EXPECT_EQ(info.AudioTxPga, 1);
    EXPECT_EQ(info.AudioRxPga, 2);
    EXPECT_EQ(info.AudioCycles, 5);
    EXPECT_EQ(info.AudioTimeout, 2);
    EXPECT_EQ(info.AudioV110, 1);

    // after closing (and before the next showing) the controls store nothing
    EXPECT_TRUE(form.blocked());
    // While blocked, loadFrom can still fill the controls, but the clicks and setText that follow
    // change neither value(4) nor value(1). storeTo then writes the 1 loaded from the record.
    form.loadFrom(info);
    form.RadioButton1->click();
    form.edits[1]->setText("4");
    EXPECT_EQ(form.value(4), 1);
    EXPECT_EQ(form.value(1), 2);
    TProjectInfo stored = AudioRecord5(0, 0, 0, 0, 0);
    form.storeTo(stored);
    EXPECT_EQ(stored.AudioV110, 1);
}

TEST(TAudioForm, DataProtocolFormKeepsTheDeclaredRanges)
{
    // the image keeps four bits of each value: the controls never give more
    TAudioForm form(nullptr, TAudioForm::Values::WithDataProtocol);
    TProjectInfo info = AudioRecord5(1, 1, 5, 2, 1);
    QTimer::singleShot(0, &form, [&form] {
        // Out-of-range input is brought into range: 9 and 7 become 4, and a 0 for cycles or
        // timeout becomes 1.
        TypeInto(form.edits[0], "9", true);
        TypeInto(form.edits[1], "7", true);
        TypeInto(form.edits[2], "0", true);
        TypeInto(form.edits[3], "0", true);
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioTxPga, 4);
    EXPECT_EQ(info.AudioRxPga, 4);
    EXPECT_EQ(info.AudioCycles, 1);
    EXPECT_EQ(info.AudioTimeout, 1);

    QTimer::singleShot(0, &form, [&form] {
        // Typing "99" into the cycle count reads back at once as 10 through value(2).
        TypeInto(form.edits[2], "99", true);
        EXPECT_EQ(form.value(2), 10);
        TypeInto(form.edits[2], "1", true);
        // Typing "1" and then appending "0" gives 10, and neither the up arrow on cycles nor the
        // down arrow on the timeout moves past its bound.
        TypeInto(form.edits[2], "0", false); // 1 then 0: ten
        form.upDowns[2]->upButton()->click(); // stays ten
        form.upDowns[3]->downButton()->click(); // stays one
        form.Button2->click();
    });
    EXPECT_TRUE(form.execFor(info));
    EXPECT_EQ(info.AudioCycles, 10);
    EXPECT_EQ(info.AudioTimeout, 1);
}

/*
 * Tests the 8.2x edition's rules by calling its editors and phone book directly, with no window.
 * They cover the SMS memo limits for pasted text and typed keys, the key filter of the contact-id
 * edit, and the 15-entry phone book. Each case builds a fresh Project or BookFixture on the 8.2x
 * edition and compares the stored record fields. Some checks also hold the Series72 reference
 * edition against it.
 */
#include "core/phone_book.h"
#include "core/project.h"
#include "core/sms_limits.h"
#include "core/text_table.h"
#include "editors/gsm_editors.h"
#include "editors/input_editors.h"
#include "editors/output_editors.h"
#include "editors/test_editors.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_keys.h"
#include "series/series_edition.h"
#include "support/fake_phone_services.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const Edition& Ed() { return Series82Edition(); }

// Twenty distinct letters show which characters survive a cut: a limit of 13 keeps "ABCDEFGHIJKLM"
// and a limit of 10 keeps "ABCDEFGHIJ".
const QString kTwenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");

} // namespace

TEST(Series82Texts, MemoLimitsTypedAndPasted)
{
    // Each SMS text of the 8.2x edition through the editor behind its memo:
    // 20 characters pasted keep the first 13 (10 for the output commands);
    // a key typed into a full memo is refused.
    const struct {
        const char* memo;
        SmsMemo which;
        int index1, index2; // the node whose page holds the memo
        // Makes the editor call and returns the bytes it stored, which are compared with
        // kTwenty.left(limit) as Latin-1.
        std::function<QByteArray(Project&)> paste;
        int limit;
    } cases[] = {
        {"Memo1", SmsMemo::InputEvent, 2, 0,
         [](Project& p) {
             InputEditors(p).SmsTextChanged(false, {kTwenty});
             return p.Info.input(2).EventText;
         },
         13},
        {"Memo2", SmsMemo::InputRestore, 3, 0,
         [](Project& p) {
             // The two lines together must give exactly the first 13 letters, so the break between
             // them takes no place in the stored text.
             InputEditors(p).SmsTextChanged(true, {kTwenty.left(8), kTwenty.mid(8)});
             return p.Info.input(3).RestoreText;
         },
         13},
        {"Memo3", SmsMemo::OutputControl, 0, 1,
         [](Project& p) {
             OutputEditors(p).OutputTextChanged(OutputEditors::OutputText::Control, {kTwenty});
             return p.Info.output(1).ControlText;
         },
         10},
        {"Memo5", SmsMemo::OutputQuery, 0, 2,
         [](Project& p) {
             OutputEditors(p).OutputTextChanged(OutputEditors::OutputText::Query, {kTwenty});
             return p.Info.output(2).QueryText;
         },
         10},
        {"Memo6", SmsMemo::OutputEnabled, 0, 3,
         [](Project& p) {
             OutputEditors(p).OutputTextChanged(OutputEditors::OutputText::Enabled, {kTwenty});
             return p.Info.output(3).EnabledAnswer;
         },
         13},
        {"Memo7", SmsMemo::OutputDisabled, 0, 1,
         [](Project& p) {
             OutputEditors(p).OutputTextChanged(OutputEditors::OutputText::Disabled, {kTwenty});
             return p.Info.output(1).DisabledAnswer;
         },
         13},
        {"Memo8", SmsMemo::GsmEvent, 1, 1,
         [](Project& p) {
             GsmEditors(p).EventTextChanged(kTwenty);
             return p.Info.GsmEventText;
         },
         13},
        {"Memo9", SmsMemo::GsmRestore, 1, 1,
         [](Project& p) {
             GsmEditors(p).RestoreTextChanged({kTwenty});
             return p.Info.GsmRestoreText;
         },
         13},
        {"PerSMSMemo", SmsMemo::PeriodicText, 2, 2,
         [](Project& p) {
             TestEditors(p).PerSmsTextChanged({kTwenty});
             return p.Info.PerSmsText;
         },
         13},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmsMemoLimit(Ed(), c.which), c.limit) << c.memo;
        // A fresh project for each memo, with the current node set first, because the editors
        // write into the record of the current input or output.
        Project p(Ed());
        p.CurrentIndex1 = c.index1;
        p.CurrentIndex2 = c.index2;
        EXPECT_EQ(c.paste(p), kTwenty.left(c.limit).toLatin1()) << c.memo;
        // typing: the last character that fits goes in, the next is refused
        EXPECT_TRUE(InputEditors::SmsKeyAllowed(c.limit - 1, u'x', SmsMemoLimit(Ed(), c.which))) << c.memo;
        EXPECT_FALSE(InputEditors::SmsKeyAllowed(c.limit, u'x', SmsMemoLimit(Ed(), c.which))) << c.memo;
        EXPECT_TRUE(InputEditors::SmsKeyAllowed(c.limit, QChar(8), SmsMemoLimit(Ed(), c.which))) << c.memo;
        // the reference edition keeps 20 (10 for the commands)
        EXPECT_EQ(SmsMemoLimit(Series72Edition(), c.which), c.limit == 10 ? 10 : 20) << c.memo;
    }
}

TEST(Series82Keys, ContactIdEditTakesUpperCaseHexDigits)
{
    const struct {
        QChar key;
        bool accepted;
    } cases[] = {
        {u'E', true}, {u'F', true}, {u'0', true}, {u'9', true}, {u'A', true},
        {u'e', false}, {u'G', false}, {u'*', false}, {u'#', false}, {u' ', false},
    };
    for (const auto& c : cases) {
        // The one-digit start shows whether the key cleared the edit.
        QString text = QStringLiteral("7");
        EXPECT_EQ(Series82EcidKeyPress(text, c.key), c.accepted) << int(c.key.unicode());
        // an accepted key first clears the edit; a refused one leaves it
        EXPECT_EQ(text, c.accepted ? QString() : QStringLiteral("7")) << int(c.key.unicode());
    }
    QString text = QStringLiteral("7");
    // Backspace is accepted, yet unlike an accepted digit it leaves the text as it was.
    EXPECT_TRUE(Series82EcidKeyPress(text, QChar(8)));
    EXPECT_EQ(text, QStringLiteral("7"));
}

namespace {

struct BookFixture {
    TProjectInfo info;
    TLanguageText texts;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    // The book is declared after the members it is given, so they are constructed before it.
    PhoneBook book{info, Ed(), texts, &dialog, &clipboard};

    explicit BookFixture(std::initializer_list<int> used)
    {
        ResetProject(info, Ed());
        SetDefaultTexts(texts, Ed());
        for (int k : used) {
            // Entry k lives in Phones[k - 1]; Empty = 0 marks it used, with number "555" plus k.
            info.Phones[std::size_t(k - 1)].Empty = 0;
            info.Phones[std::size_t(k - 1)].Number = "555" + QByteArray::number(k);
        }
    }
};

} // namespace

TEST(Series82PhoneBook, FifteenEntries)
{
    BookFixture f({3, 12, 15});
    EXPECT_EQ(f.book.bookSize(), 15);
    EXPECT_TRUE(f.book.isUsed(15));
    EXPECT_EQ(f.book.usedCount(), 3);

    // entry 16 does not exist, even when the record holds something there
    f.info.Phones[15].Empty = 0;
    f.info.Phones[15].Number = "999";
    EXPECT_FALSE(f.book.isUsed(16));
    EXPECT_EQ(f.book.usedCount(), 3);
    // The queued answer stays unused: an empty calls list shows that EditPhoneNumber(16) never
    // opened the dialog.
    f.dialog.answers.push_back(QStringLiteral("123"));
    f.book.EditPhoneNumber(16, false);
    EXPECT_TRUE(f.dialog.calls.empty());
    EXPECT_EQ(f.info.Phones[15].Number, "999");

    // the used entries of the whole book, and of the single-slot range 1..9
    EXPECT_EQ(UsedPhoneEntries(f.info, 15, 15), (std::vector<int>{3, 12, 15}));
    // The single-slot range reaches only entry 9, so of 3, 12 and 15 only 3 is listed.
    EXPECT_EQ(UsedPhoneEntries(f.info, 15, Ed().phoneSingleSlotRange), (std::vector<int>{3}));
    // Entry 14 is not used, so the relink moves the slot to the used entry in range, which is 3.
    PhoneRef slot = 14;
    RelinkSingleSlot(f.info, 15, Ed().phoneSingleSlotRange, slot);
    EXPECT_EQ(slot, 3);

    // deleting entry 15 re-points an input's SMS phone to a used entry
    f.info.input(1).SmsPhones = {15, 0, 0};
    // Deleting the only reference of SMS slot 0 must leave it pointing at an entry that is still
    // used, which is checked right after.
    f.book.ActPhDeleteExecute(15);
    EXPECT_FALSE(f.book.isUsed(15));
    EXPECT_NE(f.info.input(1).SmsPhones[0], 15);
    EXPECT_TRUE(f.book.isUsed(f.info.input(1).SmsPhones[0]));
}

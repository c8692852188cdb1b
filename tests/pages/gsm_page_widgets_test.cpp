/*
 * Drives the GSM pages through the dispatcher with a real phone book controller over a fake dialog
 * and clipboard. The fixture copies a record into the project before it builds the controller and
 * dispatcher, and counts requests to jump to the phone book node. The tests check that showing
 * pages repairs out-of-range values without setting ModifiedFlag, and that repeated shows are
 * stable. They also check that widget edits reach the eight GSM bytes sliced from the encoded
 * device image, and survive a decode.
 */
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "support/fake_phone_services.h"
#include "support/record_fixture.h"
#include "pages/gsm_page_widgets.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "pages/test_pages.h"
#include "tree/tree_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Byte offset of the GSM monitor test in the device image.
constexpr int kGsmSection = 9;

// Members are declared in dependency order: the controller needs project, texts, dialog and
// clipboard, and the dispatcher needs the environment that points at them.
struct GsmPagesFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts = English();
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> phoneBook;
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> dispatcher;
    int phoneBookJumps = 0;

    explicit GsmPagesFixture(const TProjectInfo& record)
    {
        project.Info = record;
        phoneBook = std::make_unique<PhoneBookController>(project, texts, &dialog, &clipboard);
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        env.phoneBook = phoneBook.get();
        env.selectPhoneBookNode = [this] { ++phoneBookJumps; };
        RegisterMultilingualPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, MultilingualTreeLayout(), env);
    }
    // The destructor body deletes the dispatcher's stack widget before the members, the dispatcher
    // among them, are destroyed.
    ~GsmPagesFixture() { delete dispatcher->stack(); }

    // Every node is shown with both indices set to 1.
    void show(NodeKind kind) { dispatcher->ShowPageForNode(TreeNodeData{kind, 1, 1}); }
    template <class W>
    W* find(const char* page, const char* name)
    {
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        W* w = p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        // A missing widget records a non-fatal failure that names the page and widget, and null is
        // still returned.
        EXPECT_NE(w, nullptr) << page << " " << name;
        return w;
    }
    QByteArray gsmBytes() const
    {
        // Encodes the whole image and takes the eight bytes starting at the offset of section
        // kGsmSection.
        const QByteArray image = EncodeDeviceImage(project.Info, MultilingualEdition());
        return image.mid(DeviceImageSectionOffset(kGsmSection, MultilingualEdition()), 8);
    }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

// The five page kinds that the stability test shows in order; GsmTest is not among them.
const NodeKind kGsmKinds[] = {NodeKind::GsmLevel, NodeKind::GsmTime, NodeKind::GsmReports, NodeKind::GsmSms,
                              NodeKind::GsmClip};

} // namespace

TEST(GsmPageWidgets, EveryPageIsBuiltAndNamed)
{
    GsmPagesFixture f(RecordWithPhones({2}, "77"));
    for (const char* name : {"GSMSignal", "GSMNet_Time", "GSM_Reports", "GSMSMS_Text", "GSM_CLIP"}) {
        QWidget* p = f.dispatcher->page(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->property("placeholder").toBool()) << name;
    }
    f.show(NodeKind::GsmClip);
    EXPECT_EQ(f.dispatcher->currentPageName(), "GSM_CLIP");
    EXPECT_NE(f.find<PhoneGridView>("GSM_CLIP", "VirtualDrawTree6"), nullptr);
}

// Level and times outside their ranges are repaired where the page shows them.
TEST(GsmPageWidgets, SignalAndTimeClamps)
{
    // A case holds the stored level, reaction and lockout, the 0-based button expected checked,
    // and the repaired times. Tracing them, levels 7 and 0 become 1, reaction is held within 1..6
    // (9 becomes 6) and lockout within 1..12 (13 and 255 become 12).
    struct Case {
        qint16 level;
        quint8 reaction, lockout;
        int button;
        quint8 wantReaction, wantLockout;
    };
    const Case cases[] = {
        {7, 9, 0, 0, 6, 1},
        {3, 4, 12, 2, 4, 12},
        {0, 0, 13, 0, 1, 12},
        {4, 6, 255, 3, 6, 12},
    };
    for (const Case& c : cases) {
        TProjectInfo r = RecordWithPhones({}, "");
        r.GsmSignalLevel = c.level;
        r.GsmReactionTime = c.reaction;
        r.GsmLockoutTime = c.lockout;
        GsmPagesFixture f(r);
        f.show(NodeKind::GsmLevel);
        f.show(NodeKind::GsmTime);
        SCOPED_TRACE(c.level);
        // The button name is built 1-based, so button 2 means "GSMSignRButton3".
        auto* button = f.find<QRadioButton>("GSMSignal", ("GSMSignRButton" + QByteArray::number(c.button + 1)).constData());
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(f.project.Info.GsmSignalLevel, c.button + 1);
        auto* reaction = f.find<QComboBox>("GSMNet_Time", "GSMComboBox1");
        auto* lockout = f.find<QComboBox>("GSMNet_Time", "GSMComboBox2");
        EXPECT_EQ(reaction->count(), 6);
        EXPECT_EQ(lockout->count(), 12);
        // Each combo shows its stored value times ten, so reaction 4 reads "40 second".
        EXPECT_EQ(reaction->currentText(), QString::number(c.wantReaction * 10) + " second");
        EXPECT_EQ(lockout->currentText(), QString::number(c.wantLockout * 10) + " second");
        EXPECT_EQ(f.project.Info.GsmReactionTime, c.wantReaction);
        EXPECT_EQ(f.project.Info.GsmLockoutTime, c.wantLockout);
        EXPECT_FALSE(f.project.ModifiedFlag);
    }
}

TEST(GsmPageWidgets, ShowingEveryPageTwiceLeavesTheRecordAsOnce)
{
    // Showing repairs level 9, reaction 0 and lockout 30 to 1, 1 and 12. SMS phone 12 is not
    // offered and 7 is unused, so the first becomes entry 2 and the second becomes 0. Both texts
    // are replaced by the fixed constants, while the CLIP data and report kinds pass unchanged.
    TProjectInfo r = RecordWithPhones({2, 5, 12}, "88");
    r.GsmSignalLevel = 9;
    r.GsmReactionTime = 0;
    r.GsmLockoutTime = 30;
    r.GsmReportKinds = RkSms | RkData;
    r.GsmSmsPhones = {12, 7, 0};
    r.GsmEventText = "typed/text";
    r.GsmRestoreText = "other";
    r.GsmClip = {5, 2, true, 0, 0, false, true};
    GsmPagesFixture f(r);
    for (NodeKind k : kGsmKinds)
        f.show(k);
    const TProjectInfo once = f.project.Info;
    for (NodeKind k : kGsmKinds)
        f.show(k);
    EXPECT_EQ(f.project.Info, once);
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_FALSE(f.project.UpdatingFlag);
    // The repairs the pages make, and the fixed texts of the SMS page.
    EXPECT_EQ(once.GsmSignalLevel, 1);
    EXPECT_EQ(once.GsmReactionTime, 1);
    EXPECT_EQ(once.GsmLockoutTime, 12);
    EXPECT_EQ(once.GsmSmsPhones[0], 2);
    EXPECT_EQ(once.GsmSmsPhones[1], 0);
    EXPECT_EQ(once.GsmEventText, QByteArray(kGsmLowSignalText));
    EXPECT_EQ(once.GsmRestoreText, QByteArray(kGsmNormalSignalText));
    EXPECT_EQ(once.GsmClip, r.GsmClip);
    EXPECT_EQ(once.GsmReportKinds, r.GsmReportKinds);
}

TEST(GsmPageWidgets, SmsPageStates)
{
    {
        // Only entries 1..9 are offered: with entry 12 alone nothing is.
        TProjectInfo r = RecordWithPhones({12}, "66");
        r.GsmSmsPhones = {12, 0, 0};
        GsmPagesFixture f(r);
        f.show(NodeKind::GsmSms);
        auto* c1 = f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox1");
        auto* c2 = f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox2");
        EXPECT_EQ(GsmPagesFixture::items(c1), QStringList{"Not Present"});
        EXPECT_EQ(GsmPagesFixture::items(c2), QStringList{"Not Present"});
        // With no choice to offer, reference 12 is cleared to 0.
        EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 0);
        // Entering a box with nothing to choose jumps to the phone book.
        QFocusEvent in(QEvent::FocusIn);
        // sendEvent delivers the focus-in straight to the combo, so no real focus change is
        // needed.
        QCoreApplication::sendEvent(c2, &in);
        EXPECT_EQ(f.phoneBookJumps, 1);
    }
    {
        TProjectInfo r = RecordWithPhones({2, 5}, "66");
        r.GsmSmsPhones = {9, 5, 0};
        r.GsmRestoreMessage = true;
        r.GsmTestOn = true;
        GsmPagesFixture f(r);
        // The TestInformation sheet is emptied by the SMS page.
        f.dispatcher->ShowPageForNode(TreeNodeData{NodeKind::GsmTest, 1, 1});
        auto* sheet = f.find<TCustomExtensionList>("TestInformation", "ExtensionList8");
        ASSERT_GT(sheet->count(), 0);
        f.show(NodeKind::GsmSms);
        EXPECT_EQ(sheet->count(), 0);
        auto* c1 = f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox1");
        auto* c2 = f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox2");
        // Unused reference 9 becomes the first entry, 2. Entry 5 sits at index 2 of combo 2,
        // behind "Not Present".
        EXPECT_EQ(GsmPagesFixture::items(c1), (QStringList{"662", "665"}));
        EXPECT_EQ(GsmPagesFixture::items(c2), (QStringList{"Not Present", "662", "665"}));
        EXPECT_EQ(c1->currentIndex(), 0);
        EXPECT_EQ(c2->currentIndex(), 2);
        EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 2);
        EXPECT_TRUE(f.find<QCheckBox>("GSMSMS_Text", "SMSCheckBox")->isChecked());
        EXPECT_EQ(f.find<QPlainTextEdit>("GSMSMS_Text", "Memo8")->toPlainText(), kGsmLowSignalText);
        EXPECT_EQ(f.find<QPlainTextEdit>("GSMSMS_Text", "Memo9")->toPlainText(), kGsmNormalSignalText);
        EXPECT_EQ(f.find<QLabel>("GSMSMS_Text", "UserPhGSMLabel2")->text(), "User Phone #2");
    }
}

// What the memo takes: the GSM characters, at most 20, shown as stored.
TEST(GsmPageWidgets, RestoreMemoFiltersGsmCharacters)
{
    // Typed text, the bytes stored, and the memo after filtering. The é, the € sign and the
    // brackets are dropped. Newlines stay in the memo but are not stored. Storage stops at 20
    // characters, and the memo keeps its line breaks up to that point.
    struct Case {
        QString typed;
        QByteArray stored;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("Caf\u00e9 \u20ac5!"), "Caf 5!", QStringLiteral("Caf 5!")},
        {QStringLiteral("POWER\nBACK [ok]"), "POWERBACK ok", QStringLiteral("POWER\nBACK ok")},
        {QStringLiteral("0123456789\n0123456789ABC"), "01234567890123456789",
         QStringLiteral("0123456789\n0123456789")},
    };
    for (const Case& c : cases) {
        GsmPagesFixture f(RecordWithPhones({2}, "66"));
        f.show(NodeKind::GsmSms);
        auto* memo = f.find<QPlainTextEdit>("GSMSMS_Text", "Memo9");
        memo->setPlainText(c.typed);
        EXPECT_EQ(f.project.Info.GsmRestoreText, c.stored);
        EXPECT_EQ(memo->toPlainText(), c.shown);
        EXPECT_TRUE(f.project.ModifiedFlag);
    }
}

// Changes made on the pages reach the bytes written to the device.
TEST(GsmPageWidgets, UserChangesReachTheImage)
{
    TProjectInfo r = RecordWithPhones({2, 5, 7}, "99");
    r.GsmTestOn = true;
    r.GsmReportKinds = RkClip;
    // The record starts with the test on, CLIP as the only report kind and the first CLIP phone
    // set to entry 7.
    r.GsmClip = {7, 0, false, 0, 0, false, false};
    GsmPagesFixture f(r);

    f.show(NodeKind::GsmLevel);
    f.find<QRadioButton>("GSMSignal", "GSMSignRButton3")->click();
    f.show(NodeKind::GsmTime);
    // Combo index i stores time i + 1, so indices 3 and 11 give reaction 4 and lockout 12.
    f.find<QComboBox>("GSMNet_Time", "GSMComboBox1")->setCurrentIndex(3);
    f.find<QComboBox>("GSMNet_Time", "GSMComboBox2")->setCurrentIndex(11);

    f.show(NodeKind::GsmReports);
    auto* clip = f.find<QCheckBox>("GSM_Reports", "CBoxRepGSM1");
    auto* sms = f.find<QCheckBox>("GSM_Reports", "CBoxRepGSM4");
    EXPECT_TRUE(clip->isChecked());
    // With CLIP reported, CBoxRepGSM2 is disabled. Clicking the only checked kind cannot clear it,
    // while clicking SMS replaces CLIP and sets the first SMS phone to the first offered entry, 2.
    EXPECT_FALSE(f.find<QCheckBox>("GSM_Reports", "CBoxRepGSM2")->isEnabled());
    clip->click(); // the only kind stays
    EXPECT_TRUE(clip->isChecked());
    sms->click(); // SMS alone
    EXPECT_TRUE(sms->isChecked());
    EXPECT_FALSE(clip->isChecked());
    EXPECT_EQ(f.project.Info.GsmReportKinds, RkSms);
    EXPECT_EQ(f.project.Info.GsmSmsPhones[0], 2);

    f.show(NodeKind::GsmSms);
    f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox1")->setCurrentIndex(2); // entry 7
    f.find<QComboBox>("GSMSMS_Text", "GSMSMSComboBox2")->setCurrentIndex(2); // entry 5
    // Clicking SMSCheckBox switches the restore message on, which byte 1 shows below.
    f.find<QCheckBox>("GSMSMS_Text", "SMSCheckBox")->click();
    EXPECT_TRUE(f.project.ModifiedFlag);

    QByteArray b = f.gsmBytes();
    // on, level 3, SMS; restore, lockout 12, reaction 4; no CLIP phones; SMS phones 7, 5
    EXPECT_EQ(quint8(b[0]), 0x80 | (3 << 4) | 0x04);
    EXPECT_EQ(quint8(b[1]), 0x80 | (12 << 3) | 4);
    EXPECT_EQ(b.mid(2, 4), QByteArray(4, '\0'));
    EXPECT_EQ(quint8(b[6]), 7);
    EXPECT_EQ(quint8(b[7]), 5);

    // Back to CLIP: the event phone and the second call on the CLIP page.
    f.show(NodeKind::GsmReports);
    // Switching back to CLIP unchecks SMS. On the CLIP page the second call starts off, and
    // clicking it sets Clip2On with Ev2Phone 7.
    clip->click();
    EXPECT_EQ(f.project.Info.GsmReportKinds, RkClip);
    EXPECT_FALSE(sms->isChecked());
    f.show(NodeKind::GsmClip);
    auto* clip2 = f.find<QCheckBox>("GSM_CLIP", "SetCLIP_CB");
    EXPECT_FALSE(clip2->isChecked());
    clip2->click();
    EXPECT_TRUE(f.project.Info.GsmClip.Clip2On);
    EXPECT_EQ(f.project.Info.GsmClip.Ev2Phone, 7);
    // The header double-click on "Res1" switches the restore call on.
    f.phoneBook->headerAction(PhoneGridKind::GsmClip, ColRes1);
    EXPECT_TRUE(f.project.Info.GsmClip.Res1On);
    EXPECT_NE(f.project.Info.GsmClip.Res1Phone, 0);
    EXPECT_NE(f.project.Info.GsmClip.Res1Phone, 7);

    b = f.gsmBytes();
    // The report bit is now 0x08, giving 0xB8. Bytes 2 and 3 both carry entry 7, and SMS phone
    // byte 6 reads 0 once CLIP replaces SMS.
    EXPECT_EQ(quint8(b[0]), 0x80 | (3 << 4) | 0x08);
    EXPECT_EQ(quint8(b[2]), 7);
    EXPECT_EQ(quint8(b[3]), 7);
    EXPECT_EQ(quint8(b[4]), f.project.Info.GsmClip.Res1Phone);
    EXPECT_EQ(quint8(b[6]), 0);

    TProjectInfo back = RecordWithPhones({}, "");
    // Decoding the encoded image into a fresh record must give back the level, both times and the
    // whole CLIP block.
    DecodeDeviceImage(EncodeDeviceImage(f.project.Info, MultilingualEdition()), back, MultilingualEdition());
    EXPECT_EQ(back.GsmSignalLevel, 3);
    EXPECT_EQ(back.GsmReactionTime, 4);
    EXPECT_EQ(back.GsmLockoutTime, 12);
    EXPECT_EQ(back.GsmClip, f.project.Info.GsmClip);
}

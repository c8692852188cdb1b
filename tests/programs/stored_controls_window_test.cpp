// Every control a page offers for editing, in each of the five programs, keeps
// what the technician enters: changing it as a user does (typing, choosing,
// clicking) changes the project file Save writes (the device image, and in
// the series programs the print information after it). A control whose value
// no place of the file keeps is read-only or disabled.
#include "support/delivered_program_window.h"

#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "core/image_codec.h"
#include "core/project_file.h"
#include "shell/phone_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using ProgramSpec = DeliveredProgram;
constexpr const auto& kPrograms = kDeliveredPrograms;

// The states the survey walks the tree in.
enum class RecordState {
    NewProject, // the program's defaults
    Everything, // six phones, every input with every report kind, all tests on
    Panel,      // the same in control-panel mode
    Alternate,  // the other choices: DATA or SMS where the others took CLIP
    NoKinds,    // tests on without report kinds
};

void FillRecord(Project& p, RecordState setup)
{
    if (setup == RecordState::NewProject)
        return;
    const Edition& e = p.edition();
    TProjectInfo& r = p.Info;
    for (int k = 1; k <= 6 && k <= e.phoneBookSize; ++k) {
        TPhoneInfo& ph = r.Phones[std::size_t(k - 1)];
        ph.Number = QByteArray("+7900100000") + QByteArray::number(k);
        ph.Name = QByteArray("P") + QByteArray::number(k);
        ph.Empty = 0;
    }
    const bool alternate = setup == RecordState::Alternate;
    const bool none = setup == RecordState::NoKinds;
    for (int n = 1; n <= kMaxInputs; ++n) {
        InputRecord& in = r.input(n);
        in.Enabled = true;
        in.ReportKinds = none ? 0 : alternate ? quint8(RkSms | RkData) : quint8(RkSms | RkClip | RkData | RkAlarm);
        in.SignalType = alternate ? 2 : 1;
        in.SmsPhones = {1, 2, 0};
        in.AlarmPhones = {1, 2, 3};
        in.Clip.Ev1Phone = 1;
        in.Clip.Ev2Phone = 2;
        in.Clip.Clip2On = 1;
        in.Clip.Res1Phone = 3;
        in.Clip.Res1On = 1;
        in.DataPhones = {1, 2, 0};
        in.DataDtmf = alternate;
    }
    r.PerTestOn = true;
    r.PerReportKinds = none ? 0 : alternate ? quint8(RkData) : quint8(RkClip | RkData);
    r.PerClip.Ev1Phone = 1;
    r.PerDataPhones = {1, 2, 0};
    r.PerSmsPhones = {1, 0, 0};
    r.GsmTestOn = true;
    r.GsmReportKinds = none ? 0 : alternate ? quint8(RkSms) : quint8(RkSms | RkClip);
    r.GsmSmsPhones = {1, 2, 0};
    r.GsmClip.Ev1Phone = 1;
    r.VoltAcTestOn = true;
    r.VoltDcTestOn = true;
    r.VoltReportKinds = none ? 0 : alternate ? quint8(RkSms) : quint8(RkSms | RkData);
    r.VoltSmsPhones = {1, 2, 0};
    r.VoltDataPhones = {1, 2, 0};
    r.CrowPhones = alternate ? std::array<PhoneRef, 3>{2, 0, 0} : std::array<PhoneRef, 3>{1, 2, 3};
    r.CrowPhone2On = !alternate;
    r.CrowPhone3On = !alternate;
    r.WorkMode = setup == RecordState::Panel ? 1 : 0;
    r.SirenOn = !alternate;
    r.InputAsOutput = alternate ? 2 : 0;
}

bool InsideCompound(QWidget* w, QWidget* page)
{
    for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// Whether a user can change the control now.
bool Editable(QWidget* w, QWidget* page)
{
    if (!w->isVisibleTo(page) || !w->isEnabledTo(page) || InsideCompound(w, page))
        return false;
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return !m->isReadOnly();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->count() > 1;
    if (auto* r = qobject_cast<QRadioButton*>(w))
        return !r->isChecked();
    if (qobject_cast<QCheckBox*>(w))
        return true;
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    return false;
}

QString Current(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return QString::number(c->currentIndex());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? "1" : "0";
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

// Changes the control as a user does; false when it would not change.
bool Change(QWidget* w)
{
    const QString before = Current(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStringList tries;
        if (auto* ch = qobject_cast<TCustomEditLetCh*>(w)) {
            const QString set = ch->charString();
            for (QChar c : set)
                if (c.isLetterOrNumber() && tries.size() < 4)
                    tries << QString(c) + QString(c);
        } else if (auto* num = qobject_cast<TCustomEditLetNum*>(w)) {
            tries << QString::number(num->minNumber() + 1) << QString::number(num->minNumber() + 2) << "3" << "7";
        } else {
            tries << "Q7" << "Z3";
        }
        for (const QString& t : tries) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, t);
            QApplication::processEvents();
            if (Current(w) != before)
                return true;
        }
        return false;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setFocus();
        m->selectAll();
        QTest::keyClicks(m, before.startsWith('Q') ? "ZY7" : "QZ7");
        QApplication::processEvents();
        return Current(w) != before;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setFocus();
        QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        return Current(w) != before;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // a box that refuses the click (the last report kind) shows so
        b->click();
        QApplication::processEvents();
        return Current(w) != before;
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        // an up-down steps the value of the edit beside it
        s->stepBy(1);
        QApplication::processEvents();
        return true;
    }
    return false;
}

QString NameOf(QWidget* w)
{
    return QStringLiteral("%1(%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// What Save writes for the project now (the digest words aside).
QByteArray Stored(Project& p)
{
    return BuildProjectFile(EncodeDeviceImage(p.Info, p.edition()), p.edition(), DefaultDigestInit(), &p.PrintInfo);
}

const char* SetupName(RecordState s)
{
    switch (s) {
    case RecordState::NewProject: return "new";
    case RecordState::Everything: return "everything";
    case RecordState::Panel: return "panel";
    case RecordState::Alternate: return "alternate";
    case RecordState::NoKinds: return "no_kinds";
    }
    return "";
}

} // namespace

class StoredControlsWindowTest : public ::testing::TestWithParam<int> {
protected:
    const ProgramSpec& program() const { return kPrograms[GetParam()]; }
    void SetUp() override { ClearProgramSettings(program().edition()); }
    void TearDown() override { ClearProgramSettings(program().edition()); }
    QTemporaryDir dir;
};

class StoredControlsSurveyTest : public ::testing::TestWithParam<std::tuple<int, RecordState>> {
protected:
    const ProgramSpec& program() const { return kPrograms[std::get<0>(GetParam())]; }
    void SetUp() override { ClearProgramSettings(program().edition()); }
    void TearDown() override { ClearProgramSettings(program().edition()); }
    QTemporaryDir dir;
};

// Every page of the program, in one state of the record: each control a user
// can change is changed once, as a user does, and the project file must
// change with it. (The multilingual file holds the device image alone: there
// the print information, which its printed report shows, is what a print
// information edit must change.)
TEST_P(StoredControlsSurveyTest, EveryEditableControlReachesTheFile)
{
    const ProgramSpec& spec = program();
    const RecordState setup = std::get<1>(GetParam());
    QStringList lost;
    {
        DeliveredProgramWindow shell(spec);
        shell.window->show();
        // A dialog a change opens is answered at once: the phone dialog
        // with a number, any other with Cancel.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* phone = qobject_cast<TPhoneDialog*>(modal)) {
                phone->EditLetCh1->setText(QStringLiteral("5557"));
                phone->BitBtn1->click();
            } else if (auto* d = qobject_cast<QDialog*>(modal)) {
                d->reject();
            }
        });
        closer.start(20);

        Project source(spec.edition());
        source.resetProject();
        FillRecord(source, setup);
        const QString base = dir.filePath("base.QX3470");
        ASSERT_EQ(SaveProjectFile(source, base), ProjectFileResult::Accepted);
        const bool printInFile = spec.edition().projectFilePrintInfo;

        for (int node = 0; node < shell.model().nodeCount(); ++node) {
            shell.open(base);
            if (shell.model().isDisabled(node))
                continue;
            QWidget* page = shell.select(node);
            if (!page)
                continue;
            // the record as the page shows it (a page may repair it)
            const TProjectInfo shownRecord = shell.project().Info;
            const TDopPrintInfo shownPrint = shell.project().PrintInfo;
            const qsizetype count = page->findChildren<QWidget*>().size();
            for (qsizetype i = 0; i < count; ++i) {
                const QList<QWidget*> now = page->findChildren<QWidget*>();
                if (i >= now.size())
                    break;
                QWidget* w = now[i];
                if (!Editable(w, page))
                    continue;
                const QByteArray before = Stored(shell.project());
                const TDopPrintInfo print = shell.project().PrintInfo;
                auto kept = [&] {
                    return Stored(shell.project()) != before
                           || (!printInFile && !(shell.project().PrintInfo == print));
                };
                const bool shown = Change(w);
                if (auto* upDown = qobject_cast<QAbstractSpinBox*>(w); upDown && !kept()) {
                    // at the top of its range: the other way
                    upDown->stepBy(-1);
                    upDown->stepBy(-1);
                    QApplication::processEvents();
                }
                if (shown && !kept()) {
                    const QString what = page->objectName() + QStringLiteral(" ") + NameOf(w);
                    if (!lost.contains(what))
                        lost << what;
                }
                // back to the record the page showed
                shell.project().Info = shownRecord;
                shell.project().PrintInfo = shownPrint;
                shell.window->navigationTree()->ShowSelectedNodePage();
                QApplication::processEvents();
            }
        }
        shell.project().setModified(false);
        shell.window->hide();
    }
    EXPECT_TRUE(lost.isEmpty()) << spec.name << " (" << SetupName(setup) << "): changed on screen, kept nowhere:\n"
                                << lost.join(QLatin1Char('\n')).toStdString();
}

// The periodic DATA page's event code: typed into where the image carries
// it (the multilingual and 5.03 images hold all twelve Contact ID characters
// of the periodic test) and then saved; shown read-only where the image holds
// the object number alone (7.2x, 6.1x, 8.2x), so that nothing typed is lost.
TEST_P(StoredControlsWindowTest, PeriodicEventCodeIsOfferedWhereTheImageKeepsIt)
{
    const ProgramSpec& spec = program();
    const QString name = QString::fromLatin1(spec.name);
    const bool kept = name == "TARVelon_Pro_3470" || name == "qxpro5_03";

    Project source(spec.edition());
    source.resetProject();
    source.Info.Phones[0] = TPhoneInfo{"5551", "P1", 0};
    source.Info.PerTestOn = true;
    source.Info.PerReportKinds = RkData;
    source.Info.PerDataPhones = {1, 0, 0};
    const QString base = dir.filePath("base.QX3470");
    ASSERT_EQ(SaveProjectFile(source, base), ProjectFileResult::Accepted);

    DeliveredProgramWindow shell(spec);
    shell.window->show();
    shell.open(base);
    ASSERT_EQ(shell.project().Info.PerContactId.EventCode.bytes(), "602");
    const int node = shell.model().findNode(NodeKind::PeriodicData, 2);
    ASSERT_GE(node, 0);
    ASSERT_FALSE(shell.model().isDisabled(node));
    QWidget* page = shell.select(node);
    ASSERT_NE(page, nullptr);
    auto* code = page->findChild<TEditLetCh*>(QStringLiteral("PerDATACod1"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), QStringLiteral("6"));
    EXPECT_EQ(code->isReadOnly(), !kept);
    for (const char* other : {"PerDATAObj1", "PerDATAZone1", "PerDATAPrt1"}) {
        auto* e = page->findChild<TEditLetCh*>(QString::fromLatin1(other));
        ASSERT_NE(e, nullptr) << other;
        EXPECT_TRUE(e->isReadOnly()) << other;
    }

    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("9"));
    EXPECT_EQ(code->text(), kept ? QStringLiteral("9") : QStringLiteral("6"));

    const QString saved = dir.filePath("saved.QX3470");
    ASSERT_EQ(SaveProjectFile(shell.project(), saved), ProjectFileResult::Accepted);
    Project back(spec.edition());
    back.resetProject();
    ASSERT_EQ(LoadProjectFile(back, saved), ProjectFileResult::Accepted);
    EXPECT_EQ(back.Info.PerContactId.EventCode.bytes(), kept ? QByteArray("902") : QByteArray("602"));
    shell.window->hide();
}

// The power-supply DATA page's AC and DC event codes have no place in any
// program's image: every program shows them and offers none for typing.
TEST_P(StoredControlsWindowTest, PowerSupplyCodesAreShownNotOffered)
{
    const ProgramSpec& spec = program();
    Project source(spec.edition());
    source.resetProject();
    source.Info.Phones[0] = TPhoneInfo{"5551", "P1", 0};
    source.Info.VoltDcTestOn = true;
    source.Info.VoltAcTestOn = true;
    source.Info.VoltReportKinds = RkData;
    source.Info.VoltDataPhones = {1, 0, 0};
    const QString base = dir.filePath("power.QX3470");
    ASSERT_EQ(SaveProjectFile(source, base), ProjectFileResult::Accepted);
    // no image keeps them
    for (auto change : {+[](TProjectInfo& r) { r.VoltAcEventCode.assign("999"); },
                        +[](TProjectInfo& r) { r.VoltDcContactId.EventCode.assign("999"); }}) {
        TProjectInfo changed = source.Info;
        change(changed);
        EXPECT_EQ(EncodeDeviceImage(changed, spec.edition()), EncodeDeviceImage(source.Info, spec.edition()));
    }

    DeliveredProgramWindow shell(spec);
    shell.window->show();
    shell.open(base);
    const int node = shell.model().findNode(NodeKind::VoltageData, 3);
    ASSERT_GE(node, 0);
    ASSERT_FALSE(shell.model().isDisabled(node));
    QWidget* page = shell.select(node);
    ASSERT_NE(page, nullptr);
    int codes = 0;
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        if (!e->objectName().startsWith(QStringLiteral("VTstCode")))
            continue;
        ++codes;
        EXPECT_FALSE(Editable(e, page)) << e->objectName().toStdString();
    }
    EXPECT_EQ(codes, spec.edition().sheets.powerSupplyAcShown ? 6 : 3);
    shell.window->hide();
}

// Every program's image knows an input's SMS kind by its phones: checking SMS
// on the report page takes the first used entry at once (as ALARM and DATA
// do), so that the kind survives a Save and Open made before the SMS page was
// shown.
TEST_P(StoredControlsWindowTest, CheckingSmsKeepsTheKindThroughSaveAndOpen)
{
    const ProgramSpec& spec = program();
    Project source(spec.edition());
    source.resetProject();
    source.Info.Phones[2] = TPhoneInfo{"5553", "P3", 0};
    source.Info.Phones[4] = TPhoneInfo{"5555", "P5", 0};
    source.Info.input(2).Enabled = true;
    source.Info.input(2).ReportKinds = RkClip;
    source.Info.input(2).Clip.Ev1Phone = 5;
    const QString base = dir.filePath("sms.QX3470");
    ASSERT_EQ(SaveProjectFile(source, base), ProjectFileResult::Accepted);

    DeliveredProgramWindow shell(spec);
    shell.window->show();
    shell.open(base);
    const int node = shell.model().findNode(NodeKind::InputReport, 2);
    ASSERT_GE(node, 0);
    QWidget* page = shell.select(node);
    ASSERT_NE(page, nullptr);
    auto* sms = page->findChild<QCheckBox*>(QStringLiteral("ReportCButton5"));
    ASSERT_NE(sms, nullptr);
    ASSERT_FALSE(sms->isChecked());
    sms->click();
    EXPECT_TRUE(shell.project().Info.input(2).ReportKinds & RkSms);

    const QString saved = dir.filePath("sms-saved.QX3470");
    ASSERT_EQ(SaveProjectFile(shell.project(), saved), ProjectFileResult::Accepted);
    Project back(spec.edition());
    back.resetProject();
    ASSERT_EQ(LoadProjectFile(back, saved), ProjectFileResult::Accepted);
    EXPECT_TRUE(back.Info.input(2).ReportKinds & RkSms);
    EXPECT_EQ(back.Info.input(2).SmsPhones[0], 3);
    shell.window->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StoredControlsSurveyTest,
    ::testing::Combine(::testing::Range(0, 5), ::testing::Values(RecordState::NewProject, RecordState::Everything,
                                                                 RecordState::Panel, RecordState::Alternate,
                                                                 RecordState::NoKinds)),
    [](const ::testing::TestParamInfo<std::tuple<int, RecordState>>& info) {
        return std::string(kPrograms[std::get<0>(info.param)].name) + "_" + SetupName(std::get<1>(info.param));
    });

INSTANTIATE_TEST_SUITE_P(Programs, StoredControlsWindowTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kPrograms[info.param].name;
                             return name;
                         });

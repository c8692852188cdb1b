// Read, Write and Code as the technician reaches them: the port and line
// settings chosen in the settings dialog, the commands of the main window,
// the simulated board on a pseudo-terminal and the navigation tree.
#include "shell_fakes.h"

#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "core/write_frame.h"
#include "shell/application_form.h"
#include "shell/code_form.h"
#include "shell/device_commands.h"
#include "shell/form_wrcpu.h"
#include "shell/option_form.h"
#include "shell/radio_group.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"
#include "tree/navigation_tree.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

namespace {

QString storedCpuPort()
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KELMARONT"),
                QStringLiteral("TARVELON640_347"));
    return s.value(QStringLiteral("CPUPort")).toString();
}

class DeviceLinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearShellSettings();
        ASSERT_TRUE(board.start());
    }
    void TearDown() override
    {
        window.reset();
        board.stop();
        ClearShellSettings();
    }

    // A window as the program starts it, with the port list the system gives.
    TApplicationForm& open()
    {
        window.reset();
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.files = &files;
        services.portLister = [] { return QStringList{QStringLiteral("ttyFAKE0")}; };
        window = std::make_unique<TApplicationForm>(MultilingualEdition(), QStringList(), services);
        window->CreateDialogs();
        window->deviceCommands()->setMessagePresenter(
            [this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) {
                boxes.push_back({int(icon), text});
            });
        window->deviceCommands()->FormWRCPU().engine().setClock(clock);
        window->FormActivate();
        return *window;
    }

    // The settings dialog: `act` changes its controls, then OK.
    void changeSettings(const std::function<void(TOptionForm&)>& act)
    {
        TOptionForm& form = *window->optionForm();
        bool acted = false;
        QTimer::singleShot(50, &form, [&] {
            act(form);
            acted = true;
            form.accept();
        });
        window->ActSettingExecute();
        ASSERT_TRUE(acted);
    }

    QByteArray deviceFrame(const TProjectInfo& record) const
    {
        return WriteFrame(EncodeDeviceImage(record, MultilingualEdition()), MultilingualEdition());
    }

    ShortExchangeWaits shortWaits;
    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    FakePrompter prompter;
    FakeHelp help;
    FakeFileIO files;
    std::unique_ptr<TApplicationForm> window;
    ShownBoxes boxes;
};

} // namespace

// A port the system does not list (a pseudo-terminal here; /dev/serial/by-id/...
// in the field) typed into the port box is stored, shown, used by the
// commands and kept across activations and restarts, after the listed ports.
TEST_F(DeviceLinkWindowTest, TypedPortPathIsStoredShownUsedAndKept)
{
    const QString path = board.portPath();
    ASSERT_TRUE(path.startsWith("/dev/pts/"));
    board.setStoredText(deviceFrame(TProjectInfo{}));
    TApplicationForm& w = open();
    changeSettings([&](TOptionForm& form) {
        auto* box = form.findChild<QComboBox*>(QStringLiteral("ComboBox7"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEditable());
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), path);
    });
    EXPECT_EQ(storedCpuPort(), path);
    EXPECT_TRUE(w.statusLine().contains(path)) << w.statusLine().toStdString();
    EXPECT_TRUE(w.action("ActRead")->isEnabled());

    w.action("ActRead")->trigger();
    EXPECT_EQ(board.requestCount("AT\r"), 1);
    EXPECT_EQ(board.requestCount("#####"), 1);
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString();
    EXPECT_EQ(w.deviceCommands()->portName(), path);

    // a later activation keeps it, listed after the system's ports
    w.FormActivate();
    EXPECT_EQ(storedCpuPort(), path);
    auto* box = w.optionForm()->findChild<QComboBox*>(QStringLiteral("ComboBox7"));
    ASSERT_GE(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("ttyFAKE0"));
    EXPECT_EQ(box->currentText(), path);

    // and so does the next start of the program
    TApplicationForm& again = open();
    EXPECT_EQ(storedCpuPort(), path);
    EXPECT_TRUE(again.statusLine().contains(path)) << again.statusLine().toStdString();
    board.clearLog();
    boxes.clear();
    again.action("ActRead")->trigger();
    EXPECT_EQ(board.requestCount("#####"), 1);
    EXPECT_EQ(again.deviceCommands()->portName(), path);
}

// "Keep Off" for DTR and "None but RTS on" reach the port the exchange opens.
TEST_F(DeviceLinkWindowTest, LineSettingsReachThePortTheExchangeOpens)
{
    board.setStoredText(deviceFrame(TProjectInfo{}));
    TApplicationForm& w = open();
    changeSettings([&](TOptionForm& form) {
        form.findChild<QComboBox*>(QStringLiteral("ComboBox7"))->setEditText(board.portPath());
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup5"))->setItemIndex(1); // DTR Keep Off
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup3"))->setItemIndex(1); // None but RTS on
    });
    SerialTransport& port = w.deviceCommands()->CommPortCPU();
    std::optional<SerialTransport::ModemLines> seen;
    std::optional<QSerialPort::FlowControl> flow;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (port.isOpen() && !seen) {
            seen = port.modemLinesAtOpen();
            flow = port.port().flowControl();
        }
    });
    probe.start(5);
    w.action("ActRead")->trigger();
    probe.stop();
    ASSERT_EQ(board.requestCount("#####"), 1);
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->dtr);
    EXPECT_EQ(seen->rts, std::optional<bool>(true));
    EXPECT_EQ(flow, std::optional(QSerialPort::NoFlowControl));

    // and back: DTR raised, RTS/CTS handshake drives RTS
    changeSettings([&](TOptionForm& form) {
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup5"))->setItemIndex(0);
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup3"))->setItemIndex(2);
    });
    seen.reset();
    probe.start(5);
    w.action("ActRead")->trigger();
    probe.stop();
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->dtr);
    EXPECT_EQ(seen->rts, std::nullopt);
    EXPECT_EQ(flow, std::optional(QSerialPort::HardwareControl));
}

// A read brings the tree's report nodes in line with the device's record:
// report kinds the device has on become selectable at once, the others
// are disabled. The window's record starts with the opposite masks.
TEST_F(DeviceLinkWindowTest, ReadRefreshesTheReportNodesOfTheTree)
{
    Project fresh(MultilingualEdition());
    board.setStoredText(deviceFrame(fresh.Info));
    TApplicationForm& w = open();
    changeSettings([&](TOptionForm& form) {
        form.findChild<QComboBox*>(QStringLiteral("ComboBox7"))->setEditText(board.portPath());
    });
    NavigationTree* tree = w.navigationTree();
    ASSERT_NE(tree, nullptr);
    NavigationTreeModel& model = *tree->treeModel();

    // What a read of that device gives.
    TProjectInfo device = w.project().Info;
    DecodeDeviceImage(CutReadReply(deviceFrame(fresh.Info), MultilingualEdition()), device, MultilingualEdition());
    auto opposite = [](quint8 mask) { return quint8(~mask & 0x0F); };
    TProjectInfo& r = w.project().Info;
    for (int n = 1; n <= MultilingualEdition().inputCount; ++n)
        r.input(n).ReportKinds = opposite(device.input(n).ReportKinds);
    r.PerReportKinds = opposite(device.PerReportKinds);
    r.GsmReportKinds = opposite(device.GsmReportKinds);
    r.VoltReportKinds = opposite(device.VoltReportKinds);
    tree->UpdateAllNodeStates();

    // The mask each report-channel node follows, by its parent.
    auto expectedOff = [&](int node) -> std::optional<bool> {
        const TreeNodeData& parent = model.node(model.parentOf(node));
        std::optional<quint8> mask;
        switch (parent.kind) {
        case NodeKind::InputReport: mask = r.input(parent.index1).ReportKinds; break;
        case NodeKind::PeriodicReports: mask = r.PerReportKinds; break;
        case NodeKind::GsmReports: mask = r.GsmReportKinds; break;
        case NodeKind::VoltageReports: mask = r.VoltReportKinds; break;
        default: break;
        }
        return mask ? ReportNodeDisabled(model.node(node).kind, *mask) : std::nullopt;
    };
    std::vector<bool> before;
    for (int i = 0; i < model.nodeCount(); ++i)
        before.push_back(model.isDisabled(i));

    w.action("ActRead")->trigger();
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString();
    ASSERT_EQ(r.input(1).ReportKinds, device.input(1).ReportKinds);

    std::map<NodeKind, int> changed;
    int checked = 0;
    for (int i = 0; i < model.nodeCount(); ++i) {
        if (model.parentOf(i) < 0)
            continue;
        const std::optional<bool> off = expectedOff(i);
        if (!off)
            continue;
        ++checked;
        EXPECT_EQ(model.isDisabled(i), *off) << "node " << i << " kind " << int(model.node(i).kind);
        if (model.isDisabled(i) != before[std::size_t(i)])
            ++changed[model.node(model.parentOf(i)).kind];
    }
    EXPECT_GE(checked, 4 * 4 + 3 * 3);
    for (NodeKind parent : {NodeKind::InputReport, NodeKind::PeriodicReports, NodeKind::GsmReports,
                            NodeKind::VoltageReports})
        EXPECT_GT(changed[parent], 0) << int(parent);
}

// XON/XOFF chosen in the settings dialog and a device that stops the line in
// the middle of a write (its buffer full: XOFF, and it takes nothing more):
// the write ends with the link message, and the port discards what it still
// holds for the device before it closes, so that the close does not wait for
// those bytes (on a UART: the driver's closing time, 30 s) and none of them
// arrives when the line moves again.
TEST_F(DeviceLinkWindowTest, ClosingAfterAStoppedLineDropsTheQueuedBytes)
{
    // The device's own waits: the write has to reach its data block even on
    // a busy machine.
    qputenv(kTestWaitPercentVariable, "100");
    board.stop();
    board.setSeesLineControl(true);
    ASSERT_TRUE(board.start());
    board.setStoredText(deviceFrame(TProjectInfo{}));
    TApplicationForm& w = open();
    changeSettings([&](TOptionForm& form) {
        form.findChild<QComboBox*>(QStringLiteral("ComboBox7"))->setEditText(board.portPath());
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup3"))->setItemIndex(0); // no handshake
        form.findChild<RadioGroup*>(QStringLiteral("RadioGroup4"))->setItemIndex(1); // XON/XOFF
    });
    TCodeForm& codeForm = w.deviceCommands()->CodeForm();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&codeForm] {
        if (codeForm.isVisible() && QApplication::activeModalWidget() == &codeForm) {
            codeForm.Edit1->setText(QStringLiteral("8062"));
            codeForm.Button1->click();
        }
    });
    answer.start(5);
    board.setFlowStopOn('+'); // the data block

    w.action("ActWrite")->trigger();
    answer.stop();
    ASSERT_TRUE(board.flowStopped());
    // The board learns what the port did with its output when its thread
    // next reads the line, which a busy machine can hold back: waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.sawOutputStopped(); }, 30000)) << "XOFF did not hold the port back";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(),
              ShownBox(int(ExchangeIcon::Information), w.deviceCommands()->FormWRCPU().engine().texts().notLinked));
    EXPECT_FALSE(w.deviceCommands()->CommPortCPU().isOpen());
    // A pseudo-terminal holds back nothing in a driver queue (the bytes wait
    // in the port's own buffer, which closing drops anyway), so what a UART
    // would still send after XON cannot be seen here: the board checks that
    // the queue was discarded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.sawOutputDiscarded(); }, 30000))
        << "the port was closed with bytes still queued";
}

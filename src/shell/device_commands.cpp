/*
 * Runs the three device commands: each opens the CPU port, prepares the exchange dialog's engine
 * (mode, texts, codes, credential) and runs it modally, then closes the port. Both dialogs are
 * made on first use through FormWRCPU() and CodeForm() and kept; texts are pushed into them again
 * before every command. A write encodes the record into WriteImage and frames it before the port
 * is opened. A read cuts and decodes the reply into a copy of the record, installs it only when
 * the size matched, and then refreshes the tree nodes and pages. A code change sends the codes
 * typed in the code dialog.
 */
#include "shell/device_commands.h"

#include "core/code_page.h"
#include "core/device_credential.h"
#include "core/image_codec.h"
#include "core/program_texts.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "core/write_frame.h"
#include "shell/code_form.h"
#include "shell/form_wrcpu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

// Clears a code out of an edit's text so it is not kept in the dialog.
void wipe(QLineEdit* edit)
{
    // Both edits are emptied after every use of the dialog, so no code stays in a widget between
    // commands.
    edit->clear();
}

// The default write confirmation: only the OK button counts as going on, and OK is the default, so
// Enter goes on.
bool AskWriteQuestion(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel, parent);
    PrepareMessageBox(box, title, text);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

// Every hook starts filled: messages go to a QMessageBox, the codec is the edition's, and the
// write question is a box. Setters may replace any of them later.
DeviceCommands::DeviceCommands(Project& project, QWidget* mainWindow, QObject* parent)
    : QObject(parent), m_project(project), m_mainWindow(mainWindow), m_present(&ShowDeviceMessageBox),
      m_encode([](const TProjectInfo& r, const Edition& e) { return EncodeDeviceImage(r, e); }),
      m_decode([](const QByteArray& i, TProjectInfo& r, const Edition& e) { DecodeDeviceImage(i, r, e); }),
      m_confirmWrite(&AskWriteQuestion)
{
}

TFormWRCPU& DeviceCommands::FormWRCPU()
{
    // created when a command first needs it, then kept
    if (!m_exchange) {
        // The dialog gets the main window as its Qt parent, so that window deletes it; the port it
        // is given is this object's own.
        m_exchange = new TFormWRCPU(m_project.edition(), &m_port, m_mainWindow);
        m_exchange->setMessagePresenter(m_present);
    }
    return *m_exchange;
}

TCodeForm& DeviceCommands::CodeForm()
{
    if (!m_code) {
        m_code = new TCodeForm(m_mainWindow);
        m_code->setMessagePresenter(m_present);
    }
    return *m_code;
}

// With a main window as parent the dialogs are deleted by Qt along with it; only parentless
// dialogs are deleted here. The port is closed first either way.
DeviceCommands::~DeviceCommands()
{
    closePort();
    if (m_mainWindow == nullptr) {
        delete m_exchange;
        delete m_code;
    }
}

void DeviceCommands::setMessagePresenter(DeviceMessagePresenter presenter)
{
    // Dialogs already made get the new presenter too; ones made later take it from m_present.
    m_present = presenter;
    if (m_exchange)
        m_exchange->setMessagePresenter(presenter);
    if (m_code)
        m_code->setMessagePresenter(presenter);
}

QString DeviceCommands::NoPortSelectedText() const
{
    return ProgramText(m_project.edition(), ProgramTextKey::PortNotSelected);
}

QString DeviceCommands::PortOpenFailedText(const QString& port, const QString& reason) const
{
    return SafeFormat(ProgramText(m_project.edition(), ProgramTextKey::PortOpenFailed), {port, reason});
}

void DeviceCommands::message(ExchangeIcon icon, const QString& text)
{
    // A null presenter shows nothing; the title is always the edition's application title.
    if (m_present)
        m_present(m_mainWindow, icon, m_project.edition().applicationTitle, text);
}

bool DeviceCommands::openPort()
{
    // An open port counts as success, so nested or repeated opens do not reopen it.
    if (m_port.isOpen())
        return true;
    if (m_port.portName().trimmed().isEmpty()) {
        message(ExchangeIcon::Error, NoPortSelectedText());
        return false;
    }
    QString reason;
    if (m_port.open(&reason))
        return true;
    // A failure the transport can name by a key is shown in the edition's language; otherwise the
    // transport's own reason text is kept.
    if (const char* key = m_port.openFailureKey())
        reason = ProgramText(m_project.edition(), key);
    message(ExchangeIcon::Error, PortOpenFailedText(m_port.portName(), reason));
    return false;
}

void DeviceCommands::closePort()
{
    // Capture is switched off and the buffer emptied before closing, so no received bytes carry
    // over into the next command.
    m_port.setReceiveCapture(false);
    m_port.clearReceiveBuffer();
    m_port.close();
}

void DeviceCommands::SetTransferDialogTexts(bool codeTexts)
{
    ExchangeTexts t = FormWRCPU().engine().texts();
    if (m_texts) {
        // The table texts are built with the engine's current texts passed in; the code caption
        // and start are saved first because only a code change takes them from the table.
        const ExchangeTexts fromTable = TransferTextsFromTable(*m_texts, t);
        const QString codeCaption = t.codeCaption, codeStart = t.codeStart;
        t = fromTable;
        if (!codeTexts) {
            t.codeCaption = codeCaption;
            t.codeStart = codeStart;
        }
    }
    FormWRCPU().engine().setTexts(t);
    FormWRCPU().setMessageTitle(m_project.edition().applicationTitle);
}

void DeviceCommands::SetCodeDialogTexts()
{
    if (m_texts)
        CodeForm().setTexts(*m_texts);
}

void DeviceCommands::centreExchangeDialog()
{
    if (m_mainWindow == nullptr)
        return;
    const QRect main = m_mainWindow->frameGeometry();
    const QRect dlg = FormWRCPU().frameGeometry();
    // Centres on the main window's frame: for a main frame at left 100 and 1000 wide and a dialog
    // 400 wide, x = 100 + (1000 − 400) / 2 = 400.
    FormWRCPU().move(main.left() + (main.width() - dlg.width()) / 2, main.top() + (main.height() - dlg.height()) / 2);
}

void DeviceCommands::showSelectedNodePage()
{
    if (m_tree)
        m_tree->ShowSelectedNodePage();
}

void DeviceCommands::refreshReportNodes()
{
    if (!m_tree)
        return;
    // The decoder's last step: the report nodes of every input follow its
    // report kinds. The masks of the periodic, GSM and power reports change
    // with a read just the same; a node left disabled could not be selected.
    for (int n = 1; n <= m_project.edition().inputCount; ++n)
        m_tree->UpdateInputNodes(n, m_project.Info.input(n).ReportKinds);
    m_tree->UpdatePeriodicReportNodes();
    m_tree->UpdateGsmReportNodes();
    m_tree->UpdateVoltageReportNodes();
}

void DeviceCommands::ActWriteExecute()
{
    const Edition& ed = m_project.edition();
    SetCodeDialogTexts();
    // A write only needs the work code, so the new-code edit is disabled.
    CodeForm().Edit2->setEnabled(false);

    if (m_encode) {
        // Without an encoder, WriteImage keeps what it already holds and that is framed.
        m_project.WriteImage = m_encode(m_project.Info, ed);
        // The buffer past the device image stays 0.
        if (m_project.WriteImage.size() < ed.imageBufferSize())
            m_project.WriteImage.append(QByteArray(ed.imageBufferSize() - m_project.WriteImage.size(), '\0'));
    }
    const QByteArray frame = WriteFrame(m_project.WriteImage, ed);

    // A port failure returns before Button2 is disabled, so nothing needs restoring.
    if (!openPort())
        return;
    CodeForm().CodeMode = TCodeForm::WriteMode;
    // The code dialog's Cancel button is disabled for a write and enabled again below at the end
    // of the command.
    CodeForm().Button2->setEnabled(false);
    int answer = QDialog::Accepted;
    QByteArray workCode;
    if (ed.exchange.askCodeBeforeWrite) {
        answer = CodeForm().exec();
        // The code is read even when the dialog was cancelled; it is only used when the answer is
        // Accepted.
        workCode = CodeToDeviceBytes(CodeForm().Edit1->text(), ed.codePage);
        wipe(CodeForm().Edit1);
        wipe(CodeForm().Edit2);
    } else {
        // no dialog: the code last typed there, or the default work code
        workCode = CodeToDeviceBytes(m_lastWorkCode.isEmpty() ? DefaultWorkCodeFromSettings() : m_lastWorkCode,
                                     ed.codePage);
    }
    if (answer == QDialog::Accepted) {
        centreExchangeDialog();
        ExchangeEngine& engine = FormWRCPU().engine();
        engine.TransferText = frame;
        engine.TransferMode = ExchangeEngine::ModeWrite;
        SetTransferDialogTexts(false);
        engine.setWaitPercent(ExchangeWaitPercent());
        // Set before WorkCode: writeCredential may show its one-time refusal message at this
        // point.
        engine.setCredential(writeCredential());
        engine.WorkCode = workCode;
        engine.ObjectNumber = ed.exchange.objectNumber ? ed.exchange.objectNumber(m_project.Info, ed) : QByteArray();
        // No confirmation hook means going on; the question is parented to the exchange dialog so
        // it appears above it.
        engine.setConfirmWrite([this](const QString& text) {
            return !m_confirmWrite || m_confirmWrite(&FormWRCPU(), m_project.edition().applicationTitle, text);
        });
        FormWRCPU().exec();
        // The frame is dropped from the engine once the exchange ends.
        engine.TransferText.clear();
    }
    CodeForm().Button2->setEnabled(true);
    closePort();
}

DeviceCredential DeviceCommands::writeCredential()
{
    // A sentence the edition's reads could not find again is not sent; the
    // user hears of it once.
    bool refused = false;
    // This write passes the edition's sentence start and asks to hear of a refusal; the code
    // change below takes the credential with no arguments.
    const DeviceCredential c = DeviceCredentialFromSettings(m_project.edition().exchange.sentenceStart, &refused);
    // m_sentenceRefusalShown stays set for this object's lifetime, so the message appears at most
    // once however many writes follow.
    if (refused && !m_sentenceRefusalShown) {
        m_sentenceRefusalShown = true;
        message(ExchangeIcon::Information, SentenceRefusedText());
    }
    return c;
}

QString DeviceCommands::SentenceRefusedText() const
{
    return SafeFormat(ProgramText(m_project.edition(), ProgramTextKey::SentenceRefused),
                      {QString::fromLatin1(kWriteSentenceKey)});
}

void DeviceCommands::ActReadExecute()
{
    const Edition& ed = m_project.edition();
    centreExchangeDialog();
    ExchangeEngine& engine = FormWRCPU().engine();
    engine.TransferText.clear();
    engine.FirmwareTaken = false;
    engine.TransferMode = ExchangeEngine::ModeRead;
    // ReadImage is reset to a zeroed buffer before any exchange, including when the port then
    // fails to open.
    m_project.ReadImage = QByteArray(ed.imageBufferSize(), '\0');

    if (openPort()) {
        SetTransferDialogTexts(false);
        engine.setWaitPercent(ExchangeWaitPercent());
        if (FormWRCPU().exec() == QDialog::Accepted) {
            // The engine accepted only a well-formed reply; cut it at its fixed places.
            const QByteArray image = CutReadReply(engine.TransferText, ed);
            // A cut reply of any other length is reported as a read error and the record is not
            // touched.
            if (image.size() != ed.imageSize) {
                message(ExchangeIcon::Error, engine.texts().readError);
            } else {
                // Decode into a copy: the record changes only as a whole.
                TProjectInfo record = m_project.Info;
                if (m_decode)
                    m_decode(image, record, ed);
                // Pads the image to the buffer size: imageSize 512 and buffer 1024 append 512 zero
                // bytes; qMax keeps the count at 0 when the buffer is not larger.
                m_project.ReadImage = image + QByteArray(qMax(0, ed.imageBufferSize() - int(image.size())), '\0');
                m_project.Info = record;
                m_project.PrintInfo.FirmwareVersion = engine.FirmwareText;
                refreshReportNodes();
                if (m_tree)
                    m_tree->UpdateModeNodes(m_project.Info.WorkMode == 1);
                m_project.notifyChanged();
                emit recordRead();
                showSelectedNodePage();
            }
        } else if (engine.FirmwareTaken) {
            // A device of another series: the record stays, the version
            // its answer gave is shown.
            m_project.PrintInfo.FirmwareVersion = engine.FirmwareText;
        }
        closePort();
    }
    // Runs on every path, also after a port failure or a cancelled read.
    showSelectedNodePage();
}

void DeviceCommands::ActCodeExecute()
{
    const Edition& ed = m_project.edition();
    // The code texts come from the table here, and both dialogs get their texts before the port is
    // opened.
    SetTransferDialogTexts(true);
    SetCodeDialogTexts();
    if (!openPort())
        return;
    CodeForm().CodeMode = TCodeForm::CodeChangeMode;
    // Unlike a write, a code change may be cancelled.
    CodeForm().Button2->setEnabled(true);
    const int answer = CodeForm().exec();
    const QByteArray workCode = CodeToDeviceBytes(CodeForm().Edit1->text(), ed.codePage);
    const QByteArray newCode = CodeToDeviceBytes(CodeForm().Edit2->text(), ed.codePage);
    // A master-code change needs the master box checked and the change-work-code box unchecked;
    // any other combination changes the work code.
    const bool master = CodeForm().CheckBox1->isChecked() && !CodeForm().CheckBox2->isChecked();
    if (!ed.exchange.askCodeBeforeWrite)
        m_lastWorkCode = CodeForm().Edit1->text(); // what a later write sends
    wipe(CodeForm().Edit1);
    wipe(CodeForm().Edit2);
    if (answer == QDialog::Accepted) {
        ExchangeEngine& engine = FormWRCPU().engine();
        engine.TransferMode = ExchangeEngine::ModeCode;
        engine.WorkCode = workCode;
        engine.NewCode = newCode;
        engine.MasterCodeChange = master;
        engine.setWaitPercent(ExchangeWaitPercent());
        engine.setCredential(DeviceCredentialFromSettings());
        FormWRCPU().exec();
    }
    closePort();
}

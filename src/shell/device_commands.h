#pragma once
// The device commands of the main window: Read, Write and the access-code
// change. The main window owns one DeviceCommands and wires its actions
// (ActRead, ActWrite, ActCode) to the three Act...Execute operations.
//
// Each command opens the CPU port (a port that cannot be opened ends the
// command with a message naming the port and the reason, before any
// exchange), runs the exchange dialog and closes the port at its end. A read
// replaces the record only after a well-formed reply decoded without fault;
// any failure leaves the record, the print information and the pages as they
// were.

#include "core/device_credential.h"
#include "core/edition.h"
#include "core/project_info.h"
#include "serial/serial_transport.h"
#include "shell/device_messages.h"

#include <QObject>
#include <QString>

#include <functional>

class Project;
class TCodeForm;
class TFormWRCPU;
class TLanguageText;
class TreeUpdates;
class QWidget;

class DeviceCommands : public QObject {
    Q_OBJECT
public:
    using Encoder = std::function<QByteArray(const TProjectInfo&, const Edition&)>;
    using Decoder = std::function<void(const QByteArray&, TProjectInfo&, const Edition&)>;

    DeviceCommands(Project& project, QWidget* mainWindow, QObject* parent = nullptr);
    ~DeviceCommands() override;

    // The CPU port: a name from the port list or a full device path.
    void setPortName(const QString& name) { m_port.setPortName(name); }
    QString portName() const { return m_port.portName(); }
    void setLineSettings(const SerialLineSettings& settings) { m_port.setLineSettings(settings); }
    SerialTransport& CommPortCPU() { return m_port; }

    // The text table the dialogs take their texts from (may be null: English fallbacks).
    void setTexts(const TLanguageText* texts) { m_texts = texts; }
    void setTreeUpdates(TreeUpdates* tree) { m_tree = tree; }
    void setMessagePresenter(DeviceMessagePresenter presenter);
    // The image codec (the edition's EncodeDeviceImage/DecodeDeviceImage by default).
    void setImageCodec(Encoder encode, Decoder decode)
    {
        m_encode = std::move(encode);
        m_decode = std::move(decode);
    }

    // The question an edition with a write confirmation asks before anything
    // is sent (default: a question box with OK and Cancel); true goes on.
    using WriteConfirmation = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
    void setWriteConfirmation(WriteConfirmation confirm) { m_confirmWrite = std::move(confirm); }

    // The exchange and access-code dialogs, created by the first call.
    TFormWRCPU& FormWRCPU();
    TCodeForm& CodeForm();

    void ActReadExecute();
    void ActWriteExecute();
    void ActCodeExecute();

    // The program's own texts (core/program_texts.h) in the edition's
    // language. A port that cannot be opened: the port and the reason.
    QString PortOpenFailedText(const QString& port, const QString& reason) const;
    // Shown once when the stored write sentence is refused.
    QString SentenceRefusedText() const;
    // No port is chosen at all: names the port setting.
    QString NoPortSelectedText() const;

signals:
    // After a read replaced the record.
    void recordRead();

private:
    bool openPort();
    void closePort();
    void SetTransferDialogTexts(bool codeTexts);
    void SetCodeDialogTexts();
    void centreExchangeDialog();
    void showSelectedNodePage();
    void refreshReportNodes();
    void message(ExchangeIcon icon, const QString& text);
    DeviceCredential writeCredential();

    Project& m_project;
    QWidget* m_mainWindow;
    SerialTransport m_port;
    TFormWRCPU* m_exchange = nullptr;
    TCodeForm* m_code = nullptr;
    const TLanguageText* m_texts = nullptr;
    TreeUpdates* m_tree = nullptr;
    DeviceMessagePresenter m_present;
    Encoder m_encode;
    Decoder m_decode;
    WriteConfirmation m_confirmWrite;
    // An edition whose write shows no access-code dialog sends the work code
    // last typed in the code dialog (empty: the default work code).
    QString m_lastWorkCode;
    bool m_sentenceRefusalShown = false;
};

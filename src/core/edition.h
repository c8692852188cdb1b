#pragma once
// What one deliverable is: its identity, its device image and section map,
// its record sizes, its exchange profile, its texts and settings location.
// Code asks the edition; it never hard-codes these values.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct DeviceImageCodec; // core/image_codec.h
struct TProjectInfo;     // core/project_info.h
class TLanguageText;     // core/text_table.h

struct ImageSectionInfo {
    int number = 0; // section number as the device names it
    int offset = 0; // first byte
    int length = 0;
};

// Timings and markers of the serial exchange. All waits in milliseconds.
struct ExchangeProfile {
    QByteArray dumpTag;              // first characters of the answer to "%%%%%"
    QByteArray frameMarker;          // marker run standing in the frame in place of a section
    QByteArray frameTerminator;      // end of the transfer frame
    bool sendCredential = true;      // the write sends the access-code credential
    bool sendSentence = true;        // the write appends the fixed sentence
    int readWaitAfterHashes = 0;     // read: wait after "#####"
    int readWaitAfterTagRequest = 50;
    int writeWaitForTag = 100;
    int writeCheckWait = 9000;       // the data check after "$$$$$"
    bool objectNumberTest = false;   // series: object-number test before the link test
    int okPollCount = 0;             // series: "OK" polls after a write (0 = none)
    int okPollInterval = 0;

    // Link test: wait after "AT" and the carriage return, then the shown wait.
    int linkWaitFirst = 50;
    int linkWaitSecond = 500;
    // Read: pause after each byte of "#####" and "%%%%%".
    int readBytePause = 10;
    // Read: answer characters [from, from + count) go to the firmware version
    // before the tag test (series); count 0 = none. A good answer replaces
    // them with all it holds behind the tag.
    int readVersionFrom = 0;
    int readVersionCount = 0;
    // Write: settle wait after the data block, window of the echo request,
    // pause after each byte of the confirmation "$$$$$".
    int writeSettleWait = 600;
    int writeEchoWindow = 1400;
    int writeConfirmBytePause = 10;
    // Write: "OK" polls between the data block and the echo request (series);
    // okRequiredBeforeEcho makes a missing "OK" a write error.
    int echoOkPollCount = 0;
    int echoOkPollInterval = 1000;
    bool okRequiredBeforeEcho = false;
    // Write: the dump-tag link test before the "AT" link test (series).
    bool dumpTagLinkTest = false;
    // Write: a confirmation question before anything is sent (series); the
    // access-code dialog before a write (multilingual).
    bool confirmBeforeWrite = false;
    bool askCodeBeforeWrite = true;
    // Code change.
    int codeStartPause = 1500;
    int codeBytePause = 30;
    int codeSettleWait = 600;
    int codeEchoWindow = 1400;
    int codeEchoExtraWait = 100;
    int codeRefusalBytePause = 10;
    int codeRefusalWait = 300;
    int codeConfirmBytePause = 20;
    int codeConfirmWait = 450;
    // Frame: the section the marker run replaces and the section where the
    // frame ends (its terminator stands at that section's offset).
    int frameMarkerSection = 13;
    int frameEndSection = 18;
    // Series frame: the fixed text that opens the marker section in place of
    // its bytes (the code placeholders; empty: filler characters only), and
    // the first image byte not sent (0: the end section's offset).
    QByteArray framePlaceholder;
    int frameImageEnd = 0;
    // Series read: the image part of a reply ends right before this text (the
    // terminator followed by the start of the stored sentence).
    QByteArray replyEndMarker;
    // Read: the bar runs full over this part of the wait after "#####"
    // (0: over the whole wait).
    int readProgressSpan = 0;
    // What the stored write sentence must begin with. A series read finds the
    // end of the image by the terminator followed by the sentence's first
    // characters, so a sentence without them would spoil every later read.
    QByteArray sentenceStart = QByteArrayLiteral(" ");
    // Series: the two bytes the object-number test sends (nullptr: none).
    QByteArray (*objectNumber)(const TProjectInfo& record, const struct Edition& edition) = nullptr;
    // Edition hooks; nullptr means the multilingual frame and reply rules
    // (core/write_frame.h).
    QByteArray (*buildFrame)(const QByteArray& image, const struct Edition& edition) = nullptr;
    // Whether a read reply (without its trailing "@@@@@") is well formed.
    bool (*replyWellFormed)(const QByteArray& reply, const struct Edition& edition) = nullptr;
    // The image part of a well-formed reply, imageSize bytes.
    QByteArray (*cutReply)(const QByteArray& reply, const struct Edition& edition) = nullptr;
};

// Keys of the texts that play the same role in every edition but are named
// differently in the edition's table (the AND/OR condition pair, the report
// priority caption). Code asks for a role, never for one table's key.
struct TextRoleKeys {
    const char* condition = "Print_ANDOR_capt";   // "Mode" / "Условие "
    const char* condition2 = "Print_ANDOR_capt2"; // "of Work" / "Условие"
    const char* andWord = "Print_ANDOR_AND";
    const char* orWord = "Print_ANDOR_OR";
    const char* priority = "Print_Priority";
};

// How the summary sheets of an edition differ from the multilingual ones.
struct SheetRules {
    // Inputs the sheets and input pages serve (0: inputCount). The series
    // count their arming record as an input but show it on no sheet.
    int sheetInputs = 0;
    // Input sheet: the control-panel part shows zone type and swinger for
    // every input, SetOutCBox reads "Siren" for every input in control-panel
    // mode and InputCheck is never disabled.
    bool controlPanelPartOnEveryInput = false;
    // Input sheet: a CLIP kind without any phone shows a first row (the
    // multilingual sheet a single row).
    bool clipWithoutPhoneAsFirstRow = false;
    // Output sheet: every section for every output, each with its own
    // switching time (multilingual: phone and SMS tables for output 3 only,
    // times by the working mode).
    bool wholeOutputSheets = false;
    // Test-block sheet: a first row for the power-supply test.
    bool powerSupplyTestRow = false;
    // Output type page: a fourth button for the system mode (3), captioned
    // per output; in mode 3 it is the only button shown.
    bool systemOutputButton = false;
    // TestInformation's switch clears the test's report kinds (the series
    // choose them again) instead of completing their phones.
    bool testSwitchClearsReports = false;
    // A test's on byte follows its report-kind boxes: checking a kind switches
    // the test on, unchecking the last one switches it off (else the last
    // kind cannot be unchecked). An input's on byte follows its kinds the
    // same way (see Edition::inputOnWithoutReports).
    bool reportKindsSwitchTest = false;
    // What stands between the phone caption and its number on the GSM SMS
    // page and the power-supply DATA and SMS pages ("User Phone #1").
    const char* phoneNumberMark = " #";
    QString numberedPhone(const QString& caption, int number) const
    {
        return caption + QString::fromUtf8(phoneNumberMark) + QString::number(number);
    }
    // The fixed texts the GSM SMS page shows and stores (event, restore).
    const char* gsmLowSignalText = "LOW SIGNAL LEVEL   ";
    const char* gsmNormalSignalText = "NORMAL SIGNAL LEVEL";

    // Pages of the test and power-supply branches.
    // The DATA pages of the periodic and power-supply tests caption their
    // AND/OR row (condition) and number their two phone captions.
    bool dataPageModeCaptions = false;
    // Key of the GSM CLIP page's title (nullptr: the page has none).
    const char* gsmClipTitleKey = nullptr;
    // The GSM CLIP grid's "Res1" header keeps a restore phone that names a
    // used entry even when it equals an event phone.
    bool gsmClipHeaderKeepsUsedRestore = false;
    // A GSM CLIP cell double click swaps round the slot cycle, a neighbouring
    // slot giving up the entry also while it is switched off.
    bool gsmClipCycleEveryHolder = false;
    // The power-supply pages and summary show the AC test (else DC only: the
    // AC controls hidden, no AC code edits, the summary ends after the DC
    // block).
    bool powerSupplyAcShown = true;
    // The SMS-centre number is taken from the SIM card: the page shows the
    // record read-only with this one hint line (UTF-8) and stores nothing
    // (nullptr: the number is edited).
    const char* smsCentreSimHint = nullptr;
    // The periodic DATA reports may go as DTMF: the report page shows the
    // DTMF way of a set DATA bit by the periodic DTMF flag, and choosing DATA
    // clears that flag.
    bool periodicDtmf = false;
    // The GSM report page's "DTMF" box is hidden (else shown disabled).
    bool gsmDtmfBoxHidden = false;
    // An edit of the print information marks the project modified.
    bool printEditsMarkModified = false;
};

// The configuration sheet of Print Preview: what differs between editions.
struct ReportProfile {
    QString defaultDeviceName = QStringLiteral("TARVelon 373"); // BCAPTION without a device entry name
    QString model = QStringLiteral("375");     // appended to the TRVMODEL caption
    bool printsPowerSupply = true;             // PSUPPLY answered (else printed empty)
    int inputRows = 0;                         // rows of the inputs table (0: inputCount)
    // PHSTATUS from the reports that use the row's entry; else always the
    // "free" text.
    bool phoneStatusFromUse = false;
    // The comment memo of the print information marks the project modified
    // (the series save the print information in the project file).
    bool commentMarksModified = false;
};

// The pages only the series programs have (PIN, CROW adapter, audio): what
// differs between the series editions.
struct SeriesPageRules {
    // PIN page: the PIN the device always uses, shown read-only with two hint
    // lines whatever the record holds; the record's PIN stays as it is.
    // Empty: the record's PIN, editable.
    QByteArray fixedSimPin;
    // CROW page: the DATA and SMS channel boxes with the SMS phone row;
    // without them the page shows the Contact ID row (object, fixed "*"
    // code, zone and partition) and the condition caption.
    bool crowChannelBoxes = true;
    bool crowSmsBoxEnabled = true;
    // A "CID DTMF" box beside the DATA box: the second, exclusive way of the
    // one DATA channel. It is shown disabled; a read image may check it.
    bool crowCidDtmfBox = false;
    // Audio page: the receive gain is the second audio parameter (RxPGA),
    // else the first (TxPGA).
    bool audioGainIsSecondParameter = false;
};

struct Edition {
    // identity
    QString id;                // "multilingual", "7.2x", ...
    QString applicationTitle;  // "TARVelon PRO"
    QString captionTag;        // appended to the caption: "  V.4.0.4"
    QString versionLabel;      // About box: "Version 4.0.4"
    QString versionTag;        // series: "7.2x" (the caption ends "]  v" + tag)
    // The application's own title (its name to the desktop and accessibility
    // tools); empty = applicationTitle. The settings keep their own names.
    QString processTitle;
    QStringList firmwareNote;  // series About box: the firmware versions served
    // Help: the contents file and the what's-new file (series), looked up in
    // the program folder; empty = none.
    QString helpContentsFile;
    QString whatsNewFile;
    // settings (QSettings organisation / application, the registry key's path)
    QString settingsOrganization; // "KELMARONT"
    QString settingsApplication;  // "TARVELON640_347"
    // device image
    int imageSize = 0;             // bytes of the device image
    int projectImageSize = 0;      // image bytes stored in the project file
    // The main window's write and read buffers hold the larger of the two:
    // the device image first, the rest 0 (8.2x: 512 bytes in 900).
    int imageBufferSize() const { return imageSize > projectImageSize ? imageSize : projectImageSize; }
    std::vector<ImageSectionInfo> sections;
    int defaultSectionOffset = 0;  // offset answered for an unknown section
    const DeviceImageCodec* codec = nullptr; // encoder/decoder of this edition's image
    // New-project defaults of the edition; nullptr = the multilingual ones.
    // `texts` is the text table in force, or nullptr for the built-in texts.
    void (*resetProject)(TProjectInfo& p, const Edition& edition, const TLanguageText* texts) = nullptr;
    // The firmware version a new project's print information starts with
    // (empty for most editions).
    QByteArray newProjectFirmwareVersion;
    // project file
    QByteArray fileSignature;      // "QX3X5CR"
    QString fileExtension;         // ".QX3470"
    int rawImageFileSize = 0;      // bytes of image an old raw image file holds (0: none)
    // The reader takes any stored image length up to imageSize (the missing
    // bytes read as 0); otherwise only projectImageSize.
    bool projectFileShorterImages = false;
    // Five length-prefixed print-information strings follow the digest.
    bool projectFilePrintInfo = false;
    // record sizes
    int phoneBookSize = 0;
    // Phone-book re-linking: a single-slot reference moves only among entries
    // 1..phoneSingleSlotRange (0 = the whole book); the CROW adapter phone is
    // re-linked when an entry is emptied through Edit; the phone book visits
    // inputs 1..phoneBookInputs (0 = inputCount).
    int phoneSingleSlotRange = 0;
    bool relinkCrowPhone = true;
    int phoneBookInputs = 0;
    // The phone-book grid's "Use" strip draws ALARM before SMS (series); else
    // SMS, ALARM, CLIP, DATA.
    bool phoneUseAlarmFirst = false;
    int inputCount = 0;
    int outputCount = 0;
    int smsTextWidth = 0;          // characters of an input SMS text
    QByteArray digitSet;           // keypad characters a code may hold
    // The input SMS memos keep only the characters the device sends as they
    // are (unless the Cyrillic switch is on); false: every character is kept
    // (8.2x), the memo's width alone limits the text.
    bool smsCharacterCheck = true;
    // Characters of the Contact ID object-number cells (DATAObj1..4 and the
    // other object edits); empty: the code cells' characters.
    QByteArray objectCharacters;
    // Characters the working-mode page's object digits (Ecid1..Ecid4) take;
    // a key taken replaces the character shown.
    QByteArray ecidCharacters = QByteArrayLiteral("0123456789");
    // The input report page's DTMF box, when checked, gives an input without a
    // DATA phone the first used entry (the phone dialog creates entry 1 when
    // none is used), as the DATA box does.
    bool dtmfTakesDataPhone = false;
    // Where the on bytes follow the report kinds (sheets.reportKindsSwitchTest):
    // whether input n stays on all the same when its last kind goes (input 1
    // arming the panel); nullptr: it never does.
    bool (*inputOnWithoutReports)(const TProjectInfo& record, int input) = nullptr;
    // The tree services of the series: FindTreeNodeAndEnable disables the
    // found node by its flag alone (else only in control-panel mode), and
    // UpdateArmingNodes governs input 1's additional-parameter node in every
    // working mode (else in control-panel mode only). With it, the steps after
    // Open and Read refresh the arming record's report node and the arming
    // nodes in control-panel mode; in own mode they restore the states the
    // program starts with.
    bool treeNodesByFlagAlone = false;
    // texts
    int textTableSize = 0;         // TLanguageText slots
    int menuTableSize = 0;         // TLanguageMenu slots
    QByteArray codePage;           // 8-bit code page of device texts and language files
    QString textTableResource;     // built-in texts (resource path)
    QString menuTableResource;
    // The program's own texts that the text table has no slot for
    // (core/program_texts.h); empty: the English ones.
    QString programTextResource;
    // The language of Qt's own dialogs (message-box buttons, file dialogs,
    // print preview and print dialog): the locale of Qt's translation ("ru");
    // empty: Qt's English.
    QString qtTranslationLocale;
    // settings dialog: the name of the built-in language's entry (empty: the
    // multilingual "English (Default)"); whether choosing that entry stores its
    // name as SettingLanguage (else an empty value); whether choosing a
    // language file adds it at once (a file without a name is reported).
    QString builtInLanguageName;
    bool storeBuiltInLanguageName = false;
    bool chooseLanguageAdds = false;
    TextRoleKeys textRoles;
    // summaries
    SheetRules sheets;
    // exchange
    ExchangeProfile exchange;
    // main window: the Edit and View submenus; the audio dialog (opened by a
    // double click on the status bar); whether the language switch exports
    // the text table to the settings (the help files are named above).
    bool editAndViewMenus = true;
    bool audioDialog = true;
    bool audioDataProtocol = false; // the audio dialog also sets the DATA protocol
    bool exportLanguageTable = true;
    // New and Close show the caption with the version tag (else without it);
    // the Language command captions the settings dialog as Settings does;
    // Open and Settings copy the chosen device entry into the window.
    bool versionCaptionAfterReset = false;
    bool languageCommandCaptionsDialog = false;
    bool deviceEntryInWindow = true;
    // Print Preview
    ReportProfile report;
    // series-only pages
    SeriesPageRules seriesPages;

    // Inputs the sheets and input pages serve.
    int sheetInputCount() const { return sheets.sheetInputs > 0 ? sheets.sheetInputs : inputCount; }
    // The text of a role key in `table` (any TextTable).
    template <class Table>
    QString roleText(const Table& table, const char* TextRoleKeys::*role) const
    {
        return table.t(textRoles.*role);
    }

    const ImageSectionInfo* section(int number) const
    {
        for (const auto& s : sections)
            if (s.number == number)
                return &s;
        return nullptr;
    }
    // First byte of a section; the default offset for an unknown number.
    int sectionOffset(int number) const
    {
        const ImageSectionInfo* s = section(number);
        return s ? s->offset : defaultSectionOffset;
    }
};

// The multilingual configurator TARVelon_Pro_3470.
const Edition& MultilingualEdition();

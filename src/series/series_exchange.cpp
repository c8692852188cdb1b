/*
 * Builds the series edition's exchange profile and dialog texts, and packs the object number its
 * write sends for the object-number test. SeriesExchangeProfile fills one ExchangeProfile with the
 * frame layout, the reply markers, the frame and reply callbacks from series_frame, the write-step
 * switches and poll timings, and the read waits. SeriesObjectNumber takes the periodic test's
 * Contact ID object and packs it through PackObjectNumber, which maps each character through
 * ObjectDigitToNibble.
 */
#include "series/series_exchange.h"

#include "core/image_packing.h"
#include "series/series_frame.h"

ExchangeProfile SeriesExchangeProfile()
{
    ExchangeProfile p;
    p.dumpTag = QByteArrayLiteral("DUMP005");
    // frame: placeholders and marker in the codes area (section 15), image
    // bytes up to the end of the disarm word, then the terminator
    p.frameMarker = QByteArrayLiteral("?????");
    p.frameTerminator = QByteArrayLiteral(">>>");
    // The literal is split so the NUL stays one byte and is not read as an octal escape running
    // into "57". That gives 9 bytes, plus the 5-byte marker, in the 20-byte codes area, which
    // leaves 6 NULs of padding.
    p.framePlaceholder = QByteArrayLiteral("8062\0" "5717");
    p.frameMarkerSection = 15;
    p.frameEndSection = 21;
    // A value above 0 takes precedence over the end section's offset in layoutOf. Image bytes from
    // 885 on are therefore not sent.
    p.frameImageEnd = 885;
    // Being non-empty, this is the marker endMarkerOf uses for the reply cut instead of the
    // terminator.
    p.replyEndMarker = QByteArrayLiteral(">>> T");
    // the stored sentence supplies the " T" the reply cut looks for
    p.sentenceStart = QByteArrayLiteral(" T");
    p.buildFrame = &SeriesWriteFrame;
    p.replyWellFormed = &SeriesReplyWellFormed;
    p.cutReply = &SeriesCutReply;
    // write
    p.sendCredential = true;
    p.sendSentence = true;
    p.confirmBeforeWrite = true;
    p.askCodeBeforeWrite = false;
    p.dumpTagLinkTest = true;
    p.objectNumberTest = true;
    p.objectNumber = &SeriesObjectNumber;
    p.writeWaitForTag = 200;
    p.echoOkPollCount = 20;
    // With 20 polls at 1000 ms each, the device has up to 20 seconds to answer "OK".
    p.echoOkPollInterval = 1000;
    p.okRequiredBeforeEcho = false;
    p.okPollCount = 20;
    p.okPollInterval = 1000;
    // read
    p.readWaitAfterHashes = 3000;
    p.readProgressSpan = 2000;
    p.readWaitAfterTagRequest = 100;
    // A zero-based start of 8 with a count of 12 covers characters 9 to 20.
    p.readVersionFrom = 8; // characters 9..20
    p.readVersionCount = 12;
    return p;
}

ExchangeTexts SeriesTransferTexts()
{
    ExchangeTexts t = InitTransferTexts();
    t.linkTest = QStringLiteral("Проверка связи");
    t.notLinked = QStringLiteral("Устройство не отвечает");
    t.wrongAnswer = QStringLiteral("The device has settings with error");
    t.writeStep = QStringLiteral("Запись");
    t.dataCheck = QStringLiteral("Data Check");
    t.writeError = QStringLiteral("Запись - ошибка");
    t.wrongDevice = QStringLiteral("Эта программа не работает с этой версией устройства");
    t.confirmWrite = QStringLiteral("Записать данные в устройство?");
    t.writeDone = QStringLiteral("Запись - завершено");
    t.readError = QStringLiteral("Чтение - ошибка ");
    t.readDone = QStringLiteral("Чтение - завершено");
    return t;
}

// E and F are recognised only when the digit set holds them. Otherwise even 'E' goes to
// DtmfDigitToNibble. These checks run before the keypad mapping.
quint8 ObjectDigitToNibble(char c, const QByteArray& digitSet)
{
    if (digitSet.contains('E') && (c == 'E' || c == 'e'))
        return 14;
    if (digitSet.contains('F') && (c == 'F' || c == 'f'))
        return 15;
    return DtmfDigitToNibble(c);
}

QByteArray PackObjectNumber(const FixedChars<4>& object, const QByteArray& digitSet)
{
    QByteArray bytes(2, '\0');
    for (int i = 0; i < 2; ++i)
        bytes[i] = char((ObjectDigitToNibble(object[std::size_t(2 * i)], digitSet) << 4)
                        | ObjectDigitToNibble(object[std::size_t(2 * i + 1)], digitSet));
    return bytes;
}

QByteArray SeriesObjectNumber(const TProjectInfo& record, const Edition& edition)
{
    return PackObjectNumber(record.PerContactId.ObjectNo, edition.digitSet);
}

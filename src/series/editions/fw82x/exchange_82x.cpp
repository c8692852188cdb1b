/*
 * Frames and unframes the 8.2x image exchange. The frame carries the image up to section 22's
 * offset, then NUL padding through section 23's offset, then the QXG2 terminator, with no marker
 * or placeholder. A reply is well formed when it holds five leading characters plus the sent
 * bytes. The cut takes those bytes and pads them with NULs to the image size.
 */
#include "series/editions/fw82x/exchange_82x.h"

#include "series/series_exchange.h"

namespace {

constexpr int kReplyImageFrom = 5;  // the image part starts at the sixth character
constexpr int kSentSection = 22;    // the first image byte not sent
constexpr int kPaddingEndSection = 23; // NULs stand through this section's offset

// Clamped to 0..imageSize, so left() and mid() never ask for more than the image holds.
int sentBytes(const Edition& edition)
{
    return qBound(0, edition.sectionOffset(kSentSection), edition.imageSize);
}

} // namespace

QByteArray Frame82x(const QByteArray& image, const Edition& edition)
{
    const int sent = sentBytes(edition);
    QByteArray frame = image.left(sent);
    // Pads a short image up to the sent length; for example, a 600-byte image with 700 sent gains
    // 100 NULs.
    frame.append(QByteArray(sent - int(frame.size()), '\0'));
    // The +1 carries the padding through the byte at section 23's offset; for example, offset 730
    // with 700 sent adds 31 NULs.
    const int paddingEnd = edition.sectionOffset(kPaddingEndSection) + 1;
    if (paddingEnd > sent)
        frame.append(QByteArray(paddingEnd - sent, '\0'));
    return frame + edition.exchange.frameTerminator;
}

bool ReplyWellFormed82x(const QByteArray& reply, const Edition& edition)
{
    return reply.size() >= kReplyImageFrom + sentBytes(edition);
}

QByteArray CutReply82x(const QByteArray& reply, const Edition& edition)
{
    if (!ReplyWellFormed82x(reply, edition))
        return {};
    QByteArray image = reply.mid(kReplyImageFrom, sentBytes(edition));
    image.append(QByteArray(edition.imageSize - int(image.size()), '\0'));
    return image;
}

ExchangeProfile Exchange82xProfile()
{
    ExchangeProfile p = SeriesExchangeProfile();
    p.dumpTag = QByteArrayLiteral("DUMP006");
    p.frameMarker.clear();
    p.framePlaceholder.clear();
    p.frameTerminator = QByteArrayLiteral("QXG2");
    p.replyEndMarker.clear();
    p.frameMarkerSection = 0;
    p.frameEndSection = kSentSection;
    p.frameImageEnd = 0;
    p.buildFrame = &Frame82x;
    p.replyWellFormed = &ReplyWellFormed82x;
    p.cutReply = &CutReply82x;
    // write: the frame alone; "OK" required before the echo request
    p.sendCredential = false;
    p.sendSentence = false;
    p.okRequiredBeforeEcho = true;
    p.okPollCount = 40;
    p.okPollInterval = 500;
    // read
    p.readWaitAfterHashes = 2000;
    p.readProgressSpan = 0;
    p.readWaitAfterTagRequest = 100;
    return p;
}

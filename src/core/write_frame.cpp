/*
 * Builds the write frame from an image, and checks and cuts a read reply, each through the
 * edition's own hook when its exchange profile sets one, else by the multilingual rule. The
 * multilingual functions share one layout, taken from the edition's section offsets: where the
 * marker section starts and ends, and where the sent image ends. A reply is cut only after it
 * passes the check that matches this layout.
 */
#include "core/write_frame.h"

#include "core/edition.h"

namespace {

// Offsets count image bytes, and frame positions match them up to imageEnd as long as the marker
// fits inside its section.
struct FrameLayout {
    int markerSectionOffset = 0; // first byte replaced by the filler and marker
    int markerSectionEnd = 0;    // first image byte after the marker
    int imageEnd = 0;            // first image byte not sent; the terminator stands here
};

FrameLayout layoutOf(const Edition& edition)
{
    const ExchangeProfile& p = edition.exchange;
    FrameLayout l;
    l.markerSectionOffset = edition.sectionOffset(p.frameMarkerSection);
    const ImageSectionInfo* s = edition.section(p.frameMarkerSection);
    // An unknown marker section has length zero, so its end equals its offset.
    l.markerSectionEnd = l.markerSectionOffset + (s ? s->length : 0);
    l.imageEnd = edition.sectionOffset(p.frameEndSection);
    return l;
}

} // namespace

QByteArray MultilingualWriteFrame(const QByteArray& image, const Edition& edition)
{
    const FrameLayout l = layoutOf(edition);
    const QByteArray& marker = edition.exchange.frameMarker;
    QByteArray img = image;
    // A short image is padded with zeros so that left() and mid() give full-length slices.
    if (img.size() < edition.imageSize)
        img.append(QByteArray(edition.imageSize - img.size(), '\0'));
    QByteArray frame;
    frame.reserve(l.imageEnd + edition.exchange.frameTerminator.size());
    frame += img.left(l.markerSectionOffset);
    // With the marker section at 312..336 and a 5-byte marker, the filler is 19 bytes, and the
    // frame is 312+19+5+332+4 = 672 bytes. A marker longer than its section gets no filler.
    const int filler = l.markerSectionEnd - l.markerSectionOffset - int(marker.size());
    frame += QByteArray(qMax(0, filler), '0');
    frame += marker;
    frame += img.mid(l.markerSectionEnd, l.imageEnd - l.markerSectionEnd);
    frame += edition.exchange.frameTerminator;
    return frame;
}

QByteArray WriteFrame(const QByteArray& image, const Edition& edition)
{
    if (edition.exchange.buildFrame)
        return edition.exchange.buildFrame(image, edition);
    return MultilingualWriteFrame(image, edition);
}

bool MultilingualReplyWellFormed(const QByteArray& reply, const Edition& edition)
{
    const FrameLayout l = layoutOf(edition);
    const QByteArray& marker = edition.exchange.frameMarker;
    const QByteArray& terminator = edition.exchange.frameTerminator;
    // The writer puts the marker after the filler, so it is expected to end where the marker
    // section ends.
    const int markerPos = l.markerSectionEnd - int(marker.size());
    if (reply.size() < l.imageEnd + terminator.size())
        return false;
    return reply.mid(markerPos, marker.size()) == marker && reply.mid(l.imageEnd, terminator.size()) == terminator;
}

bool ReadReplyWellFormed(const QByteArray& reply, const Edition& edition)
{
    if (edition.exchange.replyWellFormed)
        return edition.exchange.replyWellFormed(reply, edition);
    return MultilingualReplyWellFormed(reply, edition);
}

QByteArray MultilingualCutReply(const QByteArray& reply, const Edition& edition)
{
    if (!MultilingualReplyWellFormed(reply, edition))
        return {};
    const FrameLayout l = layoutOf(edition);
    // Only bytes up to imageEnd come from the reply; the unsent tail of the image stays zero.
    QByteArray image = reply.left(qMin(l.imageEnd, edition.imageSize));
    image.append(QByteArray(qMax(0, edition.imageSize - int(image.size())), '\0'));
    return image;
}

QByteArray CutReadReply(const QByteArray& reply, const Edition& edition)
{
    // A cutReply hook therefore only sees replies that passed the edition's own check.
    if (!ReadReplyWellFormed(reply, edition))
        return {};
    if (edition.exchange.cutReply)
        return edition.exchange.cutReply(reply, edition);
    return MultilingualCutReply(reply, edition);
}

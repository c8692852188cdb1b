/*
 * Turns an image into the series write frame, and a read reply back into a full-size image, both
 * by the layout the edition's exchange profile gives. layoutOf derives three offsets from the
 * profile and the section map. BuildWriteFrame cuts the image around the codes area, and
 * SeriesWriteFrame joins the two parts with the marker and the terminator. SeriesReplyImageEnd
 * checks a reply against the same layout. SeriesReplyWellFormed and SeriesCutReply both rest on
 * it, so a write and a read agree on where the marker and the image part lie.
 */
#include "series/series_frame.h"

#include "core/edition.h"

namespace {

struct Layout {
    int codesOffset = 0; // first byte of the codes area
    int codesEnd = 0;    // first image byte after it; the marker ends here
    int imageEnd = 0;    // first image byte not sent
};

Layout layoutOf(const Edition& edition)
{
    const ExchangeProfile& p = edition.exchange;
    Layout l;
    l.codesOffset = edition.sectionOffset(p.frameMarkerSection);
    // A section missing from the map gives length 0, so codesEnd equals codesOffset. For the
    // series map, section 15 at 492 with length 20 gives 512.
    const ImageSectionInfo* s = edition.section(p.frameMarkerSection);
    l.codesEnd = l.codesOffset + (s ? s->length : 0);
    l.imageEnd = p.frameImageEnd > 0 ? p.frameImageEnd : edition.sectionOffset(p.frameEndSection);
    return l;
}

// Image bytes [from, to); bytes beyond the image read as zero.
QByteArray imageBytes(const QByteArray& image, int from, int to)
{
    if (to <= from)
        return {};
    // mid returns fewer bytes for a short image. The zero fill keeps each frame part at its fixed
    // length.
    QByteArray part = image.mid(from, to - from);
    if (part.size() < to - from)
        part.append(QByteArray(to - from - int(part.size()), '\0'));
    return part;
}

QByteArray endMarkerOf(const Edition& edition)
{
    const ExchangeProfile& p = edition.exchange;
    // When the profile has no reply end marker, the frame terminator is searched for instead.
    return p.replyEndMarker.isEmpty() ? p.frameTerminator : p.replyEndMarker;
}

} // namespace

SeriesFrameParts BuildWriteFrame(const QByteArray& image, int codesOffset, int codesEnd, int imageEnd,
                                 const QByteArray& placeholder, int markerLength)
{
    SeriesFrameParts parts;
    parts.first = imageBytes(image, 0, codesOffset);
    parts.first += placeholder;
    // Series example: 512 - 492 - 9 - 5 = 6 NULs. A result of zero or below adds nothing, so an
    // over-long placeholder pushes the marker past codesEnd.
    const int padding = codesEnd - codesOffset - int(placeholder.size()) - markerLength;
    if (padding > 0)
        parts.first += QByteArray(padding, '\0');
    parts.second = imageBytes(image, codesEnd, imageEnd);
    return parts;
}

QByteArray SeriesWriteFrame(const QByteArray& image, const Edition& edition)
{
    const ExchangeProfile& p = edition.exchange;
    const Layout l = layoutOf(edition);
    const SeriesFrameParts parts =
        BuildWriteFrame(image, l.codesOffset, l.codesEnd, l.imageEnd, p.framePlaceholder, int(p.frameMarker.size()));
    // Series example: 492 + 9 + 6 + 5 + (885 - 512) + 3 = 888 bytes.
    return parts.first + p.frameMarker + parts.second + p.frameTerminator;
}

int SeriesReplyImageEnd(const QByteArray& reply, const Edition& edition)
{
    const ExchangeProfile& p = edition.exchange;
    const Layout l = layoutOf(edition);
    // The reply mirrors the frame's layout, so the marker must end at codesEnd. For the series
    // this is offset 507.
    const int markerPos = l.codesEnd - int(p.frameMarker.size());
    if (p.frameMarker.isEmpty() || markerPos < 0 || reply.mid(markerPos, p.frameMarker.size()) != p.frameMarker)
        return -1;
    // Searched from the last sent byte on: the same characters inside a text
    // of the image do not end it.
    const QByteArray endMarker = endMarkerOf(edition);
    // The search starts at imageEnd, which is 885 for the series.
    const qsizetype end = reply.indexOf(endMarker, l.imageEnd);
    // An end beyond imageSize is rejected. This also keeps the zero fill in SeriesCutReply from
    // going negative.
    if (endMarker.isEmpty() || end < 0 || end > edition.imageSize)
        return -1;
    return int(end);
}

bool SeriesReplyWellFormed(const QByteArray& reply, const Edition& edition)
{
    return SeriesReplyImageEnd(reply, edition) >= 0;
}

QByteArray SeriesCutReply(const QByteArray& reply, const Edition& edition)
{
    const int end = SeriesReplyImageEnd(reply, edition);
    if (end < 0)
        return {};
    QByteArray image = reply.left(end);
    // Series example: an end at 885 keeps 885 reply bytes and adds 65 zeros, giving 950.
    image.append(QByteArray(edition.imageSize - end, '\0'));
    return image;
}

#pragma once
// The series transfer frame and the cut of a read reply back into an image.
//
// Reference frame (888 bytes): image bytes 0..491, the code placeholders
// "8062" NUL "5717", six NULs and "?????" in place of the codes area
// (section 15, which "?????" ends), image bytes 512..884, then ">>>". The
// image's own bytes 492..511 and 885..949 are never sent. A write appends the
// stored sentence, so the device's answer to a read carries ">>> T" right
// after the image part.
//
// The layout comes from the edition: marker section (its offset and length),
// placeholder text, marker, first image byte not sent, terminator and the
// reply's end marker.

#include <QByteArray>

struct Edition;

struct SeriesFrameParts {
    QByteArray first;  // image bytes before the codes area, placeholders, NUL padding
    QByteArray second; // image bytes from the end of the codes area to the last sent byte
};

// The two parts of a frame: `image` bytes [0, codesOffset), `placeholder`,
// NULs up to `markerLength` bytes before `codesEnd` (none when there is no
// room), and `image` bytes [codesEnd, imageEnd). A short image reads as zeros.
SeriesFrameParts BuildWriteFrame(const QByteArray& image, int codesOffset, int codesEnd, int imageEnd,
                                 const QByteArray& placeholder, int markerLength);

// first part + marker + second part + terminator, by the edition's layout.
QByteArray SeriesWriteFrame(const QByteArray& image, const Edition& edition);

// A reply (its trailing "@@@@@" removed) is taken as an image only when the
// marker stands where the frame put it and the end marker follows the image
// part no earlier than the last sent byte and no later than the image size.
bool SeriesReplyWellFormed(const QByteArray& reply, const Edition& edition);

// Where the image part of a reply ends (the end marker's position), or -1 for
// a reply that is not well formed.
int SeriesReplyImageEnd(const QByteArray& reply, const Edition& edition);

// The read image (edition.imageSize bytes) of a well-formed reply: the reply up
// to its end marker, the marker kept in place, the rest of the image zero.
// Empty for a reply that is not well formed.
QByteArray SeriesCutReply(const QByteArray& reply, const Edition& edition);

/*
 * Checks the series link's write frame and how a read reply is parsed, using the test edition,
 * whose image is 950 bytes. WriteFrame sends image bytes 0 to 884 with a fixed 20-byte codes area
 * laid over bytes 492 to 511, then ends with ">>>". BuildWriteFrame is the lower-level split into
 * the part up to and including the codes area and the part after it. A reply is the stored frame
 * followed by a text. SeriesReplyImageEnd, ReadReplyWellFormed and CutReadReply must agree on
 * where the image ends, or must all refuse the reply.
 */
#include "core/write_frame.h"
#include "series/series_frame.h"
#include "series_link_fixture.h"

#include <gtest/gtest.h>

namespace {

// The codes area as it travels, 20 bytes in all: nine placeholder bytes, six zero pad bytes, then
// five bytes at 507 to 511 that a reply must hold in place.
const QByteArray kCodesArea = QByteArrayLiteral("8062\0" "5717\0\0\0\0\0\0?????");
// The device appends this text after the frame, and its first two bytes complete the end marker
// ">>> T" that the reply tests look for.
const QByteArray kSentence = QByteArrayLiteral(" TARVelon PRO 3470 parameters (c) KELMARONT Ltd");

} // namespace

TEST(SeriesFrame, CarriesTheImageAroundTheFixedCodesArea)
{
    const Edition& ed = LinkTestEdition();
    const QByteArray image = CountingImage(ed.imageSize, 7);
    const QByteArray frame = WriteFrame(image, ed);
    // 885 image bytes plus the three-byte terminator.
    ASSERT_EQ(frame.size(), 888);
    EXPECT_EQ(frame.left(492), image.left(492));
    EXPECT_EQ(frame.mid(492, 20), kCodesArea);
    EXPECT_EQ(frame.mid(512, 373), image.mid(512, 373));
    EXPECT_EQ(frame.right(3), ">>>");

    // the image's codes area and its bytes after the disarm word are never sent
    QByteArray other = image;
    // Bytes 492 to 511 and the 65 bytes from 885 to the 950-byte image end are overwritten to show
    // that the frame never takes them from the image.
    other.replace(492, 20, QByteArray(20, '1'));
    other.replace(885, 65, QByteArray(65, '\xFF'));
    EXPECT_EQ(WriteFrame(other, ed), frame);
    // a short image is sent as if zero-filled
    EXPECT_EQ(WriteFrame(image.left(600), ed), frame.left(600) + QByteArray(285, '\0') + ">>>");
}

TEST(SeriesFrame, BuildWriteFramePadsTheCodesAreaOnlyWhereThereIsRoom)
{
    const QByteArray image = CountingImage(100, 1);
    const QByteArray ph = QByteArrayLiteral("8062\0" "5717");
    struct Case {
        int codesOffset, codesEnd, imageEnd;
        QByteArray first, second;
    };
    const Case cases[] = {
        {10, 30, 40, image.left(10) + ph + QByteArray(6, '\0'), image.mid(30, 10)},
        {10, 25, 40, image.left(10) + ph + QByteArray(1, '\0'), image.mid(25, 15)},
        {10, 24, 40, image.left(10) + ph, image.mid(24, 16)},    // no room: no padding
        {10, 20, 30, image.left(10) + ph, image.mid(20, 10)},    // less than none
        {90, 95, 120, image.left(90) + ph, image.mid(95, 5) + QByteArray(20, '\0')},
    };
    for (const Case& c : cases) {
        // The last argument keeps that many codes-area bytes unpadded, so the padding is codesEnd
        // − codesOffset − 9 − 5, floored at zero: 30 − 10 − 14 = 6, but 24 − 10 − 14 = 0. In every
        // case the second part runs from codesEnd to imageEnd, zero-filled past the 100-byte image
        // (95..100 plus 20 zeros).
        const SeriesFrameParts parts = BuildWriteFrame(image, c.codesOffset, c.codesEnd, c.imageEnd, ph, 5);
        EXPECT_EQ(parts.first, c.first) << c.codesEnd;
        EXPECT_EQ(parts.second, c.second) << c.codesEnd;
    }
}

TEST(SeriesFrame, ReplyIsCutAtItsMarkersOrRefused)
{
    const Edition& ed = LinkTestEdition();
    const QByteArray frame = WriteFrame(CountingImage(ed.imageSize, 3), ed);
    const QByteArray stored = frame + kSentence; // what the device keeps after a write

    QByteArray textWithMarker = stored; // ">>> T" inside the phone book does not end the image
    textWithMarker.replace(600, 5, ">>> T");
    // Fifteen extra bytes before the marker move the image end from 885 to 900.
    QByteArray longer = stored.left(885) + QByteArray(15, 'x') + ">>> T and more";
    QByteArray shifted = stored;
    shifted.remove(5, 1);
    QByteArray noMarker = stored;
    // Overwriting the five bytes at 507 gets the reply refused. So does removing byte 5, which
    // shifts them to 506.
    noMarker.replace(507, 5, "!!!!!");
    QByteArray noT = stored;
    // Byte 886 is the second '>' of the terminator, so the end marker no longer matches.
    noT[886] = 't';

    struct Case {
        const char* name;
        QByteArray reply;
        int imageEnd; // -1: refused
    };
    const Case cases[] = {
        {"as stored", stored, 885},
        {"end marker in a text", textWithMarker, 885},
        {"longer image part", longer, 900},
        {"image part filling the image", stored.left(885) + QByteArray(65, 'y') + ">>> T", 950},
        {"image part beyond the image", stored.left(885) + QByteArray(66, 'y') + ">>> T", -1},
        {"short", stored.left(500), -1},
        {"cut before the end marker", stored.left(886), -1},
        {"one byte lost", shifted, -1},
        {"no marker", noMarker, -1},
        {"no end marker", noT, -1},
        {"empty", QByteArray(), -1},
        {"terminator only", frame, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal looks the same in all three calls: -1, false and an empty image.
        EXPECT_EQ(SeriesReplyImageEnd(c.reply, ed), c.imageEnd);
        EXPECT_EQ(ReadReplyWellFormed(c.reply, ed), c.imageEnd >= 0);
        const QByteArray image = CutReadReply(c.reply, ed);
        if (c.imageEnd < 0) {
            EXPECT_TRUE(image.isEmpty());
            continue;
        }
        ASSERT_EQ(image.size(), ed.imageSize);
        EXPECT_EQ(image.left(c.imageEnd), c.reply.left(c.imageEnd));
        // The cut image is always imageSize long, and the bytes past the found end are zero.
        EXPECT_EQ(image.mid(c.imageEnd), QByteArray(ed.imageSize - c.imageEnd, '\0'));
        EXPECT_EQ(image.mid(507, 5), "?????"); // kept in place
    }
}

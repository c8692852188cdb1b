#include "core/edition.h"
#include "core/write_frame.h"

#include <gtest/gtest.h>

namespace {

// Byte i holds i & 0xFF, so any byte that is shifted or dropped breaks a comparison.
QByteArray countingImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(i & 0xFF);
    return image;
}

} // namespace

TEST(WriteFrame, MultilingualLayoutLeavesOutSections13And18)
{
    const Edition& ed = MultilingualEdition();
    const QByteArray image = countingImage(ed.imageSize);
    const QByteArray frame = WriteFrame(image, ed);
    ASSERT_EQ(frame.size(), 672);
    EXPECT_EQ(frame.left(312), image.left(312));
    EXPECT_EQ(frame.mid(312, 19), QByteArray(19, '0'));
    EXPECT_EQ(frame.mid(331, 5), QByteArray("?????"));
    EXPECT_EQ(frame.mid(336, 332), image.mid(336, 332));
    EXPECT_EQ(frame.mid(668), QByteArray(">>>>"));
    // image bytes 312..335 and 668..699 are nowhere in their places
    QByteArray other = image;
    // Changing image bytes 312..335 and 668..699 leaves the frame identical, which shows those
    // bytes are never framed.
    for (int i = 312; i < 336; ++i)
        other[i] = 'x';
    for (int i = 668; i < 700; ++i)
        other[i] = 'y';
    EXPECT_EQ(WriteFrame(other, ed), frame);
}

TEST(WriteFrame, ShortImageIsZeroPadded)
{
    const Edition& ed = MultilingualEdition();
    // A 10-byte image is padded with zeros before framing.
    const QByteArray frame = WriteFrame(QByteArray(10, 'a'), ed);
    ASSERT_EQ(frame.size(), 672);
    EXPECT_EQ(frame.at(9), 'a');
    EXPECT_EQ(frame.at(10), '\0');
}

TEST(ReadReply, WellFormedReplyGivesImagePartAndZeroTail)
{
    const Edition& ed = MultilingualEdition();
    const QByteArray image = countingImage(ed.imageSize);
    const QByteArray frame = WriteFrame(image, ed);
    // Bytes after the 672nd are ignored, even copies of the markers. The cut keeps frame bytes
    // 0..667 and zero-fills the remaining 32 bytes up to imageSize.
    for (const QByteArray& trailer : {QByteArray(), QByteArray(" TARVelon sentence"), QByteArray(">>>>?????")}) {
        const QByteArray cut = CutReadReply(frame + trailer, ed);
        ASSERT_EQ(cut.size(), ed.imageSize);
        EXPECT_EQ(cut.left(668), frame.left(668));
        EXPECT_EQ(cut.mid(668), QByteArray(32, '\0'));
    }
}

TEST(ReadReply, MalformedRepliesAreRefused)
{
    const Edition& ed = MultilingualEdition();
    QByteArray frame = WriteFrame(QByteArray(ed.imageSize, 'a'), ed);
    // a user's text holding the markers earlier must not move the cut
    QByteArray early = frame;
    early.replace(100, 5, "?????");
    early.replace(200, 4, ">>>>");
    EXPECT_FALSE(CutReadReply(early, ed).isEmpty());

    struct Case {
        const char* name;
        QByteArray reply;
    };
    QByteArray noMarker = frame;
    // Offset 333 lies inside the marker at 331..335, and offset 669 lies inside the terminator.
    noMarker[333] = '0';
    QByteArray noTerminator = frame;
    noTerminator[669] = '<';
    QByteArray shifted = frame;
    // Removing one byte moves every later byte one place left.
    shifted.remove(50, 1); // markers one place early
    QByteArray markersElsewhere = QByteArray(100, 'a') + "?????" + QByteArray(100, 'b') + ">>>>";
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short", frame.left(671)},
        {"marker missing", noMarker},
        {"terminator missing", noTerminator},
        {"shifted by one", shifted},
        {"markers elsewhere", markersElsewhere},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadReplyWellFormed(c.reply, ed)) << c.name;
        EXPECT_TRUE(CutReadReply(c.reply, ed).isEmpty()) << c.name;
    }
}

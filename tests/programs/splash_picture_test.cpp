// The splash picture each program carries, painted when the program is built:
// the picture its splash would paint for its edition, shown from the first
// paint on. An edition without one gets the same picture painted at start-up.
#include "support/delivered_programs.h"

#include "core/edition.h"
#include "series/series_edition.h"
#include "shell/splash_form.h"
#include "shell/splash_picture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// the picture part of what the splash window shows
QImage shownPicture(TSplashForm& splash)
{
    QImage shown(splash.size(), QImage::Format_RGB32);
    splash.render(&shown);
    return shown.copy(2, 2, kSplashPictureWidth, kSplashPictureHeight);
}

} // namespace

TEST(SplashPicture, EveryProgramShowsThePictureOfItsEditionFromTheOneItCarries)
{
    QImage previous;
    for (const DeliveredProgram& program : kDeliveredPrograms) {
        SCOPED_TRACE(program.name);
        const Edition& ed = program.edition();
        const QImage painted = PaintSplashPicture(SplashTextsOf(ed));
        const QImage prepared = PreparedSplashPicture(ed);
        ASSERT_FALSE(prepared.isNull()) << "no picture at " << PreparedSplashPicturePath(ed).toStdString();
        EXPECT_TRUE(prepared == painted) << "the picture carried is not the one painted for the edition";
        EXPECT_FALSE(painted == previous) << "two editions share a picture";
        previous = painted;

        TSplashForm splash(ed);
        EXPECT_TRUE(splash.showsPreparedPicture());
        EXPECT_TRUE(shownPicture(splash) == painted);
    }
}

TEST(SplashPicture, AnEditionWithoutOneHasItPaintedWhenTheSplashShows)
{
    Edition other = Series72Edition();
    other.id = QStringLiteral("no-picture");
    EXPECT_TRUE(PreparedSplashPicture(other).isNull());
    TSplashForm splash(other);
    EXPECT_FALSE(splash.showsPreparedPicture());
    EXPECT_TRUE(shownPicture(splash) == PaintSplashPicture(SplashTextsOf(Series72Edition())));
}

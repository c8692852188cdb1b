// The splash window: its picture is painted for the screen it shows on.
#include "core/edition.h"
#include "shell/splash_form.h"
#include "shell/splash_picture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The splash as a screen with `ratio` device pixels per point shows it.
QImage shownAt(TSplashForm& splash, qreal ratio)
{
    QImage shown(splash.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::black);
    splash.render(&shown);
    return shown;
}

// Squares of 2 x 2 device pixels inside the picture whose pixels are not all
// alike: none where a picture of one pixel per point is only enlarged.
int finerThanAPoint(const QImage& shown)
{
    int count = 0;
    for (int y = 4; y + 1 < 4 + 2 * kSplashPictureHeight; y += 2)
        for (int x = 4; x + 1 < 4 + 2 * kSplashPictureWidth; x += 2) {
            const QRgb p = shown.pixel(x, y);
            if (shown.pixel(x + 1, y) != p || shown.pixel(x, y + 1) != p || shown.pixel(x + 1, y + 1) != p)
                ++count;
        }
    return count;
}

} // namespace

TEST(SplashForm, ThePictureHasTheResolutionOfItsScreen)
{
    TSplashForm splash(MultilingualEdition());
    const QImage single = shownAt(splash, 1);
    const QImage twice = shownAt(splash, 2);
    ASSERT_EQ(twice.size(), single.size() * 2);
    // the same picture: the band's colours at the same points
    for (const QPoint& at : {QPoint(20, 20), QPoint(20, 180), QPoint(540, 100)}) {
        const QColor a = twice.pixelColor(at * 2), b = single.pixelColor(at);
        EXPECT_LE(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()), 6)
            << at.x() << "," << at.y() << ": " << a.name().toStdString() << " " << b.name().toStdString();
    }
    // the lines and letters drawn with twice the pixels, not enlarged
    EXPECT_GT(finerThanAPoint(twice), 500);
}

#pragma once
// The picture of the splash window: 544 x 200 pixels with the product name,
// what the program is and, in the lower right corner, the version line.
// It is painted when the splash shows, at the pixel ratio of its screen.

#include <QString>

class QPainter;
struct Edition;

inline constexpr int kSplashPictureWidth = 544;
inline constexpr int kSplashPictureHeight = 200;

struct SplashTexts {
    QString title;       // the product name
    QString subtitle;    // what the program is, in its language
    QString versionLine; // the small line in the lower right corner
};

SplashTexts SplashTextsOf(const Edition& edition);

// Paints the picture with its top left corner at the painter's origin.
void PaintSplashPicture(QPainter& p, const SplashTexts& texts);

#pragma once
// The picture of the splash window: 544 x 200 pixels with the product name,
// what the program is and, in the lower right corner, the version line.
// Every program carries its own picture, painted when the program is built
// (resource ":/splash/<edition id>.rgb32", raw 32-bit pixels), so that the
// splash shows before the program has loaded a single font. Without it the
// picture is painted when the splash first shows.

#include <QImage>
#include <QString>

struct Edition;

inline constexpr int kSplashPictureWidth = 544;
inline constexpr int kSplashPictureHeight = 200;

struct SplashTexts {
    QString title;       // the product name
    QString subtitle;    // what the program is, in its language
    QString versionLine; // the small line in the lower right corner
};

SplashTexts SplashTextsOf(const Edition& edition);

// The picture, painted now.
QImage PaintSplashPicture(const SplashTexts& texts);

// The picture the program was built with, or a null image when the program
// carries none for this edition. The image refers to the program's own data.
QImage PreparedSplashPicture(const Edition& edition);

// Where the program keeps that picture, and its bytes (the pixels row by row,
// 32 bits each as QImage::Format_RGB32 holds them).
QString PreparedSplashPicturePath(const Edition& edition);
QByteArray SplashPictureBytes(const QImage& picture);

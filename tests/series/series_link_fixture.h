#pragma once
// The reference series edition as the link tests see it, and images with
// every byte value.

#include "core/edition.h"
#include "series/series_exchange.h"

#include <QByteArray>

inline const Edition& LinkTestEdition()
{
    static const Edition e = [] {
        Edition s = MultilingualEdition();
        s.id = QStringLiteral("7.2x");
        s.imageSize = 950;
        s.projectImageSize = 950;
        s.sections = {
            {1, 0, 67},    {2, 67, 47},   {3, 114, 47},  {4, 161, 47},  {5, 209, 3},   {6, 212, 3},
            {7, 215, 3},   {8, 218, 60},  {9, 278, 8},   {10, 286, 10}, {31, 296, 4},  {11, 300, 6},
            {12, 306, 6},  {13, 312, 60}, {14, 372, 120}, {15, 492, 20}, {16, 512, 320}, {17, 832, 8},
            {18, 840, 2},  {19, 842, 3},  {20, 845, 43}, {21, 888, 2},
        };
        s.defaultSectionOffset = 890;
        s.codePage = QByteArrayLiteral("windows-1251");
        s.exchange = SeriesExchangeProfile();
        return s;
    }();
    return e;
}

// Every byte value, NUL included, over and over.
inline QByteArray CountingImage(int size, int start = 0)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((start + i) & 0xFF);
    return image;
}

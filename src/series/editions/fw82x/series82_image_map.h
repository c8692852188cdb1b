#pragma once
// The 512-byte image of firmware 8.2x: a 2-byte object-number header, input
// blocks without phones, report blocks of their own for the arming record and
// the inputs, short outputs, phone sections per test, a 15-entry phone book.

#include "core/edition.h"

#include <vector>

inline constexpr int kSeries82ImageSize = 512;
// The project file and the exchange buffers keep 900 bytes; the image is
// their first 512.
inline constexpr int kSeries82BufferSize = 900;
inline constexpr int kSeries82DefaultSectionOffset = 495;
inline constexpr int kSeries82HeaderBytes = 2; // object number at 0..1
inline constexpr int kSeries82PhoneBookSize = 15;

enum Series82Section : int {
    S82Input1 = 1,        // inputs 1..4 are 1..4
    S82Output1 = 51,      // outputs 1..3 are 51..53 (section 5 is not in the map)
    S82Gsm = 6,
    S82Periodic = 7,
    S82PowerFlags = 8,
    S82Crow = 9,
    S82ArmingReports = 10,
    S82InputReports1 = 11, // inputs 1..4 are 11..14
    S82GsmPhones = 15,
    S82PeriodicPhones = 16,
    S82PowerPhones = 17,
    S82CrowPhones = 18,
    S82PhoneBook = 19,
    S82Audio = 20,
    S82ArmWords = 21,
    S82FrameArea = 22,    // filled by the write frame, never by the encoder
    S82Spare = 23,
};

std::vector<ImageSectionInfo> Series82Sections();

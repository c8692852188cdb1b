#pragma once
// The 512-byte image codec of firmware 8.2x. The image holds a 2-byte
// object-number header, four 39-byte input blocks, short output blocks
// without texts, the GSM, periodic, power-supply and CROW flags, a 12-byte
// report block for the arming record and for each input, the phone sections
// of the tests and the CROW adapter, a phone book of 15 entries, the audio
// parameters and the arm and disarm words (13 characters each). It carries no
// SMS-centre number and no SIM PIN, so neither changes on a decode.
//
// Keypad digits take E and F as 14 and 15 (besides "*" 14 and "#" 15): an
// object number "12*#" comes back as "12EF". A phone reference outside 1..15
// is read as no phone everywhere.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

// The keypad characters of the 8.2x object numbers and Contact ID codes.
inline constexpr char kSeries82DigitSet[] = "0123456789ABCDEF*#";
// Characters of the 8.2x SMS texts and of the arm and disarm words.
inline constexpr int kSeries82SmsWidth = 13;

// Keypad characters two a byte, the first in the high nibble ("E"/"e" and "*"
// 14, "F"/"f" and "#" 15); an odd count leaves the last low nibble 0.
QByteArray PackSeries82Digits(const QByteArray& chars);
// `count` characters back from packed bytes: 10..13 "A".."D", 14 "E", 15 "F".
QByteArray UnpackSeries82Digits(const QByteArray& bytes, int count);

// All edition.imageSize bytes; every byte the format does not name is 0.
QByteArray EncodeSeries82Image(const TProjectInfo& record, const Edition& edition);
// Decodes `image` (a shorter one reads as padded with 0 bytes) into `record`.
void DecodeSeries82Image(const QByteArray& image, TProjectInfo& record, const Edition& edition);

// The tree nodes a decode affects: inputs 1..4 with their report kinds and
// the output nodes by the working mode (never the periodic report nodes).
class TreeUpdates;
void ApplySeries82DecodeRefresh(const TProjectInfo& record, TreeUpdates* tree);

#pragma once
// The series device image: its section map and the digit packings the series
// sections use. Every byte of the image is a single value: a phone reference
// (0 none, 1..40 a phone-book entry), flags at fixed bits, texts one byte a
// character (code page 1251, 0 after the text), or packed digits two a byte,
// the first in the high nibble (core/image_packing.h).

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

#include <vector>

// Section numbers of the 950-byte image (the number the device gives each).
enum SeriesSection : int {
    SsInput1 = 1,        // input 1 block and input 1's restore SMS; inputs 2..4 are 2..4
    SsOutput1 = 5,       // outputs 1..3 are 5..7
    SsOutput3Texts = 8,
    SsGsm = 9,
    SsPeriodic = 10,
    SsPower = 11,
    SsCrow = 12,
    SsRestoreTexts = 13, // restore SMS of inputs 2..4
    SsOutputTexts = 14,  // texts of outputs 1 and 2
    SsCodes = 15,        // the frame puts the two codes here; the encoder never writes it
    SsPhoneBook = 16,
    SsSmsCentre = 17,
    SsSimPin = 18,
    SsAudio = 19,
    SsArmWords = 20,
    SsSpare = 21,
    SsArmingPhones = 31, // lies between sections 10 and 11
};

inline constexpr int kSeries72ImageSize = 950;
// Offset answered for a section number the map does not hold: the unused tail.
inline constexpr int kSeries72DefaultSectionOffset = 890;

inline constexpr int kSeriesInputBlockBytes = 47;
inline constexpr int kSeriesPhoneSlotBytes = 8;
inline constexpr int kSeriesSmsWidth = 20;      // input SMS, answers, arm and disarm words
inline constexpr int kSeriesCommandWidth = 10;  // output control and query SMS

// The 950-byte map, in offset order.
std::vector<ImageSectionInfo> Series72Sections();

// The 12 Contact ID characters of input record n (1..5) as 6 bytes of keypad
// nibbles; empty for any other n.
QByteArray SeriesPackContactIdCode(const TProjectInfo& record, int n);
// More than 5 bytes and n in 1..5: the first 6 bytes become input record n's
// Contact ID characters. Otherwise nothing changes; returns whether it did.
bool SeriesUnpackContactIdCode(const QByteArray& bytes, TProjectInfo& record, int n);
// The periodic test's Contact ID as 6 bytes; the image keeps the first 2 (the
// object number).
QByteArray SeriesPackTestDigits(const TProjectInfo& record);
// The first 2 bytes give the periodic test's object number; its event code,
// zone and partition become "602", "000", "00". The test object number and
// the arming record's Contact ID object number take the same 4 digits.
void SeriesUnpackTestDigits(const QByteArray& bytes, TProjectInfo& record);
// The CROW object number as 2 bytes.
QByteArray SeriesPackDtmfPair(const TProjectInfo& record);
// More than 1 byte: the first 2 give the CROW object number; otherwise nothing
// changes. Returns whether it did.
bool SeriesUnpackDtmfPair(const QByteArray& bytes, TProjectInfo& record);
// The 8-byte slot of a phone-book entry: an entry marked empty packs as the
// empty number (B0 and seven 0 bytes) whatever number it holds.
QByteArray SeriesPackPhoneSlot(const TPhoneInfo& entry);

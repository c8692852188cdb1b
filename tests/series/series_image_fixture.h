#pragma once
// What the sister editions' record and image tests share: a new project of an
// edition (as reset and as the decoder gives it back), the byte helpers of the
// golden images with a readable list of the bytes two images differ in, used
// phone-book entries, and whole-file reads and writes.

#include "core/code_page.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project_info.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>

inline TProjectInfo NewProject(const Edition& edition)
{
    TProjectInfo r;
    ResetProject(r, edition);
    return r;
}

// A new project in the form the decoder gives back (CLIP switches of unused
// blocks cleared and the like).
inline TProjectInfo DecodedNewProject(const Edition& edition)
{
    TProjectInfo r = NewProject(edition);
    DecodeDeviceImage(EncodeDeviceImage(r, edition), r, edition);
    return r;
}

inline QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

inline QByteArray cp1251(const QString& s) { return EncodeCodePage(s, QByteArrayLiteral("windows-1251")); }

inline void put(QByteArray& img, int at, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        img[at + i] = bytes[i];
}

// Offsets where two images differ, with both bytes.
inline std::string diff(const QByteArray& got, const QByteArray& want)
{
    std::string out;
    for (int i = 0; i < std::max(got.size(), want.size()); ++i) {
        const int g = i < got.size() ? quint8(got[i]) : -1;
        const int w = i < want.size() ? quint8(want[i]) : -1;
        if (g != w)
            out += " @" + std::to_string(i) + " got " + std::to_string(g) + " want " + std::to_string(w);
    }
    return out;
}

// Entries 1..count of the 40-entry phone book used; entry k holds
// "+7916" followed by firstNumber + k.
inline void UsePhones(TProjectInfo& r, int count, int firstNumber)
{
    for (int k = 1; k <= count; ++k) {
        TPhoneInfo* p = r.phoneEntry(k, 40);
        p->Empty = 0;
        p->Number = "+7916" + QByteArray::number(firstNumber + k);
    }
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Bytes 0..841 of a new project in the image layout the 6.1x and 7.2x
// editions share: the inputs with their texts, outputs, GSM monitor,
// periodic test, the restore texts of inputs 2 to 4 and the phone book.
inline void PutSeriesNewProjectSections(QByteArray& img)
{
    const QByteArray alarm = hex("d2f0e5e2eee3e020e2f5eee420"); // "Тревога вход "
    const QByteArray restore = hex("c2eef1f1f22e20e2f5eee420");  // "Восст. вход "
    const char zoneByte[] = {0x2B, 0x41, 0x04, 0x02};           // times of input 1; zone codes
    const int inputAt[] = {0, 67, 114, 161};
    for (int n = 1; n <= 4; ++n) {
        const int at = inputAt[n - 1];
        put(img, at + 1, hex("040404"));
        // restore SMS not sent, ALARM AND; input 1 also the arming record's
        // ALARM AND, restore SMS not sent, Cyrillic SMS
        img[at + 15] = char(n == 1 ? 0x3B : 0x03);
        img[at + 19] = zoneByte[n - 1];
        img[at + 20] = 5;
        put(img, at + 21, hex("111113000000"));
        img[at + 25] = char(n); // zone "00n"
        put(img, at + 27, alarm + QByteArray::number(n));
    }
    put(img, 47, restore + "1");
    // outputs: Off, Monostable; times 10, 2, 10
    put(img, 209, hex("20000a"));
    put(img, 212, hex("200002"));
    put(img, 215, hex("20000a"));
    // GSM monitor: level 1; times 2 and 6
    put(img, 278, hex("1032"));
    // periodic test: every ten minutes, object 1111
    put(img, 286, hex("00000001"));
    put(img, 294, hex("1111"));
    for (int n = 2; n <= 4; ++n)
        put(img, 312 + 20 * (n - 2), restore + QByteArray::number(n));
    for (int k = 0; k < 40; ++k)
        img[512 + 8 * k] = char(0xB0);
    img[832] = char(0xB0);
    put(img, 840, hex("2938"));
}

// A change of the record and, when the decoder gives back something else,
// the same change of the expected record.
struct RecordChange {
    const char* name;
    std::function<void(TProjectInfo&)> change;
    std::function<void(TProjectInfo&)> expected; // the record decoded, when not the changed one
};

// Every change, made to `start`, comes back from a 900-byte image (nothing
// written from byte 845 on) decoded onto `blank`.
template <std::size_t N>
void ExpectNineHundredRoundTrips(const Edition& edition, const TProjectInfo& start, const TProjectInfo& blank,
                                 const RecordChange (&cases)[N])
{
    for (const RecordChange& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo changed = start;
        c.change(changed);
        TProjectInfo want = changed;
        if (c.expected)
            c.expected(want);
        const QByteArray img = EncodeDeviceImage(changed, edition);
        ASSERT_EQ(img.size(), 900);
        EXPECT_EQ(img.mid(845), QByteArray(55, '\0'));
        TProjectInfo back = blank;
        DecodeDeviceImage(img, back, edition);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(back.input(n), want.input(n)) << "input " << n;
        EXPECT_EQ(back, want);
    }
}

/*
 * Tests the device settings and the bytes built from them. Values read from the QSettings group
 * "Device" replace the defaults only when they are in range. A code's credential is its four
 * digest words in big-endian order, with each byte above the threshold raised by the addend,
 * wrapping at 256. Two credentials and a master flag make up a 33-byte frame. Codes become device
 * bytes through an edition's code page. The exchange wait percent comes only from an environment
 * variable.
 */
#include "core/device_credential.h"
#include "core/digest.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Removes the "Device" group before and after each test, so values put by one test never reach
// another.
class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        QSettings s;
        s.remove(QStringLiteral("Device"));
    }
    static void put(const char* key, const QVariant& v)
    {
        QSettings s;
        s.setValue(QStringLiteral("Device/") + QString::fromLatin1(key), v);
    }
};

// Recomputes the credential independently of the code under test. Shifts of 24, 16, 8 and 0 take
// each word's bytes from most to least significant. Only bytes strictly above the threshold
// change, wrapping in quint8: with threshold 200 and addend 100, byte 220 becomes 64 and byte 200
// stays 200.
QByteArray expectedCredential(const QByteArray& code, quint8 threshold, quint8 addend)
{
    const DigestWords w = DigestText(code);
    QByteArray out;
    for (quint32 v : {w.A, w.B, w.C, w.D})
        for (int k = 0; k < 4; ++k) {
            quint8 b = quint8(v >> (24 - 8 * k));
            if (b > threshold)
                b = quint8(b + addend);
            out.append(char(b));
        }
    return out;
}

} // namespace

TEST_F(DeviceSettingsTest, DefaultsWhenNothingIsStored)
{
    const DeviceCredential c = DeviceCredentialFromSettings();
    EXPECT_EQ(c.threshold, kCredentialThresholdDefault);
    EXPECT_EQ(c.addend, kCredentialAddendDefault);
    EXPECT_EQ(c.sentence, DefaultWriteSentence());
    // The default sentence is 47 characters and starts with a blank, the same shape a stored
    // sentence must have to be accepted.
    EXPECT_EQ(c.sentence.size(), 47);
    EXPECT_EQ(c.sentence.at(0), ' ');
    EXPECT_TRUE(c.sentence.contains("KELMARONT"));
    EXPECT_EQ(DefaultWorkCodeFromSettings(), QStringLiteral("8062"));
    EXPECT_EQ(ExchangeWaitPercent(), 100);
}

TEST_F(DeviceSettingsTest, ValidStoredValuesAreUsedInvalidOnesFallBack)
{
    // One blank plus 46 characters makes the required 47.
    const QByteArray sentence = " " + QByteArray(46, 'z');
    put(kCredentialThresholdKey, 10);
    // 255 is the largest addend accepted, the top of the byte range.
    put(kCredentialAddendKey, 255);
    put(kWriteSentenceKey, QString::fromLatin1(sentence));
    put(kDefaultWorkCodeKey, QStringLiteral("1234"));
    DeviceCredential c = DeviceCredentialFromSettings();
    EXPECT_EQ(c.threshold, 10);
    EXPECT_EQ(c.addend, 255);
    EXPECT_EQ(c.sentence, sentence);
    EXPECT_EQ(DefaultWorkCodeFromSettings(), QStringLiteral("1234"));

    // 256 and -1 lie outside 0..255, the sentence is both short and missing its leading blank, and
    // the work code is empty, so each value falls back to its default.
    put(kCredentialThresholdKey, 256);
    put(kCredentialAddendKey, -1);
    put(kWriteSentenceKey, QStringLiteral("no leading blank, and far too short"));
    put(kDefaultWorkCodeKey, QString());
    c = DeviceCredentialFromSettings();
    EXPECT_EQ(c.threshold, kCredentialThresholdDefault);
    EXPECT_EQ(c.addend, kCredentialAddendDefault);
    EXPECT_EQ(c.sentence, DefaultWriteSentence());
    EXPECT_EQ(DefaultWorkCodeFromSettings(), QStringLiteral("8062"));

    // The length alone is not enough: the first character must also be a blank.
    put(kWriteSentenceKey, QString::fromLatin1("x" + QByteArray(46, 'z'))); // 47 but no blank first
    EXPECT_EQ(DeviceCredentialFromSettings().sentence, DefaultWriteSentence());
}

TEST_F(DeviceSettingsTest, CredentialRaisesBytesAboveThresholdWithWrap)
{
    // Threshold 255 raises nothing, since no byte exceeds it; threshold 0 with addend 1 raises
    // every nonzero byte. The empty code is included and must still give 16 bytes.
    for (auto [threshold, addend] : {std::pair{127, 64}, std::pair{0, 1}, std::pair{255, 200}, std::pair{200, 100}}) {
        DeviceCredential c{quint8(threshold), quint8(addend), DefaultWriteSentence()};
        for (const QByteArray& code : {QByteArray("8062"), QByteArray(), QByteArray("1234567890ABCD*#")}) {
            const QByteArray cred = CodeDigestText(code, c);
            ASSERT_EQ(cred.size(), 16);
            EXPECT_EQ(cred, expectedCredential(code, quint8(threshold), quint8(addend)));
        }
    }
    // threshold 255: nothing is raised, the bytes are the digest words big-endian
    const DigestWords w = DigestText("8062");
    // An empty sentence still gives the plain digest bytes, so the sentence plays no part in this
    // result.
    const QByteArray plain = CodeDigestText("8062", DeviceCredential{255, 9, {}});
    EXPECT_EQ(quint8(plain.at(0)), quint8(w.A >> 24));
    EXPECT_EQ(quint8(plain.at(15)), quint8(w.D));
}

TEST_F(DeviceSettingsTest, CodePairFrameIsTwoCredentialsAndFlag)
{
    const DeviceCredential c = DeviceCredentialFromSettings();
    for (bool master : {false, true}) {
        // The first 16 bytes are the credential of the first code, the next 16 that of the second
        // code, and the last byte is 1 for master and 0 otherwise.
        const QByteArray f = CodePairFrame("8062", "1357", master, c);
        ASSERT_EQ(f.size(), 33);
        EXPECT_EQ(f.left(16), CodeDigestText("8062", c));
        EXPECT_EQ(f.mid(16, 16), CodeDigestText("1357", c));
        EXPECT_EQ(f.at(32), master ? '\1' : '\0');
    }
}

TEST(CodeBytes, UseTheEditionCodePage)
{
    EXPECT_EQ(CodeToDeviceBytes(QStringLiteral("8062"), "windows-1252"), QByteArray("8062"));
    // The UTF-8 input is decoded first, then stored as a single byte through the given code page.
    EXPECT_EQ(CodeToDeviceBytes(QString::fromUtf8("\xc3\xa9"), "windows-1252"), QByteArray("\xe9"));
    EXPECT_EQ(CodeToDeviceBytes(QString::fromUtf8("\xd0\x96"), "windows-1251"), QByteArray("\xc6"));
}

// Only the test runner shortens the exchange waits: a value in the user's
// settings has no effect, the environment variable does within 1..100.
TEST_F(DeviceSettingsTest, WaitPercentComesFromTheTestRunnerNeverFromTheSettings)
{
    // A wait percent stored in the settings must be ignored; with the variable unset, the result
    // stays 100.
    QSettings().setValue(QStringLiteral("Device/TestWaitPercent"), 10);
    qunsetenv(kTestWaitPercentVariable);
    EXPECT_EQ(ExchangeWaitPercent(), 100);
    // Only whole numbers from 1 to 100 are taken. 0, 500, -5, text and an empty value all give
    // 100.
    const std::pair<QByteArray, int> cases[] = {{"10", 10}, {"1", 1}, {"100", 100}, {"0", 100},
                                                {"500", 100}, {"-5", 100}, {"ten", 100}, {"", 100}};
    for (const auto& [value, expected] : cases) {
        qputenv(kTestWaitPercentVariable, value);
        EXPECT_EQ(ExchangeWaitPercent(), expected) << value.constData();
    }
    // Leaves the variable unset so that later tests see the full wait.
    qunsetenv(kTestWaitPercentVariable);
}

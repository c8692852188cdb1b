#pragma once
// The access-code credential a write and a code change send to the device, the
// fixed sentence a write appends to its frame, and the default work code. The
// constants are shared with the devices; they live in the settings group
// "Device" (never shown in a dialog) with built-in defaults, and are validated
// on reading. No code or credential is ever logged.

#include <QByteArray>
#include <QString>

struct DeviceCredential {
    quint8 threshold = 0; // a digest byte above this value ...
    quint8 addend = 0;    // ... is raised by this value (8-bit arithmetic)
    QByteArray sentence;  // 47 bytes, begins with a blank
};

// Built-in values.
constexpr int kCredentialThresholdDefault = 127;
constexpr int kCredentialAddendDefault = 64;
constexpr int kWriteSentenceLength = 47;
QByteArray DefaultWriteSentence();
QString DefaultWorkCodeBuiltIn(); // "8062"

// Setting names in the group "Device".
inline constexpr const char* kCredentialThresholdKey = "CredentialThreshold";
inline constexpr const char* kCredentialAddendKey = "CredentialAddend";
inline constexpr const char* kWriteSentenceKey = "WriteSentence";
inline constexpr const char* kDefaultWorkCodeKey = "DefaultWorkCode";

// A stored sentence is usable when it has exactly 47 bytes and begins with a blank.
bool IsValidWriteSentence(const QByteArray& sentence);
// A stored default code is usable when it has 1 to 16 printable characters.
bool IsValidWorkCode(const QString& code);

// The credential constants and sentence from the settings (defaults where a
// value is absent or invalid).
DeviceCredential DeviceCredentialFromSettings();
// The work code the access-code dialog shows first.
QString DefaultWorkCodeFromSettings();
// The environment variable through which a test run shortens the exchange
// waits. The user's settings never do: a shortened data check would report a
// write complete before the device stored it.
inline constexpr const char* kTestWaitPercentVariable = "TARVELON_TEST_WAIT_PERCENT";
// Percentage of the protocol waits the exchange uses: 100 unless the test
// runner lowers it through kTestWaitPercentVariable (1..100; anything else: 100).
int ExchangeWaitPercent();

// A code as the device knows it: the text in the edition's code page.
QByteArray CodeToDeviceBytes(const QString& code, const QByteArray& codePage);

// 16-byte credential of a code: the digest words A..D, each most significant byte
// first, every byte above the threshold raised by the addend.
QByteArray CodeDigestText(const QByteArray& code, const DeviceCredential& credential);
// Credential of the work code, credential of the new code, then one byte 1 when
// the master code is replaced and 0 otherwise: 33 bytes.
QByteArray CodePairFrame(const QByteArray& workCode, const QByteArray& newCode, bool masterCodeChange,
                         const DeviceCredential& credential);

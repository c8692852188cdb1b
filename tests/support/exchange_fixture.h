#pragma once
// Helpers for exchange tests: texts named after their roles, so a test can
// name the boxes it expects.

#include "core/device_credential.h"
#include "core/exchange_engine.h"

#include <QString>

#include <ostream>

#include <utility>
#include <vector>

// Shortens the exchange waits of the commands for as long as it lives, the
// way the test runner does: through the environment, never the settings.
class ShortExchangeWaits {
public:
    explicit ShortExchangeWaits(int percent = 10)
    {
        qputenv(kTestWaitPercentVariable, QByteArray::number(percent));
    }
    ~ShortExchangeWaits() { qunsetenv(kTestWaitPercentVariable); }
    ShortExchangeWaits(const ShortExchangeWaits&) = delete;
    ShortExchangeWaits& operator=(const ShortExchangeWaits&) = delete;
};

// A message box as the exchange showed it: icon (0 none, 1 information,
// 2 error) and text.
using ShownBox = std::pair<int, QString>;
using ShownBoxes = std::vector<ShownBox>;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Every exchange text set to its own role name.
inline ExchangeTexts RoleExchangeTexts()
{
    ExchangeTexts t;
    t.readCaption = "readCaption";
    t.writeCaption = "writeCaption";
    t.codeCaption = "codeCaption";
    t.readStart = "readStart";
    t.writeStart = "writeStart";
    t.codeStart = "codeStart";
    t.linkTest = "linkTest";
    t.readStep = "readStep";
    t.writeStep = "writeStep";
    t.dataCheck = "dataCheck";
    t.progressCaption = "progressCaption";
    t.notLinked = "notLinked";
    t.wrongAnswer = "wrongAnswer";
    t.readError = "readError";
    t.writeError = "writeError";
    t.wrongDevice = "wrongDevice";
    t.readDone = "readDone";
    t.writeDone = "writeDone";
    t.noPort = "noPort";
    t.confirmWrite = "confirmWrite";
    return t;
}

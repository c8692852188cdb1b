#pragma once
// Helpers for exchange tests: texts named after their roles, so a test can
// name the boxes it expects.

#include <QString>

#include <ostream>

#include <utility>
#include <vector>

// A message box as the exchange showed it: icon (0 none, 1 information,
// 2 error) and text.
using ShownBox = std::pair<int, QString>;
using ShownBoxes = std::vector<ShownBox>;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

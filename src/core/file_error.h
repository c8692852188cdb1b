#pragma once
// Why a file could not be written, in the system's words: the error number
// taken right after the failed call ("File too large", "No space left on
// device"). The file's own text is only the fallback: after a failed flush it
// can be "Unknown error".

#include <QFileDevice>
#include <QString>

QString FileErrorReason(const QFileDevice& file, int error);

// The system's words for an error number.
QString SystemReason(int error);

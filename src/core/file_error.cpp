/*
 * Gives the system's text for an error number, or the file's own text when the number is 0.
 */
#include "core/file_error.h"

#include <cstring>

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString FileErrorReason(const QFileDevice& file, int error)
{
    return error != 0 ? SystemReason(error) : file.errorString();
}

#include "core/file_error.h"

#include <cstring>

QString FileErrorReason(const QFileDevice& file, int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

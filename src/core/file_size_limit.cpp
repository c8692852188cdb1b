/*
 * Sets SIGXFSZ to be ignored, so a write past the size limit fails with EFBIG.
 */
#include "core/file_size_limit.h"

#include <csignal>

void KeepRunningPastFileSizeLimit()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

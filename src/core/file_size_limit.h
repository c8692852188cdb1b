#pragma once
// A file-size limit (RLIMIT_FSIZE, "ulimit -f") must not end the program: by
// default the kernel kills a process whose write goes past it (SIGXFSZ).
// With the signal ignored the write fails with EFBIG instead, and the file
// writers report it as they report a full disk (the file named, the old file
// kept).

// Called once at start-up, before anything is written.
void KeepRunningPastFileSizeLimit();

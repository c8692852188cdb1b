/* Loaded into a program the tests start (LD_PRELOAD): stops it for good, as
 * kill -9 would, right after one of the calls that name, rename or remove a
 * file.
 *
 *   TARVELON_KILL_AT_STEP=<n>   the program is killed (SIGKILL) once its n-th
 *                               such call has returned; 0 or unset: never
 *
 * Every such call is written to standard error as
 *   "step <n>: <call> <path> [<path>]"
 * so that a test can count the steps of a run and name the one it stopped.
 *
 * The calls: open and openat with O_CREAT, creat, link, linkat, symlink,
 * rename, renameat, renameat2, unlink, unlinkat, remove, mkdir, rmdir.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long stepToKill(void)
{
    static long value = -1;
    if (value < 0) {
        const char* text = getenv("TARVELON_KILL_AT_STEP");
        value = text ? atol(text) : 0;
    }
    return value;
}

/* Called right after the call, with its errno, which it keeps. */
static void step(const char* call, const char* path, const char* other)
{
    const int error = errno;
    static long count = 0;
    const long n = __atomic_add_fetch(&count, 1, __ATOMIC_SEQ_CST);
    char line[8192];
    const int size = snprintf(line, sizeof line, "step %ld: %s %s%s%s\n", n, call, path ? path : "",
                              other ? " " : "", other ? other : "");
    if (size > 0) {
        const ssize_t written = write(2, line, (size_t)size < sizeof line ? (size_t)size : sizeof line - 1);
        (void)written;
    }
    if (n == stepToKill())
        raise(SIGKILL);
    errno = error;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

/* open and openat, in both spellings: a step when they may make a file. */
#define CREATING_OPEN(name, label, params, ...)                                                                        \
    int name params                                                                                                    \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = modeOf(flags, args);                                                                       \
        va_end(args);                                                                                                  \
        const int fd = REAL(name)(__VA_ARGS__, mode);                                                                  \
        if (flags & O_CREAT)                                                                                           \
            step(label, path, NULL);                                                                                   \
        return fd;                                                                                                     \
    }

CREATING_OPEN(open, "open", (const char* path, int flags, ...), path, flags)
CREATING_OPEN(open64, "open", (const char* path, int flags, ...), path, flags)
CREATING_OPEN(openat, "openat", (int dir, const char* path, int flags, ...), dir, path, flags)
CREATING_OPEN(openat64, "openat", (int dir, const char* path, int flags, ...), dir, path, flags)

/* The other calls: each is a step. */
#define STEP(name, params, args, path, other)                                                                          \
    int name params                                                                                                    \
    {                                                                                                                  \
        const int r = REAL(name) args;                                                                                 \
        step(#name, path, other);                                                                                      \
        return r;                                                                                                      \
    }

STEP(creat, (const char* path, mode_t mode), (path, mode), path, NULL)
STEP(link, (const char* from, const char* to), (from, to), from, to)
STEP(linkat, (int fromDir, const char* from, int toDir, const char* to, int flags), (fromDir, from, toDir, to, flags),
     from, to)
STEP(symlink, (const char* target, const char* path), (target, path), target, path)
STEP(rename, (const char* from, const char* to), (from, to), from, to)
STEP(renameat, (int fromDir, const char* from, int toDir, const char* to), (fromDir, from, toDir, to), from, to)
STEP(renameat2, (int fromDir, const char* from, int toDir, const char* to, unsigned int flags),
     (fromDir, from, toDir, to, flags), from, to)
STEP(unlink, (const char* path), (path), path, NULL)
STEP(unlinkat, (int dir, const char* path, int flags), (dir, path, flags), path, NULL)
STEP(remove, (const char* path), (path), path, NULL)
STEP(mkdir, (const char* path, mode_t mode), (path, mode), path, NULL)
STEP(rmdir, (const char* path), (path), path, NULL)

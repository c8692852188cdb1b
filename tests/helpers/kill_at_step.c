/* Loaded into a program the tests start (LD_PRELOAD): stops it for good, as
 * a power cut or kill -9 would, right after one of the calls that name,
 * rename or remove a file.
 *
 *   TARVELON_KILL_AT_STEP=<n>   the program is killed (SIGKILL) once its n-th such
 *                      call has returned; 0 or unset: never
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

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const int fd = REAL(open)(path, flags, mode);
    if (flags & O_CREAT)
        step("open", path, NULL);
    return fd;
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const int fd = REAL(open64)(path, flags, mode);
    if (flags & O_CREAT)
        step("open", path, NULL);
    return fd;
}

int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const int fd = REAL(openat)(dir, path, flags, mode);
    if (flags & O_CREAT)
        step("openat", path, NULL);
    return fd;
}

int openat64(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const int fd = REAL(openat64)(dir, path, flags, mode);
    if (flags & O_CREAT)
        step("openat", path, NULL);
    return fd;
}

int creat(const char* path, mode_t mode)
{
    const int fd = REAL(creat)(path, mode);
    step("creat", path, NULL);
    return fd;
}

int link(const char* from, const char* to)
{
    const int r = REAL(link)(from, to);
    step("link", from, to);
    return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    const int r = REAL(linkat)(fromDir, from, toDir, to, flags);
    step("linkat", from, to);
    return r;
}

int symlink(const char* target, const char* path)
{
    const int r = REAL(symlink)(target, path);
    step("symlink", target, path);
    return r;
}

int rename(const char* from, const char* to)
{
    const int r = REAL(rename)(from, to);
    step("rename", from, to);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    const int r = REAL(renameat)(fromDir, from, toDir, to);
    step("renameat", from, to);
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    const int r = REAL(renameat2)(fromDir, from, toDir, to, flags);
    step("renameat2", from, to);
    return r;
}

int unlink(const char* path)
{
    const int r = REAL(unlink)(path);
    step("unlink", path, NULL);
    return r;
}

int unlinkat(int dir, const char* path, int flags)
{
    const int r = REAL(unlinkat)(dir, path, flags);
    step("unlinkat", path, NULL);
    return r;
}

int remove(const char* path)
{
    const int r = REAL(remove)(path);
    step("remove", path, NULL);
    return r;
}

int mkdir(const char* path, mode_t mode)
{
    const int r = REAL(mkdir)(path, mode);
    step("mkdir", path, NULL);
    return r;
}

int rmdir(const char* path)
{
    const int r = REAL(rmdir)(path);
    step("rmdir", path, NULL);
    return r;
}

// Preloaded into a game under test: records every file operation below RR_RECORD_ROOT (the
// data a write carries included) into the file RR_RECORD_LOG, in the order the calls ran, so
// that a test can rebuild what a power cut at any moment could have left on the disk.
//
// A record: u32 op, i32 fd, i64 offset, then three length-prefixed byte strings (u32 length):
// the path, a second path (rename, link) and the data (write, pwrite).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "FileOps.h"

// Stands in for the C library's file calls: a wrapper finds the real function with next, runs it
// inside LOCKED and writes a record if the call succeeded and concerns the root. Calls by path are
// judged by below, calls by descriptor through the marks that opened leaves in gTracked, so a
// descriptor has to come from one of the open wrappers to be followed. The log is written with raw
// system calls, which keeps it out of its own record. Without both environment variables gLog
// stays -1 and calls are only passed on.
enum { kMaxFds = 4096 };

// Recursive, so that a real call which ends up in another of these wrappers on the same thread
// does not deadlock.
static pthread_mutex_t gLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
static int gLog = -1;
static char gRoot[4096];
static size_t gRootLength;
static unsigned char gTracked[kMaxFds];  // descriptors opened on a path below the root

// RTLD_NEXT skips this library and finds the definition that would have run without the preload; a
// plain call by name would come straight back into the wrapper.
static void* next(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static void start(void) {
    static int started;
    if (started) return;
    // Marked before the variables are read, so a start that finds none of them is not tried again
    // on the next call.
    started = 1;
    const char* root = getenv("RR_RECORD_ROOT");
    const char* log = getenv("RR_RECORD_LOG");
    if (!root || !log || strlen(root) >= sizeof gRoot) return;
    strcpy(gRoot, root);
    gRootLength = strlen(gRoot);
    // A direct system call, because open would lead back into openWith. O_CLOEXEC keeps the log
    // from being inherited by programs the game executes.
    gLog = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

static int below(const char* path) {
    // The prefix must end at a whole name: with the root /a/home, both /a/home and /a/home/x
    // match, but /a/home2 does not.
    return gLog >= 0 && path && strncmp(path, gRoot, gRootLength) == 0 &&
           (path[gRootLength] == '/' || path[gRootLength] == 0);
}

static int tracked(int fd) {
    return gLog >= 0 && fd >= 0 && fd < kMaxFds && gTracked[fd];
}

static void put(const void* bytes, size_t n) {
    const char* at = bytes;
    while (n > 0) {
        // A short write goes on with the remaining bytes; an error or zero gives up the rest
        // instead of looping forever.
        const long done = syscall(SYS_write, gLog, at, n);
        if (done <= 0) return;
        at += done;
        n -= (size_t)done;
    }
}

static void putBytes(const void* bytes, size_t n) {
    const uint32_t length = (uint32_t)n;
    put(&length, sizeof length);
    if (n) put(bytes, n);
}

// The order and width of the fields must match what readRecord reads, in the machine's own byte
// order. An absent path or absent data becomes a length of 0.
static void record(uint32_t op, int fd, int64_t offset, const char* path, const char* path2,
                   const void* data, size_t n) {
    const int32_t fd32 = fd;
    put(&op, sizeof op);
    put(&fd32, sizeof fd32);
    put(&offset, sizeof offset);
    putBytes(path, path ? strlen(path) : 0);
    putBytes(path2, path2 ? strlen(path2) : 0);
    putBytes(data, data ? n : 0);
}

static int opened(const char* path, int flags, int fd) {
    // Set for paths outside the root too, because the system reuses numbers: descriptor 7 may have
    // been a save file before and be something else now.
    if (fd >= 0 && fd < kMaxFds) gTracked[fd] = below(path);
    if (fd >= 0 && below(path)) record(kOpOpen, fd, flags, path, NULL, NULL, 0);
    return fd;
}

// Runs `call` and records it under the lock, so that the record's order is the calls' order.
#define LOCKED(call)              \
    pthread_mutex_lock(&gLock);   \
    start();                      \
    call;                         \
    const int error = errno;      \
    pthread_mutex_unlock(&gLock); \
    errno = error

static int openWith(const char* name, const char* path, int flags, mode_t mode) {
    int (*real)(const char*, int, ...) = next(name);
    LOCKED(const int fd = opened(path, flags, real(path, flags, mode)));
    return fd;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("open64", path, flags, mode);
}

// glibc's entry point for a fortified open without a mode; without this wrapper such calls would
// miss the record.
int __open_2(const char* path, int flags) {
    return openWith("open", path, flags, 0);
}

int __open64_2(const char* path, int flags) {
    return openWith("open64", path, flags, 0);
}

int close(int fd) {
    int (*real)(int) = next("close");
    // Once closed, the number can be handed to an open in another thread. The lock holds that open
    // back until the mark is cleared, so its new mark is not wiped.
    LOCKED(const int result = real(fd); if (result == 0 && tracked(fd)) {
        record(kOpClose, fd, 0, NULL, NULL, NULL, 0);
        gTracked[fd] = 0;
    });
    return result;
}

ssize_t write(int fd, const void* bytes, size_t n) {
    ssize_t (*real)(int, const void*, size_t) = next("write");
    // The position is read first because the write moves it. Only accepted bytes are recorded: 100
    // bytes asked for at offset 40 with 60 written give offset 40 and 60 bytes.
    LOCKED(const off_t at = tracked(fd) ? lseek(fd, 0, SEEK_CUR) : 0;
           const ssize_t done = real(fd, bytes, n);
           if (done > 0 && tracked(fd)) record(kOpWrite, fd, at, NULL, NULL, bytes, (size_t)done));
    return done;
}

static ssize_t pwriteWith(const char* name, int fd, const void* bytes, size_t n, off_t at) {
    ssize_t (*real)(int, const void*, size_t, off_t) = next(name);
    LOCKED(const ssize_t done = real(fd, bytes, n, at);
           if (done > 0 && tracked(fd)) record(kOpWrite, fd, at, NULL, NULL, bytes, (size_t)done));
    return done;
}

ssize_t pwrite(int fd, const void* bytes, size_t n, off_t at) {
    return pwriteWith("pwrite", fd, bytes, n, at);
}

ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t at) {
    return pwriteWith("pwrite64", fd, bytes, n, at);
}

// A failed sync leaves no record, since the replay takes a sync record to mean that everything
// before it on this file or folder is on the disk.
static int syncWith(const char* name, int fd) {
    int (*real)(int) = next(name);
    LOCKED(const int result = real(fd);
           if (result == 0 && tracked(fd)) record(kOpSync, fd, 0, NULL, NULL, NULL, 0));
    return result;
}

int fsync(int fd) {
    return syncWith("fsync", fd);
}

int fdatasync(int fd) {
    return syncWith("fdatasync", fd);
}

int ftruncate(int fd, off_t length) {
    int (*real)(int, off_t) = next("ftruncate");
    LOCKED(const int result = real(fd, length);
           if (result == 0 && tracked(fd)) record(kOpTruncate, fd, length, NULL, NULL, NULL, 0));
    return result;
}

static int twoPaths(const char* name, uint32_t op, const char* from, const char* to) {
    int (*real)(const char*, const char*) = next(name);
    LOCKED(const int result = real(from, to);
           if (result == 0 && (below(from) || below(to))) record(op, -1, 0, from, to, NULL, 0));
    return result;
}

int rename(const char* from, const char* to) {
    return twoPaths("rename", kOpRename, from, to);
}

int link(const char* from, const char* to) {
    return twoPaths("link", kOpLink, from, to);
}

static int onePath(const char* name, uint32_t op, const char* path) {
    int (*real)(const char*) = next(name);
    LOCKED(const int result = real(path);
           if (result == 0 && below(path)) record(op, -1, 0, path, NULL, NULL, 0));
    return result;
}

int unlink(const char* path) {
    return onePath("unlink", kOpUnlink, path);
}

// Shares the unlink record: the replay only takes the name out of its parent folder, whether it
// led to a file or a folder.
int rmdir(const char* path) {
    return onePath("rmdir", kOpUnlink, path);
}

int remove(const char* path) {
    return onePath("remove", kOpUnlink, path);
}

int mkdir(const char* path, mode_t mode) {
    int (*real)(const char*, mode_t) = next("mkdir");
    LOCKED(const int result = real(path, mode);
           if (result == 0 && below(path)) record(kOpMkdir, -1, 0, path, NULL, NULL, 0));
    return result;
}

/* Preloaded into the game to make storage slow, as a phone's flash can be: every fsync and
 * fdatasync takes 20 ms (RABBITRUN_SLOW_FSYNC_MS) longer than the disk needs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

static void slowDown(void) {
    const char* env = getenv("RABBITRUN_SLOW_FSYNC_MS");
    const long ms = env ? atol(env) : 20;
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    slowDown();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    slowDown();
    return real(fd);
}

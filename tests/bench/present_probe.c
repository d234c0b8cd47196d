// Preloaded into a windowed program, watches its presents and its picture decodes from outside:
// when the first frame reached the screen (CLOCK_MONOTONIC, comparable with the launcher's clock),
// the longest gap between two presents, and how many PNG decodes ran on the main thread before
// and after the first present. Written as JSON at exit to the file PRESENT_PROBE_OUT names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long long firstPresent = 0, lastPresent = 0, worstGap = 0;
static long presents = 0, decodesBefore = 0, decodesAfter = 0, decodesElsewhere = 0;

static long long now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*) = NULL;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    const long long t = now();
    if (presents++ == 0) firstPresent = t;
    else if (t - lastPresent > worstGap) worstGap = t - lastPresent;
    lastPresent = t;
}

void png_read_image(void* png, void* rows) {
    static void (*real)(void*, void*) = NULL;
    if (!real) real = (void (*)(void*, void*))dlsym(RTLD_NEXT, "png_read_image");
    if (syscall(SYS_gettid) != getpid()) ++decodesElsewhere;
    else if (presents == 0) ++decodesBefore;
    else ++decodesAfter;
    real(png, rows);
}

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("PRESENT_PROBE_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out,
            "{\"first_present_ns\": %lld, \"presents\": %ld, \"worst_gap_ms\": %.3f, "
            "\"main_decodes_before_first_present\": %ld, \"main_decodes_in_frames\": %ld, "
            "\"worker_decodes\": %ld}\n",
            firstPresent, presents, (double)worstGap / 1e6, decodesBefore, decodesAfter,
            decodesElsewhere);
    fclose(out);
}

/*
 * Replaces the C allocation functions with wrappers that hand each request to glibc and add one to
 * a process-wide counter. allocationCount reads the running total, so a caller measures a stretch
 * of code by subtracting two readings. Freeing stays with glibc and does not lower the count.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own allocator, under the names it exports for exactly this kind of wrapper.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

// Constant-initialised, so it is ready for allocations made by static constructors before main.
std::atomic<long> allocations{0};

void* counted(void* p) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}

}  // namespace

namespace bench {

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) {
    return counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return counted(__libc_calloc(count, size));
}

void* realloc(void* p, std::size_t size) {
    return counted(__libc_realloc(p, size));
}

void* memalign(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

// Reports failure through its return value and counts only a request that succeeded; the wrappers
// above count failed ones too.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = counted(p);
    return 0;
}

}  // extern "C"

#pragma once

// Heap allocations made by the whole process so far: every malloc, calloc, realloc and aligned
// allocation (operator new and the standard containers end up in malloc too). Counted by
// AllocationCounter.cpp, which replaces the C allocator's entry points in the executable that
// links it; not available in sanitizer builds, which replace them themselves.
namespace bench {

long allocationCount();

}  // namespace bench

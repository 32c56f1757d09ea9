#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t count = 0;

} // namespace

// Weak, so that a sanitiser's own take their place.

[[gnu::weak]] void* operator new(size_t size)
{
    ++count;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::weak]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

int64_t Orvel::AllocationCount()
{
    return count;
}

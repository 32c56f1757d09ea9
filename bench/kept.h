#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Orvel {

/// How to let go of what the benchmark now running has kept, in the order in which it was built.
inline std::vector<std::function<void()>>& KeptReleases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

/// What `make()` built, as a `std::unique_ptr`, kept from the first call of the benchmark that asks for it to that
/// benchmark's end. The library calls a benchmark several times while it finds how many iterations to time: a sample
/// town or a long list is built once for them all, and let go of before the next benchmark, which would otherwise be
/// timed among what this one left in the heap.
template <class Make>
auto& KeptForTheBenchmark(Make make)
{
    static decltype(make()) kept;
    if (!kept) {
        kept = make();
        KeptReleases().push_back([] { kept.reset(); });
    }
    return *kept;
}

/// Lets go of all that the benchmark that has ended kept, the latest first, shuts the engine down with whatever it
/// still held, deletes the GL objects let go of, and hands the heap's free pages back. The next benchmark finds what
/// outlives the engine: the last master data loaded and what the GL driver keeps for itself.
void LetGoOfKept();

} // namespace Orvel

#include "bench/kept.h"

#include "engine/render/gpu.h"
#include "engine/scene/engine.h"

#include <malloc.h>

void Orvel::LetGoOfKept()
{
    std::vector<std::function<void()>>& releases = KeptReleases();
    while (!releases.empty()) {
        const std::function<void()> release = std::move(releases.back());
        releases.pop_back();
        release();
    }
    Engine::Shutdown();
    // The GL objects that the engine let go of are otherwise deleted by the next frame drawn, and until then the
    // driver keeps their pixels and buffers in the heap of benchmarks that draw nothing.
    GpuObject::DeleteReleased();
    malloc_trim(0);
}

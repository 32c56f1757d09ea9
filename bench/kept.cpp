#include "bench/kept.h"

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
    malloc_trim(0);
}

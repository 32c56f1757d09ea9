#include "engine/services/memory.h"

#include "engine/scene/engine.h"
#include "engine/services/workers.h"

#include <malloc.h>

namespace Orvel::Memory {
namespace {

/// The size from which a block has pages of its own.
constexpr int OwnPagesFrom = 1 << 20;
/// How much free space a heap keeps at its end before it shrinks. Less would have the battle's frames give pages back
/// and fault them in again; the trim after a scene switch returns the rest.
constexpr int KeptAtTheEnd = 8 << 20;

const bool thresholdsSet = [] {
    mallopt(M_MMAP_THRESHOLD, OwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, KeptAtTheEnd);
    return true;
}();

/// Enough for the next screen to have been drawn, and so to have let go of its decoded pictures.
constexpr int FramesBeforeTrim = 10;

int framesToTrim = 0;

const FrameHook trimWhenDrawn(FramePhase::EndOfFrame, [] {
    if (framesToTrim > 0 && --framesToTrim == 0)
        RunOnWorker([] { malloc_trim(0); });
});

const ShutdownHook forgetTrim([] { framesToTrim = 0; });

} // namespace

void ReturnFreePagesSoon()
{
    framesToTrim = FramesBeforeTrim;
}

} // namespace Orvel::Memory

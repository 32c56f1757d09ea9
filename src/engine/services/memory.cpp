#include "engine/services/memory.h"

#include "engine/scene/engine.h"
#include "engine/services/workers.h"

#include <malloc.h>
#include <mutex>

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
    // With a heap for each thread, each kept up to that much free at its end, and pieces of its own between what it
    // still held: the workers', the transfers' and the renderer's threads made some thirty heaps, which held as much
    // free as the game used. Two were still one too many: a trim shortens only the main thread's heap, so the free
    // space at the end of the other, which the workers and the transfers took, stayed the process's for good. After
    // the first battles and stages of random play it held some 6 MB of free pages above the blocks still in use, which
    // no trim gave back. One heap is shortened by each trim, and the bench's battle and download frames stay within
    // their targets, as the threads seldom allocate at once and small blocks come from each thread's own cache.
    mallopt(M_ARENA_MAX, Heaps);
    // Small blocks that are freed wait in fast lists, unmerged, until the next request of a kilobyte or more merges
    // them all at once: reading an answer of five megabytes into records spent a seventh of its time merging the
    // records of the last, at the first list of the next. The per-thread cache still takes the small blocks that come
    // back.
    mallopt(M_MXFAST, 0);
    return true;
}();

/// Enough for the next screen to have been drawn, and so to have let go of its decoded pictures.
constexpr int FramesBeforeTrim = 10;

int framesToTrim = 0;
/// Whether the trim waits to see how much is free.
bool onlyIfMany = false;

/// One trim at a time, on whichever worker: two would walk the same heaps for nothing, and the C library sets its heaps
/// up at the first call that needs them without guarding against a second thread's call meanwhile. Under the address
/// sanitiser, whose allocator leaves those heaps unused until a trim, a count beside the first trim read a heap that
/// was not set up yet.
std::mutex trimming;

const FrameHook trimWhenDrawn(FramePhase::EndOfFrame, [] {
    if (framesToTrim <= 0 || --framesToTrim > 0)
        return;
    // Counting what is free walks the heaps too, so it is done beside the trim, off the main thread.
    RunOnWorker([ifMany = onlyIfMany] {
        const std::scoped_lock oneAtATime(trimming);
        if (!ifMany || mallinfo2().fordblks > FreeWorthReturning)
            malloc_trim(0);
    });
});

int framesToTrimHere = 0;

/// On the main thread, so that it is no work in flight: the tests' driver counts a worker's work as the game being
/// busy and steps frames until it ends, so that a trim there changed which inputs random play made, and how far a
/// flow's clock had run.
const FrameHook trimHereWhenDone(FramePhase::EndOfFrame, [] {
    if (framesToTrimHere <= 0 || --framesToTrimHere > 0)
        return;
    const std::scoped_lock oneAtATime(trimming);
    malloc_trim(0);
});

const ShutdownHook forgetTrim([] {
    framesToTrim = 0;
    framesToTrimHere = 0;
});

} // namespace

void ReturnFreePagesSoon()
{
    framesToTrim = FramesBeforeTrim;
    onlyIfMany = false;
}

void ReturnFreePagesOnMainThreadSoon()
{
    framesToTrimHere = FramesBeforeTrim;
}

void ReturnFreePagesOnMainThreadNow()
{
    framesToTrimHere = 0;
    const std::scoped_lock oneAtATime(trimming);
    malloc_trim(0);
}

void ReturnFreePagesIfMany()
{
    if (framesToTrim > 0)
        return;
    framesToTrim = FramesBeforeTrim;
    onlyIfMany = true;
}

} // namespace Orvel::Memory

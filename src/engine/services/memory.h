#pragma once

#include <cstddef>

/// The process's memory as scenes and screens come and go. From its start, the allocator gives a block of 1 MiB or
/// more (a picture, a download, a model's buffers) pages of its own, which go back to the system when it is freed.
/// Otherwise the first such free makes the allocator keep larger blocks in its heaps, where they are left in pieces
/// between smaller ones, and the process grows each time a scene loads its pictures again. All threads share one heap,
/// since each heap keeps free pages of its own.
namespace Orvel::Memory {

/// How many heaps the allocator keeps at most: one, whose free pages each trim gives back.
inline constexpr int Heaps = 1;
/// What the heaps may hold free, once a screen has closed, before it is worth handing back.
inline constexpr size_t FreeWorthReturning = size_t{16} << 20;

/// Hands back to the system, in the background and a few frames from now, the pages that the heap holds free, above
/// all those that pictures were decoded in, whose GPU copies replace them by the first frames of a screen.
/// The pages that are used again must then be faulted in again: call it when a scene has been switched, never for
/// each frame.
void ReturnFreePagesSoon();
/// The same once screens have closed, if the heaps then hold more than `FreeWorthReturning` free: what a closed
/// screen's models and pictures leave behind, which the next screens would reuse only in part.
void ReturnFreePagesIfMany();
/// The same on the main thread at the end of a frame a few frames from now, for what a driver that works in the
/// process frees as GPU copies go: a software renderer's programs leave their heap in pieces between what stays, which
/// would stay the process's. A call within those frames moves the trim on, so that a run of copies let go of costs one
/// trim, some 1 ms (20 ms at most with a heap of 200 MB).
void ReturnFreePagesOnMainThreadSoon();
/// The same at once, on the main thread, in place of a trim that was to come: for what a still without a window sent
/// to such a driver, which goes at the end of its frame, so that no later moment holds its pages.
void ReturnFreePagesOnMainThreadNow();

} // namespace Orvel::Memory

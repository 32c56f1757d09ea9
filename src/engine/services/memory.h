#pragma once

/// The process's memory as scenes come and go. From its start, the allocator gives a block of 1 MiB or more (a
/// picture, a download, a model's buffers) pages of its own, which go back to the system when it is freed. Otherwise
/// the first such free makes the allocator keep larger blocks in its heaps, where they are left in pieces between
/// smaller ones, and the process grows each time a scene loads its pictures again.
namespace Orvel::Memory {

/// Hands back to the system, in the background and a few frames from now, the pages that the heaps hold free, above
/// all the workers' heaps that pictures were decoded in, whose GPU copies replace them by the first frames of a
/// screen. The pages that are used again must then be faulted in again: call it when a scene has been switched, never
/// for each frame or each screen.
void ReturnFreePagesSoon();

} // namespace Orvel::Memory

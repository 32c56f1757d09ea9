#pragma once

#include <cstddef>
#include <vector>

/// A small pool of the downloads' buffers, which any thread may use.
namespace Orvel::BufferRecycler {

using Buffer = std::vector<char>;

inline constexpr size_t LimitCount = 128;

/// The oldest of exactly that length, with its old contents, or else a new one.
Buffer Alloc(size_t length);
/// Beyond the limit, the oldest is dropped. An empty buffer is ignored.
void Free(Buffer buffer);
void Clear();

} // namespace Orvel::BufferRecycler

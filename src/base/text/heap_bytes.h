#pragma once

#include <algorithm>
#include <string>

namespace Orvel {

/// What the C library's heap takes for a block of `bytes`, for the measures of memory: a word of its own before the
/// block, rounded up to two words, and never less than four words. A count of many small blocks that took only what
/// was asked for would read half of what they hold.
constexpr size_t HeapBlockBytes(size_t bytes)
{
    constexpr size_t Word = sizeof(void*);
    return bytes == 0 ? 0 : std::max(4 * Word, (bytes + Word + 2 * Word - 1) / (2 * Word) * (2 * Word));
}

/// What a string holds on the heap besides itself: nothing while it is short enough to be kept inside.
inline size_t HeapBytes(const std::string& text)
{
    return text.capacity() > std::string().capacity() ? HeapBlockBytes(text.capacity() + 1) : 0;
}

} // namespace Orvel

#pragma once

#include <string>

namespace Orvel {

/// What a string holds on the heap besides itself, for the measures of memory: nothing while it is short enough to be
/// kept inside.
inline size_t HeapBytes(const std::string& text)
{
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

} // namespace Orvel

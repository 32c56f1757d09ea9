#include "content/download/buffer_recycler.h"

#include <mutex>

namespace Orvel::BufferRecycler {
namespace {

// The workers give their buffers back as they end, which may be while the process exits.
[[clang::no_destroy]] std::mutex sync;
[[clang::no_destroy]] std::vector<Buffer> buckets;

} // namespace

Buffer Alloc(size_t length)
{
    const std::scoped_lock lock(sync);
    const auto found =
        std::find_if(buckets.begin(), buckets.end(), [&](const Buffer& buffer) { return buffer.size() == length; });
    if (found == buckets.end())
        return Buffer(length);
    Buffer buffer = std::move(*found);
    buckets.erase(found);
    return buffer;
}

void Free(Buffer buffer)
{
    if (buffer.empty())
        return;
    const std::scoped_lock lock(sync);
    buckets.push_back(std::move(buffer));
    if (buckets.size() > LimitCount)
        buckets.erase(buckets.begin());
}

void Clear()
{
    const std::scoped_lock lock(sync);
    buckets.clear();
}

} // namespace Orvel::BufferRecycler

/*
 * Shares one fixed buffer out as counted views. The pool's `Allocate` takes a stretch from the
 * heap and an idle block to describe it, copies and `Derive` add views, and the last destructor
 * returns both through `Free`. The pool's mutex guards the heap and the idle list, while the count
 * is atomic and needs no lock.
 */
#include "realtime/ranged_bytes.h"

#include <algorithm>

namespace Orvel::Zemps {

MemoryHeap::MemoryHeap(size_t size, size_t capacity)
{
    free.reserve(capacity);
    free.push_back({0, size});
}

size_t MemoryHeap::Alloc(size_t length)
{
    auto best = free.end();
    for (auto stretch = free.begin(); stretch != free.end(); ++stretch) {
        // Of equal fits the first wins. For 50 out of free lengths 100, 40 and 60, the 60 is
        // chosen.
        if (stretch->length >= length && (best == free.end() || stretch->length < best->length))
            best = stretch;
    }
    if (best == free.end())
        throw std::length_error("cannot allocate.");

    const size_t offset = std::exchange(best->offset, best->offset + length);
    best->length -= length;
    if (best->length == 0)
        free.erase(best);
    return offset;
}

void MemoryHeap::Free(size_t offset, size_t length)
{
    // With {0, 10} and {30, 10} free, returning 20 bytes at 10 first takes in the stretch after,
    // then joins the one before, and leaves {0, 40}.
    auto next =
        std::partition_point(free.begin(), free.end(), [&](const Stretch& other) { return other.offset < offset; });
    if (next != free.end() && next->offset == offset + length) {
        length += next->length;
        next = free.erase(next);
    }
    if (next != free.begin() && next[-1].offset + next[-1].length == offset)
        next[-1].length += length;
    else
        free.insert(next, {offset, length});
}

RangedBytes::RangedBytes(Block* block, std::span<char> bytes) : block(block), bytes(bytes)
{
    if (block)
        ++block->views;
}

RangedBytes::~RangedBytes()
{
    // The decrement is atomic, so just one view sees zero and returns the block.
    if (block && --block->views == 0)
        block->pool->Free(*block);
}

void RangedBytes::Swap(RangedBytes& other) noexcept
{
    std::swap(block, other.block);
    std::swap(bytes, other.bytes);
}

RangedBytes RangedBytes::Derive(size_t offset, size_t length) const
{
    // Comparing with what is left after the offset avoids a sum that could wrap round.
    if (offset > size() || length > size() - offset)
        throw std::out_of_range(fmt::format("length overrun:bufsize={},tail offset={}", size(), offset + length));
    return length == 0 ? RangedBytes() : RangedBytes(block, bytes.subspan(offset, length));
}

RangedBytesPool::RangedBytesPool(const Config& config)
    : buffer(config.bufferSize), heap(buffer.size(), config.freeBlockCapacity), blocks(config.blockCapacity)
{
    for (RangedBytes::Block& block : blocks)
        idleBlocks.push_back(&block);
}

RangedBytes RangedBytesPool::Allocate(size_t size)
{
    if (size == 0)
        return {};

    const std::lock_guard lock(mutex);
    const size_t offset = heap.Alloc(size);
    // A deque keeps its elements in place when it grows at the end, so the pointers that views
    // hold stay valid.
    if (idleBlocks.empty())
        idleBlocks.push_back(&blocks.emplace_back());
    RangedBytes::Block* block = idleBlocks.back();
    idleBlocks.pop_back();
    block->pool = this;
    block->offset = offset;
    block->length = size;
    return {block, std::span(buffer).subspan(offset, size)};
}

RangedBytes RangedBytesPool::Allocate(std::string_view content)
{
    RangedBytes copy = Allocate(content.size());
    std::copy(content.begin(), content.end(), copy.data());
    return copy;
}

void RangedBytesPool::Free(RangedBytes::Block& block)
{
    const std::lock_guard lock(mutex);
    heap.Free(block.offset, block.length);
    idleBlocks.push_back(&block);
}

} // namespace Orvel::Zemps

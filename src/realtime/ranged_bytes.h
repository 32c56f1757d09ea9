#pragma once

#include "realtime/config.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace Orvel::Zemps {

/// Which stretches of a buffer are free. It hands out the smallest that fits, and merges neighbours as they come back.
class MemoryHeap {
public:
    MemoryHeap(size_t size, size_t capacity);

    /// Answers the offset. Throws `std::length_error`.
    size_t Alloc(size_t length);
    void Free(size_t offset, size_t length);

private:
    struct Stretch {
        size_t offset;
        size_t length;
    };

    /// By offset. No two touch.
    std::vector<Stretch> free;
};

class RangedBytesPool;

/// A view of part of a block of the shared buffer. The block goes back when its last view does, on whatever thread.
class RangedBytes {
public:
    RangedBytes() = default;
    RangedBytes(const RangedBytes& other) : RangedBytes(other.block, other.bytes) {}
    RangedBytes(RangedBytes&& other) noexcept { Swap(other); }
    RangedBytes& operator=(RangedBytes other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~RangedBytes();

    char* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }
    std::string_view View() const { return {data(), size()}; }

    /// Throws `std::out_of_range` unless it lies within this one.
    RangedBytes Derive(size_t offset, size_t length) const;

private:
    friend class RangedBytesPool;

    struct Block {
        RangedBytesPool* pool = nullptr;
        size_t offset = 0;
        size_t length = 0;
        std::atomic<int> views = 0;
    };

    RangedBytes(Block* block, std::span<char> bytes);
    void Swap(RangedBytes& other) noexcept;

    Block* block = nullptr;
    std::span<char> bytes;
};

/// The one buffer that holds all of a client's messages. It never grows, and must outlive its ranges.
class RangedBytesPool {
public:
    explicit RangedBytesPool(const Config& config);

    /// Throws `std::length_error` when no stretch is long enough.
    RangedBytes Allocate(size_t size);
    RangedBytes Allocate(std::string_view content);

private:
    friend class RangedBytes;

    void Free(RangedBytes::Block& block);

    std::mutex mutex;
    std::vector<char> buffer;
    MemoryHeap heap;
    std::deque<RangedBytes::Block> blocks;
    std::vector<RangedBytes::Block*> idleBlocks;
};

} // namespace Orvel::Zemps

#pragma once

#include "base/log.h"
#include "base/ref.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <vector>

// Containers that per-frame code reuses instead of allocating. Main thread only.

namespace Orvel {

/// Hands out the item most recently released, or a new one.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action onGet = {}, Action onRelease = {})
        : onGet(std::move(onGet)), onRelease(std::move(onRelease))
    {
    }

    int CountAll() const { return countAll; }
    int CountInactive() const { return static_cast<int>(inactive.size()); }
    int CountActive() const { return countAll - CountInactive(); }

    Ref<T> Get()
    {
        if (inactive.empty()) {
            inactive.push_back(New<T>());
            ++countAll;
        }
        Ref<T> item = std::move(inactive.back());
        inactive.pop_back();
        if (onGet)
            onGet(*item);
        return item;
    }

    /// Releasing an item twice in a row is logged, and does not let two callers have it.
    void Release(Ref<T> item)
    {
        if (!inactive.empty() && inactive.back() == item) {
            LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (onRelease)
            onRelease(*item);
        inactive.push_back(std::move(item));
    }

private:
    Action onGet;
    Action onRelease;
    std::vector<Ref<T>> inactive;
    int countAll = 0;
};

/// Empty lists that keep their capacity, with no bound on their number.
template <class T>
class ListPool {
public:
    static Ref<std::vector<T>> Get() { return pool.Get(); }
    static void Release(Ref<std::vector<T>> list) { pool.Release(std::move(list)); }

private:
    static inline ObjectPool<std::vector<T>> pool{nullptr, [](std::vector<T>& list) { list.clear(); }};
};

/// A bounded stock of buffers, oldest first, from which the best fit is taken.
template <class Buffer, size_t MaxCount>
class BufferStock {
public:
    size_t Count() const { return buffers.size(); }

    void Add(Buffer buffer)
    {
        buffers.push_back(std::move(buffer));
        if (buffers.size() > MaxCount)
            buffers.erase(buffers.begin());
    }

    Buffer Take(size_t index)
    {
        Buffer buffer = std::move(buffers.at(index));
        buffers.erase(buffers.begin() + index);
        return buffer;
    }

    /// The smallest whose measure lies in the range; the oldest of equals.
    template <class Measure>
    std::optional<Buffer> TakeBestFit(size_t min, size_t max, Measure measure)
    {
        std::optional<size_t> best;
        for (size_t i = 0; i < buffers.size(); ++i) {
            const size_t size = measure(buffers[i]);
            if (size >= min && size <= max && (!best || size < measure(buffers[*best])))
                best = i;
        }
        return best ? std::optional(Take(*best)) : std::nullopt;
    }

    /// By length, for a request that rounds up to `roundedLength`. One of over four times that would be wasted on it.
    std::optional<Buffer> TakeOfLength(size_t length, size_t roundedLength)
    {
        return TakeBestFit(length, 4 * roundedLength, [](const Buffer& buffer) { return buffer.size(); });
    }

private:
    std::vector<Buffer> buffers;
};

namespace CollectionEx {

/// Empty lists, rented by capacity. They are moved out and moved back.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;
    static constexpr size_t MaxCount = 16;

    static size_t Count() { return stock.Count(); }
    static List Pop(size_t index) { return stock.Take(index); }

    /// The best fit, or else the oldest, grown to fit. Nothing when the pool is empty.
    static std::optional<List> RentOrNull(size_t capacity = 0)
    {
        if (Count() == 0)
            return std::nullopt;
        const auto capacityOf = [](const List& list) { return list.capacity(); };
        auto fit = capacity > 0 ? stock.TakeBestFit(capacity, SIZE_MAX, capacityOf) : std::nullopt;
        return fit ? std::move(*fit) : Rent(capacity);
    }

    /// The oldest, or a new one.
    static List Rent(size_t capacity = 0) { return RentIfNeeded(Count() > 0 ? Pop(0) : List(), capacity); }

    template <class Items>
    static List RentCopy(const Items& source)
    {
        List list = RentOrNull(std::size(source)).value_or(List());
        list.assign(std::begin(source), std::end(source));
        return list;
    }

    /// The given list emptied, or a rented one.
    static List RentIfNeeded(std::optional<List> list, size_t capacity = 0)
    {
        if (!list)
            return Rent(capacity);
        list->clear();
        list->reserve(capacity);
        return std::move(*list);
    }

    static void Return(List&& list)
    {
        list.clear();
        stock.Add(std::move(list));
    }

private:
    static inline BufferStock<List, MaxCount> stock;
};

/// Arrays of default elements, rented by length. One is usually longer than was asked for.
template <class T>
class ArrayPool {
public:
    using Array = std::vector<T>;
    static constexpr size_t MaxCount = 16;

    static size_t Pow2(size_t size) { return std::bit_ceil(std::max<size_t>(size, 16)); }
    static std::optional<Array> RentOrNull(size_t length) { return stock.TakeOfLength(length, Pow2(length)); }

    static Array Rent(size_t length)
    {
        auto array = RentOrNull(length);
        return array ? std::move(*array) : Array(Pow2(length));
    }

    static void Return(Array&& array)
    {
        std::fill(array.begin(), array.end(), T());
        stock.Add(std::move(array));
    }

private:
    static inline BufferStock<Array, MaxCount> stock;
};

/// One scratch list for each element type, valid until its next use.
template <class T>
struct SharedList {
    static inline std::vector<T> List;
};

/// Gives its list back to the pool when it goes, or sooner.
template <class T>
class DisposableList {
public:
    explicit DisposableList(std::vector<T> list) : List(std::move(list)) {}
    DisposableList(DisposableList&&) = default;
    ~DisposableList() { Dispose(); }

    /// Leaves `List` with no storage, so a second call does nothing.
    void Dispose()
    {
        if (List.capacity() > 0)
            ListPool<T>::Return(std::exchange(List, {}));
    }

    std::vector<T> List;
};

} // namespace CollectionEx

} // namespace Orvel

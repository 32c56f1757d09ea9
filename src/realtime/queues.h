#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace Orvel::Zemps {

/// First in, first out. It grows when it must and never shrinks, so steady use allocates nothing.
template <class T>
class RingBuffer {
public:
    explicit RingBuffer(size_t capacity) : values(std::max<size_t>(capacity, 1)) {}

    size_t Count() const { return count; }
    /// Counting from the oldest.
    const T& Peek(size_t offset = 0) const { return values[(head + offset) % values.size()]; }

    void Push(T value)
    {
        if (count == values.size()) {
            std::rotate(values.begin(), values.begin() + std::exchange(head, 0), values.end());
            values.resize(count * 2);
        }
        values[(head + count++) % values.size()] = std::move(value);
    }

    /// Takes the oldest, of which there must be one.
    T Shift()
    {
        --count;
        return std::exchange(values[std::exchange(head, (head + 1) % values.size())], T());
    }

private:
    std::vector<T> values;
    size_t head = 0;
    size_t count = 0;
};

/// Carries values from any thread to one other.
template <class T>
class ConcurrentQueue {
public:
    /// Without waking the consumer, when the producer may yet take the value back itself and call `Wake` otherwise.
    void Enqueue(T value, bool wakes = true)
    {
        {
            const std::lock_guard lock(mutex);
            queue.Push(std::move(value));
            count.store(queue.Count(), std::memory_order_release);
        }
        if (wakes)
            changed.notify_one();
    }

    /// Also tells a consumer that waits of a change outside the queue that was made before the call.
    void Wake()
    {
        // Passing through the lock puts that change before the consumer's next look at its condition.
        {
            const std::lock_guard lock(mutex);
        }
        changed.notify_one();
    }

    bool IsEmpty() const { return count.load(std::memory_order_acquire) == 0; }
    size_t Count() const { return count.load(std::memory_order_acquire); }

    /// Looking at an empty queue takes no lock, so that one polled every frame keeps out of the producers' way.
    std::optional<T> TryDequeue()
    {
        if (count.load(std::memory_order_acquire) == 0)
            return std::nullopt;
        const std::lock_guard lock(mutex);
        return Take();
    }

    /// Waits for a value, which it leaves there, or for the condition. False once the queue has been disposed and
    /// emptied, and the condition is not met.
    template <class Condition>
    bool WaitFor(Condition condition)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return isDisposed || queue.Count() > 0 || condition(); });
        return queue.Count() > 0 || condition();
    }

    void Dispose()
    {
        {
            const std::lock_guard lock(mutex);
            isDisposed = true;
        }
        changed.notify_all();
    }

private:
    static constexpr size_t InitialCapacity = 64;

    std::optional<T> Take()
    {
        if (queue.Count() == 0)
            return std::nullopt;
        std::optional<T> value = queue.Shift();
        count.store(queue.Count(), std::memory_order_release);
        return value;
    }

    std::mutex mutex;
    std::condition_variable changed;
    RingBuffer<T> queue{InitialCapacity};
    std::atomic<size_t> count = 0;
    bool isDisposed = false;
};

} // namespace Orvel::Zemps

#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace Orvel {

/// A thread that starts when there is something to do, and ends after six idle rounds.
class WorkerThread {
public:
    virtual ~WorkerThread() = default;

    /// Waits for the item in hand, and drops the rest. The worker starts again with the next one. A subclass calls this
    /// in its own destructor.
    void Stop();

protected:
    /// These three run on the thread, without the lock.
    virtual void OnStart() {}
    virtual void OnSleep() {}
    virtual void WorkOnCurrent() = 0;

    /// These run under the lock. `TakeNext` leaves no current item when the queue is empty.
    virtual bool TakeNext() = 0;
    virtual bool HasQueued() const = 0;
    virtual void DropQueued() = 0;

    /// Under the lock, after an item was added.
    void Wake();

    mutable std::mutex sync;

private:
    void Loop();

    std::thread worker;
    std::condition_variable resetEvent;
    bool isSignalled = false;
    bool isAlive = false;
};

/// Works off its items in order, on a thread of its own. What `Work` throws is logged.
template <class T>
class QueueWorker : public WorkerThread {
public:
    void Enqueue(T item)
    {
        const std::scoped_lock lock(sync);
        queue.push_back(std::move(item));
        Wake();
    }

    /// Looks at the item in hand too.
    template <class Predicate>
    bool Any(Predicate predicate) const
    {
        const std::scoped_lock lock(sync);
        return (current && predicate(*current)) || std::any_of(queue.begin(), queue.end(), predicate);
    }

    bool Contains(const T& item) const
    {
        return Any([&](const T& other) { return other == item; });
    }

    /// Nothing in hand and nothing queued.
    bool IsIdle() const
    {
        const std::scoped_lock lock(sync);
        return !current && queue.empty();
    }

    template <class Predicate>
    void RemoveQueued(Predicate predicate)
    {
        const std::scoped_lock lock(sync);
        std::erase_if(queue, predicate);
    }

protected:
    /// It must not change what a predicate of `Any` reads.
    virtual void Work(T& item) = 0;

private:
    void WorkOnCurrent() final { Work(*current); }
    bool HasQueued() const final { return !queue.empty(); }
    void DropQueued() final { queue.clear(); }

    bool TakeNext() final
    {
        current.reset();
        if (queue.empty())
            return false;
        current = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    std::optional<T> current;
    std::deque<T> queue;
};

} // namespace Orvel

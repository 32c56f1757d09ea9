/*
 * Carries work to at most four background threads and its completion back to the main thread.
 * RunOnWorker files an operation under a ticket and queues the work; the worker that ran it posts
 * a call holding that ticket, and the loading phase completes the operation. The mailbox and the
 * pool each lock their own queue, but the pending map and the ticket counter have no lock and
 * belong to the main thread.
 */
#include "engine/services/workers.h"

#include "base/log.h"
#include "engine/scene/engine.h"

#include <condition_variable>

namespace Orvel {
namespace {

using Action = std::function<void()>;

class Mailbox {
public:
    void Post(Action action)
    {
        const std::lock_guard lock(mutex);
        actions.push_back(std::move(action));
    }

    std::vector<Action> TakeAll()
    {
        const std::lock_guard lock(mutex);
        // The actions run after the lock is released, so one that posts again does not deadlock;
        // its post waits for the next call.
        return std::exchange(actions, {});
    }

private:
    std::mutex mutex;
    std::vector<Action> actions;
};

/// Starts threads as they are needed. Work that is queued when it goes is still done.
class Pool {
public:
    void Add(Action job)
    {
        const std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // Running jobs count too: with two threads both busy, a third job makes 3 > 2 and starts a
        // thread.
        if (++unfinished > threads.size() && threads.size() < MaxThreads)
            threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
        changed.notify_all();
    }

    void WaitUntilIdle()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return unfinished == 0; });
    }

private:
    static constexpr size_t MaxThreads = 4;

    void Serve(std::stop_token stop)
    {
        std::unique_lock lock(mutex);
        // Once a stop is requested this still answers true while jobs remain, so the queue is
        // drained before the thread ends.
        while (changed.wait(lock, stop, [this] { return !jobs.empty(); })) {
            Action job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            std::exchange(job, nullptr)();
            lock.lock();
            --unfinished;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable_any changed;
    std::deque<Action> jobs;
    size_t unfinished = 0;
    // Declared last and so destroyed first: the threads are joined while the mutex and the queue
    // still exist.
    std::vector<std::jthread> threads;
};

Mailbox mailbox;
Pool pool;

/// Workers know operations only by number, so that their callbacks are never touched or destroyed off the main thread.
std::map<uint64_t, Ref<AsyncOperation>> pending;
uint64_t lastTicket = 0;

const FrameHook deliver(FramePhase::Loading, [] {
    for (const Action& action : mailbox.TakeAll())
        RunGuarded("A call posted to the main thread", action);
});

const ShutdownHook finish([] {
    // Waiting comes first, so that no worker can post after the mailbox is emptied.
    pool.WaitUntilIdle();
    mailbox.TakeAll();
    pending.clear();
});

} // namespace

void PostToMainThread(std::function<void()> action)
{
    mailbox.Post(std::move(action));
}

Ref<AsyncOperation> RunOnWorker(std::function<void()> work)
{
    const uint64_t ticket = ++lastTicket;
    const auto operation = pending[ticket] = New<AsyncOperation>();
    pool.Add([ticket, work = std::move(work)]() mutable {
        RunGuarded("Background work", std::exchange(work, nullptr));
        PostToMainThread([ticket] {
            if (const auto finished = pending.extract(ticket))
                finished.mapped()->Complete();
        });
    });
    return operation;
}

int Workers::PendingCount()
{
    return static_cast<int>(pending.size());
}

void Workers::WaitUntilIdle()
{
    pool.WaitUntilIdle();
}

} // namespace Orvel

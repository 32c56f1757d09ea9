#include "content/download/queue_worker.h"

#include "base/log.h"

#include <chrono>

namespace Orvel {
namespace {

constexpr int IdleRoundLimit = 6;
constexpr std::chrono::seconds LongestWait{60};

} // namespace

void WorkerThread::Stop()
{
    std::unique_lock lock(sync);
    DropQueued();
    isSignalled = true;
    resetEvent.notify_one();
    lock.unlock();
    if (worker.joinable())
        worker.join();
}

void WorkerThread::Wake()
{
    isSignalled = isAlive;
    if (isAlive)
        return resetEvent.notify_one();

    // A thread that has decided to end needs the lock no more.
    if (worker.joinable())
        worker.join();
    worker = std::thread([this] { Loop(); });
    isAlive = true;
}

void WorkerThread::Loop()
{
    OnStart();
    std::unique_lock lock(sync);
    for (int idleRounds = 0; idleRounds < IdleRoundLimit || HasQueued();) {
        const bool hasWork = TakeNext();
        lock.unlock();
        RunGuarded("A download worker", [&] { hasWork ? WorkOnCurrent() : OnSleep(); });
        lock.lock();
        idleRounds = hasWork ? 0 : idleRounds + 1;
        if (!hasWork && idleRounds < IdleRoundLimit)
            resetEvent.wait_for(lock, LongestWait, [this] { return isSignalled; });
    }
    isAlive = false;
}

} // namespace Orvel

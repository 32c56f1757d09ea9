/*
 * Keeps time for the realtime link: a clock that does not jump, round trips worked out from
 * exchanged timestamps, and actions run later on a separate thread. `ZempsRtt` is fed by `Update`
 * with what the peer sent, and `MakeTimestamp` builds the next answer from it. `ZempsTimer` keeps
 * an unsorted list that `Schedule` and `Cancel` change and `Run` searches, all under one mutex.
 * Its due times come from `ZempsTime`, so a change to the wall clock does not move them.
 */
#include "realtime/clocks.h"

#include "base/log.h"

#include <chrono>

namespace Orvel::Zemps {

using std::chrono::milliseconds;

int64_t ZempsTime::GetUnixTimeMilliseconds()
{
    using namespace std::chrono;
    // The point on the steady clock at which Unix time was zero, worked out on the first call
    // only.
    static const auto epoch = steady_clock::now() - system_clock::now().time_since_epoch();
    return duration_cast<milliseconds>(steady_clock::now() - epoch).count();
}

ZempsRtt::ZempsRtt(const Config& config, int64_t current)
    : startAt(current),
      maxEntries(config.rttMaxEntries),
      backupMillis(config.rttBackupMillis),
      latestReceivedAt(current),
      histories(maxEntries)
{
}

ZempsRtt::Timestamp ZempsRtt::MakeTimestamp(int64_t current)
{
    const std::lock_guard lock(mutex);
    // Moving the peer's value on by the time held here takes that time out of the peer's round
    // trip. If 500 came at 2000 and the answer leaves at 2040, it carries 540.
    return {static_cast<uint32_t>(current - startAt),
            senderLatestTimer ? static_cast<uint32_t>(*senderLatestTimer + current - latestReceivedAt) : 0};
}

void ZempsRtt::Update(int64_t current, Timestamp received)
{
    // Timestamps wrap at 32 bits, and two truncated clocks may disagree by a millisecond.
    int32_t rtt =
        received.Receiver == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(current - startAt) - received.Receiver);
    if (rtt == -1)
        rtt = 0;
    if (rtt < 0)
        LogWarning("found unexpected rttvalue={}", rtt);

    const std::lock_guard lock(mutex);
    senderLatestTimer = received.Sender;
    latestReceivedAt = current;
    // Making room before the push keeps the ring from growing. With 1000 to keep, an entry from
    // 4000 goes at 5000.
    while (histories.Count() > 0 &&
           (histories.Count() >= maxEntries || histories.Peek().lastReceivedAt <= current - backupMillis))
        histories.Shift();
    histories.Push({current, rtt});
}

void ZempsRtt::CopyRttHistory(std::vector<RttElement>& elements)
{
    const std::lock_guard lock(mutex);
    elements.reserve(maxEntries);
    elements.resize(histories.Count());
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i] = histories.Peek(i);
}

ZempsTimer::ZempsTimer() : thread([this] { Run(); }) {}

int ZempsTimer::ApplyAfter(int32_t delay, std::function<void()> action)
{
    return Schedule(delay, std::nullopt, std::move(action));
}

int ZempsTimer::ApplyInterval(int32_t interval, std::function<void()> action)
{
    return Schedule(interval, interval, std::move(action));
}

int ZempsTimer::Schedule(int32_t delay, std::optional<int32_t> interval, std::function<void()> action)
{
    const std::lock_guard lock(mutex);
    // Runs from 1 to the largest int and then back to 1, so it neither overflows nor gives 0.
    refCounter = refCounter % std::numeric_limits<int>::max() + 1;
    schedule.push_back({ZempsTime::GetUnixTimeMilliseconds() + delay, refCounter, interval, std::move(action)});
    // The thread needs waking only for something earlier than what it waits for. If it is busy
    // with an action, it searches the list again anyway.
    if (schedule.back().time < wakeTime)
        changed.notify_one();
    return refCounter;
}

void ZempsTimer::Cancel(int reference)
{
    const std::lock_guard lock(mutex);
    std::erase_if(schedule, [reference](const Entry& entry) { return entry.reference == reference; });
}

void ZempsTimer::Dispose()
{
    {
        const std::lock_guard lock(mutex);
        // Set under the lock, so that it cannot fall between the thread's check and its wait,
        // where the notification would be lost.
        terminated = true;
    }
    changed.notify_one();
    if (thread.joinable())
        thread.join();
}

void ZempsTimer::Run()
{
    constexpr int64_t IdleMilliseconds = 60'000;
    std::unique_lock lock(mutex);
    while (!terminated) {
        // Entries due at the same time run in order of reference.
        const auto first = std::min_element(schedule.begin(), schedule.end(), [](const Entry& a, const Entry& b) {
            return std::pair(a.time, a.reference) < std::pair(b.time, b.reference);
        });
        const int64_t now = ZempsTime::GetUnixTimeMilliseconds();
        wakeTime = first == schedule.end() ? now + IdleMilliseconds : first->time;
        if (wakeTime > now) {
            // May end early, for an earlier entry, for `Dispose` or for nothing at all, so the
            // loop starts again and searches afresh.
            changed.wait_for(lock, milliseconds(wakeTime - now));
            continue;
        }

        // Taken off the list before the lock is released, since other threads, or the action
        // itself, may change the list meanwhile.
        Entry due = std::move(*first);
        schedule.erase(first);
        lock.unlock();
        RunGuarded("Realtime timer", due.action);
        lock.lock();
        if (due.interval) {
            // With an interval of 100 and an action that takes 30, starts are about 130 apart. The
            // reference stays the same, so `Cancel` still finds the entry.
            due.time = ZempsTime::GetUnixTimeMilliseconds() + *due.interval;
            schedule.push_back(std::move(due));
        }
    }
}

} // namespace Orvel::Zemps

#pragma once

#include "realtime/config.h"
#include "realtime/queues.h"

#include <functional>
#include <thread>

namespace Orvel::Zemps {

namespace ZempsTime {

/// Set from the wall clock once, and steady from then on.
int64_t GetUnixTimeMilliseconds();

} // namespace ZempsTime

struct RttElement {
    int64_t lastReceivedAt = 0;
    int32_t rtt = 0;
};

/// Works out one link's round trips from the timestamps in its headers. Any thread may call it.
class ZempsRtt {
public:
    struct Timestamp {
        uint32_t Sender;
        /// The peer's last, moved on by the time that we have held it. Zero until there is one.
        uint32_t Receiver;
    };

    ZempsRtt(const Config& config, int64_t current);

    Timestamp MakeTimestamp(int64_t current);
    void Update(int64_t current, Timestamp received);
    /// Oldest first.
    void CopyRttHistory(std::vector<RttElement>& elements);

private:
    const int64_t startAt;
    const size_t maxEntries;
    const int32_t backupMillis;

    std::mutex mutex;
    std::optional<uint32_t> senderLatestTimer;
    int64_t latestReceivedAt;
    RingBuffer<RttElement> histories;
};

/// Runs actions later, one at a time, on a thread of its own. What one throws is logged.
class ZempsTimer {
public:
    ZempsTimer();
    ~ZempsTimer() { Dispose(); }

    /// These take milliseconds and answer a reference, which is never 0.
    int ApplyAfter(int32_t delay, std::function<void()> action);
    /// The interval counts from the end of the action.
    int ApplyInterval(int32_t interval, std::function<void()> action);
    /// One that is unknown, or running now, is ignored.
    void Cancel(int reference);
    /// Waits for an action that is running.
    void Dispose();

private:
    struct Entry {
        int64_t time;
        int reference;
        std::optional<int32_t> interval;
        std::function<void()> action;
    };

    int Schedule(int32_t delay, std::optional<int32_t> interval, std::function<void()> action);
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Entry> schedule;
    /// When the thread is next due to look by itself.
    int64_t wakeTime = 0;
    int refCounter = 0;
    bool terminated = false;
    std::thread thread;
};

} // namespace Orvel::Zemps

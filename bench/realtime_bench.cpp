#include "bench/allocations.h"
#include "bench/thread_time.h"
#include "realtime/zemps_client.h"
#include "tools/standin/realtime/realtime_server.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <map>
#include <netinet/tcp.h>
#include <sched.h>
#include <span>
#include <unistd.h>

namespace Orvel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t PayloadSize = 64;
/// How many pairs of measures each figure is the median of. Each pair times the echo and the round trips one after the
/// other, in turn first, so that both see the same moments of a busy machine: measured apart, their ratio had moved by
/// a fifth from one whole run to the next.
constexpr int Pairs = 32;
constexpr auto MeasureFor = std::chrono::milliseconds(15);

/// The baseline: a bare TCP echo on the loopback, with a thread of its own that sends back what it hears.
class TcpEcho {
public:
    TcpEcho()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        near = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listener, generic, size) || listen(listener, 1) || getsockname(listener, generic, &size) ||
            connect(near, generic, size))
            return;
        far = accept(listener, nullptr, nullptr);
        const int on = 1;
        for (const int end : {near, far})
            setsockopt(end, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        echo = std::thread([this] {
            char bytes[4096];
            for (ssize_t count = 0; (count = recv(far, bytes, sizeof bytes, 0)) > 0;)
                send(far, bytes, count, 0);
        });
    }
    ~TcpEcho()
    {
        close(near);
        if (echo.joinable())
            echo.join();
        close(far);
        close(listener);
    }
    TcpEcho(const TcpEcho&) = delete;
    TcpEcho& operator=(const TcpEcho&) = delete;

    bool IsConnected() const { return far >= 0; }

    /// Sends `count` messages at once, and hears them all back. Answers the processor time spent waiting, which a
    /// thread that sleeps until the answer comes does not spend.
    double RoundTrip(int64_t count)
    {
        bytes.resize(PayloadSize * static_cast<size_t>(count), 'x');
        for (int64_t i = 0; i < count; ++i)
            send(near, bytes.data(), PayloadSize, 0);
        recv(near, bytes.data(), bytes.size(), MSG_WAITALL);
        return 0;
    }

private:
    int listener = -1;
    int near = -1;
    int far = -1;
    std::thread echo;
    std::string bytes;
};

/// The subject: from `Publish` to hearing it back through the stand-in's realtime server.
class RealtimeLink {
public:
    RealtimeLink() : client("127.0.0.1", server.Port(), server.IssueToken(), Counting(awaited))
    {
        Hear(1);
        client.Subscribe(topics);
        Hear(1);
    }

    /// Publishes `count` messages at once, and hears them all back. Answers the processor time spent waiting.
    double RoundTrip(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i)
            client.Publish(topics, Zemps::FirstUserSectionType, payload);
        return Hear(count);
    }

private:
    /// Counts down what is awaited at each message heard.
    static Zemps::ZempsClientListener Counting(int64_t& awaited)
    {
        const auto count = [&awaited](auto...) { --awaited; };
        return {.Published = count, .AddSubscriber = count, .ZemConnected = count};
    }

    /// Hears the events, looking again at once each time that they have not all come, and answers the processor time
    /// that this thread spent in the looks that heard nothing: what the other threads of the pair were still doing.
    double Hear(int64_t events)
    {
        awaited = events;
        double idle = 0;
        while (true) {
            const int64_t before = awaited;
            const double start = ThreadMilliseconds();
            client.EnsureEvents();
            if (awaited <= 0)
                return idle;
            std::this_thread::yield();
            if (awaited == before)
                idle += (ThreadMilliseconds() - start) / 1000;
        }
    }

    StandIn::RealtimeServer server;
    int64_t awaited = 0;
    Zemps::ZempsClient client;
    const std::vector<std::string> topics = {"room"};
    const std::string payload = std::string(PayloadSize, 'x');
};

/// Of each figure, seconds a round trip of the batch; and the calling thread's allocations in the round trips.
struct PairedFigures {
    double echo = 0;
    double realtime = 0;
    int64_t allocations = 0;
    bool isMeasured = false;
};

/// The processor time that this process, all its threads together, has spent.
Clock::duration ProcessTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// Round trips for `MeasureFor`, and the seconds that each took on average: the processor time that the pair's threads
/// spent together, less what the caller spent looking for answers that had not come. A pair's threads share one
/// processor, so this leaves out the time that other processes held it for, which on a busy machine let others run
/// at each of the link's wake-ups, one more than the echo's, and grew the wall clock's ratio with the load; and it
/// leaves out the looks, which took what the scheduler gave them of the time that the link's threads waited for.
template <class RoundTrip>
double Measure(RoundTrip roundTrip)
{
    int64_t count = 0;
    double idle = 0;
    const Clock::time_point start = Clock::now();
    const Clock::duration spentBefore = ProcessTime();
    for (; Clock::now() - start < MeasureFor; ++count)
        idle += roundTrip();
    const double spent = std::chrono::duration<double>(ProcessTime() - spentBefore).count() - idle;
    return spent / static_cast<double>(count);
}

double Median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + static_cast<ptrdiff_t>(values.size() / 2));
    return values[values.size() / 2];
}

/// Keeps this thread, and the threads that it starts, to the processors given, for as long as it lives.
class KeptTo {
public:
    explicit KeptTo(std::span<const int> processors)
    {
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t kept;
        CPU_ZERO(&kept);
        for (const int processor : processors)
            CPU_SET(processor, &kept);
        sched_setaffinity(0, sizeof kept, &kept);
    }
    ~KeptTo() { sched_setaffinity(0, sizeof before, &before); }
    KeptTo(const KeptTo&) = delete;
    KeptTo& operator=(const KeptTo&) = delete;

private:
    cpu_set_t before;
};

/// Both figures of a batch, measured together once for the process. Each pair of measures has an echo and a link of
/// its own, all of whose threads are kept to the processor where the pair starts: a round trip then costs what its code
/// and its threads' switches cost, where threads spread over busy processors had each message wait for as many wake-ups
/// elsewhere, the link's three to the echo's two, and the ratio moved with where the scheduler had placed them.
const PairedFigures& MeasuredTogether(int64_t batch)
{
    static std::map<int64_t, PairedFigures> measured;
    PairedFigures& figures = measured[batch];
    if (figures.isMeasured)
        return figures;
    std::vector<double> echoes;
    std::vector<double> roundTrips;
    int64_t allocations = 0;
    for (int pair = 0; pair < Pairs; ++pair) {
        const int processor = sched_getcpu();
        const KeptTo kept(std::span(&processor, 1));
        TcpEcho echo;
        if (!echo.IsConnected())
            return figures;
        RealtimeLink link;
        // A first round of each, so that neither pays for its first use.
        echo.RoundTrip(batch);
        link.RoundTrip(batch);
        const auto measureEcho = [&] { echoes.push_back(Measure([&] { return echo.RoundTrip(batch); })); };
        const auto measureLink = [&] {
            const int64_t before = AllocationCount();
            roundTrips.push_back(Measure([&] { return link.RoundTrip(batch); }));
            allocations += AllocationCount() - before;
        };
        if (pair % 2 == 0) {
            measureEcho();
            measureLink();
        } else {
            measureLink();
            measureEcho();
        }
    }
    figures = {Median(echoes), Median(roundTrips), allocations, true};
    return figures;
}

/// Reports a figure of the pair as the benchmark's time.
void Report(benchmark::State& state, double PairedFigures::* figure)
{
    const PairedFigures& figures = MeasuredTogether(state.range());
    if (!figures.isMeasured)
        return state.SkipWithError("No loopback");
    for (auto _ : state)
        state.SetIterationTime(figures.*figure);
    if (figure == &PairedFigures::realtime)
        state.counters["allocations"] = static_cast<double>(figures.allocations);
}

/// The baseline, which a round trip should stay within three times of. The argument is how many are sent at once.
void TcpEchoBaseline(benchmark::State& state)
{
    Report(state, &PairedFigures::echo);
}

/// From `Publish` to hearing it back. Allocations are those of the calling thread, in all the measures.
void RealtimeRoundTrip(benchmark::State& state)
{
    Report(state, &PairedFigures::realtime);
}

/// One message and a hundred. Each figure is reported once, from the measures that the pair shares.
void AsRoundTrips(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(100)->UseManualTime()->Iterations(1)->Repetitions(1);
}
BENCHMARK(TcpEchoBaseline)->Apply(AsRoundTrips);
BENCHMARK(RealtimeRoundTrip)->Apply(AsRoundTrips);

} // namespace
} // namespace Orvel

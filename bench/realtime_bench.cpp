#include "bench/allocations.h"
#include "realtime/zemps_client.h"
#include "tools/standin/realtime/realtime_server.h"

#include <benchmark/benchmark.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace Orvel {
namespace {

constexpr size_t PayloadSize = 64;
/// How often each figure is measured. A thread that is woken late swings a single measure by a factor of two or more.
constexpr int Repetitions = 15;

/// The baseline, which a round trip should stay within three times of. The argument is how many are sent at once.
void TcpEchoBaseline(benchmark::State& state)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int near = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) || listen(listener, 1) || getsockname(listener, generic, &size) ||
        connect(near, generic, size))
        return state.SkipWithError("No loopback");
    const int far = accept(listener, nullptr, nullptr);
    const int on = 1;
    for (const int end : {near, far})
        setsockopt(end, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    std::thread echo([far] {
        char bytes[4096];
        for (ssize_t count = 0; (count = recv(far, bytes, sizeof bytes, 0)) > 0;)
            send(far, bytes, count, 0);
    });
    std::string bytes(PayloadSize * state.range(), 'x');
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(); ++i)
            send(near, bytes.data(), PayloadSize, 0);
        recv(near, bytes.data(), bytes.size(), MSG_WAITALL);
    }
    state.SetItemsProcessed(state.iterations() * state.range());

    close(near);
    echo.join();
    close(far);
    close(listener);
}
/// One message and a hundred, timed on the wall clock in short measures, so that both figures are medians.
void AsRoundTrips(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(100)->UseRealTime()->MinTime(0.1)->Repetitions(Repetitions)->DisplayAggregatesOnly();
}
BENCHMARK(TcpEchoBaseline)->Apply(AsRoundTrips);

/// From `Publish` to hearing it back. Allocations are those of the calling thread.
void RealtimeRoundTrip(benchmark::State& state)
{
    StandIn::RealtimeServer server;
    int64_t awaited = 0;
    const auto count = [&awaited](auto...) { --awaited; };
    Zemps::ZempsClient client("127.0.0.1", server.Port(), server.IssueToken(),
                              {.Published = count, .AddSubscriber = count, .ZemConnected = count});
    const auto hear = [&](int64_t events) {
        awaited = events;
        while (awaited > 0) {
            client.EnsureEvents();
            std::this_thread::yield();
        }
    };
    const std::vector<std::string> topics = {"room"};
    const std::string payload(PayloadSize, 'x');
    hear(1);
    client.Subscribe(topics);
    hear(1);

    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(); ++i)
            client.Publish(topics, Zemps::FirstUserSectionType, payload);
        hear(state.range());
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(RealtimeRoundTrip)->Apply(AsRoundTrips);

} // namespace
} // namespace Orvel

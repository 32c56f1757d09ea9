#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"

#include <benchmark/benchmark.h>

#include <array>
#include <new>

namespace Orvel {
namespace {

constexpr int SubscriberCount = 100;

struct ScoreMessage {
    int64_t points;
};

/// Gives each list a page of its own. A list of a hundred callbacks took 193 ns to call in some rounds and 290 ns in
/// others of one process, as the heap placed it, and which of the two a whole run saw moved with the code linked before
/// it.
template <class T>
struct PageAllocator {
    using value_type = T;
    static constexpr std::align_val_t Page{4096};

    PageAllocator() = default;
    template <class Other>
    PageAllocator(const PageAllocator<Other>&)
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), Page)); }
    void deallocate(T* held, size_t) { ::operator delete(held, Page); }
    bool operator==(const PageAllocator&) const = default;
};

/// The baseline, which a publish must stay within one and a half times of. Each of the hundred callbacks adds to a
/// count of its own, here as in `Publish`: with one total for them all, each call waited for the last one's sum in
/// memory, and the baseline took 130 ns in some rounds of a process and 180 ns in others, while the publish, whose
/// own work hides the wait, held at 140.
void PublishBaseline(benchmark::State& state)
{
    std::array<int64_t, SubscriberCount> totals{};
    using Function = std::function<void(const ScoreMessage&)>;
    std::vector<Function, PageAllocator<Function>> functions;
    functions.reserve(SubscriberCount);
    for (int64_t& total : totals)
        functions.emplace_back([&total](const ScoreMessage& message) { total += message.points; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(functions);
        for (const auto& function : functions)
            function({1});
    }
    benchmark::DoNotOptimize(totals);
}
BENCHMARK(PublishBaseline);

void Publish(benchmark::State& state)
{
    std::array<int64_t, SubscriberCount> totals{};
    const Lifetime owner;
    for (int64_t& total : totals)
        Broker::Receive<ScoreMessage>().Subscribe(owner,
                                                  [&total](const ScoreMessage& message) { total += message.points; });
    for (auto _ : state)
        Broker::Publish(ScoreMessage{1});
    benchmark::DoNotOptimize(totals);
}
BENCHMARK(Publish);

struct Idle : Component {
    void OnStart() override {}
};

/// The argument is the number of idle objects, which must make no difference.
void FrameWithIdleObjects(benchmark::State& state)
{
    constexpr double FrameSeconds = 1.0 / 60;
    for (int64_t i = 0; i < state.range(); ++i)
        EngineObject::Create("Idle")->AddComponent<Idle>();
    Engine::Step(FrameSeconds);
    for (auto _ : state)
        Engine::Step(FrameSeconds);
    Engine::Shutdown();
}
BENCHMARK(FrameWithIdleObjects)->Arg(0)->Arg(10'000);

} // namespace
} // namespace Orvel

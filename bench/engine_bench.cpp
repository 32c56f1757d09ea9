#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"

#include <benchmark/benchmark.h>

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

/// The baseline, which a publish must stay within one and a half times of: the one message handed to each of a hundred
/// callbacks in turn. Each callback adds to a count that it holds itself, here as in `Publish`, so that the store lands
/// beside the next callback to be read, whatever the place of the stack against the heap's. With counts in an array on
/// the stack, the ratio read 0.91 to 1.19 in one build as the size of the environment moved the stack: where a count's
/// address matched that of a callback read just after it in its lowest twelve bits, the read waited for the store, and
/// which counts did so depended on where the stack and the heap lay, so on the build and on what ran before. With one
/// total for them all, each call waited for the last one's sum in memory.
void PublishBaseline(benchmark::State& state)
{
    using Function = std::function<void(const ScoreMessage&)>;
    std::vector<Function, PageAllocator<Function>> functions;
    functions.reserve(SubscriberCount);
    for (int i = 0; i < SubscriberCount; ++i)
        functions.emplace_back([total = int64_t{0}](const ScoreMessage& message) mutable {
            benchmark::DoNotOptimize(total += message.points);
        });
    for (auto _ : state) {
        benchmark::DoNotOptimize(functions);
        const ScoreMessage message{1};
        for (const auto& function : functions)
            function(message);
    }
}
BENCHMARK(PublishBaseline);

void Publish(benchmark::State& state)
{
    const Lifetime owner;
    for (int i = 0; i < SubscriberCount; ++i) {
        Broker::Receive<ScoreMessage>().Subscribe(owner, [total = int64_t{0}](const ScoreMessage& message) mutable {
            benchmark::DoNotOptimize(total += message.points);
        });
    }
    for (auto _ : state)
        Broker::Publish(ScoreMessage{1});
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

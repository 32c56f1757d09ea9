/*
 * Carries values of any type through streams as untyped pointers. Subscribing runs from the last
 * operator back to the source: each operator's producer connects its upstream with the
 * subscriber's sink as owner. Values and completions then flow the other way, through the sinks,
 * and dropping a sink ends its lifetime and with it the feeds that it owns. The typed factories at
 * the end are put together from the same pieces.
 */
#include "engine/reactive/stream.h"

#include "base/log.h"

namespace Orvel {
namespace Detail {
namespace {

constexpr Signal TheSignal;

using Producer = std::function<void(const SinkPointer&)>;

AnyCallback NextOf(const SinkPointer& sink)
{
    return [sink](const void* value) { sink->Next(value); };
}

std::function<void()> CompletionOf(const SinkPointer& sink)
{
    return [sink] { sink->Complete(); };
}

Subscription Feed(Owner owner, AnyCallback onNext, std::function<void()> onCompleted, const Producer& produce)
{
    const auto sink = std::make_shared<Sink>(std::move(onNext), std::move(onCompleted));
    const Subscription subscription = owner.Adopt(sink);
    // Adopting may already have dropped the sink, and then nothing must start to feed it.
    if (!sink->IsDropped())
        produce(sink);
    return subscription;
}

class ProducedSource final : public StreamSource {
public:
    explicit ProducedSource(Producer produce) : produce(std::move(produce)) {}

    Subscription Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted) override
    {
        return Feed(owner, std::move(onNext), std::move(onCompleted), produce);
    }

private:
    Producer produce;
};

// Each stream's completion connects the next, from a copy of the list that the callback holds.
// With two streams, index 0 leads to 1, then 2 equals the size and the sink completes; an empty
// list completes at once.
void ConnectInTurn(const std::vector<AnyStream>& streams, size_t index, const SinkPointer& sink)
{
    if (index == streams.size())
        sink->Complete();
    else
        streams[index].Connect(*sink, NextOf(sink), [=] { ConnectInTurn(streams, index + 1, sink); });
}

} // namespace

Sink::Sink(AnyCallback onNext, std::function<void()> onCompleted)
    : onNext(std::make_shared<AnyCallback>(std::move(onNext))), onCompleted(std::move(onCompleted))
{
}

void Sink::Next(const void* value)
{
    // The callback may end its own subscription.
    if (const auto held = onNext)
        RunGuarded("A subscriber", [&] { (*held)(value); });
}

void Sink::Complete()
{
    // Taken out first, because `Drop` clears it. The feeds are thus gone before the completion
    // runs, and a second call finds null and runs nothing.
    const auto last = std::exchange(onCompleted, nullptr);
    Drop();
    if (last)
        RunGuarded("A stream's completion", last);
}

void Sink::OnDropped()
{
    // The members are null before the lifetime ends, yet what the callbacks captured is released
    // only on return, after `EndLifetime`.
    const auto released = std::pair(std::exchange(onNext, nullptr), std::exchange(onCompleted, nullptr));
    EndLifetime();
}

Subscription SubjectSource::Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted)
{
    // The common case, and the broker's, costs one call a value.
    if (!onCompleted && !current && !completed)
        return subscribers.Add(owner, std::move(onNext));

    return Feed(owner, std::move(onNext), std::move(onCompleted), [this](const SinkPointer& sink) {
        if (completed) {
            sink->Complete();
            return;
        }
        subscribers.Add(*sink, NextOf(sink));
        completions.Add(*sink, [sink](const void*) { sink->Complete(); });
        // Given after both registrations, so that a value published from inside this call reaches
        // the new subscriber too.
        if (const auto value = current)
            sink->Next(value.get());
    });
}

void SubjectSource::Complete()
{
    // Set before anything else, so that a completion that calls back here returns at once, and one
    // that subscribes again is completed instead of added.
    if (std::exchange(completed, true))
        return;
    subscribers.Clear();
    completions.Deliver(nullptr);
}

AnyStream::AnyStream(std::shared_ptr<StreamSource> source) : source(std::move(source)) {}
AnyStream::AnyStream(Producer produce) : source(std::make_shared<ProducedSource>(std::move(produce))) {}
AnyStream::AnyStream(const AnyStream&) = default;
AnyStream& AnyStream::operator=(const AnyStream&) = default;
AnyStream::~AnyStream() = default;

AnyStream AnyStream::MakeSubject()
{
    return AnyStream(std::make_shared<SubjectSource>());
}

SubjectSource& AnyStream::AsSubject() const
{
    return static_cast<SubjectSource&>(*source);
}

Subscription AnyStream::Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted) const
{
    // A callback may destroy this stream while it connects, so the source is held until the call
    // returns.
    const auto held = source;
    return held->Connect(owner, std::move(onNext), std::move(onCompleted));
}

AnyStream AnyStream::Through(Stage stage) const
{
    // The stage is copied into the callback at each subscription, so counters and deadlines kept
    // in it start afresh for each subscriber.
    return AnyStream([upstream = *this, stage = std::move(stage)](const SinkPointer& sink) {
        upstream.Connect(*sink, [stage, sink](const void* value) { stage(value, *sink); }, CompletionOf(sink));
    });
}

AnyStream AnyStream::Take(int32_t count) const
{
    if (count <= 0)
        return Concat({});
    return Through([left = count](const void* value, Sink& sink) mutable {
        // Counted first, because the subscriber may publish again.
        if (left == 0)
            return;
        // With a count of 1, `left` falls to 0 before the value goes out, so a value published
        // from inside `Next` is ignored, and the sink completes afterwards.
        const bool isLast = --left == 0;
        sink.Next(value);
        if (isLast)
            sink.Complete();
    });
}

AnyStream AnyStream::Skip(int32_t count) const
{
    return Through([left = count](const void* value, Sink& sink) mutable {
        if (left > 0)
            --left;
        else
            sink.Next(value);
    });
}

AnyStream AnyStream::ThrottleFirst(double seconds, TimeMode mode) const
{
    return Through([seconds, mode, reopens = std::optional<Deadline>()](const void* value, Sink& sink) mutable {
        if (reopens && !reopens->HasPassed())
            return;
        // Set before the value is passed on, so that one published in response is held back.
        // Dropped values do not extend the wait: with 0.5 seconds and values at 0, 0.4 and 0.6,
        // the first and third pass.
        reopens.emplace(seconds, mode);
        sink.Next(value);
    });
}

AnyStream AnyStream::Postpone(Copier copy, Scheduler schedule) const
{
    return AnyStream([upstream = *this, copy, schedule = std::move(schedule)](const SinkPointer& sink) {
        // The value is copied because the pointer is good only during the call. The end goes
        // through the same scheduler: completing at once would drop the sink and lose the values
        // still waiting.
        upstream.Connect(
            *sink, [=](const void* value) { schedule(*sink, [sink, kept = copy(value)] { sink->Next(kept.get()); }); },
            [=] { schedule(*sink, CompletionOf(sink)); });
    });
}

AnyStream AnyStream::Delay(Copier copy, double seconds, TimeMode mode) const
{
    return Postpone(copy, [=](Owner owner, auto callback) { RunAfter(owner, seconds, std::move(callback), mode); });
}

AnyStream AnyStream::DelayFrames(Copier copy, int32_t frames) const
{
    // Returned unchanged, so values still arrive within the publishing call, with no copy.
    if (frames <= 0)
        return *this;
    return Postpone(copy, [=](Owner owner, auto callback) { RunAfterFrames(owner, frames, std::move(callback)); });
}

AnyStream AnyStream::AsSignal() const
{
    return Through([](const void*, Sink& sink) { sink.Next(&TheSignal); });
}

AnyStream AnyStream::Merge(std::vector<AnyStream> streams)
{
    return AnyStream([streams = std::move(streams)](const SinkPointer& sink) {
        // Starts at the full number before any stream connects. With two, one that ends while
        // connecting leaves 1, and the merged stream waits for the other.
        const auto left = std::make_shared<size_t>(streams.size());
        for (const AnyStream& stream : streams) {
            stream.Connect(*sink, NextOf(sink), [left, sink] {
                if (--*left == 0)
                    sink->Complete();
            });
        }
    });
}

AnyStream AnyStream::Concat(std::vector<AnyStream> streams)
{
    return AnyStream([streams = std::move(streams)](const SinkPointer& sink) { ConnectInTurn(streams, 0, sink); });
}

} // namespace Detail

Stream<> Streams::From(const Event<>& event)
{
    return Create([&event](Emitter<> out) { event.Subscribe(out, [out] { out.Next({}); }); });
}

Stream<> Streams::Timer(double seconds, TimeMode mode)
{
    // `Delay` postpones the end as well as the value, so both come after the wait.
    return Return(Signal()).Delay(seconds, mode);
}

Stream<int64_t> Streams::Interval(double seconds, TimeMode mode)
{
    return Create<int64_t>([=](Emitter<int64_t> out) {
        RunEvery(out, seconds, [out, count = int64_t{0}]() mutable { out.Next(count++); }, mode);
    });
}

Stream<> Streams::EveryUpdate()
{
    return Create([](Emitter<> out) { RunEvery(out, 0, [out] { out.Next({}); }); });
}

Stream<> Streams::WhenAll(std::vector<Stream<>> streams)
{
    // Starting from a stream that ends by itself makes an empty list signal at once.
    Stream<> all = Return(Signal());
    for (const Stream<>& stream : streams)
        all = all.Merge(stream.First());
    // `Where` discards the values and leaves only the end, which comes once each `First` has
    // ended, by a value or without one. `Concat` then turns that end into the single signal.
    return all.Where([] { return false; }).Concat(Return(Signal()));
}

} // namespace Orvel

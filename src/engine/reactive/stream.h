#pragma once

#include "engine/reactive/event.h"
#include "engine/reactive/timers.h"

#include <optional>

namespace Orvel {

/// The value of a stream that says only that something happened.
struct Signal {
    bool operator==(const Signal&) const = default;
};

namespace Detail {

/// The receiving end of one subscription. It owns whatever feeds it.
class Sink final : public Binding, public Lifetime {
public:
    Sink(AnyCallback onNext, std::function<void()> onCompleted);

    void Next(const void* value);
    void Complete();

private:
    void OnDropped() override;

    std::shared_ptr<const AnyCallback> onNext;
    std::function<void()> onCompleted;
};

using SinkPointer = std::shared_ptr<Sink>;

class StreamSource {
public:
    virtual ~StreamSource() = default;
    virtual Subscription Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted) = 0;
};

/// What passes values on to all who are subscribed at the time.
class SubjectSource final : public StreamSource {
public:
    Subscription Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted) override;
    void Publish(const void* value) const { subscribers.Deliver(value); }
    void Complete();
    bool HasSubscribers() const { return !subscribers.IsEmpty(); }

    /// When set, each new subscriber is given this first.
    std::shared_ptr<void> current;

private:
    CallbackList subscribers;
    CallbackList completions;
    bool completed = false;
};

/// A stream with its value type left out, where all the operators are written once.
class AnyStream {
public:
    /// Looks at a value and passes on what it likes. Each subscription works on its own copy.
    using Stage = std::function<void(const void* value, Sink& sink)>;
    using Copier = std::shared_ptr<const void> (*)(const void* value);
    using Scheduler = std::function<void(Owner owner, std::function<void()> callback)>;

    explicit AnyStream(std::shared_ptr<StreamSource> source);
    /// `produce` runs at each subscription.
    explicit AnyStream(std::function<void(const SinkPointer&)> produce);
    AnyStream(const AnyStream&);
    AnyStream& operator=(const AnyStream&);
    ~AnyStream();

    static AnyStream MakeSubject();
    /// Only of what `MakeSubject` made.
    SubjectSource& AsSubject() const;

    Subscription Connect(Owner owner, AnyCallback onNext, std::function<void()> onCompleted = {}) const;

    AnyStream Through(Stage stage) const;
    AnyStream Take(int32_t count) const;
    AnyStream Skip(int32_t count) const;
    AnyStream ThrottleFirst(double seconds, TimeMode mode) const;
    AnyStream Delay(Copier copy, double seconds, TimeMode mode) const;
    AnyStream DelayFrames(Copier copy, int32_t frames) const;
    AnyStream AsSignal() const;

    static AnyStream Merge(std::vector<AnyStream> streams);
    static AnyStream Concat(std::vector<AnyStream> streams);

private:
    AnyStream Postpone(Copier copy, Scheduler schedule) const;

    std::shared_ptr<StreamSource> source;
};

/// `callback` takes the value or nothing.
template <class T, class Callback>
decltype(auto) CallWith(Callback& callback, [[maybe_unused]] const void* value)
{
    if constexpr (std::is_invocable_v<Callback&, const T&>)
        return callback(*static_cast<const T*>(value));
    else
        return callback();
}

} // namespace Detail

/// Values over time, which may come to an end. Nothing happens until it is subscribed to. Every callback given here may
/// take the value or nothing.
template <class T = Signal>
class Stream {
public:
    explicit Stream(const Detail::AnyStream& untyped) : untyped(untyped) {}

    /// What `onNext` throws is logged, and the subscription goes on.
    template <class Callback>
    Subscription Subscribe(Owner owner, Callback onNext, std::function<void()> onCompleted = {}) const
    {
        return untyped.Connect(
            owner, [onNext = std::move(onNext)](const void* value) mutable { Detail::CallWith<T>(onNext, value); },
            std::move(onCompleted));
    }

    template <class Predicate>
    Stream Where(Predicate keep) const
    {
        return Stream(untyped.Through([keep](const void* value, Detail::Sink& sink) mutable {
            if (Detail::CallWith<T>(keep, value))
                sink.Next(value);
        }));
    }

    template <class Function>
    auto Select(Function convert) const
    {
        using Result = std::remove_cvref_t<decltype(Detail::CallWith<T>(convert, nullptr))>;
        return Stream<Result>(untyped.Through([convert](const void* value, Detail::Sink& sink) mutable {
            const Result result = Detail::CallWith<T>(convert, value);
            sink.Next(&result);
        }));
    }

    /// Ends at the first value that fails the test.
    template <class Predicate>
    Stream TakeWhile(Predicate goOn) const
    {
        return Stream(untyped.Through([goOn](const void* value, Detail::Sink& sink) mutable {
            if (Detail::CallWith<T>(goOn, value))
                sink.Next(value);
            else
                sink.Complete();
        }));
    }

    /// Leaves out a value that equals the one before.
    Stream DistinctUntilChanged() const
    {
        return Where(
            [last = std::optional<T>()](const T& value) mutable { return std::exchange(last, value) != value; });
    }

    Stream Take(int32_t count) const { return Stream(untyped.Take(count)); }
    Stream First() const { return Take(1); }
    Stream Skip(int32_t count) const { return Stream(untyped.Skip(count)); }

    /// After each value that it lets through, drops the others for that long.
    Stream ThrottleFirst(double seconds, TimeMode mode = TimeMode::Scaled) const
    {
        return Stream(untyped.ThrottleFirst(seconds, mode));
    }
    Stream Delay(double seconds, TimeMode mode = TimeMode::Scaled) const
    {
        return Stream(untyped.Delay(&Copy, seconds, mode));
    }
    Stream DelayFrames(int32_t frames) const { return Stream(untyped.DelayFrames(&Copy, frames)); }

    /// The values of both. It ends when both have.
    Stream Merge(const Stream& other) const { return Stream(Detail::AnyStream::Merge({untyped, other.untyped})); }
    /// Subscribes to `next` when this one ends.
    Stream Concat(const Stream& next) const { return Stream(Detail::AnyStream::Concat({untyped, next.untyped})); }
    Stream<Signal> AsSignal() const { return Stream<Signal>(untyped.AsSignal()); }

protected:
    Detail::AnyStream untyped;

private:
    static std::shared_ptr<const void> Copy(const void* value)
    {
        return std::make_shared<T>(*static_cast<const T*>(value));
    }
};

/// A stream that its holder feeds. Hand it out as a `Stream<T>`. A copy is a new subject.
template <class T = Signal>
class Subject : public Stream<T> {
public:
    Subject() : Stream<T>(Detail::AnyStream::MakeSubject()) {}
    Subject(const Subject&) : Subject() {}
    Subject& operator=(const Subject&) { return *this; }

    void Publish(const T& value) const { this->untyped.AsSubject().Publish(&value); }
    void Publish() const
        requires std::is_same_v<T, Signal>
    {
        Publish({});
    }
    void Complete() const { this->untyped.AsSubject().Complete(); }
    bool HasSubscribers() const { return this->untyped.AsSubject().HasSubscribers(); }
};

/// A value that gives itself to each new subscriber, and again whenever it changes.
template <class T>
class ReactiveProperty : public Stream<T> {
public:
    explicit ReactiveProperty(T initial = {}) : Stream<T>(Detail::AnyStream::MakeSubject())
    {
        this->untyped.AsSubject().current = std::make_shared<T>(std::move(initial));
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return Stored(); }
    void SetValue(T value)
    {
        if (!(value == Value()))
            SetValueAndNotify(std::move(value));
    }
    /// Tells the subscribers even if the value is the same.
    void SetValueAndNotify(T value)
    {
        Stored() = value;
        this->untyped.AsSubject().Publish(&value);
    }

private:
    T& Stored() const { return *static_cast<T*>(this->untyped.AsSubject().current.get()); }
};

/// Feeds one subscription of a stream made by `Streams::Create`. As an `Owner`, it lasts as long as that subscription.
template <class T = Signal>
class Emitter {
public:
    explicit Emitter(Detail::SinkPointer sink) : sink(std::move(sink)) {}

    void Next(const T& value) const { sink->Next(&value); }
    void Complete() const { sink->Complete(); }
    operator Owner() const { return *sink; }

private:
    Detail::SinkPointer sink;
};

namespace Streams {

/// Calls `produce` with an `Emitter<T>` at each subscription.
template <class T = Signal, class Producer>
Stream<T> Create(Producer produce)
{
    return Stream<T>(Detail::AnyStream([produce](const Detail::SinkPointer& sink) { produce(Emitter<T>(sink)); }));
}

/// One value at once, then the end.
template <class T>
Stream<T> Return(T value)
{
    return Create<T>([value](const Emitter<T>& out) {
        out.Next(value);
        out.Complete();
    });
}

/// The event must still be there when the stream is subscribed to.
Stream<> From(const Event<>& event);
template <class T>
Stream<T> From(const Event<T>& event)
{
    return Create<T>([&event](Emitter<T> out) { event.Subscribe(out, [out](const T& value) { out.Next(value); }); });
}

/// One signal that long after the subscription, then the end.
Stream<> Timer(double seconds, TimeMode mode = TimeMode::Scaled);
/// 0, 1, 2 and so on, the first after one period.
Stream<int64_t> Interval(double seconds, TimeMode mode = TimeMode::Scaled);
/// A signal in every frame after that of the subscription.
Stream<> EveryUpdate();

/// What `read` gives at the subscription, and then in each frame in which it gives something else.
template <class Getter>
auto Watch(Getter read)
{
    return Return(Signal()).Concat(EveryUpdate()).Select(std::move(read)).DistinctUntilChanged();
}

/// One signal as soon as each of them has given a value or ended, then the end.
Stream<> WhenAll(std::vector<Stream<>> streams);

} // namespace Streams

} // namespace Orvel

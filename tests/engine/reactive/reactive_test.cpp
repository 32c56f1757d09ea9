/*
 * Checks event streams, message brokers, timers and the stored callbacks beneath them, with much
 * attention to what happens when a subscriber alters the subscriptions while a value is being
 * delivered. Stream tests mostly follow one path: the fixture subscribes to a stream and appends
 * what it hears to a list of its own, the test publishes values or steps frames, and the list is
 * then compared. Timer tests record the frame number in which a signal came, so their expectations
 * read as frame counts. Recording has to begin before the publishing, since a plain subject does
 * not replay earlier values.
 */
#include "engine/reactive/broker.h"
#include "engine/reactive/seen_timers.h"
#include "engine/reactive/timers.h"
#include "engine/scene/engine.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shares the lists with real values, so a recorded stream must not itself give -1.
constexpr int End = -1;

class ReactiveTest : public EngineTest {
protected:
    /// What the stream gives from now on, with `End` for its completion.
    const std::vector<int>& Record(const Stream<int>& stream)
    {
        auto& values = recordings.emplace_back();
        stream.Subscribe(this, [&values](int value) { values.push_back(value); }, [&values] { values.push_back(End); });
        return values;
    }

    // Replaces each signal with the number of the frame in which it arrives; the completion is
    // still recorded as `End`.
    const std::vector<int>& RecordFrames(const Stream<>& stream) { return Record(stream.Select(&Time::FrameCount)); }

    // A deque, because appending to it leaves references to earlier elements valid: the callbacks
    // and the callers of Record both hold such references while further recordings are added.
    std::deque<std::vector<int>> recordings;
};

TEST_F(ReactiveTest, SubscribersMayPublishSubscribeDisposeAndThrowDuringDelivery)
{
    const ExpectedErrors errors("broken");
    MessageBroker broker;
    std::vector<std::string> heard;
    const auto listener = [&](std::string name) {
        return [&heard, name](int value) { heard.push_back(name + std::to_string(value)); };
    };
    // Declared ahead of the callbacks because the first one disposes of both through references.
    Subscription first;
    Subscription doomed;
    first = broker.Receive<int>().Subscribe(this, [&] {
        // Without this the nested Publish(2) would enter this same callback again, and so on
        // without end.
        first.Dispose();
        doomed.Dispose();
        broker.Receive<int>().Subscribe(this, listener("late"));
        broker.Publish(2);
        throw std::runtime_error("broken");
    });
    doomed = broker.Receive<int>().Subscribe(this, listener("doomed"));
    broker.Receive<int>().Subscribe(this, listener("plain"));

    // The first subscriber runs its nested Publish(2) to the end before 1 goes any further, hence
    // "plain2" and "late2" come first. Its exception is reported as an error and does not stop the
    // delivery, so "plain1" follows. "late" joined during the delivery of 1 and does not get that
    // value.
    broker.Publish(1);

    EXPECT_THAT(heard, ElementsAre("plain2", "late2", "plain1"));
}

TEST_F(ReactiveTest, SubscriptionsHoldWhileTheListGrowsAndIsSweptUnderThem)
{
    // Enough subscribers to move the list as it grows, and enough ended to sweep it, between each other.
    const Subject<int> numbers;
    // Each live callback holds one copy, so the use count tells how many callbacks still exist.
    const auto captured = std::make_shared<int>();
    std::vector<int> heard;
    std::vector<Subscription> subscriptions;
    std::vector<int> kept;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) {
            const int name = round * 100 + i;
            subscriptions.push_back(numbers.Subscribe(this, [&heard, name, captured] { heard.push_back(name); }));
        }
        for (int i = 0; i < 40; ++i) {
            // Keeps 10 of the 40 in a round (3, 7, ... 39), 30 over the three rounds, so the use
            // count below must be 31 with the local pointer. In round 1, i = 3 has the name 103
            // and the index 43.
            if (i % 4 == 3)
                kept.push_back(round * 100 + i);
            else
                subscriptions[round * 40 + i].Dispose();
        }
    }
    // What an ended callback held goes with it, not at the next delivery.
    EXPECT_EQ(captured.use_count(), 1 + std::ssize(kept));

    numbers.Publish(1);
    EXPECT_EQ(heard, kept);
}

TEST_F(ReactiveTest, MessagesGoByBrokerAndByTheTypePublished)
{
    struct IMessage {
        virtual int Value() const = 0;
    };
    struct Message : IMessage {
        int Value() const override { return 5; }
    };
    const auto& values =
        Record(Broker::Receive<IMessage>().Select([](const IMessage& message) { return message.Value(); }));

    // Not heard, since the type published is Message and the subscriber asked for IMessage. The
    // next goes to a separate broker; the third names the interface on the default broker and
    // gives the single 5.
    Broker::Publish(Message());
    MessageBroker().Publish<IMessage>(Message());
    Broker::Publish<IMessage>(Message());

    EXPECT_THAT(values, ElementsAre(5));
}

#if __has_feature(address_sanitizer)
TEST_F(ReactiveTest, PublishingAllocatesNothing)
{
    // Static because the hook is a plain function pointer and can capture nothing, and per thread
    // so that allocations on other threads do not count.
    static thread_local int allocations = 0;
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                                          [](const volatile void*) {}));
    int total = 0;
    for (int i = 0; i < 100; ++i)
        Broker::Receive<int>().Subscribe(this, [&total](int value) { total += value; });

    // Proves that the hook counts at all, without which the zero below would mean nothing; the
    // exchange also resets the count for the publishing.
    EXPECT_GT(std::exchange(allocations, 0), 0);
    Broker::Publish(1);
    EXPECT_EQ(std::exchange(allocations, 0), 0);
    EXPECT_EQ(total, 100);
}
#endif

TEST_F(ReactiveTest, ACallbackKeepsWhatItCapturedWhileMovedAndLetsGoOnceWhenReplaced)
{
    // The first is small enough to be held in place; the second lives on the heap.
    int total = 0;
    const auto captured = std::make_shared<int>(10);
    Detail::AnyCallback small = [&total](const void* value) { total += *static_cast<const int*>(value); };
    Detail::AnyCallback large = [&total, captured](const void* value) {
        total += *captured * *static_cast<const int*>(value);
    };
    std::vector<Detail::AnyCallback> held;
    held.push_back(std::move(small));
    held.push_back(std::move(large));
    // Asking for more than the capacity forces a reallocation, which moves both callbacks once
    // more.
    held.reserve(held.capacity() + 1);
    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
    // One for the local pointer and one for the callback; a copy left behind by a move would make
    // it three.
    EXPECT_EQ(captured.use_count(), 2);

    const int one = 1;
    for (const auto& callback : held)
        callback(&one);
    // The small callback adds 1 and the large one 10 * 1.
    EXPECT_EQ(total, 11);

    // Replaces the small callback with the large one, so the next call adds 10 to 11, and leaves
    // held[1] empty, which is why calling it at the end throws.
    held[0] = std::move(held[1]);
    held[0](&one);
    EXPECT_EQ(total, 21);
    EXPECT_EQ(captured.use_count(), 2);
    held[0] = nullptr;
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_THROW(held[1](&one), std::bad_function_call);
}

TEST_F(ReactiveTest, ASubscriberMayDestroyTheEventThatCallsIt)
{
    auto event = std::make_unique<Event<int, std::string>>();
    std::string heard;
    // The suffix belongs to the callback and is read after the event is gone, so the callback must
    // outlive the event until it returns.
    event->Subscribe(this, [&, suffix = std::string(40, '!')](int, const std::string& text) {
        event.reset();
        heard = text + suffix.front();
    });
    const Subscription second = event->Subscribe(this, [] { FAIL(); });
    event->Invoke(1, "bye");
    EXPECT_EQ(heard, "bye!");
    EXPECT_FALSE(second.IsActive());
}

TEST_F(ReactiveTest, OperatorsShapeTheValuesAndPassOnTheEnd)
{
    const Subject<int> numbers;
    const auto isOdd = [](int value) { return value % 2 == 1; };
    // Expectations for the input 1, 1, 2, 3 and then completion. TakeWhile ends at the 2, so the
    // later 3 is not passed on although it is odd. Concat turns to the second stream once First
    // has ended, and that stream does not repeat the 1 that ended it.
    const std::pair<Stream<int>, std::vector<int>> cases[] = {
        {numbers.Where(isOdd).Select([](int value) { return value * 10; }), {10, 10, 30, End}},
        {numbers.Skip(2).Take(1), {2, End}},
        {numbers.Take(0), {End}},
        {numbers.TakeWhile(isOdd), {1, 1, End}},
        {numbers.DistinctUntilChanged(), {1, 2, 3, End}},
        {numbers.First().Merge(numbers.Skip(3)), {1, 3, End}},
        {numbers.First().Concat(numbers), {1, 1, 2, 3, End}},
    };
    for (const auto& [stream, expected] : cases)
        Record(stream);
    for (const int value : {1, 1, 2, 3})
        numbers.Publish(value);
    numbers.Complete();
    // Comes after the completion, so no list may contain it.
    numbers.Publish(9);

    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(recordings[i], cases[i].second) << "case " << i;
    // Subscribing to a completed subject gives the end at once.
    EXPECT_THAT(Record(numbers), ElementsAre(End));
}

TEST_F(ReactiveTest, FirstHoldsWhenItsSubscriberPublishesAgain)
{
    const Subject<> taps;
    int count = 0;
    // First has to end before it hands its value over; otherwise the publishing inside the
    // callback would reach it again.
    taps.First().Subscribe(this, [&] {
        ++count;
        taps.Publish();
    });
    taps.Publish();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(taps.HasSubscribers());
}

TEST_F(ReactiveTest, TimersKeepTheirClocks)
{
    Time::SetScale(2);
    const Subject<> taps;
    const auto& zero = RecordFrames(Streams::Timer(0));
    const auto& scaled = RecordFrames(Streams::Interval(0.1).Take(3).AsSignal());
    const auto& delayed = RecordFrames(taps.First().DelayFrames(2));
    const auto& throttled = RecordFrames(taps.ThrottleFirst(0.1, TimeMode::Real));
    const auto& all = RecordFrames(Streams::WhenAll({taps, Streams::Timer(0.1, TimeMode::Real)}));
    EXPECT_THAT(zero, IsEmpty());

    for (int frame = 0; frame < 10; ++frame) {
        taps.Publish();
        Step();
    }

    // At double speed 0.1 s of game time passes in 3 frames, while 0.1 s of real time takes 6. The
    // throttle lets the tap of frame 0 through and opens again at frame 6; WhenAll already has its
    // tap and waits for the timer.
    EXPECT_THAT(zero, ElementsAre(1, End));
    EXPECT_THAT(scaled, ElementsAre(3, 6, 9, End));
    EXPECT_THAT(delayed, ElementsAre(2, End));
    EXPECT_THAT(throttled, ElementsAre(0, 6));
    EXPECT_THAT(all, ElementsAre(6, End));
}

// On a busy device frames of 0.5 s each: the game's clock, cut to 1/30 s a frame, takes thirty of them for a second;
// the time that the screen has been seen counts a quarter of a second for each, and one frame of seconds counts for no
// more than that.
TEST_F(ReactiveTest, TheTimeSeenIsNeitherStretchedBySlowFramesNorUsedUpByOneLongFrame)
{
    Time::SetMaximumDelta(1.0f / 30);
    std::vector<int> scaled, real, seen;
    const auto at = [](std::vector<int>& frames) { return [&frames] { frames.push_back(Time::FrameCount()); }; };
    RunAfter(this, 1, at(scaled));
    RunAfter(this, 1, at(real), TimeMode::Real);
    RunAfterSeen(this, 1, at(seen));
    for (int frame = 0; frame < 4; ++frame)
        Engine::Step(0.5);
    // After four frames the game's clock stands at 4/30 s, the real one reached 1 s in frame 2,
    // and the time seen reaches 4 * 0.25 s in frame 4.
    EXPECT_THAT(scaled, IsEmpty());
    EXPECT_THAT(real, ElementsAre(2));
    EXPECT_THAT(seen, ElementsAre(4));

    std::vector<int> afterALongFrame, atOnce;
    RunAfterSeen(this, 1, at(afterALongFrame));
    RunAfterSeen(this, 0, at(atOnce));
    // Five seconds in one frame still count as 0.25 s seen, so three more frames are needed, which
    // ends the wait in frame 8.
    Engine::Step(5);
    EXPECT_THAT(afterALongFrame, IsEmpty());
    EXPECT_THAT(atOnce, ElementsAre(5)) << "never in the frame in which it was set";
    for (int frame = 0; frame < 3; ++frame)
        Engine::Step(0.5);
    EXPECT_THAT(afterALongFrame, ElementsAre(8));
}

TEST_F(ReactiveTest, WatchesAndPropertiesGiveTheValueAtOnceAndThenItsChanges)
{
    ReactiveProperty<int> page(1);
    const auto& notified = Record(page);
    const auto& watched = Record(Streams::Watch([&] { return page.Value(); }));
    for (const int value : {1, 2, 3})
        page.SetValue(value);
    Step(2);

    // Setting 1 again is no change and is not announced. The watch looks once a frame, so it
    // misses the 2 that was replaced by 3 before the next step.
    EXPECT_THAT(notified, ElementsAre(1, 2, 3));
    EXPECT_THAT(watched, ElementsAre(1, 3));
}

} // namespace
} // namespace Orvel

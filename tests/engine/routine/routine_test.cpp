/*
 * Checks how coroutines run inside the frame loop: how long each wait takes, who receives results
 * and errors, and what ends a routine early. RunRoutine runs a body at once up to its first real
 * wait, and Step resumes it frame by frame. The tests follow progress through the fixture's notes,
 * through counters passed by pointer, or through the flag that Await sets once its awaitable
 * completes. The last test registers callbacks in many ways with one owner and requires silence
 * after the owner is destroyed.
 */
#include "engine/net/http.h"
#include "engine/reactive/broker.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

struct Counter : Component {
    // The co_await stands in the loop's increment, so the first count comes before any wait:
    // starting gives 1 and each later frame adds 1.
    Routine CountForEver(int* count)
    {
        for (;; co_await NextFrame())
            ++*count;
    }
};

struct SharedJob : Shared {
    Routine Work() { co_await WaitFrames(2); }
};

// Takes the awaitable by value so that it lives in the coroutine's frame through the wait. The
// flag stays false if the awaitable throws, and the bool must outlive the routine.
template <class Awaitable>
Routine Await(Awaitable awaitable, bool* finished)
{
    co_await awaitable;
    *finished = true;
}

RoutineOf<int> Doubled(int value)
{
    co_await NextFrame();
    // Thrown after the wait, so the error surfaces in the caller's co_await on a later frame, not
    // while the routine is being started.
    if (value < 0)
        throw std::runtime_error("negative");
    co_return value * 2;
}

class RoutineTest : public EngineTest {
protected:
    // A result of 0 means that the awaitable completed inside RunRoutine, before a frame was
    // stepped.
    template <class Awaitable>
    int FramesToFinish(Awaitable awaitable)
    {
        bool finished = false;
        const int start = Time::FrameCount();
        RunRoutine(this, Await(std::move(awaitable), &finished));
        EXPECT_TRUE(StepUntil([&] { return finished; }));
        return Time::FrameCount() - start;
    }

    Routine Sum(int first, int second)
    {
        notes.push_back("started");
        const int doubled = co_await Doubled(first);
        notes.push_back(std::to_string(doubled + co_await Doubled(second)));
    }

    Routine StopSelf(const RoutineHandle* self)
    {
        const auto local = std::make_unique<std::string>("still here");
        co_await NextFrame();
        self->Stop();
        // Stop has been called, yet the locals live until the next co_await, where the body is
        // left for good.
        notes.push_back(*local);
        co_await NextFrame();
        notes.push_back("too far");
    }

    Routine NoteEndsOfFrames()
    {
        for (;;) {
            co_await EndOfFrame();
            notes.push_back("end");
        }
    }

    std::vector<std::string> notes;
};

TEST_F(RoutineTest, EachWaitTakesItsTime)
{
    Time::SetScale(2);
    EXPECT_EQ(FramesToFinish(NextFrame()), 1);
    EXPECT_EQ(FramesToFinish(WaitSeconds(0)), 1);
    // Scale 2 makes a frame of 1/60 s count as 1/30 s, so 0.1 s takes 3 frames. The real-time wait
    // below ignores the scale and takes 60.
    EXPECT_EQ(FramesToFinish(WaitSeconds(0.1f)), 3);
    EXPECT_EQ(FramesToFinish(WaitRealSeconds(1)), 60);
    EXPECT_EQ(FramesToFinish(WaitUntil([] { return true; })), 0);
    EXPECT_EQ(FramesToFinish(WaitWhile([end = Time::FrameCount() + 4] { return Time::FrameCount() < end; })), 4);
    EXPECT_EQ(FramesToFinish(Routine()), 0);
    EXPECT_EQ(FramesToFinish(RunRoutine(this, Sum(1, 2))), 2);

    const auto operation = New<AsyncOperation>();
    RunAfterFrames(this, 5, [&] { operation->Complete(); });
    EXPECT_EQ(FramesToFinish(operation), 5);
}

TEST_F(RoutineTest, TheEndOfFrameComesOnceAFrameAfterDrawing)
{
    EveryFrame(this, FramePhase::Render, [&] { notes.push_back("draw"); });
    RunRoutine(this, NoteEndsOfFrames());
    Step(2);
    EXPECT_THAT(notes, ElementsAre("draw", "end", "draw", "end"));
}

TEST_F(RoutineTest, ResultsAndErrorsGoToTheCallerAndNoFurther)
{
    const ExpectedErrors thrown("The routine Sum: negative");
    const ExpectedErrors fromCondition("empty reference");
    const RoutineHandle failing = RunRoutine(this, Sum(-1, 0));
    RunRoutine(this, Sum(1, 2));
    EXPECT_THAT(notes, ElementsAre("started", "started"));
    auto flag = New<bool>(true);
    bool finished = false;
    // The predicate follows an emptied reference on the next frame. That error is logged once and
    // ends the routine, so finished stays false.
    RunRoutine(this, Await(WaitWhile([&] { return *flag; }), &finished));
    flag = nullptr;

    Step(3);
    EXPECT_FALSE(failing.IsRunning() || finished);
    EXPECT_EQ(fromCondition.Count(), 1u);
    EXPECT_THAT(notes, ElementsAre("started", "started", "6"));
}

TEST_F(RoutineTest, StoppingFromInsideWaitsForTheStepToEnd)
{
    RoutineHandle handle;
    // The body reaches its first NextFrame before the assignment happens, so it must not read the
    // handle until it has resumed.
    handle = RunRoutine(this, StopSelf(&handle));
    Step(3);
    EXPECT_THAT(notes, ElementsAre("still here"));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItAndDisablingDoesNot)
{
    int count = 0;
    const auto host = Spawn<Counter>();
    host->StartRoutine(host->CountForEver(&count));
    host->SetEnabled(false);
    Step();
    host->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->CountForEver(&count)).IsRunning());
    host->SetActive(true);
    Step();
    // One count comes from the first start and one from the frame spent disabled. The refused
    // start adds none, and reactivating does not revive the stopped routine.
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, AMemberRoutineEndsWithItsComponentAndItsCallerGoesOn)
{
    int count = 0;
    bool finished = false;
    const auto counter = Spawn<Counter>();
    RunRoutine(Forever, Await(counter->CountForEver(&count), &finished));
    DestroyImmediate(counter);
    Step();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(finished);
}

TEST_F(RoutineTest, AMemberRoutineKeepsASharedObjectUntilItEnds)
{
    auto job = New<SharedJob>();
    const WeakRef<SharedJob> watch = job;
    RunRoutine(this, job->Work());
    job = nullptr;
    Step();
    EXPECT_TRUE(watch.Lock());
    Step();
    EXPECT_FALSE(watch.Lock());
}

TEST_F(RoutineTest, ADestroyedObjectIsNeverCalledAgain)
{
    int calls = 0;
    auto captured = std::make_shared<int>();
    const auto call = [&calls, captured] { ++calls; };
    // Two at rest: captured itself and the copy inside call. A higher number at the end would mean
    // that some registration still holds its callback.
    const long usesAtRest = captured.use_count();
    const auto owner = Spawn<Counter>();
    const auto load = New<AsyncOperation>();
    Broker::Receive<int>().Subscribe(owner, call);
    Broker::Receive<int>().Delay(0.5).Subscribe(owner, call);
    RunAfter(owner, 0.5, call);
    RunEvery(owner, 0.1, call);
    Tweens::Value(owner, 0, 1, 0.5f, [call](float) { call(); }).OnComplete(call);
    owner->StartRoutine(owner->CountForEver(&calls));
    RunRoutine(Forever, owner->CountForEver(&calls));
    load->OnCompleted(owner, call);
    Broker::Publish(1);
    Destroy(owner->GetObject());
    EveryFrame(owner, FramePhase::EndOfFrame,
               [&] { Http::Send(owner, {.url = "http://127.0.0.1:1/"}, [call](const HttpExchange&) { call(); }); });
    Step();

    // Calls made before the destruction took effect are allowed, so the count starts again here.
    calls = 0;
    Broker::Publish(2);
    load->Complete();
    Advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Http::InFlightCount(), 0);
    EXPECT_EQ(captured.use_count(), usesAtRest);
}

} // namespace
} // namespace Orvel

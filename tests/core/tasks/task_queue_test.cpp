/*
 * Runs the task queue frame by frame and compares what its tasks report. Tasks made by the
 * fixture's Task write their name, the step and the frame number into notes, so an expectation
 * fixes both the order and the timing. The tests cover failure and retry, stashing, clearing, and
 * waterfalls, which are tasks made of steps that can be added while they run.
 */
#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

// A task whose end the test decides. Without an outcome it is never done; a failed one succeeds
// through Retry, which does not run Execute again.
struct ManualTask : ITask {
    bool IsDone() override { return outcome.has_value(); }
    // The return type needs its namespace because the method of the same name hides the type
    // inside this class.
    Orvel::TaskResult TaskResult() override { return outcome.value_or(TaskResult::Failure); }
    void Execute() override { note("run"); }
    void Retry() override { outcome = TaskResult::Success; }
    void OnSuccess() override { note("success"); }
    void GiveUp() override { note("given up"); }

    std::function<void(const std::string&)> note;
    std::optional<Orvel::TaskResult> outcome;
};

// The type arguments do nothing except appear in the class name, which the test of TaskName reads.
template <class Request, class Response>
struct GenericTask : ManualTask {};

// Waiting a frame first makes the exception come out of a resumed coroutine rather than from its
// start.
Routine FailAfterAFrame()
{
    co_await NextFrame();
    throw std::runtime_error("broken");
}

class TaskQueueTest : public EngineTest {
protected:
    // By default the task has succeeded before it runs, so the queue can pass it on at the next
    // look. An empty outcome makes it wait. The callback refers to the fixture, which must outlive
    // the task.
    Ref<ManualTask> Task(std::string name, std::optional<TaskResult> outcome = TaskResult::Success)
    {
        const auto task = New<ManualTask>();
        task->note = [this, name](const std::string& step) {
            notes.push_back(fmt::format("{} {} @{}", name, step, Time::FrameCount()));
        };
        task->outcome = outcome;
        return task;
    }

    static Ref<SentinelTask> Throwing()
    {
        return New<SentinelTask>([] { throw std::runtime_error("broken"); });
    }

    Handle<TaskQueue> queue = ComponentLocator::Create<TaskQueue>();
    std::vector<std::string> notes;
};

TEST_F(TaskQueueTest, AFailureBlocksTheQueueUntilItIsRetried)
{
    AddToTaskQueue(Task("a"));
    const auto failing = AddToTaskQueue(Task("b", TaskResult::Failure), TaskAttributes::Important);
    // The follow-up becomes due after b has succeeded and runs one frame later, at 7 rather than
    // 6.
    Then(failing, this, [](const Ref<ManualTask>& task) { task->note("then"); });
    Step(5);
    EXPECT_TRUE(queue->HasFailureTask());
    EXPECT_TRUE(queue->HasTasks(TaskAttributes::Important));
    EXPECT_FALSE(queue->HasTasks(TaskAttributes::ShowLoading));

    queue->Retry();
    Step(2);
    EXPECT_FALSE(queue->HasTasks());
    // When a finishes in frame 2, b starts in that same frame. It then blocks the queue until the
    // retry, whose success is noted in frame 6.
    EXPECT_THAT(notes, ElementsAre("a run @1", "a success @2", "b run @2", "b success @6", "b then @7"));
}

TEST_F(TaskQueueTest, AThrowOrAClearedFailureLetsTheRestRun)
{
    const ExpectedErrors errors("broken");
    AddToTaskQueue(Throwing());
    // The continuation runs even though the coroutine threw, and the exception is logged.
    AddToTaskQueue(New<CoroutineTask>(FailAfterAFrame(), [&] { notes.push_back("continued"); }));
    AddToTaskQueue(Task("a", std::nullopt));
    AddToTaskQueue(Task("b"));
    Step(6);
    queue->Retry();
    // Task a has no outcome and would hold up b for good. This call gives it up in frame 6, and b
    // starts in the next one.
    queue->ClearFailureTask();
    Step();
    EXPECT_EQ(errors.Count(), 2u);
    EXPECT_THAT(notes, ElementsAre("continued", "a run @5", "a given up @6", "b run @7"));
}

TEST_F(TaskQueueTest, AStashComesBackWhenTheQueueIsEmpty)
{
    AddToTaskQueue(Task("a"));
    AddToTaskQueue(Task("b"));
    Step();
    queue->StashQueue();
    EXPECT_FALSE(queue->HasTasks());
    AddToTaskQueue(Task("c"));
    // The stash does not push c aside: it returns once c is finished. Task a, already started in
    // frame 1, is then completed without a second run.
    queue->PopStashedQueue();
    Step(3);
    EXPECT_THAT(notes, ElementsAre("a run @1", "c run @2", "c success @3", "a success @4", "b run @4"));
}

TEST_F(TaskQueueTest, ItHoldsATaskUntilItIsPassedOnOrGivenUpWhereverItWaits)
{
    const auto stashed = AddToTaskQueue(Task("stashed"));
    queue->StashQueue();
    const auto failing = AddToTaskQueue(Task("failing", TaskResult::Failure));
    const auto waiting = AddToTaskQueue(Task("waiting"));
    Step(2);
    // Holding covers all three places: the stash, the failed task in front and the line behind it.
    EXPECT_TRUE(queue->Holds(stashed) && queue->Holds(failing) && queue->Holds(waiting));
    EXPECT_FALSE(queue->Holds(Task("elsewhere")));

    queue->ClearFailureTask();
    EXPECT_FALSE(queue->Holds(failing));
    queue->PopStashedQueue();
    Step(4);
    EXPECT_FALSE(queue->Holds(waiting) || queue->Holds(stashed));
    EXPECT_THAT(notes, ElementsAre("failing run @1", "failing given up @2", "waiting run @3", "waiting success @4",
                                   "stashed run @4", "stashed success @5"));
}

TEST_F(TaskQueueTest, AWaterfallGrowsAsItRunsAndResumesFromAFailedStep)
{
    EXPECT_TRUE(New<WaterfallTask>()->IsDone());
    WaterfallTask waterfall;
    // The steps are added by a step that is itself running, so the waterfall has to cope with
    // growing in the middle of its work.
    waterfall.Enqueue(New<SentinelTask>([&] {
        waterfall.Enqueue(Task("a", TaskResult::Failure));
        waterfall.Enqueue(Task("b", TaskResult::Failure));
        waterfall.Enqueue(Task("c"));
    }));

    // No frame passes in this test; the calls on the waterfall drive it, hence frame 0 in the
    // notes. It counts as done when a step fails, too, and the result tells the cases apart.
    EXPECT_TRUE(waterfall.IsDone());
    EXPECT_EQ(waterfall.TaskResult(), TaskResult::Failure);
    waterfall.Retry();
    EXPECT_TRUE(waterfall.IsDone());
    // Step b has failed, but skipping it still reports its success before c runs.
    waterfall.SkipCurrentTask();
    EXPECT_TRUE(waterfall.IsDone());
    EXPECT_EQ(waterfall.TaskResult(), TaskResult::Success);
    EXPECT_THAT(notes, ElementsAre("a run @0", "a success @0", "b run @0", "b success @0", "c run @0", "c success @0"));
}

TEST_F(TaskQueueTest, AStepWhoseCallbackThrowsIsLoggedOnceAndPassed)
{
    const ExpectedErrors errors("broken");
    AddToTaskQueue(New<WaterfallTask>(std::vector<Ref<ITask>>{Throwing(), Task("a")}));
    Step(5);
    // One entry shows that the step's exception is not logged a second time by the queue around
    // the waterfall.
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_FALSE(queue->HasTasks());
    EXPECT_THAT(notes, ElementsAre("a run @2", "a success @2"));
}

TEST_F(TaskQueueTest, AStepMayPollAndClearTheQueueThatRunsIt)
{
    struct Cleared : WaterfallTask {
        // The step clears the queue that contains this waterfall, so its success must no longer be
        // announced.
        void CustomOnSuccess() override { FAIL() << "It was no longer in the queue"; }
    };
    AddToTaskQueue(New<Cleared>())->Enqueue(New<SentinelTask>([&] {
        EXPECT_FALSE(queue->HasFailureTask());
        // The waterfall is still executing while it is removed. Task "dropped" is given up at
        // once, and "after", queued following the clear, already runs in this frame.
        queue->Clear();
        AddToTaskQueue(Task("after"));
    }));
    AddToTaskQueue(Task("dropped"));
    Step(2);
    EXPECT_THAT(notes, ElementsAre("dropped given up @2", "after run @2"));
}

TEST_F(TaskQueueTest, EveryTaskThatIsClearedIsToldAfterTheQueueHasLetGo)
{
    AddToTaskQueue(Task("stashed"));
    queue->StashQueue();
    const auto failed = AddToTaskQueue(Task("failed", TaskResult::Failure));
    AddToTaskQueue(New<WaterfallTask>(std::vector<Ref<ITask>>{Task("step"), Task("next step")}));
    // The capture copies the old callback before the new one replaces it, so the wrapper calls the
    // original and not itself.
    failed->note = [this, note = failed->note](const std::string& step) {
        note(step);
        if (step == "given up")
            AddToTaskQueue(Task("queued when told"));
    };
    Step(2);
    queue->Clear();
    Step(2);
    // The waiting waterfall passes the news on to both of its steps, and the stash is told last.
    // The task queued during the clearing survives, since the queue was emptied before anyone was
    // told.
    EXPECT_THAT(notes, ElementsAre("failed run @1", "failed given up @2", "step given up @2", "next step given up @2",
                                   "stashed given up @2", "queued when told run @3", "queued when told success @4"));
}

TEST_F(TaskQueueTest, ATaskIsNamedByItsClassOrItsLastTypeArgument)
{
    EXPECT_EQ(TaskName(New<WaterfallTask>()), "WaterfallTask");
    // For a template the last argument gives the name, so the response type is shown and not
    // GenericTask.
    EXPECT_EQ(TaskName(New<GenericTask<int, SentinelTask>>()), "SentinelTask");
    EXPECT_EQ(TaskName(nullptr), "");
}

} // namespace
} // namespace Orvel

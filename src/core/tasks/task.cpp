/*
 * Implements the tasks that the queue polls. A waterfall moves on inside IsDone: each finished
 * step gets its OnSuccess, then the next step is started, until one is still running or has
 * failed. Its current step stays in place after the last one, so that result and property can
 * still be read from it.
 */
#include "core/tasks/task.h"

#include "base/log.h"
#include "base/text/text.h"
#include "core/tasks/coroutine_runner.h"

namespace Orvel {

std::string ITask::ToString() const
{
    std::string text = TypeName(typeid(*this));
    // The order matters: " >" is replaced before ">", or the space would be left over.
    // "A::B<C::D>" becomes "A.B[C.D]", from which TaskName takes "D".
    for (const auto& [from, to] : {std::pair{"::", "."}, {", ", "]["}, {" >", "]"}, {"<", "["}, {">", "]"}})
        text = Replace(text, from, to);
    return text;
}

std::string TaskName(const Ref<ITask>& task)
{
    const std::string text = task ? task->ToString() : "";
    const auto pieces = SplitAny(text, {".", "[", "]"}, SplitOptions::RemoveEmptyEntries);
    return pieces.empty() ? text : pieces.back();
}

CoroutineTask::CoroutineTask(Routine routine, std::function<void()> continuation)
    : orderEnumerator(std::move(routine)), continuation(std::move(continuation))
{
}

void CoroutineTask::Execute()
{
    // A second call does nothing, since the routine has already been moved out by then.
    if (!std::exchange(isStarted, true))
        CoroutineRunner::Run(RunToEnd());
}

Routine CoroutineTask::RunToEnd()
{
    // Run apart, so that the task ends even when the routine throws.
    co_await CoroutineRunner::Run(std::move(orderEnumerator));
    // Set before the continuation runs, so that code called from there already sees the task as
    // done.
    isDone = true;
    if (continuation)
        continuation();
}

Ref<ITask> WaterfallTask::Current()
{
    if (!current && !tasks.empty()) {
        current = tasks.front();
        tasks.pop_front();
    }
    return current;
}

bool WaterfallTask::IsDone()
{
    // A step's callback may drop the last reference to this task, or ask again through the queue.
    const auto keepAlive = weak_from_this().lock();
    // An inner call made from the step's OnSuccess must not finish the same step twice.
    if (isFinishingStep)
        return false;

    while (!isAllDone) {
        const Ref<ITask> step = Current();
        if (step && !step->IsDone())
            return false;
        // Done but not isAllDone, so polling goes on from this same step after a retry.
        if (step && step->TaskResult() == TaskResult::Failure)
            return true;
        isAllDone = !step || !FinishStep(step);
    }
    return true;
}

bool WaterfallTask::FinishStep(const Ref<ITask>& step)
{
    isFinishingStep = true;
    RunGuarded(fmt::format("Finishing the step {}", TaskName(step)), [&] { step->OnSuccess(); });
    isFinishingStep = false;
    // Read only after OnSuccess, which may have enqueued further steps.
    if (tasks.empty())
        return false;
    current = nullptr;
    Current()->Execute();
    return true;
}

TaskResult WaterfallTask::TaskResult()
{
    const Ref<ITask> step = Current();
    return step ? step->TaskResult() : TaskResult::Success;
}

Ref<ITaskProperty> WaterfallTask::TaskProperty()
{
    const Ref<ITask> step = Current();
    return step ? step->TaskProperty() : nullptr;
}

void WaterfallTask::Execute()
{
    if (const Ref<ITask> step = Current())
        step->Execute();
    else
        isAllDone = true;
}

void WaterfallTask::Retry()
{
    if (const Ref<ITask> step = Current())
        step->Retry();
}

void WaterfallTask::GiveUp()
{
    // The steps are taken out first, so a GiveUp that asks this waterfall again finds it empty.
    std::vector<Ref<ITask>> steps;
    if (current)
        steps.push_back(std::exchange(current, nullptr));
    steps.insert(steps.end(), tasks.begin(), tasks.end());
    tasks.clear();
    for (const Ref<ITask>& step : steps)
        step->GiveUp();
}

void WaterfallTask::SkipCurrentTask()
{
    const auto keepAlive = weak_from_this().lock();
    if (const Ref<ITask> step = Current())
        FinishStep(step);
}

} // namespace Orvel

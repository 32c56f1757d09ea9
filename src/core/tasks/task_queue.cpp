/*
 * Runs one task at a time from OnUpdate: a task that has succeeded is passed on first, then a
 * released queue may come back, then the next waiting task starts. Polling a task or calling its
 * callbacks can change the queue, so the code takes its own reference beforehand and compares
 * again afterwards, or empties the queue before it calls out.
 */
#include "core/tasks/task_queue.h"

#include "base/log.h"
#include "core/objects/component_locator.h"

namespace Orvel {
namespace {

template <class T>
T TakeFirst(std::deque<T>& queue)
{
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace

Handle<TaskQueue> TaskQueue::Instance()
{
    return ComponentLocator::Get<TaskQueue>();
}

void TaskQueue::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

Ref<ITask> TaskQueue::Add(Ref<ITask> task, TaskAttributes attributes)
{
    queuedTasks.push_back({task, attributes});
    return task;
}

bool TaskQueue::HasTasks(TaskAttributes mask) const
{
    // An empty slot has the attributes 0 and so matches no mask, not even All. A mask of 6 matches
    // a task marked 2 or 4, but not one marked 1.
    const auto matches = [mask](const InternalTask& entry) { return (ToInt(entry.taskAttributes) & ToInt(mask)) != 0; };
    // Queues that were set aside do not count here, whereas Holds searches them too.
    return matches(executedTask) || std::any_of(queuedTasks.begin(), queuedTasks.end(), matches);
}

bool TaskQueue::HasFailureTask() const
{
    // Polling runs a waterfall's callbacks, which may clear the queue.
    const Ref<ITask> task = executedTask.task;
    return task && task->IsDone() && task == executedTask.task && task->TaskResult() == TaskResult::Failure;
}

bool TaskQueue::Holds(const Ref<ITask>& task) const
{
    const auto isIt = [&task](const InternalTask& entry) { return entry.task == task; };
    const auto holds = [&isIt](const InternalTask& executed, const std::deque<InternalTask>& queued) {
        return isIt(executed) || std::any_of(queued.begin(), queued.end(), isIt);
    };
    const auto holdsSaved = [&holds](const std::deque<SavedQueue>& saved) {
        return std::any_of(saved.begin(), saved.end(),
                           [&holds](const SavedQueue& queue) { return holds(queue.executedTask, queue.queuedTasks); });
    };
    return holds(executedTask, queuedTasks) || holdsSaved(stashedQueue) || holdsSaved(popingQueue);
}

void TaskQueue::Retry()
{
    if (HasFailureTask())
        ExecutedTask()->Retry();
}

void TaskQueue::Clear()
{
    std::vector<Ref<ITask>> dropped;
    const auto drop = [&dropped](const InternalTask& entry) {
        if (entry.task)
            dropped.push_back(entry.task);
    };
    drop(executedTask);
    std::for_each(queuedTasks.begin(), queuedTasks.end(), drop);
    for (const std::deque<SavedQueue>* saved : {&stashedQueue, &popingQueue}) {
        for (const SavedQueue& queue : *saved) {
            drop(queue.executedTask);
            std::for_each(queue.queuedTasks.begin(), queue.queuedTasks.end(), drop);
        }
    }
    executedTask = {};
    queuedTasks.clear();
    stashedQueue.clear();
    popingQueue.clear();
    GiveUp(dropped);
}

void TaskQueue::ClearFailureTask()
{
    if (executedTask.task && executedTask.task->TaskResult() == TaskResult::Failure)
        GiveUp({std::exchange(executedTask, {}).task});
}

void TaskQueue::GiveUp(const std::vector<Ref<ITask>>& dropped)
{
    for (const Ref<ITask>& task : dropped)
        RunGuarded(fmt::format("Giving up {}", TaskName(task)), [&] { task->GiveUp(); });
}

void TaskQueue::StashQueue()
{
    // Both are left empty, so tasks added from now on run while the saved ones rest. Stashing A
    // and then B means that the first pop releases A.
    stashedQueue.push_back({std::exchange(executedTask, {}), std::exchange(queuedTasks, {})});
}

void TaskQueue::PopStashedQueue()
{
    if (!stashedQueue.empty())
        popingQueue.push_back(TakeFirst(stashedQueue));
}

void TaskQueue::OnUpdate()
{
    PassOnSucceededTask();
    // Released queues come back one at a time, and only when nothing is running or waiting.
    if (!executedTask.task && queuedTasks.empty() && !popingQueue.empty()) {
        SavedQueue saved = TakeFirst(popingQueue);
        // The restored task is not executed again, only polled from the next frame on. If the slot
        // was saved empty, the first waiting task starts below in this same frame.
        executedTask = saved.executedTask;
        queuedTasks = std::move(saved.queuedTasks);
    }
    if (!executedTask.task && !queuedTasks.empty()) {
        executedTask = TakeFirst(queuedTasks);
        ExecutedTask()->Execute();
    }
}

void TaskQueue::PassOnSucceededTask()
{
    const Ref<ITask> task = executedTask.task;
    // The slot is compared again after IsDone, since a waterfall's step may have cleared or
    // stashed the queue meanwhile; the success then must not be passed on from here.
    if (!task || !task->IsDone() || task != executedTask.task || task->TaskResult() != TaskResult::Success)
        return;
    try {
        task->OnSuccess();
    } catch (...) {
        // Emptied before the exception goes on, or the next frame would call OnSuccess on the same
        // task again.
        executedTask = {};
        throw;
    }
    executedTask = {};
}

} // namespace Orvel

#pragma once

#include "core/tasks/task.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Flags. While an `Important` task is queued or running, the busy indicator shows and scene loads wait.
NAMED_ENUM(TaskAttributes, Default = 1, ShowLoading = 2, Important = 4, All = -1);

/// Runs the application's tasks one at a time, in the order added, starting at most one a frame. A failed task blocks
/// the rest until it is retried or cleared.
class TaskQueue final : public Component {
public:
    /// The one queue, from the service locator.
    static Handle<TaskQueue> Instance();

    Ref<ITask> Add(Ref<ITask> task, TaskAttributes attributes = TaskAttributes::Default);

    /// The task that is running or has failed, or empty.
    Ref<ITask> ExecutedTask() const { return executedTask.task; }
    /// Whether a running, failed or waiting task has any of those attributes.
    bool HasTasks(TaskAttributes mask = TaskAttributes::All) const;
    bool HasFailureTask() const;
    /// Whether the task is running, failed, waiting or set aside here: not once it has been passed on or given up.
    bool Holds(const Ref<ITask>& task) const;

    void Retry();
    /// Drops every task, waiting or set aside, and tells each that it has been given up. A task that is sending goes
    /// on, but its success is passed on to nobody.
    void Clear();
    /// Drops the running task unless it has succeeded, and tells it that it has been given up.
    void ClearFailureTask();

    /// Sets aside all that is running or waiting.
    void StashQueue();
    /// Releases the oldest of what was set aside. It comes back once the queue is empty.
    void PopStashedQueue();

    void OnWake() override;
    void OnUpdate() override;

private:
    struct InternalTask {
        Ref<ITask> task;
        TaskAttributes taskAttributes{};
    };

    struct SavedQueue {
        InternalTask executedTask;
        std::deque<InternalTask> queuedTasks;
    };

    void PassOnSucceededTask();
    /// After the queue has let go of them, so that a task queued from their callbacks stays.
    static void GiveUp(const std::vector<Ref<ITask>>& dropped);

    InternalTask executedTask;
    std::deque<InternalTask> queuedTasks;
    std::deque<SavedQueue> stashedQueue;
    std::deque<SavedQueue> popingQueue;
};

/// Answers the same task, so that calls chain.
template <class T>
Ref<T> AddToTaskQueue(Ref<T> task, TaskAttributes attributes = TaskAttributes::Default)
{
    TaskQueue::Instance()->Add(task, attributes);
    return task;
}

/// Calls `action(task)` once everything queued so far has succeeded. It does not queue `task` itself.
template <class T, class Action>
Ref<SentinelTask> Then(Ref<T> task, Owner owner, Action action)
{
    return AddToTaskQueue(New<SentinelTask>(owner.Guard([task, action] { action(task); })));
}

} // namespace Orvel

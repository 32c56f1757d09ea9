#pragma once

#include "base/enum.h"
#include "engine/routine/routine.h"

#include <deque>

namespace Orvel {

/// A task that has not finished reads as failed.
NAMED_ENUM(TaskResult, Failure, Success);

/// What a failed task has to tell whoever handles the failure.
class ITaskProperty {
public:
    virtual ~ITaskProperty() = default;
    virtual std::string InquireMessage() const = 0;
};

/// A job that is started once and then polled. It can own callbacks, and its member routines keep it alive.
class ITask : public Shared, public Lifetime {
public:
    /// With success or failure. Asking may move the task on.
    virtual bool IsDone() = 0;
    virtual Orvel::TaskResult TaskResult() = 0;
    virtual Ref<ITaskProperty> TaskProperty() { return nullptr; }
    /// A step of a waterfall may be executed a second time while it runs, and must ignore that.
    virtual void Execute() = 0;
    virtual void Retry() {}
    /// Called once by the queue, or by the enclosing waterfall, after the task has reported success.
    virtual void OnSuccess() {}
    /// Called by the queue when it drops the task before its success has been passed on, so that whoever waits for
    /// it can stop: `OnSuccess` will never come.
    virtual void GiveUp() {}

    /// The name of the class, with dots between its parts and square brackets round its type arguments.
    virtual std::string ToString() const;
};

/// For logs and dialogs: the last name in the task's text, which for a request is its response type.
std::string TaskName(const Ref<ITask>& task);

/// Runs its continuation when its turn comes.
class SentinelTask : public ITask {
public:
    explicit SentinelTask(std::function<void()> continuation) : continuation(std::move(continuation)) {}

    bool IsDone() override { return true; }
    Orvel::TaskResult TaskResult() override { return TaskResult::Success; }
    void Execute() override {}
    void OnSuccess() override { continuation(); }

private:
    std::function<void()> continuation;
};

/// Runs a routine on the global host and then the continuation, if any. It never fails.
class CoroutineTask : public ITask {
public:
    explicit CoroutineTask(Routine routine, std::function<void()> continuation = {});

    bool IsDone() override { return isDone; }
    Orvel::TaskResult TaskResult() override { return TaskResult::Success; }
    void Execute() override;

private:
    Routine RunToEnd();

    Routine orderEnumerator;
    std::function<void()> continuation;
    bool isStarted = false;
    bool isDone = false;
};

/// Steps run in order as one task. A step's `OnSuccess` may enqueue more. A failed step holds it until it is retried.
class WaterfallTask : public ITask {
public:
    WaterfallTask() = default;
    explicit WaterfallTask(const std::vector<Ref<ITask>>& steps) : tasks(steps.begin(), steps.end()) {}

    template <class T>
    Ref<T> Enqueue(Ref<T> task)
    {
        tasks.emplace_back(task);
        return task;
    }

    /// Whoever asks drives the waterfall, through as many steps as are done.
    bool IsDone() override;
    Orvel::TaskResult TaskResult() override;
    Ref<ITaskProperty> TaskProperty() override;
    void Execute() override;
    void Retry() override;
    void OnSuccess() override { CustomOnSuccess(); }
    virtual void CustomOnSuccess() {}
    /// Gives up the current step and every one that has not run.
    void GiveUp() override;

    /// Treats the current step as if it had succeeded. The last step stays current, and so stays failed.
    void SkipCurrentTask();

private:
    Ref<ITask> Current();
    /// Answers whether there was a next step to start.
    bool FinishStep(const Ref<ITask>& step);

    std::deque<Ref<ITask>> tasks;
    Ref<ITask> current;
    bool isAllDone = false;
    bool isFinishingStep = false;
};

} // namespace Orvel

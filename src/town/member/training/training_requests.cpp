#include "town/member/training/training_requests.h"

#include "core/tasks/task_queue.h"

namespace Orvel::Training {

void TrainingRequests::Poll()
{
    const Handle<TaskQueue> queue = TaskQueue::Instance();
    std::vector<std::function<void()>> givenUp;
    std::erase_if(watched, [&](const Watched& entry) {
        if (entry.task->IsSuccess())
            return true;
        // A failed task stays in the queue while its error is handled, and may yet be retried. One that is neither
        // running nor waiting behind others has been cleared away.
        const bool isHeld = queue->ExecutedTask().Pointer().get() == entry.task.Pointer().get() || queue->HasTasks();
        if (isHeld)
            return false;
        givenUp.push_back(entry.onGivenUp);
        return true;
    });
    for (const auto& callback : givenUp)
        if (callback)
            callback();
}

} // namespace Orvel::Training

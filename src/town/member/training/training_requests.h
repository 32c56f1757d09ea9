#pragma once

#include "network/api_request_task.h"

#include <functional>

namespace Orvel::Training {

/// Sends the training dialog's requests, and tells it when one is given up: after a failure whose handling clears the
/// task queue, no answer will come, and a flag that waits for one would wait for ever.
class TrainingRequests {
public:
    /// `onGivenUp` runs at most once, and never after `onResponse`.
    template <class Request>
    void Send(Request request, bool isBlockTap, Owner owner, typename RequestTask<Request>::Callback onResponse,
              std::function<void()> onGivenUp)
    {
        const auto task = APIRequestTask::ToTask(std::move(request), isBlockTap);
        AddToTaskQueue(task->OnResponse(owner, std::move(onResponse)));
        watched.push_back({task, std::move(onGivenUp)});
    }

    /// Once a frame: looks for requests that the queue has let go of unanswered.
    void Poll();
    bool HasPending() const { return !watched.empty(); }

private:
    struct Watched {
        Ref<APIRequestTask> task;
        std::function<void()> onGivenUp;
    };
    std::vector<Watched> watched;
};

} // namespace Orvel::Training

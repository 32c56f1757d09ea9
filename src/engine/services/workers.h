#pragma once

#include "engine/routine/routine.h"

#include <functional>

namespace Orvel {

/// From any thread: runs `action` in the next frame's loading phase, in the order posted.
void PostToMainThread(std::function<void()> action);

/// Runs `work` on one of a few background threads. It is not cancelled with its caller, so it must capture values, and
/// touch nothing of the engine. What it throws is logged. The operation completes, on the main thread, either way.
Ref<AsyncOperation> RunOnWorker(std::function<void()> work);

/// Then hands the result to `onDone` on the main thread, unless `work` threw or `owner` is gone.
template <class Work, class Callback>
void RunOnWorker(Owner owner, Work work, Callback onDone)
{
    const auto result = std::make_shared<std::optional<decltype(work())>>();
    const auto operation = RunOnWorker([result, work = std::move(work)]() mutable { result->emplace(work()); });
    operation->OnCompleted(owner, [result, onDone = std::move(onDone)]() mutable {
        if (*result)
            onDone(std::move(**result));
    });
}

namespace Workers {

/// How many operations of `RunOnWorker` have not completed.
int PendingCount();

/// Blocks until all work has been done. Its operations complete in the next frame.
void WaitUntilIdle();

} // namespace Workers

} // namespace Orvel

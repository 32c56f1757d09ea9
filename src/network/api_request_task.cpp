/*
 * Runs one request as a task: it sends, records the result as `Ok`, `ErrorHandle` or `Failure`,
 * and then waits to be told what to do. The success callback runs only through `OnSuccess`, and
 * the error callback only when an `ErrorMessageApiRequestTask` arrives while this task's property
 * is the one at the queue. A retry resets the same `WebRoutine` and goes through the same path
 * again.
 */
#include "network/api_request_task.h"

#include "base/log.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "messages/application_messages.h"
#include "network/endpoint.h"

#include <map>

namespace Orvel {

void ApiRequestTaskProperty::SetResultDetail(WebApiResult resultType, std::string message)
{
    ResultType = resultType;
    inquireMessage = std::move(message);
}

APIRequestTask::APIRequestTask(Ref<IRequest> request, bool isBlockTap)
    : internalOrder(New<WebRoutine>(std::move(request))), isBlockTap(isBlockTap)
{
}

void APIRequestTask::Execute()
{
    if (state == State::Initial)
        StartRequest(false);
}

void APIRequestTask::Retry()
{
    // Only a task that has failed can be sent again; one that is still requesting or has succeeded
    // is left alone.
    if (state != State::ErrorHandle && state != State::Failure)
        return;
    internalOrder->Reset();
    if (taskProperty->IsResetRequestId)
        internalOrder->ResetRequestId();
    StartRequest(true);
}

void APIRequestTask::OnSuccess()
{
    if (state == State::Ok && onSuccessResponse)
        onSuccessResponse(internalOrder->UntypedResponse());
}

void APIRequestTask::Listen(Owner owner, std::function<void(const Ref<ApiResponse>&)> onResponse, ErrorCallback onError)
{
    onSuccessResponse = owner.Guard(std::move(onResponse));
    // A null handler stays null instead of being wrapped, because `OnErrorMessage` tests it before
    // calling.
    onErrorResponse = onError ? ErrorCallback(owner.Guard(std::move(onError))) : nullptr;
}

void APIRequestTask::ListenForGivingUp(Owner owner, std::function<void()> onGivenUp)
{
    this->onGivenUp = onGivenUp ? std::function<void()>(owner.Guard(std::move(onGivenUp))) : nullptr;
}

void APIRequestTask::GiveUp()
{
    // The subscription and the success callback go first, so neither can fire once the task is
    // given up. `std::exchange` empties the member before the call, so a second `GiveUp`, even
    // from inside the callback, does not call it again.
    errorSubscription.Dispose();
    onSuccessResponse = nullptr;
    if (const auto givenUp = std::exchange(onGivenUp, nullptr))
        givenUp();
}

std::string APIRequestTask::ToString() const
{
    const Endpoint& endpoint = internalOrder->Request()->GetEndpoint();
    return fmt::format("Orvel.APIRequestTask[Orvel.{},Orvel.{}]", TypeName(*endpoint.requestType->id),
                       TypeName(*endpoint.responseType->id));
}

// The base is initialized before `Error`, so the row is still intact when the text is built and is
// moved from only afterwards. An empty row stands for giving up.
RequestFailed::RequestFailed(Row<ErrorData> error)
    : std::runtime_error(error ? "The request failed with " + error->Name : "The request was given up"),
      Error(std::move(error))
{
}

void APIRequestTask::StartRequest(bool isRetry)
{
    // Set before the started notice goes out, so its receivers already see a task that is running.
    state = State::Requesting;
    isDone = false;
    Broker::Publish(ApiRequestStarted{isBlockTap});
    ReleaseEarlierTaskOfEndpoint();
    sending = CoroutineRunner::Run(Send(isRetry));
}

// A task that was cleared from the queue in mid-flight must not apply its answer over that of its successor.
void APIRequestTask::ReleaseEarlierTaskOfEndpoint()
{
    // Weak references, so the table does not keep finished tasks alive.
    static std::map<const Endpoint*, WeakRef<APIRequestTask>> latestTasks;
    WeakRef<APIRequestTask>& latest = latestTasks[&internalOrder->Request()->GetEndpoint()];
    // On a retry the earlier task can be this one: its old coroutine and error subscription are
    // dropped before the new sending begins.
    if (const Ref<APIRequestTask> earlier = latest.Lock()) {
        earlier->sending.Stop();
        earlier->errorSubscription.Dispose();
    }
    latest = RefTo(this);
}

Routine APIRequestTask::Send(bool isRetry)
{
    co_await internalOrder->Send();
    // A retry reports its result a frame later than a first attempt would.
    if (isRetry)
        co_await NextFrame();
    OnCompleteInternal();
}

void APIRequestTask::OnCompleteInternal()
{
    const WebApiResult result = internalOrder->Result();
    if (result == WebApiResult::Success) {
        taskProperty->SetResultDetail(result, "");
        state = State::Ok;
    } else {
        taskProperty->SetResultDetail(result, internalOrder->ErrorCode().value_or(""));
        // Only `MustErrorHandle` leads to `ErrorHandle` and the warning below; every other failure
        // becomes `Failure`. Both listen for the error message.
        state = result == WebApiResult::MustErrorHandle ? State::ErrorHandle : State::Failure;
        errorSubscription = Broker::Receive<ErrorMessageApiRequestTask>().Subscribe(
            this, [this](const ErrorMessageApiRequestTask& message) { OnErrorMessage(message.Error); });
    }
    if (state == State::ErrorHandle) {
        // A refused request has no response to show.
        LogWarning("{0} => {1}: {2}, {3}({4}), {5}\n", internalOrder->Request()->GetUrl(), "",
                   internalOrder->StatusCode(), Orvel::ToString(result), state, taskProperty->InquireMessage());
    }
    // Comes after the state, the result detail and the subscription, so whoever finds the task
    // done finds those ready too.
    isDone = true;
    Broker::Publish(ApiRequestEnded{});
}

void APIRequestTask::OnErrorMessage(const Row<ErrorData>& error)
{
    // The message is about whichever task holds the queue: this one, a waterfall that has come to it, or another.
    const Ref<ITask> failed = TaskQueue::Instance()->ExecutedTask();
    if (!failed || failed->TaskProperty() != TaskProperty())
        return;

    // The queue may be all that holds this task.
    const Ref<APIRequestTask> self = RefTo(this);
    // Disposed before the callback runs, so one failure is told to it once.
    errorSubscription.Dispose();
    if (onErrorResponse)
        onErrorResponse(error);
    // Such a row also clears the failed task from the queue, after its own handler has run; for
    // other rows the queue is left untouched here.
    if (error->Logic == ErrorLogicType::UniqueHandle)
        TaskQueue::Instance()->ClearFailureTask();
}

} // namespace Orvel

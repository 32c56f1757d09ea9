#pragma once

#include "core/tasks/task_queue.h"
#include "masterdata/table.h"
#include "network/web_routine.h"

#include <stdexcept>

namespace Orvel {

struct ErrorData;

/// How the last send of a request ended, for whoever handles its failure.
class ApiRequestTaskProperty final : public ITaskProperty {
public:
    /// The server's name for the error. Empty after a success, and after a failure with no error body.
    std::string InquireMessage() const override { return inquireMessage; }
    void SetResultDetail(WebApiResult resultType, std::string message);

    WebApiResult ResultType = WebApiResult::None;
    /// Leaves a `MustErrorHandle` failure to the caller.
    bool IsSuppressesErrorDialog = false;
    /// Gives each retry a new request id.
    bool IsResetRequestId = false;

private:
    std::string inquireMessage;
};

/// Hands the row of a server error to the request that has failed with it.
struct ErrorMessageApiRequestTask {
    Row<ErrorData> Error;
};

template <class Request>
class RequestTask;

/// One call to the server as a task. After a failure it holds the queue until it is retried or cleared; a task that is
/// cleared before its response has been handed on is given up, and says so to whoever asked.
///
///     const auto task = APIRequestTask::ToTask(DeckListRequest(), true);
///     AddToTaskQueue(task->OnResponse(this, [this](const Ref<DeckListResponse>& response) { Show(response); }));
class APIRequestTask : public ITask {
public:
    NESTED_ENUM(State, Initial, BlockRequest, Requesting, Ok, ErrorHandle, Failure);
    using ErrorCallback = std::function<void(const Row<ErrorData>&)>;

    /// Nothing is sent until the task is executed.
    template <class Request>
    static Ref<RequestTask<Request>> ToTask(Request request, bool isBlockTap)
    {
        return New<RequestTask<Request>>(New<Request>(std::move(request)), isBlockTap);
    }

    APIRequestTask(Ref<IRequest> request, bool isBlockTap);

    bool IsDone() override { return isDone; }
    Orvel::TaskResult TaskResult() override { return IsSuccess() ? TaskResult::Success : TaskResult::Failure; }
    Ref<ITaskProperty> TaskProperty() override { return taskProperty; }
    void Execute() override;
    void Retry() override;
    void OnSuccess() override;
    void GiveUp() override;
    std::string ToString() const override;

    bool IsSuccess() const { return isDone && state == State::Ok; }
    bool IsBlockTap() const { return isBlockTap; }

protected:
    /// Guards the callbacks with their owner in one place, rather than in the code of each class of request.
    void Listen(Owner owner, std::function<void(const Ref<ApiResponse>&)> onResponse, ErrorCallback onError);
    void ListenForGivingUp(Owner owner, std::function<void()> onGivenUp);

    Ref<WebRoutine> internalOrder;
    std::function<void(const Ref<ApiResponse>&)> onSuccessResponse;
    ErrorCallback onErrorResponse;
    std::function<void()> onGivenUp;

private:
    void StartRequest(bool isRetry);
    Routine Send(bool isRetry);
    void OnCompleteInternal();
    void OnErrorMessage(const Row<ErrorData>& error);
    void ReleaseEarlierTaskOfEndpoint();

    State state = State::Initial;
    bool isDone = false;
    bool isBlockTap;
    Ref<ApiRequestTaskProperty> taskProperty = New<ApiRequestTaskProperty>();
    RoutineHandle sending;
    Subscription errorSubscription;
};

/// An `APIRequestTask` that knows the class of its response.
template <class Request>
class RequestTask final : public APIRequestTask {
public:
    using ResponseType = typename Request::Response;
    using Callback = std::function<void(const Ref<ResponseType>&)>;
    using APIRequestTask::APIRequestTask;

    /// `onResponse` runs after the applier. Neither runs once `owner` is gone, though the request still goes out.
    Ref<RequestTask> OnResponse(Owner owner, Callback onResponse, ErrorCallback onError = {})
    {
        Listen(
            owner,
            [onResponse = std::move(onResponse)](const Ref<ApiResponse>& response) {
                if (onResponse)
                    onResponse(Typed(response));
            },
            std::move(onError));
        return RefTo(this);
    }

    /// `onGivenUp` runs, once, where the response callback never will: when the queue drops the task after its
    /// failure (the player went back from the error, it was a toast, the caller handled it itself, or the game went
    /// home or to the title), or while it waited behind one. It is for letting go of what waits for the answer, such
    /// as a flag or a curtain, and not for new requests. Not once `owner` is gone.
    Ref<RequestTask> OnGivenUp(Owner owner, std::function<void()> onGivenUp)
    {
        ListenForGivingUp(owner, std::move(onGivenUp));
        return RefTo(this);
    }

    /// Empty until it has succeeded.
    Ref<ResponseType> Response() const { return Typed(internalOrder->UntypedResponse()); }

private:
    static Ref<ResponseType> Typed(const Ref<ApiResponse>& response) { return response.StaticAs<ResponseType>(); }
};

/// The usual way to call the server: through the task queue, with taps blocked meanwhile.
template <class Request>
Ref<RequestTask<Request>> QueueRequest(Request request, Owner owner = Forever,
                                       typename RequestTask<Request>::Callback onResponse = {},
                                       APIRequestTask::ErrorCallback onError = {})
{
    const auto task = APIRequestTask::ToTask(std::move(request), true);
    return AddToTaskQueue(task->OnResponse(owner, std::move(onResponse), std::move(onError)));
}

/// Thrown into the routine that awaits a request which was given up (see `AwaitResponse`). `Error` is the row of the
/// server's error it failed with; empty where none came, as for a cut connection the player went back from.
class RequestFailed : public std::runtime_error {
public:
    explicit RequestFailed(Row<ErrorData> error);

    Row<ErrorData> Error;
};

/// What `AwaitResponse` waits for: the answer, or the end of the request without one.
template <class Response>
struct AwaitedResponse : Shared {
    Ref<Response> Answer;
    Row<ErrorData> Error;
    bool IsGivenUp = false;
};

/// Queues the request as `QueueRequest` does, and hands its response to the routine that awaits this, after the
/// applier. A request that is given up throws `RequestFailed` there; one retried into success answers as usual. Await
/// it from a routine of `owner`'s own, which ends, and lets go of the answer, when `owner` goes. Taps are blocked
/// meanwhile unless `isBlockTap` is false.
///
///     const Ref<DeckListResponse> decks = co_await AwaitResponse(this, DeckListRequest());
template <class Request>
RoutineOf<Ref<typename Request::Response>> AwaitResponse(Owner owner, Request request, bool isBlockTap = true)
{
    using Response = typename Request::Response;
    const auto awaited = New<AwaitedResponse<Response>>();
    const auto task = APIRequestTask::ToTask(std::move(request), isBlockTap);
    AddToTaskQueue(task->OnResponse(
                           owner, [awaited](const Ref<Response>& answer) { awaited->Answer = answer; },
                           [awaited](const Row<ErrorData>& error) { awaited->Error = error; })
                       ->OnGivenUp(owner, [awaited] { awaited->IsGivenUp = true; }));
    co_await WaitUntil([awaited] { return awaited->Answer || awaited->IsGivenUp; });
    if (!awaited->Answer)
        throw RequestFailed(awaited->Error);
    co_return awaited->Answer;
}

/// Queues the request if it `isRequired`, and calls `done`, if any, once it is answered; or else at once.
template <class Request>
void QueueRequestIf(bool isRequired, Request request, Owner owner, std::function<void()> done)
{
    const auto finish = [done = std::move(done)](const auto&...) {
        if (done)
            done();
    };
    if (isRequired)
        QueueRequest(std::move(request), owner, finish);
    else
        finish();
}

} // namespace Orvel

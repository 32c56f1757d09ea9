#pragma once

#include "engine/routine/routine.h"
#include "network/api.h"
#include "network/web_api_result.h"

namespace Orvel {

struct WebInternalResponse;

template <class TResponse>
class WebInternalOrder;

/// One call to the server, outside the task queue. It neither retries nor shows anything.
///
///     const auto order = WebRoutine::Create(AgreementStatusRequest());
///     co_await order->Send();
///     if (order->IsSuccess())
///         Show(order->Response());
class WebRoutine : public Shared {
public:
    /// Takes the request's address and body as they are now. Nothing is sent yet.
    template <class Request>
    static Ref<WebInternalOrder<typename Request::Response>> Create(Ref<Request> request)
    {
        return New<WebInternalOrder<typename Request::Response>>(std::move(request));
    }

    template <class Request>
    static Ref<WebInternalOrder<typename Request::Response>> Create(Request request)
    {
        return Create(New<Request>(std::move(request)));
    }

    explicit WebRoutine(Ref<IRequest> request);

    /// Sends the request, and ends once the answer has been applied. Stopping it abandons the transfer.
    Routine Send();
    /// Lets `Send` run again, with the same body and request id and otherwise fresh headers.
    void Reset() { completed = false; }
    void ResetRequestId();

    const Ref<IRequest>& Request() const { return request; }

    bool IsDone() const { return completed; }
    bool IsSuccess() const { return completed && result == WebApiResult::Success; }
    /// Whether the last transfer failed on the way or brought an error status.
    bool IsError() const { return isError; }
    WebApiResult Result() const { return result; }
    /// 0 when no answer came.
    int StatusCode() const { return statusCode; }
    /// Empty unless the answer was an error with a readable body.
    const Ref<Orvel::ErrorResponse>& ErrorResponse() const { return errorResponse; }
    /// The server's name for the error, when there is an error body.
    std::optional<std::string> ErrorCode() const;
    /// Empty unless the call succeeded.
    const Ref<ApiResponse>& UntypedResponse() const { return response; }

private:
    void FinalizePayload(const WebInternalResponse& answer);

    Ref<IRequest> request;
    std::string url;
    bool completed = false;
    bool isError = false;
    WebApiResult result = WebApiResult::None;
    int statusCode = 0;
    Ref<ApiResponse> response;
    Ref<Orvel::ErrorResponse> errorResponse;
};

/// A `WebRoutine` that knows the class of its response.
template <class TResponse>
class WebInternalOrder final : public WebRoutine {
public:
    using WebRoutine::WebRoutine;

    /// Empty unless the call succeeded.
    Ref<TResponse> Response() const { return UntypedResponse().template StaticAs<TResponse>(); }
};

} // namespace Orvel

/*
 * Carries one request through its transfer and settles what its caller can read afterwards. `Send`
 * writes the headers, awaits the exchange and derives a first result from the status;
 * `FinalizePayload` then reads the body and may turn that result into `ParseError`. Failures end
 * up in the fields of the call, so a caller awaits `Send` and then inspects them. `completed`
 * guards against a second transfer until `Reset` clears it.
 */
#include "network/web_routine.h"

#include "base/json/json.h"
#include "base/log.h"
#include "engine/net/http.h"
#include "engine/reactive/broker.h"
#include "network/endpoint.h"
#include "network/network_supervisor.h"
#include "network/web_internal_response.h"

namespace Orvel {
namespace {

constexpr int StatusOk = 200;

void ReportGameTime(const WebInternalResponse& answer)
{
    // A missing or unreadable time is passed over, and the receiver is not called.
    const std::optional<std::string> header = answer.ResponseHeaders.Get("x-vekk-gametime");
    const std::optional<DateTimeOffset> gameTime = header ? DateTimeOffset::TryParse(*header) : std::nullopt;
    if (gameTime && NetworkSupervisor::ResponseDateTimeOffset)
        NetworkSupervisor::ResponseDateTimeOffset(*gameTime);
}

void ReportBrokenBody(const WebInternalResponse& answer, const std::string& responseName)
{
    // Only a 200 gets the long report with headers and both ends of the body; the shorter line
    // below follows in either case.
    if (answer.StatusCode == StatusOk)
        LogError("{}", answer.BrokenPayloadReport(responseName));
    LogError("Error! failed to parse【{0}】. StatusCode:{1} Payload:{2}", responseName, answer.StatusCode,
             answer.RedactedPayload());
}

} // namespace

// The address is read through `this->request`, because the parameter of the same name has already
// been moved from.
WebRoutine::WebRoutine(Ref<IRequest> request) : request(std::move(request)), url(this->request->GetUrl())
{
    this->request->GetPayload();
}

void WebRoutine::ResetRequestId()
{
    request->CustomHeaders().ResetRequestId();
}

std::optional<std::string> WebRoutine::ErrorCode() const
{
    return errorResponse ? std::optional(errorResponse->error_code) : std::nullopt;
}

Routine WebRoutine::Send()
{
    // A repeated `Send` without `Reset` keeps the earlier outcome and sends nothing.
    if (completed)
        co_return;

    HttpRequest http{.url = url,
                     .method = std::string(request->GetMethod()),
                     .body = request->GetPayload(),
                     .timeoutSeconds = NetworkSupervisor::TimeoutSeconds};
    WebInternalResponse answer;
    // A header that cannot be sent, such as a token with a line break, fails the call as a lost connection would.
    const bool hasHeaders = RunGuarded("Writing a request's headers", [&] {
        request->CustomHeaders().Dispatch(
            [&](const std::string& name, const std::string& value) { http.headers.Set(name, value); });
    });
    // Without headers nothing is sent, and `answer` keeps its status of 0 and its empty body.
    isError = !hasHeaders;
    if (hasHeaders) {
        // Lives in the routine's own frame, so stopping the routine ends it and the transfer with
        // it.
        const Lifetime sending;
        const Ref<HttpExchange> exchange = Http::Send(sending, std::move(http));
        co_await exchange;
        isError = exchange->IsError();
        answer = {exchange->StatusCode(), exchange->Body(), exchange->Request().headers, exchange->ResponseHeaders()};
    }

    statusCode = answer.StatusCode;
    result = ResultOfStatus(statusCode);
    // After a `Reset` these may still hold the previous answer.
    response = nullptr;
    errorResponse = nullptr;
    FinalizePayload(answer);
    // Set last: a subscriber that hears the message published by `FinalizePayload` still finds
    // `IsDone` and `IsSuccess` false.
    completed = true;
}

void WebRoutine::FinalizePayload(const WebInternalResponse& answer)
{
    RunGuarded("Taking the game time", [&] { ReportGameTime(answer); });

    const std::string& body = answer.Payload;
    const Endpoint& endpoint = request->GetEndpoint();
    const std::type_info& responseType = *endpoint.responseType->id;
    // Checks only the two ends, so even a line break after the closing brace counts as broken.
    if (!body.starts_with('{') || !body.ends_with('}')) {
        if (!body.empty())
            ReportBrokenBody(answer, TypeName(responseType));
        // This replaces the result taken from the status. An empty body comes here too, without a
        // log entry, so a call that got no answer is known by its status code of 0.
        result = WebApiResult::ParseError;
        return;
    }

    const bool isRead = RunGuarded(fmt::format("Reading the answer to {}", endpoint.path), [&] {
        if (result == WebApiResult::Success) {
            response = endpoint.ReadResponse(body);
            Broker::Publish(ResponseApiMessage{&responseType});
            return;
        }
        if (result == WebApiResult::MustErrorHandle)
            Broker::Publish(ResponseApiMessage{});
        // Read for every status that is not a success, so a 500 with a JSON body also yields an
        // error code.
        errorResponse = FromJson<Orvel::ErrorResponse>(body);
    });
    if (!isRead)
        result = WebApiResult::ParseError;
}

} // namespace Orvel

/*
 * Names the outcomes of a call and derives an outcome from an HTTP status. The status alone
 * decides here; the caller may still replace the outcome once it has looked at the body.
 */
#include "network/web_api_result.h"

namespace Orvel {

std::string ToString(WebApiResult result)
{
    using enum WebApiResult;
    switch (result) {
    case None: return "None";
    case InternalExpiredTokenError: return "InternalExpiredTokenError";
    case InternalCheckMaintenance: return "InternalCheckMaintenance";
    case Success: return "Success";
    case MustErrorHandle: return "MustErrorHandle";
    case Broken: return "Broken";
    case ServerError: return "ServerError";
    case UpdateResource: return "UpdateResource";
    case Interrupt: return "Interrupt";
    case Maintenance: return "Maintenance";
    case UpdateApplication: return "UpdateApplication";
    case ExpiredSessionError: return "ExpiredSessionError";
    case InvalidDeviceError: return "InvalidDeviceError";
    case UnknownError: return "UnknownError";
    case ParseError: return "ParseError";
    case InvalidContentType: return "InvalidContentType";
    // Masks and combined flags end here: `kInternalResult`, 0xF0, becomes "240".
    default: return std::to_string(static_cast<uint32_t>(result));
    }
}

WebApiResult ResultOfStatus(int statusCode)
{
    constexpr int NoAnswer = 0;
    constexpr int Unauthorized = 401;
    constexpr int ServiceUnavailable = 503;

    // These exact statuses go first, since the grouping by hundreds below would turn 401 into
    // `MustErrorHandle` and 503 into `ServerError`.
    switch (statusCode) {
    case NoAnswer: return WebApiResult::ServerError;
    case Unauthorized: return WebApiResult::ExpiredSessionError;
    case ServiceUnavailable: return WebApiResult::Maintenance;
    }
    // Integer division keeps the first digit: 204 gives 2, a success, and 404 gives 4. A redirect
    // such as 302 gives 3 and ends as `UnknownError`.
    switch (statusCode / 100) {
    case 2: return WebApiResult::Success;
    case 4: return WebApiResult::MustErrorHandle;
    case 5: return WebApiResult::ServerError;
    default: return WebApiResult::UnknownError;
    }
}

} // namespace Orvel

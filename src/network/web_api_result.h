#pragma once

#include "base/json/fields.h"

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Orvel {

/// How a call to the server ended. The members that begin with "k" are masks of a group.
enum class WebApiResult : uint32_t {
    None = 0x0,

    kInternalResult = 0xF0,
    InternalExpiredTokenError = 0x10,
    InternalCheckMaintenance = 0x20,

    kLocalResult = 0xFF00,
    Success = 0x100,
    MustErrorHandle = 0x200,
    Broken = 0x400,

    kGrobalResult = 0xFF0000,
    ServerError = 0x10000,
    UpdateResource = 0x20000,
    Interrupt = 0x40000,

    kUnableToContinue = 0x0F000000,
    Maintenance = 0x1000000,
    UpdateApplication = 0x2000000,
    ExpiredSessionError = 0x4000000,
    InvalidDeviceError = 0x8000000,

    kCreticalError = 0xF0000000,
    UnknownError = 0x10000000,
    ParseError = 0x20000000,
    InvalidContentType = 0x40000000,

    kAll = 0xFFFFFF00,
};

/// The name of a single result, and the number of anything else.
std::string ToString(WebApiResult result);

/// Status 0 stands for no answer.
WebApiResult ResultOfStatus(int statusCode);

struct ErrorInfo {
    int error_number = 0;
    int action = 0;
    FIELDS(error_number, action)
};

/// The body of an answer whose status is not a success.
struct ErrorResponse {
    std::string error_code;
    std::string message;
    std::string stacktrace;
    std::string category;
    ErrorInfo info;
    FIELDS(error_code, message, stacktrace, category, info)
};

/// Published after each response has been applied, and before the body of a `MustErrorHandle` answer is read.
struct ResponseApiMessage {
    /// Null for an error.
    const std::type_info* ResponseType = nullptr;

    template <class Response>
    bool Is() const
    {
        return ResponseType && *ResponseType == typeid(Response);
    }
};

} // namespace Orvel

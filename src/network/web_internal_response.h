#pragma once

#include "engine/net/http.h"

#include <string>
#include <string_view>

namespace Orvel {

/// What a finished transfer left behind.
struct WebInternalResponse {
    /// 0 when no whole answer came.
    int StatusCode = 0;
    std::string Payload;
    HttpHeaders RequestHeaders;
    HttpHeaders ResponseHeaders;

    /// The body, fit for a log: without the request's token, and without the value of any key that names a token, a
    /// secret or a password. The body need not be well formed.
    std::string RedactedPayload() const;

    /// The headers and both ends of a body that should have been a JSON object, fit for a log.
    std::string BrokenPayloadReport(std::string_view responseName) const;
};

} // namespace Orvel

#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"
#include "network/custom_headers.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

struct Endpoint;

/// The base of every response. Its fields are the keys of the answer's body.
struct ApiResponse : Shared {
    FIELDS()

    /// The applier: it folds the answer into the entities, after the hooks of the records inside it and before any
    /// callback. If it throws, the request ends with `ParseError` and what it has changed so far stays.
    virtual void OnAfterDeserialize() {}
};

/// What every request can do, whatever its endpoint. The fields of the request's class are its body.
class IRequest {
public:
    FIELDS()

    IRequest() = default;
    IRequest(const IRequest&) = default;
    IRequest& operator=(const IRequest&) = default;
    virtual ~IRequest() = default;

    /// Throws for a class that lacks its `REGISTER_ENDPOINT`.
    const Endpoint& GetEndpoint() const;
    std::string_view GetPath() const;
    std::string_view GetMethod() const { return "POST"; }
    std::string GetHost() const;
    std::string GetUrl() const;

    /// Written on the first call. Later changes to the fields do not reach it.
    const std::string& GetPayload();

    Orvel::CustomHeaders& CustomHeaders() { return customHeaders; }

private:
    Orvel::CustomHeaders customHeaders;
    std::optional<std::string> cachedPayload;
};

/// The base of every request. A request adds `static constexpr std::string_view Path` and its fields.
template <class TResponse>
struct ApiRequest : IRequest {
    using Response = TResponse;
};

/// A date in an answer, at the server's offset. One that names no zone is a reading of the server's clock.
std::optional<DateTimeOffset> TryParseServerDate(std::string_view text);
/// The minimum date for a text that is not a date.
DateTimeOffset ServerDateOrDefault(std::string_view text);
/// Throws `FormatError` for a text that is not a date, which in a hook fails the whole response.
DateTimeOffset ParseServerDate(std::string_view text);

} // namespace Orvel

/*
 * Works out a request's address and body from the endpoint registered for its class, and reads the
 * dates in answers at the server's offset.
 */
#include "network/api.h"

#include "base/json/json.h"
#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "network/endpoint.h"
#include "network/network_supervisor.h"

namespace Orvel {

const Endpoint& IRequest::GetEndpoint() const
{
    // `typeid` on the polymorphic object names the concrete request class, not `IRequest`.
    return Endpoint::OfRequest(typeid(*this));
}

std::string_view IRequest::GetPath() const
{
    return GetEndpoint().path;
}

std::string IRequest::GetHost() const
{
    return NetworkSupervisor::AppSrvUrl;
}

std::string IRequest::GetUrl() const
{
    const std::string port = NetworkSupervisor::IsLocal ? NetworkSupervisor::AppSrvPort : "";
    // Nothing is put between the parts, so any separator must be part of them.
    return GetHost() + port + std::string(GetPath());
}

const std::string& IRequest::GetPayload()
{
    // Casting to `const void*` gives the start of the most derived object, which `this` need not
    // be.
    if (!cachedPayload)
        cachedPayload = WriteJson(*GetEndpoint().requestType, dynamic_cast<const void*>(this));
    return *cachedPayload;
}

std::optional<DateTimeOffset> TryParseServerDate(std::string_view text)
{
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date)
        return std::nullopt;
    // Without a zone, 10:00 stays 10:00 on the server's clock. With one, the instant is kept: for
    // a server at +09:00, 10:00 at +00:00 becomes 19:00.
    if (date->Kind() == DateTimeKind::Unspecified)
        return ServerDateTime::MoveToServerTimeZone(*date);
    // Not by way of the device's zone, whose offset on that day may not be today's.
    return DateTimeOffset::Parse(text).ToOffset(ServerDateTime::ServerTimeZone);
}

DateTimeOffset ServerDateOrDefault(std::string_view text)
{
    return TryParseServerDate(text).value_or(DateTimeOffset::MinValue());
}

DateTimeOffset ParseServerDate(std::string_view text)
{
    const std::optional<DateTimeOffset> date = TryParseServerDate(text);
    if (!date)
        throw FormatError(fmt::format("\"{}\" is not a date", text));
    return *date;
}

} // namespace Orvel

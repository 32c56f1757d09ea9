/*
 * Keeps one table from request type to endpoint. Registration objects fill it while statics are
 * initialised, and lookups by type read it afterwards.
 */
#include "network/endpoint.h"

#include "base/json/json.h"

namespace Orvel {
namespace {

std::map<std::type_index, Endpoint>& Endpoints()
{
    // Built on the first call, so a registration in another source file finds it ready whatever
    // the order of static initialisation.
    static std::map<std::type_index, Endpoint> endpoints;
    return endpoints;
}

} // namespace

EndpointRegistration::EndpointRegistration(const Endpoint& endpoint)
{
    Endpoints().emplace(*endpoint.requestType->id, endpoint);
}

Ref<ApiResponse> Endpoint::ReadResponse(std::string_view json) const
{
    const std::shared_ptr<ApiResponse> response(newResponse());
    // The cast yields the address of the complete object, which is what `responseType` describes;
    // the ApiResponse part may lie elsewhere in it.
    ReadJson(json, *responseType, dynamic_cast<void*>(response.get()));
    return response;
}

std::vector<const Endpoint*> Endpoint::All()
{
    std::vector<const Endpoint*> all;
    for (const auto& [type, endpoint] : Endpoints())
        all.push_back(&endpoint);
    return all;
}

const Endpoint& Endpoint::OfRequest(const std::type_info& requestType)
{
    const auto found = Endpoints().find(requestType);
    if (found == Endpoints().end())
        throw std::logic_error(fmt::format("REGISTER_ENDPOINT({}) is missing", TypeName(requestType)));
    return found->second;
}

} // namespace Orvel

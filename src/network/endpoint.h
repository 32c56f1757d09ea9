#pragma once

#include "network/api.h"

#include <span>

/// Stands once for each request class, in the .cpp of its family. Only there is its JSON description compiled.
#define REGISTER_ENDPOINT(Request)                                                                                     \
    static const ::Orvel::EndpointRegistration registrationOf##Request                                                 \
    {                                                                                                                  \
        ::Orvel::Endpoint::Describe<Request>()                                                                         \
    }

namespace Orvel {

/// One path of the server, and how to make, write and read the bodies that pass through it.
struct Endpoint {
    std::string_view path;
    const ValueType* requestType;
    const ValueType* responseType;
    /// Null for a request whose constructor takes arguments.
    IRequest* (*newRequest)();
    ApiResponse* (*newResponse)();

    template <class Request>
    static Endpoint Describe()
    {
        using Response = typename Request::Response;
        Endpoint endpoint{Request::Path, &TypeOf<Request>(), &TypeOf<Response>()};
        if constexpr (std::is_default_constructible_v<Request>)
            endpoint.newRequest = []() -> IRequest* { return new Request; };
        endpoint.newResponse = []() -> ApiResponse* { return new Response; };
        return endpoint;
    }

    /// Reads a body into a new response, whose hooks and applier run. It throws what they do, or `JsonError`.
    Ref<ApiResponse> ReadResponse(std::string_view json) const;

    static std::vector<const Endpoint*> All();
    /// Throws `std::logic_error` for a class that is not registered.
    static const Endpoint& OfRequest(const std::type_info& requestType);
};

struct EndpointRegistration {
    explicit EndpointRegistration(const Endpoint& endpoint);
};

} // namespace Orvel

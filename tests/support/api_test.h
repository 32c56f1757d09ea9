#pragma once

#include "network/endpoint.h"
#include "network/entity_repository.h"
#include "tests/support/directories.h"
#include "tests/support/fixed_time.h"
#include "tests/support/message_test.h"
#include "tools/standin/player.h"

namespace Orvel {

/// For testing appliers and entities: the sample master data, the production environment, empty stored settings and an
/// empty repository, at a time that stands still. A JSON key that no record takes fails the test.
class ApiTest : public MessageTest {
public:
    static constexpr std::string_view StartTime = "2025-06-15 12:00";

    ApiTest();
    ~ApiTest() override;

    /// Reads an answer as the client would, applier and all. "$ref" and "$now" may stand in it, as in the stand-in's.
    template <class Response>
    Ref<Response> Apply(std::string_view json)
    {
        return Cast<Response>(EndpointOfResponse(typeid(Response)).ReadResponse(Expand(JsonValue::Parse(json))));
    }

    /// Applies what the stand-in's file answers to a request, with the keys of `overrides` laid over it.
    template <class Request>
    Ref<typename Request::Response> ApplySample(std::string_view overrides = "{}")
    {
        return Cast<typename Request::Response>(ApplySample(Endpoint::OfRequest(typeid(Request)), overrides));
    }
    Ref<ApiResponse> ApplySample(const Endpoint& endpoint, std::string_view overrides = "{}");

    /// Applies the sample player's sign-in, initialisation and home, as the title and the town do.
    void SignInSamplePlayer();

    static std::filesystem::path AnswersDirectory();
    /// Null when no endpoint has the path.
    static const Endpoint* FindEndpoint(std::string_view path);

    FixedTime time{StartTime};
    /// The documents that `ApplySample` and "$ref" read. A test may change them first.
    StandIn::Player samplePlayer{AnswersDirectory()};

    /// The client's settings for the stand-in servers, and the environment that they name, as every `ApiTest` has
    /// them. For tests of screens that read what is stored per world, without a player.
    static void UseSampleEnvironment();

protected:
    void TearDown() override;
    std::string Expand(const JsonValue& document);
    /// With the hosts that are configured now.
    static void UseProductionEnvironment();

private:
    template <class Response>
    static Ref<Response> Cast(const Ref<ApiResponse>& response)
    {
        return std::static_pointer_cast<Response>(response.Pointer());
    }

    static const Endpoint& EndpointOfResponse(const std::type_info& responseType);
};

} // namespace Orvel

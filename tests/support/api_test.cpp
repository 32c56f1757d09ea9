/*
 * Turns JSON answers into responses through the registered endpoints' own readers, so that tests
 * work on what a client would have read. An answer is expanded against `samplePlayer` at the
 * current `ServerDateTime`, then handed as text to an endpoint found by path or by response type.
 * Construction sets state that outlives the fixture object, such as the handler for skipped keys,
 * which the destructor empties again.
 */
#include "tests/support/api_test.h"

#include "base/json/json.h"
#include "core/settings/app_service.h"
#include "core/system/server_date_time.h"
#include "engine/services/config_file.h"
#include "tests/support/master_data.h"
#include "tools/standin/servers.h"

namespace Orvel {

ApiTest::ApiTest()
{
    LoadSampleMasterData();
    SetSkippedJsonKeyHandler([](std::string_view key) { ADD_FAILURE() << "No field takes the JSON key " << key; });
    UseSampleEnvironment();
}

void ApiTest::UseSampleEnvironment()
{
    // The settings go in first, because the environments built below take the hosts configured at
    // that moment.
    for (const auto& [key, value] : StandIn::ClientSettings({}))
        ConfigFile::Set(key, value);
    UseProductionEnvironment();
}

ApiTest::~ApiTest()
{
    SetSkippedJsonKeyHandler({});
}

void ApiTest::TearDown()
{
    EntityRepository::ClearAll();
    EngineTest::TearDown();
}

void ApiTest::UseProductionEnvironment()
{
    ConfigurationBuilder builder;
    Environment::AddEnvironments(builder);
    AppService::Initialize(builder, "production");
}

Ref<ApiResponse> ApiTest::ApplySample(const Endpoint& endpoint, std::string_view overrides)
{
    JsonValue answer = JsonValue::Parse(overrides);
    // Set after parsing, so the endpoint's path replaces any "$ref" in `overrides`. For
    // "/api/home/", {"rank": 5} becomes {"rank": 5, "$ref": "/api/home/"}.
    answer["$ref"] = std::string(endpoint.path);
    return endpoint.ReadResponse(Expand(answer));
}

void ApiTest::SignInSamplePlayer()
{
    for (const char* path : {"/api/player/signin", "/api/player/initialize", "/api/home/"}) {
        // A path without an endpoint or a sample document is passed over silently.
        if (const Endpoint* endpoint = FindEndpoint(path); endpoint && samplePlayer.Has(path))
            ApplySample(*endpoint);
    }
}

std::filesystem::path ApiTest::AnswersDirectory()
{
    return SourceDirectory() / "assets/server";
}

std::string ApiTest::Expand(const JsonValue& document)
{
    return samplePlayer.Expand(document, ServerDateTime::Now()).ToJson();
}

const Endpoint* ApiTest::FindEndpoint(std::string_view path)
{
    for (const Endpoint* endpoint : Endpoint::All()) {
        if (endpoint->path == path)
            return endpoint;
    }
    return nullptr;
}

const Endpoint& ApiTest::EndpointOfResponse(const std::type_info& responseType)
{
    for (const Endpoint* endpoint : Endpoint::All()) {
        // Where endpoints share a response type, the first one registered is taken.
        if (*endpoint->responseType->id == responseType)
            return *endpoint;
    }
    throw std::logic_error(fmt::format("No registered request is answered by {}", TypeName(responseType)));
}

} // namespace Orvel

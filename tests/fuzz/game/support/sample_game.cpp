#include "tests/fuzz/game/support/sample_game.h"

#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/system/server_date_time.h"
#include "engine/services/config_file.h"
#include "masterdata/master_data_manager.h"
#include "network/endpoint.h"
#include "network/entity_repository.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/content/tables/table_set.h"
#include "tools/standin/player.h"
#include "tools/standin/servers.h"

namespace Orvel {

void UseSampleGame()
{
    static bool isReady = false;
    // The flag is raised before the work starts, so a second call returns at once and the costly
    // pack is built only one time.
    if (std::exchange(isReady, true))
        return;
    for (const auto& [key, value] : StandIn::ClientSettings({}))
        ConfigFile::Set(key, value);
    ConfigurationBuilder builder;
    Environment::AddEnvironments(builder);
    AppService::Initialize(builder, "production");
    MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
    MasterDataHelper::LoadTablesAll(TableSet::FromFolder(SourceDirectory() / "assets").WritePack());
}

void SignInSamplePlayer()
{
    UseSampleGame();
    EntityRepository::ClearAll();
    StandIn::Player player(SourceDirectory() / "assets/server");
    // The paths form the outer loop so that the answers are applied in this order, whatever the
    // order in which the endpoints are listed.
    for (const char* path : {"/api/player/signin", "/api/player/initialize", "/api/home/"}) {
        for (const Endpoint* endpoint : Endpoint::All()) {
            if (endpoint->path == path) {
                JsonValue answer;
                answer["$ref"] = std::string(path);
                endpoint->ReadResponse(player.Expand(answer, ServerDateTime::Now()).ToJson());
            }
        }
    }
}

} // namespace Orvel

#include "bench/bench_app.h"

#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/services/config_file.h"
#include "tools/standin/servers.h"

#include <filesystem>

namespace Orvel {

void InitializeBenchApp(std::string_view dataFolder)
{
    // Set each time: a benchmark that launched the game has pointed it at a folder of its own, and deleted that.
    ConfigFile::Set("data_directory",
                    (std::filesystem::read_symlink("/proc/self/exe").parent_path() / dataFolder).string());
    if (AppService::Initialized())
        return;
    for (const auto& [key, value] : StandIn::ClientSettings({}))
        ConfigFile::Set(key, value);
    ConfigurationBuilder builder;
    Environment::AddEnvironments(builder);
    AppService::Initialize(builder, "production");
}

} // namespace Orvel

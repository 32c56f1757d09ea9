#include "bench/bench_app.h"

#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/services/config_file.h"
#include "tools/standin/servers.h"

#include <filesystem>

namespace Orvel {

void InitializeBenchApp(std::string_view dataFolder)
{
    if (AppService::Initialized())
        return;
    for (const auto& [key, value] : StandIn::ClientSettings({}))
        ConfigFile::Set(key, value);
    ConfigFile::Set("data_directory",
                    (std::filesystem::read_symlink("/proc/self/exe").parent_path() / dataFolder).string());
    ConfigurationBuilder builder;
    Environment::AddEnvironments(builder);
    AppService::Initialize(builder, "production");
}

} // namespace Orvel

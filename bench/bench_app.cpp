/*
 * Gives each benchmark process a data folder of its own, named by its process id, and starts the
 * application's services at most once on top of it. The folder setting and the child measures are
 * shared by the whole process.
 */
#include "bench/bench_app.h"

#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/services/config_file.h"
#include "tools/standin/servers.h"

#include <unistd.h>

namespace Orvel {

std::filesystem::path BenchDataFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / ("bench-data-" + std::to_string(getpid()));
}

void UseBenchDataFolder()
{
    ConfigFile::Set("data_directory", BenchDataFolder().string());
}

void DeleteBenchDataFolder()
{
    std::filesystem::remove_all(BenchDataFolder());
}

std::map<std::string, std::vector<double>>& ChildMeasures()
{
    static std::map<std::string, std::vector<double>> measures;
    return measures;
}

void InitializeBenchApp(std::string_view dataFolder)
{
    // Set each time: a benchmark that launched the game has pointed it at a folder of its own, and deleted that.
    const std::string folder = (BenchDataFolder() / dataFolder).string();
    ConfigFile::Set("data_directory", folder);
    if (AppService::Initialized())
        return;
    for (const auto& [key, value] : StandIn::ClientSettings({}))
        ConfigFile::Set(key, value);
    ConfigFile::Set("data_directory", folder);
    ConfigurationBuilder builder;
    Environment::AddEnvironments(builder);
    AppService::Initialize(builder, "production");
}

} // namespace Orvel

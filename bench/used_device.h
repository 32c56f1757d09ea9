#pragma once

#include "bench/bench_app.h"
#include "bench/kept.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "tests/driver/game_driver.h"
#include "tools/standin/servers.h"

namespace Orvel {

/// A device on which the game has been launched once, and its servers.
class UsedDevice {
public:
    UsedDevice()
    {
        ConfigFile::Set("data_directory", data.string());
        servers.WriteClientConfiguration(data / "client.conf");
        ConfigFile::Load(data / "client.conf");
        game.StartAtTitle();
    }

    ~UsedDevice()
    {
        Engine::Shutdown();
        std::filesystem::remove_all(data);
        // What runs next stores into the run's folder, and not into the one just deleted, which it would make again.
        UseBenchDataFolder();
    }

private:
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path data = BenchDataFolder() / "device";

public:
    /// The stand-in's answers, in the source folder beside the build's.
    std::filesystem::path Answers() const { return build / "../../assets/server"; }

    StandIn::Servers servers{Answers(), build / "content"};
    GameDriver game;
};

/// The sample player in the town, launched for the benchmark that first asks and shut down when it ends.
inline UsedDevice& SampleTown()
{
    return KeptForTheBenchmark([] {
        auto device = std::make_unique<UsedDevice>();
        device->game.Launch().StartInTown();
        return device;
    });
}

} // namespace Orvel

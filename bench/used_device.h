#pragma once

#include "bench/kept.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "tests/driver/game_driver.h"
#include "tools/standin/servers.h"

#include <unistd.h>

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
    }

private:
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // A child of the bench that measures alone has a folder of its own.
    const std::filesystem::path data = build / ("launch-bench-" + std::to_string(getpid()));

public:
    StandIn::Servers servers{build / "../../assets/server", build / "content"};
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

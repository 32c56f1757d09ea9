#pragma once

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

/// How many times the engine has shut down since this was first asked, each time with whatever game was launched on it.
inline int EngineShutdowns()
{
    static int count = 0;
    static const ShutdownHook counting([] { ++count; });
    return count;
}

/// The sample player in the town, once for every benchmark that needs her. A benchmark that shuts the engine down, as
/// one with a device of its own does when it ends, takes her town with it; she is then launched again for the next one
/// that asks.
inline UsedDevice& SampleTown()
{
    // Left for the process's end to take, as the engine's own statics may have gone before it.
    static UsedDevice* device = nullptr;
    static int shutdowns = -1;
    if (!device || shutdowns != EngineShutdowns()) {
        delete device;
        device = new UsedDevice;
        device->game.Launch().StartInTown();
        shutdowns = EngineShutdowns();
    }
    return *device;
}

} // namespace Orvel

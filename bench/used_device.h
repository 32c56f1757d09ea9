#pragma once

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
        ++ended;
    }

    /// How many devices have ended, each taking the engine down with it.
    static int Ended() { return ended; }

private:
    static inline int ended = 0;
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path data = build / "launch-bench";

public:
    StandIn::Servers servers{build / "../../assets/server", build / "content"};
    GameDriver game;
};

/// The sample player in the town, once for every benchmark that needs her. A benchmark with a device of its own takes
/// the engine, and her town with it, down when it ends; she is then launched again for the next one that asks.
inline UsedDevice& SampleTown()
{
    // Left for the process's end to take, as the engine's own statics may have gone before it.
    static UsedDevice* device = nullptr;
    static int ended = -1;
    if (!device || ended != UsedDevice::Ended()) {
        delete device;
        device = new UsedDevice;
        device->game.Launch().StartInTown();
        ended = UsedDevice::Ended();
    }
    return *device;
}

} // namespace Orvel

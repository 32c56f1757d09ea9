#pragma once

#include "base/log.h"
#include "tests/driver/game_driver.h"
#include "tests/support/message_test.h"
#include "tools/standin/servers.h"

namespace Orvel {

/// The whole client, on a new device, against stand-in servers of its own. Nothing runs until `game` is told to, so the
/// servers can be prepared first.
///
/// The player has finished the feature tutorials of the sample content, unless a test takes one out again. A case
/// starts where it tests, by `game.Open` or `game.StartInTown`, which shorten only the road there (see `GameDriver`).
///
/// The cases of a file share one process (tests/support/shared_process.h): each has a client launched anew, stand-ins
/// and a data directory of its own. A suite that leaves anything behind for the next says why, and keeps to processes
/// of its own.
///
/// Beside any error in the log, a text key that has no text and an answer's key that no field takes fail the test.
class GameFlow : public MessageTest {
public:
    GameFlow();
    ~GameFlow() override;

    /// Saves the screen as "build/screens/<name>.png".
    void SavePicture(std::string_view name);

    /// The stage deck's power as the stand-in counts it: her centre's and that of each member in deck 1.
    int64_t StandInStagePower() const;

    /// Whether the data directory starts with what the boot downloads before the caution screen (see game_flow.cpp).
    /// A case of that download sets this to false before it launches the client, and starts from an empty directory.
    bool startsFromBootDownloads = true;

    StandIn::Servers servers;
    StandIn::ApiServer& server = servers.api;
    GameDriver game;

private:
    LogListener missingTexts;
};

} // namespace Orvel

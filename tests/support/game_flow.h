#pragma once

#include "base/log.h"
#include "tests/driver/game_driver.h"
#include "tests/support/message_test.h"
#include "tools/standin/servers.h"

#include <array>

namespace Orvel {

/// The whole client, on a new device, against stand-in servers of its own. Nothing runs until `game` is told to, so the
/// servers can be prepared first.
///
/// Beside any error in the log, a text key that has no text and an answer's key that no field takes fail the test.
class GameFlow : public MessageTest {
public:
    /// Of the feature tutorials in the sample sequence list, which the player has finished unless a test says
    /// otherwise.
    static constexpr std::array SampleFeatureTutorialIds = {10, 50, 51};

    GameFlow();
    ~GameFlow() override;

    /// Saves the screen as "build/screens/<name>.png".
    void SavePicture(std::string_view name);

    StandIn::Servers servers;
    StandIn::ApiServer& server = servers.api;
    GameDriver game;

private:
    LogListener missingTexts;
};

} // namespace Orvel

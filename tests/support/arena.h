#pragma once

#include "core/system/server_date_time.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "tests/support/game_flow.h"

namespace Orvel {

/// Starts in the town at noon, well inside a term, by default at the rank that opens the Award Live (the sample's is
/// below it), and fills both arenas' entities as the battle list would.
inline void PrepareArenas(GameFlow& flow, bool isAwardLiveOpen = true)
{
    flow.server.SetGameTime({2030, 6, 10, 12, 0, 0, ServerDateTime::ServerTimeZone});
    if (isAwardLiveOpen)
        flow.server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    flow.game.StartInTown();
    QueueRequest(PvpRequest());
    QueueRequest(PvpExRequest());
    flow.game.Settle();
}

} // namespace Orvel

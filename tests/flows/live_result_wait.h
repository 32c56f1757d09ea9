#pragma once

#include "engine/scene/component.h"
#include "tests/driver/game_driver.h"
#include "town/event/results/game_event_live_result.h"

namespace Orvel {

/// Until an event live's result has played as far as its close button closes it, rather than skipping the rest.
inline GameDriver& UntilResultPlayed(GameDriver& game)
{
    // Looked for once it is there: a search visits every object.
    Handle<GameEventLiveResult> result;
    return game.Until(
        [&] {
            result = result ? result : FindComponent<GameEventLiveResult>();
            return result && result->IsDone();
        },
        "the result's presentation");
}

} // namespace Orvel

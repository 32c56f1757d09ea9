#pragma once

#include "network/apis/player/item_records.h"

namespace Orvel {

/// What the guild was granted for its place in a guild event.
struct GameEventGuildEventReward {
    /// Of the event.
    int id = 0;
    int ranking = 0;
    std::vector<Ref<ItemEntity>> rewards;
    int total_point = 0;
    FIELDS(id, ranking, rewards, total_point)
};

} // namespace Orvel

/*
 * Declares the event index request, which has no parameters of its own, and its answer, whose
 * handler passes the contents on to the entities.
 */
#pragma once

#include "network/api.h"
#include "network/apis/events/raid_info.h"

namespace Orvel {

struct GameEventIndexResponse : ApiResponse {
    std::vector<int> maintenance_limited_gacha_ids;
    // One period for the whole list, handed to each raid when it is initialised.
    GameEventProhibitedPeriod prohibited_period;
    int64_t raid_deck_total_battle_point = 0;
    std::vector<Ref<GameEventRaidInfo>> raid_info_list;
    /// The player's promotion level.
    int regular_raid_level = 0;
    FIELDS(maintenance_limited_gacha_ids, prohibited_period, raid_deck_total_battle_point, raid_info_list,
           regular_raid_level)

    void OnAfterDeserialize() override;
};

/// Lists the events that can be played now.
struct GameEventIndexRequest : ApiRequest<GameEventIndexResponse> {
    static constexpr std::string_view Path = "/api/game_event/index";
};

} // namespace Orvel

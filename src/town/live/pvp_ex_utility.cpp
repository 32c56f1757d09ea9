/*
 * Tells whether the server's hour falls in the daily break between terms, and finds a top player
 * by id and world.
 */
#include "town/live/pvp_ex_utility.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/common_setting.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/events/pvp_ex_entity.h"

namespace Orvel {

bool PvpExUtility::IsOutOfTerm()
{
    const int hour = ServerDateTime::Now().Hour();
    // With an end hour of 2 and a start hour of 5, hours 2 to 4 are out of term and 5 is in again.
    // This can hold only if the end hour is the smaller.
    return ToValue(CommonSettingType::pvp_ex_term_end_hour) <= hour &&
           hour < ToValue(CommonSettingType::pvp_ex_term_start_hour);
}

Ref<PvpExTopPlayer> PvpExUtility::FindTopPlayer(std::string_view playerId, int worldId)
{
    const auto arena = EntityRepository::GetOrNull<PvpExEntity>();
    if (!arena)
        return nullptr;
    return FirstOrDefault(arena->TopPlayers, [&](const auto& player) {
        return player->player_id == playerId && player->world_id == worldId;
    });
}

} // namespace Orvel

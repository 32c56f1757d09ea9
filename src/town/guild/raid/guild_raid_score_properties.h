#pragma once

#include "network/apis/guild/guild_raid_records.h"
#include "view/properties.h"

#include <vector>

namespace Orvel::Guild {

/// The arguments of "TownGuildRaidScore", taken from the answer of a raid battle.
struct TownGuildRaidScoreProperties : Properties {
    /// One hit per member who fought, in the server's order.
    BAG_ENTRY(std::vector<Ref<GuildRaidDamageResult>>, DamageResults, "KeyDamageResults")
    /// The hunt rewards won, one id per treasure box; an id may repeat.
    BAG_ENTRY(std::vector<int>, HuntIds, "KeyHuntIds")
    /// The battle's total is the player's new best.
    BAG_ENTRY(bool, IsHighScore, "KeyIsHighScore")
};

} // namespace Orvel::Guild

#pragma once

#include "tools/standin/gvg/battle_group.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The guild war's battle groups as the world's guilds make them. A guild is in the group of
/// "shared/gvg/battle_groups" that lists it; one that none lists, as a guild that she founds or one of the ranking's,
/// is in a group of its own beside two guilds of the ranking. The player's own guild bears the name that she knows it
/// by. A guild that the list has off tour this week, one whose guild points fall short of what the master data asks
/// for taking part, as the guild's page tells it, and a guild id of 0, no guild, are in no group, whose id is 0.
BattleGroup BattleGroupOfGuild(Call& call, int guildId);

/// Whether the list holds the guild: in one of its groups, or off tour.
bool IsListedForTheWar(Call& call, int guildId);

/// The group of that id, with no guilds where there is none.
BattleGroup BattleGroupById(Call& call, int battleGroupId);

/// The groups that the list holds, as the war begins with them.
std::vector<BattleGroup> ListedBattleGroups(const JsonValue& list);

} // namespace Orvel::StandIn

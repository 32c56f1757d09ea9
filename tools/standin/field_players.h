#pragma once

#include "tools/standin/handler.h"

#include <utility>
#include <vector>

namespace Orvel::StandIn {

/// The players whom a list fills its places with beyond those of the sample, `count` of them at most and in this
/// order: the ranked producers of the players' rankings, then members of the ranked guilds after the leading ones, each
/// of a name that no other of them, nobody whom she meets by name and not she has. Their ids (`player_id`, `world_id`).
std::vector<std::pair<JsonValue, JsonValue>> FieldPlayerIds(Call& call, size_t count);

/// The same as rows of a list of players (`player_id`, `world_id`, `player_name`, `player_rank`, `emblem_id`,
/// `profile_icon_id`, `profile_icon_frame_id`, `guild_name`, `total_battle_point`), as the players' ranking by deck
/// power and their guilds' pages tell them; the profile opened from a row tells the same.
std::vector<JsonValue> FieldPlayers(Call& call, size_t count);

/// Where the arena's ranking places the player of that id, or 0 when it does not list them.
int ArenaPlace(Call& call, const JsonValue& playerId, const JsonValue& worldId);
/// The places that the arena's ranking lists, one for each player in it.
int ArenaRankingLength(Call& call);

} // namespace Orvel::StandIn

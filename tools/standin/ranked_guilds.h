#pragma once

#include "base/json/json_value.h"

#include <optional>

namespace Orvel::StandIn {

/// The guilds that the guilds' ranking lists beside the player's own, which the directory does not hold. The guild at a
/// place is the same on every tab, and its id finds it as the directory's guilds are found: its information dialog
/// opens, and it may be joined.
constexpr int RankedGuildCount = 100;

int RankedGuildId(int place);

/// The guild in the directory's form (`guild_info`, `join_settings`, `admin_name`, `guild_message` and `guild_members`,
/// whose players are references to expand), or none when the id is no ranked guild's.
std::optional<JsonValue> RankedGuild(int guildId);

} // namespace Orvel::StandIn

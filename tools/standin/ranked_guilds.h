#pragma once

#include "base/json/json_value.h"

#include <optional>
#include <string_view>

namespace Orvel::StandIn {

/// The guilds that the guilds' ranking lists beside the player's own, which the directory does not hold. The guild at a
/// place is the same on every tab, and its id finds it as the directory's guilds are found: its information dialog
/// opens, and it may be joined.
constexpr int RankedGuildCount = 100;
/// The best placed of them, whose members are the world group's strongest players.
constexpr int LeadingRankedGuilds = 4;

int RankedGuildId(int place);

/// The guild in the directory's form (`guild_info`, `join_settings`, `admin_name`, `guild_message` and
/// `guild_members`), or none when the id is no ranked guild's. Each ranked guild has a name of its own, and members of
/// its own whom no other guild holds, as many as its information counts. The four best placed hold the world group's
/// strongest players, each of a name that no other of them has; the others' members are of low rank and power.
std::optional<JsonValue> RankedGuild(int guildId);

/// The ranked guild whose member the player is, by the id that its list gives her, or 0.
int RankedGuildOfMember(std::string_view playerId);

} // namespace Orvel::StandIn

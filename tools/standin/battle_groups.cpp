#include "tools/standin/battle_groups.h"

#include "tools/standin/guilds.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/ranked_guilds.h"

#include <fmt/format.h>

namespace Orvel::StandIn {
namespace {

/// A group made for a guild that the list does not hold is numbered from the guild.
constexpr int MadeGroupBase = 10;

BattleGroup Listed(const JsonValue& group)
{
    BattleGroup listed{.id = group["battle_group_id"].Int()};
    for (const JsonValue& guild : group["guilds"].Items())
        listed.guilds.emplace_back(guild["guild_id"].Int(), guild["name"].String());
    return listed;
}

/// Her guild, and two of the ranking's beside it that are not hers.
BattleGroup MadeFor(int guildId)
{
    BattleGroup made{.id = MadeGroupBase + guildId};
    const std::optional<JsonValue> ranked = RankedGuild(guildId);
    made.guilds.emplace_back(guildId, ranked ? (*ranked)["guild_info"]["name"].String() : "");
    const int place = std::max(guildId - RankedGuildId(0), 0);
    for (const int next : {1, 2}) {
        const int rival = RankedGuildId((place + next - 1) % RankedGuildCount + 1);
        if (const std::optional<JsonValue> guild = RankedGuild(rival))
            made.guilds.emplace_back(rival, (*guild)["guild_info"]["name"].String());
    }
    return made;
}

/// Her own guild by the name that she gave it or knows it by.
BattleGroup Named(Call& call, BattleGroup group)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    for (auto& [id, name] : group.guilds)
        if (id != 0 && id == membership["guild_id"].Int())
            name = membership["name"].String();
    return group;
}

JsonValue List(Call& call)
{
    return call.player.Expand(call.Document("shared/gvg/battle_groups"), call.now);
}

std::vector<BattleGroup> Groups(Call& call)
{
    return ListedBattleGroups(List(call));
}

/// The guild points that a guild has, as its page shows them.
int64_t GuildPoints(Call& call, int guildId)
{
    const std::optional<JsonValue> info = GuildInfoOf(call, guildId);
    return info ? (*info)["guild_point"].Long() : 0;
}

bool IsOffTour(Call& call, int guildId)
{
    const JsonValue list = List(call);
    for (const JsonValue& id : list["off_tour_guild_ids"].Items())
        if (id.Int() == guildId)
            return true;
    return false;
}

} // namespace

std::vector<BattleGroup> ListedBattleGroups(const JsonValue& list)
{
    std::vector<BattleGroup> groups;
    for (const JsonValue& group : list["battle_groups"].Items())
        groups.push_back(Listed(group));
    return groups;
}

BattleGroup BattleGroupOfGuild(Call& call, int guildId)
{
    if (guildId == 0 || IsOffTour(call, guildId) ||
        GuildPoints(call, guildId) < CommonSetting(call.player, "gvg_participation_threshold_guild_point", 0))
        return {};
    for (const BattleGroup& group : Groups(call))
        for (const auto& [id, name] : group.guilds)
            if (id == guildId)
                return Named(call, group);
    return Named(call, MadeFor(guildId));
}

bool IsListedForTheWar(Call& call, int guildId)
{
    if (IsOffTour(call, guildId))
        return true;
    for (const BattleGroup& group : Groups(call))
        for (const auto& [id, name] : group.guilds)
            if (id == guildId)
                return true;
    return false;
}

BattleGroup BattleGroupById(Call& call, int battleGroupId)
{
    for (const BattleGroup& group : Groups(call))
        if (group.id == battleGroupId)
            return Named(call, group);
    if (battleGroupId > MadeGroupBase) {
        const int guildId = battleGroupId - MadeGroupBase;
        // A group made for a guild that some list holds is none.
        if (BattleGroupOfGuild(call, guildId).id == battleGroupId)
            return Named(call, MadeFor(guildId));
    }
    return {.id = battleGroupId};
}

} // namespace Orvel::StandIn

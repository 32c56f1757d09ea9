#include "tools/standin/battle_groups.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/handler.h"
#include "tools/standin/ranked_guilds.h"

#include <fmt/format.h>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

/// The player's own battle group, whose rankings are the answer files themselves.
constexpr int OwnBattleGroup = 1;

/// Another group's rankings come from the documents of that group; one with none has no rows.
JsonValue BattleGroupRanking(Call& call, std::string_view kind)
{
    const int group = call.body["battle_group_id"].Int();
    if (group == OwnBattleGroup)
        return call.Answer();
    const std::string name = fmt::format("shared/gvg/battle_group_{}/{}", group, kind);
    if (!call.player.Has(name))
        return Object{{"current_ranking", Array{}}, {"lastweek_ranking", Array{}}};
    return call.player.Expand(call.Document(name), call.now);
}

JsonValue SiteRanking(Call& call)
{
    return BattleGroupRanking(call, "site");
}

JsonValue GuildRanking(Call& call)
{
    return BattleGroupRanking(call, "guild");
}

/// The answer file is the league of the player's own group; the others have documents of their own, or no rows.
JsonValue LeagueRanking(Call& call)
{
    const int group = call.body["guild_class_group_type"].Int();
    const std::string name = fmt::format("shared/gvg/league_{}", group);
    JsonValue answer = group == call.Document("shared/gvg/league_group")["guild_class_group_type"].Int() ? call.Answer()
                       : call.player.Has(name) ? call.player.Expand(call.Document(name), call.now)
                                               : Object{{"ranking", Array{}}};
    // A guild of the war's list is in the battle group that the guilds make this week.
    for (JsonValue& row : answer["ranking"].Items())
        if (IsListedForTheWar(call, row["guild_id"].Int()))
            row["battle_group_id"] = BattleGroupOfGuild(call, row["guild_id"].Int()).id;
    return answer;
}

/// A guild as the guild war shows it, with its leader: the player's own from its document, a guild of the ranking as
/// the ranking makes it, the others from theirs.
JsonValue GuildDetailForGvg(Call& call)
{
    const int guildId = call.body["guild_id"].Int();
    const JsonValue& membership = call.Document("shared/guild/role");
    const bool isHers = guildId != 0 && guildId == membership["guild_id"].Int();
    JsonValue guild;
    JsonValue leader;
    const std::string leaderName = fmt::format("shared/gvg/leaders/{}", guildId);
    if (const std::optional<JsonValue> ranked = RankedGuild(guildId)) {
        guild = call.player.Expand((*ranked)["guild_info"], call.now);
        for (const JsonValue& member : (*ranked)["guild_members"].Items())
            if (member["role"].Int() == GuildAdminRole && leader.IsNull())
                leader = call.player.Expand(member, call.now);
        leader["guild_message"] = (*ranked)["guild_message"];
    } else {
        const std::string guildName =
            isHers ? std::string("shared/guild/info") : fmt::format("shared/guild/others/{}", guildId);
        const bool leads = isHers && membership["role"].Int() == GuildAdminRole && !call.player.Has(leaderName);
        if (!call.player.Has(guildName) || (!leads && !call.player.Has(leaderName)))
            throw Refusal{"Orvel.Guild.GuildNotFoundError"};
        guild = call.player.Expand(call.Document(guildName), call.now);
        // A guild that she founded is led by her.
        leader = leads ? call.player.Expand(JsonValue::Object{{"$ref", "shared/guild/people/me"},
                                                              {"id", 1},
                                                              {"role", GuildAdminRole},
                                                              {"guild_message", ""}},
                                            call.now)
                       : call.player.Expand(call.Document(leaderName), call.now);
        const JsonValue* person = leads ? nullptr : call.Document(leaderName).Find("$ref");
        // A guild the player leads shows her as she stands now.
        if (leads || (person && *person == JsonValue("shared/guild/people/me")))
            leader["rank"] = call.Document("shared/player")["rank"];
    }
    const JsonValue* message = leader.Find("guild_message");
    JsonValue answer = Object{
        {"admin_member", leader},
        {"guild", Object{{"current_member_number", guild["current_member_number"]},
                         {"guild_id", guild["guild_id"]},
                         {"guild_message", message ? *message : JsonValue("")},
                         {"icon_id", guild["icon_id"]},
                         {"level", guild["level"]},
                         {"name", guild["name"]}}},
    };
    answer["admin_member"].Remove("guild_message");
    return answer;
}

const Routes gvgStandingsRoutes{{"/api/gvg/battle_group_ranking/site", SiteRanking},
                                {"/api/gvg/battle_group_ranking/guild", GuildRanking},
                                {"/api/gvg/league_ranking", LeagueRanking},
                                {"/api/guild/detail_for_gvg", GuildDetailForGvg}};

} // namespace
} // namespace Orvel::StandIn

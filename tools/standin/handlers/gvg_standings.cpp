#include "tools/standin/battle_groups.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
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

/// The directory's entry of a guild, or null.
const JsonValue* DirectoryEntry(const JsonValue& directory, int guildId)
{
    for (const JsonValue& guild : directory["guilds"].Items())
        if (guild["guild_info"]["guild_id"].Int() == guildId)
            return &guild;
    return nullptr;
}

/// A guild as the guild war shows it, with its leader and message as the guild's own pages tell them: her own from its
/// documents, her list of members naming its leader; one that a player founded as its founder left it; a guild of the
/// ranking as the ranking makes it; one of the directory as the directory has it; and the sample's guild as its player
/// left it, or, before she was seen in it, from its leader's document, which names the sample's player whoever asks. A
/// guild that one of the server's players leads is led by her as she stood at her last request, with the message that
/// her page tells.
JsonValue GuildDetailForGvg(Call& call)
{
    const int guildId = call.body["guild_id"].Int();
    const JsonValue& membership = call.Document("shared/guild/role");
    const bool isHers = guildId != 0 && guildId == membership["guild_id"].Int();
    const std::string leaderName = fmt::format("shared/gvg/leaders/{}", guildId);
    const std::string othersName = fmt::format("shared/guild/others/{}", guildId);
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    const auto adminOf = [](const JsonValue& members) {
        const JsonValue* admin = members.FindItem("role", JsonValue(GuildAdminRole));
        return admin ? *admin : JsonValue();
    };
    JsonValue guild;
    JsonValue leader;
    JsonValue message;
    if (isHers) {
        guild = call.player.Expand(call.Document("shared/guild/info"), call.now);
        leader = adminOf(call.player.Expand(call.Document("/api/guild/members"), call.now)["guild_members"]);
        message = call.Document("/api/guild/info")["guild_message"];
    } else if (const std::optional<JsonValue> ranked = RankedGuild(guildId)) {
        guild = call.player.Expand((*ranked)["guild_info"], call.now);
        leader = adminOf(call.player.Expand((*ranked)["guild_members"], call.now));
        message = (*ranked)["guild_message"];
    } else if (const std::optional<JsonValue> founded = FoundedGuild(call, guildId)) {
        guild = (*founded)["guild_info"];
        message = (*founded)["guild_message"];
    } else if (const JsonValue* entry = DirectoryEntry(directory, guildId)) {
        guild = (*entry)["guild_info"];
        leader = adminOf((*entry)["guild_members"]);
        message = (*entry)["guild_message"];
    } else if (const std::optional<JsonValue> kept = KeptSampleGuild(call, guildId)) {
        guild = (*kept)["guild_info"];
        leader = adminOf((*kept)["guild_members"]);
        message = (*kept)["guild_message"];
    } else if (call.player.Has(othersName) && call.player.Has(leaderName)) {
        guild = call.player.Expand(call.Document(othersName), call.now);
        leader = call.player.Expand(call.Document(leaderName), call.now);
        message = leader["guild_message"];
    } else {
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    }
    // The server's players in it count among its members, as its own page counts them.
    if (!isHers && !FoundedGuild(call, guildId))
        guild["current_member_number"] =
            guild["current_member_number"].Int() + static_cast<int>(OtherPlayersInGuild(call, guildId).size());
    if (const std::optional<JsonValue> playing = LeaderAmongPlayers(call, guildId)) {
        leader = *playing;
        if (!isHers)
            message = (*playing)["guild_message"];
    }
    if (leader.IsNull())
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    return Object{
        {"admin_member", ListedMember(leader)},
        {"guild", Object{{"current_member_number", guild["current_member_number"]},
                         {"guild_id", guild["guild_id"]},
                         {"guild_message", message.IsString() ? message : JsonValue("")},
                         {"icon_id", guild["icon_id"]},
                         {"level", guild["level"]},
                         {"name", guild["name"]}}},
    };
}

/// A guild as a ranking's tap shows it: the guild asked for, its leader and message as the guild war shows them, and
/// its information as its own pages tell it.
JsonValue GuildDetailSimple(Call& call)
{
    JsonValue answer = GuildDetailForGvg(call);
    answer["guild_message"] = answer["guild"]["guild_message"];
    if (const std::optional<JsonValue> info = GuildInfoOf(call, call.body["guild_id"].Int()))
        answer["guild"] = *info;
    return answer;
}

const Routes gvgStandingsRoutes{{"/api/gvg/battle_group_ranking/site", SiteRanking},
                                {"/api/gvg/battle_group_ranking/guild", GuildRanking},
                                {"/api/gvg/league_ranking", LeagueRanking},
                                {"/api/guild/detail_for_gvg", GuildDetailForGvg},
                                {"/api/guild/detail_simple", GuildDetailSimple}};

} // namespace
} // namespace Orvel::StandIn

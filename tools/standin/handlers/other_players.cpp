#include "tools/standin/friends.h"
#include "tools/standin/guild_roles.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view GuildMembersPath = "/api/guild/members";

bool IsPlayer(const JsonValue& entry, const JsonValue& playerId, const JsonValue& worldId)
{
    return entry["player_id"] == playerId && entry["world_id"].Int() == worldId.Int();
}

/// The member's entry in the player's own guild, or null when the player has none or they are not in it.
JsonValue* OwnGuildMember(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return nullptr;
    for (JsonValue& member : call.Document(GuildMembersPath)["guild_members"].Items())
        if (IsPlayer(call.player.Expand(member, call.now), playerId, worldId))
            return &member;
    return nullptr;
}

/// Their guild with their role in it: the player's own, one of the directory's, or none (`guild_id` 0).
JsonValue GuildOf(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (const JsonValue* member = OwnGuildMember(call, playerId, worldId)) {
        JsonValue guild = call.player.Expand(call.Document("shared/guild/role"), call.now);
        guild["role"] = (*member)["role"];
        return guild;
    }
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    for (const JsonValue& entry : directory["guilds"].Items()) {
        for (const JsonValue& member : entry["guild_members"].Items()) {
            if (!IsPlayer(member, playerId, worldId))
                continue;
            const JsonValue& info = entry["guild_info"];
            return JsonValue::Object{{"guild_id", info["guild_id"]},
                                     {"icon_id", info["icon_id"]},
                                     {"name", info["name"]},
                                     {"role", member["role"]},
                                     {"world_id", worldId}};
        }
    }
    return JsonValue::Object{{"guild_id", 0}, {"icon_id", 0}, {"name", ""}, {"role", 0}, {"world_id", worldId}};
}

/// The sample's profile, worn by whoever is asked for, with what the friend lists and the guilds say of them.
JsonValue ShowOtherPlayer(Call& call)
{
    JsonValue answer = call.Answer();
    const JsonValue& playerId = call.body["player_id"];
    const JsonValue& worldId = call.body["world_id"];
    JsonValue& profile = answer["target_player"]["profile"];
    profile["player_id"] = playerId;
    profile["world_id"] = worldId;

    const JsonValue relation = FriendRelation(call, playerId);
    JsonValue friendship = JsonValue::Object{{"friend_status", 0}, {"is_block", false}, {"max_friend_count", 100}};
    if (!relation.IsNull()) {
        for (const char* key : {"name", "rank", "profile_icon_id", "profile_icon_frame_id", "emblem_id"})
            if (const JsonValue* value = relation.Find(key))
                profile[key] = *value;
        friendship["friend_status"] = relation["friend_status"];
        friendship["is_block"] = relation["is_block"];
    }
    answer["target_player"]["friend"] = friendship;
    answer["target_player"]["guild"] = GuildOf(call, playerId, worldId);
    return answer;
}

/// A captain who hands the guild over becomes a plain member. Somebody who has left is refused.
JsonValue ChangeRole(Call& call)
{
    JsonValue* member = OwnGuildMember(call, call.body["target_player_id"], call.body["target_world_id"]);
    if (!member)
        throw Refusal{"Orvel.Guild.TargetNotInGuildError"};
    JsonValue& membership = call.Document("shared/guild/role");
    const int role = call.body["target_role"].Int();
    (*member)["role"] = role;
    if (role == GuildAdminRole) {
        membership["role"] = GuildMemberRole;
        const JsonValue me = call.player.Expand(call.Document("shared/guild/people/me"), call.now);
        if (JsonValue* own = OwnGuildMember(call, me["player_id"], me["world_id"]))
            (*own)["role"] = GuildMemberRole;
    }
    return JsonValue::Object{{"self_role", membership["role"]},
                             {"target_player_id", call.body["target_player_id"]},
                             {"target_role", role},
                             {"target_world_id", call.body["target_world_id"]}};
}

const Routes otherPlayersRoutes{{"/api/player/detail", ShowOtherPlayer}, {"/api/guild/member/role/change", ChangeRole}};

} // namespace
} // namespace Orvel::StandIn

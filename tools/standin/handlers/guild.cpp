#include "tools/standin/game_day.h"
#include "tools/standin/group_links.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/names.h"

namespace Orvel::StandIn {
namespace {

/// Lays the keys of `body` over the documents, and answers with those same keys.
JsonValue Store(Call& call, const JsonValue& body, std::initializer_list<std::string_view> documents)
{
    for (const std::string_view document : documents) {
        for (const auto& [key, value] : body.Members())
            call.Document(document)[key] = value;
    }
    return body;
}

/// Lays the request's keys over the documents, and answers with them.
JsonValue Store(Call& call, std::initializer_list<std::string_view> documents)
{
    return Store(call, call.body, documents);
}

/// The request with its guild name as the server keeps it, a name as a player's is kept, and one that no other guild
/// has.
JsonValue CheckedGuildName(Call& call)
{
    JsonValue checked = call.body;
    if (const JsonValue* name = call.body.Find("name")) {
        checked["name"] = CheckedName(call, *name);
        if (IsGuildNameTaken(call, checked["name"].String()))
            throw Refusal{"Orvel.Guild.DuplicateNameError"};
    }
    return checked;
}

/// Keeps a new name or icon, and answers with them as kept.
JsonValue StoreNameOrIcon(Call& call)
{
    return Store(call, CheckedGuildName(call), {"shared/guild/role", "shared/guild/info"});
}

/// Only the guild's leader changes what it is called and how it looks, what it tells its members and who may join it.
JsonValue ChangeNameOrIcon(Call& call)
{
    RequireGuildAdmin(call);
    return StoreNameOrIcon(call);
}

/// A guild that comes to ask for approval draws the producers who look for one from now. Who asks to join it next
/// meets its new rule.
JsonValue ChangeJoinSettings(Call& call)
{
    RequireGuildAdmin(call);
    JsonValue answer = Store(call, {"shared/guild/join_settings"});
    KeepGuildCurrent(call);
    DrawGuildSeekers(call);
    return answer;
}

JsonValue ChangeMessage(Call& call)
{
    RequireGuildAdmin(call);
    return Store(call, {"/api/guild/info"});
}

/// Leaving loses the gifts that waited for her there, as the leave dialog tells her.
JsonValue Leave(Call& call)
{
    LeaveHerGuild(call);
    return call.Answer();
}

/// The coins that founding a guild costs.
constexpr int CreationCoins = 300;

JsonValue Create(Call& call)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() != 0)
        throw Refusal{"Orvel.Guild.GuildAlreadyJoinedError"};
    // Refused before anything is paid.
    if (!call.body.Find("name"))
        throw Refusal{"Orvel.InputString.WordIsBlankError"};
    CheckedGuildName(call);
    JsonValue::Array paid = SpendCoins(call, CreationCoins);
    StoreNameOrIcon(call);
    // A new guild of one, with an id of its own, nobody waiting to join and no gifts.
    const int guildId = NewGuildId(call);
    JsonValue& info = call.Document("shared/guild/info");
    for (const auto& [key, value] :
         {std::pair{"guild_id", guildId}, {"current_member_number", 1}, {"level", 1}, {"exp", 0}, {"guild_point", 0}})
        info[key] = value;
    // She is its one member, at its head; its flower stands start afresh.
    call.Document("/api/guild/members")["guild_members"] = JsonValue::Array{OwnGuildMember(call, GuildAdminRole)};
    call.Document("/api/guild/join_request/list")["join_requests"] = JsonValue::Array{};
    // A guild founded now has won and received nothing yet, and has no message until she writes one. It takes anybody
    // until she sets its terms, whatever the terms of a guild that she was in before.
    call.Document("shared/guild/news") = JsonValue::Object{};
    call.Document("shared/guild/join_settings") =
        JsonValue::Object{{"invite_message", ""}, {"is_request_required", false}, {"min_deck_total_battle_point", 0}};
    JsonValue& page = call.Document("/api/guild/info");
    page["guild_message"] = "";
    ForgetGifts(call);
    LeaveBoardsOfOtherGuilds(call);

    JsonValue& membership = call.Document("shared/guild/role");
    membership["guild_id"] = guildId;
    membership["role"] = GuildAdminRole;
    EnterGuildToday(call);
    KeepGuildCurrent(call);
    return JsonValue::Object{{"guild", membership}, {"updated_items", std::move(paid)}};
}

const Routes guildRoutes{{"/api/guild/name/change", ChangeNameOrIcon},
                         {"/api/guild/icon/change", ChangeNameOrIcon},
                         {"/api/guild/guild_message/change", ChangeMessage},
                         {"/api/guild/invite_message/change", ChangeJoinSettings},
                         {"/api/guild/join_request/settings/change", ChangeJoinSettings},
                         {"/api/guild/leave", Leave},
                         {"/api/guild/create", Create}};

} // namespace
} // namespace Orvel::StandIn

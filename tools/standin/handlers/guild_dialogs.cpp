#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

constexpr int MemberRole = 3;

/// The place in `list[key]` of the entry whose expanded fields match `match`, or -1.
int FindEntry(Call& call, const JsonValue& list, std::string_view key,
              const std::function<bool(const JsonValue&)>& match)
{
    const JsonValue expanded = call.player.Expand(list, call.now);
    const JsonValue::Array& entries = expanded[key].Items();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (match(entries[i]))
            return static_cast<int>(i);
    }
    return -1;
}

void EraseAt(JsonValue& list, std::string_view key, int place)
{
    JsonValue::Array& entries = list[key].Items();
    entries.erase(entries.begin() + place);
}

void CountMembers(Call& call)
{
    call.Document("shared/guild/info")["current_member_number"] =
        static_cast<int>(call.Document("/api/guild/members")["guild_members"].Items().size());
}

JsonValue Purge(Call& call)
{
    JsonValue& members = call.Document("/api/guild/members");
    const int place = FindEntry(call, members, "guild_members", [&](const JsonValue& member) {
        return member["player_id"] == call.body["target_player_id"] &&
               member["world_id"] == call.body["target_world_id"];
    });
    if (place < 0)
        throw Refusal{"Orvel.Guild.TargetNotInGuildError"};
    EraseAt(members, "guild_members", place);
    CountMembers(call);
    return call.body;
}

/// Takes a pending request off the list, and answers it.
JsonValue TakeJoinRequest(Call& call)
{
    JsonValue& list = call.Document("/api/guild/join_request/list");
    const int place = FindEntry(call, list, "join_requests", [&](const JsonValue& request) {
        return request["join_request_id"] == call.body["join_request_id"];
    });
    if (place < 0)
        throw Refusal{"Orvel.Guild.JoinRequestNotFoundError"};
    JsonValue taken = list["join_requests"].At(static_cast<size_t>(place));
    EraseAt(list, "join_requests", place);
    return taken;
}

JsonValue Accept(Call& call)
{
    JsonValue member = TakeJoinRequest(call);
    member.Remove("join_request_id");
    member["id"] = static_cast<int>(call.Document("/api/guild/members")["guild_members"].Items().size()) + 1;
    member["role"] = MemberRole;
    member["emblem_id"] = 1;
    member["last_loggedin_at"] = "$now";
    call.Document("/api/guild/members")["guild_members"].Items().push_back(std::move(member));
    CountMembers(call);
    return JsonValue::Object{};
}

JsonValue Reject(Call& call)
{
    TakeJoinRequest(call);
    return JsonValue::Object{};
}

JsonValue UpdateTourMessages(Call& call)
{
    JsonValue& list = call.Document("/api/guild/gvg/notification/list");
    list["inactive_tour_message_types"] = call.body["inactivating_tour_message_types"];
    return list;
}

const Routes routes{{"/api/guild/purge", Purge},
                    {"/api/guild/join_request/accept", Accept},
                    {"/api/guild/join_request/reject", Reject},
                    {"/api/guild/gvg/notification/update", UpdateTourMessages}};

} // namespace
} // namespace Orvel::StandIn

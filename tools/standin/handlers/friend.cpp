#include "base/containers/collections.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

constexpr int FriendStatus = 10;

/// Takes the player that the request names out of a list. Null when they were not in it.
JsonValue TakeTarget(Call& call, JsonValue& list)
{
    JsonValue::Array& players = list.Items();
    const int index = FindIndex(players, [&](const JsonValue& player) {
        return call.player.Expand(player, call.now)["player_id"] == call.body["target_player_id"];
    });
    if (index < 0)
        return {};
    const JsonValue target = players[index];
    players.erase(players.begin() + index);
    return target;
}

/// The same, of the list and count that "/api/friend/<kind>_list" answers.
JsonValue TakeTarget(Call& call, const std::string& kind)
{
    JsonValue& page = call.Document("/api/friend/" + kind + "_list");
    const JsonValue target = TakeTarget(call, page[kind + "_list"]);
    page[kind + "_count"] = Count(page[kind + "_list"].Items());
    return target;
}

JsonValue AnswerNamingTarget(Call& call)
{
    JsonValue answer = call.Answer();
    answer["target_player_id"] = call.body["target_player_id"];
    answer["target_player_world_id"] = call.body["target_player_world_id"];
    return answer;
}

JsonValue List(Call& call)
{
    const JsonValue::Array& friends = call.Document("shared/friends").Items();
    JsonValue answer = call.Answer();
    answer["friend_count"] = Count(friends);
    answer["friend_list"] = Skip(friends, call.body["offset"].Int());
    return answer;
}

JsonValue Accept(Call& call)
{
    JsonValue target = TakeTarget(call, "requested");
    if (target.IsNull())
        throw Refusal{"Orvel.Friend.CannotAcceptRequestError"};
    target["friend_status"] = FriendStatus;
    call.Document("shared/friends").Items().push_back(target);

    JsonValue answer = call.Answer();
    answer["friend"] = target;
    return answer;
}

JsonValue Reject(Call& call)
{
    TakeTarget(call, "requested");
    return call.Answer();
}

JsonValue Cancel(Call& call)
{
    TakeTarget(call, "request");
    return call.Answer();
}

JsonValue Remove(Call& call)
{
    TakeTarget(call, call.Document("shared/friends"));
    return AnswerNamingTarget(call);
}

const Routes routes{{"/api/friend/list", List},
                    {"/api/friend/request/accept", Accept},
                    {"/api/friend/request/reject", Reject},
                    {"/api/friend/request/cancel", Cancel},
                    {"/api/friend/remove", Remove},
                    {"/api/friend/block", Remove},
                    {"/api/friend/unblock", AnswerNamingTarget}};

} // namespace
} // namespace Orvel::StandIn

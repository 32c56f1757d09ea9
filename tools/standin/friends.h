#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Where the player stands with another: their entry in the first friend, request, received-request or block list
/// that holds them, with `friend_status` (10, 1, 2 or 0) and `is_block`. Null for a stranger.
JsonValue FriendRelation(Call& call, const JsonValue& playerId);

/// Everybody whom her friend, friend-circle, request and received-request lists hold, as those lists tell them.
std::vector<JsonValue> FriendListedPlayers(Call& call);

/// How many friends the player has, as her friend list counts them.
int FriendCount(Call& call);
/// Her friend limit: that of the last step that her evolution count has reached.
int MaxFriendCount(Call& call);

/// She leaves the lists of everybody else, as her account goes: each friend loses her, each request that she sent is
/// taken back and each that she received is refused, and her own lists are left empty.
void LeaveEveryFriendList(Call& call);

/// The server's players answer the friend requests that she sent them, as far as the game's clock has come: each
/// accepts hers once it has waited two minutes, while both friend lists have room.
void KeepFriendsCurrent(Call& call);

} // namespace Orvel::StandIn

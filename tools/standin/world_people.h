#pragma once

#include "tools/standin/accounts.h"

#include <set>
#include <string>

namespace Orvel::StandIn {

/// The world that the sample's people live in as the sample's files and the handlers tell them: the sample player's.
constexpr int SampleWorld = 1;

/// Where one player meets the sample's people. The sample's files and the handlers tell everybody as the sample player
/// sees them, in the sample's world; a player of another world meets them in hers, as one of the sample's world meets
/// them in it, so that she may make friends with them, fight them and join their guilds as her world's. What she is
/// answered and what she asks have the sample's world and hers swapped in the world of each of the server's players
/// (the sample's people, the house's rivals, the ranked producers; nobody whom an account plays) and of each guild
/// but one that a player founded and she is in. The accounts' players, she among them, keep their own worlds, as does
/// that guild; one of the sample's that she joined is of her world, as the sample's other guilds are.
class WorldPeople {
public:
    WorldPeople(Accounts& accounts, Player& player);

    /// Whether she is of another world than the sample's, so that anything is swapped.
    bool IsSwapping() const { return world != SampleWorld; }
    /// Swaps the worlds in place, through every object and list in it. Doing it twice leaves the value as it was, so
    /// the same turns what she asks into the server's terms and what it answers into hers.
    void Swap(JsonValue& value) const;

private:
    int SwappedWorld(int id) const;
    void SwapObject(JsonValue& object) const;

    int world;
    /// A guild that a player founded and she is in; 0 when she is in none or in one of the sample's.
    int64_t ownGuild = 0;
    std::set<std::string, std::less<>> accountIds;
};

} // namespace Orvel::StandIn

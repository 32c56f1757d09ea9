#include "tools/standin/world_people.h"

#include "tools/standin/guilds.h"

#include <array>
#include <utility>

namespace Orvel::StandIn {
namespace {

/// The keys that tell somebody's world, each with the key of their id beside it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> PlayerWorldKeys{{
    {"world_id", "player_id"},
    {"target_world_id", "target_player_id"},
    {"target_player_world_id", "target_player_id"},
    {"sender_world_id", "sender_id"},
    {"opponent_world_id", "opponent_player_id"},
    {"lender_world_id", "lender_player_id"},
    {"borrowing_world_id", "borrowing_player_id"},
    {"leader_world_id", "leader_player_id"},
    {"attacker_world_id", "attacker_player_id"},
    {"defender_world_id", "defender_player_id"},
}};

/// The keys that tell a guild's world, with the key of its id; "world_id" tells a guild's only where no player's id
/// stands beside it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> GuildWorldKeys{{
    {"guild_world_id", "guild_id"},
    {"world_id", "guild_id"},
}};

} // namespace

WorldPeople::WorldPeople(Accounts& accounts, Player& player) : world(player.World())
{
    // A guild that a player founded is of her world; one of the sample's that she joined is of the sample's world,
    // which is hers to her, as every other guild of it is.
    if (const JsonValue& guild = player.Document("shared/guild/role")["guild_id"];
        guild.IsNumber() && guild.Long() >= FirstFoundedGuildId)
        ownGuild = guild.Long();
    if (!IsSwapping())
        return;
    for (std::string& id : accounts.CharacterIds())
        accountIds.emplace(std::move(id));
}

int WorldPeople::SwappedWorld(int id) const
{
    return id == SampleWorld ? world : id == world ? SampleWorld : id;
}

void WorldPeople::Swap(JsonValue& value) const
{
    if (!IsSwapping())
        return;
    if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            Swap(item);
    } else if (value.IsObject()) {
        SwapObject(value);
        for (auto& [key, member] : value.Members())
            Swap(member);
    }
}

void WorldPeople::SwapObject(JsonValue& object) const
{
    const auto swap = [&](std::string_view key) {
        JsonValue& id = object[key];
        if (id.IsNumber())
            id = SwappedWorld(id.Int());
    };
    bool isPlayers = false;
    for (const auto& [worldKey, idKey] : PlayerWorldKeys) {
        const JsonValue* id = object.Find(idKey);
        if (!id || !object.Find(worldKey))
            continue;
        if (worldKey == "world_id")
            isPlayers = true;
        if (id->IsString() && !accountIds.contains(id->String()))
            swap(worldKey);
    }
    for (const auto& [worldKey, idKey] : GuildWorldKeys) {
        const JsonValue* id = object.Find(idKey);
        if (!id || !object.Find(worldKey) || (worldKey == "world_id" && isPlayers))
            continue;
        if (ownGuild == 0 || !id->IsNumber() || id->Long() != ownGuild)
            swap(worldKey);
    }
}

} // namespace Orvel::StandIn

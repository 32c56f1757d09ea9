#include "tools/standin/handler.h"

#include <array>
#include <random>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr int RankedPlayers = 100;
/// Where the player stands in the lists that rank the player in.
constexpr int OwnPlace = 37;
constexpr int SampleMembers = 6;

constexpr std::array<const char*, 16> Names{"Minato", "Kaede",  "Ren",    "Shiori", "Haru", "Tsubasa",
                                            "Mio",    "Sora",   "Nagi",   "Akari",  "Yuki", "Kohaku",
                                            "Riku",   "Hotaru", "Itsuki", "Chihiro"};
constexpr std::array<const char*, 5> Guilds{"Encore Society", "Moonlit Stage", "Prism Chasers", "", "Starlight Circle"};

/// An avatar of that member (1 to 6), main or sub unit, by `pick`.
int AvatarOf(int character, unsigned pick)
{
    const int base = (pick & 2U) ? 2000 : 1000;
    return base + character * 10 + static_cast<int>(pick & 1U) + 1;
}

/// The players' ranking: a hundred rows made from the filter, best first, the player's own among them. Every third
/// row has no avatar and every seventh comes from world 2. Filtered to a unit type the player is out of the ranked
/// places (strength) or takes no part (intelligence); filtered to a member beyond the sample's six, nobody has an
/// avatar of hers.
JsonValue PlayerRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const int character = call.body["character_id"].Int();
    const int unitType = call.body["unit_type"].Int();
    const JsonValue& player = call.Document("shared/player");
    std::minstd_rand random(static_cast<unsigned>(rankingType * 1000 + character * 10 + unitType + 1));

    const bool isTarget = unitType != 3;
    const bool isRankedIn = isTarget && unitType != 1;
    const bool hasMember = character <= SampleMembers;
    const int ownAvatar = character == 0 ? 1011 : hasMember ? AvatarOf(character, 0) : 0;
    const int64_t ownPower = isTarget ? 52000 - character * 900 - unitType * 3000 : 0;

    Array rows;
    int64_t power = 90000 - character * 1000 - unitType * 4000;
    int playerRank = 60;
    for (int place = 1; place <= RankedPlayers; ++place) {
        power -= 200 + static_cast<int64_t>(random() % 400);
        playerRank = std::max(1, playerRank - static_cast<int>(random() % 2));
        const bool isOwn = isRankedIn && place == OwnPlace;
        const int member = character != 0 ? character : 1 + static_cast<int>(random() % SampleMembers);
        const int avatar = place % 3 == 0 || !hasMember ? 0 : AvatarOf(member, random());
        JsonValue row = Object{
            {"player_id", isOwn ? player["player_id"] : JsonValue("ranked-" + std::to_string(place))},
            {"world_id", isOwn ? player["world_id"] : JsonValue(place % 7 == 0 ? 2 : 1)},
            {"player_name", isOwn ? player["name"] : JsonValue(Names[random() % Names.size()])},
            {"player_rank", isOwn ? player["rank"] : JsonValue(playerRank)},
            {"emblem_id", isOwn ? player["emblem_id"] : JsonValue(1 + static_cast<int>(random() % 3))},
            {"profile_icon_id", isOwn ? player["profile_icon_id"] : JsonValue(1 + static_cast<int>(random() % 12))},
            {"profile_icon_frame_id", 1},
            {"guild_name", Guilds[random() % Guilds.size()]},
            {"ranking", place},
            {"avatar_id", isOwn ? ownAvatar : avatar},
            {"total_battle_point", isOwn ? JsonValue(ownPower) : JsonValue(power)},
        };
        rows.push_back(std::move(row));
    }
    JsonValue mine =
        Object{{"ranking_type", rankingType},          {"is_target", isTarget},  {"ranked_in", isRankedIn},
               {"ranking", isRankedIn ? OwnPlace : 0}, {"avatar_id", ownAvatar}, {"player_rank", player["rank"]},
               {"total_battle_point", ownPower},       {"unit_type", unitType}};
    return Object{{"exists_ranking", true}, {"personal_rankings", Array{std::move(mine)}}, {"ranking_list", rows}};
}

/// The guilds' ranking as the sample has it, with the records that the tab asks for: the deck power's alone, or the
/// deck power's and then the guild level's or the guild points'.
JsonValue GuildRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    JsonValue answer = call.Answer();
    Array records;
    for (const JsonValue& record : answer["personal_rankings"].Items()) {
        const int type = record["ranking_type"].Int();
        if (type == 1 || (type == rankingType && rankingType != 1))
            records.push_back(record);
    }
    answer["personal_rankings"] = std::move(records);
    return answer;
}

/// The produce ranking: a hundred players by the stage (1) or lesson stage (2) reached, every seventh from world 2.
/// The player is ranked in by stages, at their own place, and outside the places by lessons.
JsonValue ProduceRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const bool isRankedIn = rankingType == 1;
    const JsonValue& player = call.Document("shared/player");
    std::minstd_rand random(static_cast<unsigned>(rankingType + 7));
    JsonValue answer = call.Answer();
    Array rows;
    int order = 40;
    for (int place = 1; place <= RankedPlayers; ++place) {
        order = std::max(1, order - static_cast<int>(random() % 2));
        const bool isOwn = isRankedIn && place == OwnPlace;
        rows.push_back(Object{
            {"player_id", isOwn ? player["player_id"] : JsonValue("ranked-" + std::to_string(place))},
            {"world_id", isOwn ? player["world_id"] : JsonValue(place % 7 == 0 ? 2 : 1)},
            {"player_name", isOwn ? player["name"] : JsonValue(Names[random() % Names.size()])},
            {"player_rank", isOwn ? player["rank"] : JsonValue(10 + static_cast<int>(random() % 50))},
            {"emblem_id", 1 + static_cast<int>(random() % 3)},
            {"profile_icon_id", isOwn ? player["profile_icon_id"] : JsonValue(1 + static_cast<int>(random() % 12))},
            {"profile_icon_frame_id", 1},
            {"guild_name", Guilds[random() % Guilds.size()]},
            {"ranking", place},
            {"stage_order", order},
        });
    }
    answer["ranking_list"] = std::move(rows);
    JsonValue& mine = answer["personal_produce_ranking"];
    mine["ranking_type"] = rankingType;
    mine["ranked_in"] = isRankedIn;
    mine["ranking"] = isRankedIn ? OwnPlace : 0;
    return answer;
}

const Routes routes{{"/api/worldgroup_ranking/player_ranking", PlayerRanking},
                    {"/api/worldgroup_ranking/produce_ranking", ProduceRanking},
                    {"/api/worldgroup_ranking/guild_ranking", GuildRanking}};

} // namespace
} // namespace Orvel::StandIn

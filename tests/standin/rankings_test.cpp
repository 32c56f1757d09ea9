#include "base/json/json.h"
#include "masterdata/item_type.h"
#include "tests/support/session_flow.h"
#include "tools/standin/battle_log.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <set>

namespace Orvel {
namespace {

constexpr int NewWorld = 3;
constexpr int Hinata = 102;

/// The world-group rankings of a new account who chose Hinata as her centre: each tells her as her state is, and
/// stands her in its list where its record says.
class StandInRankings : public SessionFlow {
protected:
    StandInRankings()
    {
        RefreshSession();
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    }

    JsonValue Players(int rankingType, int character, int unitType)
    {
        return Post("/api/worldgroup_ranking/player_ranking",
                    fmt::format(R"({{"ranking_type": {}, "character_id": {}, "unit_type": {}}})", rankingType,
                                character, unitType),
                    NewWorld);
    }

    /// Her row, or null: a list tells her by her player id.
    static const JsonValue* OwnRow(const JsonValue& list, const JsonValue& playerId)
    {
        return list.FindItem("player_id", playerId);
    }

    /// Where the record says she is ranked in, the list has her at that place, and at no other; outside the places,
    /// the list has her nowhere, and its last place ranks more than she does.
    static void ExpectTheListStandsHerWhereTheRecordSays(const JsonValue& list, const JsonValue& mine,
                                                         const JsonValue& playerId, const char* value)
    {
        const JsonValue::Array& rows = list.Items();
        for (size_t at = 0; at < rows.size(); ++at)
            EXPECT_EQ(rows[at]["ranking"].Int(), static_cast<int>(at) + 1) << "the places run on from 1";
        const JsonValue* own = OwnRow(list, playerId);
        if (!mine["ranked_in"].Bool()) {
            EXPECT_FALSE(own) << "outside the places";
            EXPECT_EQ(mine["ranking"].Int(), 0);
            return;
        }
        ASSERT_TRUE(own);
        EXPECT_EQ((*own)["ranking"].Int(), mine["ranking"].Int());
        const size_t at = static_cast<size_t>(mine["ranking"].Int()) - 1;
        if (at > 0)
            EXPECT_GE(rows[at - 1][value].Long(), (*own)[value].Long()) << "the place above";
        if (at + 1 < rows.size())
            EXPECT_LE(rows[at + 1][value].Long(), (*own)[value].Long()) << "the place below";
    }

    JsonValue PlayerId() const { return server.Document("shared/player")["player_id"]; }
};

TEST_F(StandInRankings, EveryPlayersRankingShowsHerCentreAndStandsHerWhereItsRecordSays)
{
    const JsonValue centre = server.Document("shared/units/center");
    ASSERT_EQ(centre["unit_id"].Int(), Hinata);
    const JsonValue all = Players(1, 0, 0);
    const JsonValue mine = all["personal_rankings"].At(0);
    EXPECT_EQ(mine["avatar_id"].Int(), centre["avatar_id"].Int()) << "the centre she chose, not the sample's";
    EXPECT_EQ(
        mine["total_battle_point"].Long(),
        Post("/api/deck/total_battle_point", R"({"deck_number": 1})", NewWorld)["deck_total_battle_point"].Long());
    // A new account's deck is too weak for the places over every member, which the strongest players hold.
    EXPECT_FALSE(mine["ranked_in"].Bool());
    EXPECT_GT(all["ranking_list"].Items().back()["total_battle_point"].Long(), mine["total_battle_point"].Long());
    // Her row, where a list of her centre's member places her, shows her centre and its power as her record does.
    const JsonValue ofHinata = Players(1, 2, 0);
    const JsonValue* own = OwnRow(ofHinata["ranking_list"], PlayerId());
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)["avatar_id"].Int(), centre["avatar_id"].Int());
    EXPECT_EQ((*own)["total_battle_point"].Long(), ofHinata["personal_rankings"].At(0)["total_battle_point"].Long());
    EXPECT_EQ((*own)["player_name"], "Hanako");

    // Filtered to a member she holds she is shown by her; to one she does not, she takes no part.
    EXPECT_EQ(Players(1, 2, 0)["personal_rankings"].At(0)["avatar_id"].Int(), centre["avatar_id"].Int());
    const JsonValue rin = Players(1, 5, 0)["personal_rankings"].At(0);
    EXPECT_EQ(rin["avatar_id"].Int(), 2051) << "her Rin";
    const JsonValue noa = Players(1, 7, 0)["personal_rankings"].At(0);
    EXPECT_EQ(noa["avatar_id"].Int(), 0);
    EXPECT_FALSE(noa["is_target"].Bool());

    const struct {
        int rankingType, character, unitType;
        const char* value;
    } rankings[] = {
        {1, 0, 0, "total_battle_point"}, {1, 0, 1, "total_battle_point"}, {1, 0, 2, "total_battle_point"},
        {1, 2, 0, "total_battle_point"}, {1, 7, 0, "total_battle_point"}, {2, 0, 0, "player_rank"},
        {2, 0, 2, "player_rank"},        {2, 2, 0, "player_rank"},
    };
    for (const auto& ranking : rankings) {
        SCOPED_TRACE(
            fmt::format("type {} member {} unit type {}", ranking.rankingType, ranking.character, ranking.unitType));
        const JsonValue answer = Players(ranking.rankingType, ranking.character, ranking.unitType);
        ExpectTheListStandsHerWhereTheRecordSays(answer["ranking_list"], answer["personal_rankings"].At(0), PlayerId(),
                                                 ranking.value);
    }
    // A rank-2 player is below the hundredth by rank, above whom all are ranked higher.
    const JsonValue byRank = Players(2, 0, 0);
    EXPECT_FALSE(byRank["personal_rankings"].At(0)["ranked_in"].Bool());
    EXPECT_GE(byRank["ranking_list"].Items().back()["player_rank"].Int(), 2);
    // Outside the places by power, the hundredth has more power than she.
    const JsonValue strength = Players(1, 0, 1);
    EXPECT_GT(strength["ranking_list"].Items().back()["total_battle_point"].Long(),
              strength["personal_rankings"].At(0)["total_battle_point"].Long());
}

// However small the unit that a list of one member or type fits its field around, nobody's power in it falls to
// nothing: the sample's Sakura, 7,157, stands 37th among intelligence, and her new account's Hinata among agility.
TEST_F(StandInRankings, NoListShowsAPowerBelowNothing)
{
    constexpr int SampleWorld = 1;
    constexpr int Intelligence = 3, Agility = 2, Sakura = 3, Hinata = 2, Rin = 5;
    const struct {
        int worldId, character, unitType;
    } lists[] = {
        {SampleWorld, 0, Intelligence}, {SampleWorld, Sakura, 0}, {SampleWorld, Rin, 0}, {SampleWorld, 0, Agility},
        {NewWorld, 0, Agility},         {NewWorld, Hinata, 0},    {NewWorld, Rin, 0},    {NewWorld, 0, 0},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(fmt::format("world {} member {} unit type {}", list.worldId, list.character, list.unitType));
        const JsonValue answer = Post(
            "/api/worldgroup_ranking/player_ranking",
            fmt::format(R"({{"ranking_type": 1, "character_id": {}, "unit_type": {}}})", list.character, list.unitType),
            list.worldId);
        const JsonValue::Array& rows = answer["ranking_list"].Items();
        ASSERT_FALSE(rows.empty());
        for (size_t at = 1; at < rows.size(); ++at)
            ASSERT_GE(rows[at - 1]["total_battle_point"].Long(), rows[at]["total_battle_point"].Long())
                << "place " << at + 1;
        EXPECT_GT(rows.back()["total_battle_point"].Long(), 0);
    }
}

// The players she knows, such as the guilds' members, stand among the producers where their figures put them, with
// the figures that their profiles show, and her place follows from hers among them all.
TEST_F(StandInRankings, ThePlayersSheKnowsStandWhereTheirProfilesFiguresPutThem)
{
    for (const auto& [rankingType, value] : {std::pair{1, "total_battle_point"}, std::pair{2, "player_rank"}}) {
        SCOPED_TRACE(value);
        const JsonValue answer = Players(rankingType, 0, 0);
        const JsonValue::Array& rows = answer["ranking_list"].Items();
        int known = 0;
        for (size_t at = 0; at < rows.size(); ++at) {
            const JsonValue& row = rows[at];
            if (at > 0)
                EXPECT_GE(rows[at - 1][value].Long(), row[value].Long()) << "place " << at + 1;
            if (row["player_id"].String().starts_with("ranked-") || row["player_id"] == PlayerId())
                continue;
            ++known;
            const JsonValue profile = Post("/api/player/detail",
                                           fmt::format(R"({{"player_id": "{}", "world_id": {}}})",
                                                       row["player_id"].String(), row["world_id"].Int()),
                                           NewWorld)["target_player"]["profile"];
            EXPECT_EQ(row["player_name"], profile["name"]);
            EXPECT_EQ(row["player_rank"].Int(), profile["rank"].Int()) << row["player_name"].String();
            EXPECT_EQ(row["total_battle_point"].Long(), profile["deck_total_battle_point"].Long())
                << row["player_name"].String();
        }
        EXPECT_GT(known, 0) << "the guilds' members are listed";
        if (rankingType == 1)
            EXPECT_EQ(rows.front()["player_id"], "player-asuka") << "stronger than every producer";
        const JsonValue mine = answer["personal_rankings"].At(0);
        if (mine["ranked_in"].Bool())
            EXPECT_EQ(mine["ranking"].Int(), 1 + std::ranges::count_if(rows, [&](const JsonValue& row) {
                                                 return row[value].Long() > mine[value].Long();
                                             }));
    }
}

// In every list, nobody shares a name with anybody else: the producers and the guilds' members that the lists are
// filled with take names of their own, none of them a name of somebody she knows (her friends, her guild's members,
// the guilds' directory and the house's rivals, whom the other lists show), for a new account (world 3) and for the
// sample's player, who has friends and a guild (world 1).
TEST_F(StandInRankings, NobodyInAListSharesANameAndTheFilledInPlayersTakeNoKnownPlayersName)
{
    constexpr int SampleWorld = 1;
    std::set<std::string> rivals;
    for (const int rival : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14})
        rivals.insert(server.Document(fmt::format("shared/rivals/{}", rival))["player_name"].String());
    const auto isFilledIn = [](const JsonValue& row) {
        const std::string& id = row["player_id"].String();
        return id.starts_with("ranked-") || id.starts_with("guild-");
    };
    struct List {
        const char* path;
        const char* body;
    };
    const List lists[] = {
        {"/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})"},
        {"/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 2, "character_id": 0, "unit_type": 0})"},
        {"/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 1, "character_id": 2, "unit_type": 0})"},
        {"/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 1, "character_id": 0, "unit_type": 3})"},
        {"/api/worldgroup_ranking/produce_ranking", R"({"ranking_type": 1})"},
        {"/api/worldgroup_ranking/produce_ranking", R"({"ranking_type": 2})"},
    };
    for (const int worldId : {NewWorld, SampleWorld}) {
        // Those she knows, as the list of every member by deck power shows them.
        std::set<std::string> known = rivals;
        const JsonValue everyMember = Post(lists[0].path, lists[0].body, worldId);
        for (const JsonValue& row : everyMember["ranking_list"].Items())
            if (!isFilledIn(row))
                known.insert(row["player_name"].String());
        ASSERT_TRUE(known.contains("Sora")) << "the directory's leader";
        for (const List& list : lists) {
            SCOPED_TRACE(fmt::format("world {}: {} {}", worldId, list.path, list.body));
            std::map<std::string, std::string> seen;
            int filledIn = 0;
            int members = 0;
            const JsonValue answer = Post(list.path, list.body, worldId);
            for (const JsonValue& row : answer["ranking_list"].Items()) {
                const std::string& name = row["player_name"].String();
                const auto [kept, isNew] = seen.emplace(name, row["player_id"].String());
                EXPECT_TRUE(isNew) << name << " is both " << kept->second << " and " << row["player_id"].String();
                if (!isFilledIn(row))
                    continue;
                ++filledIn;
                members += row["player_id"].String().starts_with("guild-") ? 1 : 0;
                EXPECT_FALSE(known.contains(name)) << name << " (" << row["player_id"].String() << ")";
            }
            EXPECT_GT(filledIn, 50);
            if (std::string_view(list.path).ends_with("produce_ranking"))
                EXPECT_GT(members, 60) << "most of the produce ranking are the guilds' members";
        }
    }
}

TEST_F(StandInRankings, TheProduceRankingTellsHerStagesAndTheDeckPowerThatThePlayersRankingDoes)
{
    const JsonValue mine = Players(1, 0, 0)["personal_rankings"].At(0);
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        const JsonValue produce =
            Post("/api/worldgroup_ranking/produce_ranking", fmt::format(R"({{"ranking_type": {}}})", type), NewWorld);
        EXPECT_EQ(produce["total_battle_point_ranking"].ToJson(), mine.ToJson());
        const JsonValue personal = produce["personal_produce_ranking"];
        const JsonValue status = server.Document("shared/produce/status");
        EXPECT_EQ(personal["cleared_max_stage_id"].Int(),
                  (type == 1 ? status["stage"]["cleared_max_stage_id"]
                             : status["lesson_stage"]["cleared_max_lesson_stage_id"])
                      .Int());
        ExpectTheListStandsHerWhereTheRecordSays(produce["ranking_list"], personal, PlayerId(), "stage_order");
        EXPECT_LE(produce["ranking_list"].At(0)["stage_order"].Int(), type == 1 ? 20 : 9) << "the game's stages";
    }

    // Once she has cleared the seventh stage, she stands among those who reached it.
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 7; });
    const JsonValue later = Post("/api/worldgroup_ranking/produce_ranking", R"({"ranking_type": 1})", NewWorld);
    const JsonValue personal = later["personal_produce_ranking"];
    ASSERT_TRUE(personal["ranked_in"].Bool());
    ExpectTheListStandsHerWhereTheRecordSays(later["ranking_list"], personal, PlayerId(), "stage_order");
    EXPECT_EQ((*OwnRow(later["ranking_list"], PlayerId()))["stage_order"].Int(), 7);
}

// The produce ranking and the stage awards tell one world group: nobody stands at a stage whose award has nobody yet,
// and the first to reach the highest stage leads the list, she herself where she got there first.
TEST_F(StandInRankings, TheProduceRankingListsNobodyBeyondTheStagesThatTheAwardsSayWereReached)
{
    const struct {
        int type;
        int cleared;
        bool isHersTheHighest;
    } cases[] = {{1, 3, false}, {1, 7, true}, {2, 2, false}, {2, 5, true}}; // her stages only rise
    for (const auto& at : cases) {
        SCOPED_TRACE(fmt::format("kind {}, cleared {}", at.type, at.cleared));
        server.EditDocument("shared/produce/status", [&](JsonValue& status) {
            if (at.type == 1)
                status["stage"]["cleared_max_stage_id"] = at.cleared;
            else
                status["lesson_stage"]["cleared_max_lesson_stage_id"] = at.cleared;
        });
        const std::string kind = fmt::format(R"({{"ranking_type": {}}})", at.type);
        const JsonValue produce = Post("/api/worldgroup_ranking/produce_ranking", kind, NewWorld);
        const JsonValue awards = Post("/api/stage_awards/ranking", kind, NewWorld)["stage_awards"];
        const JsonValue::Array& rows = produce["ranking_list"].Items();
        ASSERT_FALSE(rows.empty());
        const int highest = rows.front()["stage_order"].Int();
        for (int order = 1; order <= highest; ++order) {
            const JsonValue* award = awards.FindItem("order", JsonValue(order));
            ASSERT_TRUE(award) << order;
            JsonValue first = (*award)["top_player"];
            if (!first.IsObject()) { // a first player that only the details name
                const JsonValue details =
                    Post("/api/stage_awards/details",
                         fmt::format(R"({{"ranking_type": {}, "order": {}}})", at.type, order), NewWorld);
                ASSERT_FALSE(details["world_group_top_players"].Items().empty()) << "stage " << order << " is listed";
                first = details["world_group_top_players"].At(0);
            }
            if (order == highest)
                EXPECT_EQ(rows.front()["player_id"], first["player_id"]) << "the first to get there leads";
        }
        EXPECT_EQ(rows.front()["player_id"] == PlayerId(), at.isHersTheHighest);
        const JsonValue personal = produce["personal_produce_ranking"];
        ExpectTheListStandsHerWhereTheRecordSays(produce["ranking_list"], personal, PlayerId(), "stage_order");
    }
}

// A stage that she has cleared has been reached in her group: one that nobody had reached before her names her as its
// first player, as she is now, and its award is hers to receive; the stages beyond hers have nobody yet.
TEST_F(StandInRankings, AStageThatSheClearedFirstInHerGroupNamesHerAsItsFirstPlayer)
{
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 8; });
    const auto award = [&](int order) {
        const JsonValue awards = Post("/api/stage_awards/ranking", R"({"ranking_type": 1})", NewWorld);
        const JsonValue* found = awards["stage_awards"].FindItem("order", JsonValue(order));
        return found ? *found : JsonValue();
    };
    const JsonValue first = award(8);
    ASSERT_TRUE(first["top_player"].IsObject());
    EXPECT_EQ(first["top_player"]["player_id"], PlayerId());
    EXPECT_EQ(first["top_player"]["player_name"].String(), "Hanako");
    EXPECT_FALSE(first["is_received"].Bool());
    EXPECT_FALSE(award(9)["top_player"].IsObject()) << "beyond her stage";

    const JsonValue details = Post("/api/stage_awards/details", R"({"ranking_type": 1, "order": 8})", NewWorld);
    ASSERT_EQ(details["world_group_top_players"].Items().size(), 1u) << details.ToJson();
    EXPECT_EQ(details["world_group_top_players"].At(0)["player_id"], PlayerId());

    server.EditDocument("shared/player", [](JsonValue& her) { her["name"] = "Hana"; });
    const JsonValue renamed = award(8);
    EXPECT_EQ(renamed["top_player"]["player_name"].String(), "Hana");
    EXPECT_EQ(renamed["top_player"]["achievement_stage_at"], first["top_player"]["achievement_stage_at"]);

    EXPECT_FALSE(
        Post("/api/stage_awards/receive_reward", R"({"ranking_type": 1, "orders": [8]})", NewWorld)["error_code"]
            .IsString());
    EXPECT_TRUE(award(8)["is_received"].Bool());
}

/// The ranking event's lists, of the sample player: her row stands where her own ranking says, as she is now.
class StandInEventRankings : public SessionFlow {
protected:
    StandInEventRankings() { SignIn(); }

    /// Her rows of a list as "rank name level score", and the checks that each group runs down place by place and in
    /// points.
    static std::vector<std::string> Rows(const JsonValue& answer)
    {
        std::vector<std::string> rows;
        for (const JsonValue& group : answer["ranking_groups"].Items()) {
            int64_t points = std::numeric_limits<int64_t>::max();
            int place = 0;
            for (const JsonValue& row : group["ranking_entities"].Items()) {
                if (place > 0)
                    EXPECT_EQ(row["rank"].Int(), place + 1) << "a group's places follow one another";
                EXPECT_LE(row["score"].Long(), points);
                place = row["rank"].Int();
                points = row["score"].Long();
                if (row["player_id"] == JsonValue("sample-player"))
                    rows.push_back(fmt::format("{} {} {} {}", place, row["player_name"].String(),
                                               row["player_rank"].Int(), points));
            }
        }
        return rows;
    }
};

// After a win and a rank gained, her row of the overall list and of her favourite's is at the place and points that
// the page beside it tells, with her rank as it is now; another member's fans do not hold her.
TEST_F(StandInEventRankings, HerRowStandsWhereHerOwnRankingSays)
{
    server.EditDocument("/api/game_event/index",
                        [](JsonValue& index) { index["raid_deck_total_battle_point"] = 90000; });
    const JsonValue won =
        Post("/api/game_event/quest/quick_start", R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})");
    ASSERT_GT(won["battle_result"]["gained_ranking_point"].Int(), 0);
    server.EditDocument("shared/player", [](JsonValue& her) { her["rank"] = 13; });

    const JsonValue overall = Post("/api/game_event/ranking_event/overall_ranking", "{}");
    const JsonValue& place = overall["my_ranking"];
    EXPECT_LT(place["rank"].Int(), 214) << "the win climbs";
    EXPECT_THAT(Rows(overall),
                testing::ElementsAre(fmt::format("{} Producer 13 {}", place["rank"].Int(), place["score"].Long())));

    const int favourite = Post("/api/game_event/ranking_event/index", "{}")["selected_best_character_id"].Int();
    const JsonValue fans = Post("/api/game_event/ranking_event/best_character_ranking",
                                fmt::format(R"({{"best_character_id": {}}})", favourite));
    const JsonValue& own = fans["my_ranking"];
    EXPECT_THAT(Rows(fans),
                testing::ElementsAre(fmt::format("{} Producer 13 {}", own["rank"].Int(), own["score"].Long())));

    const JsonValue others = Post("/api/game_event/ranking_event/best_character_ranking",
                                  fmt::format(R"({{"best_character_id": {}}})", favourite % 12 + 1));
    EXPECT_THAT(Rows(others), testing::IsEmpty());
}

// Her favourite's ranking ranks the producers who chose the same member: her place there counts those above her
// overall who chose it, not her overall place, and every row of a member's list is one of its fans, who wears the
// member's icon (she aside), with points no more than those above: its first five, then those beside her. Choosing
// another member moves her among its fans; she leaves the first list.
TEST_F(StandInEventRankings, HerFavouritesRankingRanksThoseWhoChoseTheSameMember)
{
    const auto fans = [&](int member) {
        const JsonValue answer = Post("/api/game_event/ranking_event/best_character_ranking",
                                      fmt::format(R"({{"best_character_id": {}}})", member));
        std::vector<std::string> rows;
        int64_t above = std::numeric_limits<int64_t>::max();
        for (const JsonValue& group : answer["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items()) {
                const bool isHers = row["player_id"] == JsonValue("sample-player");
                EXPECT_TRUE(isHers || StandIn::FavouriteMember(row["profile_icon_id"].Int()) == member)
                    << row["player_name"].String() << " in the list of " << member;
                EXPECT_LE(row["score"].Long(), above);
                above = row["score"].Long();
                rows.push_back(
                    isHers || row["player_name"] == JsonValue("Minato") || row["player_name"] == JsonValue("Ren")
                        ? fmt::format("{} {} {}", row["rank"].Int(), row["player_name"].String(), row["score"].Long())
                        : std::to_string(row["rank"].Int()));
            }
        const JsonValue& mine = answer["my_ranking"];
        rows.push_back(mine["is_ranked_in"].Bool() ? fmt::format("mine {} {}", mine["rank"].Int(), mine["score"].Long())
                                                   : "mine none");
        return rows;
    };
    const JsonValue overall = Post("/api/game_event/ranking_event/overall_ranking", "{}");
    EXPECT_EQ(overall["my_ranking"]["rank"].Int(), 214);
    EXPECT_EQ(Post("/api/game_event/ranking_event/index", "{}")["my_best_character_ranking"]["rank"].Int(), 33);
    EXPECT_THAT(fans(1), testing::ElementsAre("1", "2", "3", "4", "5", "32", "33 Producer 3200", "34", "mine 33 3200"));
    // Minato and Ren wear the icon of member 2, Minato first overall and Ren just above her.
    EXPECT_THAT(fans(2), testing::ElementsAre("1 Minato 48000", "2", "3", "4", "5", "18 Ren 3210", "19", "mine none"));

    Post("/api/game_event/ranking_event/change_best_character", R"({"to_best_character_id": 2})");
    EXPECT_THAT(fans(2), testing::ElementsAre("1 Minato 48000", "2", "3", "4", "5", "18 Ren 3210", "19 Producer 3200",
                                              "20", "mine 19 3200"));
    EXPECT_THAT(fans(1), testing::ElementsAre("1", "2", "3", "4", "5", "32", "33", "mine none"));
    EXPECT_EQ(Post("/api/game_event/ranking_event/index", "{}")["my_best_character_ranking"]["rank"].Int(), 19);
}

// A win that takes her points past a rung of the overall rewards pays all that the rung's row lists, as the point
// rewards' page shows it: its coins, and the tickets and the memoria that some rungs add.
TEST_F(StandInEventRankings, ARungPassedPaysAllThatItsRowLists)
{
    struct Case {
        int64_t pointsBefore;
        std::vector<std::string> paid;
    };
    const Case cases[] = {
        {1990, {"105:0 +50", "111:10 +1"}},
        {4490, {"105:0 +75"}},
        // The sample player holds the last rung's memoria already: it comes to her as nothing more.
        {31990, {"112:3001 +0", "111:10 +4"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.pointsBefore);
        server.EditDocument("/api/game_event/index", [](JsonValue& index) {
            index["raid_deck_total_battle_point"] = 90000;
            for (JsonValue& raid : index["raid_info_list"].Items())
                raid["challenge_count"]["remaining_count"] = 3;
        });
        server.EditDocument("/api/game_event/ranking_event/index", [&](JsonValue& index) {
            index["my_overall_ranking"] =
                JsonValue::Object{{"is_ranked_in", true}, {"rank", 900}, {"score", each.pointsBefore}};
        });
        const JsonValue won = Post("/api/game_event/quest/quick_start",
                                   R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})");
        ASSERT_GT(won["battle_result"]["gained_ranking_point"].Int(), 0);
        std::vector<std::string> paid;
        for (const JsonValue& entry : won["battle_result"]["overall_point_rewards"].Items())
            paid.push_back(fmt::format("{}:{} +{}", entry["type"].Int(), entry["id"].Int(),
                                       entry["after_quantity"].Long() - entry["before_quantity"].Long()));
        EXPECT_THAT(paid, testing::ElementsAreArray(each.paid));
    }
}

// The rewards' borders agree with her place: a border below her place asks no more points than she has, one above
// her no fewer, as her favourite's fans and the overall list tell them once her points have been moved by hand.
TEST_F(StandInEventRankings, TheRewardsBordersAgreeWithHerPlace)
{
    server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
        index["my_best_character_ranking"] = JsonValue::Parse(R"({"is_ranked_in": true, "rank": 6, "score": 4100})");
        index["my_overall_ranking"] = JsonValue::Parse(R"({"is_ranked_in": true, "rank": 189, "score": 4100})");
    });
    const int favourite = Post("/api/game_event/ranking_event/index", "{}")["selected_best_character_id"].Int();
    for (const JsonValue& answer : {Post("/api/game_event/ranking_event/best_character_ranking",
                                         fmt::format(R"({{"best_character_id": {}}})", favourite)),
                                    Post("/api/game_event/ranking_event/overall_ranking", "{}")}) {
        const JsonValue& mine = answer["my_ranking"];
        ASSERT_FALSE(answer["ranking_groups_for_reward"].Items().empty());
        for (const JsonValue& border : answer["ranking_groups_for_reward"].Items()) {
            if (border["rank"].Int() >= mine["rank"].Int())
                EXPECT_LE(border["score"].Long(), mine["score"].Long()) << "rank " << border["rank"].Int();
            else
                EXPECT_GE(border["score"].Long(), mine["score"].Long()) << "rank " << border["rank"].Int();
        }
    }
}

// Wherever she stands, the rows that a list shows and its rewards' borders tell one field: a place above another has
// no fewer points. Far below the sample's own place (a new account at 1,170 with 760 points), the row above her read
// 3,210 points beside a border of 760 at place 1,000.
TEST_F(StandInEventRankings, TheRowsBesideHerAndTheBordersTellOneField)
{
    struct Standing {
        int rank;
        int64_t score;
    };
    for (const Standing standing : {Standing{1170, 760}, Standing{95, 5150}, Standing{214, 3200}, Standing{6, 4100}}) {
        SCOPED_TRACE(fmt::format("{} at {}", standing.score, standing.rank));
        server.EditDocument("/api/game_event/ranking_event/index", [&](JsonValue& index) {
            const JsonValue mine =
                JsonValue::Object{{"is_ranked_in", true}, {"rank", standing.rank}, {"score", standing.score}};
            index["my_best_character_ranking"] = mine;
            index["my_overall_ranking"] = mine;
        });
        const int favourite = Post("/api/game_event/ranking_event/index", "{}")["selected_best_character_id"].Int();
        for (const JsonValue& answer : {Post("/api/game_event/ranking_event/best_character_ranking",
                                             fmt::format(R"({{"best_character_id": {}}})", favourite)),
                                        Post("/api/game_event/ranking_event/overall_ranking", "{}")}) {
            std::multimap<int, int64_t> field;
            for (const JsonValue& group : answer["ranking_groups"].Items())
                for (const JsonValue& row : group["ranking_entities"].Items())
                    field.emplace(row["rank"].Int(), row["score"].Long());
            for (const JsonValue& border : answer["ranking_groups_for_reward"].Items())
                field.emplace(border["rank"].Int(), border["score"].Long());
            int64_t above = std::numeric_limits<int64_t>::max();
            int aboveRank = 0;
            for (const auto& [rank, points] : field) {
                EXPECT_LE(points, above) << "place " << rank << " under place " << aboveRank;
                above = points;
                aboveRank = rank;
            }
        }
    }
}

// The ranking event is played at the hours that its top tells: its co-op, in a room or alone, in the daily windows of
// the term that holds, and solo play all day but in the prohibited hours, neither between the terms; else the start
// is refused by name.
TEST_F(StandInEventRankings, ItsStartsAreRefusedOutsideTheHoursThatItsTopTells)
{
    constexpr std::string_view CoOp = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})";
    constexpr std::string_view Solo = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2, "quest_id": 6})";
    constexpr std::string_view Room = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6, "condition":
        {"required_password": "", "required_minimum_deck_total_battle_point": 0, "is_same_guild_members_only": false}})";
    struct Start {
        int day, hour, minute;
        std::string_view path, body;
        const char* error;
    };
    constexpr const char* NotOpen = "Orvel.GameEvent.RaidNotOpenError";
    for (const Start& start : {
             Start{5, 14, 30, "/api/game_event/room/create", Room, nullptr},
             Start{5, 4, 30, "/api/game_event/quest/quick_start", Solo, NotOpen},
             Start{15, 12, 30, "/api/game_event/quest/quick_start", CoOp, nullptr},
             Start{15, 14, 30, "/api/game_event/quest/quick_start", CoOp, NotOpen},
             Start{15, 14, 30, "/api/game_event/room/create", Room, NotOpen},
             Start{15, 14, 30, "/api/game_event/quest/quick_start", Solo, nullptr},
             Start{15, 4, 0, "/api/game_event/quest/quick_start", Solo, NotOpen},
             Start{20, 22, 59, "/api/game_event/room/create", Room, nullptr},
             Start{20, 23, 0, "/api/game_event/room/create", Room, NotOpen},
             Start{12, 12, 30, "/api/game_event/room/create", Room, NotOpen},
             Start{12, 12, 30, "/api/game_event/quest/quick_start", Solo, NotOpen},
         }) {
        SCOPED_TRACE(
            fmt::format("{} June {}:{:02} {} {}", start.day, start.hour, start.minute, start.path, start.body));
        server.SetGameTime(
            {2030, 6, start.day, start.hour, start.minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue answer = Post(start.path, std::string(start.body));
        if (start.error)
            EXPECT_EQ(answer["error_code"], start.error);
        else
            EXPECT_EQ(answer.Find("error_code"), nullptr) << answer["error_code"].String();
    }
}

// The ranking event is over once its final term has ended, though its row's dates run on for its shops: a battle fought
// a minute after that end moved her place below the one that the final's reward had just paid. Then no live starts,
// alone or in a room, no challenge is sold and no present bonus, each refused by name, and nothing is spent or won.
TEST_F(StandInEventRankings, NothingIsFoughtBoughtOrWonOnceItsFinalHasEnded)
{
    const auto at = [&](int day, int hour, int minute, int second) {
        server.SetGameTime({2030, 6, day, hour, minute, second, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    const auto score = [&] {
        return Post("/api/game_event/ranking_event/index",
                    R"({"ranking_event_id": 3, "raid_mode": 2})")["my_overall_ranking"]["score"]
            .Long();
    };
    const auto holdings = [&] {
        int64_t passes = 0;
        const JsonValue items = server.Document("shared/player_items");
        for (const JsonValue& item : items.Items())
            if (item["item_id"].Int() == 15)
                passes = item["quantity"].Long();
        return fmt::format("coins {} passes {} gold {}", server.Document("shared/coin")["free_coin"].Long(), passes,
                           server.Document("shared/player")["money"].Long());
    };
    constexpr std::string_view Solo = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2, "quest_id": 6})";
    at(20, 23, 59, 0);
    ASSERT_EQ(Post("/api/game_event/quest/quick_start", std::string(Solo)).Find("error_code"), nullptr)
        << "the final's last minute still plays";

    at(21, 0, 0, 1);
    const int64_t points = score();
    const std::string held = holdings();
    const std::string byPass = fmt::format(
        R"({{"raid_id": 3, "raid_type": 3, "raid_mode": 2, "item_type": {}, "item_id": 15, "quantity": 1}})",
        static_cast<int>(ItemType::consumable_item));
    struct Refused {
        std::string_view path, body;
        const char* error;
    };
    for (const Refused& each : {
             Refused{"/api/game_event/quest/quick_start", Solo, "Orvel.GameEvent.RaidNotActiveError"},
             Refused{"/api/game_event/room/create", R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6,
                "condition": {"required_password": "", "required_minimum_deck_total_battle_point": 0,
                "is_same_guild_members_only": false}})",
                     "Orvel.GameEvent.RaidNotActiveError"},
             Refused{"/api/game_event/challenge_count/purchase_by_item", byPass, "Orvel.GameEvent.RaidNotOpenError"},
             Refused{"/api/game_event/challenge_count/purchase_by_coin",
                     R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2, "quantity": 1})",
                     "Orvel.GameEvent.RaidNotOpenError"},
             Refused{"/api/game_event/ranking_event/present_chance/select_bonus",
                     R"({"ranking_event_id": 3, "present_bonus_id": 1})", "Orvel.GameEvent.RaidNotActiveError"},
         }) {
        SCOPED_TRACE(each.path);
        const JsonValue answer = Post(each.path, std::string(each.body));
        const JsonValue* code = answer.Find("error_code");
        EXPECT_EQ(code ? code->String() : "no refusal", each.error);
    }
    EXPECT_EQ(score(), points) << "no points won after the end";
    EXPECT_EQ(holdings(), held) << "nothing spent after the end";
}

// A room of the ranking event's co-op made in a daily window starts no live once the window has closed: its owner's
// start is refused as one made then would be, and a room that she joined is closed at her next poll, with nothing
// spent, rather than started by its owner.
TEST_F(StandInEventRankings, ARoomMadeInAWindowStartsNoLiveOnceItHasClosed)
{
    const auto at = [&](int hour, int minute) {
        server.SetGameTime({2030, 6, 15, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    const auto poll = [&](int roomId) {
        return Post("/api/game_event/room/check_status",
                    fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", roomId))["status"]
            .Int();
    };
    constexpr std::string_view CoOp = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})";
    const auto remaining = [&] {
        const JsonValue index = Post("/api/game_event/index", "{}");
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 3 && raid["raid_type"].Int() == 3 && raid["raid_mode"].Int() == 1)
                return raid["challenge_count"]["remaining_count"].Int();
        return -1;
    };
    at(12, 30);
    const int own = Post("/api/game_event/room/create", R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1,
        "quest_id": 6, "condition": {"required_password": "", "required_minimum_deck_total_battle_point": 0,
        "is_same_guild_members_only": false}})")["room_id"]
                        .Int();
    ASSERT_GT(own, 0);
    for (int i = 0; i < 4; ++i)
        poll(own);
    const int before = remaining();
    ASSERT_GT(before, 0);

    at(14, 30);
    const JsonValue started = Post("/api/game_event/room/start", fmt::format(R"({{"room_id": {}}})", own));
    EXPECT_EQ(started["error_code"], "Orvel.GameEvent.RaidNotOpenError") << "a live started";
    EXPECT_EQ(remaining(), before);

    at(12, 30);
    const int houseRoom = Post("/api/game_event/room/list", std::string(CoOp))["rooms"].At(0)["room_id"].Int();
    ASSERT_FALSE(Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", houseRoom))
                     .Find("error_code"));
    poll(houseRoom);
    at(14, 30);
    int status = 0;
    for (int i = 0; i < 6 && status != 3 && status != 4; ++i)
        status = poll(houseRoom);
    EXPECT_EQ(status, 4) << "closed, not started";
    EXPECT_EQ(remaining(), before);
}

// Once a term of the ranking event has ended, her places then pay what the rewards page promises for them, into her
// present box and once: the overall band and her favourite's among its fans.
class StandInRankingTerms : public StandInEventRankings {
protected:
    std::set<int64_t> seen;

    /// The ranking event's presents that came to her box since those seen, at that time of June, as "message
    /// type/id xquantity", in order.
    std::vector<std::string> PaidAt(int day, int hour)
    {
        server.SetGameTime({2030, 6, day, hour, 10, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        std::vector<std::string> rewards;
        const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})");
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with("Prism Grand Prix") && seen.insert(present["id"].Long()).second)
                rewards.push_back(fmt::format("{} {}/{} x{}", present["message"].String(), present["item_type"].Int(),
                                              present["item_id"].Int(), present["item_quantity"].Int()));
        std::ranges::sort(rewards);
        return rewards;
    }

    /// Sets her place and points overall, and answers her place among her favourite's fans.
    int StandAt(int rank, int64_t score)
    {
        server.EditDocument("/api/game_event/ranking_event/index", [&](JsonValue& index) {
            index["my_overall_ranking"] = JsonValue::Object{{"is_ranked_in", true}, {"rank", rank}, {"score", score}};
        });
        return Post("/api/game_event/ranking_event/index", "{}")["my_best_character_ranking"]["rank"].Int();
    }

    const int coin = ToInt(ItemType::coin);
    const int pieces = ToInt(ItemType::memoria_fragment);
};

TEST_F(StandInRankingTerms, EachTermsEndPaysThePlacesThatSheHeldThen)
{
    EXPECT_THAT(PaidAt(10, 23), testing::IsEmpty()) << "the qualifying runs to 23:59:59";
    EXPECT_THAT(PaidAt(11, 0),
                testing::ElementsAre(
                    fmt::format("Prism Grand Prix qualifying favourite's ranking reward for #33. {}/3001 x10", pieces),
                    fmt::format("Prism Grand Prix qualifying ranking reward for #214. {}/0 x100", coin)));
    EXPECT_THAT(PaidAt(12, 12), testing::IsEmpty()) << "paid once";

    // Points won in the final, past the 5,000 that enter her favourite's final ranking: its end pays her places then.
    server.SetGameTime({2030, 6, 20, 12, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    const int fanPlace = StandAt(6, 5100);
    EXPECT_THAT(PaidAt(21, 0), testing::ElementsAre(
                                   fmt::format("Prism Grand Prix final favourite's ranking reward for #{}. {}/3001 x{}",
                                               fanPlace, pieces, fanPlace <= 10 ? 60 : 20),
                                   fmt::format("Prism Grand Prix final ranking reward for #6. {}/0 x2000", coin)));
}

// A later term pays only for points won since the term before it paid her, and a player short of the term's 1,000
// points is paid nothing.
TEST_F(StandInRankingTerms, ATermPaysNothingForPointsThatWereNotWonInIt)
{
    EXPECT_THAT(PaidAt(21, 0),
                testing::ElementsAre(
                    fmt::format("Prism Grand Prix qualifying favourite's ranking reward for #33. {}/3001 x10", pieces),
                    fmt::format("Prism Grand Prix qualifying ranking reward for #214. {}/0 x100", coin)))
        << "the qualifying alone, though both terms have ended";
}

TEST_F(StandInRankingTerms, ATermsEndPaysNothingToAPlayerShortOfItsPoints)
{
    StandAt(1170, 900);
    EXPECT_THAT(PaidAt(11, 0), testing::IsEmpty());
}

// The final term ranks those who play it. Until her points rise past the 3,200 that she held when the qualifying
// ended, the page, the overall list and her favourite's give her no place in it, her points kept; between the terms
// her qualifying places still stand. Her favourite's final ranking holds the tenth of her qualifying points that it
// carries over and all that she wins in the final, takes her in only from its entry of 5,000 points, and the final's
// end pays her nothing that she did not earn in it.
TEST_F(StandInRankingTerms, TheFinalRanksHerOnlyOnceSheHasWonPointsInIt)
{
    PaidAt(11, 0);
    const auto standing = [&](int day) {
        server.SetGameTime({2030, 6, day, 12, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue index = Post("/api/game_event/ranking_event/index", "{}");
        const JsonValue list = Post("/api/game_event/ranking_event/overall_ranking", "{}");
        EXPECT_EQ(list["my_ranking"], index["my_overall_ranking"]) << day;
        const auto text = [](const JsonValue& place) {
            return fmt::format("{} {}", place["is_ranked_in"].Bool() ? place["rank"].Int() : 0, place["score"].Long());
        };
        return fmt::format("{}, fans {}, listed {}", text(index["my_overall_ranking"]),
                           text(index["my_best_character_ranking"]), Rows(list).size());
    };
    EXPECT_EQ(standing(12), "214 3200, fans 33 3200, listed 1") << "between the terms";
    EXPECT_EQ(standing(15), "0 3200, fans 0 320, listed 0") << "the final, unplayed: 10 % carried over";
    EXPECT_EQ(standing(21), "0 3200, fans 0 320, listed 0") << "after it";
    EXPECT_THAT(PaidAt(21, 1), testing::IsEmpty());

    const auto playedTo = [&](int rank, int64_t points) {
        server.SetGameTime({2030, 6, 15, 12, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        StandAt(rank, points);
        return standing(15);
    };
    EXPECT_THAT(playedTo(150, 4100), testing::StartsWith("150 4100, fans 0 1220, listed 1"));
    EXPECT_THAT(playedTo(90, 5100), testing::MatchesRegex("90 5100, fans [1-9][0-9]* 2220, listed 1"));
}

// In the final her page tells the points and the favourite that the qualifying's end left her, and her favourite's
// box holds what its carry-over message counts from them: a tenth of 3,200. The final's lists hold no rows about the
// qualifying place that she no longer holds, and her favourite's runs down in points through her row and its borders
// once she stands in it.
TEST_F(StandInRankingTerms, TheFinalCarriesHerFavouritesShareAndListsItsOwnStandings)
{
    server.SetGameTime({2030, 6, 8, 12, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    Post("/api/game_event/ranking_event/change_best_character",
         R"({"ranking_event_id": 3, "to_best_character_id": 2})");
    PaidAt(11, 0);
    server.EditDocument("/api/game_event/ranking_event/index",
                        [](JsonValue& index) { index["qualifying_selected_best_character_id"] = 1; });

    server.SetGameTime({2030, 6, 15, 12, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    const auto page = [&] { return Post("/api/game_event/ranking_event/index", R"({"ranking_event_id": 3})"); };
    const JsonValue index = page();
    EXPECT_EQ(index["qualifying_best_character_point"].Long(), 3200);
    EXPECT_EQ(index["qualifying_selected_best_character_id"].Int(), 2) << "the favourite when the qualifying ended";
    EXPECT_EQ(index["my_best_character_ranking"]["score"].Long(), 320);

    const auto places = [](const JsonValue& list) {
        std::vector<int> ranks;
        for (const JsonValue& group : list["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items())
                ranks.push_back(row["rank"].Int());
        return ranks;
    };
    const auto fansOf = [&] {
        return Post("/api/game_event/ranking_event/best_character_ranking", R"({"best_character_id": 2})");
    };
    EXPECT_THAT(places(Post("/api/game_event/ranking_event/overall_ranking", "{}")),
                testing::ElementsAre(1, 2, 3, 4, 5))
        << "the first five alone";
    const JsonValue unplaced = fansOf();
    EXPECT_THAT(places(unplaced), testing::ElementsAre(1, 2, 3, 4, 5)) << "her favourite's first five fans alone";

    // A place overall short of the entry to her favourite's final ranking: still no place among its fans.
    StandAt(150, 4100);
    const JsonValue shortOfEntry = fansOf();
    EXPECT_THAT(places(shortOfEntry), testing::ElementsAre(1, 2, 3, 4, 5)) << "short of its 5,000 points";
    EXPECT_EQ(shortOfEntry["ranking_groups"].At(0)["ranking_entities"].At(0)["score"],
              unplaced["ranking_groups"].At(0)["ranking_entities"].At(0)["score"])
        << "the first fan's points do not follow hers";

    StandAt(90, 5100);
    const JsonValue fans = fansOf();
    const int64_t own = page()["my_best_character_ranking"]["score"].Long();
    EXPECT_EQ(own, 320 + 1900);
    EXPECT_EQ(fans["my_ranking"]["score"].Long(), own);
    std::multimap<int, int64_t> field;
    for (const JsonValue& group : fans["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items()) {
            field.emplace(row["rank"].Int(), row["score"].Long());
            if (row["player_id"] == JsonValue("sample-player"))
                EXPECT_EQ(row["score"].Long(), own);
        }
    for (const JsonValue& border : fans["ranking_groups_for_reward"].Items())
        field.emplace(border["rank"].Int(), border["score"].Long());
    EXPECT_TRUE(field.contains(fans["my_ranking"]["rank"].Int())) << "her row is listed";
    int64_t above = std::numeric_limits<int64_t>::max();
    for (const auto& [rank, points] : field) {
        EXPECT_LE(points, above) << "place " << rank;
        above = points;
    }
}

} // namespace
} // namespace Orvel

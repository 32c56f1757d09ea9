#include "base/json/json.h"
#include "base/text/format.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr int SampleWorld = 1;
constexpr int NewWorld = 3;
constexpr int EncoreEventId = 6;
constexpr int FirstNormalFloor = 11;

/// What the events' pages tell of a player, as her state and the lists that she saw decide it: her own rows, her
/// standing, and the others whom she taps.
class StandInEventDetails : public SessionFlow {
protected:
    StandInEventDetails() { RefreshSession(); }

    void SignUpNewAccount() { Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld); }

    /// A quest of each kind that she fights alone, and where its history and its replay are.
    struct QuestBattle {
        const char* start;
        std::string body;
        const char* histories;
        const char* replay;
        const char* key;
    };
    inline static const QuestBattle TowerStage{"/api/game_event/tower/quick_start", R"({"stage_id": 3})",
                                               "/api/game_event/tower/history/list",
                                               "/api/game_event/tower/history/replay", "history_id"};
    inline static const QuestBattle AreaQuest{"/api/game_event/area_event/quick_start", R"({"quest_id": 3})",
                                              "/api/game_event/area_event/history/list",
                                              "/api/game_event/area_event/history/replay", "history_id"};
    inline static const QuestBattle RaidQuest{
        "/api/game_event/quest/quick_start", R"({"raid_id": 1, "raid_type": 1, "raid_mode": 1, "quest_id": 2})",
        "/api/game_event/history/list", "/api/game_event/history/replay", "room_id"};
    inline static const QuestBattle RankingQuest{
        "/api/game_event/quest/quick_start", R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2, "quest_id": 8})",
        "/api/game_event/history/list", "/api/game_event/history/replay", "room_id"};

    /// The replay of the latest battle in its history.
    JsonValue ReplayTheLatest(const QuestBattle& battle)
    {
        const int id = server.Document(battle.histories)["histories"].At(0)[battle.key].Int();
        return Post(battle.replay, fmt::format(R"({{"{}": {}}})", battle.key, id), SampleWorld);
    }

    /// Her own profile in that world, as its documents hold it.
    JsonValue Herself(int world)
    {
        Post("/api/player/signin", "{}", world);
        return server.Document("shared/player");
    }

    /// A battle deck's units, forward then reserve, as "unit:level hp" when they entered.
    static std::vector<std::string> Fighters(const JsonValue& deck)
    {
        std::vector<std::string> shown;
        for (const char* row : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : deck[row].Items())
                shown.push_back(fmt::format("{}:{} {}", unit["unit_id"].Int(), unit["unit_level"].Int(),
                                            unit["hp_at_start"].Int()));
        return shown;
    }

    JsonValue Profile(const JsonValue& row, int world)
    {
        const JsonValue& name = row.Find("player_id") ? row["player_id"] : row["id"];
        return Post("/api/player/detail",
                    fmt::format(R"({{"player_id": "{}", "world_id": {}}})", name.String(), row["world_id"].Int()),
                    world)["target_player"]["profile"];
    }
};

// An encore floor is fought by the units that she fields, not by her raid deck: the battle's details show her as she
// is, with her rank and those units, in their order, and the power that they brought. A new account's shows none of
// the sample's producer (rank 12, 55,000 and his deck).
TEST_F(StandInEventDetails, AnEncoreBattlesDetailsShowTheUnitsThatFoughtTheFloor)
{
    SignUpNewAccount();
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}", NewWorld);
    JsonValue uuids = JsonValue::Array{};
    std::vector<int> fielded;
    int64_t power = 0;
    for (const JsonValue& unit : roster["units"].Items()) {
        uuids.Items().push_back(unit["uuid"]);
        fielded.push_back(unit["unit_id"].Int());
        power += unit["total_battle_point"].Long();
    }
    ASSERT_GE(fielded.size(), 2u) << roster.ToJson();
    Post("/api/game_event/encore_event/battle",
         JsonValue(JsonValue::Object{{"encore_event_id", EncoreEventId},
                                     {"quest_id", FirstNormalFloor},
                                     {"unit_uuids", std::move(uuids)}})
             .ToJson(),
         NewWorld);
    const JsonValue histories =
        Post("/api/game_event/encore_event/history/list", R"({"encore_event_id": 6, "quest_id": 0})", NewWorld);
    ASSERT_EQ(histories["histories"].Items().size(), 1u) << histories.ToJson();
    const JsonValue detail =
        Post("/api/game_event/encore_event/history/detail",
             fmt::format(R"({{"history_id": {}}})", histories["histories"].At(0)["history_id"].Int()), NewWorld);

    ASSERT_EQ(detail["members"].Items().size(), 1u) << detail.ToJson();
    const JsonValue& member = detail["members"].At(0);
    const JsonValue self = Herself(NewWorld);
    EXPECT_EQ(member["player_name"].String(), "Hanako");
    EXPECT_EQ(member["player_rank"].Int(), self["rank"].Int());
    EXPECT_EQ(member["deck_total_battle_point"].Long(), power);
    std::vector<int> shown;
    for (const JsonValue& unit : member["player_deck"]["units"].Items())
        shown.push_back(unit["unit_id"].Int());
    EXPECT_EQ(shown, fielded);
}

// Her row in a battle's details, and in a room that she makes, wears her emblem, icon and frame as she has chosen them,
// as every list of hers does.
TEST_F(StandInEventDetails, HerRowsInTheEventsWearHerLooksAsTheyAre)
{
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["emblem_id"] = 2;
        player["profile_icon_id"] = 5;
        player["profile_icon_frame_id"] = 2;
    });
    const int stage = server.Document("shared/events/tower_stages")["stages"].At(0)["stage_id"].Int();
    Post("/api/game_event/tower/quick_start", fmt::format(R"({{"stage_id": {}}})", stage));
    const JsonValue histories = Post("/api/game_event/tower/history/list", "{}");
    const JsonValue detail =
        Post("/api/game_event/tower/history/detail",
             fmt::format(R"({{"history_id": {}}})", histories["histories"].At(0)["history_id"].Int()));
    const auto looks = [](const JsonValue& member) {
        return fmt::format("{} {} {}", member["emblem_id"].Int(), member["profile_icon_id"].Int(),
                           member["profile_icon_frame_id"].Int());
    };
    ASSERT_EQ(detail["members"].Items().size(), 1u) << detail.ToJson();
    EXPECT_EQ(looks(detail["members"].At(0)), "2 5 2");

    const JsonValue room = Post("/api/game_event/room/create", R"({"raid_id": 2, "raid_type": 2, "raid_mode": 1,
        "quest_id": 1, "condition": {"required_password": "", "required_minimum_deck_total_battle_point": 0,
        "is_same_guild_members_only": false}})");
    ASSERT_EQ(room["members"].Items().size(), 1u) << room.ToJson();
    EXPECT_EQ(looks(room["members"].At(0)), "2 5 2");
}

// Choosing another favourite takes her points along: one who has none is in no place among its fans, whatever the
// sample's producer had; the sample's keeps his 3,200 points at the sample's place for them.
TEST_F(StandInEventDetails, ANewFavouriteTakesHerOwnPoints)
{
    SignUpNewAccount();
    const auto changed = [&](int world) {
        const JsonValue mine = Post("/api/game_event/ranking_event/change_best_character",
                                    R"({"ranking_event_id": 3, "to_best_character_id": 2})", world)["my_ranking"];
        const JsonValue kept = Post("/api/game_event/ranking_event/index", R"({"ranking_event_id": 3, "raid_mode": 1})",
                                    world)["my_best_character_ranking"];
        EXPECT_EQ(mine, kept) << "her page tells what the change answered";
        return fmt::format("{} {} {}", mine["is_ranked_in"].Bool(), mine["rank"].Int(), mine["score"].Int());
    };
    EXPECT_EQ(changed(NewWorld), "false 0 0");
    EXPECT_EQ(changed(SampleWorld), "true 19 3200");
}

// The encore's rival is nobody's own centre: every player meets the same one, whatever centre she has.
TEST_F(StandInEventDetails, TheEncoresRivalIsTheSameForEveryPlayer)
{
    const auto rival = [&](int world) {
        return Post("/api/game_event/encore_event/enemy_detail", R"({"encore_event_id": 6, "quest_id": 11})",
                    world)["enemy_deck_info"]["main_unit"]["unit"]["character"];
    };
    const JsonValue sample = rival(SampleWorld);
    SignUpNewAccount();
    const JsonValue newcomer = rival(NewWorld);
    EXPECT_EQ(newcomer["unit_id"].Int(), 101);
    EXPECT_EQ(newcomer, sample);
}

// Somebody tapped in an event's ranking or in a room's list is, on their profile, as that list showed them: the same
// name, rank and looks, and in a room the same power, and a party that leads with the room's centre, its members first
// and its memorias, for a new account as for the sample's producer.
TEST_F(StandInEventDetails, AProfileTellsThePlayerAsTheEventsListShowedThem)
{
    SignUpNewAccount();
    for (const int world : {NewWorld, SampleWorld}) {
        const JsonValue self = Herself(world);
        const JsonValue ranking =
            Post("/api/game_event/ranking_event/overall_ranking", R"({"ranking_event_id": 3})", world);
        int told = 0;
        for (const JsonValue& group : ranking["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items()) {
                if (row["player_id"] == self["player_id"])
                    continue;
                const JsonValue profile = Profile(row, world);
                EXPECT_EQ(fmt::format("{} {} {} {}", profile["name"].String(), profile["rank"].Int(),
                                      profile["profile_icon_id"].Int(), profile["emblem_id"].Int()),
                          fmt::format("{} {} {} {}", row["player_name"].String(), row["player_rank"].Int(),
                                      row["profile_icon_id"].Int(), row["emblem_id"].Int()))
                    << "world " << world;
                ++told;
            }
        EXPECT_GE(told, 5);

        const JsonValue rooms = Post("/api/game_event/room/list",
                                     R"({"raid_id": 2, "raid_type": 2, "raid_mode": 1, "quest_id": 1})", world);
        ASSERT_FALSE(rooms["rooms"].Items().empty());
        for (const JsonValue& room : rooms["rooms"].Items())
            for (const JsonValue& member : room["members"].Items()) {
                const JsonValue profile = Profile(member, world);
                EXPECT_EQ(fmt::format("{} {} {}", profile["name"].String(), profile["rank"].Int(),
                                      profile["deck_total_battle_point"].Long()),
                          fmt::format("{} {} {}", member["player_name"].String(), member["player_rank"].Int(),
                                      member["deck_total_battle_point"].Long()))
                    << "world " << world;
                const JsonValue party = Post("/api/player/detail/deck",
                                             fmt::format(R"({{"player_id": "{}", "world_id": {}, "game_mode": 7}})",
                                                         member["player_id"].String(), member["world_id"].Int()),
                                             world)["player_deck_info"];
                std::vector<int> shown, led;
                for (const JsonValue& unit : member["player_deck"]["units"].Items())
                    shown.push_back(unit["unit_id"].Int());
                led.push_back(party["main_unit"]["unit"]["character"]["unit_id"].Int());
                for (const JsonValue& unit : party["sub_units"].Items())
                    led.push_back(unit["unit"]["character"]["unit_id"].Int());
                shown.resize(std::min(shown.size(), led.size()));
                led.resize(shown.size());
                EXPECT_EQ(led, shown) << member["player_name"].String();
                std::vector<int> cards, held;
                for (const JsonValue& card : member["player_deck"]["memorias"].Items())
                    cards.push_back(card["id"].Int());
                for (const JsonValue& card : party["memorias"].Items())
                    held.push_back(card["id"].Int());
                EXPECT_EQ(held, cards) << member["player_name"].String();
            }
    }
}

// A quest is fought, and replayed from its history, against the opponents that its details name: the NPC deck of its
// row in the master data, in order, each at her level raised by the sample's raid level 2 (+10 %, cut to a whole
// level). The tower's third stage meets Rin, Sumire and Noa at 19, 22 and 24, not one level for all.
TEST_F(StandInEventDetails, AQuestIsFoughtAndReplayedAgainstTheOpponentsThatItsDetailsName)
{
    const auto opponents = [](const JsonValue& log) {
        std::vector<std::string> shown;
        for (const char* row : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : log["defense_unit_deck"][row].Items())
                shown.push_back(fmt::format("{}:{}", unit["unit_id"].Int(), unit["unit_level"].Int()));
        return shown;
    };
    const std::pair<const QuestBattle*, std::vector<std::string>> cases[] = {
        {&TowerStage, {"5:19", "6:22", "7:24"}},
        {&AreaQuest, {"4:17", "5:19", "6:22"}},
        {&RaidQuest, {"4:17", "5:19", "6:22"}},
    };
    for (const auto& [battle, expected] : cases) {
        const JsonValue fought = Post(battle->start, battle->body, SampleWorld);
        EXPECT_EQ(opponents(fought["battle_result"]["battle_log"]), expected) << battle->start;
        EXPECT_EQ(opponents(ReplayTheLatest(*battle)["battle_log"]), expected) << battle->replay;
    }
}

// A quest's result tells the turn that its battle ended on, the last that its screen shows, and grades it by that turn
// as the quest's details do (S up to 3 turns, A up to 5, B up to 8, C after). The ranking event's Crown Showdown took
// six turns, and its result said five, with an A for them.
TEST_F(StandInEventDetails, AQuestsResultEndsOnItsBattlesLastTurn)
{
    const auto grade = [](int turns) { return turns <= 3 ? 1 : turns <= 5 ? 2 : turns <= 8 ? 3 : 4; };
    for (const QuestBattle* battle : {&TowerStage, &AreaQuest, &RaidQuest, &RankingQuest}) {
        SCOPED_TRACE(battle->body);
        const JsonValue result = Post(battle->start, battle->body, SampleWorld)["battle_result"];
        const JsonValue& log = result["battle_log"];
        ASSERT_EQ(log["battle_result_type"].Int(), 10) << "won";
        const int turns = static_cast<int>(log["turn_logs"].Items().size());
        EXPECT_EQ(log["turn_logs"].At(turns - 1)["turn_number"].Int(), turns);
        EXPECT_TRUE(result["has_clear_turn"].Bool());
        EXPECT_EQ(result["clear_turn"].Int(), turns);
        EXPECT_EQ(result["battle_score"].Int(), grade(turns));
    }
}

// A quest's replay from its history is its battle as it went, whatever she has become and fought since. It was made
// again, with another seed and her deck as it then was: another battle than the one that she had watched.
TEST_F(StandInEventDetails, AQuestsReplayIsItsBattleAsItWent)
{
    for (const QuestBattle* battle : {&TowerStage, &AreaQuest, &RaidQuest, &RankingQuest}) {
        SCOPED_TRACE(battle->body);
        const JsonValue result = Post(battle->start, battle->body, SampleWorld)["battle_result"];
        const int id = server.Document(battle->histories)["histories"].At(0)[battle->key].Int();
        // She ranks up, and fights the quest again.
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = player["rank"].Int() + 5; });
        Post(battle->start, battle->body, SampleWorld);
        const JsonValue replay = Post(battle->replay, fmt::format(R"({{"{}": {}}})", battle->key, id), SampleWorld);
        EXPECT_TRUE(replay["battle_log"] == result["battle_log"]) << "the replay is another battle";
        EXPECT_TRUE(replay["battle_resource"] == result["battle_resource"]);
    }
}

// Each event's history lists the battles fought in it: the ranking event's shows her Crown Showdown and none of the
// event raid's sample battles, which showed in every event's list, on quests that the ranking event does not have.
TEST_F(StandInEventDetails, AnEventsHistoryListsOnlyTheBattlesFoughtInIt)
{
    const auto quests = [&](std::string_view raid) {
        const JsonValue list = Post("/api/game_event/history/list", std::string(raid), SampleWorld);
        std::vector<int> shown;
        for (const JsonValue& history : list["histories"].Items())
            shown.push_back(history["quest_id"].Int());
        return shown;
    };
    constexpr std::string_view Ranking = R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2})";
    EXPECT_THAT(quests(Ranking), testing::IsEmpty());
    Post(RankingQuest.start, RankingQuest.body, SampleWorld);
    EXPECT_THAT(quests(Ranking), testing::ElementsAre(8));
    EXPECT_THAT(quests(R"({"raid_id": 5, "raid_type": 5, "raid_mode": 1})"), testing::IsEmpty()) << "the guild event";
    // The sample's Opening Act and Sound Check, in either mode of the event raid.
    for (const int mode : {1, 2})
        EXPECT_THAT(quests(fmt::format(R"({{"raid_id": 2, "raid_type": 2, "raid_mode": {}}})", mode)),
                    testing::ElementsAre(2, 1));
}

// An encore floor's replay is its battle as it went: the units that fought it, as they entered, against its rival, not
// the raid deck against another quest's opponents, to the song of her set list that the battle took, and so on that
// song's stage, though her set list has changed since; only that song is named, where the battle took her set list's.
TEST_F(StandInEventDetails, AnEncoreFloorsReplayIsItsBattleAsItWent)
{
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}", SampleWorld);
    JsonValue uuids = JsonValue::Array{};
    for (const JsonValue& unit : roster["units"].Items())
        if (unit["hp"].Int() > 0 && uuids.Items().size() < 4)
            uuids.Items().push_back(unit["uuid"]);
    const JsonValue battle = Post("/api/game_event/encore_event/battle",
                                  JsonValue(JsonValue::Object{{"encore_event_id", EncoreEventId},
                                                              {"quest_id", FirstNormalFloor + 1},
                                                              {"unit_uuids", std::move(uuids)}})
                                      .ToJson(),
                                  SampleWorld);
    const JsonValue& log = battle["battle_result"]["battle_log"];
    ASSERT_EQ(log["attack_unit_deck"]["forward_units"].Items().size(), 4u) << battle.ToJson();
    const int id = Post("/api/game_event/encore_event/history/list", R"({"encore_event_id": 6, "quest_id": 0})",
                        SampleWorld)["histories"]
                       .At(0)["history_id"]
                       .Int();
    // The sample's set list plays the events' battles to Midnight Parade, on its own stage; then she changes it.
    constexpr int MidnightParade = 2;
    Post("/api/set_list/edit", R"({"set_lists": [{"game_mode": 7, "set_list_number": 1, "music_id": 1}]})",
         SampleWorld);
    const JsonValue replay =
        Post("/api/game_event/encore_event/history/replay", fmt::format(R"({{"history_id": {}}})", id), SampleWorld);
    EXPECT_EQ(replay["battle_log"].ToJson(), log.ToJson());
    // Only the song is named, for the replay has no set list of then to take it from.
    JsonValue resource = replay["battle_resource"];
    EXPECT_EQ(resource["battle_music_id"].Int(), MidnightParade);
    resource["battle_music_id"] = 0;
    EXPECT_EQ(resource.ToJson(), battle["battle_result"]["battle_resource"].ToJson());

    // The sample's own history, which this server did not see fought, is replayed with her units against the rival of
    // its floor as its details show her: on the first floor, Aoi, Hinata and Sakura at level 12 with 2,000 HP each.
    const JsonValue older =
        Post("/api/game_event/encore_event/history/replay", R"({"history_id": 1})", SampleWorld)["battle_log"];
    EXPECT_THAT(Fighters(older["defense_unit_deck"]),
                testing::ElementsAre("101:12 2000", "202:12 2000", "203:12 2000"));
    EXPECT_FALSE(older["attack_unit_deck"]["forward_units"].Items().empty());
}

// Each floor has a rival of its own, rising floor by floor and from normal to hard: more members, more health, and in
// all the power that the floor asks of her deck (16,000 a floor on normal, twice that on hard), which the battle
// fields as the details show it.
TEST_F(StandInEventDetails, EachEncoreFloorHasARivalOfItsOwnRisingFloorByFloor)
{
    const auto rival = [&](int questId) {
        const JsonValue detail = Post("/api/game_event/encore_event/enemy_detail",
                                      fmt::format(R"({{"encore_event_id": 6, "quest_id": {}}})", questId), SampleWorld);
        const JsonValue& deck = detail["enemy_deck_info"];
        int64_t power = deck["main_unit"]["unit"]["character"]["total_battle_point"].Long();
        for (const JsonValue& sub : deck["sub_units"].Items())
            power += sub["unit"]["character"]["total_battle_point"].Long();
        return fmt::format("{} members {} power {} hp", detail["enemy_states"].Items().size(), power,
                           detail["enemy_states"].At(0)["hp"].Int());
    };
    EXPECT_THAT((std::vector{rival(11), rival(12), rival(13), rival(14), rival(15)}),
                testing::ElementsAre("3 members 16000 power 2000 hp", "3 members 32000 power 2500 hp",
                                     "4 members 48000 power 3000 hp", "4 members 64000 power 3500 hp",
                                     "5 members 80000 power 4000 hp"));
    EXPECT_THAT((std::vector{rival(21), rival(25)}),
                testing::ElementsAre("3 members 32000 power 3000 hp", "5 members 160000 power 5400 hp"));
}

// A floor is fought against the rival that its details show: her units, each with the health that the details tell,
// which a lost battle leaves as its log does; the next battle meets her so, and the replay of the lost one as she was.
TEST_F(StandInEventDetails, AnEncoreFloorIsFoughtAgainstTheRivalThatItsDetailsShow)
{
    // She fields her first living members, as the run has left them.
    const auto fight = [&](size_t count) {
        const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}", SampleWorld);
        JsonValue uuids = JsonValue::Array{};
        for (const JsonValue& unit : roster["units"].Items())
            if (unit["hp"].Int() > 0 && uuids.Items().size() < count)
                uuids.Items().push_back(unit["uuid"]);
        return Post("/api/game_event/encore_event/battle",
                    JsonValue(JsonValue::Object{{"encore_event_id", EncoreEventId},
                                                {"quest_id", FirstNormalFloor + 1},
                                                {"unit_uuids", std::move(uuids)}})
                        .ToJson(),
                    SampleWorld)["battle_result"];
    };
    const auto shown = [&] {
        const JsonValue detail =
            Post("/api/game_event/encore_event/enemy_detail", R"({"encore_event_id": 6, "quest_id": 12})", SampleWorld);
        std::vector<std::string> rival;
        const JsonValue& deck = detail["enemy_deck_info"];
        std::vector<int> ids{deck["main_unit"]["unit"]["character"]["unit_id"].Int()};
        for (const JsonValue& sub : deck["sub_units"].Items())
            ids.push_back(sub["unit"]["character"]["unit_id"].Int());
        for (const int id : ids) {
            const JsonValue* state = detail["enemy_states"].FindItem("unit_id", JsonValue(id));
            rival.push_back(fmt::format("{}:14 {}", id, state ? (*state)["hp"].Int() : -1));
        }
        return rival;
    };
    const std::vector<std::string> before = shown();
    // One member is far short of the floor's 32,000: she loses, and the rival stands worn.
    const JsonValue lost = fight(1);
    EXPECT_EQ(Fighters(lost["battle_log"]["defense_unit_deck"]), before);
    const std::vector<std::string> worn = shown();
    EXPECT_NE(worn, before);
    int health = 0;
    for (const std::string& unit : worn) {
        const int hp = std::stoi(unit.substr(unit.find(' ') + 1));
        EXPECT_GE(hp, 1) << unit;
        health += hp;
    }
    EXPECT_LT(health, 3 * 2500) << "the 2,500 HP that each of the second floor's three entered with";
    const JsonValue won = fight(12);
    EXPECT_EQ(Fighters(won["battle_log"]["defense_unit_deck"]), worn);
    const int lostId =
        server.Document("/api/game_event/encore_event/history/list")["histories"].At(1)["history_id"].Int();
    const JsonValue replay = Post("/api/game_event/encore_event/history/replay",
                                  fmt::format(R"({{"history_id": {}}})", lostId), SampleWorld);
    EXPECT_EQ(Fighters(replay["battle_log"]["defense_unit_deck"]), before);
    EXPECT_EQ(replay["battle_log"].ToJson(), lost["battle_log"].ToJson());
}

// The festival's and the tower's rewards pages tell what a clear pays her: each figure of every clear raised by her
// own raid level. They told the sample producer's, at level 2, to everyone: "10 medals, 525 gold" for Sound Check,
// where a new account's clear paid 500 gold.
TEST_F(StandInEventDetails, TheRewardsPagesTellWhatAClearPaysHer)
{
    SignUpNewAccount();
    struct Row {
        const char* page;
        const char* start;
        const char* body;
        const char* things;
    };
    const Row rows[] = {
        {"event_2_rewards", "/api/game_event/quest/quick_start",
         R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1})", "medals"},
        {"event_4_rewards", "/api/game_event/tower/quick_start", R"({"stage_id": 1})", "Sports Drinks"},
    };
    for (const int world : {SampleWorld, NewWorld})
        for (const Row& row : rows) {
            SCOPED_TRACE(fmt::format("{} in world {}", row.page, world));
            const JsonValue result = Post(row.start, row.body, world)["battle_result"];
            ASSERT_EQ(result["battle_log"]["battle_result_type"].Int(), 10) << "won";
            const JsonValue& drops = result["drop_items"];
            ASSERT_GE(drops.Items().size(), 2u) << drops.ToJson();
            const auto gained = [&](int index) {
                return drops.At(index)["after_quantity"].Long() - drops.At(index)["before_quantity"].Long();
            };
            const std::string paid =
                fmt::format("<td>{} {}, {} gold</td>", gained(0), row.things, FormatNumber(gained(1), "#,0"));
            const std::string page = Post("/api/announcement/get_text",
                                          fmt::format(R"({{"body_text_id": "{}"}})", row.page), world)["body_text"]
                                         .String();
            EXPECT_THAT(page, testing::HasSubstr(paid));
            EXPECT_THAT(page, testing::Not(testing::HasSubstr("{")));
        }
}

} // namespace
} // namespace Orvel

#include "core/settings/app_service.h"
#include "tests/support/directories.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

#include <map>

namespace Orvel {
namespace {

constexpr int GrowthCategory = 5;

/// A member's level is her producer's rank: the lives that raise the rank raise every member, and the growth campaigns
/// count her members as they are.
class StandInUnitGrowth : public SessionFlow {
protected:
    StandInUnitGrowth() { RefreshSession(); }

    JsonValue Post(std::string_view path, const JsonValue& body, int worldId = 0)
    {
        return SessionFlow::Post(path, body.ToJson(), worldId);
    }

    /// Her EXP just short of what `rank` takes, so that the next live reaches it.
    void NearlyAtRank(int rank)
    {
        const int64_t border = server.Document("shared/player_ranks")["rank_exp"].Items()[rank - 1].Long();
        server.EditDocument("shared/player", [&](JsonValue& player) { player["exp"] = border - 1; });
    }

    /// A won live: a stage's rival taken on.
    JsonValue Live(int worldId = 0)
    {
        return Post("/api/produce/boss/start", JsonValue::Object{{"stage_id", 1}}, worldId);
    }

    /// Each unit of the unit list with her level, the centre's first: "201:13".
    std::vector<std::string> Levels(int worldId = 0)
    {
        const JsonValue list = Post("/api/unit/list", JsonValue::Object{}, worldId);
        std::vector<std::string> levels;
        for (const char* kind : {"main_units", "sub_units"})
            for (const JsonValue& unit : list[kind].Items())
                levels.push_back(
                    fmt::format("{}:{}", unit["character"]["unit_id"].Int(), unit["character"]["unit_level"].Int()));
        return levels;
    }

    /// Each mission of the campaign's page, with its count and whether her look is locked: "21:12", "12:0 locked".
    std::vector<std::string> Campaign(int scheduleId, int worldId = 0)
    {
        const JsonValue campaign = Post("/api/mission/unit_campaign/detail",
                                        JsonValue::Object{{"schedule_id", scheduleId}}, worldId)["campaign"];
        std::vector<std::string> counts;
        for (const JsonValue& group : campaign["avatar_groups"].Items())
            for (const JsonValue& mission : group["entities"].Items())
                counts.push_back(fmt::format("{}:{}{}", mission["mission_id"].Int(), mission["achieved_count"].Int(),
                                             group["is_locked"].Bool() ? " locked" : ""));
        return counts;
    }

    bool Badge(int scheduleId)
    {
        const JsonValue list = Post("/api/mission/unit_campaign/list", JsonValue::Object{});
        return (*list["campaigns"].FindItem("schedule_id", JsonValue(scheduleId)))["is_show_badge"].Bool();
    }

    JsonValue Claim(int missionId, int worldId = 0)
    {
        return Post(
            "/api/mission/receive",
            JsonValue::Object{{"mission_category", GrowthCategory}, {"mission_ids", JsonValue::Array{missionId}}},
            worldId);
    }
};

TEST_F(StandInUnitGrowth, TheLiveThatRaisesHerRankRaisesEveryMemberAndOpensTheCentreSkillOfTheRank)
{
    ASSERT_THAT(Levels(), ::testing::Each(::testing::EndsWith(":12")));
    NearlyAtRank(13);
    const JsonValue live = Live();
    ASSERT_EQ(server.Document("shared/player")["rank"].Int(), 13);

    const std::vector<std::string> levels = Levels();
    EXPECT_EQ(levels.size(), 16u) << "three decks' centre and thirteen members";
    EXPECT_THAT(levels, ::testing::Each(::testing::EndsWith(":13")));
    const JsonValue skills = Post("/api/unit/list", JsonValue::Object{})["all_battle_skill_in_main_unit"];
    EXPECT_TRUE((*skills.FindItem("battle_skill_id", JsonValue(102)))["is_open"].Bool()) << "the skill of rank 13";
    EXPECT_FALSE((*skills.FindItem("battle_skill_id", JsonValue(103)))["is_open"].Bool()) << "the skill of rank 28";
}

// The client climbs past the old limit on the evolution's answer and reads her units again at once, so the rank and
// the members' levels are the server's by then, not at her next live.
TEST_F(StandInUnitGrowth, TheEvolutionRaisesHerRankAndHerMembersToWhatHerHeldBackExpReaches)
{
    NearlyAtRank(31);
    Live();
    ASSERT_EQ(server.Document("shared/player")["rank"].Int(), 25) << "the first limit holds her back";
    ASSERT_THAT(Levels(), ::testing::Each(::testing::EndsWith(":25")));

    const JsonValue evolved = Post("/api/player/evolution", JsonValue::Object{});
    ASSERT_EQ(evolved["after_evolution_count"].Int(), 1) << evolved.ToJson();
    EXPECT_EQ(server.Document("shared/player")["rank"].Int(), 31);
    EXPECT_THAT(Levels(), ::testing::Each(::testing::EndsWith(":31")));
}

TEST_F(StandInUnitGrowth, ACentreOfAnotherTypeLeadsWithThatTypesSkillsAndFindsHerLevelsOnHerReturn)
{
    const auto ids = [](const JsonValue& list) {
        std::vector<std::string> shown;
        for (const JsonValue& skill : list.Items())
            shown.push_back(fmt::format("{}:{}", skill["battle_skill_id"].Int(),
                                        skill.Find("skill_level") ? skill["skill_level"].Int() : skill["level"].Int()));
        return shown;
    };
    const auto placed = [](const JsonValue& answer) {
        std::vector<int64_t> shown;
        for (const JsonValue& place : answer["player_decks"].At(0)["player_deck_skills"].Items())
            shown.push_back(place["battle_skill_id"].Long());
        return shown;
    };
    const auto change = [&](int unitId) {
        return Post("/api/unit/mainunit/change", JsonValue::Object{{"unit_id", unitId},
                                                                   {"item_info", JsonValue::Array{}},
                                                                   {"current_item_info", JsonValue::Array{}}});
    };

    // Aoi leads as Strength with Rising Star (100) at level 2 and 101 in the deck; she turns to Agility.
    const JsonValue agile = change(312);
    EXPECT_EQ(ids(agile["all_battle_skill_in_main_unit"]),
              (std::vector<std::string>{"104:1", "105:1", "106:1", "107:1"}));
    EXPECT_EQ(placed(agile), (std::vector<int64_t>{104, 105, 0, 0})) << "each place takes the skill of its order";
    EXPECT_EQ(ids(agile["restore_main_unit_skill_info"]["restore_skill_info"]),
              (std::vector<std::string>{"104:2", "105:1"}))
        << "the levels that the sample kept of her Agility";
    EXPECT_EQ(agile["main_unit_type_skill_level"].Int(), 0) << "her new type's skills stand at their first level";
    const JsonValue restored = Post("/api/unit/mainunit/restore_skill", JsonValue::Object{});
    EXPECT_EQ(ids(restored["all_battle_skill_in_main_unit"])[0], "104:2");
    EXPECT_EQ(restored["main_unit_type_skill_level"].Int(), 1) << "the level that the restore gave counts";
    EXPECT_TRUE(Post("/api/unit/mainunit/restore_skill", JsonValue::Object{})["updated_items"].Items().empty())
        << "an offer is taken once";

    // Back to Strength: her skills start again at their first level, and the level she left is offered back.
    const JsonValue strong = change(101);
    EXPECT_EQ(ids(strong["all_battle_skill_in_main_unit"]),
              (std::vector<std::string>{"100:1", "101:1", "102:1", "103:1"}));
    EXPECT_EQ(placed(strong), (std::vector<int64_t>{100, 101, 0, 0}));
    const JsonValue& offer = strong["restore_main_unit_skill_info"];
    EXPECT_EQ(ids(offer["restore_skill_info"]), (std::vector<std::string>{"100:2"}));
    EXPECT_EQ(offer["restore_item_info"], JsonValue::Parse(R"([{"id": 6, "quantity": 2, "type": 111}])"))
        << "what the level above the first asked";
    EXPECT_EQ(ids(change(312)["restore_main_unit_skill_info"]["restore_skill_info"]),
              (std::vector<std::string>{"104:2"}))
        << "the Agility levels that she raised again are kept for her next return";

    // Her lives field her centre with the skills that her deck places, at her levels.
    Post("/api/unit/mainunit/restore_skill", JsonValue::Object{});
    const JsonValue centre = Live()["realtime_battle_result"]["attack_unit_deck"]["forward_units"].At(0);
    EXPECT_EQ(ids(centre["battle_skills"]), (std::vector<std::string>{"104:2", "105:1"}));

    // A new account's deck places the skill that her first rank opens, of her own type: her centre fights with it,
    // and with what she places from then on.
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 102}}, NewWorld);
    const auto newCentre = [&] {
        return Live(NewWorld)["realtime_battle_result"]["attack_unit_deck"]["forward_units"].At(0);
    };
    EXPECT_EQ(ids(newCentre()["battle_skills"]), (std::vector<std::string>{"104:1"})) << "not those of another type";
    Post("/api/deck/edit", JsonValue::Parse(R"({"update_decks": [{"deck_number": 1, "name": "",
             "player_deck_skills": [{"battle_skill_id": 0, "deck_number": 1, "position": 1}]}]})"),
         NewWorld);
    EXPECT_TRUE(newCentre()["battle_skills"].Items().empty()) << "she took it off";
}

// A change of her centre's type gives back what raising the skills she leaves took, as its dialog says, and nothing
// when they stand at their first levels: changing to and fro makes no Technique Books.
TEST_F(StandInUnitGrowth, ATypeChangeGivesBackWhatTheSkillsSheLeavesTookAndNoMore)
{
    const auto change = [&](int unitId) {
        std::vector<std::string> given;
        const JsonValue answer =
            Post("/api/unit/mainunit/change", JsonValue::Object{{"unit_id", unitId},
                                                                {"item_info", JsonValue::Array{}},
                                                                {"current_item_info", JsonValue::Array{}}});
        for (const JsonValue& item : answer["updated_items"].Items())
            given.push_back(fmt::format("{}:{} {} > {}", item["type"].Int(), item["id"].Int(),
                                        item["before_quantity"].Long(), item["after_quantity"].Long()));
        return given;
    };
    const auto books = [&] {
        const JsonValue items = server.Document("shared/player_items");
        const JsonValue* held = items.FindItem("item_id", JsonValue(6));
        return held ? (*held)["quantity"].Long() : 0;
    };
    const int64_t before = books();

    // Aoi leads as Strength with Rising Star at level 2, which took two books.
    EXPECT_THAT(change(312), ::testing::ElementsAre(fmt::format("111:6 {} > {}", before, before + 2)));
    EXPECT_EQ(books(), before + 2);
    // Her Agility skills stand at their first levels: going back gives nothing, nor does going again.
    EXPECT_THAT(change(101), ::testing::IsEmpty());
    EXPECT_THAT(change(312), ::testing::IsEmpty());
    EXPECT_EQ(books(), before + 2);

    // A newcomer whose skills never rose gets nothing for a change.
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 102}}, NewWorld);
    const JsonValue other =
        Post("/api/unit/mainunit/change",
             JsonValue::Object{
                 {"unit_id", 321}, {"item_info", JsonValue::Array{}}, {"current_item_info", JsonValue::Array{}}},
             NewWorld);
    EXPECT_TRUE(other["updated_items"].Items().empty());
}

TEST_F(StandInUnitGrowth, ANewAccountsMembersGrowFromLevelOneAndOneWhoJoinsComesAtHerRank)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_THAT(Levels(NewWorld), ::testing::ElementsAre("105:1", "105:1", "105:1", "202:1", "208:1"));

    NearlyAtRank(2);
    Live(NewWorld);
    EXPECT_THAT(Levels(NewWorld), ::testing::ElementsAre("105:2", "105:2", "105:2", "202:2", "208:2"));

    // Aoi's pieces complete: she joins at the level of the others.
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        avatars.Items().push_back(JsonValue::Object{{"avatar_id", 2011}, {"fragment", 30}, {"is_open", false}});
    });
    const JsonValue opened = Post("/api/unit/open/unit", JsonValue::Object{{"unit_id", 201}}, NewWorld);
    EXPECT_EQ(opened["updated_unit"]["character"]["unit_level"].Int(), 2);
    EXPECT_THAT(Levels(NewWorld), ::testing::Contains("201:2"));
    EXPECT_THAT(Campaign(2, NewWorld), ::testing::ElementsAre("31:2")) << "Aoi's campaign opens with her";
}

// A member new to her is untrained, so training has room to raise her: Luna, whose pieces a newcomer may trade for,
// as much as the members she starts with.
TEST_F(StandInUnitGrowth, AMemberNewToHerHasRoomToTrain)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        avatars.Items().push_back(JsonValue::Object{{"avatar_id", 2121}, {"fragment", 30}, {"is_open", false}});
    });
    Post("/api/unit/open/unit", JsonValue::Object{{"unit_id", 212}}, NewWorld);
    std::vector<int> members;
    const JsonValue list = Post("/api/unit/list", JsonValue::Object{}, NewWorld);
    for (const JsonValue& unit : list["sub_units"].Items())
        members.push_back(unit["character"]["unit_id"].Int());
    ASSERT_THAT(members, ::testing::Contains(212));
    for (const int member : members) {
        const JsonValue status = Post("/api/unit/training/status", JsonValue::Object{{"unit_id", member}}, NewWorld);
        int room = 0;
        for (const char* key : {"strength", "agility", "intelligence", "vitality"})
            room += status["max_base_parameter"][key].Int() - status["before_base_parameter"][key].Int();
        EXPECT_GT(room, 0) << member << ": " << status.ToJson();
    }
}

// Her tutorial had her strengthen her centre's practice piece once: the piece she wears is at grow level 1 with the
// figures that the tutorial's strengthen tab promised, and its price (150 gold and a silk thread) is paid.
TEST_F(StandInUnitGrowth, TheTutorialsStrengthenIsTheOneHerCentresPieceHas)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 103}}, NewWorld);
    const JsonValue pieces = server.Document("shared/cards/equipments");
    const JsonValue* worn = nullptr;
    int grown = 0;
    for (const JsonValue& piece : pieces.Items()) {
        grown += piece["grow_level"].Int() > 0;
        if (piece["unit_id"].Int() == 103)
            worn = &piece;
    }
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ((*worn)["grow_level"].Int(), 1);
    EXPECT_EQ((*worn)["status_min"].Int(), 35);
    EXPECT_EQ((*worn)["status_max"].Int(), 42);
    EXPECT_EQ(grown, 1) << "the pieces of the other types are as they came";
    const JsonValue items = server.Document("shared/player_items");
    const JsonValue* thread = items.FindItem("item_id", JsonValue(1));
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ((*thread)["quantity"].Int(), 9) << "one of the ten she began with";
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), 10'300 - 150) << "of the gold she began with";
}

// A new account's first rank-up: each unit's figures are those of her new level, and the deck's power, the unit list
// and the next live's sides read the same ones.
TEST_F(StandInUnitGrowth, TheRankThatRaisesHerMembersLevelRaisesTheirPowerAndEveryAnswerCountsIt)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 109}}, NewWorld);
    const auto units = [&] {
        std::map<std::string, JsonValue> byKey;
        const JsonValue list = Post("/api/unit/list", JsonValue::Object{}, NewWorld);
        for (const JsonValue& unit : list["main_units"].Items())
            byKey[fmt::format("deck {}", unit["deck_number"].Int())] = unit;
        for (const JsonValue& unit : list["sub_units"].Items())
            byKey[fmt::format("member {}", unit["character"]["unit_id"].Int())] = unit;
        return byKey;
    };
    const auto deckPower = [&] {
        return Post("/api/deck/total_battle_point", JsonValue::Object{{"deck_number", 1}},
                    NewWorld)["deck_total_battle_point"]
            .Long();
    };
    const auto before = units();
    const int64_t powerBefore = deckPower();
    NearlyAtRank(2);
    Live(NewWorld);
    const auto after = units();
    ASSERT_EQ(after.size(), 5u) << "three decks' centre and two members";
    for (const auto& [key, unit] : after) {
        const JsonValue& was = before.at(key);
        EXPECT_EQ(unit["character"]["unit_level"].Int(), 2) << key;
        EXPECT_GT(unit["character"]["total_battle_point"].Long(), was["character"]["total_battle_point"].Long()) << key;
        EXPECT_GT(unit["battle_parameter"]["max_hp"].Long(), was["battle_parameter"]["max_hp"].Long()) << key;
        EXPECT_EQ(unit["base_parameter"], was["base_parameter"]) << key << ": a level is no training";
    }
    const int64_t power = deckPower();
    EXPECT_GT(power, powerBefore);
    EXPECT_EQ(power, after.at("deck 1")["character"]["total_battle_point"].Long() +
                         after.at("member 202")["character"]["total_battle_point"].Long() +
                         after.at("member 205")["character"]["total_battle_point"].Long());

    // Her side of the next live: each unit with the health and the power of her record.
    const JsonValue deck = Live(NewWorld)["realtime_battle_result"]["attack_unit_deck"];
    size_t fielded = 0;
    for (const char* row : {"forward_units", "reserve_units"}) {
        for (const JsonValue& fighter : deck[row].Items()) {
            const JsonValue& unit =
                after.at(fighter["is_main_unit"].Bool() ? std::string("deck 1")
                                                        : fmt::format("member {}", fighter["unit_id"].Int()));
            EXPECT_EQ(fighter["max_hp"].Long(), unit["battle_parameter"]["max_hp"].Long()) << fighter.ToJson();
            EXPECT_EQ(fighter["hp_at_start"].Long(), unit["battle_parameter"]["max_hp"].Long());
            EXPECT_EQ(fighter["total_battle_point"].Long(), unit["character"]["total_battle_point"].Long());
            EXPECT_EQ(fighter["unit_level"].Int(), 2);
            ++fielded;
        }
    }
    EXPECT_EQ(fielded, 3u);
}

// The sample has Hinata's first look, not her second, and Aoi's first look beside her second; both at level 12.
TEST_F(StandInUnitGrowth, TheGrowthCampaignsCountHerMembersAndPayWhatTheyReach)
{
    EXPECT_THAT(Campaign(1), ::testing::ElementsAre("11:1", "21:12", "12:0 locked", "22:0 locked"));
    EXPECT_THAT(Campaign(2), ::testing::ElementsAre("31:12")) << "\"Raise her to level 10\" reached";
    EXPECT_FALSE(Badge(1));
    EXPECT_TRUE(Badge(2));
    EXPECT_EQ(Post("/api/home/", JsonValue::Object{})["unit_campaign_badge_info"]["achieved_schedule_ids"],
              JsonValue::Array{2});
    EXPECT_TRUE(Claim(21)["updated_items"].Items().empty()) << "level 12 of 20";
    ASSERT_EQ(Claim(31)["updated_items"].Items().size(), 1u);
    EXPECT_FALSE(Badge(2));
    EXPECT_EQ(Post("/api/home/", JsonValue::Object{})["unit_campaign_badge_info"]["achieved_schedule_ids"],
              JsonValue::Array{});

    // Lives up to rank 20 take Hinata to level 20.
    NearlyAtRank(20);
    Live();
    EXPECT_THAT(Campaign(1), ::testing::ElementsAre("11:1", "21:20", "12:0 locked", "22:0 locked"));
    EXPECT_TRUE(Badge(1));
    const JsonValue claimed = Claim(21);
    ASSERT_EQ(claimed["updated_items"].Items().size(), 1u);
    EXPECT_EQ(claimed["updated_items"].Items()[0]["id"].Int(), 17) << "the Lucky Gift Box of its row";
}

// A centre's skill rises for the items that its level asks, whatever the request names, and only once her added skill
// levels reach what the level needs: the sample's skill 100 is at level 2, asking four books (item 6) and one added
// level, which she has; at level 3 it needs two.
TEST_F(StandInUnitGrowth, ACentreSkillRisesForWhatItsLevelAsksOnceHerAddedLevelsReachIt)
{
    const auto raise = [this](int level, const char* items) {
        return Post("/api/skill/level/up", JsonValue::Parse(fmt::format(
                                               R"({{"battle_skill_id": 100, "current_battle_skill_level": {},
                                                    "use_items": {}}})",
                                               level, items)));
    };
    const auto level = [this] {
        const JsonValue skills = server.Document("shared/units/skills");
        return (*skills.FindItem("battle_skill_id", JsonValue(100)))["skill_level"].Int();
    };

    const JsonValue raised = raise(2, "[]");
    ASSERT_FALSE(raised.Find("error_code")) << raised.ToJson();
    EXPECT_EQ(level(), 3);
    ASSERT_EQ(raised["updated_items"].Items().size(), 1u) << raised.ToJson();
    const JsonValue& books = raised["updated_items"].At(0);
    EXPECT_EQ(books["id"].Int(), 6);
    EXPECT_EQ(books["before_quantity"].Long() - books["after_quantity"].Long(), 4) << "what level 2 asks, not nothing";

    EXPECT_EQ(raised["added_skill_level_count"].Int(), 2) << "the level she added counts, with the sample's one";
    EXPECT_EQ(raised["main_unit_type_skill_level"].Int(), 2);
    // Its fixed answer holds only what no state of hers decides: each figure that it gives is the one that she is told.
    const JsonValue fixed = server.Document("/api/skill/level/up");
    for (const auto& [key, value] : fixed.Members())
        EXPECT_EQ(raised[key].ToJson(), value.ToJson()) << key;

    // Level 3 needs two added levels, which her raise to it gave: she goes on to level 4.
    const JsonValue fourth = raise(3, "[]");
    ASSERT_FALSE(fourth.Find("error_code")) << fourth.ToJson();
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(fourth["added_skill_level_count"].Int(), 3);
    EXPECT_EQ(server.Document("shared/initialize/units")["added_skill_level_count"].Int(), 3)
        << "her next sign-in finds the count";
    const JsonValue& spent = fourth["updated_items"].At(0);
    EXPECT_EQ(spent["before_quantity"].Long() - spent["after_quantity"].Long(), 6);

    EXPECT_EQ(raise(3, "[]")["error_code"], "Orvel.Unit.SkillCannotLevelUpError") << "from a level she left";
    EXPECT_EQ(level(), 4);
}

/// The lesson seeds, which the server deals each player, and keeps until she reports a lesson with them.
class StandInLessonSeeds : protected KeptStateFolder, public SessionFlow {
protected:
    StandInLessonSeeds()
    {
        server.KeepStateIn(folder.Path());
        RefreshSession();
    }

    /// Her seeds as the lessons' top deals them, as text.
    std::string Seeds(int worldId) { return Post("/api/unit/lesson/top", "{}", worldId)["lesson_seeds"].ToJson(); }

    /// Reports one use of a Lesson Memo on Hinata, whom her centre's tutorial gave her, with the seed that it drew
    /// from.
    JsonValue ReportAMemo(int worldId, const JsonValue& seeds)
    {
        return Post("/api/unit/lesson/execution",
                    fmt::format(R"({{"unit_id": 202, "lesson_execution_infos": [{{"item_id": 61, "execution_count": 1,
                                   "add_point": 30, "seed": {}}}]}})",
                                (*seeds.FindItem("item_id", 61))["seed"].ToJson()),
                    worldId);
    }
};

// Two newcomers (two worlds of one device) meet lessons of their own: neither deals as the other nor as the sample,
// whose first seeds stay the tables'. A restart deals each the seeds of the lessons that she may have seen and not yet
// reported, and a report deals her new ones, again her own.
TEST_F(StandInLessonSeeds, EachNewcomerDrawsHerOwnAndARestartDealsHerTheSameUntilSheReports)
{
    const JsonValue tables = server.Document("shared/units/lesson")["seeds"];
    EXPECT_EQ(Seeds(1), tables.ToJson()) << "the sample player's";
    for (const int world : {2, 3})
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", world);
    const JsonValue borealis = JsonValue::Parse(Seeds(2));
    const JsonValue corona = JsonValue::Parse(Seeds(3));
    EXPECT_NE(borealis.ToJson(), corona.ToJson());
    ASSERT_EQ(borealis.Items().size(), tables.Items().size());
    for (size_t item = 0; item < tables.Items().size(); ++item) {
        EXPECT_EQ(borealis.At(item)["item_id"], tables.At(item)["item_id"]);
        EXPECT_NE(borealis.At(item)["seed"].ToJson(), tables.At(item)["seed"].ToJson());
        EXPECT_NE(corona.At(item)["seed"].ToJson(), tables.At(item)["seed"].ToJson());
    }

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Seeds(2), borealis.ToJson());
    EXPECT_EQ(Seeds(3), corona.ToJson());

    server.EditEveryCharactersDocument("shared/player_items", [](JsonValue& items) {
        items.Items().push_back(JsonValue::Object{{"item_id", 61}, {"quantity", 40}});
    });
    const JsonValue reported = ReportAMemo(2, borealis);
    ASSERT_FALSE(reported.Find("error_code")) << reported.ToJson();
    const std::string dealt = reported["lesson_seeds"].ToJson();
    EXPECT_NE(dealt, borealis.ToJson());
    EXPECT_NE(dealt, ReportAMemo(3, corona)["lesson_seeds"].ToJson()) << "the next deal is hers too";
    server.Restart();
    RefreshSession();
    EXPECT_EQ(Seeds(2), dealt);
}

// A later device's player begins as a copy of the sample player, yet her lessons are her own: every later device dealt
// the tables' seeds, as the sample player does, so that two players doing the same taps met the same outcomes. A
// restart deals each the seeds that she was dealt.
TEST_F(StandInLessonSeeds, EachLaterDevicesPlayerDrawsHerOwnAndARestartDealsHerTheSame)
{
    const std::string tables = server.Document("shared/units/lesson")["seeds"].ToJson();
    EXPECT_EQ(Seeds(1), tables) << "the sample player's";
    AppService::DeleteKeys();
    RefreshSession();
    const std::string second = Seeds(1);
    AppService::DeleteKeys();
    RefreshSession();
    const std::string third = Seeds(1);
    EXPECT_NE(second, tables);
    EXPECT_NE(third, tables);
    EXPECT_NE(second, third);

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Seeds(1), third);
}

} // namespace
} // namespace Orvel

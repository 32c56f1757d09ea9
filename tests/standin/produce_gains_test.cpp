#include "base/time/date_time.h"
#include "core/system/server_date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/units/avatar.h"
#include "tests/support/session_flow.h"

#include <array>
#include <cmath>
#include <tuple>

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// A produce live brings what its stage is worth, as the schedule tells it: the middle of the stage's range of
/// experience and gold, and its figures an hour follow. On the sample's day, a Wednesday, whose weekday campaign
/// raises only a bulk run's rewards.
class StandInProduceGains : public SessionFlow {
protected:
    StandInProduceGains()
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        // Her weekly passport runs four days more from the sample's day, as from the day that her documents began.
        server.EditDocument("shared/initialize/shop", [](JsonValue& shop) {
            shop["passports"].At(0)["expire_at"] = "2030-06-09T05:00:00+09:00";
        });
        RefreshSession();
    }

    /// Her stage list as she has cleared the stages before this one, so that its rival is hers to take on.
    void OpenUpTo(int stageId)
    {
        server.EditDocument("shared/produce/status",
                            [&](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = stageId - 1; });
    }

    JsonValue StartAt(int stageId)
    {
        return Post("/api/produce/stage/start",
                    fmt::format(R"({{"is_stage_changed": true, "changed_stage_id": {}}})", stageId));
    }
};

TEST_F(StandInProduceGains, ALiveBringsItsStagesAverageAndTheHourlyFiguresFollow)
{
    struct Case {
        int stageId, exp, money, paidExp, paidMoney;
    };
    // Stage 1 ranges over 12-18 experience and 60-90 gold, stage 3 over 20-30 and 100-150, stage 7 36-54 and
    // 180-270, stage 9 44-66 and 220-330: lives that her unit wins. Her weekly passport adds 10 % to the EXP that a
    // live pays and the levels of her sub-unit memorias 1 %, the 11 % that the schedule adds to its figure an hour
    // (stage 9's 55 pays 61, not the passport's 60 alone); her party's Sweet Fizz adds 5 % to the gold, as the schedule
    // adds it to its gold an hour.
    for (const Case& stage :
         {Case{1, 15, 75, 16, 78}, Case{3, 25, 125, 27, 131}, Case{7, 45, 225, 49, 236}, Case{9, 55, 275, 61, 288}}) {
        const JsonValue start = StartAt(stage.stageId);
        const JsonValue& figures = start["start_result"]["stage_statistics"];
        const int64_t livesAnHour = figures["battle_count_per_hour"].Long();
        EXPECT_EQ(figures["gained_exp_per_hour"].Long(), stage.exp * livesAnHour) << stage.stageId;
        EXPECT_EQ(figures["gained_money_per_hour"].Long(), stage.money * livesAnHour);

        const JsonValue end = Post("/api/produce/stage/end", "{}");
        const JsonValue& reward = end["reward"];
        EXPECT_EQ(reward["after_exp"].Long() - reward["before_exp"].Long(), stage.paidExp) << stage.stageId;
        EXPECT_EQ(reward["after_money"].Long() - reward["before_money"].Long(), stage.paidMoney);
        EXPECT_EQ(end["stage_statistics"]["gained_money_per_hour"].Long(), stage.money * livesAnHour);
    }

    // Her cards' bonus grown to 5 %: stage 7's 45 pays 15 % more.
    server.EditDocument("shared/initialize/cards", [](JsonValue& cards) {
        JsonValue* bonus = cards["sub_unit_memoria_level_up_bonuses"].FindItem("level_up_bonus_type", JsonValue(2));
        (*bonus)["bonus_rate"] = 0.05;
    });
    StartAt(7);
    const JsonValue raised = Post("/api/produce/stage/end", "{}")["reward"];
    EXPECT_EQ(raised["after_exp"].Long() - raised["before_exp"].Long(), 51);
}

TEST_F(StandInProduceGains, ARivalBringsItsOwnStagesGainsAndABulkThoseOfTheStagePlayed)
{
    StartAt(7);
    // Stage 9's rival, cleared, may be skipped.
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 9; });
    const JsonValue rival = Post("/api/produce/boss/skip", R"({"challenge_count": 2, "stage_id": 9})");
    EXPECT_EQ(rival["reward"]["after_money"].Long() - rival["reward"]["before_money"].Long(), 2 * 275);

    const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 1})")["batch_battle_result"];
    EXPECT_EQ(bulk["gained_exp"].Long(), bulk["battle_count"].Long() * 64)
        << "45, her passport's 10 % and the 10 % of bulk runs at her VIP 2, then Wednesday's 20 % on bulk rewards";
    EXPECT_EQ(bulk["after_money"].Long() - bulk["before_money"].Long(), bulk["gained_money"].Long());
}

// The weekday campaigns of the master data run by the game's day, which begins at five: Saturday and Monday raise a
// live's EXP by half, Sunday and Tuesday its gold, Wednesday a bulk run's rewards by a fifth. The start of a live names
// the day's, for the schedule and the bulk dialog to show, and every live and bulk run of the day is paid with them:
// at 4:59 on a Monday still Sunday's gold, at 5:01 Monday's EXP, and so on to Tuesday.
TEST_F(StandInProduceGains, TheDaysCampaignsAreNamedAndPaid)
{
    struct Case {
        int day, hour, minute, campaignId;
        double liveExp, liveMoney;
        int bulkExp, bulkMoney;
    };
    // Stage 7 pays 45.45 EXP with her cards' 1 % and 236.25 gold with her party's Sweet Fizz, each live what falls
    // short of a whole carried to the next; 49 and 258 in bulk with her VIP rank's 10 % added to its 5 %. The
    // passport, whose EXP bonus would end within these days, is put aside.
    server.EditDocument("shared/initialize/shop", [](JsonValue& shop) { shop["passports"] = JsonValue::Array{}; });
    const Case exp{0, 0, 0, 1, 68.175, 236.25, 73, 258}, gold{0, 0, 0, 2, 45.45, 354.375, 49, 387};
    const auto at = [](Case kind, int day, int hour, int minute) {
        kind.day = day, kind.hour = hour, kind.minute = minute;
        return kind;
    };
    // One live pays its whole part, or one more with what the lives before it carried.
    const auto wholeOrOneMore = [](double earned) {
        const auto whole = static_cast<int64_t>(earned);
        return testing::AnyOf(whole, whole + 1);
    };
    for (const Case& day :
         {Case{5, 12, 0, 3, 45.45, 236.25, 58, 309}, Case{6, 3, 0, 3, 45.45, 236.25, 58, 309}, at(exp, 8, 12, 0),
          at(gold, 9, 12, 0), at(gold, 10, 4, 59), at(exp, 10, 5, 1), at(exp, 11, 4, 59), at(gold, 11, 5, 1)}) {
        SCOPED_TRACE(fmt::format("June {}, {}:{:02}", day.day, day.hour, day.minute));
        server.SetGameTime({2030, 6, day.day, day.hour, day.minute, 0, ServerDateTime::ServerTimeZone});
        const JsonValue start = StartAt(7);
        EXPECT_EQ(start["campaign_weekday_ids"], JsonValue(JsonValue::Array{day.campaignId}));
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        EXPECT_THAT(reward["after_exp"].Long() - reward["before_exp"].Long(), wholeOrOneMore(day.liveExp));
        // A piece that her full box could not take is sold, and its gold comes with the live's.
        EXPECT_THAT(reward["after_money"].Long() - reward["before_money"].Long() -
                        reward["disposal_response_info"]["money"].Long(),
                    wholeOrOneMore(day.liveMoney));
        const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 1})")["batch_battle_result"];
        EXPECT_EQ(bulk["gained_exp"].Long(), bulk["battle_count"].Long() * day.bulkExp);
        EXPECT_EQ(bulk["gained_money"].Long(), bulk["battle_count"].Long() * day.bulkMoney);
        EXPECT_EQ(bulk["after_exp"].Long() - bulk["before_exp"].Long(), bulk["gained_exp"].Long());
    }
}

// The figures are those of her lives at the stage that she produces: each start is one, won as its battle is, and
// lasting from its start to the next one's; a change of stage starts them afresh; a bulk run plays as they went.
TEST_F(StandInProduceGains, TheStagesFiguresFollowTheLivesSheHasPlayedThere)
{
    const auto secondsOf = [](const JsonValue& start) {
        const JsonValue& result = start["start_result"];
        return (DateTimeOffset::Parse(result["scheduled_end_time"].String()) -
                DateTimeOffset::Parse(result["started_at"].String()))
            .TotalSeconds();
    };
    const JsonValue first = StartAt(7);
    const double one = secondsOf(first);
    const JsonValue& figures = first["start_result"]["stage_statistics"];
    EXPECT_EQ(figures["win_rate"].Double(), 1.0);
    EXPECT_EQ(figures["average_battle_seconds"].Long(), std::llround(one));
    EXPECT_EQ(figures["battle_count_per_hour"].Long(), static_cast<int64_t>(3600 / one));

    Post("/api/produce/stage/end", "{}");
    const JsonValue second = StartAt(7);
    const double two = secondsOf(second);
    const JsonValue& after = second["start_result"]["stage_statistics"];
    EXPECT_EQ(after["average_battle_seconds"].Long(), std::llround((one + two) / 2));
    EXPECT_EQ(after["battle_count_per_hour"].Long(), static_cast<int64_t>(3600 * 2 / (one + two)));
    EXPECT_EQ(after["gained_exp_per_hour"].Long(), 45 * after["battle_count_per_hour"].Long());

    Post("/api/produce/stage/end", "{}");
    StartAt(3);
    Post("/api/produce/stage/end", "{}");
    const JsonValue again = StartAt(7);
    EXPECT_EQ(again["start_result"]["stage_statistics"]["average_battle_seconds"].Long(),
              std::llround(secondsOf(again)))
        << "afresh";

    const JsonValue now = Post("/api/produce/stage/end", "{}")["stage_statistics"];
    const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 1})")["batch_battle_result"];
    EXPECT_EQ(bulk["win_rate"].Double(), now["win_rate"].Double());
    EXPECT_EQ(bulk["average_battle_seconds"], now["average_battle_seconds"]);
    EXPECT_EQ(bulk["total_seconds"].Long(), bulk["average_battle_seconds"].Long() * bulk["battle_count"].Long());
    // Its dialog offers two hours of producing, and the report adds up to them.
    const int64_t twoHours = 2 * 3600;
    EXPECT_LE(bulk["total_seconds"].Long(), twoHours);
    EXPECT_GT(bulk["total_seconds"].Long(), twoHours - bulk["average_battle_seconds"].Long());
}

// A live lasts no less than its stage's target time: the opening, the stage's shortest battle, the ending and the
// cooldown (3 + 20 + 3 + 4 seconds at stage 1, 3 + 23 + 3 + 4 at stage 7), however soon her unit wins; and so a bulk
// run's two hours hold no more lives than fit in them at that pace, nor bring more than those lives are worth.
TEST_F(StandInProduceGains, ALiveLastsAtLeastItsStagesTargetTimeAndABulkRunHoldsNoMoreLives)
{
    for (const auto [stageId, target, exp] : {std::tuple{1, 30, 15}, std::tuple{7, 33, 45}}) {
        SCOPED_TRACE(stageId);
        const JsonValue start = StartAt(stageId)["start_result"];
        const double seconds = (DateTimeOffset::Parse(start["scheduled_end_time"].String()) -
                                DateTimeOffset::Parse(start["started_at"].String()))
                                   .TotalSeconds();
        EXPECT_GE(seconds, target);
        EXPECT_LE(start["stage_statistics"]["battle_count_per_hour"].Long(), 3600 / target);
        Post("/api/produce/stage/end", "{}");
        const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 1})")["batch_battle_result"];
        EXPECT_LE(bulk["battle_count"].Long(), 2 * 3600 / target);
        EXPECT_LE(bulk["gained_exp"].Long(), exp * 2 * 3600 / target * 120 / 100 * 120 / 100)
            << "with her passport's 10 % and her VIP rank's, then Wednesday's 20 %";
    }
}

// The side on stage with the greater total power wins a live: the sample's unit without its memorias (some 37,300)
// beats the rivals of stage 7's lives, those of the stage before it (28,720), and loses to those of stage 11 (40,360)
// and stage 20, and then earns nothing; she loses to stage 9's own rival (40,360) too, and clears nothing, until she is
// the stronger: with her memorias back, some 43,800.
TEST_F(StandInProduceGains, ARivalStrongerThanHerUnitWinsAndTheLostLivePaysNothing)
{
    using Gain = std::pair<int64_t, int64_t>;
    const auto gained = [](const JsonValue& reward) {
        return Gain(reward["after_exp"].Long() - reward["before_exp"].Long(),
                    reward["after_money"].Long() - reward["before_money"].Long());
    };
    const auto memorias = [&](std::array<int, 4> ids) {
        std::string slots;
        for (size_t slot = 0; slot < ids.size(); ++slot)
            slots += fmt::format(R"({}{{"deck_number": 1, "memoria_id": {}, "slot_type": {}}})", slot ? ", " : "",
                                 ids[slot], slot + 1);
        const std::string name = server.Document("shared/units/decks").At(0)["name"].String();
        Post("/api/deck/edit", fmt::format(R"({{"update_decks": [{{"deck_number": 1, "name": "{}",
            "player_deck_memorias": [{}], "player_deck_skills": [], "player_deck_units": []}}]}})",
                                           name, slots));
    };
    memorias({0, 0, 0, 0});
    struct Case {
        int stageId;
        bool isWon;
    };
    for (const Case& live : {Case{7, true}, Case{11, false}, Case{20, false}}) {
        SCOPED_TRACE(live.stageId);
        const JsonValue start = StartAt(live.stageId)["start_result"];
        EXPECT_EQ(start["realtime_battle_result"]["battle_result_type"].Int() == 10, live.isWon);
        EXPECT_EQ(start["stage_statistics"]["win_rate"].Double(), live.isWon ? 1.0 : 0.0);
        EXPECT_EQ(start["stage_statistics"]["gained_exp_per_hour"].Long() > 0, live.isWon);
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        const Gain expected = live.isWon ? Gain{49, 225} : Gain{};
        EXPECT_EQ(gained(reward), expected) << "stage 7 brings 45 EXP, 49 with her passport, and 225 gold";
    }

    OpenUpTo(9);
    const JsonValue lost = Post("/api/produce/boss/start", R"({"stage_id": 9})");
    EXPECT_NE(lost["realtime_battle_result"]["battle_result_type"].Int(), 10);
    EXPECT_EQ(gained(lost["reward"]), Gain{});
    EXPECT_EQ(lost["today_clear_count"].Int(), 0) << "a lost challenge keeps the day's";
    EXPECT_EQ(server.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int(), 8);

    // Grown stronger than stage 9's rivals, she beats them.
    memorias({3001, 3002, 3003, 3004});
    const JsonValue won = Post("/api/produce/boss/start", R"({"stage_id": 9})");
    EXPECT_EQ(won["realtime_battle_result"]["battle_result_type"].Int(), 10);
    EXPECT_EQ(gained(won["reward"]), (Gain{55, 275}));
    EXPECT_EQ(server.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int(), 9);
}

// A rival takes the stage in the look of her picture on the stage's rival list, her card's own costume and hair: the
// first buskers' Yuzu, whose row once stood for Rin, and the later rivals of second cards.
TEST_F(StandInProduceGains, EveryRivalWearsTheLookOfHerPicture)
{
    std::set<int> met;
    for (int stageId = 1; stageId <= static_cast<int>(Table<ProduceStageData>().size()); stageId += 2) {
        SCOPED_TRACE(stageId);
        OpenUpTo(stageId);
        const JsonValue boss = Post("/api/produce/boss/start", fmt::format(R"({{"stage_id": {}}})", stageId));
        const JsonValue& rivals = boss["realtime_battle_result"]["defense_unit_deck"]["forward_units"];
        ASSERT_FALSE(rivals.Items().empty()) << boss.ToJson();
        for (const JsonValue& rival : rivals.Items()) {
            const Row<ProduceNpcData> row =
                Table<ProduceNpcData>().FirstWhere(&ProduceNpcData::Id, rival["unit_id"].Int());
            ASSERT_TRUE(row) << rival.ToJson();
            met.insert(row->Id);
            EXPECT_EQ(rival["avatar_id"].Int(), row->ThumbnailId) << row->Name;
            EXPECT_EQ(rival["costume_id"].Int(), UnitAvatar::GetDefaultCostumeId(row->ThumbnailId)) << row->Name;
            EXPECT_EQ(rival["hair_id"].Int(), UnitAvatar::GetDefaultHairId(row->ThumbnailId)) << row->Name;
        }
    }
    EXPECT_EQ(met.size(), Table<ProduceNpcData>().size()) << "every rival of the produce";
}

// A rival's challenge and a lesson are fought against the deck that their lists show: the third vocal lesson's Campus
// Choir, not the Arcade Angels of the second.
TEST_F(StandInProduceGains, ARivalAndALessonAreFoughtAgainstTheDeckTheirListsShow)
{
    const auto fought = [](const JsonValue& answer) {
        std::vector<int> ids;
        for (const JsonValue& rival : answer["realtime_battle_result"]["defense_unit_deck"]["forward_units"].Items())
            ids.push_back(rival["unit_id"].Int());
        return ids;
    };
    const auto deck = [](int npcDeckId) {
        std::vector<int> ids;
        for (const ProduceNpcUnitData& place : Table<ProduceNpcUnitData>())
            if (place.NpcDeckId == npcDeckId)
                ids.push_back(place.NpcId);
        return ids;
    };
    // The dance lessons' area wants rank 16.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 16; });
    for (const int lessonId : {1, 2, 3, 5}) {
        const Row<ProduceLessonStageData> lesson =
            Table<ProduceLessonStageData>().FirstWhere(&ProduceLessonStageData::Id, lessonId);
        ASSERT_TRUE(lesson);
        // Each is open to her: the one after the furthest that she cleared, in an area that her rank has reached, with
        // the day's challenges left.
        server.EditDocument("shared/produce/status", [&](JsonValue& status) {
            status["lesson_stage"]["cleared_max_lesson_stage_id"] = std::max(lessonId - 1, 2);
            status["lesson_stage"]["today_clear_count"] = 0;
        });
        const JsonValue answer =
            Post("/api/produce/lesson_stage/start", fmt::format(R"({{"lesson_stage_id": {}}})", lessonId));
        EXPECT_THAT(fought(answer), testing::UnorderedElementsAreArray(deck(lesson->LoadNpcDeckId()))) << lesson->Name;
    }
    for (const int stageId : {1, 8, 9, 20, 30}) {
        const Row<ProduceStageData> stage = Table<ProduceStageData>().FirstWhere(&ProduceStageData::Id, stageId);
        ASSERT_TRUE(stage);
        OpenUpTo(stageId);
        const JsonValue answer = Post("/api/produce/boss/start", fmt::format(R"({{"stage_id": {}}})", stageId));
        EXPECT_THAT(fought(answer), testing::UnorderedElementsAreArray(deck(stage->LoadNpcDeckId()))) << stageId;
    }
}

// Each of the produce's battles is fought by the party that she gave its mode: a rival (mode 2) by the party that she
// left only her centre in, who loses to stage 8's rival and keeps her challenge, while her lives (mode 1) and lessons
// (mode 5) keep the first party. Given back the first party, she beats the same rival.
TEST_F(StandInProduceGains, EachBattleIsFoughtByThePartyThatSheGaveItsMode)
{
    const auto fielded = [](const JsonValue& answer) {
        std::vector<int> ids;
        for (const JsonValue& unit : answer["realtime_battle_result"]["attack_unit_deck"]["forward_units"].Items())
            ids.push_back(unit["unit_id"].Int());
        return ids;
    };
    const auto assign = [&](int deck, int gameMode) {
        Post("/api/deck/assignment/edit",
             fmt::format(R"({{"update_assignment_decks": [{{"deck_number": {}, "game_mode": {}}}]}})", deck, gameMode));
    };
    const std::string name = server.Document("shared/units/decks").At(2)["name"].String();
    std::string emptied;
    for (int position = 1; position <= 5; ++position)
        emptied += fmt::format(R"({}{{"deck_number": 3, "position": {}, "unit_id": 0, "sub_unit_memoria_id": 0}})",
                               position > 1 ? ", " : "", position);
    Post("/api/deck/edit", fmt::format(R"({{"update_decks": [{{"deck_number": 3, "name": "{}",
        "player_deck_memorias": [], "player_deck_skills": [], "player_deck_units": [{}]}}]}})",
                                       name, emptied));
    assign(3, 2);
    const std::vector<int> firstParty = fielded(StartAt(7)["start_result"]);
    EXPECT_EQ(firstParty.size(), 5u) << "her lives are danced by the first party";
    const int lessonId = 1;
    EXPECT_EQ(fielded(Post("/api/produce/lesson_stage/start", fmt::format(R"({{"lesson_stage_id": {}}})", lessonId))),
              firstParty);

    const JsonValue lost = Post("/api/produce/boss/start", R"({"stage_id": 8})");
    EXPECT_EQ(fielded(lost).size(), 1u) << "her centre alone";
    EXPECT_NE(lost["realtime_battle_result"]["battle_result_type"].Int(), 10);
    EXPECT_EQ(lost["realtime_battle_resource"]["deck_name"].String(), name);
    EXPECT_EQ(lost["today_clear_count"].Int(), 0) << "a lost challenge keeps the day's";
    EXPECT_EQ(server.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int(), 7);

    assign(1, 2);
    const JsonValue won = Post("/api/produce/boss/start", R"({"stage_id": 8})");
    EXPECT_EQ(fielded(won), firstParty);
    EXPECT_EQ(won["realtime_battle_result"]["battle_result_type"].Int(), 10);
    EXPECT_EQ(server.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int(), 8);
}

// A rival's or a lesson's first clear brings its first-clear reward beside what the battle drops, told once among the
// drops, in the counts of the server's list: the rival of stage 8 50 coins and 3 Center Notes, the third vocal lesson
// 2 Prism Shards at least. It comes once, as her highest stage cleared tells: the rival's coins, which no drop deals,
// are not given again. The rival's first clear
// gives her challenge back, as the battle's log says; the lesson's spends one, as its list's count then shows.
TEST_F(StandInProduceGains, AFirstClearBringsItsRewardOnce)
{
    const auto told = [](const JsonValue& answer, ItemType type, int id) {
        std::vector<int64_t> gains;
        for (const JsonValue& item : answer["reward"]["drop_items"].Items())
            if (item["type"].Int() == ToInt(type) && item["id"].Int() == id)
                gains.push_back(item["after_quantity"].Long() - item["before_quantity"].Long());
        return gains;
    };
    StartAt(7);
    const JsonValue rival = Post("/api/produce/boss/start", R"({"stage_id": 8})");
    ASSERT_EQ(rival["realtime_battle_result"]["battle_result_type"].Int(), 10);
    EXPECT_THAT(told(rival, ItemType::free_coin, 0), testing::ElementsAre(50));
    EXPECT_THAT(told(rival, ItemType::consumable_item, 2), testing::ElementsAre(3));
    EXPECT_EQ(rival["today_clear_count"].Int(), 0) << "a first clear spends no challenge";

    const JsonValue again = Post("/api/produce/boss/start", R"({"stage_id": 8})");
    EXPECT_TRUE(told(again, ItemType::free_coin, 0).empty());
    EXPECT_TRUE(told(again, ItemType::consumable_item, 2).empty());

    const JsonValue lesson = Post("/api/produce/lesson_stage/start", R"({"lesson_stage_id": 3})");
    ASSERT_EQ(lesson["realtime_battle_result"]["battle_result_type"].Int(), 10);
    const std::vector<int64_t> tickets = told(lesson, ItemType::consumable_item, 5);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_GE(tickets.front(), 2);
    EXPECT_EQ(server.Document("shared/produce/status")["lesson_stage"]["cleared_max_lesson_stage_id"].Int(), 3);
    EXPECT_EQ(lesson["today_clear_count"].Int(), 1) << "a lesson's first clear spends a challenge";
}

// A new account holds no passport, and her lives pay the stage's EXP as it stands.
TEST_F(StandInProduceGains, ANewAccountsLivesPayNoPassportsBonus)
{
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", 3);
    Post("/api/produce/stage/start", R"({"is_stage_changed": true, "changed_stage_id": 1})", 3);
    const JsonValue reward = Post("/api/produce/stage/end", "{}", 3)["reward"];
    EXPECT_EQ(reward["after_exp"].Long() - reward["before_exp"].Long(), 15);
}

TEST_F(StandInProduceGains, TheRankThatTheEarnedExpReachesIsTheOneTheNextLiveNames)
{
    StartAt(7);
    // Rank 13 takes 10,660 EXP in all; a live at stage 7 brings 49 with her passport.
    server.EditDocument("shared/player", [](JsonValue& player) { player["exp"] = 10'650; });
    Post("/api/produce/stage/end", "{}");
    EXPECT_EQ(server.Document("shared/player")["rank"].Int(), 13);
    const JsonValue next = StartAt(7)["start_result"]["realtime_battle_result"];
    EXPECT_EQ(next["attack_player_rank"].Int(), 13);
}

// Beyond the last rank of her evolution, her EXP grows and her rank waits for the next evolution, as the client's does:
// a rank that only the server had reached would name her so in every fight and list, with no rank-up to show for it.
TEST_F(StandInProduceGains, HerRankStopsAtTheLastOneThatHerEvolutionAllows)
{
    StartAt(7);
    for (const auto [evolutions, limit] : {std::pair{0, 25}, std::pair{1, 50}}) {
        server.EditDocument("shared/player", [evolutions](JsonValue& player) {
            player["exp"] = 100'000'000;
            player["evolution_count"] = evolutions;
        });
        Post("/api/produce/stage/end", "{}");
        EXPECT_EQ(server.Document("shared/player")["rank"].Int(), limit) << evolutions;
        EXPECT_EQ(StartAt(7)["start_result"]["realtime_battle_result"]["attack_player_rank"].Int(), limit);
    }
}

// A client that went away in the middle of a live starts the next one when it comes back. The server refuses it while
// that live waits for its end, and the client ends it without showing anything of that end: the live is paid by the
// start that follows, and told among the fights that it reports, once. The live after it is paid by its own end.
TEST_F(StandInProduceGains, ALiveLeftWithoutItsEndIsPaidAndToldByTheNextStart)
{
    // The client asks for the stage that it produces, as it does after every end.
    const std::string same = R"({"is_stage_changed": false, "changed_stage_id": 0})";
    StartAt(1);
    const int64_t money = server.Document("shared/player")["money"].Long();
    const int64_t exp = server.Document("shared/player")["exp"].Long();
    const JsonValue refused = Post("/api/produce/stage/start", same);
    ASSERT_TRUE(refused.Find("error_code"));
    EXPECT_EQ(refused["error_code"].String(), "Orvel.Produce.EndProcessNotExecutedError");

    const JsonValue ended = Post("/api/produce/stage/end", "{}")["reward"];
    EXPECT_EQ(ended["after_money"].Long(), money) << "nothing paid that no screen tells";
    const JsonValue next = Post("/api/produce/stage/start", same);
    ASSERT_FALSE(next.Find("error_code")) << next.ToJson();
    EXPECT_EQ(next["start_result"]["started_stage_id"].Int(), 1);
    const JsonValue& told = next["start_result"]["batch_battle_result"];
    EXPECT_EQ(told["battle_count"].Int(), 1);
    EXPECT_EQ(told["gained_money"].Long(), 78) << "75 and her Sweet Fizz's 5 %: 78.75";
    EXPECT_EQ(told["gained_exp"].Long(), 16) << "15 and her 11 %: 16.65";
    EXPECT_EQ(told["before_money"].Long(), money);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), money + 78);
    EXPECT_EQ(server.Document("shared/player")["exp"].Long(), exp + 16);

    const JsonValue again = Post("/api/produce/stage/end", "{}")["reward"];
    EXPECT_EQ(again["after_money"].Long() - again["before_money"].Long(), 79)
        << "a live that she saw end: 78.75 and the 0.75 that the live before carried";
    EXPECT_EQ(Post("/api/produce/stage/start", same)["start_result"]["batch_battle_result"]["battle_count"].Int(), 0)
        << "told once";
}

// The produce plays on while she is away: the next start tells the lives that fitted between the start of the last
// live that a client left and now, at the stage's pace, and pays them as her lives there are paid; the money and EXP
// of her status hold them. The live that she left, whose end came meanwhile, is one of them: what she gained while
// away is all that the start tells, and no end pays it apart. A start that follows at once tells none, and so does a
// start with no time between.
TEST_F(StandInProduceGains, TheLivesThatTheProducePlayedWhileSheWasAwayArePaidAtTheNextStart)
{
    const std::string same = R"({"is_stage_changed": false, "changed_stage_id": 0})";
    const JsonValue start = StartAt(7)["start_result"];
    EXPECT_EQ(start["batch_battle_result"]["battle_count"].Int(), 0);
    const DateTimeOffset end = DateTimeOffset::Parse(start["scheduled_end_time"].String());
    const auto each = static_cast<int64_t>((end - DateTimeOffset::Parse(start["started_at"].String())).TotalSeconds());
    const int64_t moneyBefore = server.Document("shared/player")["money"].Long();
    const int64_t expBefore = server.Document("shared/player")["exp"].Long();

    // Two hours and ten seconds after that live was due to end, the client comes back and starts the next live, as
    // a client does: a refused start ends the live first and then starts again.
    server.SetGameTime(end + TimeSpan::FromSeconds(2 * 3600 + 10));
    JsonValue back = Post("/api/produce/stage/start", same);
    if (back.Find("error_code")) {
        Post("/api/produce/stage/end", "{}");
        back = Post("/api/produce/stage/start", same);
    }
    ASSERT_FALSE(back.Find("error_code")) << back.ToJson();
    const JsonValue& away = back["start_result"]["batch_battle_result"];
    const int64_t lives = 1 + (2 * 3600 + 10) / each;
    EXPECT_EQ(away["battle_count"].Long(), lives) << "the live that she left and those after it";
    EXPECT_EQ(away["stage_id"].Int(), 7);
    EXPECT_EQ(away["win_rate"].Double(), 1.0);
    const int64_t money = 23625 * lives / 100;
    EXPECT_EQ(away["gained_money"].Long(), money) << "225 with her Sweet Fizz's 5 %: 236.25 a live";
    EXPECT_EQ(away["gained_exp"].Long(), 4995 * lives / 100)
        << "45 with her 11 %: 49.95 a live, as the schedule has it";
    EXPECT_EQ(away["before_money"].Long(), moneyBefore) << "nothing paid apart from what the start tells";
    EXPECT_EQ(away["after_money"].Long(), moneyBefore + money);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), moneyBefore + money);
    EXPECT_EQ(away["before_exp"].Long(), expBefore);

    // The next live follows it at once: nothing more was played on its own.
    Post("/api/produce/stage/end", "{}");
    EXPECT_EQ(Post("/api/produce/stage/start", same)["start_result"]["batch_battle_result"]["battle_count"].Int(), 0);
}

// A live that she left and lost is told among the lives while away, and pays nothing, as its end would have.
TEST_F(StandInProduceGains, ALostLiveThatSheLeftIsToldAmongTheLivesWhileAwayAndPaysNothing)
{
    const std::string same = R"({"is_stage_changed": false, "changed_stage_id": 0})";
    // Stage 20's lives meet rivals stronger than her unit.
    const JsonValue start = StartAt(20)["start_result"];
    ASSERT_NE(start["realtime_battle_result"]["battle_result_type"].Int(), 10) << "a lost live";
    const int64_t moneyBefore = server.Document("shared/player")["money"].Long();
    server.SetGameTime(DateTimeOffset::Parse(start["scheduled_end_time"].String()) + TimeSpan::FromSeconds(1));
    const JsonValue back = Post("/api/produce/stage/start", same);
    ASSERT_FALSE(back.Find("error_code")) << back.ToJson();
    const JsonValue& away = back["start_result"]["batch_battle_result"];
    EXPECT_EQ(away["battle_count"].Long(), 1);
    EXPECT_EQ(away["gained_money"].Long(), 0);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), moneyBefore);
}

// The lives played while she was away are each paid at the rates in force when they started: her weekly passport's
// 10 % until its end, and each game day's weekday campaign from its change of day at 05:00 (Saturday and Monday +50 %
// EXP, Sunday and Tuesday +50 % gold). Stage 7 pays 45 EXP and 225 gold; with her cards' 1 % and the passport, 49.95
// EXP, without it 45.45; Sweet Fizz makes the gold 236.25. What falls short of a whole is carried from live to live,
// so that the lives pay their sum, give or take the part that the lives before them carried. Each window leaves a
// live at stage 7 and comes back later.
TEST_F(StandInProduceGains, TheLivesWhileSheWasAwayArePaidAtTheRatesOfWhenEachStarted)
{
    struct Window {
        std::string leave, back, passportEnd, why;
    };
    const std::vector<Window> windows = {
        {"2030-06-05T12:00:00+09:00", "2030-06-10T12:00:00+09:00", "2030-06-09T05:00:00+09:00",
         "120 hours from Wednesday noon: the passport ends on Sunday, Saturday and Monday raise the EXP"},
        {"2030-06-14T23:00:00+09:00", "2030-06-15T08:00:00+09:00", "2030-06-20T05:00:00+09:00",
         "Friday night into Saturday: the new day's campaign from 05:00"},
        {"2030-06-15T20:00:00+09:00", "2030-06-16T10:00:00+09:00", "2030-06-16T05:00:00+09:00",
         "Saturday into Sunday: the passport ends as the day changes"},
        {"2030-06-17T03:00:00+09:00", "2030-06-17T09:00:00+09:00", "2030-06-17T07:00:00+09:00",
         "Monday morning: the passport ends inside one day's campaign"},
    };
    // What a live that starts at `moment` pays, in thousandths, from the calendar above.
    const auto paysAt = [](DateTimeOffset moment, DateTimeOffset passportEnd) {
        const DayOfWeek day = moment.AddHours(-5).DayOfWeek();
        const int64_t exp = moment < passportEnd ? 49'950 : 45'450;
        const bool isExpDay = day == DayOfWeek::Saturday || day == DayOfWeek::Monday;
        const bool isMoneyDay = day == DayOfWeek::Sunday || day == DayOfWeek::Tuesday;
        return std::pair<int64_t, int64_t>{isExpDay ? exp * 150 / 100 : exp, isMoneyDay ? 354'375 : 236'250};
    };
    const std::string same = R"({"is_stage_changed": false, "changed_stage_id": 0})";
    for (const Window& window : windows) {
        server.EditDocument("shared/initialize/shop",
                            [&](JsonValue& shop) { shop["passports"].At(0)["expire_at"] = window.passportEnd; });
        server.SetGameTime(DateTimeOffset::Parse(window.leave));
        Post("/api/produce/stage/end", "{}");
        const JsonValue left = StartAt(7)["start_result"];
        ASSERT_EQ(left["started_stage_id"].Int(), 7) << left.ToJson();
        const DateTimeOffset end = DateTimeOffset::Parse(left["scheduled_end_time"].String());

        server.SetGameTime(DateTimeOffset::Parse(window.back));
        Post("/api/produce/stage/end", "{}");
        const JsonValue back = Post("/api/produce/stage/start", same);
        ASSERT_FALSE(back.Find("error_code")) << back.ToJson();
        const JsonValue& away = back["start_result"]["batch_battle_result"];
        const int64_t each = away["average_battle_seconds"].Long();
        ASSERT_GT(each, 0) << window.why;
        const int64_t lives = static_cast<int64_t>((DateTimeOffset::Parse(window.back) - end).TotalSeconds()) / each;
        int64_t exp = 0;
        int64_t money = 0;
        for (int64_t k = 0; k < lives; ++k) {
            const auto [liveExp, liveMoney] =
                paysAt(end.AddSeconds(static_cast<double>(k * each)), DateTimeOffset::Parse(window.passportEnd));
            exp += liveExp;
            money += liveMoney;
        }
        EXPECT_EQ(away["battle_count"].Long(), lives) << window.why;
        EXPECT_THAT(away["gained_exp"].Long(), testing::AnyOf(exp / 1000, exp / 1000 + 1)) << window.why;
        EXPECT_THAT(away["gained_money"].Long(), testing::AnyOf(money / 1000, money / 1000 + 1)) << window.why;
    }
}

// A live is paid at the rates of its start, as the schedule showed them then: one that starts on Sunday at 04:59:50,
// in Saturday's game day with its +50 % EXP and under her passport, pays 74 EXP (74.925) and 236 gold (236.25) though
// it ends after the day has changed and the passport has ended (45.45 EXP and Sunday's 354.375 gold). The next live
// pays the new rates, with the parts that the first carried: 46 and 354.
TEST_F(StandInProduceGains, ALiveIsPaidAtTheRatesOfItsStart)
{
    const auto paid = [this] {
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        return std::pair{reward["after_exp"].Long() - reward["before_exp"].Long(),
                         reward["after_money"].Long() - reward["before_money"].Long()};
    };
    server.SetGameTime(DateTimeOffset::Parse("2030-06-09T04:59:50+09:00"));
    const JsonValue start = StartAt(7)["start_result"];
    server.SetGameTime(DateTimeOffset::Parse(start["scheduled_end_time"].String()));
    EXPECT_EQ(paid(), (std::pair<int64_t, int64_t>{74, 236})) << "Saturday's rates and the passport";
    StartAt(7);
    EXPECT_EQ(paid(), (std::pair<int64_t, int64_t>{46, 354})) << "Sunday's";
}

// The start names the skills of her produce party's memorias that raise the stage's gains, for the schedule and its
// bonus dialog to show, and every live pays them: the sample's Sweet Fizz (memoria 3004, awakened twice, in the party
// that plays her lives) raises stage 7's 225 gold by 5 % to 236. Without it in the party, or with it held only as
// pieces, no skill is named and a live pays 225.
TEST_F(StandInProduceGains, HerPartysMemoriaSkillsAreNamedAtTheStartAndPaidByEveryLive)
{
    const auto skills = [](const JsonValue& start) {
        std::vector<std::string> named;
        for (const JsonValue& skill : start["produce_memoria_skills"].Items())
            named.push_back(fmt::format("{} {} {}", skill["id"].Int(), skill["memoria_id"].Int(),
                                        skill["memoria_awakening_count"].Int()));
        return named;
    };
    const auto gold = [&] {
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        return reward["after_money"].Long() - reward["before_money"].Long();
    };
    EXPECT_THAT(skills(StartAt(7)), testing::ElementsAre("4 3004 2"));
    EXPECT_EQ(gold(), 236);

    server.EditDocument("shared/cards/memorias",
                        [](JsonValue& cards) { (*cards.FindItem("id", JsonValue(3004)))["level"] = 0; });
    EXPECT_THAT(skills(StartAt(7)), testing::IsEmpty()) << "held as pieces";
    EXPECT_EQ(gold(), 225);

    server.EditDocument("shared/cards/memorias",
                        [](JsonValue& cards) { (*cards.FindItem("id", JsonValue(3004)))["level"] = 12; });
    const std::string name = server.Document("shared/units/decks").At(0)["name"].String();
    Post("/api/deck/edit", fmt::format(R"({{"update_decks": [{{"deck_number": 1, "name": "{}",
        "player_deck_memorias": [{{"deck_number": 1, "memoria_id": 3001, "slot_type": 1}},
            {{"deck_number": 1, "memoria_id": 3002, "slot_type": 2}}, {{"deck_number": 1, "memoria_id": 3003,
            "slot_type": 3}}, {{"deck_number": 1, "memoria_id": 0, "slot_type": 4}}],
        "player_deck_skills": [], "player_deck_units": []}}]}})",
                                       name));
    EXPECT_THAT(skills(StartAt(7)), testing::IsEmpty()) << "out of the party";
    EXPECT_EQ(gold(), 225);
}

} // namespace
} // namespace Orvel

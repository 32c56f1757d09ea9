#include "core/settings/environment.h"
#include "engine/net/http.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/tables/player/missions.h"
#include "tests/support/directories.h"
#include "tests/support/master_data.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

constexpr int Main = 1;
constexpr int Daily = 2;
constexpr int Limited = 3;
constexpr int Campaign = 4;
constexpr int Growth = 5;

/// The missions' counts, as the stand-in raises them for what the player does.
class StandInMissionDeeds : protected KeptStateFolder, public SessionFlow {
protected:
    StandInMissionDeeds() { SignIn(); }

    /// The mission's count in the lists' answers.
    int Count(int category, int id)
    {
        const JsonValue lists = Post(category == Campaign ? "/api/mission/campaign/list" : "/api/mission/list", "{}");
        int count = -1;
        Visit(lists, [&](const JsonValue& mission) {
            if (mission["mission_category"].Int() == category && mission["mission_id"].Int() == id)
                count = mission["achieved_count"].Int();
        });
        return count;
    }

    static void Visit(const JsonValue& value, const std::function<void(const JsonValue&)>& visit)
    {
        if (value.IsArray())
            for (const JsonValue& item : value.Items())
                Visit(item, visit);
        if (!value.IsObject())
            return;
        if (value.Find("mission_id") && value.Find("achieved_count"))
            visit(value);
        for (const auto& [key, member] : value.Members())
            Visit(member, visit);
    }

    static std::vector<std::pair<int, int>> Achieved(const JsonValue& answer)
    {
        std::vector<std::pair<int, int>> achieved;
        for (const JsonValue& mission : answer["achieved_missions"].Items())
            achieved.emplace_back(mission["mission_category"].Int(), mission["mission_id"].Int());
        return achieved;
    }

    JsonValue Claim(int category, int id)
    {
        return Post("/api/mission/receive",
                    fmt::format(R"({{"mission_category": {}, "mission_ids": [{}]}})", category, id));
    }

    /// The day's log-in and Aoi's three trainings, claimed: 30 points.
    void ClaimTheLogInAndThreeTrainings()
    {
        Post("/api/unit/training/skip",
             fmt::format(
                 R"({{"unit_id": {}, "training_id": 1, "execution_count": 3, "use_item_type": 111, "use_item_id": 4}})",
                 Aoi));
        ASSERT_EQ(Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [1, 3]})")["updated_items"]
                      .Items()
                      .size(),
                  2u);
    }

    /// A present of her box without a deadline: its message, item type, item and quantity.
    using Present = std::tuple<std::string, int, int, int64_t>;

    /// What the day's missions left in her present box.
    std::multiset<Present> DailyMissionPresents()
    {
        const std::vector<Present> presents =
            BoxPresents([](const std::string& message) { return message.starts_with("Daily mission \""); });
        return {presents.begin(), presents.end()};
    }

    /// The presents of her box without a deadline whose message `isOfInterest` takes, newest first.
    std::vector<Present> BoxPresents(const std::function<bool(const std::string&)>& isOfInterest)
    {
        std::vector<Present> presents;
        const JsonValue listed = Post("/api/present/list", R"({"type": 0, "offset": 0})");
        for (const JsonValue& present : listed["presents"].Items())
            if (isOfInterest(present["message"].String()))
                presents.emplace_back(present["message"].String(), present["item_type"].Int(), present["item_id"].Int(),
                                      present["item_quantity"].Long());
        return presents;
    }

    static constexpr int Aoi = 201;
};

TEST_F(StandInMissionDeeds, TrainingCountsTowardsTheTrainingMissionsAndAGoalReachedMayBeClaimed)
{
    // The sample has trained once today, twelve times in the seven days, eighteen times with Aoi.
    ASSERT_EQ(Count(Daily, 3), 1);
    ASSERT_EQ(Count(Campaign, 32), 12);
    ASSERT_EQ(Count(Main, 41), 18);
    EXPECT_TRUE(Claim(Daily, 3)["updated_items"].Items().empty()) << "not reached yet";

    const JsonValue trained =
        Post("/api/unit/training/skip",
             fmt::format(
                 R"({{"unit_id": {}, "training_id": 1, "execution_count": 3, "use_item_type": 111, "use_item_id": 4}})",
                 Aoi));
    ASSERT_EQ(trained["executed_count"].Int(), 3);
    EXPECT_THAT(Achieved(trained), ::testing::UnorderedElementsAre(std::pair{Daily, 3}, std::pair{Campaign, 32}));
    EXPECT_EQ(Count(Daily, 3), 4);
    EXPECT_EQ(Count(Campaign, 32), 15);
    EXPECT_EQ(Count(Campaign, 42), 15) << "the later days count on from the same deeds";
    EXPECT_EQ(Count(Main, 41), 21) << "Aoi's own";

    // Another member's training counts for the lists, not for Aoi's mission.
    Post("/api/unit/training/skip",
         R"({"unit_id": 202, "training_id": 1, "execution_count": 1, "use_item_type": 111, "use_item_id": 4})");
    EXPECT_EQ(Count(Daily, 3), 5);
    EXPECT_EQ(Count(Main, 41), 21);

    // The daily mission pays its row's ten items and twenty points, which reach the 30-point reward.
    const JsonValue claimed = Claim(Daily, 3);
    ASSERT_EQ(claimed["updated_items"].Items().size(), 1u);
    EXPECT_EQ(claimed["updated_items"].Items().front()["id"].Int(), 3);
    EXPECT_THAT(Achieved(claimed), ::testing::ElementsAre(std::pair{Daily, 101}));
    EXPECT_EQ(Claim(Daily, 101)["updated_items"].Items().size(), 1u);
    EXPECT_TRUE(Claim(Daily, 3)["updated_items"].Items().empty()) << "once";
}

// "Claim all" sends what the tab can claim at the tap: its missions, then the point rewards already reached. It pays
// those alone; a point reward that its own points reach is told as achieved and waits, lit on the gauge, for its own
// tap or the next "Claim all".
TEST_F(StandInMissionDeeds, AClaimOfEverythingPaysWhatItAsksAndLeavesTheRewardsItReachesToBeClaimed)
{
    // 20 points and the log-in mission (10) claimable; three trainings make the training (20). Their claim reaches the
    // 30-point reward, which it does not ask for.
    Post("/api/unit/training/skip",
         fmt::format(
             R"({{"unit_id": {}, "training_id": 1, "execution_count": 3, "use_item_type": 111, "use_item_id": 4}})",
             Aoi));
    const auto coins = [](const JsonValue& answer) {
        std::vector<int64_t> gained;
        for (const JsonValue& item : answer["updated_items"].Items())
            if (item["type"].Int() == 105)
                gained.push_back(item["after_quantity"].Long() - item["before_quantity"].Long());
        return gained;
    };
    const JsonValue claimed = Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [1, 3]})");
    EXPECT_THAT(coins(claimed), ::testing::ElementsAre(20)) << "the log-in mission's 20 coins alone";
    EXPECT_THAT(Achieved(claimed), ::testing::Contains(std::pair{Daily, 101})) << "the 30-point reward, reached";

    const auto reward = [&] {
        const JsonValue points = Post("/api/mission/list", "{}")["daily"]["point_info"];
        const JsonValue* found = points["entities"].FindItem("mission_id", JsonValue(101));
        EXPECT_EQ(points["current_point"].Int(), 50);
        return found ? *found : JsonValue();
    };
    const auto isReceived = [&] {
        const JsonValue shown = reward();
        const JsonValue* received = shown.Find("is_received");
        return received && received->Bool();
    };
    EXPECT_FALSE(isReceived()) << "hers to claim";
    EXPECT_EQ(Claim(Daily, 101)["updated_items"].Items().size(), 1u) << "by its own tap";
    EXPECT_TRUE(isReceived());
    EXPECT_TRUE(Claim(Daily, 101)["updated_items"].Items().empty()) << "once";
}

// A new account's training mission names a member she has, her first beside her centre: Rin, where Hinata is her
// centre. It counts her training; the sample's, for Aoi, and the beginner's, for Hinata, are not hers.
TEST_F(StandInMissionDeeds, ANewAccountsTrainingMissionIsForAMemberSheHas)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    const auto mainIds = [&] {
        std::vector<int> ids;
        const JsonValue list = Post("/api/mission/list", "{}", NewWorld);
        for (const JsonValue& mission : list["main"]["entities"].Items())
            ids.push_back(mission["mission_id"].Int());
        return ids;
    };
    EXPECT_THAT(mainIds(), ::testing::AllOf(::testing::Contains(71), ::testing::Not(::testing::Contains(41)),
                                            ::testing::Not(::testing::Contains(61))));
    const JsonValue trained =
        Post("/api/unit/training/skip",
             R"({"unit_id": 205, "training_id": 1, "execution_count": 2, "use_item_type": 102, "use_item_id": 0})",
             NewWorld);
    ASSERT_FALSE(trained["error_code"].IsString()) << trained.ToJson();
    const JsonValue list = Post("/api/mission/list", "{}", NewWorld);
    const JsonValue* mission = list["main"]["entities"].FindItem("mission_id", 71);
    ASSERT_TRUE(mission);
    EXPECT_EQ((*mission)["achieved_count"].Int(), 2);
}

TEST_F(StandInMissionDeeds, TheSevenDaysBadgeOnTheHomeLastsWhileOneOfItsOwnIsLeftToClaim)
{
    const auto badge = [&] {
        return Post("/api/home/", "{}")["opened_campaign_missions"].Items().front()["is_show_badge"].Bool();
    };
    ASSERT_TRUE(badge()) << "the sample's mission 31 is reached and not claimed";
    ASSERT_EQ(Claim(Campaign, 31)["updated_items"].Items().size(), 1u);
    EXPECT_TRUE(badge()) << "the rungs of 20 and 50 points that her claims have reached";
    Claim(Campaign, 91);
    Claim(Campaign, 92);
    EXPECT_FALSE(badge());
    EXPECT_TRUE(Post("/api/home/", "{}")["has_mission"].Bool()) << "the other lists' claims";

    // Three trainings reach the seven days' "Train members 15 times".
    Post("/api/unit/training/skip",
         fmt::format(
             R"({{"unit_id": {}, "training_id": 1, "execution_count": 3, "use_item_type": 111, "use_item_id": 4}})",
             Aoi));
    EXPECT_TRUE(badge());
}

TEST_F(StandInMissionDeeds, AGrowthCampaignsBadgeInItsListLastsWhileOneOfItsOwnIsLeftToClaim)
{
    const auto badge = [&](int scheduleId) {
        return (*Post("/api/mission/unit_campaign/list", "{}")["campaigns"].FindItem("schedule_id",
                                                                                     scheduleId))["is_show_badge"]
            .Bool();
    };
    ASSERT_TRUE(badge(2)) << "Aoi's \"Raise her to level 10\" is reached and not claimed";
    EXPECT_FALSE(badge(1));
    ASSERT_EQ(Claim(Growth, 31)["updated_items"].Items().size(), 1u);
    EXPECT_FALSE(badge(2)) << "claimed on the campaign's page";
}

// A growth campaign's lottery is open while the lottery list offers its group, and ends when that group does: Aoi's
// runs with the Spotlight Audition, Hinata's closed before her campaign ends; a group that the list drops closes its
// campaign's lottery too.
TEST_F(StandInMissionDeeds, AGrowthCampaignsLotteryIsOpenAndEndsAsTheLotteryListSays)
{
    const auto detail = [&](int scheduleId) {
        return Post("/api/mission/unit_campaign/detail",
                    fmt::format(R"({{"schedule_id": {}}})", scheduleId))["campaign"];
    };
    const JsonValue lotteries = Post("/api/gacha/list", "{}")["menu_groups"];
    const JsonValue aoi = detail(2);
    ASSERT_EQ(aoi["gacha_menu_group_id"].Int(), 1);
    EXPECT_TRUE(aoi["is_open_gacha"].Bool());
    EXPECT_EQ(aoi["gacha_end_at"], (*lotteries.FindItem("id", 1))["end_at"]);
    EXPECT_EQ(aoi["end_at"], aoi["gacha_end_at"]) << "her campaign ends with its lottery";

    const JsonValue hinata = detail(1);
    EXPECT_FALSE(lotteries.FindItem("id", hinata["gacha_menu_group_id"])) << "her lottery is no longer listed";
    EXPECT_FALSE(hinata["is_open_gacha"].Bool());
    EXPECT_LT(hinata["gacha_end_at"].String(), hinata["end_at"].String()) << "it closed before her campaign ends";

    server.EditDocument("/api/gacha/list", [](JsonValue& list) {
        JsonValue::Array& groups = list["menu_groups"].Items();
        std::erase_if(groups, [](const JsonValue& group) { return group["id"].Int() == 1; });
    });
    EXPECT_FALSE(detail(2)["is_open_gacha"].Bool());
}

TEST_F(StandInMissionDeeds, ANewAccountsStagesClearedCountAsHerProfileTellsThem)
{
    constexpr int NewWorld = 3;
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 103})", NewWorld)["error_code"].IsString());
    const auto stageClears = [&] {
        int count = -1;
        Visit(Post("/api/mission/campaign/list", "{}", NewWorld), [&](const JsonValue& mission) {
            if (mission["mission_category"].Int() == Campaign && mission["mission_id"].Int() == 11)
                count = mission["achieved_count"].Int();
        });
        return count;
    };
    const auto cleared = [&] {
        return Post("/api/player/profile/get", "{}", NewWorld)["profile_display_item"]["cleared_max_stage_id"].Int();
    };
    ASSERT_EQ(cleared(), 1) << "her tutorial cleared the first stage";
    EXPECT_EQ(stageClears(), 1) << "\"Clear 2 stages\" counts it";

    EXPECT_THAT(Achieved(Post("/api/produce/boss/skip", R"({"stage_id": 1, "challenge_count": 1})", NewWorld)),
                ::testing::Contains(std::pair{Campaign, 11}))
        << "one more stage's rival beaten reaches it";
    EXPECT_EQ(stageClears(), 2);
}

/// The tutorial's fights are answered on the device: the server hears of her road from its passing points alone, which
/// the log collector takes before she signs up.
TEST_F(StandInMissionDeeds, ARivalOfTheTutorialCountsTodayOnlyWhereHerTutorialFoughtOne)
{
    using enum TutorialLogPassingPointType;
    server.KeepStateIn(folder.Path());
    const auto rivalsToday = [&](int world) {
        int count = -1;
        Visit(Post("/api/mission/list", "{}", world), [&](const JsonValue& mission) {
            if (mission["mission_category"].Int() == Daily && mission["mission_id"].Int() == 2)
                count = mission["achieved_count"].Int();
        });
        return count;
    };
    const auto signUp = [&](int world) {
        ASSERT_FALSE(
            Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 103})", world)["error_code"].IsString());
    };

    // The whole tutorial: the centre chosen, the demo, members opened and joined, the stage's rival, the equipment. The
    // stand-in starts again before she signs up.
    LogTutorialPassingPoints(2, {SelectCenter, DemoProduce, OpenUnit, EditDeck, ProduceBossChallenge, EquipmentMember});
    server.Restart();
    SignIn();
    signUp(2);
    EXPECT_EQ(rivalsToday(2), 1) << "the rival that her tutorial had her take on counts";

    // A tutorial played to its rival, begun again and skipped; a rival fought in another world counts there alone.
    LogTutorialPassingPoints(
        3, {SelectCenter, DemoProduce, OpenUnit, EditDeck, ProduceBossChallenge, SelectCenter, SelectSkip});
    LogTutorialPassingPoints(1, {ProduceBossChallenge});
    signUp(3);
    EXPECT_EQ(rivalsToday(3), 0) << "she skipped the tutorial and took on no rival";
    EXPECT_EQ(rivalsToday(2), 1);
}

TEST_F(StandInMissionDeeds, EachDeedCountsItsOwnMissions)
{
    EXPECT_EQ(Count(Daily, 2), 0);
    EXPECT_THAT(Achieved(Post("/api/produce/boss/skip", R"({"stage_id": 1, "challenge_count": 2})")),
                ::testing::UnorderedElementsAre(std::pair{Daily, 2}, std::pair{Campaign, 41}));
    EXPECT_EQ(Count(Daily, 2), 2);
    EXPECT_EQ(Count(Campaign, 31), 8) << "a stage's rival beaten twice";
    EXPECT_EQ(Count(Daily, 3), 1) << "no training";

    EXPECT_EQ(Count(Daily, 6), 0);
    EXPECT_THAT(Achieved(Post("/api/guild/info", "{}")), ::testing::ElementsAre(std::pair{Daily, 6}));
    EXPECT_TRUE(Achieved(Post("/api/guild/info", "{}")).empty()) << "reached once";
    EXPECT_EQ(Count(Daily, 6), 2);
}

TEST_F(StandInMissionDeeds, AStageTakenAloneInHerOwnEventRoomCountsAsALiveThereAndItsWinAsAWin)
{
    // On the sample's day, within the limited missions' schedule and the festival's hours. Its solo stages: Sound
    // Check recommends 15,000, Call and Response 60,000; her deck has 55,000.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto fight = [&](int questId) {
        return Post("/api/game_event/quest/quick_start",
                    fmt::format(R"({{"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": {}}})", questId));
    };
    // The stage of the limited wins that her list holds now.
    int winsMission = 11;
    while (winsMission < 13 && Count(Limited, winsMission) < 0)
        ++winsMission;
    const int lives = Count(Daily, 4);
    const int wins = Count(Limited, winsMission);
    ASSERT_GE(lives, 0);
    ASSERT_GE(wins, 0);

    const JsonValue won = fight(1);
    ASSERT_TRUE(won["battle_result"]["has_clear_turn"].Bool());
    EXPECT_EQ(Count(Daily, 4), lives + 1);
    EXPECT_EQ(Count(Limited, winsMission), wins + 1);
    if (lives == 0)
        EXPECT_THAT(Achieved(won), ::testing::Contains(std::pair{Daily, 4})) << "the day's live in an event room";

    const JsonValue lost = fight(3);
    ASSERT_FALSE(lost["battle_result"]["has_clear_turn"].Bool());
    EXPECT_EQ(Count(Daily, 4), lives + 2) << "a lost live is still a live";
    EXPECT_EQ(Count(Limited, winsMission), wins + 1) << "but no win";
}

TEST_F(StandInMissionDeeds, ANewGameDaySetsTheDailyMissionsBackAndTheOthersCountOn)
{
    const auto daysCounts = [&] {
        return std::vector{Count(Daily, 1), Count(Daily, 2), Count(Daily, 3), Count(Daily, 101)};
    };
    const auto bossClears = [&] { return server.Document("shared/produce/status")["boss"]["today_clear_count"]; };
    const auto train = [&](int unitId, int times) {
        return Post("/api/unit/training/skip",
                    fmt::format(R"({{"unit_id": {}, "training_id": 1, "execution_count": {}, "use_item_type": 111, )"
                                R"("use_item_id": 4}})",
                                unitId, times));
    };
    // The fixture's clock stands years before the sample's day: the sample's day is a later one, with nothing done yet
    // but the log-in.
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    server.SetGameTime({2030, 6, 5, 12, 0, 0, zone});
    EXPECT_EQ(daysCounts(), (std::vector{1, 0, 0, 0}));
    EXPECT_TRUE(Claim(Daily, 101)["updated_items"].Items().empty()) << "a reward not reached is not the new day's";

    train(Aoi, 1);
    Post("/api/produce/boss/skip", R"({"stage_id": 1, "challenge_count": 2})");
    ASSERT_EQ(Claim(Daily, 1)["updated_items"].Items().size(), 1u) << "the day's log-in";
    ASSERT_EQ(daysCounts(), (std::vector{1, 2, 1, 10}));
    ASSERT_EQ(bossClears(), JsonValue(2));
    const int campaign = Count(Campaign, 32);
    const int aoi = Count(Main, 41);

    server.SetGameTime({2030, 6, 6, 4, 59, 0, zone});
    EXPECT_EQ(daysCounts(), (std::vector{1, 2, 1, 10})) << "the same game day until five";
    EXPECT_TRUE(Claim(Daily, 1)["updated_items"].Items().empty()) << "claimed that day";

    server.SetGameTime({2030, 6, 6, 5, 0, 0, zone});
    EXPECT_EQ(daysCounts(), (std::vector{1, 0, 0, 0})) << "a new day, whose log-in counts";
    EXPECT_EQ(bossClears(), JsonValue(0));
    EXPECT_EQ(Count(Campaign, 32), campaign) << "the seven days count on";
    EXPECT_EQ(Count(Main, 41), aoi);
    EXPECT_EQ(Claim(Daily, 1)["updated_items"].Items().size(), 1u) << "today's log-in, once more";
    EXPECT_EQ(Count(Daily, 101), 10);

    // Today's count reaches its goal anew.
    EXPECT_THAT(Achieved(train(202, 3)), ::testing::Contains(std::pair{Daily, 3}));
    EXPECT_EQ(Count(Daily, 3), 3);
}

// A day's mission that she reached and did not claim is hers still when the day changes: its rewards come into her
// present box under its title, once; what she claimed or did not reach does not.
TEST_F(StandInMissionDeeds, WhatTheDayReachedAndSheDidNotClaimComesToHerPresentBoxAtTheChangeOfDay)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto box = [&] { return DailyMissionPresents(); };
    // The fixture's day ends with the sample's log-in reached and not claimed, its training at 1 of 3 and its points
    // at 20 of 30: the log-in's 10 points reach the 30-point reward, which comes with it.
    server.SetGameTime({2030, 6, 5, 12, 0, 0, zone});
    const Present login{"Daily mission \"Log in\", not received on its day.", 105, 0, 20};
    const Present thirtyPoints{"Daily mission \"Earn 30 points\", not received on its day.", 111, 3, 10};
    ASSERT_THAT(box(), ::testing::UnorderedElementsAre(login, thirtyPoints));

    // Today: the log-in and three trainings claimed reach the 30-point reward, a rival challenged reaches its
    // mission; neither is claimed.
    ClaimTheLogInAndThreeTrainings();
    Post("/api/produce/boss/skip", R"({"stage_id": 1, "challenge_count": 1})");
    ASSERT_EQ(Count(Daily, 101), 30);
    ASSERT_EQ(Count(Daily, 2), 1);
    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) {
        top["campaign"]["start_at"] = "2030-06-01T05:00:00+09:00";
        top["campaign"]["end_at"] = "2030-06-30T05:00:00+09:00";
    });
    const auto passPoints = [&] { return server.Document("/api/mission_pass/top")["campaign"]["total_point"].Long(); };
    const int64_t pass = passPoints();

    server.SetGameTime({2030, 6, 6, 5, 0, 0, zone});
    EXPECT_THAT(box(),
                ::testing::UnorderedElementsAre(
                    login, thirtyPoints, thirtyPoints,
                    Present{"Daily mission \"Challenge a stage's rival\", not received on its day.", 102, 0, 5000}))
        << "the rival's 20 points take the day from 30 to 50, short of the 60-point reward";
    EXPECT_EQ(passPoints(), pass + 20) << "the rival's 20 points count for the pass, as its claim's would have";
    EXPECT_TRUE(Claim(Daily, 101)["updated_items"].Items().empty()) << "paid once, into the box";
    EXPECT_TRUE(Claim(Daily, 2)["updated_items"].Items().empty());
    server.SetGameTime({2030, 6, 6, 12, 0, 0, zone});
    EXPECT_EQ(box().size(), 4u) << "the same day pays nothing more";
}

// The points of the missions that she reached and did not claim count for the day's point rewards as their claims
// would have: a reward that they reach comes into the box too, once, and one that her claims had reached and she
// received does not come again.
TEST_F(StandInMissionDeeds, ThePointRewardsThatTheUnclaimedMissionsReachComeToHerPresentBoxAtTheChangeOfDay)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    server.SetGameTime({2030, 6, 5, 12, 0, 0, zone});
    const std::multiset<Present> start = DailyMissionPresents();
    const auto added = [&] {
        std::multiset<Present> now = DailyMissionPresents();
        for (const Present& present : start)
            now.erase(now.find(present));
        return std::vector<Present>(now.begin(), now.end());
    };

    // Today: the log-in (10) and three trainings (20) claimed, and the 30-point reward that they reach; a rival
    // challenged (20) and a guild visited (20) reached and left.
    ClaimTheLogInAndThreeTrainings();
    ASSERT_EQ(Claim(Daily, 101)["updated_items"].Items().size(), 1u);
    Post("/api/produce/boss/skip", R"({"stage_id": 1, "challenge_count": 1})");
    Post("/api/guild/info", "{}");
    ASSERT_EQ(Count(Daily, 2), 1);
    ASSERT_EQ(Count(Daily, 6), 1);

    // 30 claimed and 40 left make 70: the 60-point reward's Coins ×100 are hers, the 100-point reward is not.
    server.SetGameTime({2030, 6, 6, 5, 0, 0, zone});
    const Present sixtyPoints{"Daily mission \"Earn 60 points\", not received on its day.", 105, 0, 100};
    EXPECT_THAT(added(),
                ::testing::UnorderedElementsAre(
                    sixtyPoints,
                    Present{"Daily mission \"Challenge a stage's rival\", not received on its day.", 102, 0, 5000},
                    Present{"Daily mission \"Visit your guild\", not received on its day.", 190, 1, 10}));
    EXPECT_TRUE(Claim(Daily, 102)["updated_items"].Items().empty()) << "paid once, into the box";

    // The next day's log-in, left, reaches no point reward.
    server.SetGameTime({2030, 6, 7, 5, 0, 0, zone});
    EXPECT_EQ(std::ranges::count(added(), sixtyPoints), 1) << "paid once";
    EXPECT_EQ(added().size(), 4u);
}

TEST_F(StandInMissionDeeds, WhatACampaignReachedAndSheDidNotClaimComesToHerPresentBoxAtItsEnd)
{
    const auto box = [&] {
        return BoxPresents(
            [](const std::string& message) { return message.ends_with("not received before its end."); });
    };
    const auto endOf = [](const JsonValue& campaign) { return *DateTimeOffset::TryParse(campaign["end_at"].String()); };
    // The sample's day leaves reached and unclaimed: the seven-day challenge's "Clear 6 stages" and its 20-point
    // reward, the growth campaign of Morning Reader's "Raise her to level 10", and the pickup's "Draw the lottery 20
    // times"; each campaign ends on a day of its own, as her lists tell.
    const DateTimeOffset sevenDaysEnd = endOf(Post("/api/mission/campaign/list", R"({"schedule_id": 1})")["campaign"]);
    const DateTimeOffset growthEnd =
        endOf(*Post("/api/mission/unit_campaign/list", "{}")["campaigns"].FindItem("schedule_id", 2));
    const DateTimeOffset pickupEnd = endOf(Post("/api/mission/pickup/list", R"({"schedule_id": 1})")["pickup"]);
    ASSERT_LT(sevenDaysEnd, growthEnd);
    ASSERT_LT(growthEnd, pickupEnd);
    ASSERT_THAT(box(), ::testing::IsEmpty());
    const Present sevenDays{"Seven-day challenge \"Clear 6 stages\", not received before its end.", 111, 3, 10};
    const Present points{"Seven-day challenge \"Earn 20 points\", not received before its end.", 111, 10, 3};
    const Present growth{"Growth campaign \"Raise her to level 10\", not received before its end.", 105, 0, 100};
    const Present pickup{"Pickup mission \"Draw the lottery 20 times\", not received before its end.", 190, 1, 10};

    server.SetGameTime(sevenDaysEnd - TimeSpan::FromMinutes(1));
    EXPECT_THAT(box(), ::testing::IsEmpty()) << "a campaign that runs keeps its rewards to claim";
    server.SetGameTime(sevenDaysEnd);
    EXPECT_THAT(box(), ::testing::UnorderedElementsAre(sevenDays, points));
    EXPECT_TRUE(Claim(Campaign, 31)["updated_items"].Items().empty()) << "paid once, into the box";

    server.SetGameTime(growthEnd);
    EXPECT_THAT(box(), ::testing::UnorderedElementsAre(sevenDays, points, growth));
    EXPECT_TRUE(Claim(Growth, 31)["updated_items"].Items().empty());
    server.SetGameTime(pickupEnd);
    EXPECT_THAT(box(), ::testing::UnorderedElementsAre(sevenDays, points, growth, pickup));
    server.SetGameTime(pickupEnd + TimeSpan::FromDays(1));
    EXPECT_EQ(box().size(), 4u) << "a later day pays nothing more";
}

// The limited missions leave the mission dialog at their schedule's end, and a claim after it is refused by name: what
// they reached and she did not claim comes into her present box at the change of day that follows, once.
TEST_F(StandInMissionDeeds, WhatTheLimitedMissionsReachedAndSheDidNotClaimComesToHerPresentBoxAtTheirEnd)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto box = [&] {
        return BoxPresents([](const std::string& message) { return message.starts_with("Limited mission"); });
    };
    // The sample's day leaves "Enhance memoria 3 times" and the 10-point reward reached and unclaimed; the schedule
    // runs to 15 June 04:59:59.
    server.SetGameTime({2030, 6, 15, 4, 59, 0, zone});
    ASSERT_FALSE(Post("/api/mission/list", "{}")["limited"]["mission_groups"].Items().empty());
    EXPECT_THAT(box(), ::testing::IsEmpty()) << "running, its rewards are hers to claim";

    server.SetGameTime({2030, 6, 15, 5, 0, 0, zone});
    EXPECT_THAT(Post("/api/mission/list", "{}")["limited"]["mission_groups"].Items(), ::testing::IsEmpty());
    EXPECT_THAT(box(),
                ::testing::UnorderedElementsAre(
                    Present{"Limited mission \"Enhance memoria 3 times\", not received before its end.", 111, 17, 1},
                    Present{"Limited mission \"Earn 10 limited points\", not received before its end.", 111, 1, 10}));
    EXPECT_EQ(Claim(Limited, 21)["error_code"], "Orvel.Mission.NotWithinPeriodError");
    server.SetGameTime({2030, 6, 16, 5, 0, 0, zone});
    EXPECT_EQ(box().size(), 2u) << "paid once";
}

TEST_F(StandInMissionDeeds, WhatThePassReachedAndSheDidNotClaimComesToHerPresentBoxAtItsEnd)
{
    // The sample's pass stands at 240 points with step 1's free reward received: step 2's is left, and each step's
    // premium rewards come only with the premium side bought.
    const auto box = [&] {
        return BoxPresents([](const std::string& message) { return message.starts_with("Mission pass reward"); });
    };
    const auto passTop = [&] { return Post("/api/mission_pass/top", R"({"campaign_id": 1})")["campaign"]; };
    const DateTimeOffset end = *DateTimeOffset::TryParse(passTop()["end_at"].String());
    const Present step2{"Mission pass reward for 200 points, not received before its end.", 111, 4, 10};

    server.SetGameTime(end - TimeSpan::FromMinutes(1));
    EXPECT_THAT(box(), ::testing::IsEmpty()) << "a pass that runs keeps its rewards to claim";
    server.SetGameTime(end);
    EXPECT_THAT(box(), ::testing::ElementsAre(step2)) << "no premium reward without the premium side";
    const JsonValue kept = server.Document("/api/mission_pass/top");
    std::vector<int> received;
    for (const JsonValue& id : kept["campaign"]["received_reward_ids"].Items())
        received.push_back(id.Int());
    EXPECT_THAT(received, ::testing::ElementsAre(11, 21)) << "paid once, as received";
    server.SetGameTime(end + TimeSpan::FromDays(1));
    EXPECT_EQ(box().size(), 1u) << "a later day pays nothing more";
}

TEST_F(StandInMissionDeeds, ThePointsThatThePassesLastDayLeftUnclaimedReachItsStepsAtItsEnd)
{
    // On the pass's last day her log-in is reached and not claimed; its 10 points take the pass from 290 to step 3.
    const DateTimeOffset end = *DateTimeOffset::TryParse(
        Post("/api/mission_pass/top", R"({"campaign_id": 1})")["campaign"]["end_at"].String());
    server.SetGameTime(end - TimeSpan::FromHours(12));
    Post("/api/mission/list", "{}");
    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) { top["campaign"]["total_point"] = 290; });
    server.SetGameTime(end);
    EXPECT_THAT(
        BoxPresents([](const std::string& message) { return message.starts_with("Mission pass reward"); }),
        ::testing::Contains(Present{"Mission pass reward for 300 points, not received before its end.", 111, 5, 10}));
    EXPECT_EQ(server.Document("/api/mission_pass/top")["campaign"]["total_point"].Long(), 300);
}

TEST_F(StandInMissionDeeds, WithThePremiumSideBoughtItsReachedRewardsComeToHerPresentBoxAtThePassEnd)
{
    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) { top["campaign"]["is_purchased"] = true; });
    const JsonValue pass = Post("/api/mission_pass/top", R"({"campaign_id": 1})")["campaign"];
    server.SetGameTime(*DateTimeOffset::TryParse(pass["end_at"].String()));
    EXPECT_THAT(BoxPresents([](const std::string& message) { return message.starts_with("Mission pass reward"); }),
                ::testing::UnorderedElementsAre(
                    Present{"Mission pass reward for 100 points, not received before its end.", 105, 0, 100},
                    Present{"Mission pass reward for 200 points, not received before its end.", 111, 4, 10},
                    Present{"Mission pass reward for 200 points, not received before its end.", 105, 0, 200}));
}

TEST_F(StandInMissionDeeds, TheGoalsThatTheStandInKeepsAreTheMasterDatas)
{
    LoadSampleMasterData();
    const auto rewardsOf = [](int group) {
        std::vector<std::tuple<int, int, int>> rewards;
        for (const MissionRewardData& row : Table<MissionRewardData>())
            if (row.GroupId == group)
                rewards.emplace_back(static_cast<int>(row.ItemType), row.ItemId, row.Quantity);
        return rewards;
    };
    size_t checked = 0;
    const auto check = [&](const JsonValue& goal, const auto& row, int point) {
        SCOPED_TRACE(row.Title);
        ++checked;
        EXPECT_EQ(goal["achieved_count"].Int(), row.AchievedCount);
        EXPECT_EQ(goal["point"].IsNumber() ? goal["point"].Int() : 0, point);
        std::vector<std::tuple<int, int, int>> kept;
        for (const JsonValue& reward : goal["rewards"].Items())
            kept.emplace_back(reward["item_type"].Int(), reward["item_id"].Int(), reward["item_quantity"].Int());
        EXPECT_EQ(kept, rewardsOf(row.RewardGroupId));
    };
    const JsonValue goals = server.Document("shared/missions/goals");
    ASSERT_FALSE(goals["goals"].Items().empty());
    for (const JsonValue& goal : goals["goals"].Items()) {
        const int id = goal["mission_id"].Int();
        switch (goal["mission_category"].Int()) {
        case Main:
            for (const MainMissionData& row : Table<MainMissionData>())
                if (row.Id == id) {
                    check(goal, row, 0);
                    for (const MissionConditionData& condition : Table<MissionConditionData>())
                        if (condition.CountGroupId == row.CountGroupId && row.CountGroupId != 0)
                            EXPECT_EQ(goal["sub_unit_id"].Int(), condition.ConditionValue);
                }
            break;
        case Daily:
            for (const DailyMissionData& row : Table<DailyMissionData>())
                if (row.Id == id)
                    check(goal, row, row.Point);
            break;
        case 3:
            for (const LimitedMissionData& row : Table<LimitedMissionData>())
                if (row.Id == id)
                    check(goal, row, row.Point);
            break;
        case Campaign:
            for (const CampaignMissionData& row : Table<CampaignMissionData>())
                if (row.Id == id)
                    check(goal, row, row.Point);
            break;
        case Growth:
            for (const UnitCampaignMissionData& row : Table<UnitCampaignMissionData>())
                if (row.Id == id) {
                    const struct {
                        std::string Title;
                        int AchievedCount;
                        int RewardGroupId;
                    } task{row.GetTitle(), row.GetAchievedCount(), row.RewardGroupId};
                    check(goal, task, 0);
                }
            break;
        default: ADD_FAILURE() << "category " << goal["mission_category"].Int();
        }
    }
    EXPECT_EQ(checked, goals["goals"].Items().size()) << "each goal has its row";
}

// The missions that count what she is read her figures as the other screens do: "Gather 12 members" counts the looks
// that she has opened and her centre, as her profile and her collection count her members, and a member's growth
// mission of total power or star level is achieved exactly while that member reaches it.
TEST_F(StandInMissionDeeds, TheMissionsOfWhatSheIsCountHerOneState)
{
    constexpr int GatherMembers = 23;
    constexpr int HinatasPower = 22;
    constexpr int HinatasStars = 21;
    int64_t looks = 0;
    const JsonValue avatars = server.Document("shared/units/avatars");
    for (const JsonValue& look : avatars.Items())
        looks += look["is_open"].Bool() ? 1 : 0;
    EXPECT_EQ(Count(Main, GatherMembers), looks + 1);
    server.EditDocument("shared/units/avatars", [](JsonValue& all) { all.Items().back()["is_open"] = false; });
    EXPECT_EQ(Count(Main, GatherMembers), looks) << "a look closed counts no more";

    const auto recorded = [&](int id) {
        const JsonValue missions = Post("/api/player/initialize", "{}")["sub_unit_missions"];
        const JsonValue* record = missions.FindItem("sub_unit_mission_id", JsonValue(id));
        return record && (*record)["is_achieved"].Bool();
    };
    const auto setHinata = [&](int power, int stars) {
        server.EditDocument("shared/units/sub_units", [&](JsonValue& all) {
            for (JsonValue& unit : all.Items())
                if (unit["character"]["unit_id"].Int() == 202) {
                    unit["character"]["total_battle_point"] = power;
                    unit["character"]["star_level"] = stars;
                }
        });
    };
    setHinata(9999, 3);
    EXPECT_FALSE(recorded(HinatasPower)) << "below 10,000";
    EXPECT_TRUE(recorded(HinatasStars)) << "star level 3 reached";
    setHinata(10000, 2);
    EXPECT_TRUE(recorded(HinatasPower)) << "10,000 reached";
    EXPECT_FALSE(recorded(HinatasStars));
}

// The rank and member missions follow her state as the friend missions do: a stage that her state reaches is hers to
// claim, and once received the chain's next stage takes its place with her count, across a restart.
TEST_F(StandInMissionDeeds, TheRankAndMemberMissionsBecomeClaimableAtTheirGoalAndHandOverOnceReceived)
{
    constexpr int Rank20 = 12;
    constexpr int Rank30 = 13;
    constexpr int Gather12 = 23;
    server.KeepStateIn(folder.Path());
    RefreshSession();
    server.EditDocument("shared/missions/rewards", [](JsonValue& rewards) {
        std::erase_if(rewards["claimable"].Items(), [](const JsonValue& claim) { return claim["mission_id"] == 23; });
    });
    const JsonValue looks = server.Document("shared/units/avatars");
    int open = 0;
    server.EditDocument("shared/units/avatars", [&](JsonValue& all) {
        for (JsonValue& look : all.Items())
            if (look["is_open"] == true && ++open > 10)
                look["is_open"] = false;
    });
    ASSERT_GE(open, 11);
    EXPECT_EQ(Count(Main, Gather12), 11);
    EXPECT_TRUE(Claim(Main, Gather12)["updated_items"].Items().empty()) << "11 of 12 members";
    server.EditDocument("shared/units/avatars", [&](JsonValue& all) { all = looks; });
    EXPECT_EQ(Count(Main, Gather12), open + 1);
    EXPECT_EQ(Claim(Main, Gather12)["updated_items"].Items().size(), 1u) << "12 of 12 members";

    EXPECT_EQ(Count(Main, Rank20), 12);
    EXPECT_TRUE(Claim(Main, Rank20)["updated_items"].Items().empty()) << "rank 12 of 20";
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 21; });
    EXPECT_EQ(Count(Main, Rank20), 21);
    EXPECT_TRUE(Post("/api/home/", "{}")["has_mission"].Bool()) << "the home's badge tells it";
    const JsonValue claim = Claim(Main, Rank20);
    ASSERT_EQ(claim["updated_items"].Items().size(), 1u) << claim.ToJson();

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Count(Main, Rank20), -1) << "received, it gives its place";
    EXPECT_EQ(Count(Main, Rank30), 21);
    EXPECT_TRUE(Claim(Main, Rank30)["updated_items"].Items().empty()) << "rank 21 of 30";
}

// A limited group's claimed stage counts towards the group, which goes on to its next stage with the count reached; a
// state kept with a stage received and nothing counted is righted by the next list.
// The sample's points follow from what she has claimed: each category's gauge holds the points of its claimed
// missions, and a limited group's figures its claimed stages.
TEST_F(StandInMissionDeeds, TheSamplesPointsAreWhatItsClaimedMissionsPaid)
{
    // On the sample's day, within the limited missions' schedule.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    LoadSampleMasterData();
    const JsonValue lists = Post("/api/mission/list", "{}");
    const JsonValue campaigns = Post("/api/mission/campaign/list", "{}");
    const auto claimedPoints = [](const JsonValue& list, const auto& pointOf) {
        int points = 0;
        Visit(list, [&](const JsonValue& mission) {
            const JsonValue* received = mission.Find("is_received");
            if (received && received->Bool())
                points += pointOf(mission["mission_id"].Int());
        });
        return points;
    };
    const auto rowPoint = [](const auto& table) {
        return [&table](int id) {
            for (const auto& row : table)
                if (row.Id == id)
                    return row.Point;
            ADD_FAILURE() << "no row " << id;
            return 0;
        };
    };
    EXPECT_EQ(lists["daily"]["point_info"]["current_point"].Int(),
              claimedPoints(lists["daily"]["entities"], rowPoint(Table<DailyMissionData>())));
    EXPECT_EQ(campaigns["campaign"]["point_info"]["current_point"].Int(),
              claimedPoints(campaigns["campaign"]["day_groups"], rowPoint(Table<CampaignMissionData>())));

    // A limited group shows its current stage; the stages before it are claimed.
    int limited = 0;
    for (const JsonValue& group : lists["limited"]["mission_groups"].Items()) {
        const JsonValue& entity = group["entity"];
        const LimitedMissionData* current = nullptr;
        for (const LimitedMissionData& row : Table<LimitedMissionData>())
            if (row.Id == entity["mission_id"].Int())
                current = &row;
        ASSERT_TRUE(current);
        const JsonValue* received = entity.Find("is_received");
        int stages = 0;
        int points = 0;
        for (const LimitedMissionData& row : Table<LimitedMissionData>())
            if (row.MissionGroupId == current->MissionGroupId &&
                (row.Stage < current->Stage || (row.Id == current->Id && received && received->Bool()))) {
                ++stages;
                points += row.Point;
            }
        SCOPED_TRACE(current->Title);
        EXPECT_EQ(group["achieved_mission_count"].Int(), stages);
        EXPECT_EQ(group["current_mission_point"].Int(), points);
        limited += points;
    }
    EXPECT_EQ(lists["limited"]["point_info"]["current_point"].Int(), limited);
}

// The limited missions run within their schedule, 1 to 15 June at five: once it has ended the list offers none, so
// that their tab goes, and a claim of one is refused as ended.
TEST_F(StandInMissionDeeds, LimitedMissionsEndWithTheirSchedule)
{
    const auto groups = [&] { return Post("/api/mission/list", "{}")["limited"]["mission_groups"].Items().size(); };
    const auto claim = [&] {
        return Post("/api/mission/receive", R"({"mission_category": 3, "mission_ids": [21]})")["error_code"];
    };
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    server.SetGameTime({2030, 6, 15, 4, 59, 0, zone});
    EXPECT_GT(groups(), 0u) << "its last minute";
    server.SetGameTime({2030, 6, 15, 5, 0, 0, zone});
    EXPECT_EQ(groups(), 0u);
    EXPECT_EQ(claim(), JsonValue("Orvel.Mission.NotWithinPeriodError"));
    server.SetGameTime({2030, 6, 14, 12, 0, 0, zone});
    EXPECT_FALSE(claim().IsString()) << "within it, the stage she reached is hers to claim";
}

TEST_F(StandInMissionDeeds, AClaimedStageOfALimitedGroupHandsOverToItsNextStage)
{
    // On the sample's day, within the limited missions' schedule.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    constexpr int Enhance3 = 21;
    constexpr int Enhance6 = 22;
    const auto group = [&] {
        const JsonValue groups = Post("/api/mission/list", "{}")["limited"]["mission_groups"];
        for (const JsonValue& each : groups.Items())
            if (each["entity"]["mission_group_id"].Int() == 2)
                return each;
        return JsonValue();
    };
    const auto figures = [](const JsonValue& each) {
        return std::tuple{each["entity"]["mission_id"].Int(), each["entity"]["achieved_count"].Int(),
                          each["achieved_mission_count"].Int(), each["current_mission_point"].Int()};
    };
    ASSERT_EQ(figures(group()), std::tuple(Enhance3, 3, 0, 0));
    ASSERT_EQ(Claim(Limited, Enhance3)["updated_items"].Items().size(), 1u);
    EXPECT_EQ(figures(group()), std::tuple(Enhance6, 3, 1, 10)) << "one stage of two, its 10 points";
    EXPECT_FALSE(group()["entity"]["is_received"].Bool());
    EXPECT_TRUE(Claim(Limited, Enhance6)["updated_items"].Items().empty()) << "3 of 6";

    for (int level = 25; level < 27; ++level)
        Post("/api/memoria/enhance", fmt::format(R"({{"memoria_id": 3001, "enhanced_level": {}}})", level));
    EXPECT_THAT(Achieved(Post("/api/memoria/enhance", R"({"memoria_id": 3001, "enhanced_level": 27})")),
                ::testing::ElementsAre(std::pair{Limited, Enhance6}));
    ASSERT_EQ(Claim(Limited, Enhance6)["updated_items"].Items().size(), 1u);
    EXPECT_EQ(figures(group()), std::tuple(Enhance6, 6, 2, 20)) << "the last stage stays";
    EXPECT_TRUE(group()["entity"]["is_received"].Bool());

    server.EditDocument("/api/mission/list", [](JsonValue& lists) {
        for (JsonValue& each : lists["limited"]["mission_groups"].Items())
            if (each["entity"]["mission_group_id"].Int() == 2)
                each = JsonValue::Parse(R"({"achieved_mission_count": 0, "total_mission_count": 2,
                    "current_mission_point": 0, "total_mission_point": 20, "entity": {"mission_category": 3,
                    "mission_id": 21, "mission_group_id": 2, "achieved_count": 3, "is_received": true}})");
    });
    EXPECT_EQ(figures(group()), std::tuple(Enhance6, 3, 1, 10));
}

} // namespace
} // namespace Orvel

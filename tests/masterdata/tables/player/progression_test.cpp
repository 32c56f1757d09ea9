/*
 * Checks the tables behind a player's progress: login bonuses, missions and player ranks. The
 * tests with rows of their own leave gaps, such as a missing group, and check what the row methods
 * then give. The last two load the sample data and compare tables with each other through the
 * ranks that RanksThatAnnounce collects.
 */
#include "base/containers/collections.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/player/login_bonuses.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(LoginBonuses, AreOneDayUntilARewardFallsOnALaterDay)
{
    LoadMasterData(R"(
        [CampaignLoginBonus]
        Id
        for n in 1..3: {n}

        [CampaignLoginBonusReward]
        Id | CampaignLoginBonusId | Day
        1  | 2                    | 1
        2  | 3                    | 1
        3  | 3                    | 2

        [LotteryLoginBonus]
        Id
        1
    )");
    const auto bonuses = Table<CampaignLoginBonusData>().All();
    // Bonus 1 has no rewards and still counts as one day; the reward of bonus 3 on day 2 makes it
    // longer.
    EXPECT_EQ(Select(bonuses, &ICampaignLoginBonus::IsOneDay), (std::vector{true, true, false}));
    // A campaign bonus without rewards gives an empty list, while the lottery bonus below gives no
    // list at all. Calling value() on the latter would throw.
    EXPECT_TRUE(bonuses[0]->GetRewards().value().empty());

    const auto lottery = Table<LotteryLoginBonusData>().FirstOrDefault(1);
    EXPECT_FALSE(lottery->GetRewards());
    EXPECT_FALSE(lottery->IsOneDay());
}

TEST(LoginBonuses, OnlyTheMonthlyOneFollowsTheDevicesZone)
{
    LoadMasterData(R"(
        [CampaignLoginBonus]
        Id | StartAt             | EndAt
        1  | 2024-04-01 00:00:00 | 2024-04-30 00:00:00

        [MonthlyLoginBonus]
        Id | StartAt             | EndAt
        1  | 2024-04-01 00:00:00 | 2024-04-30 00:00:00

        [MonthlyLoginBonusDailyReward]
        Id | MonthlyLoginBonusId | Day
        1  | 1                   | 2
        2  | 1                   | 1
        3  | 2                   | 1
        4  | 1                   | 1
    )");
    const auto campaign = Table<CampaignLoginBonusData>().FirstOrDefault(1);
    const auto monthly = Table<MonthlyLoginBonusData>().FirstOrDefault(1);
    // Rewards are sorted by Day and keep table order within a day: rows 2 and 4 for day 1, then
    // row 1 for day 2. Row 3 belongs to another bonus.
    EXPECT_EQ(Select(monthly->DailyRewards(), &MonthlyLoginBonusDailyRewardData::Id), (std::vector{2, 4, 1}));

    struct Case {
        const char* now;
        bool campaign;
        bool monthly;
    };
    // These are server times, nine hours ahead of the zero offset given to the device. The
    // campaign starts at the server's midnight and the monthly bonus at the device's, which is
    // 09:00 here. The monthly end is inclusive: 09:00:00 on the 30th is inside, and one second
    // later is outside.
    const Case cases[] = {
        {"2024-04-01 08:59:59", true, false},
        {"2024-04-01 09:00:00", true, true},
        {"2024-04-30 09:00:00", false, true},
        {"2024-04-30 09:00:01", false, false},
    };
    for (const Case& expected : cases) {
        const FixedTime time(expected.now, TimeSpan::Zero());
        EXPECT_EQ(campaign->IsWithinPeriod(), expected.campaign) << expected.now;
        EXPECT_EQ(monthly->IsWithinPeriod(), expected.monthly) << expected.now;
    }
}

TEST(Missions, TakeFromTheirGroupWhatTheyLackAndSurviveItsAbsence)
{
    LoadMasterData(R"(
        [MainMissionGroup]
        Id | SortOrder
        1  | 40

        [MainMission]
        Id | MissionGroupId
        1  | 1
        2  | 9

        [UnitCampaignMissionGroup]
        Id | Title | AchievedCount | SortOrder | TransitionType | TransitionOptionId
        1  | Train | 5             | 6         | friend         | 7

        [UnitCampaignMission]
        Id | MissionGroupId
        1  | 1
        2  | 9
    )");
    const auto describe = [](const Row<IMission>& mission) {
        return fmt::format("{} {} {} {} {}", mission->GetTitle(), mission->GetAchievedCount(), mission->GetSortOrder(),
                           mission->GetTransitionType(), mission->GetTransitionOptionId());
    };
    // The mission table has no SortOrder column, so the 40 comes from group 1.
    EXPECT_EQ(Table<MainMissionData>().FirstOrDefault(1)->GetSortOrder(), 40);
    EXPECT_EQ(describe(Table<UnitCampaignMissionData>().FirstOrDefault(1)), "Train 5 6 friend 7");

    const ExpectedErrors missing("Id[9]");
    EXPECT_EQ(Table<MainMissionData>().FirstOrDefault(2)->GetSortOrder(), 0);
    // The text starts with a space because the title is empty. With group 9 absent the numbers are
    // 0 and the transition is none.
    EXPECT_EQ(describe(Table<UnitCampaignMissionData>().FirstOrDefault(2)), " 0 0 none 0");
}

TEST(Missions, TipsComeInTheOrderOfTheirPages)
{
    LoadMasterData(R"(
        [ResourcePaths]
        Key            | Path
        EventTipsImage | {0}_{1}

        [CampaignMissionTips]
        Id
        1

        [CampaignMissionTipsPage]
        Id | TipsId | Page | ResourceId
        1  | 1      | 2    | 5
        2  | 2      | 1    | 6
        3  | 1      | 1    | 7
    )");
    const auto pages = Table<CampaignMissionTipsData>().FirstOrDefault(1)->Pages();
    // The pattern takes ResourceId and then Page, so row 3 comes first as 7_1 and row 1 follows as
    // 5_2. Row 2 is a page of other tips.
    EXPECT_EQ(Select(pages, &ITipsPage::GetResourcePath), (std::vector<std::string>{"7_1", "5_2"}));
}

TEST(PlayerRanks, UnlockFeaturesAndFindTheNextEvolution)
{
    LoadMasterData(R"(
        [PlayerRankBonus]
        Id | Rank | RankBonusType
        1  | 8    | unlock_pvp

        [PlayerRankUpCondition]
        Id | CurrentEvolution | StageId
        2  | 1                | 10
        3  | 2                | 20
    )");
    // The feature opens at rank 8 itself, so 7 is the last locked rank.
    EXPECT_TRUE(IsLocked(PlayerRankBonusType::unlock_pvp, 7));
    EXPECT_FALSE(IsLocked(PlayerRankBonusType::unlock_pvp, 8));
    // This table is looked up by CurrentEvolution and not by Id: 2 finds the row with Id 3 and
    // stage 20, whereas the row with Id 2 would give 10.
    EXPECT_EQ(Table<PlayerRankUpConditionData>().FirstOrDefault(2)->StageId, 20);

    const ExpectedErrors missing("No data for PlayerRankBonusType unlock_guild.");
    // A feature without a bonus row counts as open, even at rank 0, and the gap is logged.
    EXPECT_FALSE(IsLocked(PlayerRankBonusType::unlock_guild, 0));
}

/// The ranks whose rank-ups tell of that bonus.
std::set<int> RanksThatAnnounce(PlayerRankBonusType type)
{
    // The set drops repeated ranks, so callers compare which ranks are named and not how many rows
    // name them.
    std::set<int> ranks;
    for (const PlayerRankBonusData& bonus : Table<PlayerRankBonusData>())
        if (bonus.RankBonusType == type)
            ranks.insert(bonus.Rank);
    return ranks;
}

// The rank-up tells of a new centre skill at the ranks where the skills open; the first opens at the rank she begins
// at.
TEST(PlayerRanks, TheSamplesRankUpsPromiseTheCentreSkillsAtTheRanksTheyOpen)
{
    LoadSampleMasterData();
    const std::set<int> promised = RanksThatAnnounce(PlayerRankBonusType::acquire_main_unit_battle_skill);
    std::set<int> opened;
    for (const MainUnitSkillData& skill : Table<MainUnitSkillData>())
        if (skill.OpenPlayerRank > 1)
            opened.insert(skill.OpenPlayerRank);
    // Comparing whole sets catches both a promise with no skill behind it and a skill rank that no
    // bonus announces.
    EXPECT_EQ(promised, opened);
}

// What a rank-up says is now unlocked opens at that rank: the lesson stages with the lessons whose tab on the produce
// screen plays them (the parties read the stages' rank, the tab the lessons'), and a deck's room for one more member
// at each rank that opens a position.
TEST(PlayerRanks, TheSamplesRankUpsAnnounceTheLessonStagesAndDeckRoomsAtTheRanksTheyOpen)
{
    LoadSampleMasterData();
    const int lessons = GetTargetRank(PlayerRankBonusType::unlock_lesson);
    EXPECT_EQ(GetTargetRank(PlayerRankBonusType::unlock_lesson_stage), lessons);
    EXPECT_FALSE(IsLocked(GameMode::lesson, lessons));
    // The rank just below must still be locked; otherwise a mode that opens too early would pass.
    EXPECT_TRUE(IsLocked(GameMode::lesson, lessons - 1));

    const std::set<int> promised = RanksThatAnnounce(PlayerRankBonusType::increment_deck_member_count);
    std::set<int> opened;
    for (const DeckMaxPositionData& position : Table<DeckMaxPositionData>())
        if (position.FromRank > 1)
            opened.insert(position.FromRank);
    EXPECT_EQ(promised, opened);
}

} // namespace
} // namespace Orvel

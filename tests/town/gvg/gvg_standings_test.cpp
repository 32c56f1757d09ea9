/*
 * Checks the guild war's standings, rewards and first looks, from a battle list response to the
 * values that the dialogs show. Tests lay a season, a week and a class over the signed-in sample
 * player with Week, or move the player with JoinGuild, and the rules read that shared state. What
 * has been seen is saved between those calls, so in the first-look tests the order of saving and
 * changing matters. The last test needs no fixture and checks which view properties survive a
 * merge.
 */
#include "base/containers/collections.h"
#include "masterdata/item_type.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/standings/gvg_standing_models.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// The sample player of guild 1, with the battle list's standing in the guild war laid over by each test.
class GvgStandings : public ApiTest {
protected:
    GvgStandings()
    {
        UseSampleEnvironment();
        SignInSamplePlayer();
    }

    void Week(int seasonId, int weekNumber, int previousSeasonId = 1, int guildClass = 3)
    {
        // The season id fills both the current season and its ranking, so the two agree, and the
        // season's dates are relative to now, which therefore lies inside it. Doubled braces are
        // fmt's way to write a literal brace.
        ApplySample<BattleListRequest>(fmt::format(
            R"({{"gvg": {{"current_season": {{"id": {}, "start_at": "$now-2d", "end_at": "$now+26d"}},
                        "current_week_number": {}, "current_battle_group_id": 1,
                        "current_season_ranking": {{"guild_class": {}, "rank_in_guild_class": 2, "season_id": {},
                                                    "season_total_tour_point": 2650}},
                        "previous_season_ranking": {{"guild_class": 2, "rank_in_guild_class": 1, "season_id": {},
                                                     "season_total_tour_point": 3900}},
                        "schedule": {{"$ref": "shared/guild/gvg_schedule"}}, "tour_status": 1}}}})",
            seasonId, weekNumber, guildClass, seasonId, previousSeasonId));
    }

    // The guild is read from the sample document at sign-in, so the edit has to come first and the
    // sign-in be repeated. The battle list is not applied again here; a test calls Week
    // afterwards.
    void JoinGuild(int guildId)
    {
        samplePlayer.Document("shared/guild/role")["guild_id"] = guildId;
        SignInSamplePlayer();
    }
};

/// "S" for the season result, "M" for the music, "C" for the class, "R" for the favourite members.
std::string FirstLooks()
{
    // This only asks and saves nothing, so it can be called at any point. The letters have a fixed
    // order, which lets a test compare plain strings.
    std::string shown;
    if (GvgFirstLook::IsLastSeasonResultFirstLook())
        shown += 'S';
    if (GvgFirstLook::IsSeasonMusicFirstLook())
        shown += 'M';
    if (GvgFirstLook::IsClassAnnouncementFirstLook())
        shown += 'C';
    if (GvgFirstLook::IsRecommendMemberFirstLook())
        shown += 'R';
    return shown;
}

// Saves all four looks for the season, week and guild of the moment, so it has to run before the
// next Week or JoinGuild changes them.
void SeeAll()
{
    GvgFirstLook::SaveLastSeasonResult();
    GvgFirstLook::SaveSeasonMusic();
    GvgFirstLook::SaveClassAnnouncement();
    GvgFirstLook::SaveRecommendMember();
}

TEST_F(GvgStandings, FirstLooksComeBackWithTheirOwnSeasonWeekOrGuild)
{
    Week(2, 1);
    EXPECT_EQ(FirstLooks(), "SMCR");
    SeeAll();
    EXPECT_EQ(FirstLooks(), "");

    // The season is the same, so its result and its music stay seen; the class and the favourite
    // members return with the week.
    Week(2, 2);
    EXPECT_EQ(FirstLooks(), "CR") << "a new week";
    SeeAll();

    // The result and the class belong to the guild and come back with a new one, while the music
    // and the favourite members do not.
    JoinGuild(3);
    Week(2, 2);
    EXPECT_EQ(FirstLooks(), "SC") << "another guild within the week";
    SeeAll();

    // The third argument moves the previous ranking on to season 2, the one that has just ended.
    Week(3, 1, 2);
    EXPECT_EQ(FirstLooks(), "SMCR") << "a new season";
}

TEST_F(GvgStandings, TheOwnMapShowsTheDueFirstLooksInTurn)
{
    Week(2, 1);
    const auto war = EntityRepository::Get<GvgEntity>();
    // The battle list puts the player in battle group 1, so 2 makes this another group's map,
    // although all four looks are due.
    war->UpdateIsOwnTour(2);
    EXPECT_EQ(GvgFirstLook::NextView(), "") << "another group's map shows none";
    war->UpdateIsOwnTour(1);

    std::vector<std::string_view> shown;
    // The saves stand in the order in which the views fall due. NextView only names the first one
    // due, so each has to be saved before the next can appear.
    const std::function<void()> saves[] = {GvgFirstLook::SaveLastSeasonResult, GvgFirstLook::SaveSeasonMusic,
                                           GvgFirstLook::SaveClassAnnouncement, GvgFirstLook::SaveRecommendMember};
    for (const auto& save : saves) {
        shown.push_back(GvgFirstLook::NextView());
        save();
    }
    EXPECT_EQ(shown, (std::vector<std::string_view>{ViewNames::TownGvgSeasonResultAnnouncement,
                                                    ViewNames::TownGvgSeasonMusic, ViewNames::TownGvgClassAnnouncement,
                                                    ViewNames::TownGvgBonusCharacterDialog}));
    EXPECT_EQ(GvgFirstLook::NextView(), "");

    // The new season makes all four due again. A season id of 0 then rules out the result and
    // keep_result the music, so the class comes first.
    Week(3, 1, 2);
    war->TourStatusType = GvgTourStatusType::keep_result;
    war->PreviousSeasonRanking->season_id = 0;
    EXPECT_EQ(GvgFirstLook::NextView(), ViewNames::TownGvgClassAnnouncement)
        << "no valid result, and no new music while the results are kept";
}

TEST_F(GvgStandings, ClassesListFromLegendDownAndMarkTheGuildsGroup)
{
    Week(2, 1);
    // The default class of Week, 3, lies in the silver group, and that group gets the star in the
    // list below.
    EXPECT_EQ(OwnClassGroupType(), GvgClassGroupType::silver);
    const auto models = MakeClassInformationModels(OwnClassGroupType());
    const auto shown = Select(models, [](const GvgClassInformationModel& model) {
        return fmt::format("{}:{}-{}{}", model.GroupType, model.PointRangeFrom, model.PointRangeTo,
                           model.IsSelectClass ? "*" : "");
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"legend:10000-999999", "diamond:7000-9999", "gold:4000-6999",
                                               "silver:1000-3999*", "bronze:0-999"}));
}

TEST_F(GvgStandings, AGuildWithoutAClassIsInNoGroup)
{
    // Class 0 gives the enum's zero value, which must not match any of the listed groups.
    Week(2, 1, 1, 0);
    EXPECT_EQ(OwnClassGroupType(), GvgClassGroupType{});
    EXPECT_FALSE(Any(MakeClassInformationModels(OwnClassGroupType()), &GvgClassInformationModel::IsSelectClass));
}

TEST_F(GvgStandings, TheLeagueMarksOnlyTheOwnPlaceOfTheOwnGroup)
{
    // The lines differ only in their order, so the mark can come only from the place passed in, 2.
    // In another group's league the same place belongs to someone else and stays unmarked.
    const auto line = [](int order) {
        auto ranking = New<GvgLeagueRanking>();
        ranking->order = order;
        ranking->guild_class = 3;
        ranking->guild_world_id = 1;
        return ranking;
    };
    const std::vector lines{line(1), line(2), line(3)};
    const auto marked = [&](bool isSameGroup) {
        return Select(MakeClassRankingModels(lines, isSameGroup, 2),
                      [](const GvgClassRankingCellModel& model) { return model.IsSelectClass; });
    };
    EXPECT_EQ(marked(true), (std::vector{false, true, false}));
    EXPECT_EQ(marked(false), (std::vector{false, false, false}));
}

TEST_F(GvgStandings, WeeklyRewardsRunFromTheHighestClassEachFromItsFirstPlaceWithTheWeeksBonusItem)
{
    const auto models = MakeWeeklyRewardModels(GvgClassGroupType::silver, 2, 3);
    const auto rows = Select(
        models, [](const GvgWeeklyRewardModel& model) { return fmt::format("{}#{}", model.ClassType, model.Ranking); });
    EXPECT_EQ(rows, (std::vector<std::string>{"silver1#1", "silver1#2", "silver1#3", "silver2#1", "silver2#2",
                                              "silver2#3", "silver3#1", "silver3#2", "silver3#3"}));
    // The first row is silver1, whose range is the top of the silver group's 1000 to 3999.
    EXPECT_EQ(models[0].PointRangeFrom, 3000);
    EXPECT_EQ(models[0].PointRangeTo, 3999);
    for (const GvgWeeklyRewardModel& model : models) {
        // Reward group n: its coins, its medals, then the lottery's two items; then the bonus of week 3.
        ASSERT_EQ(model.RewardItems.size(), 5u);
        const GvgWeeklyRewardItemModel& bonus = model.RewardItems.back();
        EXPECT_EQ(bonus.ItemType, ItemType::avatar_fragment);
        EXPECT_EQ(bonus.ItemId, 2032);
        // The sample's quantity drops by 3 with each place: the first gets the class's number plus
        // 6, the second plus 3, the third plus 0. A bonus taken from the wrong place would
        // therefore show.
        EXPECT_EQ(bonus.Quantity, ToInt(model.ClassType) + 9 - 3 * model.Ranking);
    }
}

TEST_F(GvgStandings, WeeklyRewardsWithoutABonusItemAreLoggedAndShownAlone)
{
    const ExpectedErrors missing("no favourite member reward");
    // The sample has no bonus for week 5: the rows are kept, each with its four ordinary items,
    // and only the log tells of the gap.
    const auto models = MakeWeeklyRewardModels(GvgClassGroupType::legend, 2, 5);
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0].RewardItems.size(), 4u);
}

TEST_F(GvgStandings, TheWeeklyRewardsAreThoseOfTheLastSetBegunByTheSeason)
{
    LoadSampleMasterData(R"(
        [GvgWeeklyReward]
        Id | StartSeasonId
        1  | 2
        2  | 3
        3  | 5
    )");
    EXPECT_EQ(GetStartSeasonRewardId(1), 1) << "before every set, the first";
    // Season 4 begins no set, so the last start that is not after it, 3, decides, and that is set
    // 2.
    EXPECT_EQ(GetStartSeasonRewardId(4), 2);
    EXPECT_EQ(GetStartSeasonRewardId(9), 3);
}

TEST_F(GvgStandings, TheAchievementListOpensOnTheNextRewardToReach)
{
    struct Case {
        std::vector<int> received;
        int topIndex;
    };
    // The five rewards of the sample, highest first, are ids 5 to 1.
    const Case cases[] = {{{}, 5}, {{1}, 3}, {{1, 2, 3}, 1}, {{1, 2, 3, 4, 5}, 0}};
    for (const Case& c : cases) {
        const auto models = MakeAchievementRewardModels(2, c.received);
        ASSERT_EQ(models.size(), 5u);
        EXPECT_EQ(models.front().RequiredPoint, 7500);
        // Id n stands at index 5 - n: after 1 the next to reach is id 2 at index 3, after 1 to 3
        // it is id 4 at index 1. With nothing received the result is 5, which equals the list's
        // size and is no index into it.
        EXPECT_EQ(AchievementStartIndex(models), c.topIndex) << c.received.size() << " received";
    }
}

TEST(GvgViewProperties, KeyedValuesLiveInTheBagAndPlainOnesDoNot)
{
    // Nothing has been set yet, so the getters answer with zero and false.
    const auto map = New<GvgMapProperties>();
    EXPECT_EQ(map->BattleGroupId(), 0);
    EXPECT_EQ(map->SelectedSiteId(), 0);
    EXPECT_FALSE(map->IsFinishInitializeStep());

    const auto picked = New<PopLandmarkListDialogProperties>();
    picked->IsFocus = true;
    picked->FocusSiteId = 4;
    const auto copy = New<PopLandmarkListDialogProperties>();
    // Merge carries over what lives in the bag. IsFocus and FocusSiteId are plain members, so the
    // copy keeps its defaults; a value that has to survive needs a keyed setter such as
    // SetClassGroupType.
    copy->Merge(picked);
    EXPECT_FALSE(copy->IsFocus);
    EXPECT_EQ(copy->FocusSiteId, 0);

    const auto rewards = New<TownGvgWeeklyRewardDialogProperties>();
    rewards->SetClassGroupType(GvgClassGroupType::gold);
    const auto rewardsCopy = New<TownGvgWeeklyRewardDialogProperties>();
    rewardsCopy->Merge(rewards);
    EXPECT_EQ(rewardsCopy->ClassGroupType(), GvgClassGroupType::gold);
}

} // namespace
} // namespace Orvel

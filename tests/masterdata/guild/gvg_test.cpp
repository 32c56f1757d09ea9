/*
 * Checks the tables of the guild battles: season periods, sites with their links and looks, class
 * names, weekly bonuses and rewards. Some tests set a row's fields by hand, while others load
 * tables and follow the links from row to row. Two of them sweep the sample data itself, so a gap
 * in that data fails here as well as an error in the code.
 */
#include "base/containers/collections.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/guild/gvg_reward.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

#include <map>
#include <set>

namespace Orvel {
namespace {

TEST(GvgTables, SeasonEndsASecondBeforeItsWeeksAreUp)
{
    GvgSeasonData season;
    // StartDate carries no offset and is read as +09:00, so its midnight is 15:00 UTC on the day
    // before. Four weeks are 28 days, which makes 23:59:59 on 28 April the last second inside and
    // the next midnight the first one outside.
    season.StartDate = DateTime::Parse("2024-04-01 00:00:00");
    season.TotalWeekNumber = 4;
    EXPECT_FALSE(season.IsWithinPeriod(DateTimeOffset::Parse("2024-03-31T14:59:59Z")));
    EXPECT_TRUE(season.IsWithinPeriod(DateTimeOffset::Parse("2024-03-31T15:00:00Z")));
    EXPECT_TRUE(season.IsWithinPeriod(DateTimeOffset::Parse("2024-04-28T23:59:59+09:00")));
    EXPECT_FALSE(season.IsWithinPeriod(DateTimeOffset::Parse("2024-04-29T00:00:00+09:00")));
}

TEST(GvgTables, SiteKnowsItsRoadsIconAndColour)
{
    LoadSampleMasterData(R"(
        [GvgSiteScale]
        SiteType | FrameColor
        Medium   | #FF0000
        Large    | gilt
        [ResourcePaths]
        Key               | Path
        GvgLandmarkMedium | map{0}/hall{1}
    )");
    // Sites and their links come from the sample, while the scales and the icon path are those
    // given above. Site 2 also gets the link whose Site2Id is 2, so links are found from either
    // end.
    const auto hall = Table<GvgSiteData>().FirstOrDefault(2);
    EXPECT_EQ(Select(hall->SiteLinks(), &GvgSiteLinkData::Site2Id), (std::vector{2, 4, 5}));
    EXPECT_EQ(hall->ToIconPath(), "map1/hall2");
    EXPECT_EQ(hall->ToFrameColor(), Color::Red());

    // Neither failure stops the caller: a colour that can't be parsed is drawn white, and a site
    // whose scale has no row gets an empty type name. Both are logged.
    const ExpectedErrors badColour("[Large] is not a valid colour code: gilt");
    const ExpectedErrors noScale("no row for Small");
    EXPECT_EQ(Table<GvgSiteData>().FirstOrDefault(1)->ToFrameColor(), Color::White());
    EXPECT_EQ(Table<GvgSiteData>().FirstOrDefault(4)->SiteTypeName(), "");
}

TEST(GvgTables, EverySampleClassIsNamedAfterItsGroup)
{
    LoadSampleMasterData();
    for (const GvgClassType type : EnumValues<GvgClassType>()) {
        const std::string name = ToName(type);
        // The group is the first word of the class name. A name without a space is compared whole,
        // since find then returns npos and substr takes everything.
        EXPECT_EQ(name.substr(0, name.find(' ')), ToName(ToClassGroupType(type)));
    }
}

TEST(GvgTables, EveryWeekThatTheSampleMeetsHasThreeFavouriteMembersAndTheirItem)
{
    // From eight weeks before the sample's day to two years after it.
    const DateTime first = DateTime::Parse("2030-04-08 00:00:00");
    const DateTime last = DateTime::Parse("2032-06-05 00:00:00");
    LoadSampleMasterData();
    // Keyed by season and week. The set drops a character listed twice, so the size check below
    // asks for three different members.
    std::map<std::pair<int, int>, std::set<int>> favourites;
    for (const GvgCharacterBonusData& row : Table<GvgCharacterBonusData>())
        favourites[{row.SeasonId, row.WeekNumber}].insert(row.CharacterId);
    std::map<std::pair<int, int>, int> items;
    for (const GvgWeeklyCharacterBonusRewardData& row : Table<GvgWeeklyCharacterBonusRewardData>())
        items.try_emplace({row.SeasonId, row.WeekNumber}, row.ItemId);
    int weeks = 0;
    for (const GvgSeasonData& season : Table<GvgSeasonData>()) {
        for (int week = 1; week <= season.TotalWeekNumber; ++week) {
            // Weeks count from 1, so week 1 starts on StartDate itself and week 3 starts 14 days
            // later.
            const DateTime starts = season.StartDate.AddDays(7.0 * (week - 1));
            if (starts < first || last < starts)
                continue;
            ++weeks;
            const auto members = favourites.find({season.Id, week});
            // This has to be an ASSERT, because the next line dereferences the iterator.
            ASSERT_NE(members, favourites.end()) << "season " << season.Id << ", week " << week;
            EXPECT_EQ(members->second.size(), 3U) << "season " << season.Id << ", week " << week;
            EXPECT_TRUE(items.contains({season.Id, week})) << "season " << season.Id << ", week " << week;
        }
    }
    // Also keeps the loop from passing when few or no weeks fall inside the dates.
    EXPECT_GT(weeks, 100) << "the last season runs longer than four weeks";
    // A long season goes on through the round of four weeks that a short one has.
    EXPECT_EQ(favourites.at({1, 545}), favourites.at({2, 1}));
    EXPECT_EQ(items.at({7, 103}), items.at({2, 3}));
}

TEST(GvgTables, RewardsListFixedItemsAndPayingOutcomesApart)
{
    LoadMasterData(R"(
        [GvgSiteReward]
        Id | RewardGroupId
        1  | 1
        [GvgRewardGroup]
        RewardGroupId | IsFixedReward | RewardDetailGroupId
        1             | false         | 1
        1             | true          | 2
        1             | true          | 1
        [GvgFixedRewardDetail]
        Id | RewardDetailGroupId
        1  | 1
        2  | 2
        [GvgLotRewardSetting]
        Id | RewardDetailGroupId | IsEmpty
        1  | 1                   | true
        2  | 1                   | false
        3  | 1                   | false
        4  | 2                   | false
        [GvgLotRewardDetail]
        Id | LotRewardSettingId
        11 | 1
        13 | 3
        14 | 4
    )");
    const auto reward = Table<GvgSiteRewardData>().FirstOrDefault(1);
    // The order follows the reward group's rows, not the detail ids: the first fixed row points to
    // detail group 2, the next to 1.
    EXPECT_EQ(Select(reward->FixedRewards(), &GvgFixedRewardDetailData::Id), (std::vector{2, 1}));
    // Only detail group 1 is drawn by lot. Its setting 1 is marked empty and setting 2 has no
    // detail, which leaves 13. Detail 14 hangs on group 2, which is reached by a fixed row only.
    EXPECT_EQ(Select(reward->LotRewards(), &GvgLotRewardDetailData::Id), (std::vector{13}));
}

} // namespace
} // namespace Orvel

#include "base/containers/collections.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "tests/support/api_test.h"
#include "town/limited_bonus/limited_bonus_board.h"
#include "town/limited_bonus/pvp_ex_tab.h"

namespace Orvel {
namespace {

using LimitedBonus::BonusPvpExRankingPtModel;

class LimitedBonusRules : public ApiTest {};

TEST_F(LimitedBonusRules, RankingPointUnitsAreGroupedMostFirstInRowsOfFourUnderOneHeading)
{
    std::vector<Ref<PvpExRankingPointBonusUnit>> units;
    const auto add = [&](int avatarId, int points) {
        const auto unit = New<PvpExRankingPointBonusUnit>();
        unit->sub_unit_avatar_id = avatarId;
        unit->bonus_point = points;
        units.push_back(unit);
    };
    add(2011, 100);
    for (const int id : {2012, 2022, 2032, 2042, 2052, 2062, 2072, 2082, 2092})
        add(id, 300);
    add(2021, 100);

    const auto rows = LimitedBonus::MakeRankingPtModels(units, "TownLimitedBonusLayer-PvpExTab-Bonus");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Select(rows, [](const BonusPvpExRankingPtModel& row) { return row.Avatars.size(); }),
              (std::vector<size_t>{4, 4, 1, 2}));
    EXPECT_EQ(rows[0].BonusUpText, "Ranking points +300");
    EXPECT_FALSE(rows[1].BonusUpText);
    EXPECT_FALSE(rows[2].BonusUpText);
    EXPECT_EQ(rows[3].BonusUpText, "Ranking points +100");
    // The two of equal rarity go by generation, then by reading.
    EXPECT_EQ(rows[3].Avatars[0]->GetAvatarId(), 2011);
}

TEST_F(LimitedBonusRules, WeekdaysBecomeGuildRaidDaysAndBack)
{
    for (const auto& [weekday, raidDay] : std::vector<std::pair<int, int>>{{0, 7}, {1, 1}, {6, 6}, {7, 1}, {-1, 1}}) {
        EXPECT_EQ(LimitedBonus::DayOfWeekExtension::ToGuildRaidDayOfWeekNumber(weekday), raidDay) << weekday;
        if (weekday >= 0 && weekday <= 6)
            EXPECT_EQ(LimitedBonus::Constants::MasterDayOfWeek().at(raidDay), weekday);
    }
}

} // namespace
} // namespace Orvel

/*
 * Checks the figures behind the limited bonus screens: rows of ranking points, the bonus a memoria
 * reaches, and the days of the guild-raid week. Point units are made by hand, while the memoria
 * and schedule cases combine master data with state the test sets itself, the player's cards in
 * the repository and the server's time. These cases set that state first and create the models
 * afterwards.
 */
#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/guild/guild_raid.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"
#include "tests/support/api_test.h"
#include "town/limited_bonus/guild_raid_tab_models.h"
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
    // The two units of 100 points stand at either end of the list with nine of 300 between them,
    // so they share a row only if units are gathered by points. The nine fill rows of 4, 4 and 1,
    // and the next group starts a new row rather than filling the third.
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

// Sakura's Ribbon Day holds its guild-raid skill at every awakening count, by a mapping row for each: an owned card
// reaches its bonus whatever her count, and one not owned reaches none.
TEST_F(LimitedBonusRules, AnOwnedCardReachesTheBonusOfTheSkillItHoldsAtItsAwakening)
{
    const auto reached = [](std::optional<int> awakening) {
        std::vector<Ref<MemoriaMemoria>> held;
        if (awakening) {
            held.push_back(New<MemoriaMemoria>(3003));
            held.back()->awakening_count = *awakening;
        }
        // The whole entity is replaced at each call, so no card from the round before is left;
        // without an awakening the list is empty and the card counts as not owned.
        EntityRepository::Set(New<MemoriaEntity>(held, std::vector<int>{}));
        for (const auto& theme : LimitedBonus::CreateMemoriaModels())
            for (const auto& memoria : theme.Memorias)
                if (memoria.Memoria->Id == 3003)
                    return std::pair{memoria.IsPossession, memoria.BonusUp};
        // A theme list without card 3003 ends the test here instead of passing for a card not
        // owned.
        throw std::logic_error("no theme holds the card");
    };
    for (const int awakening : {0, 1, 5})
        EXPECT_EQ(reached(awakening), std::pair(true, 10)) << awakening;
    EXPECT_EQ(reached(std::nullopt), std::pair(false, 0));
}

TEST_F(LimitedBonusRules, WeekdaysBecomeGuildRaidDaysAndBack)
{
    // Sunday moves from 0 to 7, Monday to Saturday keep their numbers, and a number outside the
    // week falls back to 1. Such a number cannot be turned back, as 1 stands for Monday.
    for (const auto& [weekday, raidDay] : std::vector<std::pair<int, int>>{{0, 7}, {1, 1}, {6, 6}, {7, 1}, {-1, 1}}) {
        EXPECT_EQ(LimitedBonus::DayOfWeekExtension::ToGuildRaidDayOfWeekNumber(weekday), raidDay) << weekday;
        if (weekday >= 0 && weekday <= 6)
            EXPECT_EQ(LimitedBonus::Constants::MasterDayOfWeek().at(raidDay), weekday);
    }
}

TEST_F(LimitedBonusRules, TheGuildRaidWeekRunsMondayToSundayOfTheGameDay)
{
    using LimitedBonus::CastState;
    const auto schedule = Table<GuildRaidScheduleData>().FirstOrDefault(1);
    // Models are built at each call, so they follow the server time set just before.
    const auto states = [&] {
        return Select(LimitedBonus::CreateScheduleModels(*schedule, {}), [](const auto& day) { return day.CastState; });
    };
    // Sunday 03:00 is still Saturday's game day.
    ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse("2030-06-09T03:00:00+09:00"));
    // Monday to Friday are past, and Saturday, the sixth entry, is today.
    EXPECT_EQ(states(), (std::vector{CastState::Past, CastState::Past, CastState::Past, CastState::Past,
                                     CastState::Past, CastState::Today, CastState::Future}));
    // On Sunday's game day the week started six days back.
    ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse("2030-06-09T12:00:00+09:00"));
    const auto week = LimitedBonus::CreateScheduleModels(*schedule, {});
    EXPECT_EQ(week.front().Date, DateTime(2030, 6, 3));
    EXPECT_EQ(week.back().CastState, CastState::Today);
}

} // namespace
} // namespace Orvel

/*
 * Checks which memoria cards the guild raid favours at a given moment. Small master tables tie
 * every weekday to one card, the fixed clock is moved, and the ids that come back show which day
 * was used. The answer depends on both the tables and the clock, so these are set before asking.
 */
#include "network/models/memoria_limited_bonus_utility.h"
#include "tests/support/engine_test.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using Ids = std::vector<int>;

/// A guild raid whose first half lasts all day, with a boss of its own on each day of the week, whose tag counts for
/// one card: 3001 on Mondays, up to 3007 on Sundays.
class GuildRaidBonusDay : public EngineTest {
protected:
    void SetUp() override
    {
        // The number d carries through the tables: weekday d has boss d, then tag d, mode group 10
        // + d, skill d and card 3000 + d. For Wednesday d is 3, which leads to group 13 and card
        // 3003.
        LoadMasterData(R"(
[GuildRaidSchedule]
Id | StartAt | EndAt
1 | 2020-01-01 00:00:00 | 2099-12-31 23:59:59
[GuildRaidRoundSchedule]
Id | Round | StartAt | EndAt | StartHour | EndHour
1 | FirstHalf | 00:00:00 | 23:59:59 | 0 | 24
[GuildRaidBossSchedule]
Id | ScheduleId | DayOfWeek | GuildRaidBossId
for d in 1..7: {d} | 1 | {d} | {d}
[GuildRaidBossTagSetting]
Id | GuildRaidBossId | Round | TagId
for b in 1..7: {b} | {b} | 1 | {b}
[MemoriaModeSetting]
Id | GameModeGroupId | GameMode | Value
for t in 1..7: {t} | {10 + t} | guild_raid | {t}
[MemoriaSkill]
Id | GameModeGroupId
for t in 1..7: {t} | {10 + t}
[MemoriaSkillMapping]
Id | MemoriaId | AwakeningCount | MemoriaSkillId
for t in 1..7: {t} | {3000 + t} | 0 | {t}
)");
    }

    FixedTime time{"2025-06-16 12:00"};
};

// 16 June 2025 is a Monday.
TEST_F(GuildRaidBonusDay, TheSmallHoursBelongToTheDayBefore)
{
    using MemoriaLimitedBonusUtility::GetGuildRaidMemoriaIds;
    // The day turns at 05:00, so 04:59 on Monday still gives Sunday's 3007. Midnight exactly is
    // the exception and counts for its own date, while 00:01 falls back again.
    for (const auto& [now, ids] : std::vector<std::pair<std::string_view, Ids>>{
             {"2025-06-16 04:59", {3007}},
             {"2025-06-16 05:00", {3001}},
             {"2025-06-16 00:00", {3001}},
             {"2025-06-16 00:01", {3007}},
             {"2025-06-15 23:59", {3007}},
             {"2025-06-17 03:00", {3001}},
         }) {
        time.Set(now);
        EXPECT_EQ(GetGuildRaidMemoriaIds(), ids) << now;
    }
}

TEST_F(GuildRaidBonusDay, ADayWithoutABossGivesNoBonusAndNoError)
{
    // The test rests on this load dropping the boss tables of SetUp; with them, noon on Monday
    // would give 3001.
    LoadMasterData(R"(
[GuildRaidSchedule]
Id | StartAt | EndAt
1 | 2020-01-01 00:00:00 | 2099-12-31 23:59:59
[GuildRaidRoundSchedule]
Id | Round | StartAt | EndAt | StartHour | EndHour
1 | FirstHalf | 00:00:00 | 23:59:59 | 0 | 24
)");
    EXPECT_TRUE(MemoriaLimitedBonusUtility::GetGuildRaidMemoriaIds().empty());
}

} // namespace
} // namespace Orvel

/*
 * Checks two rules of the raid top on literal timestamps: where the attack history is split at the
 * day's five o'clock, and how a date becomes a weekday label. Each table row brings its own "now"
 * and its own attacks, newest first, so neither a fixture nor the real clock is involved.
 */
#include "base/time/date_time.h"
#include "town/guild/raid/guild_raid_top.h"

#include <gtest/gtest.h>

namespace Orvel::Guild {
namespace {

DateTimeOffset At(std::string_view text)
{
    return DateTimeOffset::Parse(text);
}

TEST(GuildRaidTopRules, TheHistorySeparatorIsTheFirstAttackBeforeTheDaysFiveOClock)
{
    struct Case {
        const char* now;
        std::vector<const char*> attacks;
        // Index into the newest-first attacks, or -1 if none is older than the boundary. At 12:00
        // the boundary is 05:00, so attacks at 11:00 and 04:59:59 give 1.
        int separator;
    };
    const Case cases[] = {
        // After five: the boundary is today's; an attack exactly at it is not older.
        {"2026-12-29T12:00:00+09:00", {"2026-12-29T11:00:00+09:00", "2026-12-29T05:00:00+09:00"}, -1},
        {"2026-12-29T12:00:00+09:00", {"2026-12-29T11:00:00+09:00", "2026-12-29T04:59:59+09:00"}, 1},
        // Before five the day is still yesterday's.
        {"2026-12-29T03:00:00+09:00", {"2026-12-29T01:00:00+09:00", "2026-12-28T06:00:00+09:00"}, -1},
        {"2026-12-29T03:00:00+09:00", {"2026-12-28T04:00:00+09:00", "2026-12-27T23:00:00+09:00"}, 0},
        {"2026-12-29T12:00:00+09:00", {}, -1},
    };
    for (const Case& c : cases) {
        std::vector<DateTimeOffset> attacks;
        for (const char* attack : c.attacks)
            attacks.push_back(At(attack));
        EXPECT_EQ(GuildRaidTop::SeparationIndex(attacks, At(c.now), 5), c.separator) << c.now;
    }
}

TEST(GuildRaidTopRules, TheWeekdayIsThreeCapitals)
{
    EXPECT_EQ(GuildRaidTop::WeekdayText(At("2026-12-28T10:00:00+09:00")), "MON");
    EXPECT_EQ(GuildRaidTop::WeekdayText(At("2027-01-03T23:59:00+09:00")), "SUN");
}

} // namespace
} // namespace Orvel::Guild

/*
 * Registers the guild raid tables and answers the questions that their rows can't settle from
 * their own columns. Periods and daily rounds are measured against the server's clock, a round by
 * its time of day alone. The price of a challenge leads to the consumable item that serves as its
 * ticket.
 */
#include "masterdata/guild/guild_raid.h"

#include "base/log.h"
#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/items/items.h"

namespace Orvel {

MASTER_TABLE(GuildRaidSchedule);
MASTER_TABLE(GuildRaidRoundSchedule);
MASTER_TABLE(GuildRaidBoss);
MASTER_TABLE(GuildRaidBossSchedule);
MASTER_TABLE(GuildRaidBossTagSetting);
MASTER_TABLE(GuildRaidBossReward);
MASTER_TABLE(GuildRaidDamageCorrectionSchedule);
MASTER_TABLE(GuildRaidDamageCorrectionSetting);
MASTER_TABLE(GuildRaidChallengeSetting);
MASTER_TABLE(GuildRaidParticipationReward);
MASTER_TABLE(GuildRaidRankingPlayerReward);
MASTER_TABLE(GuildRaidRankingGuildReward);
MASTER_TABLE(GuildRaidGuildDailyRanking);
MASTER_TABLE(GuildRaidGuildWeeklyRanking);
MASTER_TABLE(GuildRaidPlayerDailyRanking);
MASTER_TABLE(GuildRaidPlayerWeeklyRanking);

bool GuildRaidScheduleData::IsOutOfDate() const
{
    return !ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool GuildRaidRoundScheduleData::IsWithinPeriod() const
{
    // A time that can't be parsed is logged and counts as outside the window, so the error doesn't
    // reach the caller.
    try {
        const DateTimeOffset start = ServerDateTime::MoveToServerTimeZone(DateTime::Parse(StartAt));
        const DateTimeOffset end = ServerDateTime::MoveToServerTimeZone(DateTime::Parse(EndAt));
        const TimeSpan now = ServerDateTime::Now().TimeOfDay();
        const bool isAfterStart = start.TimeOfDay() <= now;
        const bool isBeforeEnd = now <= end.TimeOfDay();
        // For undated times of 22:00 and 02:00 either test is enough: 23:30 passes the first,
        // 01:00 the second, and 12:00 neither. Equal times take this branch too and leave the
        // round open all day.
        return start < end ? isAfterStart && isBeforeEnd : isAfterStart || isBeforeEnd;
    } catch (const FormatError& error) {
        LogError("The time is not well formed\nStartAt({0}) ~ EndAt({1})\n{2}", StartAt, EndAt, error.what());
        return false;
    }
}

int GuildRaidChallengeSettingData::GetPriceItemId() const
{
    const auto ticket = priceItem.Get([] {
        // Found by its effect, so no item id is fixed in the code.
        return Table<ConsumableItemData>().FirstWhere(&ConsumableItemData::EffectType,
                                                      ConsumableItemEffectType::guild_raid_challenge_ticket);
    });
    return ticket ? ticket->Id : 0;
}

} // namespace Orvel

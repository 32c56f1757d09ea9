/*
 * Registers the PvP tables, tests schedules against a given time, and collects the reward items of
 * a rank band by comparing the band's id with each detail row's group id.
 */
#include "masterdata/produce/pvp.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(PvpRankingRewardSchedule);
MASTER_TABLE(PvpRankingRewardGroup);
MASTER_TABLE(PvpRankingReward);
MASTER_TABLE(PvpExSchedule);
MASTER_TABLE(PvpExDailyReward);
MASTER_TABLE(PvpExWeeklyReward);
MASTER_TABLE(PvpExDailyRewardDetail);
MASTER_TABLE(PvpExWeeklyRewardDetail);
MASTER_TABLE(PvpExBattleResultPoint);
MASTER_TABLE(PvpExComboBonus);

namespace {

template <class Detail>
Rows<IPvpRewardDetail> RewardsOfBand(int bandId)
{
    // Going through `GetRewardGroupId` lets one template serve detail tables whose id columns have
    // different names.
    const auto rows = Table<Detail>().Where([&](const Detail& detail) { return detail.GetRewardGroupId() == bandId; });
    return {rows.begin(), rows.end()};
}

} // namespace

bool PvpRankingRewardScheduleData::HasEnd() const
{
    // A `ToDate` left at its default means that the schedule never ends.
    return !DateTimeUtils::IsDefault(ToDate);
}

bool PvpRankingRewardScheduleData::IsWithinPeriod(DateTimeOffset now) const
{
    // Both ends are inclusive, and both dates are moved to the server's time zone before they are
    // compared with `now`.
    return ServerDateTime::MoveToServerTimeZone(FromDate) <= now &&
           (!HasEnd() || now <= ServerDateTime::MoveToServerTimeZone(ToDate));
}

Rows<IPvpRewardDetail> PvpRankingRewardGroupData::GetRewards() const
{
    return RewardsOfBand<PvpRankingRewardData>(Id);
}

bool PvpExScheduleData::IsWithinPeriod(DateTimeOffset now) const
{
    // There is no end date, so earlier schedules stay true after a later one starts.
    return ServerDateTime::MoveToServerTimeZone(StartAt) <= now;
}

Rows<IPvpRewardDetail> PvpExDailyRewardData::GetRewards() const
{
    return rewards.Get([this] { return RewardsOfBand<PvpExDailyRewardDetailData>(Id); });
}

Rows<IPvpRewardDetail> PvpExWeeklyRewardData::GetRewards() const
{
    return rewards.Get([this] { return RewardsOfBand<PvpExWeeklyRewardDetailData>(Id); });
}

} // namespace Orvel

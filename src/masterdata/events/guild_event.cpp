/*
 * Decides when a guild event is running and in which zone it stands, and gathers the rewards of a
 * ranking band.
 */
#include "masterdata/events/guild_event.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidGuildEvent);
MASTER_TABLE(RaidGuildEventOpenTime);
MASTER_TABLE(RaidGuildEventRankingRewardDetail);
MASTER_TABLE(RaidGuildEventRankingRewardRange);
MASTER_TABLE(RaidGuildEventRewardDetail);
MASTER_TABLE(RaidGuildEventRewardGroup);

bool RaidGuildEventData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

GameEventTimeZone RaidGuildEventData::OfCurrentZone(bool, RaidMode raidMode) const
{
    // The flag for closed solo hours is ignored. Single mode goes to RefuseMode, and any other
    // mode is judged by the daily windows.
    return raidMode == RaidMode::single ? RefuseMode(raidMode) : DailyWindowZone();
}

Rows<IReward> RaidGuildEventRankingRewardRangeData::Rewards() const
{
    // Details belong to this band when their RankingRewardRangeId equals its Id.
    return ToListOf<Row<IReward>>(rewards.Where(&RaidGuildEventRankingRewardDetailData::RankingRewardRangeId, Id));
}

} // namespace Orvel

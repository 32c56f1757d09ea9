/*
 * Builds snapshots of an event's place in its schedule, stamped with the server time at
 * construction, and compares them by place alone.
 */
#include "masterdata/events/game_event_time_zone.h"

#include "core/system/server_date_time.h"

namespace Orvel {

GameEventTimeZone::GameEventTimeZone(GameEventStatus status, RaidRankingEventZoneType rankingZone)
    : Status(status), RankingEventZoneType(rankingZone)
{
    UpdateLastUpdatedAt();
}

GameEventTimeZone GameEventTimeZone::OpenIf(bool isOpen, RaidRankingEventZoneType rankingZone)
{
    return GameEventTimeZone(isOpen ? GameEventStatus::WithinPeriod : GameEventStatus::OutOfTerm, rankingZone);
}

void GameEventTimeZone::UpdateLastUpdatedAt()
{
    LastUpdatedAt = ServerDateTime::Now();
}

bool GameEventTimeZone::IsEqual(const GameEventTimeZone& other) const
{
    // LastUpdatedAt is left out, so two snapshots taken a minute apart in the same zone are equal.
    return Status == other.Status && RankingEventZoneType == other.RankingEventZoneType;
}

} // namespace Orvel

/*
 * Tells whether a raid can be played right now, for raids of limited time and for those that are
 * always there. The former check their opening dates first and their daily hours after that, while
 * the latter depend on daily hours alone.
 */
#include "masterdata/events/raid_event.h"

#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidEvent);
MASTER_TABLE(RaidEventAddCount);
MASTER_TABLE(RaidEventChallengeCountBuySetting);
MASTER_TABLE(RaidEventOpenTime);
MASTER_TABLE(RaidEventQuest);
MASTER_TABLE(RaidRegular);
MASTER_TABLE(RaidRegularOpenTime);

GameEventTimeZone RaidEventData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    // The dates come before the mode, so that both modes report notice and ended alike.
    if (!ServerDateTime::IsReached(OpenStartAt))
        return GameEventTimeZone(GameEventStatus::Notice);
    if (ServerDateTime::IsReached(OpenEndAt))
        return GameEventTimeZone(GameEventStatus::Ended);
    // `isProhibitedPeriod` counts for single mode only. In multi mode the daily windows decide.
    return raidMode == RaidMode::single ? GameEventTimeZone::OpenIf(!isProhibitedPeriod) : DailyWindowZone();
}

GameEventTimeZone RaidRegularData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    if (raidMode == RaidMode::single) {
        LogError("RaidType {0}: a regular legion live is meant for RaidMode.multi only.", GetRaidType());
        return GameEventTimeZone(GameEventStatus::OutOfTerm);
    }
    // A prohibited period closes the raid even inside an open window, and the window is then not
    // looked up at all.
    return GameEventTimeZone::OpenIf(!isProhibitedPeriod && GetCurrentOpenTime(GetRaidType(), Id));
}

std::optional<DateTime> RaidRegularOpenTimeData::GetStartAt() const
{
    return ServerDateTime::Now().Date() + TimeSpan(StartHour, StartMinute, 0);
}

std::optional<DateTime> RaidRegularOpenTimeData::GetEndAt() const
{
    // Start and end both take today's server date, so a window has to begin and end on the same
    // day.
    return ServerDateTime::Now().Date() + TimeSpan(EndHour, EndMinute, GameEventConstants::EndSeconds);
}

} // namespace Orvel

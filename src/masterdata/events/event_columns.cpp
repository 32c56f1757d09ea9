/*
 * Works out whether a dated event is open, ended or out of term, either from prohibited hours for
 * solo play or from daily windows.
 */
#include "masterdata/events/event_columns.h"

#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/open_time.h"

namespace Orvel {

bool DatedGameEventRow::IsOutOfPeriod() const
{
    // An unset `EndAt` is ruled out first, so that it means no end and is not compared with the
    // clock.
    return !ServerDateTime::IsValidStartAt(StartAt) ||
           (!DateTimeUtils::IsDefault(EndAt) && ServerDateTime::IsReached(EndAt));
}

GameEventTimeZone DatedGameEventRow::SoloZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    return raidMode == RaidMode::multi ? RefuseMode(raidMode) : GameEventTimeZone::OpenIf(!isProhibitedPeriod);
}

GameEventTimeZone DatedGameEventRow::DailyWindowZone() const
{
    const Rows<IGameEventOpenTime> openTimes = ToOpenTimes(GetRaidType(), Id);

    std::optional<DailyWindow> last;
    // Finds the window that starts latest, whatever the order of the rows; on a tie the later row
    // wins. Windows that start on the 3rd, 5th and 4th leave the one of the 5th.
    for (const Row<IGameEventOpenTime>& openTime : openTimes) {
        const std::optional<DailyWindow> window = openTime->LastWindow();
        if (window && (!last || last->start <= window->start))
            last = window;
    }
    if (!last) {
        LogError("The {} {} has no open times.", GetRaidType(), Id);
        return GameEventTimeZone(GameEventStatus::OutOfTerm);
    }

    // The end is moved to the server's time zone before the comparison, and an end equal to now
    // already counts as ended. Until then, the event is open only while one of its times is
    // current.
    if (ServerDateTime::MoveToServerTimeZone(last->end) <= ServerDateTime::Now())
        return GameEventTimeZone(GameEventStatus::Ended);
    return GameEventTimeZone::OpenIf(GetCurrentOpenTime(openTimes) != nullptr);
}

GameEventTimeZone DatedGameEventRow::RefuseMode(RaidMode raidMode) const
{
    LogError("{0} is not meant for mode {1}.", GetRaidType(), raidMode);
    return GameEventTimeZone(GameEventStatus::OutOfTerm);
}

} // namespace Orvel

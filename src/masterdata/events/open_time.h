#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct RaidEventData;
struct RaidGuildEventData;

namespace GameEventConstants {

/// The seconds of every end that is given as an hour and a minute, so that the last minute counts.
inline constexpr int EndSeconds = 59;
/// The hours of the server's day at which challenge counts are reset.
inline constexpr std::array ResetHours{5, 12, 19};

/// Those hours of the server's current day, past or not.
std::vector<DateTimeOffset> ToResetDates(std::span<const int> hours);
std::vector<DateTimeOffset> ResetDates();

} // namespace GameEventConstants

/// One day's playing time, on the server's wall clock.
struct DailyWindow {
    DateTime start;
    DateTime end;

    bool operator==(const DailyWindow&) const = default;
};

/// Every day from the start's date to the end's, from the start's time of day to the end's.
class IGameEventOpenTime {
public:
    virtual ~IGameEventOpenTime() = default;

    virtual int GetId() const = 0;
    virtual std::optional<DateTime> GetStartAt() const = 0;
    virtual std::optional<DateTime> GetEndAt() const = 0;

    /// By the moment's own wall clock, both ends included. Hours that run past midnight never contain anything.
    bool IsWithin(DateTimeOffset date) const;
    bool IsOpen() const;

    /// One window a day. Unlike in `IsWithin`, these may run past midnight.
    std::vector<DailyWindow> Range() const;
    /// The last of `Range`, without listing the others.
    std::optional<DailyWindow> LastWindow() const;
};

/// The columns of the open times that have a first and a last day.
struct BaseGameEventOpenTimeData : MasterRow, IGameEventOpenTime {
    int Id = 0;
    int OpenYear = 0;
    int OpenMonth = 0;
    int OpenDay = 0;
    int EndYear = 0;
    int EndMonth = 0;
    int EndDay = 0;
    int StartHour = 0;
    int StartMinute = 0;
    int EndHour = 0;
    int EndMinute = 0;

    int GetId() const override { return Id; }
    std::optional<DateTime> GetStartAt() const override;
    std::optional<DateTime> GetEndAt() const override;
};

/// In order of their starts. Those of a ranking event are its current term's. Asking for those of a kind that has no
/// daily windows is logged.
Rows<IGameEventOpenTime> ToOpenTimes(RaidType type, int raidId);

/// The first that is open now, or none.
Row<IGameEventOpenTime> GetCurrentOpenTime(const Rows<IGameEventOpenTime>& openTimes);
Row<IGameEventOpenTime> GetCurrentOpenTime(RaidType type, int raidId);

/// The windows of one row after those of another: not in order of time.
std::vector<DailyWindow> AllDatesInRange(const Rows<IGameEventOpenTime>& openTimes);

/// The event's windows, between two of no length that mark its opening and its close.
std::vector<DailyWindow> EventAllDatesInRange(const RaidEventData& event);
std::vector<DailyWindow> EventAllDatesInRange(const RaidGuildEventData& event);

} // namespace Orvel

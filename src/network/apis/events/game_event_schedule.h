#pragma once

#include "masterdata/events/game_event_time_zone.h"
#include "masterdata/events/open_time.h"
#include "network/apis/events/prohibited_period.h"

namespace Orvel {

/// A stretch of time in which a raid is closed, and which the event top counts down.
struct GameEventCountdownZone {
    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    /// In whole days, or else hours, or else minutes.
    std::string GetRestTimeLocalizedText() const;
};

/// The gap that now lies in, between two neighbours among windows that are in order of their starts.
std::optional<GameEventCountdownZone> ToCountDownZone(std::span<const DailyWindow> ranges);

/// What the event top says about the times of one raid in one mode. All times are the server's.
struct GameEventSchedule {
    static constexpr size_t OpenTimeTakeMax = 3;

    /// The text keys for one, two and three performances. Their arguments are the start and the end of each.
    using PeriodFormatKeys = std::array<std::string, OpenTimeTakeMax>;

    RaidType raidType{};
    int raidId = 0;
    RaidMode raidMode{};
    GameEventProhibitedPeriod prohibitedPeriod;
    /// The hours at which the challenge count is reset, ascending.
    std::vector<int> resetHours;

    /// In solo play this runs to today's end of the prohibited hours, whether or not they are in force.
    std::optional<GameEventCountdownZone> FindCountdownZoneFromNow() const;

    /// A reset at the current hour has passed. None when there are no reset hours.
    std::optional<DateTimeOffset> NextChallengeCountResetDate() const;
    /// The time to the next reset, if the running term of a ranking event lasts until then.
    std::optional<std::string> ResetBalloonText(const GameEventTimeZone& zone) const;

    /// The arguments of the text under `formatKey` are the month, day, hour and minute. Empty when a row is missing.
    std::string ClosingTimeText(std::string_view formatKey) const;

    /// The first few performances of today, or else of the next day that has any.
    std::vector<DailyWindow> Performances() const;
    std::string PerformancePeriodText(const GameEventTimeZone& zone, const PeriodFormatKeys& formatKeys) const;
};

} // namespace Orvel

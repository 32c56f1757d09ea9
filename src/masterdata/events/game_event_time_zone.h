#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"

namespace Orvel {

/// `OutOfTerm` is inside the event but outside its playing hours. `Preparation` is a ranking event before or between
/// its terms.
NAMED_ENUM(GameEventStatus, WithinPeriod, OutOfTerm, Notice, Ended, Preparation);

NAMED_ENUM(RaidRankingEventZoneType, None, BeforeQualifyingTerm, QualifyingTerm, AfterQualifyingTerm, FinalTerm,
           AfterFinalTerm);

/// A snapshot of where an event stands in its schedule.
struct GameEventTimeZone {
    explicit GameEventTimeZone(GameEventStatus status,
                               RaidRankingEventZoneType rankingZone = RaidRankingEventZoneType::None);

    /// `WithinPeriod` or `OutOfTerm`.
    static GameEventTimeZone OpenIf(bool isOpen, RaidRankingEventZoneType rankingZone = RaidRankingEventZoneType::None);

    GameEventStatus Status;
    /// `None` for every kind of event but the ranking event.
    RaidRankingEventZoneType RankingEventZoneType;
    /// The server time at which the snapshot was taken.
    DateTimeOffset LastUpdatedAt;

    void UpdateLastUpdatedAt();

    bool IsOpenTime() const { return Status == GameEventStatus::WithinPeriod; }
    bool IsEnded() const { return Status == GameEventStatus::Ended; }
    bool IsNoticePeriod() const { return Status == GameEventStatus::Notice; }
    bool IsBeforeQualifyingPeriod() const
    {
        return RankingEventZoneType == RaidRankingEventZoneType::BeforeQualifyingTerm;
    }
    bool IsRankingQualifying() const { return RankingEventZoneType == RaidRankingEventZoneType::QualifyingTerm; }
    bool IsAfterQualifyingTerm() const { return RankingEventZoneType == RaidRankingEventZoneType::AfterQualifyingTerm; }
    bool IsRankingFinalTerm() const { return RankingEventZoneType == RaidRankingEventZoneType::FinalTerm; }
    bool IsAfterFinalTerm() const { return RankingEventZoneType == RaidRankingEventZoneType::AfterFinalTerm; }

    /// Whenever the two were taken.
    bool IsEqual(const GameEventTimeZone& other) const;
};

} // namespace Orvel

/*
 * Works out where a ranking event stands in its two rounds, qualifying and final, and turns that
 * into the status shared by all events. The final round is checked first, and the qualifying round
 * matters only until the final begins. A term is then combined with the daily hours or the
 * prohibited period to tell whether play is open. Separate lookups return the term row itself, and
 * they choose it by different rules.
 */
#include "masterdata/events/ranking_event.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidRankingEvent);
MASTER_TABLE(RaidRankingEventAddCount);
MASTER_TABLE(RaidRankingEventBestCharacter);
MASTER_TABLE(RaidRankingEventBestCharacterRankingReward);
MASTER_TABLE(RaidRankingEventChallengeCountBuySetting);
MASTER_TABLE(RaidRankingEventOpenTime);
MASTER_TABLE(RaidRankingEventOverallPoint);
MASTER_TABLE(RaidRankingEventOverallPointReward);
MASTER_TABLE(RaidRankingEventOverallRankingReward);
MASTER_TABLE(RaidRankingEventPresentBonus);
MASTER_TABLE(RaidRankingEventTerm);
MASTER_TABLE(RaidRankingEventTermQuest);
MASTER_TABLE(RaidRankingReccomend);
MASTER_TABLE(RaidRankingRewardReccomend);
MASTER_TABLE(RaidRankingRewardTotal);

namespace {

using Zone = RaidRankingEventZoneType;

// Null when the event has no term of that type. Logging is left to the callers, which differ in
// what they report.
Row<RaidRankingEventTermData> FindTerm(int eventId, RankingTermType type)
{
    return Table<RaidRankingEventTermData>().FirstWhere(
        [&](const RaidRankingEventTermData& term) { return term.RankingEventId == eventId && term.TermType == type; });
}

Row<RaidRankingEventTermData> QualifyingTermWithErrorLog(int eventId)
{
    Row<RaidRankingEventTermData> term = FindTerm(eventId, RankingTermType::qualifying);
    if (!term)
        LogError("The ranking_event {} has no qualifying term.", eventId);
    return term;
}

// Which term is running is read with the end left out.

bool HasBegun(const RaidRankingEventTermData& term, DateTimeOffset now)
{
    // With the start included and the end left out, terms that meet at 12:00 never overlap: at
    // 12:00 sharp the first has ended and the second has begun.
    return ServerDateTime::MoveToServerTimeZone(term.StartAt) <= now;
}

bool HasEnded(const RaidRankingEventTermData& term, DateTimeOffset now)
{
    return ServerDateTime::MoveToServerTimeZone(term.EndAt) <= now;
}

bool IsWithinOnServer(DateTime start, DateTime end, DateTimeOffset date)
{
    // Here both ends count, unlike in `HasBegun` and `HasEnded`. A date equal to the end is still
    // within, though the term has ended by the other rule.
    return ServerDateTime::MoveToServerTimeZone(start) <= date && date <= ServerDateTime::MoveToServerTimeZone(end);
}

// Opening hours matter only while a term is running. In every other zone `isOpenTime` is ignored.
GameEventTimeZone ToTimeZone(Zone zone, bool isOpenTime)
{
    switch (zone) {
    case Zone::QualifyingTerm:
    case Zone::FinalTerm: return GameEventTimeZone::OpenIf(isOpenTime, zone);
    case Zone::BeforeQualifyingTerm:
    // The gap between the rounds counts as preparation, the same as the time before the event. The
    // zone passed along tells them apart.
    case Zone::AfterQualifyingTerm: return GameEventTimeZone(GameEventStatus::Preparation, zone);
    case Zone::AfterFinalTerm: return GameEventTimeZone(GameEventStatus::Ended, zone);
    case Zone::None: break;
    }
    // Reached when a term row is missing. No zone is passed on in this case.
    return GameEventTimeZone(GameEventStatus::OutOfTerm);
}

} // namespace

bool RaidRankingEventTermData::IsWithin(DateTimeOffset date) const
{
    return IsWithinOnServer(StartAt, EndAt, date);
}

GameEventTimeZone RaidRankingEventData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    const Zone zone = OfCurrentRankingEventZone();
    // Single mode has no daily windows, so only a prohibited period closes it. `None` leaves here
    // too, which spares it a search for opening hours.
    if (zone == Zone::None || raidMode == RaidMode::single)
        return ToTimeZone(zone, !isProhibitedPeriod);
    // In multi mode `isProhibitedPeriod` has no say, and play is open exactly while a window is
    // found.
    return ToTimeZone(zone, GetCurrentOpenTime(GetRaidType(), Id) != nullptr);
}

bool RaidRankingEventData::IsWithInPhysicalRewardPeriod() const
{
    return IsWithinOnServer(PhysicalRewardStartAt, PhysicalRewardEndAt, ServerDateTime::Now());
}

Row<RaidRankingEventTermData> RaidRankingEventData::FindCurrentTerm() const
{
    return QualifyingOrFinalTerm(GetRaidType(), Id);
}

RaidRankingEventZoneType RaidRankingEventData::OfCurrentRankingEventZone() const
{
    // Without a final term the result is `None`, even if a qualifying term is running at the time.
    const Row<RaidRankingEventTermData> term = FindTerm(Id, RankingTermType::final);
    if (!term) {
        LogError("Ranking event ID {0} has no main round.", Id);
        return Zone::None;
    }
    const DateTimeOffset now = ServerDateTime::Now();
    // Until the final begins, the qualifying term decides, which covers the time before it, during
    // it and the gap after it.
    if (!HasBegun(*term, now))
        return OfCurrentZoneQualifying();
    return HasEnded(*term, now) ? Zone::AfterFinalTerm : Zone::FinalTerm;
}

RaidRankingEventZoneType RaidRankingEventData::OfCurrentZoneQualifying() const
{
    const Row<RaidRankingEventTermData> term = QualifyingTermWithErrorLog(Id);
    if (!term)
        return Zone::None;
    const DateTimeOffset now = ServerDateTime::Now();
    if (!HasBegun(*term, now))
        return Zone::BeforeQualifyingTerm;
    return HasEnded(*term, now) ? Zone::AfterQualifyingTerm : Zone::QualifyingTerm;
}

GameEventTimeZone RaidRankingEventData::OfCurrentZoneQualifying(bool isOpenTime) const
{
    // Looks at the qualifying term alone, so it still reports the gap after that term once the
    // final has begun.
    return ToTimeZone(OfCurrentZoneQualifying(), isOpenTime);
}

// Picks the term to refer to, not necessarily one that is running. The qualifying term is returned
// even before it begins, and the final from the moment qualifying ends, including the gap before
// it and the time after it.
Row<RaidRankingEventTermData> QualifyingOrFinalTerm(RaidType type, int raidId)
{
    if (type != RaidType::ranking_event) {
        LogError("FindRankingEventTermFromNow is for ranking_event.");
        return nullptr;
    }
    Row<RaidRankingEventTermData> qualifying = QualifyingTermWithErrorLog(raidId);
    if (qualifying && HasEnded(*qualifying, ServerDateTime::Now()))
        return FindTerm(raidId, RankingTermType::final);
    // May be null. Without a qualifying term the final is not tried, even if it exists.
    return qualifying;
}

// Unlike `QualifyingOrFinalTerm`, returns only a term that is running now, searched in the rows
// the caller passes in.
Row<RaidRankingEventTermData> FindTermFromNow(const Rows<RaidRankingEventTermData>& terms, int raidId)
{
    const DateTimeOffset now = ServerDateTime::Now();
    for (const Row<RaidRankingEventTermData>& term : terms) {
        if (term->RankingEventId == raidId && HasBegun(*term, now) && !HasEnded(*term, now))
            return term;
    }

    // The event is read only to choose a log message. The result is null in any case, and between
    // the rounds of an event whose physical reward period has not passed, nothing is logged.
    const Row<RaidRankingEventData> event = Table<RaidRankingEventData>().FirstOrDefault(raidId);
    if (!event)
        LogError("No master data for raid ranking ID {}", raidId);
    else if (ServerDateTime::MoveToServerTimeZone(event->PhysicalRewardEndAt) < now)
        LogError("No master data for ID {} within its period", raidId);
    return nullptr;
}

int RaidRankingEventPresentBonusData::DropUpRatePercentage() const
{
    // A rate of 0.25 gives 25, and any fraction of a percent is dropped.
    return TruncateToInt(DropUpRate * 100.0f);
}

} // namespace Orvel

/*
 * Checks in which state each kind of event is at a given moment, and the links, pictures, extra
 * challenges and time windows that depend on it. The EventStates fixture loads one shared set of
 * events for May 2024; Walk then sets the clock to a series of moments and compares the zone that
 * OfCurrentZone reports. Moments are written in the server's zone, while the device's zone is
 * varied to show that it has no influence. The last cases load incomplete tables or build a single
 * window row to cover what is logged, closed or left empty.
 */
#include "masterdata/events/area_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using enum GameEventStatus;
using enum RaidMode;
using enum RaidRankingEventZoneType;
using enum RaidType;

// The dates in the tables are meant at this offset, whatever the zone of the device.
constexpr TimeSpan ServerZone(9, 0, 0);
constexpr TimeSpan Utc;

/// One event of each kind, all with the id 1, and all from the 1st to the 20th of May.
std::string MayEvents()
{
    // The final term stands before the qualifying one, and the regular raid's evening before its
    // noon, so code that trusts the table order fails. The term windows give the two terms
    // different hours: noon for qualifying, 20:00 for the final.
    std::string tables = R"(
[RaidRegular]
Id
1
[RaidRegularOpenTime]
StartHour | EndHour
19        | 20
12        | 13

[RaidEvent]
Id | StartAt          | OpenStartAt      | OpenEndAt        | EndAt
1  | 2024-05-01 00:00 | 2024-05-03 00:00 | 2024-05-10 00:00 | 2024-05-20 00:00

[RaidRankingEvent]
Id | StartAt          | EndAt            | PhysicalRewardStartAt | PhysicalRewardEndAt
1  | 2024-05-01 00:00 | 2024-05-20 00:00 | 2024-05-15 00:00      | 2024-05-25 00:00
[RaidRankingEventTerm]
Id | RankingEventId | TermType   | StartAt          | EndAt            | ShopMenuId | ChallengeCountAdditionalItemId
12 | 1              | final      | 2024-05-10 00:00 | 2024-05-12 00:00 | 120        | 2
11 | 1              | qualifying | 2024-05-03 00:00 | 2024-05-07 00:00 | 110        | 1
[RaidRankingEventOpenTime]
RankingEventTermId | OpenYear | OpenMonth | OpenDay | EndYear | EndMonth | EndDay | StartHour | EndHour | EndMinute
11                 | 2024     | 5         | 3       | 2024    | 5        | 6      | 12        | 12      | 30
12                 | 2024     | 5         | 10      | 2024    | 5        | 11     | 20        | 20      | 30

[ResourcePaths]
Key                 | Path
GameEventBanner     | banner/{0}
GameEventBanner1st  | banner/{0}/1st
GameEventBannerHalf | banner/{0}/half
GameEventBanner2nd  | banner/{0}/2nd
GameEventBg         | bg/{0}
GameEventBg1st      | bg/{0}/1st
GameEventBgHalf     | bg/{0}/half
GameEventBg2nd      | bg/{0}/2nd
)";
    for (const char* table : {"Tower", "RaidGuildEvent", "RaidEncoreEvent", "AreaEvent"})
        tables += fmt::format("[{}]\nId | StartAt | EndAt\n1 | 2024-05-01 00:00 | 2024-05-20 00:00\n", table);

    // The row that starts later is not the one with the last window.
    for (const char* table : {"[RaidEventOpenTime]\nEventRaidId", "[RaidGuildEventOpenTime]\nGuildEventId"}) {
        // Windows repeat daily from the open day to the end day and last through the end minute.
        // Event 1 has one at 20:00 on the 4th and one at noon from the 3rd to the 8th, so its last
        // window ends on the 8th at 12:30:59. The row of id 2 is open nearly all month and would
        // spoil the results if the id were ignored.
        tables += table;
        tables += R"( | OpenYear | OpenMonth | OpenDay | EndYear | EndMonth | EndDay | StartHour | EndHour | EndMinute
1 | 2024 | 5 | 4 | 2024 | 5 | 4 | 20 | 20 | 30
1 | 2024 | 5 | 3 | 2024 | 5 | 8 | 12 | 12 | 30
2 | 2024 | 5 | 1 | 2024 | 5 | 30 | 0 | 23 | 59
)";
    }
    return tables;
}

// Takes a two-digit day and a time, with or without seconds, such as "03 12:00:00".
std::string May(std::string_view dayAndTime)
{
    return fmt::format("2024-05-{}", dayAndTime);
}

// One moment and the state expected at it. The zone type is used by ranking events alone and stays
// None for other kinds.
struct Step {
    std::string_view at;
    GameEventStatus status;
    RaidRankingEventZoneType zone = None;
};

class EventStates : public testing::Test {
protected:
    void SetUp() override { LoadMasterData(MayEvents()); }

    // Replays the steps in order, each with its own clock and a freshly fetched event, so no state
    // carries over from one step to the next. The calls pass false for prohibited hours. Statuses
    // are compared by name, which makes a failure readable.
    static void Walk(RaidType type, RaidMode mode, TimeSpan deviceZone, std::initializer_list<Step> steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(fmt::format("{} {} at {}, device at {}", type, mode, step.at, deviceZone.Hours()));
            const FixedTime time(May(step.at), deviceZone);
            const GameEventTimeZone zone = ToGameEvent(type, 1)->OfCurrentZone(false, mode);
            EXPECT_EQ(ToString(zone.Status), ToString(step.status));
            EXPECT_EQ(ToString(zone.RankingEventZoneType), ToString(step.zone));
            EXPECT_EQ(zone.LastUpdatedAt, DateTimeOffset::Now());
        }
    }
};

TEST_F(EventStates, PeriodsAreReadInTheServersZoneWhateverTheDevicesIs)
{
    struct Case {
        RaidType type;
        bool includesEnd;
    };
    // The moment of EndAt is outside the period for event raids and ranking events, but inside it
    // for the other four kinds.
    for (const Case& c : {Case{event_raid, false},
                          {ranking_event, false},
                          {tower, true},
                          {guild_event, true},
                          {encore_event, true},
                          {area_event, true}}) {
        for (const TimeSpan deviceZone : {ServerZone, Utc, TimeSpan(-5, 0, 0)}) {
            SCOPED_TRACE(fmt::format("{}, device at {}", c.type, deviceZone.Hours()));
            const Row<IGameEvent> event = ToGameEvent(c.type, 1);
            // The clock moves from one second before the start to the start itself, then to 19 May
            // 23:59:59, then to EndAt at midnight on the 20th, and last to one tick past it.
            FixedTime time("2024-04-30 23:59:59", deviceZone);

            EXPECT_FALSE(event->IsWithinPeriod());
            time.Advance(TimeSpan(0, 0, 1));
            EXPECT_TRUE(event->IsWithinPeriod());
            time.Advance(TimeSpan(18, 23, 59, 59));
            EXPECT_TRUE(event->IsWithinPeriod());
            time.Advance(TimeSpan(0, 0, 1));
            EXPECT_EQ(event->IsWithinPeriod(), c.includesEnd);
            // A single tick past the end is enough to close the kinds that include EndAt.
            time.Advance(TimeSpan(1));
            EXPECT_FALSE(event->IsWithinPeriod());
        }
    }
}

TEST_F(EventStates, AnEventWithoutDatesIsAlwaysOn)
{
    std::string tables;
    for (const char* table :
         {"RaidRegular", "RaidEvent", "RaidRankingEvent", "Tower", "RaidGuildEvent", "RaidEncoreEvent", "AreaEvent"})
        tables += fmt::format("[{}]\nId | Name\n1 | Two\\nLines\n", table);
    // Replaces the fixture's tables. No clock is fixed, as rows without dates must be within their
    // period at any time.
    LoadMasterData(tables);

    for (const RaidType type : EnumValues<RaidType>()) {
        const Row<IGameEvent> event = ToGameEvent(type, 1);
        EXPECT_EQ(event->GetRaidType(), type);
        EXPECT_TRUE(event->IsWithinPeriod()) << ToString(type);
        // Of all kinds, only ranking events can apply a present chance.
        EXPECT_EQ(event->PresentChanceApplicable(), type == ranking_event);
        EXPECT_EQ(event->NameOneliner(), "Two Lines");
    }
}

TEST_F(EventStates, RegularRaidOpensInTheServersHoursEveryDay)
{
    for (const TimeSpan deviceZone : {ServerZone, Utc}) {
        // The row ending at hour 13 has no end minute, so it lasts through 13:00:59 and closes at
        // 13:01:00. The 30th shows that no end date applies.
        Walk(regular_raid, multi, deviceZone,
             {{"01 11:59:59", OutOfTerm},
              {"01 12:00:00", WithinPeriod},
              {"01 13:00:59", WithinPeriod},
              {"01 13:01:00", OutOfTerm},
              {"30 19:30:00", WithinPeriod}});
    }
}

TEST_F(EventStates, EventRaidEndsWithItsLastWindowOrItsOpenPeriod)
{
    for (const TimeSpan deviceZone : {ServerZone, Utc}) {
        // Before OpenStartAt the state is Notice; after it the daily windows decide. On the 3rd
        // 20:00 is closed because that window exists on the 4th only. The event is Ended from the
        // last second of its last window, 12:30:59 on the 8th, although its open period runs until
        // the 10th.
        Walk(event_raid, multi, deviceZone,
             {{"02 23:59:59", Notice},
              {"03 00:00:00", OutOfTerm},
              {"03 12:00:00", WithinPeriod},
              {"03 20:00:00", OutOfTerm},
              {"04 20:00:00", WithinPeriod},
              {"08 12:30:58", WithinPeriod},
              {"08 12:30:59", Ended}});
        // Solo play ignores the windows and is open from OpenStartAt until just before OpenEndAt.
        Walk(event_raid, single, deviceZone,
             {{"02 23:59:59", Notice},
              {"03 00:00:00", WithinPeriod},
              {"09 23:59:59", WithinPeriod},
              {"10 00:00:00", Ended}});
    }
}

TEST_F(EventStates, GuildEventFollowsItsWindowsAlone)
{
    for (const TimeSpan deviceZone : {ServerZone, Utc}) {
        // There is no Notice here: before the first window the state is simply OutOfTerm, even
        // though the event itself began on the 1st.
        Walk(guild_event, multi, deviceZone,
             {{"01 12:00:00", OutOfTerm},
              {"03 12:00:00", WithinPeriod},
              {"05 20:00:00", OutOfTerm},
              {"08 12:30:58", WithinPeriod},
              {"08 12:30:59", Ended}});
    }
}

TEST_F(EventStates, RankingEventPassesThroughBothTerms)
{
    for (const TimeSpan deviceZone : {ServerZone, Utc}) {
        // The zone type names the term and the status tells whether one can play in it. Term ends
        // are excluded, so the 7th at midnight already counts as after qualifying. Noon on the
        // 10th is closed because the final opens at 20:00. Once the final is over the state is
        // Ended, although the event's own EndAt is the 20th.
        Walk(ranking_event, multi, deviceZone,
             {{"02 23:59:59", Preparation, BeforeQualifyingTerm},
              {"03 00:00:00", OutOfTerm, QualifyingTerm},
              {"03 12:00:00", WithinPeriod, QualifyingTerm},
              {"06 23:59:59", OutOfTerm, QualifyingTerm},
              {"07 00:00:00", Preparation, AfterQualifyingTerm},
              {"10 00:00:00", OutOfTerm, FinalTerm},
              {"10 12:00:00", OutOfTerm, FinalTerm},
              {"10 20:00:00", WithinPeriod, FinalTerm},
              {"12 00:00:00", Ended, AfterFinalTerm}});
        // Solo play needs no window: it is open for the whole of each term and in Preparation
        // before and between them.
        Walk(ranking_event, single, deviceZone,
             {{"02 23:59:59", Preparation, BeforeQualifyingTerm},
              {"06 23:59:59", WithinPeriod, QualifyingTerm},
              {"09 23:59:59", Preparation, AfterQualifyingTerm},
              {"11 23:59:59", WithinPeriod, FinalTerm},
              {"12 00:00:00", Ended, AfterFinalTerm}});
    }
}

TEST_F(EventStates, SoloEventsLeaveTheirDatesToIsWithinPeriod)
{
    // The 30th lies ten days past EndAt and the zone still says WithinPeriod. Callers must
    // therefore check IsWithinPeriod as well.
    for (const RaidType type : {tower, encore_event, area_event})
        Walk(type, single, Utc, {{"05 00:00:00", WithinPeriod}, {"30 00:00:00", WithinPeriod}});
}

TEST_F(EventStates, ProhibitedHoursCloseSoloPlayAndTheRegularRaid)
{
    // At this moment the noon windows of the event raid, the ranking event, the guild event and
    // the regular raid are all running, so a closed result can come only from the prohibited
    // hours.
    const FixedTime time(May("04 12:10"));
    const auto isOpen = [](RaidType type, RaidMode mode) {
        return ToGameEvent(type, 1)->OfCurrentZone(true, mode).IsOpenTime();
    };

    // Prohibited hours close solo play of each kind that has it.
    for (const RaidType type : {event_raid, ranking_event, tower, encore_event, area_event})
        EXPECT_FALSE(isOpen(type, single)) << ToString(type);
    for (const RaidType type : {event_raid, ranking_event, guild_event})
        EXPECT_TRUE(isOpen(type, multi)) << ToString(type);
    // The regular raid is the one multi kind that prohibited hours close.
    EXPECT_FALSE(isOpen(regular_raid, multi));
}

TEST_F(EventStates, AModeThatTheKindLacksIsLoggedAndClosed)
{
    // The moment lies within the noon windows, so OutOfTerm here comes from the wrong mode and not
    // from the time. Each wrong call is logged once.
    for (const auto& [type, mode, error] : {std::tuple{tower, multi, "tower is not meant for mode multi"},
                                            {area_event, multi, "area_event is not meant for mode multi"},
                                            {encore_event, multi, "encore_event is not meant for mode multi"},
                                            {guild_event, single, "guild_event is not meant for mode single"},
                                            {regular_raid, single, "RaidType regular_raid:"}}) {
        const ExpectedErrors errors(error);
        Walk(type, mode, ServerZone, {{"04 12:10:00", OutOfTerm}});
        EXPECT_EQ(errors.Count(), 1u);
    }
}

TEST_F(EventStates, RankingEventShowsTheLinksAndPicturesOfItsTerm)
{
    // Shop link and picture do not change together. From the 7th, between the terms, the link
    // already leads to the final's shop while the picture is the "half" one. After the final both
    // keep its values, and before qualifying they already show its own.
    for (const auto& [at, shopMenuId, picture] : {std::tuple{"02 00:00:00", 110, "1st"},
                                                  {"06 23:59:59", 110, "1st"},
                                                  {"07 00:00:00", 120, "half"},
                                                  {"10 00:00:00", 120, "2nd"},
                                                  {"12 00:00:00", 120, "2nd"}}) {
        const FixedTime time(May(at));
        EXPECT_EQ(GetExternalLink(ToGameEvent(ranking_event, 1))->GetShopMenuId(), shopMenuId) << at;
        EXPECT_EQ(GetBannerRawAssetsPath(ranking_event, 1), fmt::format("banner/1/{}", picture));
        EXPECT_EQ(GetBackgroundImageRawAssetsPath(ranking_event, 1), fmt::format("bg/1/{}", picture));
    }
    // No tower 8 exists in the tables: the path is built from the id alone.
    EXPECT_EQ(GetBannerRawAssetsPath(tower, 8), "banner/8");
    // An area event has a link object without reward information, whereas the regular raid has no
    // link at all, so callers must test for both.
    EXPECT_FALSE(GetExternalLink(ToGameEvent(area_event, 1))->HasRewardInformationId());
    EXPECT_FALSE(GetExternalLink(ToGameEvent(regular_raid, 1)));
}

TEST_F(EventStates, ExtraChallengesComeFromTheRunningTerm)
{
    FixedTime time(May("03 00:00"));
    // On the 3rd the qualifying term runs, and its item is 1; the final's would be 2.
    EXPECT_EQ(GetChallengeCountAddable(ranking_event, 1)->GetChallengeCountAdditionalItemId(), 1);
    EXPECT_TRUE(GetChallengeCountAddable(ranking_event, 1)->IsChallengeCountAddable());
    // A tower does return an object, which says that nothing can be added, while a guild event
    // returns none.
    EXPECT_FALSE(GetChallengeCountAddable(tower, 1)->IsChallengeCountAddable());
    EXPECT_FALSE(GetChallengeCountAddable(guild_event, 1));

    // Having no running term is normal between the terms and up to PhysicalRewardEndAt, the 25th
    // at midnight, so nothing is logged. That date must stay last in the list, since the clock is
    // advanced from it below.
    for (const char* betweenOrAfter : {"07 00:00", "25 00:00"}) {
        time.Set(May(betweenOrAfter));
        EXPECT_FALSE(GetChallengeCountAddable(ranking_event, 1));
    }

    const ExpectedErrors over("No master data for ID 1 within");
    const ExpectedErrors unknown("raid ranking ID 9");
    // One tick past the prize period, a request for the same event is logged as an error.
    time.Advance(TimeSpan(1));
    EXPECT_FALSE(GetChallengeCountAddable(ranking_event, 1));
    EXPECT_FALSE(GetChallengeCountAddable(ranking_event, 9));
}

TEST_F(EventStates, PrizeRequestsAndTermBoundsStayInTheServersZone)
{
    const Row<RaidRankingEventData> event = AsRankingEvent(ToGameEvent(ranking_event, 1));
    // Both ends of the prize period are included, down to the second.
    for (const auto& [at, isTaken] :
         {std::pair{"14 23:59:59", false}, {"15 00:00:00", true}, {"25 00:00:00", true}, {"25 00:00:01", false}}) {
        const FixedTime time(May(at), Utc);
        EXPECT_EQ(event->IsWithInPhysicalRewardPeriod(), isTaken) << at;
    }

    // The term that runs leaves its end out; its own bounds take it in.
    const FixedTime time(May("06 23:59:59"), Utc);
    const Row<RaidRankingEventTermData> term = event->FindCurrentTerm();
    // The checks below go through the row, so the test has to stop here if there is none.
    ASSERT_TRUE(term);
    // One second later it is the 7th at midnight, the term's EndAt: IsWithin still accepts it,
    // although OfCurrentZone already reports the term as over.
    EXPECT_TRUE(term->IsWithin(DateTimeOffset::Now().AddSeconds(1)));
    EXPECT_FALSE(term->IsWithin(DateTimeOffset::Now().AddSeconds(2)));
}

TEST_F(EventStates, MissingWindowsTermsAndRowsAreLoggedAndClosed)
{
    // Replaces the fixture's tables with events that lack windows, terms or a qualifying round.
    // The far dates keep event 2's final in the future for the checks that run without a fixed
    // clock.
    LoadMasterData(R"(
[RaidEvent]
Id | OpenEndAt
1  | 2099-01-01
[RaidGuildEvent]
Id
1
[RaidRankingEvent]
Id
1
2
[RaidRankingEventTerm]
Id | RankingEventId | TermType | StartAt    | EndAt
22 | 2              | final    | 2099-01-01 | 2099-02-01
)");
    {
        // Each block limits its expected errors to its own calls. The two here come from one walk
        // per kind.
        const ExpectedErrors errors("has no open times");
        Walk(event_raid, multi, ServerZone, {{"04 12:10:00", OutOfTerm}});
        Walk(guild_event, multi, ServerZone, {{"04 12:10:00", OutOfTerm}});
        EXPECT_EQ(errors.Count(), 2u);
    }
    {
        const ExpectedErrors noFinal("Ranking event ID 1 has no main round");
        const ExpectedErrors noPicture("GetBannerRawAssetsPath does not support RaidType ranking_event");
        // Ranking event 1 has no terms at all, so no zone type and no picture can be chosen: the
        // zone is None and the path empty.
        Walk(ranking_event, single, ServerZone, {{"04 12:10:00", OutOfTerm}});
        EXPECT_EQ(GetBannerRawAssetsPath(ranking_event, 1), "");
    }
    {
        const ExpectedErrors noQualifying("The ranking_event 2 has no");
        // A final without a qualifying round is not enough: the event counts as closed, no term is
        // returned and the list of windows is empty.
        EXPECT_EQ(ToGameEvent(ranking_event, 2)->OfCurrentZone(false, multi).Status, OutOfTerm);
        EXPECT_FALSE(QualifyingOrFinalTerm(ranking_event, 2));
        EXPECT_TRUE(ToOpenTimes(ranking_event, 2).empty());
    }
    const ExpectedErrors noRow("Id[9]");
    const ExpectedErrors noKind("RaidType (8) is not implemented");
    const ExpectedErrors noWindows("does not support raidType tower");
    EXPECT_EQ(GetBackgroundImageRawAssetsPath(ranking_event, 9), "");
    // The number 8 names no kind. It is logged and yields no event rather than some default one.
    EXPECT_FALSE(ToGameEvent(RaidType{8}, 1));
    // A tower has no windows to search, so asking for one is an error even though towers exist as
    // a kind.
    EXPECT_FALSE(GetCurrentOpenTime(tower, 1));
}

TEST(OpenTime, HoursPastMidnightAreListedButNeverOpen)
{
    RaidEventOpenTimeData row;
    row.OpenYear = row.EndYear = 2024;
    row.OpenMonth = row.EndMonth = 5;
    row.OpenDay = 1;
    row.EndDay = 3;
    row.StartHour = 22;
    row.EndHour = 1;

    // An end hour below the start hour falls on the next day. The window that would begin on the
    // 3rd would end on the 4th, past EndDay, so just two are listed.
    const std::vector<DailyWindow> expected{{DateTime(2024, 5, 1, 22), DateTime(2024, 5, 2, 1, 0, 59)},
                                            {DateTime(2024, 5, 2, 22), DateTime(2024, 5, 3, 1, 0, 59)}};
    EXPECT_EQ(row.Range(), expected);
    EXPECT_EQ(row.LastWindow(), expected.back());
    // Both moments lie inside the first listed window, yet IsWithin denies them. For rows that
    // cross midnight, Range and LastWindow must not be taken as proof of being open.
    EXPECT_FALSE(row.IsWithin({2024, 5, 1, 23, 0, 0, ServerZone}));
    EXPECT_FALSE(row.IsWithin({2024, 5, 2, 0, 30, 0, ServerZone}));

    // With the open day after the end day no window remains, and LastWindow is empty rather than a
    // default value.
    row.OpenDay = 5;
    EXPECT_TRUE(row.Range().empty());
    EXPECT_FALSE(row.LastWindow());
}

TEST(OpenTime, ResetsAreThoseOfTheServersDayEvenWhenPast)
{
    // One moment is before the first reset and one after the last, and the list is the same for
    // both. At 03:00 the device at UTC is still on 1 May, but the resets belong to the server's 2
    // May.
    for (const char* at : {"02 03:00", "02 23:00"}) {
        const FixedTime time(May(at), Utc);
        const std::vector<DateTimeOffset> expected{
            {2024, 5, 2, 5, 0, 0, ServerZone}, {2024, 5, 2, 12, 0, 0, ServerZone}, {2024, 5, 2, 19, 0, 0, ServerZone}};
        EXPECT_EQ(GameEventConstants::ResetDates(), expected);
    }
}

} // namespace
} // namespace Orvel

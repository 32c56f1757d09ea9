/*
 * Checks the texts that tell when an event is open: countdown, reset balloon, closing time and
 * performance period. The tables in SetUp replace the sample data, so the expected texts can be
 * worked out from the rows below. At sets the clock and returns a schedule for raid 1 of a kind;
 * ZoneOf then finds the zone that holds at that moment, so it has to be called before the clock
 * moves again. The last test loads the sample tables instead and shows the texts in widgets.
 */
#include "engine/ui/graphics/text.h"
#include "masterdata/events/game_event.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"
#include "town/event/top/game_event_time_texts.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using enum RaidMode;
using enum RaidType;

class EventSchedule : public EngineTest {
protected:
    void SetUp() override
    {
        // The opening rows are not sorted by time, so the order has to come from the code. For the
        // event raid they overlap: 4 May has the 12 o'clock hour of the first row, 8 o'clock from
        // the second, and 21 and 18 o'clock of its own, four performances in all. The ranking
        // event has a gap between its terms, from 7 May 04:00 to 10 May. The keys "until" to
        // "three" are formats for these tests alone.
        LoadMasterData(R"(
[RaidRegular]
Id
1
[RaidRegularOpenTime]
StartHour | EndHour
19        | 20
12        | 13

[RaidEvent]
Id | OpenStartAt      | OpenEndAt        | EndAt
1  | 2024-05-02 00:00 | 2024-05-10 15:30 | 2024-05-20 00:00
[RaidEventOpenTime]
EventRaidId | OpenYear | OpenMonth | OpenDay | EndYear | EndMonth | EndDay | StartHour | EndHour
1 | 2024 | 5 | 3 | 2024 | 5 | 5 | 12 | 13
1 | 2024 | 5 | 4 | 2024 | 5 | 5 | 8  | 9
1 | 2024 | 5 | 4 | 2024 | 5 | 4 | 21 | 22
1 | 2024 | 5 | 4 | 2024 | 5 | 4 | 18 | 19

[RaidRankingEvent]
Id
1
[RaidRankingEventTerm]
Id | RankingEventId | TermType   | StartAt          | EndAt
11 | 1              | qualifying | 2024-05-03 00:00 | 2024-05-07 04:00
12 | 1              | final      | 2024-05-10 00:00 | 2024-05-12 21:05
[RaidRankingEventOpenTime]
RankingEventTermId | OpenYear | OpenMonth | OpenDay | EndYear | EndMonth | EndDay | StartHour | EndHour
11 | 2024 | 5 | 3 | 2024 | 5 | 6 | 12 | 13

[Tower]
Id | EndAt
1  | 2024-05-20 09:00

[Localization]
Key | japanese | english
TownGameEventTopLayer-CountDownRestDays         | {0}d | {0}d
TownGameEventTopLayer-CountDownRestHours        | {0}h | {0}h
TownGameEventTopLayer-CountDownRestMinutes      | {0}m | {0}m
TownGameEventTopLayer-ChallengeCountRestHour    | in {0}h | in {0}h
TownGameEventTopLayer-ChallengeCountRestMinutes | in {0}m | in {0}m
TownGameEventQuestListLayer-OpenTimeRegular     | daily | daily
TownGameEventQuestListLayer-OpenTimeNone        | none | none
GameEventPerformancePeriod-Single               | not {0}-{1} | not {0}-{1}
until | {0}/{1} {2}:{3:D2} | {0}/{1} {2}:{3:D2}
one   | {0:dd HH}-{1:HH} | {0:dd HH}-{1:HH}
two   | {0:dd HH}-{1:HH} {2:HH}-{3:HH} | {0:dd HH}-{1:HH} {2:HH}-{3:HH}
three | {0:dd HH} {2:HH} {4:HH}-{5:HH} | {0:dd HH} {2:HH} {4:HH}-{5:HH}
)");
    }

    // Moves the clock as a side effect, so the latest call decides what "now" is for any schedule
    // made before. Solo play is closed from 2 to 5 and the resets are at 5 and 17 o'clock.
    GameEventSchedule At(std::string_view dayAndTime, RaidType type, RaidMode mode = multi)
    {
        time.Set(fmt::format("2024-05-{}", dayAndTime));
        return {type, 1, mode, {.start_hour = 2, .end_hour = 5}, {5, 17}};
    }

    static GameEventTimeZone ZoneOf(const GameEventSchedule& schedule)
    {
        return ToGameEvent(schedule.raidType, schedule.raidId)->OfCurrentZone(false, schedule.raidMode);
    }

    FixedTime time{"2024-05-01 00:00"};
};

TEST_F(EventSchedule, CountdownRunsToTheNextOpening)
{
    const auto describe = [](const GameEventSchedule& schedule) -> std::string {
        const std::optional<GameEventCountdownZone> zone = schedule.FindCountdownZoneFromNow();
        if (!zone)
            return "none";
        return fmt::format("{} to {}, {}", zone->StartAt.ToString("dd HH:mm:ss"), zone->EndAt.ToString("dd HH:mm"),
                           zone->GetRestTimeLocalizedText());
    };
    // A performance lasts through its closing minute: 13:00:30 is still part of it, and the next
    // countdown starts at 13:00:59. The rest is rounded down to its largest unit: 24 hours give
    // 1d, one minute less gives 23h. Before its first performance the event raid counts from its
    // start on the 2nd; after the last one, on the 5th, it counts to its end on the 10th at 15:30.
    for (const auto& [at, type, expected] : {std::tuple{"01 11:01", regular_raid, "01 11:01:00 to 01 12:00, 59m"},
                                             {"01 13:00:30", regular_raid, "none"},
                                             {"01 15:00", regular_raid, "01 13:00:59 to 01 19:00, 4h"},
                                             {"01 21:00", regular_raid, "01 21:00:00 to 02 12:00, 15h"},
                                             {"01 12:00", event_raid, "none"},
                                             {"02 12:00", event_raid, "02 00:00:00 to 03 12:00, 1d"},
                                             {"02 12:01", event_raid, "02 00:00:00 to 03 12:00, 23h"},
                                             {"04 10:00", event_raid, "04 09:00:59 to 04 12:00, 2h"},
                                             {"06 00:00", event_raid, "05 13:00:59 to 10 15:30, 4d"},
                                             {"03 10:00", ranking_event, "none"},
                                             {"04 10:00", ranking_event, "03 13:00:59 to 04 12:00, 2h"}})
        EXPECT_EQ(describe(At(at, type)), expected) << ToString(type) << " at " << at;

    // For solo play the countdown covers the closed hours and runs to their end at 5 o'clock.
    EXPECT_EQ(describe(At("01 03:00", tower, single)), "01 03:00:00 to 01 05:00, 2h");
    const ExpectedErrors errors("RaidType tower is not supported");
    EXPECT_EQ(describe(At("01 03:00", tower, multi)), "none");
}

TEST_F(EventSchedule, ResetBalloonShowsWhileTheTermOutlastsTheReset)
{
    // The balloon counts to the next reset, and a reset that falls on the current minute is past:
    // 17:00 gives 12h, until 05:00. On the 6th at 17:00 it is hidden, since the qualifiers end at
    // 04:00 on the 7th, an hour before that reset.
    for (const auto& [at, expected] : {std::pair{"02 03:00", "hidden"},
                                       {"04 03:00", "in 2h"},
                                       {"04 16:20", "in 40m"},
                                       {"04 17:00", "in 12h"},
                                       {"06 17:00", "hidden"},
                                       {"10 05:00", "in 12h"}}) {
        const GameEventSchedule schedule = At(at, ranking_event, single);
        EXPECT_EQ(schedule.ResetBalloonText(ZoneOf(schedule)).value_or("hidden"), expected) << at;
    }

    GameEventSchedule schedule = At("04 05:00", ranking_event, single);
    // With a single reset hour that has just struck, the next one is a full day away. Without
    // reset hours there is no balloon.
    schedule.resetHours = {5};
    EXPECT_EQ(schedule.ResetBalloonText(ZoneOf(schedule)), "in 24h");
    schedule.resetHours.clear();
    EXPECT_FALSE(schedule.ResetBalloonText(ZoneOf(schedule)));
}

TEST_F(EventSchedule, ClosingTimeDependsOnTheKind)
{
    // On the 4th the ranking event closes with its qualifiers; on the 8th, between the terms, the
    // end of the coming final is shown.
    for (const auto& [at, type, expected] : {std::tuple{"04 00:00", regular_raid, "daily"},
                                             {"04 00:00", event_raid, "5/10 15:30"},
                                             {"04 00:00", ranking_event, "5/7 4:00"},
                                             {"08 00:00", ranking_event, "5/12 21:05"},
                                             {"04 00:00", tower, "5/20 9:00"}})
        EXPECT_EQ(At(at, type).ClosingTimeText("until"), expected);

    // The tables have no area event, so the failed look-up is reported and the text stays empty.
    const ExpectedErrors errors("Id[1]");
    EXPECT_EQ(At("04 00:00", area_event).ClosingTimeText("until"), "");
}

TEST_F(EventSchedule, PerformancesAreThoseOfTodayOrTheNextDayWithAny)
{
    // The format is chosen by the number of performances. At 23:00 on the 4th the whole day is
    // still listed although it is over, and its fourth performance, at 21, finds no room in the
    // format for three. In solo mode the closed hours are shown instead, but only while the event
    // or one of its terms is running.
    for (const auto& [at, type, mode, expected] : {std::tuple{"01 00:00", event_raid, multi, "03 12-13"},
                                                   {"04 23:00", event_raid, multi, "04 08 12 18-19"},
                                                   {"05 00:00", event_raid, multi, "05 08-09 12-13"},
                                                   {"06 00:00", event_raid, multi, "none"},
                                                   {"06 00:00", event_raid, single, "not 2-5"},
                                                   {"11 00:00", event_raid, single, "none"},
                                                   {"08 00:00", ranking_event, single, "none"},
                                                   {"11 00:00", ranking_event, single, "not 2-5"}}) {
        const GameEventSchedule schedule = At(at, type, mode);
        EXPECT_EQ(schedule.PerformancePeriodText(ZoneOf(schedule), {"one", "two", "three"}), expected) << at;
    }
}

TEST_F(EventSchedule, WidgetsStartEmptyAndShowTheSampleTexts)
{
    LoadSampleMasterData();
    const auto withLabel = [](auto widget, std::string_view field) {
        // Fills the widget's field by name, as a scene would, while its object is still inactive.
        // Activating it before the label is in place would let it start without one.
        const Handle<Text> label = Spawn<Text>();
        label->SetText("placeholder");
        *static_cast<Handle<Text>*>(FindField(FieldsOf(*widget), field)->In(&*widget)) = label;
        widget->SetActive(true);
        return std::pair(widget, label);
    };
    const auto asleep = [] {
        const Handle<EngineObject> object = EngineObject::Create("widget");
        object->SetActive(false);
        return object;
    };
    const auto [closing, closingLabel] = withLabel(asleep()->AddComponent<GameEventOpeningTime>(), "openingTimeText");
    const auto [period, periodLabel] = withLabel(asleep()->AddComponent<GameEventPerformancePeriod>(), "periodText");
    // The placeholders are gone before any Setup; joining the two texts checks both labels at
    // once.
    EXPECT_EQ(closingLabel->GetText() + periodLabel->GetText(), "");

    const GameEventSchedule schedule = At("04 12:00", regular_raid);
    closing->Setup(event_raid, 2);
    period->Setup(schedule, ZoneOf(schedule));
    EXPECT_EQ(closingLabel->GetText(), "Until 6/30 23:59");
    EXPECT_EQ(periodLabel->GetText(), "5/4 0:00–3:59, 5:00–17:29, 18:00–23:59");
}

} // namespace
} // namespace Orvel

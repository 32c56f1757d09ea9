/*
 * Checks the lookups that lead from an event, raid or game mode to its unlock rank, bonuses, names
 * and pictures. Several tests load a few small tables with LoadMasterData, call the row methods
 * and compare the results with values worked out by hand. Those tables hold decoy rows beside the
 * wanted ones, so a lookup that drops one of its keys fails. The SampleEvents tests run on the
 * shared sample data instead and check that it is complete.
 */
#include "base/containers/collections.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/events/gacha_labels.h"
#include "masterdata/events/game_event.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/events/home_event.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(GameModes, EachIsLockedBelowItsOwnRank)
{
    LoadMasterData(R"(
[PlayerRankBonus]
RankBonusType       | Rank
unlock_pvp          | 2
unlock_lesson_stage | 3
unlock_guild_raid   | 4
unlock_raid         | 5
unlock_guild        | 6
)");
    // Searches ranks 0 to 9 upwards for the first one that is not locked, so the result is the
    // exact threshold: a mode unlocked at rank 3 is locked at 0, 1 and 2.
    const auto firstOpenRank = [](GameMode mode) {
        return First(IntRange(0, 10), [&](int rank) { return !IsLocked(mode, rank); });
    };
    // The list follows the enum's order, so a new or moved GameMode changes it. Rank 2 stands
    // twice because two modes open at it, and a 0 marks a mode that is open from the start.
    EXPECT_EQ(Select(EnumValues<GameMode>(), firstOpenRank), (std::vector{0, 0, 2, 2, 3, 4, 5, 2, 6}));
}

TEST(EventBonuses, MemoriaSkillsCountOnceWhileTheirMappingIsInForce)
{
    // The clock stands on the boundary itself: skill 1 starts at this moment and counts, skill 2
    // ends at it and does not.
    const FixedTime time("2024-05-10 00:00");
    LoadMasterData(R"(
[MemoriaEventSetting]
GroupId | RaidType   | RaidId
1       | tower      | 4
2       | tower      | 4
3       | area_event | 4
[MemoriaModeSetting]
GameModeGroupId | GameMode   | Value
10              | raid       | 1
10              | raid       | 2
20              | raid       | 3
30              | guild_raid | 1
[MemoriaSkill]
Id | GameModeGroupId
1  | 10
2  | 10
3  | 20
[MemoriaSkillMapping]
MemoriaSkillId | StartAt    | EndAt
1              | 2024-05-10 | 2024-05-20
2              | 2024-05-01 | 2024-05-10
3              | 2024-05-01 | 2024-05-20
[MemoriaSkillEffect]
Id | MemoriaSkillId
for n in 1..3: {n} | {n}
)");
    // Tower 4 has groups 1 and 2, and both lead to mode group 10 through their raid rows.
    // Duplicates stay in this list. The guild_raid row also has the value 1 but belongs to another
    // mode.
    EXPECT_EQ(ToMemoriaGameModeGroupIds(RaidType::tower, 4), (std::vector{10, 10}));
    // Group 10 arrives twice, yet its effect is listed once. Skill 3 is in force but belongs to
    // group 20.
    EXPECT_EQ(Select(MemoriaBonusSkillEffects(RaidType::tower, 4), &MemoriaSkillEffectData::Id), std::vector{1});
}

TEST(EventBonuses, StyleBonusOfARankingEventNamesATerm)
{
    LoadMasterData(R"(
[RaidRankingEvent]
Id | Name
3  | Grand\nPrix
[RaidRankingEventTerm]
Id | RankingEventId
31 | 3
[RaidCostumeBonusGroup]
Id | RaidType      | TargetId
1  | ranking_event | 31
2  | tower         | 31
3  | ranking_event | 99
)");
    // The rows are picked by position below, so the order in the table text matters.
    const Rows<RaidCostumeBonusGroupData> groups = Table<RaidCostumeBonusGroupData>().All();
    // For a ranking event TargetId is a term: 31 leads to event 3, whose line break becomes a
    // space in the name.
    EXPECT_EQ(groups[0]->GetRaidName(), "Grand Prix");
    EXPECT_TRUE(groups[0]->IsRaidWithinOpenPeriod());
    // For a tower the same 31 is already the event id and is returned as it stands.
    EXPECT_EQ(groups[1]->ToEventId(), 31);

    const ExpectedErrors errors(" has no Id");
    EXPECT_EQ(groups[2]->ToEventId(), 0);
    EXPECT_EQ(groups[2]->GetRaidName(), "");
    EXPECT_FALSE(groups[2]->IsRaidWithinOpenPeriod());
}

TEST(HomeEvents, TransitionParametersNameARaid)
{
    const auto target = [](BannerType transition, const char* first, const char* second) {
        EventAdvData event;
        event.TransitionType = transition;
        event.Param1 = first;
        event.Param2 = second;
        return std::pair(ToInt(event.GetRaidType()), event.GetRaidId());
    };
    // The type may be given by name or by number, with the same result.
    EXPECT_EQ(target(BannerType::raid_event, "ranking_event", "12"), std::pair(3, 12));
    EXPECT_EQ(target(BannerType::raid_event, "3", "12"), std::pair(3, 12));
    // A transition other than raid_event still yields the type, but its Param2 is not taken as a
    // raid id.
    EXPECT_EQ(target(BannerType::gacha, "tower", "12"), std::pair(1, 0));

    const ExpectedErrors badType("Param1 Tower is not a valid RaidType");
    const ExpectedErrors badId("Param2 1.5 is not a valid RaidId");
    // Names are case-sensitive and ids must be whole numbers. Each bad parameter is logged and
    // read as 0.
    EXPECT_EQ(target(BannerType::raid_event, "Tower", "1.5"), std::pair(0, 0));
}

TEST(HomeEvents, ALiveDemoIsNewUntilItIsStoredAsSeen)
{
    // The old value is kept and put back by the last line. EXPECT macros do not leave the test on
    // failure, so that line is still reached.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);
    EventAdvData event;
    event.EventLiveDemoId = 2;
    EXPECT_TRUE(event.IsFirstLookEventLiveDemo());

    StoredSettings::SetString(StoredSettingsKeys::ReadEventLiveDemo(), R"({"target":[1,2]})");
    EXPECT_FALSE(event.IsFirstLookEventLiveDemo());
    event.EventLiveDemoId = 3;
    EXPECT_TRUE(event.IsFirstLookEventLiveDemo());
    Environment::Current.Initialized = wasInitialized;
}

TEST(HomeEvents, TipsComeInPageOrder)
{
    LoadMasterData(R"(
[ResourcePaths]
Key            | Path
EventTipsImage | tips/{0}/{1}
[EventAdv]
Id | TipsId
1  | 5
[EventTips]
TipsId | Page | ResourceId
5      | 2    | 70
6      | 1    | 80
5      | 1    | 70
)");
    // Page 2 comes first in the table, so the order shows the sorting. The path takes ResourceId,
    // then Page.
    EXPECT_EQ(Select(Table<EventAdvData>().FirstOrDefault(1)->Tips(), &EventTipsData::GetResourcePath),
              (std::vector<std::string>{"tips/70/1", "tips/70/2"}));
}

TEST(SampleEvents, EveryKindIsPlayableAndEveryLabelHasItsText)
{
    const FixedTime time("2030-06-01 12:00");
    LoadSampleMasterData();

    for (const RaidType type : EnumValues<RaidType>()) {
        // The sample data must hold an event of each kind whose id equals the number of the kind.
        const Row<IGameEvent> event = ToGameEvent(type, ToInt(type));
        // Asking for a mode that a kind lacks would give a closed zone, so multi is used just
        // where the kind has limited hours for it.
        const RaidMode mode = IsLimitedOpenTime(type, RaidMode::multi) ? RaidMode::multi : RaidMode::single;
        EXPECT_TRUE(event->IsWithinPeriod() && event->OfCurrentZone(false, mode).IsOpenTime()) << ToString(type);
        EXPECT_NE(ToName(mode), "");
    }
    for (const GameMode mode : EnumValues<GameMode>()) {
        EXPECT_NE(ToName(mode), "");
        EXPECT_NE(ToLimitedBonusName(mode), "");
    }
    for (const GachaAppearanceSourceType type : EnumValues<GachaAppearanceSourceType>())
        EXPECT_EQ(ToName(type).empty(), type == GachaAppearanceSourceType::normal);
    for (const GachaPickupType type : EnumValues<GachaPickupType>())
        EXPECT_NE(ToName(type), "");
    EXPECT_EQ(ToLocalizationValue(RaidEncoreEventDifficulty::hard), "Hard");
}

// A player who sees an area of the sample's area event open finds quests in it: every area that opens before the
// event ends has some.
TEST(SampleEvents, EveryAreaThatOpensWhileItsEventRunsHasQuests)
{
    // A default OpenableAt means no opening date of its own, so such an area needs quests too. One
    // that opens at EndAt or later is left out.
    LoadSampleMasterData();
    for (const Row<AreaEventData>& event : Table<AreaEventData>().All())
        for (const Row<AreaEventAreaData>& area : event->Areas())
            if (DateTimeUtils::IsDefault(area->OpenableAt) || area->OpenableAt < event->EndAt)
                EXPECT_FALSE(area->Quests().empty()) << area->Name;
}

} // namespace
} // namespace Orvel

/*
 * Checks how an area event's map follows the player's progress: the state and lock of each area,
 * the order and focus of the map, the one-time opening of areas and the stories that come due. The
 * fixture loads the tables, fixes the server time and opens a plain view; the tests then build
 * models from the ids of cleared quests. Two managers obtained through ComponentLocator remember
 * which areas and stories were already shown, for one event at a time, and save those ids as JSON
 * in the stored settings. Saved text is therefore read back only after Settle.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/scenario/scenario_properties.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/view_test.h"
#include "town/event/area/area_event_progress.h"
#include "view/view.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// On 2030-06-05 at noon: area 1 has no dates and no conditions; area 2 opens when a quest of area 1 is cleared;
// area 3 needs all of area 1 and quest 4; area 4 is to open on the 10th; area 5 has closed, though its condition
// holds; area 6 is not viewable yet. Stories: 1 and 2 when area 2 opens (2 first, by priority); on area 1 a live demo
// once quest 1 is cleared, and one with nothing to show.
constexpr std::string_view Areas = R"(
[AreaEvent]
Id | Name | StartAt             | EndAt
7  | Tour | 2020-01-01 00:00:00 | 2099-12-31 23:59:59
8  | Next | 2020-01-01 00:00:00 | 2099-12-31 23:59:59
[AreaEventArea]
Id | AreaEventId | Name   | DisplayOrder | ViewableAt          | OpenableAt          | ClosedAt
1  | 7           | Harbor | 1            |                     |                     |
2  | 7           | Walk   | 2            | 2030-01-01 00:00:00 | 2030-01-01 00:00:00 |
3  | 7           | Light  | 3            | 2030-01-01 00:00:00 | 2030-01-01 00:00:00 | 2031-01-01 00:00:00
4  | 7           | Cove   | 4            | 2030-01-01 00:00:00 | 2030-06-10 10:00:00 |
5  | 7           | Pier   | 0            | 2030-01-01 00:00:00 | 2030-01-01 00:00:00 | 2030-06-01 00:00:00
6  | 7           | Cliff  | 9            | 2030-07-01 00:00:00 |                     |
[AreaEventReleaseCondition]
Id | AreaId | AreaReleaseConditionType | ConditionValue
1  | 2      | any_quests_in_area       | 1
2  | 3      | target_quest             | 4
3  | 3      | all_quests_in_area       | 1
[AreaEventQuest]
Id | AreaId | Name
1  | 1      | Gate
2  | 1      | Fountain
3  | 2      | Stalls
4  | 2      | Ferris
[AreaEventAdv]
Id | EventLiveDemoId | AdvFileName | Priority | AdvPlayConditionType | ConditionValue
1  | 0               | Test/Short       | 2        | area_opened          | 2
2  | 0               | Home/Prologue     | 1        | area_opened          | 2
3  | 5               | stalls            | 1        | target_quest_cleared | 1
4  | 0               |                   | 1        | area_opened          | 1
)";

// Every test starts at the same server time with no stored record. The clock and the environment
// flag are global, so the destructor puts both back for the tests that run afterwards.
class AreaProgress : public ViewTest {
protected:
    AreaProgress()
    {
        LoadMasterData(Areas);
        ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse("2030-06-05T12:00:00+09:00"));
        EntityRepository::Set(New<GameEventEntity>(false));
        // Stored records outlive a test, so both keys are dropped to keep ids saved by an earlier
        // one from counting as viewed here.
        StoredSettings::DeleteKey(StoredSettingsKeys::AreaOpen());
        StoredSettings::DeleteKey(StoredSettingsKeys::AreaAdv());
        Open(ViewNames::TemplateView);
        // The town's layout makes it; the map's models find it.
        ComponentLocator::Create<AreaEventOpenAreaManager>();
    }
    ~AreaProgress() override
    {
        EntityRepository::Clear<GameEventEntity>();
        Environment::Current.Initialized = wasInitialized;
        ServerDateTime::ServerLocalDifferenceTime = clock;
    }

    // These two initialisers run before the constructor's body, so clock holds the difference from
    // before the server time is replaced. Moving the capture into the body after that call would
    // restore the wrong value.
    const double clock = ServerDateTime::ServerLocalDifferenceTime;
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);

    // Progress reaches the models only as the ids of cleared quests; which areas are open is
    // worked out from them and the tables.
    static Ref<GameEventRaidInfo> Event(std::vector<int> cleared, int id = 7)
    {
        auto raid = New<GameEventRaidInfo>();
        raid->raid_id = id;
        raid->raid_type = static_cast<int>(RaidType::area_event);
        raid->area_event = New<GameEventAreaEventExtraInfo>();
        raid->area_event->cleared_quest_ids = std::move(cleared);
        return raid;
    }

    static AreaEventAreaCellModel Cell(int areaId, std::vector<int> cleared = {})
    {
        return AreaEventAreaCellModel(7, Table<AreaEventAreaData>().FirstOrDefault(areaId), cleared);
    }

    static std::vector<int> Ids(const std::vector<Ref<AreaEventAreaCellModel>>& models)
    {
        return Select(models, [](const auto& model) { return model->Area->Id; });
    }

    /// The view a story pushed, closed again as the player would; empty when none came.
    std::string CloseStory()
    {
        // The first Settle lets a pushed view arrive. If the top is no story view, nothing is
        // popped, so the fixture's own view stays open.
        Settle();
        const Ref<View> top = Director().TopView();
        if (top->Name() != ViewNames::ScenarioPop && top->Name() != ViewNames::CommonLiveDemoScene)
            return {};
        // A scenario is told by its file name, a live demo as "demo" and its id.
        std::string told =
            top->Name() == ViewNames::ScenarioPop
                ? top->Properties.As<ScenarioProperties>()->FileName()
                : fmt::format("demo {}", top->Properties.As<LiveDemoSceneProperties>()->EventLiveDemoId());
        Director().Pop();
        // Closing a view is what marks its story as played and brings up the next one. This Settle
        // lets that happen, so calls in a row return the stories in turn.
        Settle();
        return told;
    }
};

TEST_F(AreaProgress, AnAreasStateLockAndConditionComeFromItsDatesAndTheClearedQuests)
{
    struct Case {
        int area;
        std::vector<int> cleared;
        AreaEventAreaCellModel::AreaState state;
        bool locked;
        AreaEventReleaseConditionType type;
    };
    using State = AreaEventAreaCellModel::AreaState;
    using Type = AreaEventReleaseConditionType;
    // Area 2 asks for any quest of area 1, so quest 2 alone unlocks it. For area 3, quests 1 and 2
    // satisfy the area condition but quest 4 is still missing, and the lock stays until it is
    // cleared as well. Area 4 has no conditions and is locked by its date alone. Type{} is what an
    // area without condition rows reports.
    const Case cases[] = {
        {1, {}, State::Open, false, Type{}},
        {2, {}, State::Open, true, Type::any_quests_in_area},
        {2, {2}, State::Open, false, Type::any_quests_in_area},
        // The kind that asks most is shown, and every condition must hold.
        {3, {1, 2}, State::Open, true, Type::all_quests_in_area},
        {3, {1, 2, 4}, State::Open, false, Type::all_quests_in_area},
        {4, {}, State::ComingSoon, true, Type{}},
        // Closed, but opened: its conditions still decide the lock.
        {5, {}, State::Closed, false, Type{}},
    };
    for (const auto& [area, cleared, state, locked, type] : cases) {
        const auto cell = Cell(area, cleared);
        EXPECT_EQ(cell.TargetAreaState, state) << area;
        EXPECT_EQ(cell.IsLocked(), locked) << area;
        EXPECT_EQ(cell.ConditionType, type) << area;
        // Only areas 2 and 3 have rows in the release condition table.
        EXPECT_EQ(cell.HasCondition, area == 2 || area == 3) << area;
    }
    EXPECT_TRUE(Cell(3).IsExistCloseAt);
    EXPECT_FALSE(Cell(2).IsExistCloseAt);
    EXPECT_EQ(Cell(2).BannerRawAssetsPath, ResourcePaths::Format(PathType::GameEventAreaEventBanner, 7, 2));
}

TEST_F(AreaProgress, ALockedAreasNoticeSaysWhatOpensIt)
{
    // Before the opening date the notice names that date; once it has passed, the notice speaks of
    // the condition.
    EXPECT_EQ(
        Cell(4).GetUnlockConditionToast(),
        LocalizationText::Format("AreaEventArea-OpenAt", Table<AreaEventAreaData>().FirstOrDefault(4)->OpenableAt));
    // The condition's value is the id of area 1, and the notice shows that area's name, Harbor.
    EXPECT_EQ(Cell(2).GetUnlockConditionToast(),
              LocalizationText::Format("AreaEventReleaseConditionType-any_quests_in_area-LockToast", "Harbor"));
    // Area 3 has two conditions, and the notice follows the one that asks most, the same as
    // ConditionType reports.
    EXPECT_EQ(Cell(3).GetUnlockConditionToast(),
              LocalizationText::Format("AreaEventReleaseConditionType-all_quests_in_area-LockToast", "Harbor"));
    EXPECT_EQ(Cell(1).GetUnlockConditionToast(), "");
    // One name for each condition, in table order.
    const auto name = [](std::string_view quest) {
        return LocalizationText::Format("AreaEventReleaseCondition-LockToastQuestName", quest);
    };
    EXPECT_EQ(Cell(3).BuildTargetQuestNames(), name("Ferris") + name("Gate"));
}

TEST_F(AreaProgress, TheMapShowsViewableAreasHighestFirstAndFocusesTheLastClearedOrTheLowestPlayable)
{
    const AreaEventAreaSelectorModel first(*Event({2}));
    // Sorted by display order from 4 down to 0. Area 6 has the highest order, 9, but is not
    // viewable before July; area 5 is closed and still shown.
    EXPECT_THAT(Ids(first.AreaModels), ElementsAre(4, 3, 2, 1, 5));
    // Playable: 2 and 1. Nothing recorded yet, so the second of them comes first in an opening.
    EXPECT_EQ(first.PlayableModel->Area->Id, 1);
    ASSERT_TRUE(first.PrevFocusModel);
    EXPECT_EQ(first.PrevFocusModel->Area->Id, 1);
    EXPECT_FALSE(first.IsPlayableAreaSingle);

    // The cleared quests stay the same as above. Recording area 2 as last cleared and its opening
    // as viewed is enough to move both models from area 1 to area 2.
    EntityRepository::Get<GameEventEntity>()->LastClearedAreaId = 2;
    // Create hands back the manager that the fixture made, so the models built next see this id.
    ComponentLocator::Create<AreaEventOpenAreaManager>()->Viewed().Add(2);
    const AreaEventAreaSelectorModel again(*Event({2}));
    EXPECT_EQ(again.PlayableModel->Area->Id, 2);
    EXPECT_EQ(again.PrevFocusModel->Area->Id, 2);

    // Without cleared quests area 2 is locked and area 1 is the only playable one. There is then
    // no previous focus, even though area 2 is still recorded as last cleared.
    const AreaEventAreaSelectorModel single(*Event({}));
    EXPECT_TRUE(single.IsPlayableAreaSingle);
    EXPECT_FALSE(single.PrevFocusModel);
    EXPECT_EQ(single.PlayableModel->Area->Id, 1);
}

TEST_F(AreaProgress, AnAreaOpensOnceAndAnAreaOpenFromTheStartNever)
{
    AreaEventAreaSelectorModel map(*Event({2}));
    // The argument is the list of ids whose opening was already viewed; empty means that none was.
    map.RefreshOpenedAreas({});
    EXPECT_THAT(map.OpenedAreaIds, ElementsAre(2, 1, 5));
    // Area 1 has neither dates nor conditions, so it counts as opened but has no opening to show.
    // Area 5 has dates, and stays in the list although it has closed since.
    EXPECT_THAT(map.CurrentOpenedAreaIds, ElementsAre(2, 5));
    // Of areas 2 and 5, the one with the higher display order is returned.
    EXPECT_EQ(map.LastOpenedArea()->Area->Id, 2);
    // The display lock reaches the newly opened areas and leaves area 1 as it was.
    map.SetLockedForDisplay(true);
    EXPECT_TRUE(map.GetCellModel(2)->IsLockedForDisplay);
    EXPECT_FALSE(map.GetCellModel(1)->IsLockedForDisplay);

    map.SaveToViewedCurrentOpenedAreas();
    const auto opened = ComponentLocator::Create<AreaEventOpenAreaManager>();
    Settle();
    // The event id is still 0 because ReplaceAreaEventId is called only further down.
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::AreaOpen()), R"({"areaEventId":0,"viewedIds":[2,5]})");
    // Handing the saved ids back takes both areas out of the current openings, so the same opening
    // is not shown twice.
    map.RefreshOpenedAreas(opened->Viewed().ViewedIds());
    EXPECT_THAT(map.CurrentOpenedAreaIds, IsEmpty());
    map.ClearCurrentOpenedIds();
    EXPECT_FALSE(map.LastOpenedArea());

    // Another event forgets them.
    opened->Viewed().ReplaceAreaEventId(8);
    EXPECT_THAT(opened->Viewed().ViewedIds(), IsEmpty());
}

TEST_F(AreaProgress, DueStoriesPlayOnceInAreaAndPriorityOrderAndCountAsPlayedWhenTheirViewCloses)
{
    // A view test has no content: each scenario view opens and finds no file, which is all this needs.
    const ExpectedErrors noContent("LoadAndPlayScenario");
    // This manager keeps its own record, under another key than the one for opened areas.
    const auto stories = ComponentLocator::Create<AreaEventsAdvManager>();
    const auto file = [](std::string_view name) { return ResourcePaths::Format(PathType::AdventureScenario, name); };
    const std::vector<int> opened{1, 2};
    // Area 1's story has nothing to show: it counts as played at once and does not hold the queue.
    ASSERT_TRUE(stories->TryPlayAdvs(7, opened, std::vector<int>{}));
    EXPECT_TRUE(stories->IsRunning());
    // Story 4 has neither a file nor a live demo, so it is recorded without a view of its own,
    // ahead of the two that do open one.
    EXPECT_THAT(stories->Viewed().ViewedIds(), ElementsAre(4));
    // Both stories belong to area 2. Priority 1 is story 2 and priority 2 is story 1, which is why
    // the record ends in 2, 1 and not in 1, 2.
    EXPECT_EQ(CloseStory(), file("Home/Prologue"));
    EXPECT_EQ(CloseStory(), file("Test/Short"));
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_THAT(stories->Viewed().ViewedIds(), ElementsAre(4, 2, 1));
    // Stories 1, 2 and 4 are recorded, and story 3 waits for quest 1, which is not among the
    // cleared quests passed here. With nothing due, the call reports false.
    EXPECT_FALSE(stories->TryPlayAdvs(7, opened, std::vector<int>{}));

    // The story button comes once all of an area's are played; a replay tells them again, and keeps the event.
    EXPECT_TRUE(Cell(2).HasStoryButton());
    // Area 1 still has the live demo of quest 1 unplayed, and area 3 has no stories at all.
    EXPECT_FALSE(Cell(1).HasStoryButton());
    EXPECT_FALSE(Cell(3).HasStoryButton());
    // The replay is asked for under event 8 on purpose: the record must stay with event 7 and must
    // not gain ids 2 and 1 a second time.
    stories->Replay(8, 2);
    EXPECT_EQ(CloseStory(), file("Home/Prologue"));
    EXPECT_EQ(CloseStory(), file("Test/Short"));
    EXPECT_EQ(stories->Viewed().areaEventId, 7);
    Settle();
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::AreaAdv()), R"({"areaEventId":7,"viewedIds":[4,2,1]})");

    // Another event starts its record afresh.
    EXPECT_TRUE(stories->TryPlayAdvs(8, opened, std::vector<int>{}));
    // The viewed ids belong to event 7, so under event 8 the same stories are due again.
    EXPECT_EQ(stories->Viewed().areaEventId, 8);
    // The run is still going, as none of its views was closed; Clear ends it midway.
    stories->Clear();
    EXPECT_FALSE(stories->IsRunning());
}

TEST_F(AreaProgress, ALiveDemoTellsItsStoryWithTheScenarioHandedOn)
{
    const AreaEventAdv demo(Table<AreaEventAdvData>().FirstOrDefault(3));
    // Row 3 has both a live demo id and a file name. The demo decides which view is shown, and the
    // scenario travels inside the demo's properties.
    const auto [view, properties] = demo.ViewToShow();
    EXPECT_EQ(view, ViewNames::CommonLiveDemoScene);
    const auto live = properties.As<LiveDemoSceneProperties>();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->EventLiveDemoId(), 5);
    EXPECT_TRUE(live->IsHomeAdv());
    ASSERT_TRUE(live->ScenarioProperties);
    EXPECT_EQ(live->ScenarioProperties->FileName(), ResourcePaths::Format(PathType::AdventureScenario, "stalls"));
    // Row 4 has neither, and the empty view name says that there is nothing to open.
    EXPECT_TRUE(AreaEventAdv(Table<AreaEventAdvData>().FirstOrDefault(4)).ViewToShow().first.empty());
}

TEST_F(AreaProgress, DamagedStoredRecordsStartEmpty)
{
    // The text breaks off inside the list, after a complete event id. Nothing of it is taken over:
    // the id ends up as 0 and not as 7. It has to be stored before the manager is created.
    StoredSettings::SetString(StoredSettingsKeys::AreaAdv(), "{\"areaEventId\": 7, \"viewedIds\": [1,");
    ExpectedErrors expected("");
    const auto stories = ComponentLocator::Create<AreaEventsAdvManager>();
    EXPECT_EQ(stories->Viewed().areaEventId, 0);
    EXPECT_THAT(stories->Viewed().ViewedIds(), IsEmpty());
}

} // namespace
} // namespace Orvel

/*
 * Checks the area stories against the map's model without ever opening the map. The test stops at
 * the event list, builds the model from the raid entity, and has it work out the opened areas from
 * the openings already viewed. Those area ids and the cleared quests then go straight to the
 * stories manager, whose stories are read on screen one after another. The manager's viewed ids
 * tie the steps together: they show when a story has been played, and they keep a later call from
 * playing it again.
 */
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "tests/support/game_flow.h"
#include "town/event/area/area_event_progress.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// The sample area event has cleared the harbour's two quests: the harbour is open from the start, the boardwalk has
// opened by its condition, the point waits for the boardwalk's second quest and the cove for its date; the ferry
// terminal, open from the start too, has closed.
class AreaEventStories : public GameFlow {
protected:
    void OpenTheEvents()
    {
        // Set before the town starts, because the cove's and the ferry terminal's states asserted
        // below depend on the date.
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        game.StartInTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    }

    /// Reads the story on screen until it counts as played.
    void ReadThrough(std::string_view firstLine, size_t playedAfter)
    {
        // playedAfter is a running total, not a count for this story: the second story needs 2, as
        // 1 is already met by the first and would return before a tap.
        const auto stories = ComponentLocator::Create<AreaEventsAdvManager>();
        game.UntilView(ViewNames::ScenarioPop);
        game.Until([&] { return game.Shows(firstLine); }, firstLine, 10);
        game.Until(
            [&] {
                if (stories->Viewed().ViewedIds().size() >= playedAfter)
                    return true;
                if (game.FindOrNull("fullScreenTap"))
                    game.Tap("fullScreenTap");
                return false;
            },
            "the story's end", 60);
    }
};

TEST_F(AreaEventStories, TheOpenedAreasStoriesPlayOnceInTurnAndOnlyTheOpenedBoardwalkIsNew)
{
    OpenTheEvents();
    const auto raid = EntityRepository::Get<GameEventEntity>()->Find(7, RaidType::area_event, RaidMode::single);
    ASSERT_TRUE(raid);
    AreaEventAreaSelectorModel map(*raid);
    std::vector<int> order;
    for (const auto& model : map.AreaModels)
        order.push_back(model->Area->Id);
    EXPECT_THAT(order, ElementsAre(4, 3, 2, 1, 5));
    EXPECT_EQ(map.GetCellModel(4)->TargetAreaState, AreaEventAreaCellModel::AreaState::ComingSoon);
    EXPECT_EQ(map.GetCellModel(5)->TargetAreaState, AreaEventAreaCellModel::AreaState::Closed);
    EXPECT_TRUE(map.GetCellModel(3)->IsLocked());
    map.RefreshOpenedAreas(ComponentLocator::Create<AreaEventOpenAreaManager>()->Viewed().ViewedIds());
    // The closed ferry terminal (5) still counts as opened; only the boardwalk (2) is new, as 1
    // and 5 were open from the start.
    EXPECT_THAT(map.OpenedAreaIds, ElementsAre(2, 1, 5));
    EXPECT_THAT(map.CurrentOpenedAreaIds, ElementsAre(2));

    const auto stories = ComponentLocator::Create<AreaEventsAdvManager>();
    ASSERT_TRUE(stories->TryPlayAdvs(7, map.OpenedAreaIds, raid->area_event->cleared_quest_ids));
    game.UntilView(ViewNames::ScenarioPop).Until([&] { return game.Shows("Smell that?"); }, "the harbour's story", 10);
    SavePicture("AreaEventStoryOfTheHarbor");
    ReadThrough("The Seaside Summer Tour starts right here.", 1);
    EXPECT_TRUE(stories->IsRunning()) << "the boardwalk's story follows";
    ReadThrough("They want a show too!", 2);
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_THAT(stories->Viewed().ViewedIds(), ElementsAre(2, 3));
    // Same arguments as the first call, but stories 2 and 3 are now viewed, so nothing is left to
    // play.
    EXPECT_FALSE(stories->TryPlayAdvs(7, map.OpenedAreaIds, raid->area_event->cleared_quest_ids));
    EXPECT_TRUE(map.GetCellModel(1)->HasStoryButton());
}

} // namespace
} // namespace Orvel

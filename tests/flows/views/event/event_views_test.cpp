/*
 * Opens the event top and the views reached from it against a sample server, and pictures each
 * one. Most tests pass a raid id, type and mode to OpenEventTop, tap through to the view under
 * test, then call Look and Leave. The prize and schedule dialogs need no event top and are opened
 * straight from a properties object. Where a picture alone would not prove a rule, the test also
 * measures rectangles, reads texts or checks which view is on top.
 */
#include "base/json/json.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/event_top.h"
#include "tests/support/every_view.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/event/shared/game_event_properties.h"
#include "town/event/top/game_event_top_side_menu.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGameEventTop)
{
    // Raid id 0 and value-initialised type and mode single out no event of the sample by hand,
    // unlike the other tests here.
    OpenEventTop(game, 0, {}, {});
    Look(ViewNames::TownGameEventTop);
    // A banner's title is lettered into its picture, so each cell's tags stand beside the picture, never on it, and
    // the picture lies whole inside its cell.
    const auto cells = game.Find("sideMenu")->GetComponentsInChildren<GameEventTopSideMenuCell>();
    // Stops the test when the menu is short of cells; with an empty list the loop below would pass
    // without checking anything.
    ASSERT_GE(cells.size(), 3u);
    for (const auto& cell : cells) {
        const Rect box = ScreenRect(*cell->GetRectTransform());
        const Rect banner = ScreenRect(*cell->GetTransform()->Find("banner")->GetRectTransform());
        // The half unit taken off the far corner lets a banner end flush with its cell, or a
        // rounding error past it, without failing.
        EXPECT_TRUE(box.Contains(banner.Min()) && box.Contains(banner.Max() - Vector2(0.5f)));
        // Besides the selection frame and the badge, whatever the cell sets over its banner is a tag.
        for (const auto& child : cell->GetTransform()->Children()) {
            // Tags are found by exclusion, so a new child of the cell that is not a tag has to be
            // named here, or it is held to the tags' rules.
            const std::string name = child->GetObject()->Name();
            if (name == "banner" || name == "goSelected" || name == "badge")
                continue;
            const Rect shape = ScreenRect(*child->GetRectTransform());
            EXPECT_FALSE(shape.Overlaps(banner)) << name;
            EXPECT_TRUE(box.Contains(shape.Min()) && box.Contains(shape.Max() - Vector2(0.5f))) << name;
        }
    }
    Leave();
}

TEST_F(EveryView, TownGameEventTopWithTheRankingEventPanel)
{
    OpenEventTop(game, 3, RaidType::ranking_event, RaidMode::multi);
    // The panel opens inside the event top and is no view of its own, so the top view's name stays
    // the same.
    game.Tap("startButton");
    Look(ViewNames::TownGameEventTop);
    // Its Start stands within the panel, clear of the panel's buttons.
    const auto rectOf = [&](std::string_view id) { return ScreenRect(*game.Find<RectTransform>(id)); };
    const Rect start = rectOf("rankingEvent.startButton");
    const Rect panel = rectOf("rankingEvent.rankingPanel");
    EXPECT_TRUE(panel.Contains(start.Min()) && panel.Contains(start.Max()));
    for (const std::string_view button : {"rankingEvent.historyButton", "rankingEvent.gachaButton"})
        EXPECT_FALSE(start.Overlaps(rectOf(button))) << button;
    // The back key closes the panel first.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    // The view's name is the same with the panel open or closed; only the missing close button
    // shows that the back key closed it.
    EXPECT_FALSE(game.FindOrNull("rankingEvent.closeButton"));
}

// The sample player's guild is in the second of two groups.
TEST_F(EveryView, TownGameEventGuildEventRanking)
{
    OpenEventTop(game, 5, RaidType::guild_event, RaidMode::multi);
    game.Tap("guildRanking.detailButton");
    Look(ViewNames::TownGameEventGuildEventRanking);
    Leave();
}

TEST_F(EveryView, TownGameEventGuildEventRewardDialog)
{
    OpenEventTop(game, 5, RaidType::guild_event, RaidMode::multi);
    game.Tap("rewardButton");
    Look(ViewNames::TownGameEventGuildEventRewardDialog);
    // The dialog is pictured as it opens, then again under a second name after the switch to the
    // points tab.
    game.Tap("By Points");
    SavePicture("TownGameEventGuildEventRewardDialogByPoints");
    Leave();
}

TEST_F(EveryView, TownGameEventRanking)
{
    OpenEventTop(game, 3, RaidType::ranking_event, RaidMode::multi);
    // The ranking is reached through the ranking event's panel, so the start button has to be
    // tapped first.
    game.Tap("startButton").Tap("totalMyRanking.rankingButton");
    Look(ViewNames::TownGameEventRanking);
    game.Tap("rewardTab");
    SavePicture("TownGameEventRankingRewards");
    Leave("closeButton");
}

TEST_F(EveryView, TownGameEventHistoryDialog)
{
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("historyButton");
    Look(ViewNames::TownGameEventHistoryDialog);
    Leave();
}

TEST_F(EveryView, TownGameEventPresentChance)
{
    // The edit comes before the event top opens, so that the index already holds the chance when
    // the event is loaded. Its expiry is written relative to now, which keeps the chance open
    // whatever day the test runs.
    server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
        index["present_chance"] = JsonValue::Parse(
            R"({"expire_at": "$now+30m", "is_appearance_present_chance": true, "present_bonus_group_id": 1})");
    });
    OpenEventTop(game, 3, RaidType::ranking_event, RaidMode::multi);
    game.Tap("startButton").Tap("presentSelectButton");
    Look(ViewNames::TownGameEventPresentChance);
    Leave();
}

TEST_F(EveryView, TownGameEventQuestList)
{
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::multi);
    game.Tap("startButton");
    Look(ViewNames::TownGameEventQuestList);
    EXPECT_TRUE(game.Shows("Cleared"));
    Leave();
}

// The first visit tells the opened areas' stories, then opens the boardwalk.
TEST_F(EveryView, TownGameEventAreaEventQuestSelect)
{
    OpenEventTop(game, 7, RaidType::area_event, RaidMode::single);
    game.Tap("startButton");
    game.Until(
        [&] {
            // The view is checked before any tap, so that nothing is tapped once the quest select
            // is up.
            if (game.TopView() == ViewNames::TownGameEventAreaEventQuestSelect)
                return true;
            // The tap target is not there at every moment between stories, so it is looked for on
            // each pass and the wait goes on without it.
            if (game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return false;
        },
        "the stories' end", 120);
    game.UntilStill();
    Look(ViewNames::TownGameEventAreaEventQuestSelect);
    EXPECT_TRUE(game.Shows("Next point reward"));
    Leave();
}

TEST_F(EveryView, TownGameEventQuestListOfAGuildEvent)
{
    OpenEventTop(game, 5, RaidType::guild_event, RaidMode::multi);
    game.Tap("startButton");
    // The view is asserted here because the picture is saved under a name of its own instead of
    // through Look, which the event raid's list uses.
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    SavePicture("TownGameEventQuestListOfAGuildEvent");
    EXPECT_TRUE(game.Shows("No. 2"));
    EXPECT_TRUE(game.Shows("Max 3,000 pt"));
    Leave();
}

TEST_F(EveryView, TownRealRewardDialog)
{
    const auto prizes = New<RealRewardProperties>();
    prizes->SetRankingEventId(3);
    Check(ViewNames::TownRealRewardDialog, prizes);
}

TEST_F(EveryView, TownGameEventScheduleDialog)
{
    const auto ranking = New<GameEventScheduleProperties>();
    ranking->SetRaidType(RaidType::ranking_event);
    ranking->SetRaidId(3);
    Check(ViewNames::TownGameEventScheduleDialog, ranking);
}

// The relay's days are those of the month it runs, the first of June to its last day, and none before.
TEST_F(EveryView, TownGameEventScheduleDialogOfTheGuildEvent)
{
    const auto relay = New<GameEventScheduleProperties>();
    relay->SetRaidType(RaidType::guild_event);
    relay->SetRaidId(5);
    game.Open(ViewNames::TownGameEventScheduleDialog, relay);
    // One cell for each day of June: 30 cells, with 6/1 in cell 0.
    EXPECT_EQ(game.Find<InfiniteGridScroll>("eventOrRankingScroll")->ViewCount(), 30);
    EXPECT_EQ(game.TextOf("eventOrRankingScroll[0].dayText"), "6/1");
    EXPECT_EQ(game.TextOf("eventOrRankingScroll[0].timeText"), "5:00–23:59");
    Look(ViewNames::TownGameEventScheduleDialog);
    Leave();
}

TEST_F(EveryView, TownGameEventScheduleDialogOfTheRegularRaid)
{
    const auto regular = New<GameEventScheduleProperties>();
    // Only the type is set; the raid id keeps its default, unlike in the two schedules above.
    regular->SetRaidType(RaidType::regular_raid);
    Check(ViewNames::TownGameEventScheduleDialog, regular);
}

} // namespace
} // namespace Orvel

/*
 * Drives the battle history of event raids from the raid's top through its dialog into replays,
 * result breakdowns and formations. A test opens the dialog, taps a control in a row, then checks
 * two sides: the bodies and counts of the requests that the test server received, and the
 * properties handed to the view now on top. The view stack is shared state: a check of the top
 * view holds only once the wait or settle before it is done, and tests that visit several raids
 * pop back to the town's home between them.
 */
#include "common/arguments/battle_properties.h"
#include "common/live_result/live_result_properties.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/units/battle_records.h"
#include "stage/dance/dance_scene_manager.h"
#include "tests/support/event_top.h"
#include "tests/support/game_flow.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_properties.h"
#include "view/bgm_switcher.h"
#include "view/overlays/overlay_objects.h"
#include "view/view.h"

namespace Orvel {
namespace {

// The histories of the sample raids: the event raid has a won and a lost battle, the others one each.
class EventHistoryFlow : public GameFlow {
protected:
    // Runs before the test body, so the raids' opening hours are judged at a fixed noon, not by
    // the machine's clock.
    void SetUp() override { server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone}); }

    // A failed ASSERT in here ends only this helper; the calling test goes on to its next line.
    void OpenHistory(int raidId, RaidType type, RaidMode mode)
    {
        OpenEventTop(game, raidId, type, mode);
        game.Tap("historyButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    }

    // Reads whichever view is on top at the moment of the call, so wait for the view first and
    // name the type that it was opened with.
    template <class T>
    Ref<T> TopProperties() const
    {
        return ViewDirector::Current().TopView()->Properties.As<T>();
    }

    size_t Asked(std::string_view path) const { return server.Requests(path).size(); }
};

TEST_F(EventHistoryFlow, AMultiPlayerReplayShowsTheOwnersRoomAndTheTopsMusicComesBack)
{
    OpenHistory(2, RaidType::event_raid, RaidMode::multi);
    EXPECT_EQ(server.LastBody("/api/game_event/history/list")["raid_mode"].Int(), 1);
    EXPECT_TRUE(game.Shows("Won") && game.Shows("Lost"));
    // Row 0 is the won battle and row 1 the lost one, fought in room 2; hence the room ids and the
    // defeat expected below.
    game.Tap("scroll[1].replayButton").UntilView(ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/game_event/history/replay")["room_id"].Int(), 2);
    EXPECT_EQ(server.LastBody("/api/game_event/history/detail")["room_id"].Int(), 2);
    const auto replay = TopProperties<BattleProperties>();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->OverrideLeftPlayerName(), "Producer's Room");
    EXPECT_FALSE(replay->BattleResult()->RealtimeBattleResult()->IsWin());

    // As if the battle had played music of its own.
    ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownGachaTop);
    // Taken before the pop, as the music to be replaced. The check that the two differ needs a
    // screen whose music is not that of the event's top.
    const std::string battleMusic = ComponentLocator::Get<BgmSwitcher>()->CurrentBgm();
    ViewDirector::Current().Pop(New<PopBattleProperties>());
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    // Must be read before SetupBgm is called for the event's top below: that call sets the music
    // itself, and would hide a return that had restored nothing.
    const std::string topMusic = ComponentLocator::Get<BgmSwitcher>()->CurrentBgm();
    EXPECT_NE(topMusic, battleMusic);
    EXPECT_EQ(topMusic, ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownGameEventTop));
}

// With the song on the device, the busy mark answers the tap at once and stays up through both answers and the
// change of screen, until the replay's stage stands with its dancers.
TEST_F(EventHistoryFlow, AReplaysBusyMarkComesWithTheTapAndStaysUpUntilItsStageStands)
{
    OpenHistory(2, RaidType::event_raid, RaidMode::multi);
    // This first replay is only a warm-up that leaves the song on the device; the second one is
    // measured.
    game.Tap("scroll[1].replayButton").UntilView(ViewNames::Battle);
    ViewDirector::Current().Pop(New<PopBattleProperties>());
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    const auto overlays = ComponentLocator::Get<CommonOverlayObjects>();
    const auto stage = ComponentLocator::Get<DanceSceneManager>();
    // Both must start out false: a mark left over would pass for an answer to the tap, and a stage
    // still loaded would end the wait at its first look.
    ASSERT_FALSE(overlays->IsIndicatorShowing());
    ASSERT_FALSE(stage->IsLoaded());
    // Press, release and two steps in place of Tap, so that the mark is looked at exactly two
    // frames after the finger lifts.
    game.Press(game.PointOn("scroll[1].replayButton")).Release().Step(2);
    EXPECT_TRUE(overlays->IsIndicatorShowing()) << "two frames after the tap";
    int unmarked = 0;
    game.Until(
        [&] {
            // Counted before the stage is asked, so the look that finds it loaded counts too: the
            // mark must still be up then. One look without it makes the total 1 and fails the
            // test.
            unmarked += overlays->IsIndicatorShowing() ? 0 : 1;
            return stage->IsLoaded();
        },
        "the replay's stage");
    EXPECT_EQ(unmarked, 0) << "frames without the mark";
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
}

TEST_F(EventHistoryFlow, ASingleReplayAsksForNoOwnerAndTheDetailBreaksTheBattleDown)
{
    OpenHistory(2, RaidType::event_raid, RaidMode::single);
    game.Tap("scroll[0].resultDetailButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    // A battle fought alone has no room owner to look up, so the override of the left name stays
    // empty as well.
    EXPECT_EQ(Asked("/api/game_event/history/detail"), 0u);
    const auto detail = TopProperties<CommonLiveResultDetailProperties>();
    EXPECT_EQ(detail->OverrideLeftPlayerName(), "");
    EXPECT_FALSE(detail->RightPlayerName().empty());
    EXPECT_TRUE(detail->BattleResult()->RealtimeBattleResult()->IsWin());
}

TEST_F(EventHistoryFlow, TowersAreasAndEncoresAskTheirOwnEndpoints)
{
    // One server counts through the whole loop, yet the exact counts hold because each case has a
    // prefix of its own. A second case with the same prefix would find 2 lists.
    const struct {
        int raidId;
        RaidType type;
        std::string_view prefix;
        size_t ownerRequests;
    } cases[] = {
        {4, RaidType::tower, "/api/game_event/tower/history/", 0},
        {7, RaidType::area_event, "/api/game_event/area_event/history/", 0},
        // An encore's owner is asked for, and not shown.
        {6, RaidType::encore_event, "/api/game_event/encore_event/history/", 1},
    };
    for (const auto& [raidId, type, prefix, ownerRequests] : cases) {
        SCOPED_TRACE(prefix);
        OpenHistory(raidId, type, RaidMode::single);
        // A string_view cannot be joined to a literal with +, so the prefix becomes a string
        // first.
        const std::string path(prefix);
        EXPECT_EQ(Asked(path + "list"), 1u);
        game.Tap("scroll[0].replayButton").UntilView(ViewNames::Battle);
        EXPECT_EQ(server.LastBody(path + "replay")["history_id"].Int(), 1);
        EXPECT_EQ(Asked(path + "detail"), ownerRequests);
        EXPECT_EQ(TopProperties<BattleProperties>()->OverrideLeftPlayerName(), "");
        ViewDirector::Current().PopTo(ViewNames::TownHome, false);
        game.Settle();
    }
}

// A battle fought from the quest list heads its raid's history, and is replayed as it went; another raid's list
// does not show it.
TEST_F(EventHistoryFlow, ABattleJustFoughtHeadsItsRaidsHistory)
{
    game.StartInTown();
    OpenEventTop(game, 2, RaidType::event_raid, RaidMode::single);
    game.Tap("startButton");
    game.UntilView(ViewNames::TownGameEventQuestList);
    // Battles are played out by default; this tap turns that off, so the challenge leads straight
    // to its result.
    game.Tap("battlePlayButton");
    game.Tap("gridScroll[0].questButton").Tap("okButton").UntilView(ViewNames::TownGameEventLiveResultLayer);
    // The outcome is read from the response, not assumed, and before the pop below takes the
    // result layer away. Row and replay are then compared with it, whether won or lost.
    const bool isWin =
        TopProperties<GameEventLiveResultProperties>()->BattleResponse->BattleResult()->battle_log->IsWin();
    ViewDirector::Current().PopTo(ViewNames::TownGameEventTop, false);
    game.Settle();
    game.Tap("historyButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    EXPECT_EQ(game.TextOf("scroll[0].questNameText"), "Call and Response");
    EXPECT_EQ(bool(game.FindOrNull("scroll[0].winObject")), isWin);
    // One new battle and two of the sample fill rows 0 to 2, so row 2 exists only if the new one
    // was added and none was dropped.
    EXPECT_TRUE(game.FindOrNull("scroll[2]")) << "with the two of the sample";
    game.Tap("scroll[0].replayButton").UntilView(ViewNames::Battle);
    EXPECT_EQ(TopProperties<BattleProperties>()->BattleResult()->RealtimeBattleResult()->IsWin(), isWin);

    ViewDirector::Current().PopTo(ViewNames::TownHome, false);
    game.Settle();
    // The same raid id in the other mode: a history belongs to id and mode together. Its two
    // sample battles fill rows 0 and 1, so a row 2 could only be the battle fought alone.
    OpenHistory(2, RaidType::event_raid, RaidMode::multi);
    EXPECT_FALSE(game.FindOrNull("scroll[2]"));
}

TEST_F(EventHistoryFlow, TheFormationOpensTheCorpsChoiceInReplay)
{
    OpenHistory(2, RaidType::event_raid, RaidMode::multi);
    // detailButton opens the formation, resultDetailButton the breakdown. The room id expected
    // below is that of row 1, as in its replay.
    game.Tap("scroll[1].detailButton");
    const auto corps = TopProperties<GameEventCorpsChoiceProperties>();
    ASSERT_TRUE(corps);
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(corps->IsReplay());
    EXPECT_EQ(corps->ReplayRoomId(), 2);
    EXPECT_EQ(corps->RaidQuestId(), 1);
    EXPECT_EQ(corps->RaidMode(), RaidMode::multi);
}

// The breakdown and the formation of a past battle are left by the back key, as by their close controls.
TEST_F(EventHistoryFlow, TheBackKeyLeavesTheDetailAndTheFormation)
{
    OpenHistory(2, RaidType::event_raid, RaidMode::multi);
    game.Tap("scroll[1].resultDetailButton").UntilView(ViewNames::CommonLiveResultDetail);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);

    // The same row is used without opening the history again, which relies on the first back key
    // having closed the breakdown alone.
    game.Tap("scroll[1].detailButton").UntilView(ViewNames::TownGameEventCorpsChoice);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
}

} // namespace
} // namespace Orvel

/*
 * Drives the events' top by taps against the test server and checks the view on top, the texts and
 * toasts, and how many requests went out. A test sets the hour and edits the server's index before
 * it opens the top, because the top is filled from the index read on entry. The tests then pick a
 * banner by its position, or open one raid by its id, and press Start or another of the top's
 * buttons. Request counts are compared before and after a step, which tells a reload from a screen
 * that was merely shown again.
 */
#include "tests/flows/event/event_top_flow.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "common/arguments/party_select_properties.h"
#include "common/notices/rank_up.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/services/platform.h"
#include "masterdata/error_name_type.h"
#include "network/api_request_task.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/events/event_index.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/fixed_time.h"
#include "town/event/area/area_event_progress.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/top/game_event_top_widgets.h"
#include "view/view.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

// Opening the top costs one index request, and the eight selections that follow add none: the
// count is 1 both right after opening and at the very end.
TEST_F(EventTopFlow, TheHomeLeadsToEveryRaidInDisplayOrderAndEachFillsTheTop)
{
    At(12);
    OpenFromTheHome();
    SavePicture("EventTopFromTheHome");
    EXPECT_EQ(IndexRequests(), 1u);
    EXPECT_TRUE(game.Shows("Prism Grand Prix"));
    EXPECT_TRUE(game.Shows("Promotion Lv. 2"));

    // Positions follow the display order, so 2 and 3 are the two modes of one raid. They share a
    // name, and the challenges left tell them apart: 2 for one, 3 for the other. Position 8 has to
    // stay last, because the check after the loop looks at whichever raid was selected last.
    const struct {
        int position;
        std::string name;
        std::string challenges;
    } raids[] = {
        {2, "Starfall Festival", "2 left"}, {3, "Starfall Festival", "3 left"}, {5, "Spotlight Tower", "3 left"},
        {7, "Midnight Encore", ""},         {8, "Open Stage Night", "2 left"},
    };
    for (const auto& [position, name, challenges] : raids) {
        Select(position);
        EXPECT_TRUE(game.Shows(name)) << position;
        // An empty text means that no count is looked for; the encore's missing count is checked
        // further down by its root.
        if (!challenges.empty())
            EXPECT_TRUE(game.Shows(challenges)) << position;
    }
    // The regular raid has no links.
    EXPECT_FALSE(game.FindOrNull("topButtons"));
    Select(4);
    SavePicture("EventTopAreaEvent");
    Select(7);
    EXPECT_FALSE(game.FindOrNull("soloCountRoot"));
    SavePicture("EventTopEncore");
    Select(6);
    EXPECT_TRUE(game.Shows("Recruiting"));
    SavePicture("EventTopGuildEvent");
    EXPECT_EQ(IndexRequests(), 1u);
}

// Each event's Rules and Rewards open its own text, asked for by the event's own ids.
TEST_F(EventTopFlow, RulesAndRewardsShowEachEventsOwnText)
{
    At(12);
    OpenFromTheHome();
    // The ids are those of the raids, not of the positions: position 0 asks for event_3 and
    // position 6 for event_5. A row that mixed the two up would fail on the request's body even if
    // some text came up.
    const struct {
        int position;
        std::string_view button, id, shown;
    } cases[] = {
        {2, "descriptionButton", "event_2", "A room starts once everyone in it is ready."},
        {2, "rewardButton", "event_2_rewards", "31 medals, 1,575 gold"},
        {0, "descriptionButton", "event_3", "Choose your favourite member"},
        {0, "rewardButton", "event_3_rewards", "Aoi: Blue Hour, 4 Audition Tickets"},
        {5, "descriptionButton", "event_4", "Climb the tower floor by floor"},
        {5, "rewardButton", "event_4_rewards", "6 Sports Drinks, 1,260 gold"},
        {4, "descriptionButton", "event_7", "Tour the seaside area by area."},
        {6, "descriptionButton", "event_5", "the whole guild sings its quests together"},
        {7, "descriptionButton", "event_6", "six in front and six in support"},
    };
    for (const auto& [position, button, id, shown] : cases) {
        SCOPED_TRACE(id);
        Select(position);
        game.Tap(button);
        ASSERT_EQ(game.TopView(), ViewNames::CommonInformationComponent);
        EXPECT_EQ(server.LastBody("/api/announcement/get_text")["body_text_id"].String(), id);
        EXPECT_TRUE(game.Shows(shown));
        // None of the nine rows expects this sentence, so seeing it would mean that a text other
        // than the event's own is on the page.
        EXPECT_FALSE(game.Shows("Each draw is separate from the last"));
        game.TapEmptySpace();
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
}

// The event raid and the tower both start into the quest list, while the area event and the encore
// have maps of their own. Going back has to land on the top each time, or the next selection would
// find no menu.
TEST_F(EventTopFlow, StartOpensTheScreenOfEachKind)
{
    At(12);
    OpenFromTheHome();
    // The area event's stories and openings, as if seen before, so that its map is on top at once.
    auto& stories = ComponentLocator::Create<AreaEventsAdvManager>()->Viewed();
    // 7 is the raid id of the area event, which stands at position 4 in the menu.
    stories.ReplaceAreaEventId(7);
    for (int id = 1; id <= 20; ++id)
        stories.Add(id);
    auto& openings = ComponentLocator::Create<AreaEventOpenAreaManager>()->Viewed();
    openings.ReplaceAreaEventId(7);
    for (int id = 1; id <= 4; ++id)
        openings.Add(id);
    const struct {
        int position;
        std::string_view view;
    } starts[] = {
        {2, ViewNames::TownGameEventQuestList},
        {4, ViewNames::TownGameEventAreaEventQuestSelect},
        {5, ViewNames::TownGameEventQuestList},
        {7, ViewNames::TownGameEventEncoreEventMap},
    };
    for (const auto& [position, view] : starts) {
        Select(position);
        Start();
        EXPECT_EQ(game.TopView(), view) << position;
        game.Back();
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
    // The loop has already left the encore's map, so it is opened again to read its properties.
    // They carry raid id 6, although the banner is at position 7.
    Select(7);
    Start();
    const auto map = ViewDirector::Current().TopView()->Properties.As<EncoreEventMapProperties>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->EncoreEventId(), 6);
}

// The selected banner is raid 2, an event raid, but the name is then set up for raid 3, a ranking
// event. The party screen must therefore take its raid from the name's set-up and not from the
// banner.
TEST_F(EventTopFlow, TheDeckEditButtonOpensTheRaidsOwnDeck)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    // As the quest list sets the name up.
    game.Find("gameEventName")->GetComponent<GameEventName>()->SetupForDeckEdit(3, RaidType::ranking_event);
    game.Settle().Tap("deckEditButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberPartySelect);
    const auto party = ViewDirector::Current().TopView()->Properties.As<TownMemberPartySelectProperties>();
    ASSERT_TRUE(party);
    EXPECT_EQ(party->GameMode(), ToInt(GameMode::raid));
    EXPECT_EQ(party->RaidType(), RaidType::ranking_event);
    EXPECT_EQ(party->RaidId(), 3);
    SavePicture("TownMemberPartySelectFromTheEventName");
}

// At noon the same banner gets past the hours and on to the count of challenges, as the test with
// none left shows; at 17:45 the hours stop it first.
TEST_F(EventTopFlow, StartIsRefusedOutsideTheOpeningHours)
{
    At(17, 45);
    OpenFromTheHome();
    Select(8);
    Start();
    EXPECT_TRUE(game.Toasted("The event can't be challenged at this hour."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// Positions 3 and 2 are the solo and the multi mode of the same raid. At 4:30 the first is refused
// and the second opens its quest list, so the prohibited hours go by the mode and not by the raid.
TEST_F(EventTopFlow, ASoloRaidIsRefusedInTheProhibitedHours)
{
    At(4, 30);
    OpenFromTheHome();
    Select(3);
    Start();
    EXPECT_TRUE(game.Toasted("The event can't be challenged at this hour."));
    Select(2);
    Start();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// Runs at the hour that refuses a solo raid, so that the last check has something to rule out: the
// missing guild is told, and the hour is not mentioned.
TEST_F(EventTopFlow, AGuildEventWithoutAGuildIsRefusedFirst)
{
    At(4, 30);
    OpenFromTheHome();
    // The guild is left after the top has opened, so the refusal can't rest on what was true on
    // entry.
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    Select(6);
    Start();
    EXPECT_TRUE(game.Toasted("Join a guild to take part in guild events."));
    EXPECT_FALSE(game.Shows("The event can't be challenged at this hour."));
}

TEST_F(EventTopFlow, WithNoChallengesLeftMoreAreOfferedOrTheShortageIsTold)
{
    At(12);
    // Raid 2 in mode 2 is the banner at position 3, and raid 1 in mode 1 is the one at position 8.
    // Both edits come before the top is opened, since it reads the index then and selecting a
    // banner doesn't read it again.
    EditRaid(2, 2, [](JsonValue& raid) { raid["challenge_count"]["remaining_count"] = 0; });
    EditRaid(1, 1, [](JsonValue& raid) { raid["challenge_count"]["remaining_count"] = 0; });
    OpenFromTheHome();
    Select(3);
    Start();
    // Either dialog will do: what matters is that more challenges are offered, not whether coins
    // or an item pay for them.
    EXPECT_THAT(game.TopView(),
                testing::AnyOf(ViewNames::CommonAddCountUsingCoinDialog, ViewNames::CommonAddCountUsingItemDialog));
    // Has to be checked before the second Start, which brings up this very message.
    EXPECT_FALSE(game.Toasted("You have no challenges left, and none can be added now."));
    game.Back();

    Select(8);
    Start();
    EXPECT_TRUE(game.Toasted("You have no challenges left, and none can be added now."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The index is read at 11:59:40 with no challenges left and a reset at 12. By 12:00:10 that zero
// is ten seconds out of date, so Start has to ask for the index again before it may tell the
// player of a shortage.
TEST_F(EventTopFlow, PastAResetHourTheStartReloadsTheIndexInsteadOfRefusing)
{
    // Held, since the road to the top may take longer than the twenty seconds before the reset on a busy machine, and
    // the top would then be read past it.
    FixedTime clock("2030-06-05 11:59:40");
    server.SetGameTime({2030, 6, 5, 11, 59, 40, ServerDateTime::ServerTimeZone});
    EditRaid(2, 1, [](JsonValue& raid) {
        raid["challenge_count"]["remaining_count"] = 0;
        raid["reset_hours"] = JsonValue::Parse("[12]");
    });
    OpenFromTheHome();
    Select(2);
    // The client hears the time of any answer.
    server.SetGameTime({2030, 6, 5, 12, 0, 10, ServerDateTime::ServerTimeZone});
    QueueRequest(GameEventIndexRequest{});
    game.Settle();
    // Counted after the request above has settled, since that one asks for the index too and would
    // otherwise be taken for Start's own.
    const size_t before = IndexRequests();
    Start();
    EXPECT_EQ(IndexRequests(), before + 1);
    EXPECT_FALSE(game.Shows("You have no challenges left, and none can be added now."));
}

// The same button is tapped twice. The first tap falls while the animation plays and leaves the
// top in place; the second, once it has ended, opens the quest list, which shows that the button
// itself was working.
TEST_F(EventTopFlow, TapsWhileTheButtonsComeInDoNothing)
{
    At(12);
    OpenTop(2, RaidType::event_raid, RaidMode::multi);
    // As when the top has just been answered: the buttons come in again.
    const auto animations = game.Find<GameEventTopButtonAnimations>("buttonAnimations");
    animations->DORewind();
    animations->PlayForward();
    game.Tap("startButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Until([&] { return !animations->IsPlayingAnimation(); }, "the buttons to come in").Tap("startButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// The battle is not played: its properties are handed to the top by `PopTo`, which takes the quest
// list off on the way. The top must then open the result with the same response, and with the
// battle's `RightPlayerName` as the quest's name.
TEST_F(EventTopFlow, ABattleThatComesBackToTheTopOpensItsResult)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    Start();
    const auto battle = New<PopRaidBattleProperties>();
    battle->BattleResponse = New<GameEventChallengeBattleResponse>();
    battle->RightPlayerName = "Starfall Stage 1";
    ViewDirector::Current().PopTo(ViewNames::TownGameEventTop, false, battle);
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    const auto result = ViewDirector::Current().TopView()->Properties.As<GameEventLiveResultProperties>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->BattleResponse, battle->BattleResponse);
    EXPECT_EQ(result->QuestName(), "Starfall Stage 1");
}

// An index that was refused and given up leaves the top as it was, and a battle that comes back to it later still opens
// its result.
TEST_F(EventTopFlow, AGivenUpIndexLeavesNoLaterBattlesResultUnopened)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    Start();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    // The event found closed sends the player back to a fresh top, whose index the server refuses.
    const Lifetime questList;
    GameEventErrorHandlerBase::Raise<GameEventErrorHandlerBase>(questList,
                                                                ErrorNameType::OrvelGameEventRaidNotOpenError);
    game.Settle();
    // Set once the box is up and before it is closed, because closing it is what makes the fresh
    // top ask for the index. Any earlier index request would have used up the failure.
    server.FailNext("/api/game_event/index", 400, "Orvel.GameEvent.NotJoinedGuildError");
    game.Tap("Close");
    ASSERT_TRUE(game.Shows("You need to be in a guild to do this."));
    game.Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_TRUE(game.Shows("Starfall Festival")) << "the raid it showed";

    // The raid still shown has to be playable as before. The steps from here are those of a normal
    // return from battle, so a difference in the outcome comes from the index that was given up.
    Start();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    const auto battle = New<PopRaidBattleProperties>();
    battle->BattleResponse = New<GameEventChallengeBattleResponse>();
    battle->RightPlayerName = "Starfall Stage 1";
    ViewDirector::Current().PopTo(ViewNames::TownGameEventTop, false, battle);
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<GameEventLiveResultProperties>()->BattleResponse,
              battle->BattleResponse);
}

// A battle's experience that lifts the player a rank is held while the events are open, the quest list and the top
// included, and shown once the player is back home.
TEST_F(EventTopFlow, ARankUpWonInTheEventsWaitsUntilThePlayerLeavesThem)
{
    At(12);
    // The player starts 60 short of the next rank, so one won battle is enough to reach it. The
    // edit has to come before the game is opened and reads the player.
    server.EditDocument("shared/player", [](JsonValue& player) { player["exp"] = 10600; }); // rank 13 at 10,660
    OpenTop(2, RaidType::event_raid, RaidMode::single);
    Start();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    game.Tap("battlePlayButton");
    game.Tap("gridScroll[1].questButton").Tap("okButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    // Checked while the result is still up. Without it, the checks below that nothing shows would
    // also pass if no rank had been gained.
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->rank, 13) << "the rank is up";
    // The result may take several taps to close. The limit of five makes one that never closes
    // fail at the next line instead of looping for ever.
    for (int tap = 0; tap < 5 && game.TopView() == ViewNames::TownGameEventLiveResultLayer; ++tap)
        game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    game.Advance(2); // a while in which a rank-up that was not held would show
    EXPECT_FALSE(rankUp->IsShow()) << "held in the quest list";
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Advance(2);
    EXPECT_FALSE(rankUp->IsShow()) << "and on the top";

    game.Back();
    ASSERT_TRUE(rankUp->IsShow()) << "shown once the events are left";
    EXPECT_EQ(game.TextOf("beforeRankText.rankText"), "12");
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "13");
}

// The error is raised twice, as when two requests find the event closed. That must give a single
// dialog on the stack, and closing it must lead to one new index request, not two.
TEST_F(EventTopFlow, ClosedEventErrorsDeepDownShowOneBoxAndReturnToAFreshTop)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    Start();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    const Lifetime questList;
    for (int i = 0; i < 2; ++i)
        GameEventErrorHandlerBase::Raise<GameEventErrorHandlerBase>(questList,
                                                                    ErrorNameType::OrvelGameEventRaidNotOpenError);
    game.Settle();
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::CommonDialog; }), 1);
    // Taken before the box is closed, since the fresh top asks for the index as soon as it is.
    const size_t before = IndexRequests();
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_EQ(IndexRequests(), before + 1);
}

// The prizes are claimed on a page of their own until the last minute of June; a tap after it is told the event is
// over, and the panel makes way for a new top.
TEST_F(EventTopFlow, ThePrizesPageOpensInItsPeriodAndAfterItTheEventIsOver)
{
    FixedTime clock("2030-06-30 23:58:00");
    server.SetGameTime({2030, 6, 30, 23, 58, 0, ServerDateTime::ServerTimeZone});
    // The ranking event's own index says whether there are prizes to claim, so it is edited before
    // the top is opened.
    server.EditDocument("/api/game_event/ranking_event/index",
                        [](JsonValue& index) { index["has_physical_reward"] = true; });
    OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    RealRewardBadgeManager::DeleteBadge();
    game.Tap("startButton");
    game.Tap("requestButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownRealRewardDialog);
    game.Tap("Register");
    // The prizes page opens outside the game's views, so its address is looked for in the file
    // where the platform keeps its record.
    EXPECT_THAT(ReadFile(Platform::RecordFile()), testing::HasSubstr("/reg/tamquo-realgrand_prix/"));
    EXPECT_FALSE(RealRewardBadgeManager::IsOn(3));
    game.Tap("Close");

    // 23:58 plus two minutes is midnight on the first of July, just past the period. The panel is
    // still open from before, so the tap meets an event that ended while the player was looking at
    // it.
    clock.Advance(TimeSpan::FromMinutes(2));
    const size_t indexes = server.Requests("/api/game_event/index").size();
    game.Tap("requestButton");
    EXPECT_TRUE(game.Shows("This event is not running."));
    EXPECT_NE(game.TopView(), ViewNames::TownRealRewardDialog);
    game.Tap("Close");
    EXPECT_FALSE(game.FindOrNull("rankingEvent.closeButton"));
    // Asks for at least one more index request and not for an exact number: it is enough that the
    // new top did not reuse the old index.
    EXPECT_GT(server.Requests("/api/game_event/index").size(), indexes);
}

// The rules and the rewards open over the top, and the back key closes them as their close control does.
TEST_F(EventTopFlow, TheEventsInformationIsLeftByTheBackKey)
{
    OpenTop(2, RaidType::event_raid, RaidMode::multi);
    // Both buttons open the same view, so the trace names the one that failed. The page must be
    // gone at the end of a pass, or the next button would lie beneath it.
    for (const char* button : {"descriptionButton", "rewardButton"}) {
        SCOPED_TRACE(button);
        game.Tap(button).UntilView(ViewNames::CommonInformationComponent);
        game.Back();
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
    // Closes the page by a tap beside it, to show that this way out and the back key end on the
    // same view.
    game.Tap("descriptionButton").UntilView(ViewNames::CommonInformationComponent);
    game.TapEmptySpace();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

} // namespace
} // namespace Orvel

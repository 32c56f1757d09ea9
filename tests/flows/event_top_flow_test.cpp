/*
 * Plays the event top and the screens it leads to against a sample server, checking what is shown,
 * which view lies on top and which requests were sent. Tests set the server's clock and edit its
 * answers before the top opens, because the raids are read from one index answer and later edits
 * show only after another request. The base fixture opens the top from the home or directly on a
 * chosen raid, and closes the tips that come over it; the derived fixtures start on one raid and
 * add steps for its panel. Time moves by explicit advances, so a check made too early would see a
 * view or animation still on its way.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/json/json.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/services/platform.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/error_name_type.h"
#include "network/api_request_task.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/events/event_index.h"
#include "network/apis/player/item_records.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "town/event/area/area_event_progress.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/ranking/game_event_ranking_properties.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/top/game_event_top_widgets.h"
#include "town/party/party_select_properties.h"
#include "ui/effects/separation_transition.h"
#include "view/view.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// The index lists nine raids, one event of each kind in one or two modes. By display order: the ranking event (both
// modes), the event raid (both), the area event, the tower, the guild event, the encore and the regular raid.
class EventTopFlow : public GameFlow {
protected:
    // Only the hour and minute vary, on one fixed day in the server's own zone. The day matters
    // too: the ranking event is in its qualifiers on it, so moving it would change what those
    // tests see.
    void At(int hour, int minute = 0)
    {
        server.SetGameTime({2030, 6, 5, hour, minute, 0, ServerDateTime::ServerTimeZone});
    }

    // Leaves the top uncovered and with its index loaded, so a test that edits the index must do
    // so before calling this.
    void OpenFromTheHome()
    {
        game.StartInTown();
        game.Tap("live").Advance(0.5).Tap("Events");
        ReadTheEncoresTips();
    }

    /// Over the top the first time, as the index lists an encore event.
    void ReadTheEncoresTips()
    {
        // The tips lie over the top, so they have to be closed before the menu or the buttons can
        // be tapped. The wait fits only a first opening, since tips already read do not return.
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close").Advance(1);
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }

    // Goes straight to one raid without the home or the side menu. Id and mode are both needed, as
    // one event can be listed in two modes: raid 2 has an entry for mode 1 and another for mode 2.
    void OpenTop(int raidId, RaidType type, RaidMode mode)
    {
        const auto top = New<GameEventTopProperties>();
        top->SetRaidId(raidId);
        top->SetRaidType(type);
        top->SetRaidMode(mode);
        game.Open(ViewNames::TownGameEventTop, top);
        ReadTheEncoresTips();
    }

    /// Of the side menu, counting from 0. The first five are in sight at the top, the last five at the bottom.
    void Select(int position)
    {
        // An entry must be in sight before it is tapped, so the list is first wheeled to one of
        // its ends. Position 4 is visible from both ends and is reached from the bottom; Select(8)
        // wheels by -20 and then taps scroll[8].
        game.Wheel("scroll", position < 4 ? 20 : -20).Advance(0.5);
        game.Tap(fmt::format("scroll[{}]", position)).Advance(0.5);
    }
    void Start() { game.Tap("startButton").Advance(0.5); }

    // Edits the entry that matches both id and mode, leaving the event's other mode as it was.
    // When nothing matches, nothing is edited and no failure is raised, so a mistyped id shows up
    // only in the test's later expectations.
    void EditRaid(int raidId, int mode, const std::function<void(JsonValue&)>& edit)
    {
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_id"].Int() == raidId && raid["raid_mode"].Int() == mode)
                    edit(raid);
        });
    }

    // Counts every index request so far, including one that a test queues itself. Tests that look
    // for a reload therefore take the count just before the step and compare it afterwards.
    size_t IndexRequests() const { return server.Requests("/api/game_event/index").size(); }
};

// The request count is checked at both ends: moving through the menu must fill the top from the
// index already held, without asking the server again.
TEST_F(EventTopFlow, TheHomeLeadsToEveryRaidInDisplayOrderAndEachFillsTheTop)
{
    At(12);
    OpenFromTheHome();
    SavePicture("EventTopFromTheHome");
    EXPECT_EQ(IndexRequests(), 1u);
    EXPECT_TRUE(game.Shows("Prism Grand Prix"));
    EXPECT_TRUE(game.Shows("Promotion Lv. 2"));

    // Positions 2 and 3 are the two modes of one event and share a name, so only the count, 2 left
    // against 3 left, shows that the selection really moved from one to the other.
    const struct {
        int position;
        std::string name;
        std::string challenges;
    } raids[] = {
        {2, "Starfall\nFestival", "2 left"}, {3, "Starfall\nFestival", "3 left"}, {5, "Spotlight Tower", "3 left"},
        {7, "Midnight Encore", ""},          {8, "Open Stage Night", "2 left"},
    };
    for (const auto& [position, name, challenges] : raids) {
        Select(position);
        EXPECT_TRUE(game.Shows(name)) << position;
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
    // Eight selections have been made since the top opened, and the one request is still the one
    // made on opening.
    EXPECT_EQ(IndexRequests(), 1u);
}

// Each kind of event has its own screen behind the same button. The event raid and the tower share
// the quest list, while the area event and the encore go to maps of their own.
TEST_F(EventTopFlow, StartOpensTheScreenOfEachKind)
{
    At(12);
    OpenFromTheHome();
    // The area event's stories and openings, as if seen before, so that its map is on top at once.
    auto& stories = ComponentLocator::Create<AreaEventsAdvManager>()->Viewed();
    stories.ReplaceAreaEventId(7);
    for (int id = 1; id <= 20; ++id)
        stories.Add(id);
    // The openings are kept apart from the stories, so both records have to be filled; either one
    // left empty could put something over the map and change the view on top.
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
        // The next round selects from the side menu, so each screen must first give way to the top
        // again.
        game.Back().Advance(1);
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
    // The loop has checked only the name of the view. The encore is opened once more to see that
    // the map was given the encore event's own id, 6.
    Select(7);
    Start();
    const auto map = ViewDirector::Current().TopView()->Properties.As<EncoreEventMapProperties>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->EncoreEventId(), 6);
}

TEST_F(EventTopFlow, TheDeckEditButtonOpensTheRaidsOwnDeck)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    // As the quest list sets the name up.
    game.Find("gameEventName")->GetComponent<GameEventName>()->SetupForDeckEdit(3, RaidType::ranking_event);
    game.Advance(0.5).Tap("deckEditButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberPartySelect);
    const auto party = ViewDirector::Current().TopView()->Properties.As<TownMemberPartySelectProperties>();
    ASSERT_TRUE(party);
    // The raid selected in the menu is an event raid, while the name widget was set up with raid 3
    // of the ranking event. These values can therefore come only from the widget, not from the
    // top's selection.
    EXPECT_EQ(party->GameMode(), ToInt(GameMode::raid));
    EXPECT_EQ(party->RaidType(), RaidType::ranking_event);
    EXPECT_EQ(party->RaidId(), 3);
    SavePicture("TownMemberPartySelectFromTheEventName");
}

// At 17:45 the regular raid, last in the menu, is closed. It can still be selected and its start
// button tapped; the refusal comes at the tap and leaves the top where it is.
TEST_F(EventTopFlow, StartIsRefusedOutsideTheOpeningHours)
{
    At(17, 45);
    OpenFromTheHome();
    Select(8);
    Start();
    EXPECT_TRUE(game.Shows("The event can't be challenged at this hour."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// Positions 3 and 2 are the same event in its solo and its other mode. At 4:30 the first is
// refused and the second opens, so the prohibited hours go by the mode and not by the event.
TEST_F(EventTopFlow, ASoloRaidIsRefusedInTheProhibitedHours)
{
    At(4, 30);
    OpenFromTheHome();
    Select(3);
    Start();
    EXPECT_TRUE(game.Shows("The event can't be challenged at this hour."));
    Select(2);
    Start();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// The hour is one at which a solo raid is refused, and the second expectation makes sure that the
// player hears about the guild and not about the hour.
TEST_F(EventTopFlow, AGuildEventWithoutAGuildIsRefusedFirst)
{
    At(4, 30);
    OpenFromTheHome();
    // The guild is left after the top has opened, so the start has to look at the guild as it is
    // at the tap and not as it was when the screen was filled.
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    Select(6);
    Start();
    EXPECT_TRUE(game.Shows("Join a guild to take part in guild events."));
    EXPECT_FALSE(game.Shows("The event can't be challenged at this hour."));
}

// Zero challenges left has two outcomes. Raid 2 in mode 2, at position 3, can be topped up and
// leads to a dialog; the regular raid cannot and only gets the message.
TEST_F(EventTopFlow, WithNoChallengesLeftMoreAreOfferedOrTheShortageIsTold)
{
    At(12);
    EditRaid(2, 2, [](JsonValue& raid) { raid["challenge_count"]["remaining_count"] = 0; });
    EditRaid(1, 1, [](JsonValue& raid) { raid["challenge_count"]["remaining_count"] = 0; });
    OpenFromTheHome();
    Select(3);
    Start();
    // Whether coins or an item are offered does not matter here, so either dialog passes; what
    // counts is that more challenges are offered instead of the shortage being told.
    EXPECT_THAT(game.TopView(),
                testing::AnyOf(ViewNames::CommonAddCountUsingCoinDialog, ViewNames::CommonAddCountUsingItemDialog));
    EXPECT_FALSE(game.Shows("You have no challenges left, and none can be added now."));
    // The dialog covers the side menu and must be gone before the next raid can be selected.
    game.Back().Advance(1);

    Select(8);
    Start();
    EXPECT_TRUE(game.Shows("You have no challenges left, and none can be added now."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The count held by the client is out of date once a reset hour has passed. The index is read at
// 11:59:40 with 0 left and a reset at 12; by 12:00:10 that 0 can no longer be relied on, so the
// start asks for the index again.
TEST_F(EventTopFlow, PastAResetHourTheStartReloadsTheIndexInsteadOfRefusing)
{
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
    // Taken after the queued request, which is itself an index request. The one more expected
    // below is then the start's own.
    const size_t before = IndexRequests();
    Start();
    game.Advance(1);
    EXPECT_EQ(IndexRequests(), before + 1);
    EXPECT_FALSE(game.Shows("You have no challenges left, and none can be added now."));
}

// A tap during the entrance of the buttons must be dropped, not kept for later: after the
// animation has ended it takes a second tap to open the quest list.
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
    game.Advance(1).Tap("startButton");
    // The list is on top without any advance after the tap. The first check was made just as soon
    // after its own tap, so it did not pass merely because the view needed time to appear.
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// The quest list is opened first so that there is a view above the top to pop. The properties
// given to the pop carry the battle to the top, which passes the same response on to the result
// and uses RightPlayerName as the quest's name.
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
    game.Settle().Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    const auto result = ViewDirector::Current().TopView()->Properties.As<GameEventLiveResultProperties>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->BattleResponse, battle->BattleResponse);
    EXPECT_EQ(result->QuestName(), "Starfall Stage 1");
}

TEST_F(EventTopFlow, ClosedEventErrorsDeepDownShowOneBoxAndReturnToAFreshTop)
{
    At(12);
    OpenFromTheHome();
    Select(2);
    Start();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    const Lifetime questList;
    // Both errors are raised before anything settles, as when two requests fail together. The
    // second must not add a box of its own, or the player would have to close two.
    for (int i = 0; i < 2; ++i)
        GameEventErrorHandlerBase::Raise<GameEventErrorHandlerBase>(questList,
                                                                    ErrorNameType::OrvelGameEventRaidNotOpenError);
    game.Settle();
    // Counts over the whole stack, because a second box lying under the first would not show in
    // the view on top.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::CommonDialog; }), 1);
    const size_t before = IndexRequests();
    game.Tap("Close").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    // The count was taken with the box still open, so this one request belongs to closing it; the
    // top that comes back is filled from a new index.
    EXPECT_EQ(IndexRequests(), before + 1);
}

// The ranking event is in its qualifiers, with Aoi Kirisawa the favourite, not yet confirmed.
class RankingEventFlow : public EventTopFlow {
protected:
    void SetUp() override
    {
        At(12);
        OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    }

    // For the ranking event the start button opens a panel inside the top instead of a new view.
    // The view on top stays the same, so whether the panel is open has to be told from its close
    // button.
    void OpenThePanel() { game.Tap("startButton").Advance(1); }
    void StartFromThePanel() { game.Tap("rankingEvent.startButton").Advance(1); }
    bool IsPanelOpen() const { return game.FindOrNull("rankingEvent.closeButton") != nullptr; }

    /// As the member select dialog answers.
    void PickMember(int characterId)
    {
        // Pops the view on top with the chosen member as its answer, so the member select dialog
        // must be on top when this is called. Settling lets the requests caused by the choice be
        // answered before the screen is looked at.
        const auto chosen = New<CommonMemberSelectDialogExitProperties>();
        chosen->SetSelectCharacterId(characterId);
        ViewDirector::Current().Pop(chosen);
        game.Settle().Advance(1);
    }
};

// The back key is taken by the panel first: one press closes it and leaves the top standing.
TEST_F(RankingEventFlow, StartOpensOnlyThePanelAndTheBackKeyClosesIt)
{
    OpenThePanel();
    EXPECT_TRUE(IsPanelOpen());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/index").size(), 1u);
    EXPECT_TRUE(game.Shows("Rank 214"));

    game.Back().Advance(1);
    EXPECT_FALSE(IsPanelOpen());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// Confirming sends the favourite once, as character 1 of ranking event 3, and only then opens the
// quest list. From then on the start leads there directly.
TEST_F(RankingEventFlow, ConfirmingTheFavouriteFixesItAndOpensTheQuestList)
{
    OpenThePanel();
    StartFromThePanel();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your Favourite"));
    SavePicture("RankingEventRecommendConfirm");
    game.Tap("OK").Advance(1);
    const JsonValue sent = server.LastBody("/api/game_event/ranking_event/fix_best_character");
    EXPECT_EQ(sent["ranking_event_id"].Int(), 3);
    EXPECT_EQ(sent["fix_best_character_id"].Int(), 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    // Back on the top the panel asks again, and the next start needs no confirmation.
    game.Back().Advance(1);
    EXPECT_TRUE(IsPanelOpen());
    // The panel's first opening made one request and the return from the quest list the second, so
    // what it shows after the return is freshly read.
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/index").size(), 2u);
    StartFromThePanel();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    // Still the single request of the first confirmation; the second start sent none.
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/fix_best_character").size(), 1u);
}

// Member 1 is already the favourite, so picking her closes the dialog without a request. Member 2
// differs and is sent, the rank shown becomes hers, and the next start asks for confirmation again
// with her name.
TEST_F(RankingEventFlow, ChoosingAnotherFavouriteChangesItAndTheSameOneSendsNothing)
{
    OpenThePanel();
    StartFromThePanel();
    game.Tap("Change").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::CommonMemberSelectDialog);
    PickMember(1);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/change_best_character").empty());

    game.Tap("rankingEvent.changeRecommendButton").Advance(1);
    PickMember(2);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/change_best_character")["to_best_character_id"].Int(), 2);
    EXPECT_TRUE(game.Shows("Rank 44"));
    StartFromThePanel();
    EXPECT_TRUE(game.Shows("You are cheering for Hinata Morizono."));
}

// The favourite is wiped in, then its effect plays; again each time that the panel opens.
TEST_F(RankingEventFlow, TheFavouriteComesInWithItsEffect)
{
    OpenThePanel();
    const auto transition = game.Find<SeparationTransition>("avatarLargeSparationTransition");
    const auto effect = game.Find<TimelineDirector>("avatarLargeDirector");
    // Opening the panel has already let a second pass, in which the wipe and the effect have both
    // run to their end.
    EXPECT_FALSE(transition->IsPlaying());
    EXPECT_GE(effect->Time(), effect->Duration());

    Lifetime watch;
    int plays = 0;
    bool isAfterTheWipe = true;
    // Subscribed after the first opening, so only the second is counted. The flag is read at the
    // moment the effect starts and, once false, stays false whatever later plays do.
    effect->OnPlayed().Subscribe(watch, [&] {
        ++plays;
        isAfterTheWipe = isAfterTheWipe && !transition->IsPlaying();
    });
    game.Back().Advance(1);
    ASSERT_FALSE(IsPanelOpen());
    OpenThePanel();
    game.Advance(1);
    // The flag starts out true and would pass if the effect never played, so the number of plays
    // has to be checked along with it.
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(isAfterTheWipe);
}

// Each tab asks once; another member's fans are asked for again, and the player is not among them.
TEST_F(RankingEventFlow, TheRankingScreenAsksEachTabOnceAndAgainForAnotherMember)
{
    // Counts the requests for one of the rankings by the last part of its path; a refused or
    // repeated request would count as well.
    const auto asked = [&](std::string_view ranking) {
        return server.Requests(std::string("/api/game_event/ranking_event/") + std::string(ranking)).size();
    };
    OpenThePanel();
    game.Tap("totalMyRanking.rankingButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    EXPECT_EQ(asked("overall_ranking"), 1u);
    EXPECT_EQ(asked("best_character_ranking"), 0u);
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Rank 214");
    EXPECT_TRUE(game.FindOrNull("totalRankingScroll[0]"));

    game.Tap("recommendTab").Advance(1);
    EXPECT_EQ(asked("best_character_ranking"), 1u);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/best_character_ranking")["best_character_id"].Int(), 1);
    EXPECT_TRUE(game.Shows("Fans of Aoi Kirisawa"));
    // Leaving a tab and coming back uses the rows already held, so both counts stay at 1.
    game.Tap("totalTab").Advance(1).Tap("recommendTab").Advance(1);
    EXPECT_EQ(asked("overall_ranking"), 1u);
    EXPECT_EQ(asked("best_character_ranking"), 1u);

    game.Tap("recommendFilterButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::CommonMemberSelectDialog);
    PickMember(1);
    // Choosing the member on show must not ask again: the count stays at 1 here and becomes 2 only
    // with member 2 below.
    EXPECT_EQ(asked("best_character_ranking"), 1u) << "the member shown already";
    game.Tap("recommendFilterButton").Advance(1);
    PickMember(2);
    EXPECT_EQ(asked("best_character_ranking"), 2u);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/best_character_ranking")["best_character_id"].Int(), 2);
    EXPECT_TRUE(game.Shows("Fans of Hinata Morizono"));
    EXPECT_EQ(game.TextOf("recommendCharacterMyRankCell.rankingText"), "Not ranked yet");
    SavePicture("TownGameEventRankingOfAnotherMember");
}

// Before the qualifiers nothing is asked; while the ranking is counted its rows stay hidden.
TEST_F(RankingEventFlow, TheRankingScreenShowsNoRowsBeforeTheTermOrWhileCounting)
{
    // Opens the screen without the panel, so the period and the player's own standing are exactly
    // those given here: ranked, 214th, 3,200 points and already aggregated.
    const auto open = [&](GameEventRanking::Period period) {
        const auto ranking = New<GameEventRankingProperties>();
        ranking->SetRankingEventId(3);
        ranking->SetPeriod(period);
        ranking->SetSelectRecommendId(1);
        ranking->OverallMyRanking = New<GameEventRankingEventMyRanking>();
        ranking->OverallMyRanking->is_ranked_in = true;
        ranking->OverallMyRanking->rank = 214;
        ranking->OverallMyRanking->score = 3200;
        ranking->OverallMyRanking->RankingStatus = RankingStatus::aggregated;
        game.Open(ViewNames::TownGameEventRanking, ranking).Advance(1);
    };
    open(GameEventRanking::Period::QualifyingPrevious);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/overall_ranking").empty());
    // The rank given is 214, yet before the term it is held back, while the points are shown all
    // the same.
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Not ranked yet");
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingPointText"), "3,200 pt");
    EXPECT_TRUE(game.Shows("The ranking opens with the qualifying term."));
    game.Tap("closeButton").Advance(1);

    server.EditDocument("/api/game_event/ranking_event/overall_ranking",
                        [](JsonValue& answer) { answer["status"] = 2; });
    open(GameEventRanking::Period::Qualifying);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/overall_ranking").size(), 1u);
    EXPECT_FALSE(game.FindOrNull("totalRankingRoot"));
    EXPECT_TRUE(game.Shows("The ranking is being counted. Please check again later."));
    // The properties still say aggregated with rank 214. The status in the server's answer takes
    // precedence over them and hides the rank together with the rows.
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Not ranked yet");
}

// A refused ranking says why; the screen stays, and the tab is asked again when it is chosen again.
TEST_F(RankingEventFlow, ARankingRefusedByTheServerSaysWhyAndIsAskedAgainLater)
{
    OpenThePanel();
    game.Tap("totalMyRanking.rankingButton").Advance(1);
    // Only the next request to this path is refused, so the tab's second choice gets a proper
    // answer.
    server.FailNext("/api/game_event/ranking_event/best_character_ranking", 400, "Orvel.GameEvent.RaidNotActiveError");
    game.Tap("recommendTab").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This event is not running."));
    game.Tap("Close").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    game.Tap("totalTab").Advance(1).Tap("recommendTab").Advance(1);
    // The refused request and the repeated one make two. A refusal must not count as the tab
    // having been loaded, or the rows would never come.
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/best_character_ranking").size(), 2u);
    EXPECT_TRUE(game.FindOrNull("recommendRankingScroll[0]"));
}

// The rewards of the term under way show who holds each band's last place; the other term's do not.
TEST_F(RankingEventFlow, TheRankingRewardsShowTheirTermsAndTheCurrentHolders)
{
    OpenThePanel();
    game.Tap("rankingEvent.rankingRewardButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    // The points of the current holders are not part of the rewards; opening this page asks for
    // the favourite's ranking to find them.
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/best_character_ranking").size(), 1u);
    EXPECT_TRUE(game.Shows("Ranks 1 to 10"));
    EXPECT_TRUE(game.FindOrNull("recommendRewardList.scroll[0].currentPointRoot"));
    EXPECT_EQ(game.TextOf("recommendRewardList.scroll[0].currentPointValueText"), "15,400 pt");
    game.Tap("Final").Advance(1);
    // On this date the final term has not begun, so nobody holds its places and the row for the
    // current points is left out.
    EXPECT_FALSE(game.FindOrNull("recommendRewardList.scroll[0].currentPointRoot"));
    EXPECT_TRUE(game.Shows("Signed instant photo")) << "the final term's prize";
    game.Tap("closeButton").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

TEST_F(RankingEventFlow, AFixRefusedForItsPeriodSaysSoAndItsCloseReloadsTheTop)
{
    OpenThePanel();
    server.FailNext("/api/game_event/ranking_event/fix_best_character", 400,
                    "Orvel.GameEvent.NotBestCharacterFixablePeriodError");
    StartFromThePanel();
    game.Tap("OK").Advance(1);
    EXPECT_TRUE(game.Shows("The qualifiers are over, so your favourite can no longer be confirmed for them."));
    // Read while the error box is still open, so that the one further request can be put down to
    // its close button. The panel goes with the old top.
    const size_t before = IndexRequests();
    game.Tap("Close").Advance(1);
    EXPECT_FALSE(IsPanelOpen());
    EXPECT_EQ(IndexRequests(), before + 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The sample player's guild, Starlight Circle, is second in the first of two groups.
class GuildEventFlow : public EventTopFlow {
protected:
    void SetUp() override
    {
        At(12);
        OpenTop(5, RaidType::guild_event, RaidMode::multi);
    }
};

// The player's guild is second, so its row is gridScroll[1] and its detail button is disabled. The
// row above it belongs to guild 2, whose id must be the one sent.
TEST_F(GuildEventFlow, TheRankingOpensAnotherGuildsDetailButNotTheOwn)
{
    game.Tap("guildRanking.detailButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventGuildEventRanking);
    EXPECT_FALSE(game.Find<CommonPushButton>("gridScroll[1].detailButton")->IsInteractable());
    game.Tap("gridScroll[0].detailButton").Advance(1);
    EXPECT_EQ(server.LastBody("/api/guild/detail_simple")["guild_id"].Int(), 2);
    EXPECT_EQ(game.TopView(), ViewNames::CommonGuildDetailDialog);
}

// The guild's 52,000 points reach the rungs of 10,000 and 40,000 of six: the list, from the highest, opens with the
// highest reached in sight under three it has not.
TEST_F(GuildEventFlow, ThePointRewardsOpenAtTheHighestRungReached)
{
    game.Tap("rewardButton").Advance(1).Tap("By Points").Advance(1);
    EXPECT_TRUE(game.Shows("40,000 pt"));
    EXPECT_TRUE(game.Shows("250,000 pt"));
    // Two of the six rungs are reached, which leaves four above them. Three of those are in sight,
    // so 250,000 is the uppermost one seen and 360,000 lies scrolled out of view; a list left at
    // its start would show it.
    EXPECT_FALSE(game.Shows("360,000 pt"));
}

TEST_F(GuildEventFlow, WhileTheRankingIsCountedEverythingSaysSo)
{
    // The counting state comes in two answers, in the raid's entry of the index and in the guild
    // ranking itself. Both are edited so that the top and the ranking agree.
    EditRaid(5, 1, [](JsonValue& raid) { raid["guild_event"]["ranking_status"] = 2; });
    server.EditDocument("/api/game_event/guild_event/ranking/index",
                        [](JsonValue& ranking) { ranking["aggregation_status"] = 2; });
    // Read once, the encore's tips do not come again.
    game.Back().Advance(1);
    // Setting up the fixture has already opened a top with the unedited index, so a new one is
    // opened to read the edits. OpenTop does not serve here, as it waits for tips that will not
    // appear.
    const auto guild = New<GameEventTopProperties>();
    guild->SetRaidId(5);
    guild->SetRaidType(RaidType::guild_event);
    guild->SetRaidMode(RaidMode::multi);
    game.Open(ViewNames::TownGameEventTop, guild).Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_EQ(game.TextOf("guildRanking.rankText"), "Counting…");
    EXPECT_EQ(game.TextOf("guildTotalPoint.totalPointText"), "Counting…");
    game.Tap("guildRanking.detailButton").Advance(1);
    EXPECT_TRUE(game.Shows("The ranking is being counted. Please check again later."));
}

// The ranking event offers a present chance for half an hour.
class PresentChanceFlow : public EventTopFlow {
protected:
    // The offer is put into the ranking event's answer before the panel first asks for it. Each
    // test then begins on the present chance screen, opened from the panel.
    void SetUp() override
    {
        At(12);
        server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
            index["present_chance"] = JsonValue::Parse(
                R"({"expire_at": "$now+30m", "is_appearance_present_chance": true, "present_bonus_group_id": 1})");
        });
        OpenTop(3, RaidType::ranking_event, RaidMode::multi);
        game.Tap("startButton").Advance(1);
        game.Tap("presentSelectButton").Advance(1);
    }
};

// The bonus is requested only after the coin dialog is answered with OK, and the id sent, 2, is
// that of the coin offer.
TEST_F(PresentChanceFlow, CoinsBuyTheBonusAfterTheirConfirmation)
{
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance);
    SavePicture("PresentChanceSelector");
    game.Tap("coinButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::CommonCoinConfirmDialog);
    game.Tap("OK").Advance(1);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/present_chance/select_bonus")["present_bonus_id"].Int(),
              2);
    EXPECT_TRUE(game.Shows("Present Bonus On!"));
    SavePicture("PresentChanceResult");
    game.Tap("Close").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

TEST_F(PresentChanceFlow, TooFewItemsLeadToTheShop)
{
    // The player's items are emptied after the screen has opened, so the tap has to go by what is
    // held at that moment. It leads to the shop, and no purchase is sent.
    EntityRepository::Set(New<ConsumableItemEntity>(std::vector<Ref<ItemPlayerConsumableItem>>{}));
    game.Tap("itemButton").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownShopTop);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/present_chance/select_bonus").empty());
}

TEST_F(PresentChanceFlow, TooLittleMoneyIsToldAndNothingIsBought)
{
    // The money is lowered with the screen already open, so it too is checked at the tap. The
    // message comes from the client alone, as no request goes out.
    EntityRepository::Get<PlayerEntity>()->Player->money = 4999;
    game.Tap("moneyButton").Advance(0.5);
    EXPECT_TRUE(game.Shows("You don't have enough money."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/present_chance/select_bonus").empty());
}

// The prizes are claimed on a page of their own until the last minute of June; a tap after it is told the event is
// over, and the panel makes way for a new top.
TEST_F(EventTopFlow, ThePrizesPageOpensInItsPeriodAndAfterItTheEventIsOver)
{
    // The client's clock and the server's are set to the same moment, two minutes before the end
    // of June.
    FixedTime clock("2030-06-30 23:58:00");
    server.SetGameTime({2030, 6, 30, 23, 58, 0, ServerDateTime::ServerTimeZone});
    server.EditDocument("/api/game_event/ranking_event/index",
                        [](JsonValue& index) { index["has_physical_reward"] = true; });
    OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    RealRewardBadgeManager::DeleteBadge();
    game.Tap("startButton").Advance(1);
    game.Tap("requestButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownRealRewardDialog);
    game.Tap("Register").Advance(0.5);
    // The page opened outside the game is read back from the platform's record file.
    EXPECT_THAT(ReadFile(Platform::RecordFile()), testing::HasSubstr("/reg/tamquo-realgrand_prix/"));
    EXPECT_FALSE(RealRewardBadgeManager::IsOn(3));
    game.Tap("Close").Advance(1);

    // 23:58 and two minutes make midnight, the first moment of July, just after the period. The
    // dialog was closed before that, so the next tap has to check the period anew.
    clock.Advance(TimeSpan::FromMinutes(2));
    const size_t indexes = server.Requests("/api/game_event/index").size();
    game.Tap("requestButton").Advance(1);
    EXPECT_TRUE(game.Shows("This event is not running."));
    EXPECT_NE(game.TopView(), ViewNames::TownRealRewardDialog);
    game.Tap("Close").Advance(1);
    EXPECT_FALSE(game.FindOrNull("rankingEvent.closeButton"));
    // Checks only that the index was read again after the tap, not how many times.
    EXPECT_GT(server.Requests("/api/game_event/index").size(), indexes);
}

// Between the terms on the server's clock, though still in the qualifiers by a device's clock at UTC: the qualifying
// ranking is not yet aggregated, so the favourite cannot be changed.
class RankingEventBetweenTerms : public EventTopFlow {
protected:
    void SetUp() override
    {
        // The device is put at UTC while the server stands at 00:30 on 11 June in its own zone.
        // For a server zone more than half an hour ahead of UTC the device's date is still 10
        // June, so the two clocks fall on different sides of midnight.
        WallClock::SetDeviceZone(TimeSpan());
        server.SetGameTime({2030, 6, 11, 0, 30, 0, ServerDateTime::ServerTimeZone});
    }
    // The device zone is set through a static call and outlasts the fixture, so it is cleared
    // here; otherwise later tests in the same process would run at UTC.
    void TearDown() override { WallClock::SetDeviceZone(std::nullopt); }
};

TEST_F(RankingEventBetweenTerms, TheTermsAreReadOnTheServersClock)
{
    OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    game.Tap("startButton").Advance(1);
    // The panel has to be open for the next check to mean anything, since the change button would
    // also be missing from a closed one.
    ASSERT_TRUE(game.FindOrNull("rankingEvent.closeButton"));
    EXPECT_FALSE(game.FindOrNull("changeRecommendButton"));
}

} // namespace
} // namespace Orvel

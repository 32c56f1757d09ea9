#include "base/json/json.h"
#include "common/arguments/battle_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "core/system/server_date_time.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/quests.h"
#include "network/apis/units/battle_records.h"
#include "network/entities/events/game_event_entity.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/event_top.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/preparation/raid_corps_choice.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_properties.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

// At noon the event raid (third in the top's menu) and the regular raid (last) are open; at 17:45 the regular raid is
// closed. The quest list of the sample answers quests of levels 1, 2 and 3 in that order.
class EventQuestFlow : public GameFlow {
protected:
    void At(int hour, int minute = 0)
    {
        server.SetGameTime({2030, 6, 5, hour, minute, 0, ServerDateTime::ServerTimeZone});
    }

    void OpenQuestList(int position)
    {
        game.StartInTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        SelectEventBanner(game, position);
        game.Tap("startButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    }

    /// Straight from the top of that raid.
    void OpenQuestListOf(int raidId, RaidType type, RaidMode mode)
    {
        game.StartInTown();
        OpenEventTop(game, raidId, type, mode);
        game.Tap("startButton");
        if (type == RaidType::ranking_event) {
            game.Tap("rankingEvent.startButton");
            if (game.TopView() == ViewNames::CommonDialog)
                game.Tap("OK");
        }
        // The memoria offer may have come over it.
        ASSERT_THAT(game.Stack(), testing::Contains(std::string(ViewNames::TownGameEventQuestList)));
    }

    const GameEventPreparationComponent& Preparation() const
    {
        return *game.Find("corpsPreparation")->GetComponent<GameEventPreparationComponent>();
    }

    /// At the highest speed, and then leaves it.
    void WatchTheBattle()
    {
        game.UntilView(ViewNames::Battle)
            .Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
        game.Tap("speedButton").Tap("speedButton");
        game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's end", 120).Settle();
        game.Tap("closeButton");
    }

    /// The preparation's challenge, watched through when battles are played, up to its result.
    void ChallengeUntilTheResult()
    {
        game.Tap("okButton");
        game.Until(
            [&] {
                return game.TopView() == ViewNames::TownGameEventLiveResultLayer || game.TopView() == ViewNames::Battle;
            },
            "the battle", 30);
        if (game.TopView() == ViewNames::Battle)
            WatchTheBattle();
        game.UntilView(ViewNames::TownGameEventLiveResultLayer);
    }

    void SetRemainingChallenges(int raidId, RaidMode mode, int count)
    {
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_id"].Int() == raidId && raid["raid_mode"].Int() == static_cast<int>(mode))
                    raid["challenge_count"]["remaining_count"] = count;
        });
    }

    /// From the quest list or the preparation on show, as a player goes: one battle of the raid, which leaves it that
    /// many challenges (the server spends one unless the raid is unlimited), and its result closed by its button. A
    /// present chance that the result offers is taken with coins, or left.
    void ReturnFromALiveResult(bool isUnlimited, int remaining, bool takesTheBonus = false)
    {
        const bool isFromTheList = game.TopView() == ViewNames::TownGameEventQuestList;
        int raidId = 0;
        RaidMode mode{};
        if (isFromTheList) {
            const auto list = TopProperties<RaidEventQuestListProperties>();
            ASSERT_TRUE(list);
            raidId = list->RaidId();
            mode = list->RaidMode();
        } else {
            const auto corps = TopProperties<GameEventCorpsChoiceProperties>();
            ASSERT_TRUE(corps);
            raidId = corps->RaidId();
            mode = corps->RaidMode();
        }
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_id"].Int() == raidId && raid["raid_mode"].Int() == static_cast<int>(mode)) {
                    raid["challenge_count"]["is_unlimited"] = isUnlimited;
                    raid["challenge_count"]["remaining_count"] = isUnlimited ? remaining : remaining + 1;
                }
        });
        if (isFromTheList) {
            if (GameEventBattlePlaySettings::IsOn())
                game.Tap("battlePlayButton");
            game.Tap("gridScroll[0].questButton");
            ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        }
        ChallengeUntilTheResult();
        // Each tap first skips what the result still plays; its toasts hold taps back meanwhile. The last challenge of
        // a won ranking battle offers a present chance over the result, which is bought with coins or left.
        for (int tap = 0; tap < 10; ++tap) {
            game.Until([] { return !IsTapBlocked(); }, "the result to take taps", 30);
            if (game.TopView() == ViewNames::TownGameEventPresentChance) {
                if (takesTheBonus)
                    game.Tap("coinButton").Tap("OK").Tap("Close");
                else
                    game.Back();
            } else if (game.TopView() == ViewNames::TownGameEventLiveResultLayer) {
                game.Tap("closeButton");
            } else {
                break;
            }
        }
        game.Settle();
    }

    template <class T>
    Ref<T> TopProperties() const
    {
        return ViewDirector::Current().TopView()->Properties.As<T>();
    }
};

TEST_F(EventQuestFlow, FromTheHomeTheHardestQuestComesFirstAndLeadsIntoItsPreparationAndItsDetails)
{
    At(12);
    // What the raid has left now, as after a purchase, not what the list's file says.
    server.EditDocument("/api/game_event/index", [](JsonValue& index) {
        for (JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 2 && raid["raid_mode"].Int() == 1)
                raid["challenge_count"]["remaining_count"] = 7;
    });
    OpenQuestList(2);
    EXPECT_EQ(game.TextOf("challengeCount"), "7");
    const std::string power = game.TextOf("partyTotalPower");
    EXPECT_FALSE(power.empty());
    EXPECT_EQ(game.TextOf("gridScroll[0].questName"), "Call and Response");
    EXPECT_EQ(game.TextOf("gridScroll[2].questName"), "Sound Check");

    game.Tap("gridScroll[0].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    const auto corps = TopProperties<GameEventCorpsChoiceProperties>();
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->RaidQuestId(), 3);
    EXPECT_EQ(corps->RaidId(), 2);
    EXPECT_EQ(corps->RaidType(), RaidType::event_raid);
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    game.Tap("gridScroll[1].detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestInformationDialog);
    const auto information = TopProperties<GameEventRaidQuestInformationDialogProperties>();
    ASSERT_TRUE(information);
    EXPECT_EQ(information->QuestID(), 2);
    EXPECT_FALSE(information->IsOverkillableQuest());
    // Opponents of levels 16, 18 and 20, raised a tenth at the player's promotion level and truncated, each with
    // their two skills.
    for (const char* shown : {"Lv 17", "Lv 19", "Lv 22", "Power Chord", "Rally Cry", "Show Stopper", "Grand Finale",
                              "Quickstep", "Light Feet"})
        EXPECT_TRUE(game.Shows(shown)) << shown;
    // Each clear's 20 medals and 1,000 money are raised by 1.05 at that level; the first clear's 40 coins are not.
    for (const char* quantity : {"×21", "×1,050", "×40"})
        EXPECT_TRUE(game.Shows(quantity)) << quantity;
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    // The details change nothing of her deck: its power stays told.
    EXPECT_TRUE(game.Find("partyTotalPower")->IsActiveInHierarchy());
    EXPECT_EQ(game.TextOf("partyTotalPower"), power);

    // Battles are played out until the switch is turned off, which the device keeps.
    EXPECT_TRUE(GameEventBattlePlaySettings::IsOn());
    EXPECT_TRUE(game.Find("battlePlayOn")->IsActiveInHierarchy());
    game.Tap("battlePlayButton");
    EXPECT_FALSE(GameEventBattlePlaySettings::IsOn());
    EXPECT_TRUE(game.Find("battlePlayOff")->IsActiveInHierarchy());
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Tap("startButton");
    EXPECT_TRUE(game.Find("battlePlayOff")->IsActiveInHierarchy());
}

// Each kind's list from its top: the hardest first, the cleared rows tagged with their grades, and a countdown to the
// close only for the multi-player raids; the guild event's rows add their point caps and its tags.
TEST_F(EventQuestFlow, EachKindsListShowsItsTagsAndACountdownOnlyForMultiPlayerRaids)
{
    At(12);
    game.StartInTown();
    const auto shown = [&](int row, std::string_view id) {
        return bool(game.FindOrNull(fmt::format("gridScroll[{}].{}", row, id)));
    };
    const struct {
        int raidId;
        RaidType type;
        RaidMode mode;
        bool hasCountdown;
        std::string_view hardest;
        std::vector<bool> cleared;
    } kinds[] = {
        {1, RaidType::regular_raid, RaidMode::multi, true, "Call and Response", {false, true, true}},
        {2, RaidType::event_raid, RaidMode::multi, true, "Call and Response", {false, true, true}},
        {2, RaidType::event_raid, RaidMode::single, false, "Call and Response", {false, true, true}},
        {4, RaidType::tower, RaidMode::single, false, "4F Moonlit Terrace", {false, false, true, true}},
        {5, RaidType::guild_event, RaidMode::multi, true, "The Grand Finale", {false, false, false, true}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(fmt::format("raid {} mode {}", kind.raidId, ToInt(kind.mode)));
        OpenEventTop(game, kind.raidId, kind.type, kind.mode);
        game.Tap("startButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
        EXPECT_EQ(bool(game.FindOrNull("countDownObject")), kind.hasCountdown);
        EXPECT_EQ(game.TextOf("gridScroll[0].questName"), kind.hardest);
        for (int row = 0; row < std::ssize(kind.cleared); ++row)
            EXPECT_EQ(shown(row, "clearTag"), kind.cleared[row]) << "row " << row;
        if (kind.type == RaidType::event_raid) {
            EXPECT_TRUE(shown(0, "gradeNone"));
            EXPECT_TRUE(shown(1, "gradeA"));
            EXPECT_TRUE(shown(2, "gradeS"));
        }
        if (kind.type == RaidType::guild_event) {
            EXPECT_EQ(game.TextOf("gridScroll[0].maxEventPointText"), "Max 5,000 pt");
            EXPECT_TRUE(shown(0, "specialRuleTag")) << "the overkill quest";
            EXPECT_FALSE(shown(1, "specialRuleTag"));
            EXPECT_EQ(std::vector({shown(0, "recruitingTag"), shown(1, "recruitingTag"), shown(2, "recruitingTag")}),
                      std::vector({true, false, true}));
        }
        ViewDirector::Current().PopTo(ViewNames::TownHome, false);
        game.Settle();
    }
}

TEST_F(EventQuestFlow, AQuestTappedOnceTheRaidHasClosedLeadsBackToTheTop)
{
    At(12);
    OpenQuestList(8);
    // The client hears the time of any answer.
    At(17, 45);
    QueueRequest(GameEventIndexRequest{});
    game.Settle();
    game.Tap("gridScroll[0].questButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The live result hands itself back when it closes; the count that its battle left decides whether the list stays.
TEST_F(EventQuestFlow, AfterABattleTheListClosesOnlyWhenNoChallengeIsLeft)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    const struct {
        bool isUnlimited;
        int remaining;
        std::string_view after;
    } cases[] = {
        {false, 1, ViewNames::TownGameEventQuestList},
        {true, 0, ViewNames::TownGameEventQuestList},
        {false, 0, ViewNames::TownGameEventTop},
    };
    for (const auto& [isUnlimited, remaining, after] : cases) {
        ReturnFromALiveResult(isUnlimited, remaining);
        EXPECT_EQ(game.TopView(), after) << isUnlimited << " " << remaining;
    }
}

// Opening Act is cleared already and within the sample deck's power; Call and Response is beyond it.
TEST_F(EventQuestFlow, AQuestFoughtAloneIsPlayedOutAndTheListShowsItsResult)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    game.Tap("gridScroll[1].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("questNameText"), "Opening Act");
    EXPECT_EQ(game.TextOf("roomNameText"), "Producer's Room");
    EXPECT_EQ(game.TextOf("challengeCountText"), "3");
    EXPECT_EQ(game.TextOf("okButton"), "Challenge");
    EXPECT_TRUE(game.Find("readyObject")->IsActiveInHierarchy());
    EXPECT_TRUE(Preparation().Members().at(0)->IsActiveSelf());
    EXPECT_FALSE(Preparation().Members().at(1)->IsActiveSelf());
    EXPECT_FALSE(game.FindOrNull("kickButton"));

    game.Tap("okButton");
    EXPECT_EQ(server.LastBody("/api/game_event/quest/quick_start"),
              JsonValue::Parse(R"({"quest_id":2,"raid_id":2,"raid_mode":2,"raid_type":2})"));
    WatchTheBattle();
    // The battle took the preparation's place, so the list below opens the result.
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_THAT(game.Stack(), testing::Not(testing::Contains(std::string(ViewNames::TownGameEventCorpsChoice))));
    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("challengeCount"), "2");

    // With battles not played, the result comes at once; a deck too weak loses and clears nothing.
    game.Tap("battlePlayButton");
    game.Tap("gridScroll[0].questButton").Tap("okButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    const auto live = TopProperties<GameEventLiveResultProperties>();
    ASSERT_TRUE(live && live->BattleResponse);
    EXPECT_FALSE(live->BattleResponse->BattleResult()->battle_log->IsWin());
    EXPECT_EQ(live->BattleResponse->ChallengeCount()->remaining_count, 1);
    EXPECT_EQ(live->QuestName(), "Call and Response");
}

TEST_F(EventQuestFlow, TheLastChallengeOfARaidIsRefusedOnceSpentAndTheBackKeyLeavesThePreparation)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    // Spent meanwhile on another device.
    SetRemainingChallenges(2, RaidMode::single, 0);
    game.Tap("gridScroll[2].questButton");
    EXPECT_EQ(game.TextOf("challengeCountText"), "3");
    game.Tap("okButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You have no challenges left."));
    game.Tap("Back");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// A won ranking battle that is no first clear keeps the preparation below it; the last challenge's present chance is
// offered there.
TEST_F(EventQuestFlow, AWonRankingBattleOnTheLastChallengeReturnsToThePreparation)
{
    At(12);
    SetRemainingChallenges(3, RaidMode::single, 1);
    OpenQuestListOf(3, RaidType::ranking_event, RaidMode::single);
    game.Tap("gridScroll[2].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    game.Tap("okButton");
    game.UntilView(ViewNames::Battle);
    const auto battle = TopProperties<RaidBattleProperties>();
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->IsStayPreparationRoom);
    EXPECT_EQ(battle->RightPlayerName(), "Prism Prelude") << "the ranking event's own first quest";
    WatchTheBattle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    const std::vector<std::string> stack = game.Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], ViewNames::TownGameEventCorpsChoice);

    // With no challenge left and no bonus running yet (the chance is only offered), closing the result leaves.
    ViewDirector::Current().Pop(ViewDirector::Current().TopView()->Properties);
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The live result hands itself back to the preparation too, which stays while challenges are left: a won ranking
// battle that is no first clear, the third quest's, keeps the preparation below its result.
TEST_F(EventQuestFlow, AfterASoloBattleThePreparationStaysOnlyWhileChallengesAreLeft)
{
    At(12);
    OpenQuestListOf(3, RaidType::ranking_event, RaidMode::single);
    const struct {
        bool isUnlimited;
        int remaining;
        std::string_view after;
    } cases[] = {
        {false, 1, ViewNames::TownGameEventCorpsChoice},
        {true, 0, ViewNames::TownGameEventCorpsChoice},
        {false, 0, ViewNames::TownGameEventTop},
    };
    for (const auto& [isUnlimited, remaining, after] : cases) {
        if (game.TopView() == ViewNames::TownGameEventTop)
            game.Tap("startButton");
        if (game.TopView() == ViewNames::TownGameEventQuestList)
            game.Tap("gridScroll[2].questButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        ReturnFromALiveResult(isUnlimited, remaining);
        EXPECT_EQ(game.TopView(), after) << isUnlimited << " " << remaining;
    }
}

// A present bonus that runs is worth more challenges: the preparation offers them instead of leaving.
TEST_F(EventQuestFlow, WithAPresentBonusRunningTheLastChallengeOffersMoreOnThePreparation)
{
    At(12);
    OpenQuestListOf(3, RaidType::ranking_event, RaidMode::single);
    game.Tap("gridScroll[2].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EntityRepository::Get<GameEventEntity>()
        ->Find(3, RaidType::ranking_event, RaidMode::single)
        ->present_chance->is_active_bonus = true;
    ReturnFromALiveResult(false, 0, true);
    EXPECT_THAT(game.TopView(), testing::AnyOf(std::string(ViewNames::CommonAddCountUsingItemDialog),
                                               std::string(ViewNames::CommonAddCountUsingCoinDialog)));
    EXPECT_THAT(game.Stack(), testing::Contains(std::string(ViewNames::TownGameEventCorpsChoice)));
}

// The last challenge's chance bought with coins, and a challenge more taken with a pass: the preparation's tag tells
// the bonus that runs, and its battle says what the bonus added.
TEST_F(EventQuestFlow, ABonusBoughtOnTheLastChallengeShowsOnThePreparationAndRaisesTheNextBattle)
{
    At(12);
    OpenQuestListOf(3, RaidType::ranking_event, RaidMode::single);
    game.Tap("gridScroll[2].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    ReturnFromALiveResult(false, 0, true);
    ASSERT_EQ(game.TopView(), ViewNames::CommonAddCountUsingItemDialog);
    game.Tap("Use").Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_TRUE(game.Find("corpsPreparation.presentChanceTag")->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows("Drops +50% · 2 left"));

    ChallengeUntilTheResult();
    game.Until([&] { return game.Shows("Present bonus +50%"); }, "the bonus on the result");
}

// Leaving the offer with nothing bought leaves the preparation too, whichever dialog the offer ended on.
TEST_F(EventQuestFlow, TheOfferOfMoreChallengesLeftWithNoneBoughtLeavesThePreparationForTheTop)
{
    At(12);
    OpenQuestListOf(3, RaidType::ranking_event, RaidMode::single);
    game.Tap("gridScroll[2].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    const auto raid = EntityRepository::Get<GameEventEntity>()->Find(3, RaidType::ranking_event, RaidMode::single);
    raid->present_chance->is_active_bonus = true;
    raid->challenge_count->is_unlimited = false;
    raid->challenge_count->remaining_count = 0;
    ReturnFromALiveResult(false, 0, true);
    ASSERT_THAT(game.TopView(), testing::AnyOf(std::string(ViewNames::CommonAddCountUsingItemDialog),
                                               std::string(ViewNames::CommonAddCountUsingCoinDialog)));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The sample deck has the power of its stage deck, some 39,000; the third room of the quest asks 999,999.
TEST_F(EventQuestFlow, ARoomAskingMorePowerThanTheDeckHasIsRefusedWithAToastAndNoRequest)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::multi);
    game.Tap("gridScroll[0].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(server.LastBody("/api/game_event/room/list"),
              JsonValue::Parse(R"({"quest_id":3,"raid_id":2,"raid_mode":1,"raid_type":2})"));
    EXPECT_FALSE(game.FindOrNull("nothingRoom"));
    const size_t lists = server.Requests("/api/game_event/room/list").size();

    const auto places = game.Find("scroll[2]")->GetComponentsInChildren<RaidCorpsChoiceMember>();
    ASSERT_EQ(places.size(), 4u);
    EXPECT_FALSE(places[0]->IsEmpty());
    ASSERT_TRUE(places[1]->IsEmpty());
    game.TapAt(Vector2(places[1]->GetComponentInChildren<ProfileThumbnail>()->GetTransform()->Position()));
    EXPECT_TRUE(game.Toasted("Your unit is not strong enough for this room."));
    EXPECT_TRUE(server.Requests("/api/game_event/room/join").empty());
    EXPECT_EQ(server.Requests("/api/game_event/room/list").size(), lists + 1);

    // With no room open, the list says so.
    server.EditDocument("/api/game_event/room/list", [](JsonValue& list) { list["rooms"] = JsonValue::Array{}; });
    game.Until([] { return !IsShowingToast(); }, "the toast to go").Tap("refreshButton");
    EXPECT_TRUE(game.FindOrNull("nothingRoom"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

// With its first memoria slot empty, the event deck could hold one of the event's bonus cards that the player owns.
class EventDeckBonusFlow : public EventQuestFlow {
protected:
    EventDeckBonusFlow()
    {
        server.EditDocument("shared/units/decks",
                            [](JsonValue& decks) { decks.At(0)["player_deck_memorias"].At(0)["memoria_id"] = 0; });
    }

    void MakeTheEventDeckTheArenaDeck()
    {
        server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
            for (JsonValue& assignment : assignments.Items())
                if (assignment["game_mode"].Int() == static_cast<int>(GameMode::pvp_attack))
                    assignment["deck_number"] = 1;
        });
    }
};

TEST_F(EventDeckBonusFlow, FillingTheDeckAtOnceSavesItAndAsksItsPowerAgain)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You own memorias that earn more in this event"));
    const size_t powers = server.Requests("/api/deck/total_battle_point").size();
    game.Tap("OK");
    const JsonValue sent = server.LastBody("/api/deck/edit");
    EXPECT_NE(sent.ToJson().find("\"memoria_id\":3001"), std::string::npos) << sent.ToJson();
    EXPECT_TRUE(game.Toasted("Your deck's memorias have been set."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_GT(server.Requests("/api/deck/total_battle_point").size(), powers);

    // Asked once a screen: the list's next visit asks again, a resume does not.
    game.Tap("gridScroll[0].questButton");
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
}

TEST_F(EventDeckBonusFlow, ADeckSetInTheRecommendationIsToldOnTheListOnceItCloses)
{
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    game.Tap("Choose").UntilView(ViewNames::TownMemoriaRecommendationDialog);
    game.Tap("Set");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog) << "the pick is confirmed first";
    game.Tap("primaryButton");
    ASSERT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_TRUE(game.Toasted("Your deck's memorias have been set."));
}

TEST_F(EventDeckBonusFlow, AnArenaDeckIsOfferedTheCopyAndCancellingChangesNothing)
{
    MakeTheEventDeckTheArenaDeck();
    At(12);
    OpenQuestListOf(2, RaidType::event_raid, RaidMode::single);
    game.Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This deck is also your Versus Live deck."));
    game.Tap("OK");
    EXPECT_EQ(server.Requests("/api/pvp/deck/sync").size(), 1u);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    game.Back();
    game.Tap("startButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList) << "the deck holds the bonus card now";
}

} // namespace
} // namespace Orvel

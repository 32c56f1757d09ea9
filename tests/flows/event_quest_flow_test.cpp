#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/quests.h"
#include "tests/support/game_flow.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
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
        game.Tap("live").Advance(0.5).Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close").Advance(1);
        game.Wheel("scroll", position < 4 ? 20 : -20).Advance(0.5);
        game.Tap(fmt::format("scroll[{}]", position)).Advance(0.5);
        game.Tap("startButton").Advance(1);
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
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
    EXPECT_EQ(game.TextOf("gridScroll[0].questName"), "Call and Response");
    EXPECT_EQ(game.TextOf("gridScroll[2].questName"), "Sound Check");

    game.Tap("gridScroll[0].questButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    const auto corps = TopProperties<GameEventCorpsChoiceProperties>();
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->RaidQuestId(), 3);
    EXPECT_EQ(corps->RaidId(), 2);
    EXPECT_EQ(corps->RaidType(), RaidType::event_raid);
    game.Back().Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    game.Tap("gridScroll[1].detailButton").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestInformationDialog);
    const auto information = TopProperties<GameEventRaidQuestInformationDialogProperties>();
    ASSERT_TRUE(information);
    EXPECT_EQ(information->QuestID(), 2);
    EXPECT_FALSE(information->IsOverkillableQuest());
    game.Back().Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    // Battles are played out until the switch is turned off, which the device keeps.
    EXPECT_TRUE(GameEventBattlePlaySettings::IsOn());
    EXPECT_TRUE(game.Find("battlePlayOn")->IsActiveInHierarchy());
    game.Tap("battlePlayButton").Advance(0.5);
    EXPECT_FALSE(GameEventBattlePlaySettings::IsOn());
    EXPECT_TRUE(game.Find("battlePlayOff")->IsActiveInHierarchy());
    game.Tap("closeButton").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Tap("startButton").Advance(1);
    EXPECT_TRUE(game.Find("battlePlayOff")->IsActiveInHierarchy());
}

TEST_F(EventQuestFlow, AQuestTappedOnceTheRaidHasClosedLeadsBackToTheTop)
{
    At(12);
    OpenQuestList(8);
    // The client hears the time of any answer.
    At(17, 45);
    QueueRequest(GameEventIndexRequest{});
    game.Settle();
    game.Tap("gridScroll[0].questButton").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("Close").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The live result hands itself back when it closes; the count that its battle left decides whether the list stays.
TEST_F(EventQuestFlow, AfterABattleTheListClosesOnlyWhenNoChallengeIsLeft)
{
    At(12);
    OpenQuestList(2);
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
        const auto battle = New<GameEventQuestQuickStartResponse>();
        battle->challenge_count = New<GameEventChallengeCount>();
        battle->challenge_count->is_unlimited = isUnlimited;
        battle->challenge_count->remaining_count = remaining;
        const auto result = New<GameEventLiveResultProperties>();
        result->BattleResponse = battle;
        ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, result);
        game.Advance(1);
        ViewDirector::Current().Pop(result);
        game.Advance(1);
        EXPECT_EQ(game.TopView(), after) << isUnlimited << " " << remaining;
    }
}

} // namespace
} // namespace Orvel

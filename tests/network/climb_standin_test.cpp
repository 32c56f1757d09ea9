#include "core/system/server_date_time.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/quests.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The sample raid deck has 55,000 power; the tower has cleared stages 1 and 2, the area event quests 1 and 2 with
// 260 points, and each has 3 challenges.
class ClimbStandIn : public SessionFlow {
public:
    ClimbStandIn()
    {
        RefreshSession();
        SignInSamplePlayer();
        // The answers update the event cache, which the index fills.
        Send(GameEventIndexRequest());
    }

    // Returns the finished request, so that a test can read either its response or its error code.
    auto Tower(int stageId)
    {
        GameEventTowerQuickStartRequest request;
        request.stage_id = stageId;
        return Send(request);
    }

    auto Area(int questId)
    {
        GameEventAreaEventQuickStartRequest request;
        request.quest_id = questId;
        return Send(request);
    }

    // Reads the index afresh from the server, so the row shows the state after the latest battle.
    // Type 4 is the tower and 7 the area event; a type that is not listed gives an empty value.
    JsonValue Raid(int type)
    {
        const JsonValue index = server.Document("/api/game_event/index");
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_type"].Int() == type)
                return raid;
        return {};
    }
};

TEST_F(ClimbStandIn, ATowerStageWonClearsItOnceAndEveryBattleSpendsAChallenge)
{
    const auto first = Tower(3)->Response();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->battle_result->is_first_clear_reward);
    EXPECT_EQ(first->challenge_count->remaining_count, 2);
    // Winning the same stage again is no first clear but still spends a challenge, so the tower's
    // page shows 1 left of 3. The index must agree with that page.
    EXPECT_FALSE(Tower(3)->Response()->battle_result->is_first_clear_reward);
    GameEventTowerRequest page;
    page.tower_id = 4;
    const auto tower = Send(page)->Response();
    ASSERT_TRUE(tower);
    EXPECT_THAT(tower->cleared_stage_ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(tower->challenge_count->remaining_count, 1);
    EXPECT_EQ(Raid(4)["challenge_count"]["remaining_count"].Int(), 1);

    // Raises stage 4 to 90,000, above the deck's 55,000, so that the battle is lost. The loss
    // clears nothing but uses the last challenge, and the next attempt is refused.
    server.EditDocument("shared/events/tower_stages", [](JsonValue& stages) {
        stages["stages"].At(3)["recommended_deck_total_battle_point"] = 90000;
    });
    const auto lost = Tower(4)->Response();
    EXPECT_FALSE(lost->battle_result->is_first_clear_reward);
    EXPECT_EQ(server.Document("/api/game_event/tower/")["cleared_stage_ids"].ToJson(), "[1,2,3]");
    EXPECT_EQ(Tower(4)->ErrorCode(), "Orvel.GameEvent.RemainingChallengeCountNotEnoughError");
}

TEST_F(ClimbStandIn, AnAreaQuestWonAddsItsPointsAndTheRewardsThatTheTotalReaches)
{
    const auto won = Area(3)->Response();
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->battle_result->is_first_clear_reward);
    EXPECT_THAT(won->cleared_quest_ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(won->total_point, 560);
    // 260 to 560 passes the rung at 400 alone.
    ASSERT_EQ(won->total_point_rewards.size(), 1u);
    EXPECT_EQ(won->total_point_rewards[0]->GainedQuantity(), 40);
    // The win has to reach the index too, where quest 3 counts as part of area 2.
    const JsonValue progress = Raid(7)["area_event"];
    EXPECT_EQ(progress["total_point"].Int(), 560);
    EXPECT_EQ(progress["last_cleared_area_id"].Int(), 2);

    // A repeated win still pays its 300 points, 560 + 300 = 860, but lists quest 3 only once and
    // passes no further rung.
    const auto again = Area(3)->Response();
    EXPECT_FALSE(again->battle_result->is_first_clear_reward);
    EXPECT_THAT(again->cleared_quest_ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(again->total_point, 860);
    EXPECT_THAT(again->total_point_rewards, IsEmpty());
}

// The top rung pays coins and a memoria card. The card comes once: passing the rung again leaves the one held as it is.
TEST_F(ClimbStandIn, TheTopAreaRungGivesItsMemoriaCardOnce)
{
    // Puts the total back to 3,500 before the battle, so that the win's 300 points carry it past
    // the top rung to 3,800 on both calls.
    const auto passTheTopRung = [&] {
        server.EditDocument("/api/game_event/index", [](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_type"].Int() == 7)
                    raid["area_event"]["total_point"] = 3500;
        });
        return Area(3)->Response();
    };
    const auto won = passTheTopRung();
    ASSERT_TRUE(won);
    ASSERT_EQ(won->total_point_rewards.size(), 2u);
    // The card follows the coins in the rewards, hence index 1.
    const ItemUpdatedItem& card = *won->total_point_rewards[1];
    EXPECT_EQ(card.ItemType(), ItemType::memoria);
    EXPECT_EQ(card.id, 3012);
    EXPECT_EQ(card.before_quantity, 0);
    EXPECT_EQ(card.after_quantity, 1);
    EXPECT_TRUE(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(3012));

    // Level 9 marks the held card: granting it anew would set the level back or add a second row.
    // The rung still lists the card as a reward, with 1 both before and after.
    server.EditDocument("shared/cards/memorias", [](JsonValue& cards) { (*cards.FindItem("id", 3012))["level"] = 9; });
    const auto again = passTheTopRung();
    ASSERT_EQ(again->total_point_rewards.size(), 2u);
    EXPECT_EQ(again->total_point_rewards[1]->before_quantity, 1);
    EXPECT_EQ(again->total_point_rewards[1]->after_quantity, 1);
    const JsonValue cards = server.Document("shared/cards/memorias");
    EXPECT_EQ(std::ranges::count_if(cards.Items(), [](const JsonValue& card) { return card["id"].Int() == 3012; }), 1);
    EXPECT_EQ((*cards.FindItem("id", 3012))["level"].Int(), 9);
}

TEST_F(ClimbStandIn, AClosedAreaRefusesItsQuestsAndSpendsNothing)
{
    // Quest 3 lies in area 2, which is closed here, while quest 1 stays playable. The challenges
    // are counted before that battle, because it spends one. An unknown quest gets the error of an
    // event that is not running.
    server.EditDocument("shared/events/area_event",
                        [](JsonValue& areas) { areas["closed_area_ids"] = JsonValue::Array{2}; });
    EXPECT_EQ(Area(3)->ErrorCode(), "Orvel.GameEvent.AreaClosedError");
    EXPECT_EQ(Raid(7)["challenge_count"]["remaining_count"].Int(), 3);
    EXPECT_TRUE(Area(1)->Response());
    EXPECT_EQ(Area(99)->ErrorCode(), "Orvel.GameEvent.RaidNotActiveError");
}

// The tower, the area event, the ranking event and the guild event end on 30 June: the tower's and the area's rows stay
// listed and open for the day after it, so their battles are refused as the events' not running, with nothing spent,
// cleared or paid, and nobody recruits for the guild event any more. On the events' last minute they are still fought.
TEST_F(ClimbStandIn, TheEventsBattlesAreRefusedOnceTheEventHasEnded)
{
    const auto solo = [this](int questId) {
        GameEventQuestQuickStartRequest request;
        request.raid_id = 3;
        request.raid_type = 3;
        request.raid_mode = 2;
        request.quest_id = questId;
        return Send(request);
    };
    // Joins the documents of items, coins and medals into one text, so that a change in any of
    // them shows in a single comparison.
    const auto holdings = [this] {
        return server.Document("shared/player_items").ToJson() + server.Document("shared/coin").ToJson() +
               server.Document("shared/player_medals").ToJson();
    };
    const std::string before = holdings();
    // Fetches the index on every call, because the answer depends on the game's time. Without a
    // guild event in the list it gives false.
    const auto isRecruiting = [this] {
        const auto index = Send(GameEventIndexRequest())->Response();
        for (const Ref<GameEventRaidInfo>& raid : index->raid_info_list)
            if (raid->IsGuildEvent())
                return raid->guild_event->is_recruiting;
        return false;
    };
    // The time after the end is tried first, while the challenges and cleared stages are still
    // untouched. Going back to the last minute then shows that the same battles are refused for
    // the date alone.
    server.SetGameTime({2030, 7, 1, 6, 0, 0, ServerDateTime::ServerTimeZone});
    EXPECT_FALSE(isRecruiting());
    EXPECT_EQ(Tower(3)->ErrorCode(), "Orvel.GameEvent.RaidNotActiveError");
    EXPECT_EQ(Area(3)->ErrorCode(), "Orvel.GameEvent.RaidNotActiveError");
    EXPECT_EQ(solo(8)->ErrorCode(), "Orvel.GameEvent.RaidNotActiveError");
    EXPECT_EQ(Raid(4)["challenge_count"]["remaining_count"].Int(), 3);
    EXPECT_EQ(Raid(7)["challenge_count"]["remaining_count"].Int(), 3);
    EXPECT_EQ(server.Document("/api/game_event/tower/")["cleared_stage_ids"].ToJson(), "[1,2]");
    EXPECT_EQ(holdings(), before);

    server.SetGameTime({2030, 6, 30, 23, 59, 0, ServerDateTime::ServerTimeZone});
    EXPECT_TRUE(Tower(3)->Response());
    EXPECT_TRUE(Area(3)->Response());
    EXPECT_TRUE(isRecruiting());
}

} // namespace
} // namespace Orvel

#include "network/apis/player/initialize.h"
#include "network/apis/player/item.h"
#include "network/apis/player/profile.h"
#include "network/apis/rewards/charge.h"
#include "network/apis/shop/pass.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/shop/pass_entities.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// The rewards of buying coins, a passport's daily bonus and items spent by hand, as the stand-in keeps them.
class ChargeStandIn : public SessionFlow {
protected:
    // googletest builds a new fixture for each test, so this sign-in runs anew before every one of
    // them.
    ChargeStandIn()
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    // The list of ids has another name in each request, so the caller passes the member to fill
    // and the request type follows from it.
    template <class Request, class Ids>
    static Request Receiving(Ids Request::* field, std::vector<int> ids)
    {
        Request request;
        request.*field = std::move(ids);
        return request;
    }
};

TEST_F(ChargeStandIn, EachRewardIsGivenOnceItIsReachedAndNeverTwice)
{
    const int64_t tickets = ToPossession(ItemType::consumable_item, 10);
    const auto mission = [] { return Receiving(&ChargeDirectChargeMissionReceiveRequest::mission_ids, {1}); };
    // A refusal must leave the mission open, as the same request succeeds once the count is
    // reached.
    EXPECT_EQ(Send(mission())->ErrorCode(), "Orvel.Charge.DirectChargeMissionNotAchievedError");
    server.EditDocument("/api/charge/direct_charge_mission/info",
                        [](JsonValue& info) { info["missions"].At(0)["achieved_count"] = 1; });
    EXPECT_FALSE(Send(mission())->ErrorCode());
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets + 3) << "the mission's three tickets";
    EXPECT_EQ(Send(mission())->ErrorCode(), "Orvel.Charge.DirectChargeMissionAlreadyReceivedError");
    // The mission's own document has to show the reward as received too, not just the error code.
    EXPECT_EQ(server.Document("/api/charge/direct_charge_mission/info")["missions"].At(0)["is_received"], true);

    const auto points = [] { return Receiving(&ChargeChargeRewardReceiveRequest::charge_reward_group_ids, {1}); };
    EXPECT_EQ(Send(points())->ErrorCode(), "Orvel.Charge.ChargeRewardNotReachedError");
    server.EditDocument("/api/charge/charge_reward/info", [](JsonValue& info) { info["charge_reward_point"] = 150; });
    // Noted before both payments into the free coins, so the last check of this test adds them up:
    // 50 for the points and 30 for the passport.
    const int64_t coins = ToPossession(ItemType::free_coin, 0);
    EXPECT_FALSE(Send(points())->ErrorCode());
    EXPECT_EQ(ToPossession(ItemType::free_coin, 0), coins + 50);
    EXPECT_EQ(Send(points())->ErrorCode(), "Orvel.Charge.ChargeRewardAlreadyReceivedError");

    PassportDailyBonusReceiveRequest passport;
    passport.passport_id = 2;
    EXPECT_EQ(Send(passport)->ErrorCode(), "Orvel.Passport.PassportNotHeldError");
    passport.passport_id = 1;
    EXPECT_EQ(Send(passport)->ErrorCode(), "Orvel.Passport.AlreadyReceivedDailyBonusError") << "taken today";
    // Clearing the mark makes the bonus due again without moving the clock to another day.
    server.EditDocument("shared/initialize/shop",
                        [](JsonValue& shop) { shop["passports"].At(0)["is_daily_bonus_received"] = false; });
    EXPECT_FALSE(Send(passport)->ErrorCode());
    EXPECT_EQ(ToPossession(ItemType::free_coin, 0), coins + 50 + 30);
}

TEST_F(ChargeStandIn, ItemsAreSpentOnlyWhenAllAreHeldAndOthersAreToldAsTheFriendListKnowsThem)
{
    const int64_t tickets = ToPossession(ItemType::consumable_item, 10);
    ItemConsumeRequest consume;
    // The two tickets could be paid and come first. Had the server taken items one by one, they
    // would be gone when the second item is refused.
    consume.consume_items = {New<ItemEntity>(10, 2, ToInt(ItemType::consumable_item)),
                             New<ItemEntity>(3, 100000, ToInt(ItemType::consumable_item))};
    EXPECT_EQ(Send(consume)->ErrorCode(), "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets) << "a refusal takes nothing";
    // Without the item that cannot be paid, the same request goes through.
    consume.consume_items.pop_back();
    EXPECT_FALSE(Send(consume)->ErrorCode());
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets - 2);

    // A price in coins is paid as every other is: the free ones, then the common ones, then those she bought.
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        // The amounts are small enough that a price of 50 needs all three kinds: 10 free, 20
        // common and 20 bought coins, which leaves 80 of the 100 bought.
        coin["free_coin"] = 10;
        coin["common_coin"] = 20;
        coin["paid_coin"] = 100;
    });
    consume.consume_items = {New<ItemEntity>(0, 50, ToInt(ItemType::coin))};
    EXPECT_FALSE(Send(consume)->ErrorCode()) << "130 coins in all";
    const JsonValue coin = server.Document("shared/coin");
    EXPECT_EQ(std::tuple(coin["free_coin"].Long(), coin["common_coin"].Long(), coin["paid_coin"].Long()),
              std::tuple(0, 0, 80));

    PlayerMultiplePlayersDataRequest others;
    others.data_type = New<PlayerMultiplePlayersDataRequestDataType>();
    others.data_type->last_loggedin_at = true;
    others.data_type->total_battle_point = true;
    // One player from the friend list and one unknown id; the unknown one must not make the whole
    // request fail.
    for (const char* id : {"player-mika", "nobody"}) {
        const auto player = New<PlayerMultiplePlayersDataRequestPlayers>();
        player->player_id = id;
        player->world_id = 1;
        others.players.push_back(player);
    }
    const auto order = Send(others);
    ASSERT_FALSE(order->ErrorCode());
    const auto answer = order->Response();
    // Ends the test on a wrong size, since the lines below read the first row.
    ASSERT_EQ(answer->player_data_list.size(), 1u) << "a player whom she does not know is left out";
    EXPECT_EQ(answer->player_data_list[0]->player_id, "player-mika");
    EXPECT_EQ(answer->player_data_list[0]->total_battle_point, 99600) << "the power her friend list shows";
    EXPECT_FALSE(answer->player_data_list[0]->last_loggedin_at.empty());
}

// The sample's weekly passport ends at five on the fourth day after her first: from then on the sign-in no longer lists
// it, so that its EXP counts on no screen, and its bonus is refused, as the lives that the server pays leave it out.
TEST_F(ChargeStandIn, APassportWhoseEndHasPassedIsNeitherListedNorPaid)
{
    // Each call sends an initialize request, because the passports are listed anew only by its
    // answer. That answer also replaces the entity, so it is fetched after the request and not
    // kept between calls.
    const auto heldPassports = [this] {
        EXPECT_FALSE(Send(PlayerInitializeRequest())->ErrorCode());
        return EntityRepository::Get<PlayerPassportEntity>();
    };
    // Copied as a value, since the passport it comes from is replaced by the next call.
    const DateTimeOffset expireAt = heldPassports()->Passports().at(0)->ExpireAt;
    ASSERT_EQ(expireAt.Hour(), 5) << "the end of a game day";
    // One minute before the end the passport still counts in full, with its bonus of 10; at the
    // exact moment of the end it is already gone.
    server.SetGameTime(expireAt.AddMinutes(-1));
    EXPECT_EQ(heldPassports()->Passports().size(), 1u);
    EXPECT_EQ(heldPassports()->GetBuffValue(PassportBuffType::produce_normal_stage_exp_up), 10);

    server.SetGameTime(expireAt);
    EXPECT_TRUE(heldPassports()->Passports().empty()) << "it ended at five";
    EXPECT_EQ(heldPassports()->GetBuffValue(PassportBuffType::produce_normal_stage_exp_up), 0);
    // With the mark cleared, the bonus would be due if the passport still ran. The refusal
    // therefore comes from its end and not from a bonus already taken.
    server.EditDocument("shared/initialize/shop",
                        [](JsonValue& shop) { shop["passports"].At(0)["is_daily_bonus_received"] = false; });
    PassportDailyBonusReceiveRequest bonus;
    bonus.passport_id = 1;
    EXPECT_EQ(Send(bonus)->ErrorCode(), "Orvel.Passport.PassportNotHeldError");
}

} // namespace
} // namespace Orvel

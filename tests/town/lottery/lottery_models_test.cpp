/*
 * Checks the models a lottery page is built from: payments and coupons, pickups and their groups,
 * balloons, lucky buffs, point rewards, the wallet and the results of a draw. Server records are
 * parsed from short JSON texts and handed to a page model, which builds its pickup list, coupon
 * and payments; the request for a draw is then read from that page. Prices also depend on the held
 * items and on coupon rows in the master data, so tests that need them fill them first. Some tests
 * then change the coupon, lineup or held items and check that the same page follows.
 */
#include "base/json/json.h"
#include "masterdata/cards/memoria.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"
#include "town/lottery/gacha_wallet.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/models/result_model.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

constexpr int Ticket = 7;
constexpr int Discount33 = 901;
constexpr int Discount15 = 902;
constexpr int Discount10 = 903;
constexpr int Discount100 = 904;
constexpr int Lucky2 = 905;

// The last column is the percent off for a discount coupon and the multiplier for a lucky one; the
// expected rates and prices below follow from it.
void LoadCoupons()
{
    LoadMasterData(R"(
        [ConsumableItem]
        Id  | Name          | EffectType          | EffectValue
        7   | Draw Ticket   | gacha_ticket        | 1
        901 | Coupon 33 %   | gacha_discount_item | 33
        902 | Coupon 15 %   | gacha_discount_item | 15
        903 | Coupon 10 %   | gacha_discount_item | 10
        904 | Coupon 100 %  | gacha_discount_item | 100
        905 | Lucky Coupon  | gacha_lucky_item    | 2
    )");
}

// Replaces all held items by the given pairs of id and quantity, so an empty list leaves the
// player with nothing.
void Hold(std::vector<std::pair<int, int>> items)
{
    std::vector<Ref<ItemPlayerConsumableItem>> held;
    for (const auto& [id, quantity] : items)
        held.push_back(New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{id, quantity}));
    EntityRepository::Set(New<ConsumableItemEntity>(held));
}

/// A switching page of one group and lineup, whose one unit has the given prices and tickets.
Ref<GachaSwitchingGachaDetail> SwitchingPage(std::string_view unit, std::string_view tickets = R"({})")
{
    // The tickets fill the first placeholder and the unit the second, the reverse of the
    // parameters. The unit text goes into a JSON array, so several units separated by commas are
    // accepted too.
    return FromJson<GachaSwitchingGachaDetail>(fmt::format(R"({{
        "menu_item_id": 31, "ticket_info": {},
        "lineup_groups": [{{"lineups": [{{"lineup_id": 4, "payment_units": [{}]}}]}}]}})",
                                                           tickets, unit));
}

TEST(LotteryPayments, ACouponTakesItsPercentOffInSinglePrecisionAndTruncates)
{
    LoadCoupons();
    // Exactly, 33 % off 300 is 201 and off 1500 is 1005. In single precision the result lands just
    // below the whole number, and cutting the fraction gives 200 and 1004. 15 % off 250 is 212.5
    // and becomes 212. Rounding instead of truncating would break these rows.
    const struct {
        int coupon;
        int price;
        int shown;
    } cases[] = {{Discount33, 300, 200}, {Discount33, 1500, 1004}, {Discount15, 250, 212},
                 {Discount10, 300, 270}, {Discount100, 300, 0},    {EmptyItemId, 300, 300}};
    for (const auto& sample : cases) {
        const auto page = SwitchingGachaDetailModel(
            *SwitchingPage(fmt::format(R"({{"payment_unit_id": 2, "play_count": 10, "redeeming_items": [
                {{"is_discount": true, "item_type": 111, "item_id": 7, "item_quantity": {}, "redeeming_item_detail_id": 3}}]}})",
                                       sample.price),
                           R"({"discount_ticket_info": {"item_id": 901}, "lucky_ticket_info": {"item_id": 905}})"));
        page.CouponModel->SetUseCouponItemId(sample.coupon);
        // The page offers coupon 901 alone as its discount, so the request reports a discount
        // ticket just for that id. The other discount coupons still lower the price here because
        // SetUseCouponItemId does not require the coupon to be offered.
        EXPECT_EQ(page.GetRequest(2)->use_discount_ticket, sample.coupon == Discount33);
        EXPECT_EQ(page.GetRequest(2)->use_lucky_ticket, false) << "the page offers a lucky coupon that is not in use";
        const auto payment = page.PaymentModels().front();
        EXPECT_EQ(payment->Quantity(), sample.shown) << sample.coupon << " on " << sample.price;
        EXPECT_EQ(payment->IsFreePlay(), sample.shown == 0);
        const auto request = page.GetRequest(2);
        EXPECT_EQ(request->payment_item_info->item_quantity, sample.shown);
        EXPECT_EQ(request->is_freeplay, sample.shown == 0) << "a full discount draws for nothing";
    }
}

TEST(LotteryPayments, AFreeDrawCostsNothingWhateverTheCouponAndShowsNoDiscount)
{
    LoadCoupons();
    // is_active puts the discount in use from the start, hence a rate of 33, but the remaining
    // free play makes the price 0 and hides the discount.
    const auto page = SwitchingGachaDetailModel(*SwitchingPage(
        R"({"payment_unit_id": 1, "play_count": 1, "freeplay_info": {"remaining_count": 1, "next_playable_at": "soon"},
            "redeeming_items": [{"is_discount": true, "item_type": 111, "item_id": 7, "item_quantity": 300}]})",
        R"({"discount_ticket_info": {"item_id": 901, "is_active": true}})"));
    const auto payment = page.PaymentModels().front();
    EXPECT_EQ(page.CouponModel->DiscountRate(), 33);
    EXPECT_EQ(payment->Quantity(), 0);
    EXPECT_TRUE(payment->IsFreePlay());
    EXPECT_FALSE(payment->IsDiscountForDisplay());
    EXPECT_FALSE(payment->IsNextFreeTime()) << "a time that does not read leaves none";
}

TEST(LotteryPayments, ThePriceIsTheFirstThePlayerCanPayLineupPricesFirstAndTheRequestFollowsAChange)
{
    LoadCoupons();
    Hold({{Ticket, 1}});
    // The lineup price of five tickets is tried first and fails with one ticket held; the next,
    // one ticket, can be paid. The coins come last.
    const auto page = SwitchingGachaDetailModel(*SwitchingPage(R"({"payment_unit_id": 5, "play_count": 1,
        "lineup_redeeming_items": [{"item_type": 111, "item_id": 7, "item_quantity": 5, "lineup_redeeming_item_detail_id": 60}],
        "redeeming_items": [
            {"item_type": 111, "item_id": 7, "item_quantity": 1, "redeeming_item_detail_id": 70},
            {"item_type": 103, "item_id": 0, "item_quantity": 150, "redeeming_item_detail_id": 71}]})"));
    const auto payment = page.PaymentModels().front();
    EXPECT_EQ(payment->RedeemingItemDetailId, 70) << "five tickets are not held, one is";
    auto request = page.GetRequest(5);
    EXPECT_EQ(request->redeeming_item_detail_id, 70);
    EXPECT_EQ(request->lineup_redeeming_item_detail_id, 0);
    EXPECT_EQ(request->current_item_info->quantity, 1);
    EXPECT_TRUE(request->use_lucky_ticket == false) << "no coupon model, no lucky ticket";

    Hold({{Ticket, 5}});
    // Holding more tickets does not switch the price by itself: this call just reports that
    // another price would now be chosen, and UpdatePaymentModel switches to it. The payment and
    // the page share the model, so the next request sees the change.
    EXPECT_TRUE(payment->IsChangePaymentItem());
    payment->UpdatePaymentModel();
    request = page.GetRequest(5);
    EXPECT_EQ(request->lineup_redeeming_item_detail_id, 60);
    EXPECT_EQ(request->redeeming_item_detail_id, 0);
    EXPECT_EQ(request->payment_item_info->item_quantity, 5) << "the request pays the price chosen last";

    Hold({});
    payment->UpdatePaymentModel();
    EXPECT_EQ(payment->RedeemingItemDetailId, 71) << "with nothing payable the last general price is shown";
    EXPECT_EQ(payment->ItemType(), ItemType::paid_coin);
}

TEST(LotteryPayments, AUnitThePageLacksIsLoggedAndGivesNoRequest)
{
    LoadCoupons();
    const auto page = SwitchingGachaDetailModel(
        *SwitchingPage(R"({"payment_unit_id": 5, "play_count": 1, "redeeming_items": [{"item_type": 103}]})"));
    const ExpectedErrors errors{"payment unit ID 6"};
    EXPECT_FALSE(page.GetRequest(6));
}

TEST(LotteryPayments, APlayLimitDisablesTheButtonsThatWouldPassIt)
{
    // With 5 plays left, a draw of 1 fits and a draw of 10 does not, provided is_limited is set;
    // without it the remaining count is ignored. fmt writes the bool as true or false, which is
    // valid JSON.
    for (const bool limited : {true, false}) {
        const auto detail = FromJson<GachaSwitchingGachaDetail>(fmt::format(
            R"({{"play_limit_info": {{"is_limited": {}, "remaining_play_count": 5}},
                "lineup_groups": [{{"lineups": [{{"payment_units": [
                    {{"payment_unit_id": 1, "play_count": 1, "redeeming_items": [{{"item_type": 103}}]}},
                    {{"payment_unit_id": 2, "play_count": 10, "redeeming_items": [{{"item_type": 103}}]}}]}}]}}]}})",
            limited));
        // The page is a temporary that ends with this statement, so the list is copied and the
        // payments must not depend on the page afterwards.
        const auto payments = SwitchingGachaDetailModel(*detail).PaymentModels();
        EXPECT_FALSE(payments[0]->IsLimitOver);
        EXPECT_EQ(payments[1]->IsLimitOver, limited);
    }
}

TEST(LotteryCoupons, WhatIsInUseAndWhatTheServerIsToldOfIt)
{
    LoadCoupons();
    // Both coupons are marked active but there is one slot for the coupon in use: the discount
    // goes in first and the lucky coupon replaces it. The rate of the other kind then reads 0.
    const auto both = CouponModel(*FromJson<GachaTicketInfo>(
        R"({"discount_ticket_info": {"item_id": 901, "is_active": true}, "lucky_ticket_info": {"item_id": 905, "is_active": true}})"));
    EXPECT_EQ(both.UseCouponItemId(), Lucky2) << "the lucky coupon is set last";
    EXPECT_EQ(both.LuckyRate(), 2);
    EXPECT_EQ(both.DiscountRate(), 0);

    // A coupon counts as used when its offered id equals the id in use, and an absent coupon has
    // id 0. With nothing in use, the kind that is not offered therefore compares equal, while 905
    // against 0 does not.
    const auto luckyOnly = SwitchingGachaDetailModel(*SwitchingPage(
        R"({"payment_unit_id": 1, "play_count": 1, "redeeming_items": [{"is_discount": true, "item_type": 103}]})",
        R"({"lucky_ticket_info": {"item_id": 905}})"));
    EXPECT_TRUE(luckyOnly.GetRequest(1)->use_discount_ticket) << "no discount coupon offered and none in use: 0 = 0";
    EXPECT_FALSE(luckyOnly.GetRequest(1)->use_lucky_ticket);

    auto none = CouponModel(*FromJson<GachaTicketInfo>(R"({"discount_ticket_info": {"item_id": 901}})"));
    EXPECT_TRUE(none.IsUseLuckyCoupon()) << "neither in use, and no lucky coupon offered";
    EXPECT_FALSE(none.IsUseDiscountCoupon());
    none.SetUseCouponItemId(Discount33);
    EXPECT_EQ(none.DiscountRate(), 33);
    none.SetUseCouponItemId(EmptyItemId);
    EXPECT_EQ(none.DiscountRate(), 0);

    // An offer whose item id is 0 counts as no offer, and a page without offers has no coupon
    // model, so code using it has to test for null.
    EXPECT_FALSE(
        SwitchingGachaDetailModel(*SwitchingPage(R"({})", R"({"lucky_ticket_info": {"item_id": 0}})")).CouponModel);
    EXPECT_TRUE(
        SwitchingGachaDetailModel(*SwitchingPage(R"({})", R"({"lucky_ticket_info": {"item_id": 905}})")).CouponModel);
}

TEST(LotteryPages, TheGroupsOfASwitchingPageAreNumberedAndItsPaymentsFollowTheLineup)
{
    // The groups carry no id, so they are numbered 1 to 3 by place. Lineup 11 has no buff, 12 has
    // one with candidates, and 13 has an active one without candidates and without payment units.
    const auto detail = FromJson<GachaSwitchingGachaDetail>(R"({"lineup_groups": [
        {"gacha_pr_text": {"text1": "Title", "text2": ""},
         "lineups": [{"lineup_id": 11, "payment_units": [{"payment_unit_id": 1, "redeeming_items": [{"item_type": 103}]}]}]},
        {"lineups": [{"lineup_id": 12, "payment_units": [{"payment_unit_id": 2, "redeeming_items": [{"item_type": 103}]}],
                      "lucky_buff_info": {"is_active": true, "magnification_candidates": [2, 3]}}]},
        {"lineups": [{"lineup_id": 13, "lucky_buff_info": {"is_active": true, "magnification_candidates": []}}]}]})");
    const SwitchingGachaDetailModel page(*detail);
    const auto& list = *page.PickUpListModel;
    std::vector<int> groups;
    for (const auto& group : list.PickUpDetails)
        groups.push_back(group->LineupGroupId);
    EXPECT_EQ(groups, (std::vector{1, 2, 3}));
    EXPECT_TRUE(list.IsChange);
    EXPECT_TRUE(list.PickUpDetails[0]->PublicRelationsTextInfo->IsTitleTextValid());
    EXPECT_FALSE(list.PickUpDetails[0]->PublicRelationsTextInfo->IsBodyTextValid());
    EXPECT_EQ(page.PaymentModels().front()->UnitId, 1);
    EXPECT_FALSE(page.LuckyBuffModel());

    // The page is const but the pickup list behind it is not. Changing the lineup there also moves
    // the selected group, and the payments and the buff are read from the new lineup.
    page.PickUpListModel->ChangePickupByLineupId(12);
    EXPECT_EQ(page.PaymentModels().front()->UnitId, 2);
    EXPECT_TRUE(page.LuckyBuffModel());
    page.PickUpListModel->ChangePickupByLineupId(13);
    EXPECT_FALSE(page.LuckyBuffModel()) << "an empty list of candidates gives no buff";
    EXPECT_TRUE(page.PaymentModels().empty());

    const ExpectedErrors errors{"Line-up ID 99"};
    page.PickUpListModel->ChangePickupByLineupId(99);
    EXPECT_EQ(page.PickUpListModel->SelectPickUpModel->LineupId, 13) << "an unknown lineup keeps the choice";
    // Group 2 exists, so the answer is 0 and nothing is selected: the choice stays on group 3 with
    // lineup 13.
    EXPECT_EQ(page.PickUpListModel->GetDefaultLineupGroupIdIfNeeded(2), 0);
    EXPECT_EQ(page.PickUpListModel->SelectPickUpDetail->LineupGroupId, 3)
        << "a group that exists is left to the caller";
}

TEST(LotteryPages, APageWithoutGroupsHasNoChoiceAndNoPrices)
{
    const SwitchingGachaDetailModel page(*FromJson<GachaSwitchingGachaDetail>(R"({"menu_item_id": 3})"));
    // Without groups the selected pickup is null; the page must still answer with no item, no
    // payments and a logged null request instead of following it.
    EXPECT_FALSE(page.PickUpListModel->SelectPickUpModel);
    EXPECT_FALSE(page.PickUpListModel->IsPickUpItem());
    EXPECT_TRUE(page.PaymentModels().empty());
    const ExpectedErrors errors{"payment unit ID 0"};
    EXPECT_FALSE(page.GetRequest(0));
}

TEST(LotteryPages, MembersAreListedFromTheLeastRareAndTheRarestDrawableOneIsChosen)
{
    // Avatars 3 and 4 are both ssr. Avatar 3 is the second of sub unit 202 and needs avatar 5, the
    // first, to be open; avatar 4 is the first of 203 and needs nobody. With 5 open lineup 13 is
    // chosen, without her 14.
    const auto defaultWith = [](std::vector<int> open) {
        LoadMasterData(R"(
            [SubUnitAvatar]
            Id | Index | Rarity | WearableSubUnitId
            1  | 1     | r      | 201
            2  | 2     | sr     | 201
            3  | 2     | ssr    | 202
            4  | 1     | ssr    | 203
            5  | 1     | r      | 202
        )");
        std::vector<Ref<UnitPlayerAvatar>> avatars;
        for (const int id : open) {
            avatars.push_back(New<UnitPlayerAvatar>());
            avatars.back()->avatar_id = id;
            avatars.back()->is_open = true;
        }
        // The open avatars are in place before the page is built, because the default lineup is
        // chosen during construction.
        EntityRepository::Set(New<PlayerAvatarEntity>(avatars));
        const auto detail = FromJson<GachaSwitchingGachaDetail>(R"({"lineup_groups": [{"lineups": [
            {"lineup_id": 13, "pickup": {"item_type": 150, "item_id": 3}},
            {"lineup_id": 11, "pickup": {"item_type": 150, "item_id": 1}},
            {"lineup_id": 14, "pickup": {"item_type": 150, "item_id": 4}},
            {"lineup_id": 12, "pickup": {"item_type": 150, "item_id": 2}}]}]})");
        const SwitchingGachaDetailModel page(*detail);
        std::vector<int> order;
        for (const auto& model : page.PickUpListModel->SelectPickUpModels())
            order.push_back(model->LineupId);
        // The server sends 13, 11, 14, 12. Sorting by rarity has to keep 13 before 14, since the
        // default is the first drawable one of the rarest.
        EXPECT_EQ(order, (std::vector{11, 12, 13, 14})) << "the two ssr in the server's order";
        EXPECT_TRUE(page.PickUpListModel->SelectPickUpDetail->CanChangeAvatarRarity());
        return page.PickUpListModel->SelectPickUpModel->LineupId;
    };
    EXPECT_EQ(defaultWith({5}), 13) << "both ssr may be drawn: the first";
    EXPECT_EQ(defaultWith({}), 14) << "the first of a sub unit is always drawable, the second only after her";
}

TEST(LotteryPages, PickupsKeepTheirOwnSubUnitMemoriaFirstAndTheBackgroundsTheyCanShow)
{
    LoadMasterData(R"(
        [SubUnitMemoria]
        Id | Name
        9  | Rooftop Diary
    )");
    const auto lineup = FromJson<GachaStepupGachaLineup>(R"({"lineup_id": 2, "appeal_text": "Two more!",
        "pickup": {"item_type": 330, "item_id": 9}, "sub_unit_memoria_ids": [5, 9, 7, 9],
        "background_display_info": [{"background_display_type": 1, "display_id": "a"},
                                    {"background_display_type": 2, "display_id": "b"},
                                    {"background_display_type": 3, "display_id": "c"}]})");
    const auto detail = FromJson<GachaStepupGachaDetail>(R"({"current_step_number": 3})");
    const PickUpModel pickup(*lineup, *detail);
    // The pickup's own id 9 moves to the front with its duplicate, and the others keep their
    // order: 5, 9, 7, 9 becomes 9, 9, 5, 7.
    EXPECT_EQ(pickup.SubUnitMemoriaIds, (std::vector{9, 9, 5, 7}));
    ASSERT_EQ(pickup.BackgroundDisplays.size(), 1u) << "a movie only behind a member";
    EXPECT_EQ(pickup.BackgroundDisplays[0]->ResourceId(), "a");
    EXPECT_EQ(pickup.BalloonModel->Message, "Two more!");
    EXPECT_EQ(pickup.BalloonModel->NowStepNumber, 3);

    // Item type 999 is unknown: the pickup is still built but disabled. Without an appeal text
    // there is no balloon either.
    const PickUpModel unknown(*FromJson<GachaStepupGachaLineup>(R"({"pickup": {"item_type": 999, "item_id": 1}})"),
                              *detail);
    EXPECT_FALSE(unknown.IsEnableItem);
    EXPECT_FALSE(unknown.BalloonModel);
}

TEST(LotteryPages, AMemoriaPickupIsNamedByItsOwnRow)
{
    // Any error logged fails the test: the item rules, which name no memoria, are not asked.
    LoadSampleMasterData();
    const auto lineup = FromJson<GachaStepupGachaLineup>(R"({"pickup": {"item_type": 112, "item_id": 3012}})");
    const PickUpModel pickup(*lineup, *FromJson<GachaStepupGachaDetail>("{}"));
    EXPECT_EQ(pickup.Name, Table<MemoriaData>().FirstOrDefault(3012)->FullName);
    // Guards the comparison above, which two empty names would also pass.
    EXPECT_FALSE(pickup.Name.empty());
}

TEST(LotteryPages, ARankupPageSelectsTheServersGroupAndKnowsWhetherItWasDrawn)
{
    const auto page = [](std::string_view counts) {
        return New<RankupGachaDetailModel>(FromJson<GachaRankupGachaDetail>(fmt::format(
            R"({{"menu_item_id": 8, {}, "selected_lineup_group_id": 20,
                "lineup_groups": [{{"lineup_group_id": 10, "lineup_id": 1}}, {{"lineup_group_id": 20, "lineup_id": 2}}],
                "payment_units": [{{"play_count": 1, "redeeming_items": [{{"item_type": 103, "item_quantity": 30, "redeeming_item_detail_id": 4}}]}},
                                  {{"play_count": 10, "redeeming_items": [{{"item_type": 103, "item_quantity": 300}}]}}]}})",
            counts)));
    };
    // A draw is recognised by a count above 0 or a tier above 1: with 0 draws, tier 1 is undrawn,
    // but tier 2 means an earlier tier was played.
    EXPECT_FALSE(page(R"("played_count": 0, "tier_number": 1)")->IsExecuteOnce());
    EXPECT_TRUE(page(R"("played_count": 0, "tier_number": 2)")->IsExecuteOnce());
    const auto drawn = page(R"("played_count": 3, "tier_number": 2)");
    EXPECT_TRUE(drawn->IsExecuteOnce());
    // The argument is the place of the unit in payment_units, unlike the switching pages, which
    // look for a payment_unit_id: 1 gives the ten-draw, 0 the single one.
    const auto request = drawn->GetRequest(1);
    EXPECT_EQ(request->lineup_group_id, 20);
    EXPECT_EQ(request->play_count, 10);
    EXPECT_EQ(request->tier_number, 2);
    EXPECT_EQ(drawn->GetRequest(0)->redeeming_item_detail_id, 4);
    EXPECT_FALSE(drawn->CouponModel);
}

TEST(LotteryPages, APointRewardTrackRunsFromTheHighestStepAndAnEmptyOneIsNoReward)
{
    const auto chest = [](std::string_view steps) {
        const auto detail = FromJson<GachaStepupGachaDetail>(
            fmt::format(R"({{"treasure_chest_info": {{"current_point": 12, "steps": [{}]}}}})", steps));
        return StepupGachaDetailModel(*detail);
    };
    const auto page =
        chest(R"({"required_point": 10}, {"required_point": 30, "is_received": true}, {"required_point": 20})");
    // Sent as 10, 30, 20; the received mark on 30 does not change its place.
    std::vector<int> order;
    for (const auto& reward : page.PointRewardModel->Rewards)
        order.push_back(reward->RequiredPoint);
    EXPECT_EQ(order, (std::vector{30, 20, 10}));
    EXPECT_TRUE(page.PointReward);

    // An empty track still has its model, with no rewards; PointReward is the one that is null, so
    // the two cannot stand in for each other as a test for rewards.
    const auto empty = chest("");
    EXPECT_TRUE(empty.PointRewardModel);
    EXPECT_TRUE(empty.PointRewardModel->Rewards.empty());
    EXPECT_FALSE(empty.PointReward);
}

TEST(LotteryPages, ALuckyBuffIsActiveOnlyUntilItsEnd)
{
    const FixedTime now("2026-06-01 12:00");
    const auto buff = [](std::string_view endAt, bool active) {
        const auto info = New<GachaLuckyBuffInfo>();
        info->is_active = active;
        info->end_at = endAt;
        return LuckyBuffModel(info).IsActive();
    };
    // The end times carry +09:00 and the fixed noon is read in that zone. Taken as UTC,
    // 13:00+09:00 would be 04:00 and already over. An end that does not parse counts as inactive.
    EXPECT_TRUE(buff("2026-06-01T13:00:00+09:00", true));
    EXPECT_FALSE(buff("2026-06-01T13:00:00+09:00", false));
    EXPECT_FALSE(buff("2026-06-01T11:00:00+09:00", true));
    EXPECT_FALSE(buff("never", true));

    // Seconds are cut off, so 59:59 shows 59 minutes, but less than a minute shows as 1 and not 0.
    // Hours are not folded into days: 26 h 5 min stays 26 and 5.
    const struct {
        TimeSpan left;
        std::pair<int, int> shown;
    } countdowns[] = {{TimeSpan(2, 30, 0), {2, 30}},
                      {TimeSpan(0, 0, 30), {0, 1}},
                      {TimeSpan(0, 59, 59), {0, 59}},
                      {TimeSpan(26, 5, 0), {26, 5}}};
    for (const auto& countdown : countdowns)
        EXPECT_EQ(LuckyBuffModel::HoursAndMinutes(countdown.left), countdown.shown)
            << countdown.left.TotalHours() << " h: a day and more shows in whole hours";
}

TEST(LotteryPages, BalloonsNameFragmentsItemsFreeTextsAndTheNextRank)
{
    LoadMasterData(R"(
        [Localization]
        Key                                                | japanese          | english
        GachaButtonGroup-BalloonMessage-Switching-Fragment | fragments {0} {1} | fragments {0} {1}
        GachaButtonGroup-BalloonMessage-Switching-Item     | items {0} {1}     | items {0} {1}
        GachaButtonGroup-BalloonMessage-Switching-Free     | {1} in {0}        | {1} in {0}
        GachaButtonGroup-BalloonMessage-Rankup             | rank {0} {1}      | rank {0} {1}
    )");
    const auto scenario = [](std::string_view json) {
        return BalloonModel(*FromJson<GachaSwitchingGachaLineupScenario>(json)).Message;
    };
    // Type 121 takes the fragment text and 111 the item text; {0} is the remaining count and {1}
    // the quantity, or the free text in the last of these three.
    EXPECT_EQ(scenario(R"({"remaining_count": 3, "item_entity": {"type": 121, "id": 1, "quantity": 40}})"),
              "fragments 3 40");
    EXPECT_EQ(scenario(R"({"remaining_count": 3, "item_entity": {"type": 111, "id": 1, "quantity": 2}})"), "items 3 2");
    EXPECT_EQ(scenario(R"({"is_freetext": true, "freetext": "A gift", "remaining_count": 2})"), "A gift in 2");

    // {0} is tier_count less played_count, 5 - 2 = 3, and {1} is the rate 0.25 shown as 25
    // percent.
    const auto rankup =
        FromJson<GachaRankupGachaDetail>(R"({"tier_count": 5, "played_count": 2, "pickup_appearance_rate": 0.25})");
    EXPECT_EQ(BalloonModel(GachaPickup(), *rankup).Message, "rank 3 25");
}

TEST(LotteryPages, ADuplicationPageHasOnePaymentOneLineupAndNoLinks)
{
    const DuplicationGachaDetailModel page(*FromJson<GachaDuplicationGachaDetail>(R"({"menu_item_id": 40, "step_id": 6,
        "is_limit": true, "duplication_info": {"item_type": 111, "item_id": 7, "minimum_quantity": 1, "maximum_quantity": 3},
        "payment_unit": {"require_item": {"type": 103, "quantity": 50}}})"));
    // This page is built without lineups or a payment list: is_limit alone closes the button,
    // require_item gives the price, and the lineup id is a fixed default. A quantity from 1 to 3
    // is not fixed.
    ASSERT_EQ(page.PaymentModels().size(), 1u);
    EXPECT_TRUE(page.PaymentModels()[0]->IsLimitOver);
    EXPECT_EQ(page.PaymentModels()[0]->Quantity(), 50);
    EXPECT_FALSE(page.ShopLinkInfo.IsEnabled);
    EXPECT_EQ(page.PickUpListModel->SelectPickUpModel->LineupId, PickUpModel::defaultLineupId);
    EXPECT_FALSE(page.PickUpListModel->SelectPickUpModel->BonusItemModel->IsFixedQuantity());
    EXPECT_EQ(page.GetRequest(0)->step_id, 6);
}

TEST(LotteryPages, TheWalletShowsEachPriceOnceWithCoinsAsPaidOnesThenTheCoupons)
{
    LoadCoupons();
    // Coin types 101, 105 and 103 appear on three pages and merge into one paid_coin entry with id
    // 0. Lucky coupon 905 is offered twice and listed once, before the discount; the discount with
    // id 0 is skipped.
    const std::vector<Ref<DetailModelBase>> pages{
        New<SwitchingGachaDetailModel>(*SwitchingPage(
            R"({"payment_unit_id": 1, "redeeming_items": [{"item_type": 111, "item_id": 7, "item_quantity": 1}]},
               {"payment_unit_id": 2, "redeeming_items": [{"item_type": 101, "item_quantity": 1500}]})",
            R"({"discount_ticket_info": {"item_id": 901}, "lucky_ticket_info": {"item_id": 905}})")),
        New<SwitchingGachaDetailModel>(
            *SwitchingPage(R"({"payment_unit_id": 1, "redeeming_items": [{"item_type": 105, "item_quantity": 150}]})",
                           R"({"discount_ticket_info": {"item_id": 0}, "lucky_ticket_info": {"item_id": 905}})")),
        New<SwitchingGachaDetailModel>(*SwitchingPage(R"({"redeeming_items": [{"item_type": 103}]})"))};
    std::vector<std::pair<ItemType, int>> shown;
    for (const WalletItem& item : WalletItemsOf(pages))
        shown.emplace_back(item.ItemType, item.Id);
    EXPECT_EQ(shown, (std::vector<std::pair<ItemType, int>>{{ItemType::consumable_item, Ticket},
                                                            {ItemType::paid_coin, 0},
                                                            {ItemType::consumable_item, Lucky2},
                                                            {ItemType::consumable_item, Discount33}}));
}

TEST(LotteryResults, BonusesAndConversionsAreAbsentWithoutABonusAndAnEmptyConversionListIsNone)
{
    const auto response = FromJson<GachaSwitchingGachaExecuteResponse>(R"({"gacha_detail": {"menu_item_id": 2},
        "result_info": {"reward_info_list": [{"appeal_effect_type": 2, "gain_item": {"type": 150, "id": 3, "quantity": 1}}]}})");
    // Set to null by hand so that the case without a bonus does not depend on what parsing leaves
    // in an absent field.
    response->result_info->bonus_info = nullptr;
    const ResultModel plain(*response);
    EXPECT_EQ(plain.Rewards.size(), 1u);
    EXPECT_FALSE(plain.BonusItems);
    EXPECT_FALSE(plain.ConvertedItemList);
    EXPECT_EQ(plain.DetailModel()->MenuItemId, 2);

    response->result_info->bonus_info =
        FromJson<GachaExecuteBonusInfo>(R"({"gain_items": [{"type": 104, "quantity": 5}]})");
    const ResultModel bonus(*response);
    ASSERT_TRUE(bonus.BonusItems);
    EXPECT_EQ(bonus.BonusItems->size(), 1u);
    EXPECT_FALSE(bonus.ConvertedItemList) << "an empty list of conversions is none";
}

} // namespace
} // namespace Orvel::Lottery

#include "masterdata/events/gacha_labels.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/lottery/limited_gacha.h"
#include "network/apis/player/announcement.h"
#include "network/apis/player/home.h"
#include "network/apis/player/initialize.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/lottery/gacha_caches.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/session_flow.h"

#include <algorithm>
#include <map>

namespace Orvel {
namespace {

/// What the stand-in keeps of the lotteries between draws.
class LotteryStandIn : public SessionFlow {
protected:
    LotteryStandIn()
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    /// Ten of the switching lottery for coins, with what the client says is held.
    static GachaSwitchingGachaExecuteRequest TenDraws(int price, int64_t possession)
    {
        GachaSwitchingGachaExecuteRequest draw;
        draw.menu_item_id = 11;
        draw.lineup_id = 1;
        draw.payment_unit_id = 2;
        draw.redeeming_item_detail_id = 3;
        draw.payment_item_info = New<GachaPaymentItemInfo>(0, price, ToInt(ItemType::coin));
        draw.current_item_info = New<ItemEntity>(0, possession, ToInt(ItemType::coin));
        return draw;
    }

    /// The day's free draw of the switching lottery, with what the client says is held.
    GachaSwitchingGachaExecuteRequest FreeDraw()
    {
        auto free = TenDraws(0, 0);
        free.payment_unit_id = 1;
        free.is_freeplay = true;
        free.payment_item_info = New<GachaPaymentItemInfo>(10, 0, ToInt(ItemType::consumable_item));
        free.current_item_info =
            New<ItemEntity>(10, ToPossession(ItemType::consumable_item, 10), ToInt(ItemType::consumable_item));
        return free;
    }

    std::vector<Ref<GachaHistory>> History() { return Send(GachaHistoryRequest())->Response()->histories; }

    /// The switching lotteries' pages ask nothing for a draw, for the cases that draw thousands of times.
    void DrawForNothing()
    {
        for (const char* payments : {"shared/lottery/payment_units", "shared/lottery/payment_units_choice"})
            server.EditDocument(payments, [](JsonValue& units) {
                for (JsonValue& unit : units.Items())
                    for (JsonValue& price : unit["redeeming_items"].Items())
                        price["item_quantity"] = 0;
            });
    }
};

TEST_F(LotteryStandIn, ADrawSpendsFreeCoinsFirstAndIsRecordedAndFillsTheChest)
{
    server.EditDocument("shared/coin", [](JsonValue& coin) { coin["free_coin"] = 1000; });
    // The client holds what the server does, as signing in would tell it, with no start: an answer moves the held
    // figure by its change.
    EntityRepository::Get<PlayerEntity>()->UpdateCoin(ItemType::free_coin, std::nullopt, 1000);
    const int64_t paid = ToPossession(ItemType::paid_coin, 0);
    const size_t before = History().size();
    const auto answer = Send(TenDraws(1500, 1000 + paid))->Response();

    EXPECT_EQ(ToPossession(ItemType::free_coin, 0), 0);
    EXPECT_EQ(ToPossession(ItemType::paid_coin, 0), paid - 500) << "the free ones ran out first";
    const auto history = History();
    ASSERT_EQ(history.size(), before + 10 + 1) << "the draws and the chest's reward of the step they reached";
    EXPECT_EQ(history.front()->appearance_source_type, ToInt(GachaAppearanceSourceType::treasure_chest));
    EXPECT_EQ(history[1]->gacha_name, "Spotlight Audition");
    EXPECT_EQ(history[1]->item_entity->id, answer->result_info->reward_info_list.front()->gain_item->id);
    server.SetGameTime(server.GameTime().AddHours(2));
    EXPECT_EQ(History()[1]->inserted_at, history[1]->inserted_at) << "the moment of the draw, as the clock runs on";
    EXPECT_EQ(History().front()->inserted_at, history.front()->inserted_at);

    const auto& chest = answer->gacha_detail->treasure_chest_info;
    EXPECT_EQ(chest->current_point, 12 + 10 * 2);
    EXPECT_TRUE(chest->steps[1]->is_received) << "30 points reached";
    EXPECT_FALSE(chest->steps[2]->is_received);
    EXPECT_EQ(answer->gacha_detail->play_limit_info->remaining_play_count, 30 - 10);
}

// Each draw counts towards the pickup missions of drawing the lottery, and the one whose goal the draws reach can then
// be claimed for its medals.
TEST_F(LotteryStandIn, TheDrawsCountTowardsThePickupMissionsWhichCanBeClaimedAtTheirGoal)
{
    const auto pickupCount = [&](int missionId) {
        return (*server.Document("shared/missions/pickup")["entities"].FindItem("mission_id",
                                                                                missionId))["achieved_count"]
            .Int();
    };
    const int before = pickupCount(3);
    MissionReceiveRequest claim;
    claim.mission_category = 6;
    claim.mission_ids = {3};
    const int64_t medals = ToPossession(ItemType::medal, 1);
    Send(claim);
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals) << "twenty draws of thirty earn nothing yet";

    ASSERT_FALSE(Send(TenDraws(1500, ToPossession(ItemType::coin, 0)))->ErrorCode());
    EXPECT_EQ(pickupCount(3), before + 10);
    EXPECT_EQ(pickupCount(2), pickupCount(3)) << "the missions count the same draws";
    Send(claim);
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals + 10);
}

// The draws deal what the lineup's rates page tells: its featured member's pieces at their chance, doubled by the
// lucky buff that is on, which the page tells as well (1.5 %, 3 % under the buff), the rare rewards at theirs, each
// draw anew, and the pieces reach her holding.
TEST_F(LotteryStandIn, DrawsDealByTheRatesThatTheLineupsPageTells)
{
    DrawForNothing();
    server.EditDocument("shared/lottery/switching", [](JsonValue& page) { page.Remove("play_limit_info"); });
    const auto ratesPage = [&] {
        GachaSwitchingGachaRateRequest rate;
        rate.lineup_id = 112;
        return Send(rate)->Response()->html;
    };
    const std::string rates = ratesPage();
    ASSERT_NE(rates.find("Rin Amagase</td><td>3% (lucky time ×2)"), std::string::npos) << rates;
    ASSERT_NE(rates.find("Rare rewards</td><td>17%"), std::string::npos) << rates;

    const int64_t piecesBefore = ToPossession(ItemType::avatar_fragment, 2052);
    std::map<std::pair<int, int>, int> dealt;
    int featured = 0;
    int rare = 0;
    int lucky = 0;
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws / 10; ++i) {
        auto draw = TenDraws(0, ToPossession(ItemType::coin, 0));
        draw.lineup_id = 112;
        const auto answer = Send(draw)->Response();
        ASSERT_TRUE(answer);
        for (const auto& reward : answer->result_info->reward_info_list) {
            ++dealt[{reward->gain_item->type, reward->gain_item->id}];
            const bool isFeatured = reward->gain_item->type == ToInt(ItemType::avatar_fragment);
            featured += isFeatured;
            rare += !isFeatured && reward->appeal_effect_type >= 2;
            lucky += reward->lucky_buff_info && reward->lucky_buff_info->is_active;
        }
    }
    // 3 % and 17 % of 3,000 draws, each well inside its spread.
    EXPECT_GT(featured, 55);
    EXPECT_LT(featured, 130);
    EXPECT_GT(rare, 420);
    EXPECT_LT(rare, 600);
    EXPECT_EQ(lucky, Draws) << "every draw was made under the buff";
    EXPECT_EQ(dealt.size(), 6u) << "the featured pieces and the five rewards of the file, each dealt";
    // Her pieces stop at the 120 that open the avatar, the rest sold for gold, so that it can still be opened.
    EXPECT_EQ(ToPossession(ItemType::avatar_fragment, 2052), std::min<int64_t>(120, piecesBefore + 10 * featured));

    // Without the buff, the featured member comes at her own chance; a lineup without a pickup never deals one.
    server.EditDocument("shared/lottery/switching", [](JsonValue& page) {
        for (JsonValue& lineup : page["lineup_groups"].Items().at(0)["lineups"].Items())
            lineup.Remove("lucky_buff_info");
    });
    EXPECT_NE(ratesPage().find("Rin Amagase</td><td>1.5%</td>"), std::string::npos) << ratesPage();
    featured = 0;
    for (int i = 0; i < Draws / 10; ++i) {
        auto draw = TenDraws(0, ToPossession(ItemType::coin, 0));
        draw.lineup_id = 112;
        const auto answer = Send(draw)->Response();
        for (const auto& reward : answer->result_info->reward_info_list) {
            featured += reward->gain_item->type == ToInt(ItemType::avatar_fragment);
            EXPECT_FALSE(reward->lucky_buff_info && reward->lucky_buff_info->is_active);
        }
    }
    EXPECT_GT(featured, 22);
    EXPECT_LT(featured, 75);
    const auto plain = Send(TenDraws(0, ToPossession(ItemType::coin, 0)))->Response();
    for (const auto& reward : plain->result_info->reward_info_list)
        EXPECT_NE(reward->gain_item->type, ToInt(ItemType::avatar_fragment)) << "lineup 1 features nobody";
}

// A lucky coupon used on a draw raises its featured chance by the coupon's effect value, as a lucky buff does: the
// draw took the coupon and dealt at the plain chance.
TEST_F(LotteryStandIn, ALuckyCouponRaisesTheFeaturedChanceByItsEffectValue)
{
    DrawForNothing();
    server.EditDocument("shared/lottery/switching", [](JsonValue& page) { page.Remove("play_limit_info"); });
    constexpr int LuckyCoupon = 71;
    constexpr int Draws = 3000;
    const auto featuredIn = [&](bool isLucky) {
        server.EditDocument("shared/player_items", [](JsonValue& items) {
            (*items.FindItem("item_id", LuckyCoupon))["quantity"] = Draws / 10;
        });
        EntityRepository::Get<ConsumableItemEntity>()->ReceivedPresentItem(LuckyCoupon, Draws / 10);
        int featured = 0;
        for (int i = 0; i < Draws / 10; ++i) {
            auto draw = TenDraws(0, ToPossession(ItemType::coin, 0));
            draw.lineup_id = 111;
            draw.use_lucky_ticket = isLucky;
            const auto answer = Send(draw)->Response();
            if (!answer)
                return -1;
            for (const auto& reward : answer->result_info->reward_info_list)
                featured += reward->gain_item->type == ToInt(ItemType::avatar_fragment);
        }
        return featured;
    };
    // 1.5 % of 3,000 draws, and twice that with the coupon of effect value 2.
    const int plain = featuredIn(false);
    EXPECT_GT(plain, 22);
    EXPECT_LT(plain, 75);
    const int lucky = featuredIn(true);
    EXPECT_GT(lucky, 60);
    EXPECT_LT(lucky, 125);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, LuckyCoupon), 0) << "one coupon a draw";
}

// A featured memoria comes whole while she does not hold it, and once she does as the pieces that make it, which are
// hers, as its awakenings take them: the result's conversion is what she holds after. One that she held came as
// nothing.
TEST_F(LotteryStandIn, AMemoriaDrawnComesWholeOrConvertsAsHerHoldingsSay)
{
    DrawForNothing();
    constexpr int Featured = 3002;
    const auto pieces = [&] {
        const JsonValue fragments = server.Document("shared/cards/memoria_fragments");
        const JsonValue* held = fragments.FindItem("id", Featured);
        return held ? (*held)["quantity"].Long() : 0;
    };
    const auto holds = [&] { return server.Document("shared/cards/memorias").FindItem("id", Featured) != nullptr; };
    // Ten draws of the memoria lottery at a time until the featured memoria comes: its reward, and the pieces she
    // gained.
    const auto drawFeatured = [&] {
        for (int i = 0; i < 200; ++i) {
            auto draw = TenDraws(0, ToPossession(ItemType::coin, 0));
            draw.menu_item_id = 801;
            draw.lineup_id = 811;
            draw.payment_unit_id = 52;
            draw.redeeming_item_detail_id = 52;
            const int64_t before = pieces();
            const auto answer = Send(draw)->Response();
            if (!answer)
                break;
            for (const auto& reward : answer->result_info->reward_info_list)
                if (reward->gain_item->type == ToInt(ItemType::memoria))
                    return std::pair{reward, pieces() - before};
        }
        ADD_FAILURE() << "the featured memoria never came";
        return std::pair{Ref<GachaExecuteRewardInfo>(), int64_t{0}};
    };

    ASSERT_TRUE(holds());
    const auto [held, gained] = drawFeatured();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->gain_item->quantity, 0);
    ASSERT_TRUE(held->conversion_item);
    EXPECT_EQ(held->conversion_item->type, ToInt(ItemType::memoria_fragment));
    EXPECT_EQ(held->conversion_item->id, Featured);
    EXPECT_EQ(held->conversion_item->quantity, 40) << "the forty pieces that make it";
    EXPECT_GE(gained, 40);

    server.EditDocument("shared/cards/memorias", [&](JsonValue& memorias) {
        std::erase_if(memorias.Items(), [&](const JsonValue& memoria) { return memoria["id"].Int() == Featured; });
    });
    const auto whole = drawFeatured().first;
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->gain_item->quantity, 1);
    EXPECT_TRUE(!whole->conversion_item || whole->conversion_item->type == 0) << "no conversion";
    EXPECT_TRUE(holds());
    const auto again = drawFeatured().first;
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->conversion_item);
    EXPECT_EQ(again->conversion_item->type, ToInt(ItemType::memoria_fragment)) << "the second copy converts";
}

TEST_F(LotteryStandIn, ThePlayLimitRefusesTheDrawsThatWouldPassIt)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Send(TenDraws(1500, ToPossession(ItemType::coin, 0)))->ErrorCode());
    EXPECT_EQ(Send(TenDraws(1500, ToPossession(ItemType::coin, 0)))->ErrorCode(), "Orvel.Gacha.NotMeetConditionsError");
}

TEST_F(LotteryStandIn, ADrawIsRefusedWithTheNamedErrorsWhenShortStaleOrNoLongerFree)
{
    const int64_t coins = ToPossession(ItemType::coin, 0);
    EXPECT_EQ(Send(TenDraws(1500, coins - 1))->ErrorCode(), "Orvel.Gacha.NotSyncItemPossessionError");
    // The page asks 1,500 coins for ten: a draw that names another price, as one sent from an older page does, is
    // refused whatever she holds, and the page's price is what she must hold.
    for (const int price : {0, 1, 1499})
        EXPECT_EQ(Send(TenDraws(price, coins))->ErrorCode(), "Orvel.Gacha.InvalidPaymentItemError") << price;
    auto otherPrice = TenDraws(1500, coins);
    otherPrice.redeeming_item_detail_id = 9;
    EXPECT_EQ(Send(otherPrice)->ErrorCode(), "Orvel.Gacha.PaymentNotFoundError");
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 0;
        coin["paid_coin"] = 1499;
    });
    EXPECT_EQ(Send(TenDraws(1500, 1499))->ErrorCode(), "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(server.Document("shared/coin")["paid_coin"].Long(), 1499) << "a refusal takes nothing";

    auto free = FreeDraw();
    const auto drawn = Send(free)->Response();
    EXPECT_EQ(drawn->gacha_detail->lineup_groups[0]->lineups[0]->payment_units[0]->freeplay_info->remaining_count, 0);
    EXPECT_EQ(Send(free)->ErrorCode(), "Orvel.Gacha.NotMeetConditionsError") << "the free draw is spent";
}

TEST_F(LotteryStandIn, StepsComeRoundUntilTheirLoopLimitAndTiersRiseWithPlays)
{
    // Each step asks its own price, by the bonus table: 500, 1,000 and 1,500 coins.
    GachaStepupGachaExecuteRequest step;
    std::vector<int> steps{1};
    for (int i = 0; i < 6; ++i) {
        step.redeeming_item_detail_id = 20 + steps.back();
        step.payment_item_info = New<GachaPaymentItemInfo>(0, 500 * steps.back(), ToInt(ItemType::coin));
        step.current_item_info = New<ItemEntity>(0, ToPossession(ItemType::coin, 0), ToInt(ItemType::coin));
        if (i == 1) {
            auto stale = New<GachaPaymentItemInfo>(0, 500, ToInt(ItemType::coin));
            std::swap(step.payment_item_info, stale);
            EXPECT_EQ(Send(step)->ErrorCode(), "Orvel.Gacha.InvalidPaymentItemError") << "step 1's price at step 2";
            std::swap(step.payment_item_info, stale);
        }
        steps.push_back(Send(step)->Response()->gacha_detail->current_step_number);
    }
    steps.erase(steps.begin());
    EXPECT_EQ(steps, (std::vector{2, 3, 1, 2, 3, 3})) << "the last round ends on the step drawn last";
    step.current_item_info = New<ItemEntity>(0, ToPossession(ItemType::coin, 0), ToInt(ItemType::coin));
    EXPECT_EQ(Send(step)->ErrorCode(), "Orvel.Gacha.NotMeetConditionsError") << "two loops, no more";
    GachaStepupGachaDetailRequest stepDetail;
    stepDetail.menu_group_id = 2;
    EXPECT_TRUE(Send(stepDetail)->Response()->gacha_list.at(0)->is_loop_limit);

    GachaRankupGachaExecuteRequest rank;
    rank.play_count = 10;
    rank.redeeming_item_detail_id = 40;
    rank.payment_item_info = New<GachaPaymentItemInfo>(0, 1000, ToInt(ItemType::coin));
    rank.current_item_info = New<ItemEntity>(0, ToPossession(ItemType::coin, 0), ToInt(ItemType::coin));
    const auto ranked = Send(rank)->Response()->gacha_detail;
    EXPECT_EQ(ranked->tier_number, 2);
    EXPECT_EQ(ranked->played_count, 4) << "14 plays, 10 of them in the first tier";
    EXPECT_EQ(ranked->tier_count, 20);
    EXPECT_EQ(ranked->total_played_count, 14);

    GachaRankupGachaChangeLineupGroupRequest change;
    change.to_lineup_group_id = 3;
    EXPECT_EQ(Send(change)->Response()->gacha_list.at(0)->selected_lineup_group_id, 3);
    GachaRankupGachaDetailRequest rankDetail;
    rankDetail.menu_group_id = 3;
    EXPECT_EQ(Send(rankDetail)->Response()->gacha_list.at(0)->tier_number, 2);
    change.to_lineup_group_id = 9;
    EXPECT_EQ(Send(change)->ErrorCode(), "Orvel.Gacha.NotMeetConditionsError");
}

TEST_F(LotteryStandIn, EachLotteryHasItsOwnDescriptionAndEachLineupItsRates)
{
    GachaSwitchingGachaRateRequest rate;
    rate.lineup_id = 113;
    EXPECT_NE(Send(rate)->Response()->html.find("Mio Shirasagi"), std::string::npos);
    rate.lineup_id = 111;
    EXPECT_NE(Send(rate)->Response()->html.find("Aoi Kirisawa"), std::string::npos);
    EXPECT_NE(Send(GachaDuplicationGachaRateRequest())->Response()->html.find("Rates"), std::string::npos);

    AnnouncementGetTextRequest text;
    text.body_text_id = "lottery_rank_up";
    EXPECT_NE(Send(text)->Response()->body_text.find("Wardrobe Draw"), std::string::npos);
    text.body_text_id = "news_1";
    EXPECT_EQ(Send(text)->Response()->body_text.find("Rank-Up"), std::string::npos) << "other texts are the file's";
}

// A lottery is called one name wherever she meets it: its draws are kept in the history under the name that its
// description opens with.
TEST_F(LotteryStandIn, EachLotterysDrawsAreKeptUnderTheNameItsDescriptionGives)
{
    const auto heading = [&](const std::string& textId) {
        AnnouncementGetTextRequest text;
        text.body_text_id = textId;
        const std::string body = Send(text)->Response()->body_text;
        const size_t start = body.find("<h2>") + 4;
        return body.substr(start, body.find("</h2>") - start);
    };
    const auto coins = [] { return New<ItemEntity>(0, ToPossession(ItemType::coin, 0), ToInt(ItemType::coin)); };

    GachaSwitchingGachaDetailRequest switching;
    switching.menu_group_id = 1;
    const std::string spotlight = heading(Send(switching)->Response()->gacha_list.at(0)->body_text_id);
    Send(TenDraws(1500, ToPossession(ItemType::coin, 0)));
    EXPECT_EQ(History().front()->gacha_name, spotlight);

    GachaRankupGachaDetailRequest rankup;
    rankup.menu_group_id = 3;
    const std::string wardrobe = heading(Send(rankup)->Response()->gacha_list.at(0)->body_text_id);
    GachaRankupGachaExecuteRequest rank;
    rank.play_count = 10;
    rank.redeeming_item_detail_id = 40;
    rank.payment_item_info = New<GachaPaymentItemInfo>(0, 1000, ToInt(ItemType::coin));
    rank.current_item_info = coins();
    ASSERT_TRUE(Send(rank)->Response());
    EXPECT_EQ(History().front()->gacha_name, wardrobe);

    GachaDuplicationGachaDetailRequest duplication;
    duplication.menu_group_id = 4;
    const auto page = Send(duplication)->Response()->gacha_list.at(0);
    const std::string treasure = heading(page->body_text_id);
    GachaDuplicationGachaExecuteRequest draw;
    draw.menu_item_id = page->menu_item_id;
    draw.step_id = page->step_id;
    draw.payment_item_info = New<GachaPaymentItemInfo>(0, 100, ToInt(ItemType::coin));
    draw.current_item_info = coins();
    ASSERT_TRUE(Send(draw)->Response());
    EXPECT_EQ(History().front()->gacha_name, treasure);
}

TEST_F(LotteryStandIn, AGroupThatTheListNoLongerOffersIsOutOfTerm)
{
    GachaSwitchingGachaDetailRequest detail;
    detail.menu_group_id = 1;
    EXPECT_FALSE(Send(detail)->Response()->gacha_list.empty());
    server.EditDocument("/api/gacha/list", [](JsonValue& list) {
        list["menu_groups"].Items().erase(list["menu_groups"].Items().begin());
    });
    EXPECT_EQ(Send(detail)->ErrorCode(), "Orvel.Gacha.OutOfTermError");
    EXPECT_EQ(Send(TenDraws(1500, ToPossession(ItemType::coin, 0)))->ErrorCode(), "Orvel.Gacha.OutOfTermError")
        << "nor can it be drawn";
}

// A lottery's term ends at its end: from then on the list no longer offers it, and its pages and draws are out of
// term, as they are for a group that the list leaves out.
TEST_F(LotteryStandIn, ALotteryWhoseTermHasEndedIsNeitherListedNorDrawn)
{
    const auto listedIds = [&] {
        std::vector<int> ids;
        const auto list = Send(GachaListRequest())->Response();
        for (const auto& group : list->menu_groups)
            ids.push_back(group->id);
        return ids;
    };
    const auto list = Send(GachaListRequest())->Response();
    ASSERT_EQ(list->menu_groups.front()->id, 1);
    const DateTimeOffset end = list->menu_groups.front()->EndAt;
    GachaSwitchingGachaDetailRequest detail;
    detail.menu_group_id = 1;
    server.SetGameTime(end.AddMinutes(-1));
    EXPECT_EQ(listedIds().front(), 1) << "its last minute";
    EXPECT_FALSE(Send(detail)->Response()->gacha_list.empty());

    server.SetGameTime(end);
    const std::vector<int> listed = listedIds();
    EXPECT_EQ(std::ranges::count(listed, 1), 0) << "its end has come";
    EXPECT_FALSE(listed.empty()) << "the lotteries still running are offered";
    EXPECT_EQ(Send(detail)->ErrorCode(), "Orvel.Gacha.OutOfTermError");
    auto free = FreeDraw();
    EXPECT_EQ(Send(free)->ErrorCode(), "Orvel.Gacha.OutOfTermError") << "not even its free draw";
    EXPECT_EQ(Send(TenDraws(1500, ToPossession(ItemType::coin, 0)))->ErrorCode(), "Orvel.Gacha.OutOfTermError");
}

// A lottery's banner in the global menu leads to its lottery, so it is shown only while that lottery runs: a banner
// that outlived it led to a lottery no longer offered, and its tap did nothing.
TEST_F(LotteryStandIn, ALotterysBannerRunsWithinItsLotterysTerm)
{
    const auto lotteries = Send(GachaListRequest())->Response();
    const auto menu = Send(GlobalMenuListRequest())->Response();
    int banners = 0;
    for (const auto& banner : menu->event_news) {
        if (banner->BannerType() != BannerType::gacha)
            continue;
        ++banners;
        const auto group = std::ranges::find_if(
            lotteries->menu_groups, [&](const auto& each) { return std::to_string(each->id) == banner->param1; });
        ASSERT_NE(group, lotteries->menu_groups.end()) << banner->id;
        EXPECT_GE(banner->StartAt, (*group)->StartAt) << banner->id;
        ASSERT_TRUE((*group)->HasEndAt) << banner->id;
        EXPECT_LE(banner->EndAt, (*group)->EndAt) << banner->id;
    }
    EXPECT_GT(banners, 0);
}

// The home's carousel holds a banner for as long as the sample's lotteries run: up to the last minute of the one that
// ends last, a newcomer a few weeks in still meets a banner there, not an empty frame.
TEST_F(LotteryStandIn, TheHomesCarouselHoldsABannerWhileTheLastLotteryRuns)
{
    const auto lotteries = Send(GachaListRequest())->Response();
    const auto boxes = Send(LimitedGachaListRequest())->Response();
    DateTimeOffset last = lotteries->menu_groups.front()->EndAt;
    for (const auto& group : lotteries->menu_groups)
        if (group->HasEndAt && group->EndAt > last)
            last = group->EndAt;
    for (const auto& box : boxes->gacha_list)
        if (box->HasEndAt && box->EndAt > last)
            last = box->EndAt;
    const DateTimeOffset at = last.AddMinutes(-1);
    server.SetGameTime(at);
    const auto menu = Send(GlobalMenuListRequest())->Response();
    int shown = 0;
    for (const auto& banner : menu->event_news)
        if (banner->IsDisplayInClosed() && banner->StartAt <= at && at < banner->EndAt)
            ++shown;
    EXPECT_GT(shown, 0) << at.ToString();
}

// The home's button of a box lottery counts down to the end that the box's own screen shows: one lottery, one end.
TEST_F(LotteryStandIn, EachBoxLotterysButtonEndsWhenItsScreenSaysItEnds)
{
    const auto badges = Send(PlayerInitializeRequest())->Response()->limited_gacha_badge_infos;
    const auto boxes = Send(LimitedGachaListRequest())->Response()->gacha_list;
    ASSERT_FALSE(boxes.empty());
    for (const auto& box : boxes) {
        const auto badge = std::ranges::find_if(
            badges, [&](const auto& each) { return each->limited_gacha_id == box->limited_gacha_id; });
        ASSERT_NE(badge, badges.end()) << box->limited_gacha_id;
        ASSERT_TRUE(box->HasEndAt) << box->limited_gacha_id << ": its button shows days left";
        EXPECT_EQ(box->EndAt, (*badge)->EndAt) << box->limited_gacha_id;
    }
}

} // namespace
} // namespace Orvel

/*
 * Opens the dialogs about prices, purchases and rewards with arguments made in the test, pictures
 * them and leaves. Tests that need the clock, or the answer to a request, start the game in town
 * first; a request is queued and settled before its dialog opens. Purchase makes the arguments for
 * both tests of a finished purchase, and LadderStep supplies the rows of the point reward dialog.
 */
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/dialogs/pack_item_detail_properties.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/reward.h"
#include "masterdata/produce/challenge_price.h"
#include "masterdata/tables/items/items.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/apis/player/home.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/home_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/sample_article.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonCoinConfirmDialog)
{
    game.StartInTown();
    const auto arguments = New<CommonCoinConfirmDialogProperties>();
    arguments->SetConfirmMessage("Spend coins to double this event's presents?");
    arguments->SetQuantity(1200);
    // Counted from the present moment, so that 25 minutes are left whenever the test runs; a fixed
    // time would one day have passed.
    arguments->SetEndAt(ServerDateTime::Now().AddMinutes(25));
    arguments->SetAddCommentLocalization("spend_coin_order");
    Check(ViewNames::CommonCoinConfirmDialog, arguments);
}

TEST_F(EveryView, CommonConsumptionConfirmDialog)
{
    game.StartInTown();
    const auto arguments = New<ConsumptionConfirmProperties>();
    arguments->SetItemType(ItemType::coin);
    arguments->SetQuantity(3000);
    arguments->SetTitle("Starlight Audition");
    arguments->SetMessage("Draw ten times?");
    arguments->SetButtonText("Draw");
    arguments->SetCautionText("You may draw a member whom you have already.");
    arguments->SetIsActiveCheckBox(true);
    arguments->SetIsActivePossession(true);
    arguments->SetEndAt(ServerDateTime::Now().AddDays(3));
    Check(ViewNames::CommonConsumptionConfirmDialog, arguments);
}

TEST_F(EveryView, CommonShortageDialog)
{
    const auto arguments = New<CommonShortageDialogProperties>();
    arguments->SetShortageCoinCount(2000);
    arguments->SetIsPaidCoin(true);
    Check(ViewNames::CommonShortageDialog, arguments);
}

TEST_F(EveryView, CommonAddCountUsingCoinDialog)
{
    game.StartInTown();
    // The dialog is opened without arguments, so what it shows has to be there beforehand: the
    // request is queued and the game settled before the dialog opens.
    QueueRequest(ProduceStageStartRequest());
    game.Settle();
    Check(ViewNames::CommonAddCountUsingCoinDialog);
}

TEST_F(EveryView, CommonAddCountUsingItemDialog)
{
    const auto arguments = New<CommonAddCountUsingItemDialogProperties>();
    arguments->SetDialogType(AddCountItemDialogType::ProduceLessonStage);
    Check(ViewNames::CommonAddCountUsingItemDialog, arguments);
}

// Opened from the rival challenges that the dialog above sells, so that the two show one table.
TEST_F(EveryView, CommonAddCountPriceListDialog)
{
    game.StartInTown();
    QueueRequest(ProduceStageStartRequest());
    game.Settle();
    game.Open(ViewNames::CommonAddCountUsingCoinDialog).Tap("Price list");
    Look(ViewNames::CommonAddCountPriceListDialog);
    Leave();
}

TEST_F(EveryView, CommonShopConfirmPackDialog)
{
    game.StartInTown();
    const auto article = New<SampleArticle>();
    // Added to the prices that the sample may have already, whereas the assignments below replace
    // what they set.
    article->prices.push_back(PriceIn(ItemType::medal, 1, 5));
    // The row is dereferenced at once, so item 17 has to be in the table.
    article->contents = BoxContents(*Table<ConsumableItemData>().FirstOrDefault(17));
    article->daily = {1, 5};
    article->discountRate = 20;
    article->validityDays = 7;
    article->endAt = ServerDateTime::Now().AddDays(3);
    // The tiers are taken from a table and not written out here, so a change to its rows shows in
    // the picture.
    article->tiers = PriceTiers::OfTable<PvpRecoverChallengeCountData>();
    Check(ViewNames::CommonShopConfirmPackDialog, OfferOf(article));
}

// Takes the list by value and moves it on, so a braced list in the call is not copied again. The
// title and the message are the same for every purchase.
Ref<CommonPurchasedDialogProperties> Purchase(std::vector<CommonItemListContent> items)
{
    const auto arguments = New<CommonPurchasedDialogProperties>();
    arguments->SetTitle("Thank you!");
    arguments->SetMessage("Your purchase is complete.");
    arguments->SetPurchasedItems(std::move(items));
    return arguments;
}

TEST_F(EveryView, CommonPurchasedDialog)
{
    Check(ViewNames::CommonPurchasedDialog,
          Purchase({{ItemType::coin, 0, 500}, {ItemType::consumable_item, 3, 20}, {ItemType::medal, 1, 10}}));
}

TEST_F(EveryView, CommonPurchasedDialogWithALockedBox)
{
    Check(ViewNames::CommonPurchasedDialog, Purchase({{ItemType::consumable_item, 32, 1}}));
}

TEST_F(EveryView, CommonPackItemDetailDialog)
{
    const auto arguments = New<CommonPackItemDetailDialogProperties>();
    arguments->SetItemId(33);
    Check(ViewNames::CommonPackItemDetailDialog, arguments);
}

// A row of the ladder, worked out from its points alone: the one at 4000 counts as reached and
// gives five of item 4, the one at 7000 is not reached and gives five of item 7.
struct LadderStep : IPointRewardCellModel {
    explicit LadderStep(int point) : point(point) {}

    int Point() const override { return point; }
    // The same 4200 that the test sets as the player's total. The two have to change together, or
    // the rows marked as reached would contradict the total.
    bool IsClearOrGet() const override { return point <= 4200; }
    // The reward is made anew at each call, so the list holds one equal to FeatureReward's but not
    // the same object.
    std::vector<Ref<const IReward>> Rewards() const override { return {FeatureReward()}; }
    Ref<const IReward> FeatureReward() const override
    {
        const auto reward = New<RewardColumns>();
        reward->ItemType = ItemType::consumable_item;
        // Whole-number division: 12000 gives item 12 and 1000 gives item 1. A step below 1000
        // would give 0.
        reward->ItemId = point / 1000;
        reward->ItemQuantity = 5;
        return reward;
    }

    int point;
};

TEST_F(EveryView, CommonPointRewardDialog)
{
    const auto arguments = New<PointRewardProperties>();
    arguments->SetTotalPoint(4200);
    arguments->SetTitleLocalizationKey("RankingEventPointReward-Title");
    arguments->SetCommentLocalizationKey("RankingEventPointReward-Comment");
    // Adds twelve rows from 12000 down to 1000, highest first; 0 is left out, as it would ask for
    // item 0.
    for (int point = 12000; point > 0; point -= 1000)
        arguments->Models.push_back(New<LadderStep>(point));

    game.Open(ViewNames::CommonPointRewardDialog, arguments);
    Look(ViewNames::CommonPointRewardDialog);
    // The list begins at 12,000, yet for a player with 4,200 points the row of 7,000 has to be in
    // sight as soon as the dialog opens, and that of 9,000 must not be.
    EXPECT_TRUE(game.Shows("7,000"));
    EXPECT_FALSE(game.Shows("9,000"));
    Leave();
}

TEST_F(EveryView, CommonMemberSelectDialog)
{
    const auto arguments = New<CommonMemberSelectDialogProperties>();
    arguments->SetTitleLocalizeKey("CommonMemberSelectDialogLayer-Title");
    arguments->SetDisplayAllSelect(true);
    arguments->SetSelectCharacterId(2);
    Check(ViewNames::CommonMemberSelectDialog, arguments);
}

TEST_F(EveryView, CommonCampaignWinnerDialog)
{
    game.StartInTown();
    // Settled before the campaign is put into the entity, since an answer arriving later could
    // replace the list set below.
    QueueRequest(HomeRequest());
    game.Settle();
    const auto campaign = New<LotteryCampaignCampaign>();
    campaign->unique_id = "summer-7";
    campaign->name = "Summer Thanks Draw";
    campaign->EndAt = ServerDateTime::Now().AddDays(14);
    campaign->rewards = {
        New<LotteryCampaignReward>(LotteryCampaignReward{"First prize", {"Signed poster", "Concert ticket"}}),
        New<LotteryCampaignReward>(LotteryCampaignReward{"Second prize", {"Penlight"}})};
    // The arguments carry only the campaign's id, so the campaign itself has to be in the entity
    // before the dialog opens. The assignment replaces the whole list, leaving this one alone in
    // it.
    EntityRepository::Get<HomeEntity>()->LotteryCampaigns = {campaign};

    const auto arguments = New<CampaignWinnerProperties>();
    arguments->SetCampaignUniqueId(campaign->unique_id);
    Check(ViewNames::CommonCampaignWinnerDialog, arguments);
}

TEST_F(EveryView, CommonContactDialog)
{
    Check(ViewNames::CommonContactDialog);
}

} // namespace
} // namespace Orvel

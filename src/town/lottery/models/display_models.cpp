/*
 * Converts the server's lottery records into what the screens display: balloon texts, bonus items,
 * coupons, the lucky buff, links and chest rewards. The models are filled when built; the lucky
 * buff also measures its end time against the server's clock on each call, so its answers change
 * with time. Coupon rates come from the ConsumableItemData table, not from the ticket record, and
 * apply to one coupon at a time.
 */
#include "town/lottery/models/display_models.h"

#include <algorithm>

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "masterdata/tables/items/items.h"
#include "network/api.h"
#include "network/apis/lottery/gacha_detail_records.h"

namespace Orvel::Lottery {

namespace {

bool IsFragment(ItemType type)
{
    return type == ItemType::memoria_fragment || type == ItemType::equipment_fragment ||
           type == ItemType::avatar_fragment;
}

} // namespace

BalloonModel::BalloonModel(const GachaSwitchingGachaLineupScenario& scenario)
{
    // Free text returns before item_entity is dereferenced; a scenario without free text must
    // carry an item.
    if (scenario.is_freetext) {
        Message = LocalizationText::Format(SwitchingGachaFreeMessageLocalizationKey, scenario.remaining_count,
                                           scenario.freetext);
        return;
    }
    const ItemEntity& item = *scenario.item_entity;
    const auto key = IsFragment(item.ItemType()) ? SwitchingGachaFragmentMessageLocalizationKey
                                                 : SwitchingGachaItemMessageLocalizationKey;
    Message = LocalizationText::Format(key, scenario.remaining_count, item.quantity);
}

BalloonModel::BalloonModel(std::string appealText, int currentStepNumber)
    : NowStepNumber(currentStepNumber), Message(std::move(appealText))
{
}

BalloonModel::BalloonModel(const GachaPickup&, const GachaRankupGachaDetail& detail)
{
    // The rate is a fraction, so 0.25 is shown as 25. The count is what remains of tier_count: 10
    // with 4 played gives 6.
    const float percent = detail.pickup_appearance_rate * 100.0f;
    Message = LocalizationText::Format(RankupGachaGachaMessageLocalizationKey, detail.tier_count - detail.played_count,
                                       percent);
}

// A plain item has a fixed amount, stored as both ends of the range.
BonusItemModel::BonusItemModel(const ItemEntity& item)
    : ItemType(item.ItemType()), ItemId(item.id), MinQuantity(item.quantity), MaxQuantity(item.quantity)
{
}

// The record holds the type as a raw value, hence the cast. Orvel:: is needed because the member
// ItemType hides the enum.
BonusItemModel::BonusItemModel(const GachaDuplicationGachaDuplicationInfo& info)
    : ItemType(static_cast<Orvel::ItemType>(info.item_type)),
      ItemId(info.item_id),
      MinQuantity(info.minimum_quantity),
      MaxQuantity(info.maximum_quantity)
{
}

CouponModel::CouponModel(const GachaTicketInfo& ticketInfo)
{
    // Both ids are kept whether or not their ticket is active. The lucky ticket is handled last,
    // so when both are active it becomes the coupon in use and the discount rate goes back to 0.
    if (const auto& discount = ticketInfo.discount_ticket_info) {
        discountCouponItemId = discount->item_id;
        if (discount->is_active)
            SetUseCouponItemId(discount->item_id);
    }
    if (const auto& lucky = ticketInfo.lucky_ticket_info) {
        luckyCouponItemId = lucky->item_id;
        if (lucky->is_active)
            SetUseCouponItemId(lucky->item_id);
    }
}

void CouponModel::SetUseCouponItemId(int itemId)
{
    // Both rates are cleared first, so a switch from a discount to a lucky coupon leaves no old
    // rate behind. An id missing from the table is still recorded as in use, with both rates 0.
    discountRate = 0;
    luckyRate = 0;
    useCouponItemId = itemId;
    if (itemId == EmptyItemId)
        return;
    const auto coupon = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(itemId);
    if (!coupon)
        return;
    // An effect type other than gacha_lucky_item is taken as a discount.
    if (coupon->EffectType == ConsumableItemEffectType::gacha_lucky_item)
        luckyRate = coupon->EffectValue;
    else
        discountRate = coupon->EffectValue;
}

LuckyBuffModel::LuckyBuffModel(Ref<GachaLuckyBuffInfo> info)
    : EndTime(ServerDateOrDefault(info->end_at)), info(std::move(info))
{
}

bool LuckyBuffModel::IsActive() const
{
    // The flag dates from when the record was received, so the end time is checked too: the term
    // can run out while the page is open.
    return info->is_active && EndTime != DateTimeOffset() && EndTime > ServerDateTime::Now();
}

int LuckyBuffModel::Magnification() const
{
    return info->magnification;
}

std::pair<int, int> LuckyBuffModel::HoursAndMinutes(TimeSpan left)
{
    // Hours are not capped at a day: 26 hours and 5 minutes give {26, 5}.
    const int hours = static_cast<int>(left.Ticks() / TimeSpan::TicksPerHour);
    // Under an hour the minutes are at least 1, so 20 seconds left give {0, 1} and not a zero
    // time.
    if (hours < 1)
        return {0, std::max(left.Minutes(), 1)};
    return {hours, left.Minutes()};
}

std::pair<int, int> LuckyBuffModel::HoursAndMinutesLeft() const
{
    return HoursAndMinutes(EndTime - ServerDateTime::Now());
}

LinkInfo::LinkInfo(const GachaLinkInfo& link, bool isShop)
    : IsEnabled(link.is_enabled),
      MenuId(link.menu_id),
      ShopMenuType(isShop ? Orvel::ShopMenuType::shop : Orvel::ShopMenuType::exchange)
{
}

MissionUnitCampaignLinkInfo::MissionUnitCampaignLinkInfo(const GachaLinkInfo& link)
    : IsEnabled(link.is_enabled), MenuId(link.menu_id)
{
}

PointRewardModel::Reward::Reward(const GachaTreasureChestInfoStep& step)
    : IsReceived(step.is_received), RequiredPoint(step.required_point), Items(step.reward_list)
{
}

PointRewardModel::PointRewardModel(const GachaTreasureChestInfo& chest)
    : CurrentPoint(chest.current_point), IsLoop(chest.is_loop)
{
    for (const auto& step : chest.steps)
        Rewards.push_back(New<Reward>(*step));
    // Highest requirement first, whatever the server's order: steps of 100, 300 and 200 points
    // become 300, 200, 100.
    Rewards = OrderByDescending(Rewards, [](const Ref<Reward>& reward) { return reward->RequiredPoint; });
}

// Only the first redeeming item is kept; with none, RedeemingItem is null.
StepupGachaBonusModel::StepupGachaBonusModel(const GachaStepupGachaBonus& bonus)
    : BonusItemEntity(bonus.bonus_item_entity),
      IsFeatureStep(bonus.is_feature_step),
      RedeemingItem(bonus.redeeming_items.empty() ? nullptr : bonus.redeeming_items.front()),
      StepNumber(bonus.step_number)
{
}

} // namespace Orvel::Lottery

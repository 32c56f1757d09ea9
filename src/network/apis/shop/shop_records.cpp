/*
 * Works out what shop records mean for the player: holdings, price tiers, limits, line-up order
 * and end dates. ShopMenu::UpdateArticles drives most of it: each article first builds its tiers
 * from the groups in the shop entity, then the line-up is sorted. Item questions are passed on by
 * item type and id, and are asked again on each call.
 */
#include "network/apis/shop/shop_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/item_rules.h"
#include "network/apis/player/player_records.h"
#include "network/apis/shop/optional_date.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/shop_entity.h"

namespace Orvel {

int64_t ShopPaymentItem::Possession() const
{
    return ToPossession(ItemType(), item_id);
}

std::string ShopPaymentItem::ThumbnailId() const
{
    return ToThumbnailId(ItemType(), item_id);
}

int64_t ShopUseableItem::Possession() const
{
    return ToPossession(ItemType(), item_id);
}

std::string ShopUseableItem::ThumbnailId() const
{
    return ToThumbnailId(ItemType(), item_id);
}

ShopPriceVariationModel::ShopPriceVariationModel(const ShopArticle& article, const ShopPriceVariationDetail& detail,
                                                 int index)
    : From(detail.from), To(detail.to), Price(detail.quantity), Index(index)
{
    // Needs at least one payment item. It supplies the currency, while the price comes from the
    // tier and not from the item's own quantity.
    const auto payment = First(article.payment_items);
    PriceItemType = payment->ItemType();
    PriceItemId = payment->item_id;
}

void ShopArticle::OnAfterDeserialize()
{
    HasEndAt = TryParseServerDate(end_at, EndAt);
}

void ShopArticle::Initialize(const std::vector<Ref<ShopPriceVariation>>& priceVariations)
{
    if (!HasPriceVariation())
        return;
    const auto group =
        FindEquals(priceVariations, &ShopPriceVariation::price_variation_group_id, price_variation_group_id);
    // Tiers and counts from an earlier call stay as they were in this case.
    if (!group) {
        LogError("Nothing matches price_variation_group_id [{0}]", price_variation_group_id);
        return;
    }

    // Cleared first so that calling this again does not add the tiers twice.
    PriceVariations.clear();
    // Sorting matters because Index is the position in this order and later finds the tier before.
    // The count is taken before the new tier is added, so the first gets 0.
    for (const auto& detail : OrderBy(group->price_variations, &ShopPriceVariationDetail::from))
        PriceVariations.push_back(New<ShopPriceVariationModel>(*this, *detail, Count(PriceVariations)));

    const auto current = CurrentPriceVariation();
    if (!current)
        return;
    const auto previous = AtOrDefault(PriceVariations, current->Index - 1);
    // Converts lifetime counts into counts within the tier. With tiers 1 to 3 and 4 to 6 and 4
    // purchases made, the current tier is 4 to 6: purchased is 4 - 4 + 1 = 1 and the maximum is 6
    // - 3 = 3.
    purchasedTotalQuantityWithPriceVariation = total_purchased_quantity - current->From + 1;
    maxTotalLimitQuantityWithPriceVariation = current->To - (previous ? previous->To : 0);
}

Ref<ShopPriceVariationModel> ShopArticle::CurrentPriceVariation() const
{
    if (PriceVariations.empty())
        return nullptr;
    // The next purchase has the number total + 1, capped at the highest To. With tiers up to 6 and
    // 6 bought, 7 becomes 6, so the last tier is still found.
    const int next = std::min(total_purchased_quantity + 1, MaxOf(PriceVariations, &ShopPriceVariationModel::To));
    const auto current =
        FirstOrDefault(PriceVariations, [next](const auto& tier) { return tier->From <= next && next <= tier->To; });
    // Reached when the tiers leave a gap at that number; callers then get null.
    if (!current)
        LogError("No price variation for time {0}", next);
    return current;
}

std::optional<std::string> ShopArticle::RewardItemName() const
{
    return ToName(RewardItemType(), reward_item_id);
}

std::optional<std::string> ShopArticle::RewardItemDescription() const
{
    return ToDescription(RewardItemType(), reward_item_id);
}

int64_t ShopArticle::RewardPossession() const
{
    return ToPossession(RewardItemType(), reward_item_id);
}

std::string ShopArticle::RewardThumbnailId() const
{
    return ToThumbnailId(RewardItemType(), reward_item_id);
}

bool ShopArticle::IsRewardItemIsBox() const
{
    return IsBox(RewardItemType(), reward_item_id);
}

// With tiers this is the count Initialize stored, which stays 0 until it has found a current tier.
int ShopArticle::PurchasedTotalQuantity() const
{
    return HasPriceVariation() ? purchasedTotalQuantityWithPriceVariation : total_purchased_quantity;
}

int ShopArticle::MaxTotalLimitQuantity() const
{
    return HasPriceVariation() ? maxTotalLimitQuantityWithPriceVariation : total_max_quantity;
}

bool ShopArticle::IsSoldOutBecauseAlreadyPossession() const
{
    // For these types, owning one is enough to count as sold out, whatever the purchase limits
    // say. Other types can be bought while already held.
    switch (RewardItemType()) {
    case ItemType::profile_icon_frame:
    case ItemType::emblem:
    case ItemType::music:
    case ItemType::profile_frame:
    case ItemType::archive_photo: return RewardPossession() > 0;
    default: return false;
    }
}

void ShopMenu::OnAfterDeserialize()
{
    HasEndAt = TryParseServerDate(end_at, EndAt);
    // This date has no flag beside it, unlike the other two, whose flags tell whether a date was
    // given.
    LastAutoUpdatedAt = ServerDateOrDefault(last_auto_updated_at);
    HasNextAutoUpdateAt = TryParseServerDate(next_auto_update_at, NextAutoUpdateAt);
}

bool ShopMenu::IsOpen() const
{
    const auto player = EntityRepository::Get<PlayerEntity>()->Player;
    // Both conditions must hold, and meeting a threshold exactly is enough.
    return player->rank >= open_player_rank && player->VipLevel() >= open_vip_level;
}

Ref<ShopEntity> ShopMenu::ShopEntity() const
{
    // The qualified name is needed because this method's own name hides the type inside the class.
    return EntityRepository::Get<Orvel::ShopEntity>();
}

void ShopMenu::UpdateArticles(const std::vector<Ref<ShopArticle>>& lineup)
{
    // Has to run before the sort, since the sold-out test works on limits, and tiered articles get
    // their total counts here.
    for (const auto& article : lineup)
        article->Initialize(ShopEntity()->PriceVariations);
    articles =
        OrderBy(lineup, [](const auto& article) { return IsSoldOut(*article); }, Descending(&ShopArticle::priority));
}

DateTimeOffset ShopMenu::GetValidEndAt(bool hasShopArticleEndAt, DateTimeOffset shopArticleEndAt) const
{
    // The next automatic refresh wins without being compared with the other dates.
    if (HasNextAutoUpdateAt)
        return NextAutoUpdateAt;
    // Otherwise the earlier end counts: a menu ending on the 10th beats an article ending on the
    // 12th. If neither has an end, the date passed in comes back unchanged.
    if (HasEndAt && (!hasShopArticleEndAt || EndAt < shopArticleEndAt))
        return EndAt;
    return shopArticleEndAt;
}

} // namespace Orvel

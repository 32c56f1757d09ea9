/*
 * Prepares what a shop purchase confirmation shows. ShopBoxPackInfo works out a pack's description
 * and contents once, in its constructor. ShopConfirmContents is filled by one of two Setup
 * methods, from a shop article or from a lunch row, and both leave the cost in paymentItems.
 * IsShortage, UpdatePrices and UpdatePurchaseCount work from that list alone, so a Setup has to
 * come first, and UpdatePrices has to precede UpdatePurchaseCount because it writes the amounts
 * for a single purchase.
 */
#include "town/shop/shop_confirm.h"

#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/shop/box_contents.h"
#include "common/dialogs/shop/sale_tags.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/backstage.h"
#include "masterdata/tables/items/item_effect_type.h"
#include "masterdata/tables/items/items.h"
#include "messages/wallet_messages.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/shop/shop_wallet.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel::Shop {
namespace {

/// The complement that a box kind adds to the reward's description.
std::string DescriptionComplement(ConsumableItemEffectType effect)
{
    using enum ConsumableItemEffectType;
    // A hybrid box shares the lottery box's text. Other effects give an empty string, so appending
    // the result leaves the description unchanged.
    switch (effect) {
    case lottery_box:
    case hybrid_box: return LocalizationText::Get("ShopConfirmLotteryBoxDescriptionComplement");
    case lottery_box_ex: return LocalizationText::Get("ShopConfirmLotteryBoxExDescription");
    default: return {};
    }
}

const BoxSectionKeys ShopBoxKeys{
    .fixedBoxKey = "ShopConfirmFixedBox",
    .lotteryBoxKey = "ShopConfirmLotteryBox",
    .selectBoxKey = "ShopConfirmSelectBox",
    .lotteryBoxExTitleKey = "ShopConfirmLotteryBoxEx",
    .lotteryBoxExCollectedTitleKey = "ShopConfirmLotteryBoxExCompleteDescription",
};

// Medals and consumable items are named by the category in their own row, other types by the item
// type itself. A medal or consumable without a row gives an empty name and does not fall back to
// the type.
std::string CategoryNameOf(ItemType type, int id)
{
    if (type == ItemType::medal) {
        const auto medal = Table<MedalData>().FirstOrDefault(id);
        return medal ? ToCategoryName(medal->CategoryType) : "";
    }
    if (type == ItemType::consumable_item) {
        const auto item = Table<ConsumableItemData>().FirstOrDefault(id);
        return item ? ToCategoryName(item->EffectType) : "";
    }
    return ToCategoryName(type);
}

} // namespace

ShopBoxPackInfo::ShopBoxPackInfo(Ref<ShopArticle> article, Ref<ShopMenu> menu)
    : ShopArticleOf(std::move(article), std::move(menu))
{
    // The parameters were moved into the base class, so the article must be read through Article()
    // from here on.
    packDescription = Article()->RewardItemDescription().value_or("");
    if (const auto box = Table<ConsumableItemData>().FirstOrDefault(Article()->reward_item_id)) {
        packDescription += DescriptionComplement(box->EffectType);
        contentItems = BoxContents(*box, ShopBoxKeys);
    }
}

Rows<IAddCountMasterData> ShopBoxPackInfo::PriceVariations() const
{
    return ToListOf<Row<IAddCountMasterData>>(Article()->PriceVariations);
}

// The tags.

void ShopConfirmTags::Setup(const ShopArticle& article)
{
    possessionText->Set(article.RewardPossession());
    saleTags->Setup(article);
}

// The lunch setup comes through here with both flags false and zeros beside them, as it has no
// shop article to take limits or discounts from.
void ShopConfirmTags::Setup(int64_t possession, bool hasDailyLimit, int dailyLimit, bool hasDiscountRate,
                            int discountRate)
{
    possessionText->Set(possession);
    saleTags->SetupDailyLimit(hasDailyLimit, dailyLimit);
    saleTags->SetupDiscount(hasDiscountRate, discountRate);
}

// The contents.

void ShopConfirmContents::OnWake()
{
    // The button is optional, so it is tested both here and in Setup.
    if (itemDetailButton)
        itemDetailButton->OnClickUp().Subscribe(this, [this] { OnClickItemDetail(); });
}

void ShopConfirmContents::Setup(const ShopConfirmArticle& confirmArticle)
{
    // The article is kept for OnClickItemDetail and its payment items for the price methods.
    // Prices are not drawn until UpdatePrices is called.
    article = confirmArticle.Article();
    paymentItems = article->payment_items;
    const ItemType reward = article->RewardItemType();
    itemThumbnail->Setup(reward, article->reward_item_id, article->reward_item_quantity);
    nameShort->Setup(article->RewardItemName().value_or(""), CategoryNameOf(reward, article->reward_item_id), false);
    descriptionText->SetText(article->RewardItemDescription().value_or(""));
    tags->Setup(*article);
    period->Setup(confirmArticle.EndAt(), true);
    // These three types must match the cases in OnClickItemDetail; a type added only here would
    // show a button that just logs an error.
    if (itemDetailButton)
        itemDetailButton->SetActive(reward == ItemType::avatar_fragment || reward == ItemType::memoria_fragment ||
                                    reward == ItemType::sub_unit_memoria_fragment);
}

// Returns before assigning anything if the consumable item has no row. On a fresh object
// paymentItems then stays empty, which IsShortage reports as a shortage.
void ShopConfirmContents::Setup(const BackstageBoxLunchData& lunch)
{
    const auto item = Table<ConsumableItemData>().FirstOrDefault(lunch.ConsumableItemId);
    if (!item)
        return;
    // The lunch's cost is wrapped in a payment item of its own, so the price and shortage methods
    // treat it like a shop article with a single cost.
    paymentItems = {New<ShopPaymentItem>()};
    paymentItems[0]->item_type = ToInt(lunch.NeedsItemType);
    paymentItems[0]->item_id = lunch.NeedsItemId;
    paymentItems[0]->quantity = lunch.NeedsItemQuantity;
    itemThumbnail->Setup(ItemType::consumable_item, item->Id, 1, false);
    nameShort->Setup(item->Name, ToCategoryName(item->EffectType), false);
    descriptionText->SetText(item->Description);
    tags->Setup(ToPossession(ItemType::consumable_item, item->Id), false, 0, false, 0);
}

// One item in short supply is enough. An empty list also counts as a shortage, so contents that
// were never set up do not pass as affordable.
bool ShopConfirmContents::IsShortage() const
{
    return paymentItems.empty() || Any(paymentItems, [](const auto& item) { return item->IsShortage(); });
}

// Price widgets and payment items are paired by index. With three widgets and two items the third
// widget is hidden; items beyond the last widget are not drawn.
void ShopConfirmContents::UpdatePrices()
{
    for (size_t i = 0; i < prices.size(); ++i) {
        const bool isShown = i < paymentItems.size();
        prices[i]->SetActive(isShown);
        if (!isShown)
            continue;
        const ShopPaymentItem& item = *paymentItems[i];
        prices[i]->Setup(item.quantity, item.ItemType(), item.item_id);
        prices[i]->SetPriceColor(item.IsShortage());
    }
}

void ShopConfirmContents::UpdatePurchaseCount(int count)
{
    // The count is widened before multiplying, so a large product does not overflow int. Three
    // purchases at 250 each show 750.
    for (size_t i = 0; i < prices.size() && i < paymentItems.size(); ++i)
        prices[i]->SetPrice(static_cast<int64_t>(count) * paymentItems[i]->quantity);
}

void ShopConfirmContents::OnClickItemDetail()
{
    // The lunch setup does not assign an article, so contents filled only that way have nothing to
    // open.
    if (!article)
        return;
    const int id = article->reward_item_id;
    ViewDirector& director = ViewDirector::Current();
    switch (article->RewardItemType()) {
    case ItemType::memoria_fragment: {
        const auto row = Table<MemoriaData>().FirstOrDefaultWithErrorLog(id);
        if (!row)
            return;
        const auto arguments = New<TownMemberMemoriaDetailProperties>();
        arguments->SetMemoriaId(row->Id);
        // Owning the memoria is enough to unlock it here, whereas the sub-unit case below also
        // requires IsOpen. Both show the maximum awakening count, whatever the player has reached.
        arguments->SetIsUnlock(static_cast<bool>(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(row->Id)));
        arguments->SetAwakeningCount(row->MaxAwakening());
        director.Push(ViewNames::TownMemberMemoriaDetail, arguments);
        break;
    }
    case ItemType::sub_unit_memoria_fragment: {
        const auto row = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id);
        if (!row)
            return;
        const auto owned = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(row->Id);
        const auto arguments = New<TownMemberSubUnitMemoriaDetailProperties>();
        arguments->SetSubUnitMemoriaId(row->Id);
        arguments->SetIsUnlock(owned && owned->IsOpen());
        arguments->SetAwakeningCount(row->MaxAwakeningCount());
        director.Push(ViewNames::TownMemberSubUnitMemoriaDetail, arguments);
        break;
    }
    case ItemType::avatar_fragment: {
        const auto row = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id);
        if (!row)
            return;
        const auto arguments = New<TownMemberSubUnitDetailProperties>();
        arguments->SetSubUnitAvatarId(row->Id);
        arguments->SetIsUnlock(IsOpen(*row));
        director.Push(ViewNames::TownMemberSubUnitDetail, arguments);
        break;
    }
    default: return LogError("Unsupported ItemType ({0})", ToInt(article->RewardItemType()));
    }
    // Reached only after a detail view was pushed. A missing row or an unsupported type returns
    // earlier, so the wallet bar is not hidden when no view opens.
    HideWalletBar();
}

REGISTER_COMPONENT(ShopConfirmTags);
REGISTER_COMPONENT(ShopConfirmContents);

} // namespace Orvel::Shop

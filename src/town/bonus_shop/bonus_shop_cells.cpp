/*
 * Fills the two kinds of cell in the bonus shop's grids, articles and purchase-count rewards, from
 * the entities passed to Setup. Setup can run again on the same cell with another entity. Taps are
 * only reported through ReportTap, and the layer that owns the grids decides what they do. An
 * article's price is also redrawn whenever an update of the player's data is announced.
 */
#include "town/bonus_shop/bonus_shop_cells.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "messages/player_messages.h"
#include "network/apis/shop/limited_shop_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

/// One of the things that an article holds. Taps are left to the article.
class BonusShopRewardThumbnail final : public Component {
public:
    void Setup(const ItemEntity& item)
    {
        itemThumbnail->Setup(item.ItemType(), item.id, item.quantity);
        itemThumbnail->SetEnableTooltip(false);
    }

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(itemThumbnail)
};

void BonusShopCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        // A cell hears this from the moment it wakes, which may be before its first Setup, and
        // UpdatePrice dereferences the model.
        if (model)
            UpdatePrice();
    });
}

void BonusShopCell::Setup(const Ref<BonusShopShopArticle>& article)
{
    model = article;
    shopItemName->SetText(article->name);
    soldOut->SetActive(article->is_sold_out);
    UpdatePrice();

    if (!bonusShopRewardThumbnailPool)
        bonusShopRewardThumbnailPool.emplace(bonusShopRewardThumbnail);
    // Without this, a cell set up again would keep the previous article's thumbnails beside the
    // new ones.
    bonusShopRewardThumbnailPool->ReturnAll();
    for (const Ref<ItemEntity>& reward : article->rewards)
        bonusShopRewardThumbnailPool->Get<BonusShopRewardThumbnail>()->Setup(*reward);

    const int limit = article->TotalMaxQuantity;
    limitTag->SetActive(article->LocalizationKey.has_value());
    if (article->LocalizationKey) {
        purchasedQuantity->SetLocalizationKey(*article->LocalizationKey);
        purchasedQuantity->Set(limit);
    }
    // With a limit of 5 and 2 bought, this shows 3 and 5; a count above the limit shows 0 left.
    availablePurchaseText->Format(std::max(0, limit - article->current_quantity), limit);
}

void BonusShopCell::UpdatePrice()
{
    price->Setup(*model->payment_item, 1);
}

bool IsClaimable(const Ref<BonusShopCountReward>& bonus)
{
    return bonus->is_purchased && !bonus->is_received;
}

void BonusShopBonusCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void BonusShopBonusCell::Setup(const Ref<BonusShopCountReward>& bonus)
{
    itemThumbnailTemplate->Setup(bonus->reward->ItemType(), bonus->reward->id);
    itemThumbnailTemplate->HideOuterBottom();
    // While the reward can be claimed the tooltip is off, leaving the tap to claim it.
    itemThumbnailTemplate->SetEnableTooltip(!IsClaimable(bonus));
    itemGlowAndBadge->SetActive(IsClaimable(bonus));
    getIcon->SetActive(bonus->is_received);
    bonusValueText->Set(bonus->reward->quantity);
    timesValueText->Set(bonus->number);
}

REGISTER_COMPONENT(BonusShopRewardThumbnail);
REGISTER_COMPONENT(BonusShopCell);
REGISTER_COMPONENT(BonusShopBonusCell);

} // namespace Orvel

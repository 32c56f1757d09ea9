#include "town/bonus_shop/bonus_shop_pack_info.h"

#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"

namespace Orvel {
namespace {

class BonusShopPackItem final : public IConfirmItem {
public:
    BonusShopPackItem(Ref<ItemEntity> reward, std::string title) : reward(std::move(reward)), title(std::move(title)) {}

    Orvel::ItemType ItemType() const override { return reward->ItemType(); }
    int ItemId() const override { return reward->id; }
    std::string Name() const override { return ToName(ItemType(), ItemId()).value_or(""); }
    int64_t Quantity() const override { return reward->quantity; }
    std::string SectionHeaderTitle() const override { return title; }

private:
    Ref<ItemEntity> reward;
    std::string title;
};

} // namespace

ConfirmItemList BonusShopPackInfo::ContentItems() const
{
    ConfirmItemList items;
    for (const Ref<ItemEntity>& reward : article->rewards)
        items.push_back(
            New<BonusShopPackItem>(reward, items.empty() ? LocalizationText::Get("ShopPackItemSectionTitle-01") : ""));
    return items;
}

BonusShopPackInfo::Limit BonusShopPackInfo::LimitOf(Period period) const
{
    if (period != article->KindMaxQuantity)
        return {};
    return {article->current_quantity, article->TotalMaxQuantity, article->is_sold_out};
}

} // namespace Orvel

/*
 * Collects the items that the given lotteries are paid with, then their coupons, into one list.
 * Duplicates are dropped by a linear search on type and id, which keeps the order.
 */
#include "town/lottery/gacha_wallet.h"

#include "masterdata/item_rules.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"

namespace Orvel::Lottery {

std::vector<WalletItem> WalletItemsOf(const std::vector<Ref<DetailModelBase>>& models)
{
    std::vector<WalletItem> items;
    const auto add = [&](ItemType type, int id) {
        for (const WalletItem& item : items)
            if (item.ItemType == type && item.Id == id)
                return;
        items.push_back({type, id});
    };
    // Coins of any type are added as paid_coin with id 0, so two different coin payments and one
    // other item give two entries.
    for (const auto& model : models)
        for (const auto& payment : model->PaymentModels())
            if (IsCoin(payment->ItemType()))
                add(ItemType::paid_coin, 0);
            else
                add(payment->ItemType(), payment->ItemId());
    for (const auto& model : models) {
        const auto& coupon = model->CouponModel;
        if (!coupon)
            continue;
        for (const int id : {coupon->LuckyCouponItemId(), coupon->DiscountCouponItemId()})
            if (id != EmptyItemId)
                add(ItemType::consumable_item, id);
    }
    return items;
}

} // namespace Orvel::Lottery

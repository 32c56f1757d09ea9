/*
 * Turns the article's rewards into the confirmation's item list, and reports its one limit under
 * the matching period, with zeros for the others.
 */
#include "town/bonus_shop/bonus_shop_pack_info.h"

#include "common/dialogs/shop/reward_confirm_items.h"

namespace Orvel {

ConfirmItemList BonusShopPackInfo::ContentItems() const
{
    return ToRewardConfirmItems(article->rewards);
}

BonusShopPackInfo::Limit BonusShopPackInfo::LimitOf(Period period) const
{
    if (period != article->KindMaxQuantity)
        return {};
    return {article->current_quantity, article->TotalMaxQuantity, article->is_sold_out};
}

} // namespace Orvel

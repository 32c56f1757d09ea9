/*
 * Registers the bonus shop and special member shop endpoints and applies purchases and claimed
 * rewards to the shared entities. Memorias, items and achieved missions are updated here, but the
 * shop's own articles and count rewards are not.
 */
#include "network/apis/shop/limited_shop.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(BonusShopDetailRequest);
REGISTER_ENDPOINT(BonusShopBuyRequest);
REGISTER_ENDPOINT(BonusShopReceiveRequest);
REGISTER_ENDPOINT(SpecialMemberShopListRequest);
REGISTER_ENDPOINT(SpecialMemberShopBuyRequest);

// The caller must refresh the shop from shop_article and count_rewards, which remain in the
// response.
void BonusShopBuyResponse::OnAfterDeserialize()
{
    ToUpdateEntity(opened_sub_unit_memorias);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void BonusShopReceiveResponse::OnAfterDeserialize()
{
    ToUpdateEntity(opened_sub_unit_memorias);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void SpecialMemberShopBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    ToUpdateEntity(opened_sub_unit_memorias);
}

} // namespace Orvel

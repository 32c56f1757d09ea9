/*
 * Registers the shop endpoints and merges their answers into the shop entity. A list answer
 * creates that entity or updates it; detail and line-up answers then need it to exist. Menus
 * arrive apart from their articles, so handlers join the two before updating the entity.
 */
#include "network/apis/shop/shop.h"

#include "network/endpoint.h"
#include "network/entities/shop/shop_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(ShopListRequest);
REGISTER_ENDPOINT(ShopDetailRequest);
REGISTER_ENDPOINT(ShopBuyRequest);
REGISTER_ENDPOINT(ShopLineupUpdateRequest);
REGISTER_ENDPOINT(ShopProfCardSameAvatarFragmentArticlesRequest);

void ShopListResponse::OnAfterDeserialize()
{
    if (const auto shop = EntityRepository::GetOrNull<ShopEntity>())
        shop->Update(menus);
    else
        EntityRepository::Set(New<ShopEntity>(menus));
}

void ShopDetailResponse::OnAfterDeserialize()
{
    const auto shop = EntityRepository::Get<ShopEntity>();
    // Must precede UpdateArticles, which looks up each article's tiers among the entity's price
    // variations.
    shop->AddPriceVariations(price_variations);
    menu->UpdateArticles(articles);
    shop->Update(menu);
}

void ShopBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    ToUpdateEntity(opened_sub_unit_memorias);

    // The exchange of equipment fragments buys without ever having listed the shops.
    if (const auto shop = EntityRepository::GetOrNull<ShopEntity>()) {
        after_menu->UpdateArticles(articles);
        shop->Update(after_menu);
    }
}

void ShopLineupUpdateResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(used_items);
    const auto shop = EntityRepository::Get<ShopEntity>();
    // This answer brings no price variations, so tiers come from those the entity already holds.
    after_menu->UpdateArticles(articles);
    shop->Update(after_menu);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel

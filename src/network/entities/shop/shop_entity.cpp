/*
 * Holds the shop menus and marks them for a reload when play may have opened another. The
 * constructor subscribes to three kinds of message, each of which only raises
 * `IsNeedUpdateShopMenuList`; a full `Update` lowers it and empties the article cache.
 */
#include "network/entities/shop/shop_entity.h"

#include "base/containers/collections.h"
#include "messages/player_messages.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"

namespace Orvel {

ShopEntity::ShopEntity(std::vector<Ref<ShopMenu>> menus) : Menus(std::move(menus))
{
    // Captures `this`, so the subscriptions are tied to `disposable`, which `Clear` drops.
    const auto onMenuMayOpen = [this](const auto&) { NeedUpdateShopMenuList(); };
    Broker::Receive<PlayerVipLevelUpMessage>().Subscribe(disposable, onMenuMayOpen);
    Broker::Receive<UnitAvatarUpgradedMessage>().Subscribe(disposable, onMenuMayOpen);
    Broker::Receive<UnitOpenedMessage>().Subscribe(disposable, onMenuMayOpen);
}

void ShopEntity::Update(std::vector<Ref<ShopMenu>> menus)
{
    Menus = std::move(menus);
    IsNeedUpdateShopMenuList = false;
    // Cached articles were fetched under the previous menus, so they do not outlive them.
    ClearCachedProfCardSameAvatarArticles();
}

void ShopEntity::Update(const Ref<ShopMenu>& menu)
{
    const int index = FindIndex(Menus, [&](const auto& listed) { return listed->menu_id == menu->menu_id; });
    if (index < 0)
        return;
    Menus[index] = menu;
    TownBroker::PublishIfInTown(UpdateShopMenuMessage{menu});
}

void ShopEntity::AddPriceVariations(const std::vector<Ref<ShopPriceVariation>>& groups)
{
    // Held groups come first in the joined list and therefore win: holding 2 and 5 and receiving 5
    // and 7 gives 2, the old 5, and 7.
    PriceVariations = Distinct(Concat(PriceVariations, groups), &ShopPriceVariation::price_variation_group_id);
}

ShopEntity::ProfCardArticles ShopEntity::GetCachedProfCardSameAvatarArticles(int articleId) const
{
    return GetOrDefault(cachedProfCardSameAvatarArticles, articleId);
}

void ShopEntity::AddCachedProfCardSameAvatarArticles(int articleId, ProfCardArticles response)
{
    // Unlike the price variations, a later response replaces the earlier one.
    cachedProfCardSameAvatarArticles[articleId] = std::move(response);
}

} // namespace Orvel

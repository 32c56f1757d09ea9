#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/shop/shop_records.h"
#include "network/entity_repository.h"

#include <map>

namespace Orvel {

struct ShopProfCardSameAvatarFragmentArticlesResponse;

/// The menus of the shops and exchanges, and the price tiers of their articles.
class ShopEntity : public Entity<ShopEntity> {
public:
    using ProfCardArticles = Ref<ShopProfCardSameAvatarFragmentArticlesResponse>;

    explicit ShopEntity(std::vector<Ref<ShopMenu>> menus);
    void Clear() override { disposable.DropAll(); }

    void Update(std::vector<Ref<ShopMenu>> menus);
    /// Passes over a menu that is not listed.
    void Update(const Ref<ShopMenu>& menu);
    /// The first group received under an id stays.
    void AddPriceVariations(const std::vector<Ref<ShopPriceVariation>>& groups);
    void NeedUpdateShopMenuList() { IsNeedUpdateShopMenuList = true; }

    /// Empty when there is none.
    ProfCardArticles GetCachedProfCardSameAvatarArticles(int articleId) const;
    void AddCachedProfCardSameAvatarArticles(int articleId, ProfCardArticles response);
    void ClearCachedProfCardSameAvatarArticles() { cachedProfCardSameAvatarArticles.clear(); }

    std::vector<Ref<ShopMenu>> Menus;
    std::vector<Ref<ShopPriceVariation>> PriceVariations;
    /// Something that can open a menu has happened since the list was read.
    bool IsNeedUpdateShopMenuList = false;

private:
    std::map<int, ProfCardArticles> cachedProfCardSameAvatarArticles;
    Lifetime disposable;
};

} // namespace Orvel

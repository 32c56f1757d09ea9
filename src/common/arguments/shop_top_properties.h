#pragma once

#include "base/containers/collections.h"
#include "masterdata/tables/shop/shop.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownShopTop".
struct ShopTopProperties : Properties {
    /// The kinds of menu to list.
    std::vector<ShopMenuType> MenuTypes() const
    {
        return Select(MenuTypesToIntArray(), [](int type) { return static_cast<ShopMenuType>(type); });
    }
    void SetMenuTypes(const std::vector<ShopMenuType>& types)
    {
        Set("MenuTypeKey", Select(types, [](ShopMenuType type) { return ToInt(type); }));
    }
    std::vector<int> MenuTypesToIntArray() const { return Get<std::vector<int>>("MenuTypeKey"); }
    BAG_ENTRY(int, FirstSelectMenuId, "FirstSelectMenuIdKey")

    /// Outlives the layer, so that a shop which is loaded again shows the same menu.
    int CurrentSelectMenuId = 0;
};

/// A screen above the shop pops back to it with this, to have a menu selected.
struct PopToShopTopProperties : Properties {
    BAG_ENTRY(int, SelectMenuId, "SelectMenuIdKey")
};

} // namespace Orvel

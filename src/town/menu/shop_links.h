#pragma once

#include "masterdata/tables/shop/shop.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments that open the shop or the exchange. The exchange comes with that of the profile cards.
Ref<Properties> ShopLink(ShopMenuType type, int firstMenuId = 0);

} // namespace Orvel

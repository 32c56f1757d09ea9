#pragma once

#include "base/ref.h"

namespace Orvel {

struct ShopMenu;

/// On the town's broker: a menu and its line-up were replaced.
struct UpdateShopMenuMessage {
    Ref<ShopMenu> Menu;
};

} // namespace Orvel

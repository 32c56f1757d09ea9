#pragma once

#include "base/ref.h"

namespace Orvel {

struct ShopMenu;
struct StageUpPassPassGroup;

/// On the town's broker: a menu and its line-up were replaced.
struct UpdateShopMenuMessage {
    Ref<ShopMenu> Menu;
};

/// On the town's broker: a group of stage-up passes was replaced.
struct UpdatePassGroupMessage {
    Ref<StageUpPassPassGroup> PassGroup;
};

} // namespace Orvel

#pragma once

namespace Orvel::Shop {

/// On the town's broker: the side menu has selected a menu.
struct UpdateSelectSideMenuMessage {
    int MenuId = 0;
};

/// On the town's broker: the badge of one menu's banner may have changed.
struct UpdateSideMenuBadgeMessage {
    int MenuId = 0;
};

/// On the town's broker: a banner of the side menu was tapped.
struct ClickSideMenuMessage {
    int MenuId = 0;
};

} // namespace Orvel::Shop

#pragma once

namespace Orvel::StageUpPass {

/// On the town's broker: the side menu has selected a group, or the screen shows it again after a purchase.
struct UpdateSelectSideMenuMessage {
    int PassGroupId = 0;
};

/// On the town's broker: the badge of one group's banner may have changed.
struct UpdateSideMenuBadgeMessage {
    int PassGroupId = 0;
};

/// On the town's broker: a banner of the side menu was tapped.
struct ClickSideMenuMessage {
    int PassGroupId = 0;
};

} // namespace Orvel::StageUpPass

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

/// On the town's broker: a pass of the lineup was tapped. A running pass is only shown.
struct ClickPassMessage {
    int PassId = 0;
    bool IsBackButtonOnly = false;
};

/// On the town's broker: the caution icon of the lineup was tapped.
struct ClickCautionMessage {};

/// On the town's broker: the daily bonus of a running pass is asked for.
struct ClickReceiveDailyBonusMessage {
    int PassId = 0;
};

} // namespace Orvel::StageUpPass

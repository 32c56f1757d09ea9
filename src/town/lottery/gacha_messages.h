#pragma once

#include "town/lottery/gacha_properties.h"

namespace Orvel {

// On the town's broker, but for `FinishResultEffectMessage`.
//
// TODO(lottery): the lottery top publishes its scenes, its readiness and the end of a result's effect, and answers
// `ScrollSideMenuMessage` at once with whether the player holds the item of that menu's lottery.

/// The lottery shows another scene.
struct CurrentGachaSceneNotificationMessage {
    GachaSceneType CurrentGachaScene{};
};

/// The lottery top is shown, with that menu.
struct GachaTopEnableMessage {
    int MenuId = 0;
};

/// Asks the lottery top to select a group of its side menu. It answers at once.
struct ScrollSideMenuMessage {
    int Id = 0;
};

struct SuccessScrollSideMenuMessage {
    bool Succeed = false;
};

/// The effect of a lottery's result is over.
struct FinishResultEffectMessage {};

} // namespace Orvel

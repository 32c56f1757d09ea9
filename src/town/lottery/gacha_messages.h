#pragma once

#include "base/ref.h"
#include "engine/scene/handle.h"
#include "town/lottery/gacha_properties.h"

namespace Orvel {
class Camera;
struct GachaMenuMenuGroup;
} // namespace Orvel

// What the lottery's screens and widgets tell each other. All travel on the town's broker, except
// `CurrentGachaSceneNotificationMessage` and `FinishResultEffectMessage`, which the tutorial hears on the process-wide
// one, and `ClickGachaMessage` and `PickupSelectMessage`, which the draw buttons and the pickup selection panels hand
// to their layers on their own streams.

namespace Orvel::Lottery {

class ResultModel;

/// The reveal's renderer has started; the result screen draws its effects through this camera.
struct RenderingGachaResultFxMessage {
    Handle<Camera> EffectCamera;
};

/// The result's interface is shown: every result icon may now open its item's information.
struct EnableIconInfoMessage {};

/// The effect of a lottery's result is over. Process-wide.
struct FinishResultEffectMessage {};

/// The side menu marked this group selected.
struct UpdateSelectSideMenuMessage {
    int Id = 0;
};

/// Asks the lottery top to select a group of its side menu. It answers at once.
struct ScrollSideMenuMessage {
    int Id = 0;
};

/// Whether the player holds the item that the tutorial's draw needs.
struct SuccessScrollSideMenuMessage {
    bool Succeed = false;
};

/// A draw button was pressed on that scene; its button group hands it to that scene's layer.
struct ClickGachaMessage {
    int UnitId = 0;
    GachaSceneType CurrentGachaScene{};
    /// The lottery whose price the button shows, where the layer's page may be replaced under a press.
    int MenuItemId = 0;
};

/// A draw was answered and handed over: the result screen reveals it.
struct ShowGachaResultMessage {
    Ref<Lottery::ResultModel> ResultModel;
    Ref<GachaMenuMenuGroup> MenuGroup;
    bool IsEffectAllSkip = false;
    bool IsCheckedConfirmation = false;
};

/// A draw made on the result screen was answered: reveal it again.
struct GachaEffectPlayMessage {};

/// The result's timeline covers the top.
struct GachaTopDisableMessage {};

/// The lottery top is shown again, with that menu.
struct GachaTopEnableMessage {
    int MenuId = 0;
};

/// A draw button's next free draw has come, on that scene.
struct ChangedFreeTimeMessage {
    GachaSceneType CurrentGachaScene{};
};

/// The lottery shows another scene. Process-wide.
struct CurrentGachaSceneNotificationMessage {
    GachaSceneType CurrentGachaScene{};
};

/// The pickup selection confirmed a group.
struct PickupSelectMessage {
    int LineupGroupId = 0;
};

/// The top applied a pickup choice; the selection panels close.
struct ClosePickupSelectMessage {
    int LineupGroupId = 0;
};

} // namespace Orvel::Lottery

#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(GachaSceneType, Top, Result);

struct TownGachaPropertiesBase : Properties {
    /// The menu that is selected.
    BAG_ENTRY(int, MenuId, "KeyMenuId")
};

/// The arguments of "TownGachaTop".
struct TownGachaTopProperties : TownGachaPropertiesBase {
    BAG_ENTRY(GachaSceneType, CurrentGachaSceneType, "KeyCurrentGachaSceneType")
    /// The top is ready to draw.
    BAG_ENTRY(bool, IsGachaValidState, "KeyIsGachaValidState", false)
};

} // namespace Orvel

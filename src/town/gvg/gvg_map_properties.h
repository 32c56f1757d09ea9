#pragma once

#include "view/properties.h"

namespace Orvel {

struct GvgMapProperties : Properties {
    BAG_ENTRY(int, BattleGroupId, "BattleGroupIdKey")
    /// The site whose detail is open, or 0.
    BAG_ENTRY(int, SelectedSiteId, "SelectedSiteIdKey")
    BAG_NUMERIC_FLAG(IsFinishInitializeStep, "IsFinishInitializeStepKey")
};

} // namespace Orvel

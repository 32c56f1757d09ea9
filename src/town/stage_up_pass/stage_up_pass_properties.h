#pragma once

#include "view/properties.h"

namespace Orvel {

class TownStageUpPassLayerProperties : public Properties {
public:
    /// The group to select. Below 1, the first.
    BAG_ENTRY(int, PassGroupId, "KeyPassGroupId")
};

} // namespace Orvel

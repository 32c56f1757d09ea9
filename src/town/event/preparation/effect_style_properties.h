#pragma once

#include "view/properties.h"

namespace Orvel {

class RaidCostumeBonusModel;

/// The arguments of "TownGameEventEffectStyleDialog", which closes with no result.
struct GameEventEffectStyleProperties : Properties {
    Ref<RaidCostumeBonusModel> CostumeBonusModel;
};

} // namespace Orvel

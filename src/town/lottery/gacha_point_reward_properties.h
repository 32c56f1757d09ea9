#pragma once

#include "view/properties.h"

namespace Orvel::Lottery {

class PointRewardModel;

/// For "TownGachaPointRewardDialog": a page's treasure chest, and whether the selected pickup earns its points.
struct TownGachaPointRewardProperties : Properties {
    BAG_ENTRY(Ref<Lottery::PointRewardModel>, PointRewardModel, "KeyPointRewardModel")
    BAG_ENTRY(bool, IsExistTreasureChest, "KeyIsExistTreasureChest")
};

} // namespace Orvel::Lottery

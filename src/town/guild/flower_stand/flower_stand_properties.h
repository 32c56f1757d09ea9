#pragma once

#include "view/properties.h"

namespace Orvel::FlowerStand {

/// The arguments of "TownFlowerStandGrow": the stand shown first.
class TownFlowerStandGrowProperties : public Properties {
public:
    BAG_ENTRY(int, FlowerStandId, "KeyFlowerStandId")
};

/// The arguments of "TownFlowerStandDetailDialog": the stand and the level it has reached, 0 while locked.
class TownFlowerStandDetailDialogProperties : public Properties {
public:
    BAG_ENTRY(int, Id, "KeyFlowerStandId")
    BAG_ENTRY(int, Level, "KeyFlowerStandLevel")
};

/// The level-up notice has closed.
class PopTownFlowerStandLevelUpProperties : public Properties {};

} // namespace Orvel::FlowerStand

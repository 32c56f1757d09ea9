#pragma once

#include "view/properties.h"

#include <vector>

namespace Orvel {
struct GachaStepupGachaBonus;
struct GachaStepupGachaStep;
} // namespace Orvel

namespace Orvel::Lottery {

/// For "TownGachaStepBonusDialogLayer": the step-up lottery's bonus table as the server answered it.
struct TownGachaStepBonusDialogProperties : Properties {
    std::vector<Ref<GachaStepupGachaBonus>> BonusList;
    int CurrentLoop = 0;
    int CurrentStepNumber = 0;
    /// 0 for steps that come round for ever.
    int LoopLimit = 0;
    int MaxStepNumber = 0;
    /// Where each step goes on after it.
    std::vector<Ref<GachaStepupGachaStep>> NextStepNumber;
};

} // namespace Orvel::Lottery

#pragma once

#include "network/apis/rewards/mission_records.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownMissionDialog".
struct TownMissionDialogProperties : Properties {
    /// Closing leads to the produce instead of the screen below.
    BAG_ENTRY(bool, IsFromBattle, "KeyIsFromBattle")
    /// Opens on the daily tab, whose points feed the pass.
    BAG_ENTRY(bool, IsFromMissionPassTop, "KeyIsFromMissionPassTop")
};

/// The arguments of "TownMissionSummaryDialog": the stage of a limited chain that the player is on.
struct TownMissionSummaryDialogProperties : Properties {
    BAG_ENTRY(Ref<MissionListEntity>, Mission, "KeyMission")
};

} // namespace Orvel

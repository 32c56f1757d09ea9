#pragma once

#include "network/apis/player/item_records.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownMissionTotalBonusDialog", which lists rewards that are yet to be earned.
struct TownMissionTotalBonusDialogProperties : Properties {
    // TODO(mission): add the entries for the rewards of missions and of mission passes.
    BAG_ENTRY(bool, IsDailyChargeBonus, "KeyIsDailyChargeBonus")
    BAG_ENTRY(std::vector<Ref<ItemEntity>>, DailyChargeBonusRewards, "KeyDailyChargeBonusRewards")
};

} // namespace Orvel

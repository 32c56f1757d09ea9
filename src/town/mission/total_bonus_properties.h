#pragma once

#include "masterdata/table.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/mission_records.h"
#include "view/properties.h"

namespace Orvel {

struct MissionRewardData;

/// The arguments of "TownMissionTotalBonusDialog", which lists rewards that are yet to be earned. The first of the
/// mission pass, the daily charge bonus and the missions that is set is shown.
struct TownMissionTotalBonusDialogProperties : Properties {
    BAG_ENTRY(Rows<MissionRewardData>, Rewards, "KeyRewards")
    BAG_ENTRY(bool, IsMissionPass, "KeyIsMissionPass")
    BAG_ENTRY(bool, IsMissionPassPremium, "KeyIsMissionPasspremium")
    BAG_ENTRY(std::vector<Ref<MissionPassReward>>, MissionPassRewards, "KeyMissionPassRewards")
    BAG_ENTRY(bool, IsDailyChargeBonus, "KeyIsDailyChargeBonus")
    BAG_ENTRY(std::vector<Ref<ItemEntity>>, DailyChargeBonusRewards, "KeyDailyChargeBonusRewards")
};

} // namespace Orvel

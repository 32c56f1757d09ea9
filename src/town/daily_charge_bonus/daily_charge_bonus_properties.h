#pragma once

#include "network/apis/rewards/charge_records.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownDailyChargeBonus", which marks in the campaign what is received.
struct TownDailyChargeBonusProperties : Properties {
    BAG_ENTRY(Ref<Orvel::DailyChargeBonusCampaign>, DailyChargeBonusCampaign, "KeyDailyChargeBonusCampaign")
};

/// Likewise for "TownDailyChargeBonusEx".
struct TownDailyChargeBonusExProperties : Properties {
    BAG_ENTRY(Ref<Orvel::DailyChargeBonusExCampaign>, DailyChargeBonusExCampaign, "KeyDailyChargeBonusExCampaign")
};

} // namespace Orvel

#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(LimitedBonusTabType, Member, Memoria, GuildRaid, PvpEx);

/// The tab on which "TownLimitedBonus" opens.
class LimitedBonusProperties : public Properties {
public:
    BAG_ENTRY(LimitedBonusTabType, TabType, "KeyTabType")
};

} // namespace Orvel

/*
 * Registers the VIP tables and adds up benefits by level, or finds the level at which a sum is
 * reached.
 */
#include "masterdata/tables/shop/vip.h"

#include "base/log.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(VipBonus);
MASTER_TABLE(VipLevel);
MASTER_TABLE(VipLevelReward);
MASTER_TABLE(VipLoginBonus);

int TotalBonusValue(VipBonusType type, int vipLevel)
{
    int total = 0;
    for (const VipBonusData& bonus : Table<VipBonusData>()) {
        // Bonuses are increments, so lower levels count too: 2 at level 1 and 3 at level 4 make 5
        // at level 4.
        if (bonus.VipBonusType == type && bonus.VipLevel <= vipLevel)
            total += bonus.Value;
    }
    return total;
}

int RequireVipLevel(VipBonusType type, int value)
{
    int total = 0;
    for (const auto& bonus : Table<VipBonusData>().Where(&VipBonusData::VipBonusType, type)) {
        total += bonus->Value;
        // The running total follows the table's order, so the rows of a type must ascend by level.
        // With 2 at level 1 and 3 at level 4, a value of 4 gives level 4.
        if (total >= value)
            return bonus->VipLevel;
    }
    LogError("No VIP level for value ({0})", value);
    return 0;
}

} // namespace Orvel

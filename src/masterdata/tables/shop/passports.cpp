/*
 * Registers the passport tables and gathers a passport's benefits by way of its effect groups.
 */
#include "masterdata/tables/shop/passports.h"

#include "base/containers/collections.h"
#include "masterdata/device_period.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Passport, "passport");
MASTER_TABLE(PassportBuff, "passport");
MASTER_TABLE(PassportEffectGroup, "passport");

bool PassportEffectGroupData::IsWithinPeriod() const
{
    return IsWithinDevicePeriod(StartAt, EndAt);
}

Rows<PassportBuffData> PassportEffectGroupData::Buffs() const
{
    // The period is not checked here, so a group outside it still lists its benefits.
    return Table<PassportBuffData>().Where(&PassportBuffData::EffectGroupId, Id);
}

Rows<PassportEffectGroupData> PassportData::EffectGroups() const
{
    return Table<PassportEffectGroupData>().Where(
        [&](const PassportEffectGroupData& group) { return group.PassportId == Id && group.IsWithinPeriod(); });
}

Rows<PassportBuffData> PassportData::Buffs() const
{
    // `EffectGroups` has already dropped the groups outside their period, so overlapping groups
    // all contribute and expired ones add nothing.
    return SelectMany(EffectGroups(), &PassportEffectGroupData::Buffs);
}

} // namespace Orvel

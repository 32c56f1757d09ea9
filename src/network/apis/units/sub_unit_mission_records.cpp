/*
 * Finds the master data of mission records and hands the records to PlayerSubUnitMissionEntity.
 */
#include "network/apis/units/sub_unit_mission_records.h"

#include "masterdata/units/sub_unit_mission.h"
#include "network/entities/rewards/mission_entities.h"

namespace Orvel {

Row<SubUnitMissionData> SubUnitMissionListEntity::Mission() const
{
    return mission.Lookup(sub_unit_mission_id);
}

void SubUnitMissionListEntity::ToUpdateEntity()
{
    EntityRepository::Get<PlayerSubUnitMissionEntity>()->Update(RefTo(this));
}

void ToUpdateEntity(const std::vector<Ref<SubUnitMissionListEntity>>& missions)
{
    // Each record is its own update, in list order; an empty list changes nothing.
    for (const Ref<SubUnitMissionListEntity>& mission : missions)
        mission->ToUpdateEntity();
}

} // namespace Orvel

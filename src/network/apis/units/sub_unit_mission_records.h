#pragma once

#include "masterdata/table.h"

namespace Orvel {

struct SubUnitMissionData;

namespace SubUnitMissionConstants {

constexpr int EmptyMissionId = 0;

} // namespace SubUnitMissionConstants

/// How far the player is with one of a member's growth missions.
struct SubUnitMissionListEntity : Shared {
    bool is_achieved = false;
    bool is_received = false;
    int sub_unit_mission_id = 0;
    FIELDS(is_achieved, is_received, sub_unit_mission_id)

    Row<SubUnitMissionData> Mission() const;
    void ToUpdateEntity();

private:
    CachedOrMissing<const SubUnitMissionData> mission;
};

void ToUpdateEntity(const std::vector<Ref<SubUnitMissionListEntity>>& missions);

} // namespace Orvel

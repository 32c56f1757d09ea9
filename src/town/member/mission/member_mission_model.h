#pragma once

#include "masterdata/units/sub_unit_mission.h"

#include <vector>

namespace Orvel {

/// One of a member's growth missions as the missions dialog lists it.
class MemberMissionModel {
public:
    MemberMissionModel(Row<SubUnitMissionData> mission, bool isSubUnitOpen);

    Row<SubUnitMissionData> Mission;
    SubUnitMissionState State;
    /// A reward waits to be claimed.
    bool IsBadge;
    /// The player owns the member.
    bool IsSubUnitOpen;
    /// The passive skill that the mission teaches, if any.
    Row<SubUnitMissionUnitParameterRewardData> ParameterReward;
};

namespace MemberMission {

/// The member's missions that have started: achieved first, then in progress, then received, each by their order.
std::vector<MemberMissionModel> BuildModels(int unitId, bool isSubUnitOpen);
/// What claiming them all would claim, in the list's order.
std::vector<int> AchievedMissionIds(const std::vector<MemberMissionModel>& models);

} // namespace MemberMission

} // namespace Orvel

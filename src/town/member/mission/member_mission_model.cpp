/*
 * Turns the mission table's rows for one member into the sorted models that the dialog lists, and
 * picks the claimable ids out of them. A model fixes its state when it is built, so a change of
 * state shows only after BuildModels runs again.
 */
#include "town/member/mission/member_mission_model.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "network/entities/rewards/mission_states.h"

namespace Orvel {

// The initializers rely on the order of the fields in the class: Mission takes over the row, State
// reads Mission, and IsBadge reads State. Moving the fields would break this.
MemberMissionModel::MemberMissionModel(Row<SubUnitMissionData> mission, bool isSubUnitOpen)
    : Mission(std::move(mission)),
      State(StateOf(*Mission)),
      IsBadge(SubUnitMissionData::IsBadge(State)),
      IsSubUnitOpen(isSubUnitOpen),
      ParameterReward(FirstOrDefault(Mission->ParameterRewards()))
{
}

namespace MemberMission {
namespace {

/// Where a state's missions stand in the list.
int Rank(SubUnitMissionState state)
{
    switch (state) {
    case SubUnitMissionState::Achieved: return 0;
    case SubUnitMissionState::InProgress: return 1;
    default: return 2;
    }
}

} // namespace

std::vector<MemberMissionModel> BuildModels(int unitId, bool isSubUnitOpen)
{
    std::vector<MemberMissionModel> models;
    for (const auto& mission : Table<SubUnitMissionData>().Where(&SubUnitMissionData::UnitId, unitId)) {
        if (ServerDateTime::IsValidStartAt(mission->StartAt))
            models.emplace_back(mission, isSubUnitOpen);
    }
    // Rank outweighs Order: an achieved mission with Order 9 sorts as (0, 9), ahead of one in
    // progress with Order 1, which sorts as (1, 1).
    return OrderBy(
        models, [](const MemberMissionModel& model) { return Rank(model.State); },
        [](const MemberMissionModel& model) { return model.Mission->Order; });
}

std::vector<int> AchievedMissionIds(const std::vector<MemberMissionModel>& models)
{
    std::vector<int> ids;
    for (const auto& model : models) {
        if (model.State == SubUnitMissionState::Achieved)
            ids.push_back(model.Mission->Id);
    }
    return ids;
}

} // namespace MemberMission

} // namespace Orvel

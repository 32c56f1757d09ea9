/*
 * Works out where a mission stands from its row and the player's entities, and changes neither.
 * For a sub unit mission the server's record decides, and the sub unit's growth is judged only
 * when that record settles nothing; for a memoria mission the row judges the card's progress
 * together with the received ids. The entities are fetched so that an absent one counts as nothing
 * recorded, owned or received.
 */
#include "network/entities/rewards/mission_states.h"

#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/sub_unit_mission_records.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {
namespace {

/// None unless the server has the mission as received or achieved.
std::optional<SubUnitMissionState> RecordedState(int missionId)
{
    const auto missions = EntityRepository::GetOrNull<PlayerSubUnitMissionEntity>();
    const auto record = missions ? missions->GetMissionOrNull(missionId) : nullptr;
    // Received has to be tested first: a record with both flags set would otherwise come out as
    // achieved.
    if (record && record->is_received)
        return SubUnitMissionState::Received;
    if (record && record->is_achieved)
        return SubUnitMissionState::Achieved;
    // A record with neither flag ends up here too, and is judged by growth like a mission without
    // one.
    return std::nullopt;
}

/// None when the player does not own the sub unit.
std::optional<SubUnitGrowth> GrowthOfPlayerSubUnit(int unitId)
{
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    const Ref<UnitPlayerSubUnit> unit = units ? units->GetSubUnitOrNull(unitId) : nullptr;
    if (!unit)
        return std::nullopt;
    return SubUnitGrowth{unit->TotalBattlePoint(), unit->character->star_level};
}

} // namespace

SubUnitMissionState StateOf(const SubUnitMissionData& mission)
{
    if (const auto recorded = RecordedState(mission.Id))
        return *recorded;
    const auto unit = GrowthOfPlayerSubUnit(mission.UnitId);
    return unit ? mission.Judge(*unit) : SubUnitMissionState::InProgress;
}

MemoriaProgress ProgressOf(const MemoriaMemoria& memoria)
{
    return {memoria.level, memoria.awakening_count};
}

MemoriaMissionState StateOf(const MemoriaMissionData& mission, const MemoriaMemoria& memoria)
{
    const auto missions = EntityRepository::GetOrNull<MemoriaMissionEntity>();
    return mission.GetState(ProgressOf(memoria), missions && missions->IsReceived(mission.Id));
}

} // namespace Orvel

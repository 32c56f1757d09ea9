/*
 * Registers the battle state tables, leads from a resistance parameter to its state, and tells
 * whether a filter entry has been released.
 */
#include "masterdata/units/battle_state.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BattleUnitState);
MASTER_TABLE(BattleUnitStateEntity);
MASTER_TABLE(BattleUnitResistanceStateGroup);
MASTER_TABLE(BattleUnitResistanceState);
MASTER_TABLE(BattleUnitStateResistanceParameter);
MASTER_TABLE(BattleUnitStateResistancePenetrationParameter);
MASTER_TABLE(BattleStateFilterSetting);

Row<BattleUnitStateData> BattleUnitStateResistanceParameterData::BattleUnitState() const
{
    return battleUnitState.Lookup(StateId);
}

bool BattleStateFilterSettingData::IsValid() const
{
    // Only the start is checked, so a released entry does not expire.
    return ServerDateTime::IsValidStartAt(StartAt);
}

} // namespace Orvel

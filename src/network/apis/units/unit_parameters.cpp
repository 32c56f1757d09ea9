/*
 * Looks up a single resistance or penetration percentage by its type, or by the id of a battle
 * state. The type overloads are plain switches over the deserialized fields; the state overload
 * first finds the type in the master table, then goes through the switch.
 */
#include "network/apis/units/unit_parameters.h"

#include "base/log.h"
#include "masterdata/units/battle_state.h"

namespace Orvel {

float UnitStateResistancePenetrationPercentage::GetValue(BattleUnitStateResistancePenetrationParameterType type) const
{
    using Type = BattleUnitStateResistancePenetrationParameterType;
    // Without a default label, compilers can warn when a new enumerator has no case. A number
    // outside the enum ends at the 0 below.
    switch (type) {
    case Type::debuff: return debuff;
    case Type::down_effect: return down_effect;
    }
    return 0;
}

float UnitStateResistancePercentage::GetValue(BattleUnitStateResistanceParameterType type) const
{
    using Type = BattleUnitStateResistanceParameterType;
    switch (type) {
    case Type::attack_down: return attack_down;
    case Type::defense_down: return defense_down;
    case Type::physical_defense_down: return physical_defense_down;
    case Type::spiritual_defense_down: return spiritual_defense_down;
    case Type::accuracy_down: return accuracy_down;
    case Type::evasion_down: return evasion_down;
    case Type::fall_down: return fall_down;
    case Type::noise: return noise;
    case Type::discouragement: return discouragement;
    case Type::weakness: return weakness;
    case Type::anxiety: return anxiety;
    case Type::envy: return envy;
    case Type::hunger: return hunger;
    case Type::obsession: return obsession;
    case Type::confusion: return confusion;
    case Type::nervous: return nervous;
    case Type::slump: return slump;
    }
    return 0;
}

// If the row for state 7 has the type noise, the answer is the noise field. An enum class does not
// convert to int, so a type never lands in this overload by accident.
float UnitStateResistancePercentage::GetValue(int stateId) const
{
    using Resistance = BattleUnitStateResistanceParameterData;
    // With several rows for one state, the first decides. A row whose type has no case gives 0
    // without a log entry.
    if (const Row<Resistance> row = Table<Resistance>().FirstWhere(&Resistance::StateId, stateId))
        return GetValue(row->ResistanceParameterType);
    LogError("{0} has no StateId [{1}]", Resistance::TableName, stateId);
    return 0;
}

} // namespace Orvel

#pragma once

#include "masterdata/units/battle_state.h"
#include "network/apis/units/battle_records.h"

namespace Orvel::Battle {

/// A protection from fatal damage, and the blow that it answers.
struct DamageSourceInfo {
    Ref<BattleEffectLog> TargetBattleEffectLog;
    Ref<BattleEffectLog> DamageSourceBattleEffectLog;

    BattleActionEffectType DamageSourceBattleActionEffectType() const
    {
        return static_cast<BattleActionEffectType>(DamageSourceBattleEffectLog->effect_type);
    }
    /// Empty unless a state dealt the blow.
    Row<BattleUnitStateData> DamageSourceUnitState() const
    {
        return Table<BattleUnitStateData>().FirstOrDefault(DamageSourceBattleEffectLog->state_id);
    }
};

/// Lets the protections of one action speak in the message log for the blows that they answer.
class BattleLogOption {
public:
    /// None for an action without a protection. One that follows no blow is left out.
    static Ref<BattleLogOption> Of(const std::vector<Ref<BattleEffectLog>>& effectLogs);

    std::optional<DamageSourceInfo> GetDamageSource(const Ref<BattleEffectLog>& protection) const;
    bool CanHideLog(const Ref<BattleEffectLog>& effectLog) const;

private:
    std::vector<DamageSourceInfo> damageSourceInfo;
};

} // namespace Orvel::Battle

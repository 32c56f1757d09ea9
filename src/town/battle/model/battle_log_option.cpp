/*
 * Pairs each protection from fatal damage with the latest damage or reflected damage ahead of it
 * in the same action's effect list. The lookups then read those pairs to find the blow that a
 * protection answers, or to tell whether a blow is answered and its own line can go.
 */
#include "town/battle/model/battle_log_option.h"

#include "base/containers/collections.h"

namespace Orvel::Battle {

Ref<BattleLogOption> BattleLogOption::Of(const std::vector<Ref<BattleEffectLog>>& effectLogs)
{
    Ref<BattleLogOption> option;
    Ref<BattleEffectLog> lastBlow;
    for (const auto& effect : effectLogs) {
        const auto type = static_cast<BattleActionEffectType>(effect->effect_type);
        if (type == BattleActionEffectType::damage || type == BattleActionEffectType::damage_reflect)
            lastBlow = effect;
        if (type != BattleActionEffectType::fatal_damage_protection)
            continue;
        if (!option)
            option = New<BattleLogOption>();
        // For blow A, protection P, blow B, the pair is P with A. The blow is not cleared
        // afterwards, so a second protection before B would also pair with A.
        if (lastBlow)
            option->damageSourceInfo.push_back({effect, lastBlow});
    }
    return option;
}

std::optional<DamageSourceInfo> BattleLogOption::GetDamageSource(const Ref<BattleEffectLog>& protection) const
{
    return TryFirst(damageSourceInfo, [&](const auto& info) { return info.TargetBattleEffectLog == protection; });
}

bool BattleLogOption::CanHideLog(const Ref<BattleEffectLog>& effectLog) const
{
    return AnyEquals(damageSourceInfo, &DamageSourceInfo::DamageSourceBattleEffectLog, effectLog);
}

} // namespace Orvel::Battle

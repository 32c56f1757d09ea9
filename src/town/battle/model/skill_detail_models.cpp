/*
 * Finds the passive skill that gives an avatar a before-action skill or a last skill at her
 * breakthrough. Both constructors walk her passive rows, look through the effects of each for a
 * battle skill id, and keep the first whose level row exists. When none does, the level row stays
 * empty and HasBattleSkill is false.
 */
#include "town/battle/model/skill_detail_models.h"

#include "base/containers/collections.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel::Battle {
namespace {

// Takes in the rows of lower breakthroughs too: at 2, rows for 0, 1 and 2 pass and one for 3 does
// not.
Rows<PassiveSkillAvatarData> PassiveSkillsOf(int avatarId, int breakthrough)
{
    return Table<PassiveSkillAvatarData>().Where([&](const PassiveSkillAvatarData& row) {
        return row.AvatarId == avatarId && row.Breakthrough <= breakthrough;
    });
}

Rows<PassiveSkillEffectData> EffectsOf(const PassiveSkillAvatarData& candidate)
{
    const auto skill = candidate.PassiveSkill();
    return skill ? skill->PassiveSkillEffects() : Rows<PassiveSkillEffectData>();
}

// The first positive value wins, so 0, 3, 5 gives 3. Without effects the result is 0.
int FirstTurnValue(const Rows<PassiveSkillEffectData>& effects)
{
    int turns = 0;
    for (const auto& effect : effects) {
        turns = effect->GetTurnValueByBeforeUnitActionSkill();
        if (turns > 0)
            break;
    }
    return turns;
}

} // namespace

BeforePassiveSkillDetailModel::BeforePassiveSkillDetailModel(int avatarId, int breakthrough)
{
    for (const auto& candidate : PassiveSkillsOf(avatarId, breakthrough)) {
        const auto effects = EffectsOf(*candidate);
        for (const auto& effect : effects) {
            const int skillId = effect->GetBattleSkillIdByBeforeUnitActionSkill();
            TargetBattleSkillLevel = skillId > 0 ? Table<BattleSkillLevelData>().FirstOrDefault(skillId) : nullptr;
            if (!TargetBattleSkillLevel)
                continue;
            TargetPassiveSkillAvatar = candidate;
            // The turns may stand on another effect of the same passive skill than the one that
            // names the battle skill, so all its effects are searched.
            InitTurnValue = FirstTurnValue(effects);
            if (const auto skill = Table<BattleSkillData>().FirstOrDefaultWithErrorLog(skillId))
                SkillName = skill->Name;
            return;
        }
    }
}

DeadUnitSkillDetailModel::DeadUnitSkillDetailModel(int avatarId, int breakthrough)
{
    for (const auto& candidate : PassiveSkillsOf(avatarId, breakthrough)) {
        // Just the first effect with an id is tried for each passive skill. If its level row is
        // missing, the search goes on with the next passive skill.
        const auto effect = FirstOrDefault(EffectsOf(*candidate),
                                           [](const auto& row) { return row->GetBattleSkillIdByDeadUnitSkill() >= 1; });
        TargetBattleSkillLevel =
            effect ? Table<BattleSkillLevelData>().FirstOrDefault(effect->GetBattleSkillIdByDeadUnitSkill()) : nullptr;
        if (TargetBattleSkillLevel) {
            TargetPassiveSkillAvatar = candidate;
            return;
        }
    }
}

} // namespace Orvel::Battle

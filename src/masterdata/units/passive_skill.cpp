/*
 * Reads the text parameters of a passive skill effect as enums and numbers, and links skills to
 * their effects and avatar grants to their skill. What Param1 means depends on the row, so the
 * readers that return ids first check the logic type or the trigger it names.
 */
#include "masterdata/units/passive_skill.h"

#include "base/numbers/numeric.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(PassiveSkillEffect);
MASTER_TABLE(PassiveSkill);
MASTER_TABLE(PassiveSkillAvatar);

namespace {

// Param1 must name the trigger before the number is read. With Param1 "dead_unit_skill" and Param2
// "501", asking for dead_unit_skill gives 501 and asking for before_unit_action_skill gives 0.
int NumberOfTrigger(const PassiveSkillEffectData& effect, EffectType trigger, std::string_view number)
{
    return ParseEnum<EffectType>(effect.Param1) == trigger ? TryParseInt(number).value_or(0) : 0;
}

} // namespace

std::optional<UnitParameterType> PassiveSkillEffectData::GetUnitParameterType() const
{
    return ParseEnum<UnitParameterType>(Param1);
}

int PassiveSkillEffectData::GetStateEntityId() const
{
    return PassiveLogicType() == PassiveLogicType::add_state ? TryParseInt(Param1).value_or(0) : 0;
}

int PassiveSkillEffectData::GetEffectTypeId() const
{
    if (PassiveLogicType() != PassiveLogicType::add_state_effect)
        return 0;
    // Text that does not parse becomes EffectType{}, hence the same 0 as a row of another logic
    // type.
    return ToInt(ParseEnum<EffectType>(Param1).value_or(EffectType{}));
}

int PassiveSkillEffectData::GetBattleSkillIdByDeadUnitSkill() const
{
    return NumberOfTrigger(*this, EffectType::dead_unit_skill, Param2);
}

int PassiveSkillEffectData::GetBattleSkillIdByBeforeUnitActionSkill() const
{
    return NumberOfTrigger(*this, EffectType::before_unit_action_skill, Param2);
}

int PassiveSkillEffectData::GetTurnValueByBeforeUnitActionSkill() const
{
    return NumberOfTrigger(*this, EffectType::before_unit_action_skill, Param3);
}

Rows<PassiveSkillEffectData> PassiveSkillData::PassiveSkillEffects() const
{
    return effects.Where(&PassiveSkillEffectData::PassiveSkillId, Id);
}

Row<PassiveSkillData> PassiveSkillAvatarData::PassiveSkill() const
{
    return passiveSkill.Lookup(PassiveSkillId);
}

} // namespace Orvel

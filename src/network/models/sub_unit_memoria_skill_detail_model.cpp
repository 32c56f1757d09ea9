/*
 * Decides whether a card's skill is open and whether its exclusive effect works for the unit
 * carrying it. The constructor settles both once, while the two checks can also be asked about
 * another unit.
 */
#include "network/models/sub_unit_memoria_skill_detail_model.h"

#include "base/containers/collections.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

// The check in the last initializer reads `Skill`, `ExclusiveCharacter` and `IsOpen`, so these
// must stay declared before `IsActivatedExclusiveSkillEffect`.
SubUnitMemoriaSkillDetailModel::SubUnitMemoriaSkillDetailModel(Row<SubUnitMemoriaSkillData> skill,
                                                               Row<SubUnitMemoriaSkillGroupData> group,
                                                               int awakeningCount,
                                                               const Ref<IUnitPlayerSubUnit>& equippedUnit)
    : Skill(std::move(skill)),
      SkillGroup(std::move(group)),
      ExclusiveCharacter(SkillGroup->Character()),
      IsOpen(awakeningCount >= Skill->StartAwakeningCount),
      IsActivatedExclusiveSkillEffect(CheckActivatedExclusiveSkillEffect(equippedUnit))
{
}

// Passing the skill's own starting count makes it open. `skill` is not moved, because the same
// call also reads it.
SubUnitMemoriaSkillDetailModel::SubUnitMemoriaSkillDetailModel(const Row<SubUnitMemoriaSkillData>& skill,
                                                               Row<SubUnitMemoriaSkillGroupData> group)
    : SubUnitMemoriaSkillDetailModel(skill, std::move(group), skill->StartAwakeningCount, nullptr)
{
}

bool SubUnitMemoriaSkillDetailModel::CheckActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& unit) const
{
    if (!IsOpen || !ExclusiveCharacter)
        return false;
    if (!unit)
        return true;
    if (unit->CharacterId() != ExclusiveCharacter->Id)
        return false;
    // A passive skill needs only the right character; an active one must also extend a skill
    // already unlocked.
    return Skill->SkillType == SubUnitMemoriaSkillType::passive || IsActivatedAddtionalSkill(unit);
}

bool SubUnitMemoriaSkillDetailModel::IsActivatedAddtionalSkill(const Ref<IUnitPlayerSubUnit>& unit) const
{
    if (!IsOpen || !unit || Skill->SkillType != SubUnitMemoriaSkillType::active)
        return false;
    const auto additional = Skill->AdditionalSkill();
    if (!additional)
        return false;
    // `TargetIndex` counts from 1, so 2 reads entry 1. An index outside the list yields nothing,
    // and the answer is false.
    const auto extended = AtOrDefault(unit->SubUnitActiveSkills(), additional->TargetIndex - 1);
    return extended && unit->Breakthrough() >= extended->BreakthroughCount;
}

} // namespace Orvel
